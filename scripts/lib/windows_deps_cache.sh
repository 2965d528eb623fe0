# The cache of the Windows libraries (scripts/windows-deps.sh), as
# cmake/mingw-common.cmake finds it, and its lock: a run that fills the
# cache holds it alone; a build that reads the cache holds it shared, so a
# run with other pins waits to refill it until that build is done.
windows_deps_cache="${QEV_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/qev-windows-deps}"
