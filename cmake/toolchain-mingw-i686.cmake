# Cross build for 32-bit Windows with Debian's MinGW-w64 (posix threads, so
# std::thread and std::mutex work). The module built here is the 32-bit host
# build.
set(QEV_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Floating point in SSE2 registers, as the 64-bit builds and the Linux
# build compute it: the x87 unit keeps 80-bit intermediates, so the same
# double arithmetic would end a bit off now and then, and the 32-bit module
# would save and send other values than the 64-bit one.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
