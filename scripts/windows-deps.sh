#!/usr/bin/env bash
# Builds the libraries the Windows binaries link, once, into a cache outside
# the tree: Lua 5.1, libogg and libvorbis (vorbis, vorbisfile, vorbisenc) as
# static libraries for x86_64-w64-mingw32 and i686-w64-mingw32, from the
# Debian source packages of the versions the Linux build uses, with Debian's
# patches applied.
#   scripts/windows-deps.sh [TRIPLE...]   (default: both)
# The cache is $QEV_WINDOWS_DEPS, else ${XDG_CACHE_HOME:-~/.cache}/qev-windows-deps;
# each triple gets <cache>/<triple>/{include,lib,lib/pkgconfig}. A triple
# whose stamp matches these pins is left alone. One run at a time fills the
# cache, and only while no build reads it (scripts/build-windows.sh holds
# the lock <cache>/.lock shared while it builds): a build never reads the
# libraries half made, nor has them replaced under it by a run with other
# pins.
#   scripts/windows-deps.sh --check TRIPLE...   only tells, by its status,
# whether every TRIPLE is there with these pins (0) or not (1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/windows-deps.sh
usage_text="Usage: scripts/windows-deps.sh [TRIPLE...]
Builds Lua 5.1, libogg and libvorbis once as static libraries for each TRIPLE,
x86_64-w64-mingw32 or i686-w64-mingw32 (default: both), from Debian's source packages
pinned by SHA-256, into \$QEV_WINDOWS_DEPS, else \${XDG_CACHE_HOME:-~/.cache}/qev-windows-deps.
QEV_JOBS=N runs N build jobs at once (1 to 9999; default: nproc, every processor).
  --check  build nothing: exit 0 when every TRIPLE is there with these pins, else 1
Exit status: 0 built or already there; 1 a download or build failed; 2 a bad command line."
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/jobs.sh"
source "$root/scripts/lib/windows_deps_cache.sh"
answer_help "$@"
check_only=false
if [ "${1:-}" = --check ]; then
  check_only=true
  shift
fi
for t in "$@"; do
  case "$t" in
    x86_64-w64-mingw32 | i686-w64-mingw32) ;;
    *) usage_error "unknown target '$t'" ;;
  esac
done
read_jobs
cache="$windows_deps_cache"
pool=http://deb.debian.org/debian/pool/main

# file|pool folder|sha256
sources=(
  "lua5.1_5.1.5.orig.tar.gz|l/lua5.1|2640fc56a795f29d28ef15e13c34a47e223960b0240e8cb0a82d9b0738695333"
  "lua5.1_5.1.5-9.debian.tar.xz|l/lua5.1|c39fc17b2ce09aa17771af49b9f40465a2458913ff2e25ff967fe32aada0737f"
  "libogg_1.3.5.orig.tar.xz|libo/libogg|c4d91be36fc8e54deae7575241e03f4211eb102afb3fc0775fbbc1b740016705"
  "libogg_1.3.5-3.debian.tar.xz|libo/libogg|980cc7c95d72d2a9c56cf9d602b8296c6551528890f28fee6769b801ea0e54f3"
  "libvorbis_1.3.7.orig.tar.gz|libv/libvorbis|0e982409a9c3fc82ee06e08205b1355e5c6aa4c36bca58146ef399621b0ce5ab"
  "libvorbis_1.3.7-1.debian.tar.xz|libv/libvorbis|c5c40944a3fc1cdd1ce019ef21f580ce5ed3b9f30e0cba7b3d859e8d9fea631f"
)
stamp_text="lua5.1 5.1.5-9, libogg 1.3.5-3, libvorbis 1.3.7-1, i686 with SSE2 math"

