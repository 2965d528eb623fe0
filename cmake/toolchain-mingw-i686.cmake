# Cross build for 32-bit Windows with Debian's MinGW-w64 (posix threads, so
# std::thread and std::mutex work). The module built here is the 32-bit host
# build.
set(QEV_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
