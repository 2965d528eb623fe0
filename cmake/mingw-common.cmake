# What both MinGW-w64 toolchain files share. QEV_MINGW_TRIPLE names the
# target; the libraries built by scripts/windows-deps.sh are looked up in
# their cache and nowhere else, so no Linux library can slip into a link.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QEV_MINGW_TRIPLE})
set(CMAKE_C_COMPILER ${QEV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QEV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QEV_MINGW_TRIPLE}-windres)

if(DEFINED ENV{QEV_WINDOWS_DEPS})
  set(QEV_WINDOWS_DEPS "$ENV{QEV_WINDOWS_DEPS}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(QEV_WINDOWS_DEPS "$ENV{XDG_CACHE_HOME}/qev-windows-deps")
else()
  set(QEV_WINDOWS_DEPS "$ENV{HOME}/.cache/qev-windows-deps")
endif()
set(QEV_WINDOWS_PREFIX "${QEV_WINDOWS_DEPS}/${QEV_MINGW_TRIPLE}")

set(CMAKE_FIND_ROOT_PATH /usr/${QEV_MINGW_TRIPLE} ${QEV_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the cache's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${QEV_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