triples=("$@")
[ ${#triples[@]} -eq 0 ] && triples=(x86_64-w64-mingw32 i686-w64-mingw32)

fetch() {
  mkdir -p "$cache/sources"
  local entry file dir sum
  for entry in "${sources[@]}"; do
    IFS='|' read -r file dir sum <<<"$entry"
    local path="$cache/sources/$file"
    if [ ! -f "$path" ] || ! echo "$sum  $path" | sha256sum --check --status; then
      echo "windows-deps: fetching $file"
      curl -fsSL --proto '=http,https' -o "$path.part" "$pool/$dir/$file" || {
        echo "windows-deps: cannot download $pool/$dir/$file" >&2
        rm -f "$path.part"
        exit 1
      }
      echo "$sum  $path.part" | sha256sum --check --status || {
        echo "windows-deps: $file does not match its pinned SHA-256" >&2
        rm -f "$path.part"
        exit 1
      }
      mv "$path.part" "$path"
    fi
  done
}

# Unpacks an upstream tarball and its Debian folder into $2, then applies
# Debian's patch series.
unpack() {
  local orig="$1" debian="$2" dest="$3"
  rm -rf "$dest"
  mkdir -p "$dest"
  tar xf "$cache/sources/$orig" -C "$dest" --strip-components=1
  tar xf "$cache/sources/$debian" -C "$dest"
  if [ -f "$dest/debian/patches/series" ]; then
    local patch
    while read -r patch; do
      [ -z "$patch" ] || [ "${patch#\#}" != "$patch" ] && continue
      patch -d "$dest" -p1 -s <"$dest/debian/patches/$patch"
    done <"$dest/debian/patches/series"
  fi
}

build_lua() {
  local triple="$1" prefix="$2" work="$3"
  unpack lua5.1_5.1.5.orig.tar.gz lua5.1_5.1.5-9.debian.tar.xz "$work/lua"
  local src="$work/lua/src" objs=() c
  mkdir -p "$work/lua/obj"
  # The library only: the interpreter, compiler and its printer are not
  # part of it. The C99 printf keeps number formatting as on Linux, and on
  # i686 SSE2 keeps the script's arithmetic in doubles as everywhere else
  # (cmake/toolchain-mingw-i686.cmake says why).
  local flags=(-O2 -D__USE_MINGW_ANSI_STDIO=1)
  case "$triple" in i686-*) flags+=(-msse2 -mfpmath=sse) ;; esac
  for c in "$src"/*.c; do
    case "$(basename "$c")" in lua.c | luac.c | print.c) continue ;; esac
    local o="$work/lua/obj/$(basename "$c" .c).o"
    "$triple-gcc-posix" "${flags[@]}" -c "$c" -o "$o"
    objs+=("$o")
  done
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/lua5.1"
  rm -f "$prefix/lib/liblua5.1.a"
  "$triple-ar" rcs "$prefix/lib/liblua5.1.a" "${objs[@]}"
  cp "$src"/{lua.h,luaconf.h,lualib.h,lauxlib.h} "$work/lua/etc/lua.hpp" "$prefix/include/lua5.1/"
  cat >"$prefix/lib/pkgconfig/lua5.1.pc" <<EOF
prefix=$prefix
Name: Lua
Description: Lua 5.1 language engine (static, $triple)
Version: 5.1.5
Libs: -L\${prefix}/lib -llua5.1
Cflags: -I\${prefix}/include/lua5.1
EOF
}

build_cmake_lib() {
  local triple="$1" prefix="$2" src="$3" build="$4"
  local arch="${triple%%-*}"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" >/dev/null
}

built() { [ "$(cat "$cache/$1/.stamp" 2>/dev/null)" = "$stamp_text" ]; }

build_triple() {
  local triple="$1" prefix="$cache/$1"
  echo "windows-deps: building for $triple into $prefix"
  local work
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' RETURN
  rm -rf "$prefix"
  mkdir -p "$prefix"
  export QEV_WINDOWS_DEPS="$cache"
  build_lua "$triple" "$prefix" "$work"
  unpack libogg_1.3.5.orig.tar.xz libogg_1.3.5-3.debian.tar.xz "$work/ogg"
  build_cmake_lib "$triple" "$prefix" "$work/ogg" "$work/ogg-build"
  unpack libvorbis_1.3.7.orig.tar.gz libvorbis_1.3.7-1.debian.tar.xz "$work/vorbis"
  build_cmake_lib "$triple" "$prefix" "$work/vorbis" "$work/vorbis-build"
  echo "$stamp_text" >"$prefix/.stamp"
}

if $check_only; then
  for t in "${triples[@]}"; do
    built "$t" || exit 1
  done
  exit 0
fi
mkdir -p "$cache"
exec {lock}>"$cache/.lock"
if ! flock -n "$lock"; then
  echo "windows-deps: waiting for another build to fill $cache, or to finish reading it"
  flock "$lock"
fi
missing=()
for t in "${triples[@]}"; do
  built "$t" || missing+=("$t")
done
[ ${#missing[@]} -gt 0 ] || exit 0
fetch
for t in "${missing[@]}"; do
  build_triple "$t"
done
