#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in a prefix of the
# project's own (build-wine/prefix, made on the first run), set up as a host
# machine would be for the module:
#   - the audio engine's class (XAudio2 2.7) registered, in the view of the
#     target's word size, to the stand-in xaudio2_7.dll among the target's
#     programs, and Wine told to take the stand-in's xaudio2_7.dll and
#     x3daudio1_7.dll as they are rather than its own libraries of those
#     names;
#   - for win32, the 32-bit SimConnect.dll installed as the host installs it,
#     a shared side-by-side assembly, and the programs run from a copy of
#     bin/ without it, so they find it only through their manifests.
#   scripts/windows-run.sh win64|win32 [--no-audio-engine] [-- PROGRAM [ARGUMENT...]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/windows-run.sh
usage_text="Usage: scripts/windows-run.sh win64|win32 [--no-audio-engine] [-- PROGRAM [ARGUMENT...]]
Runs PROGRAM of the Windows build (build-win64/ or build-win32/, from scripts/build-windows.sh)
under Wine with the ARGUMENTs, in the current folder, in the Wine prefix build-wine/prefix
(made on the first run) with the stand-in audio engine registered; for win32 the 32-bit
SimConnect.dll is installed there as the host's side-by-side assembly. PROGRAM is one of the
build's programs (qev-simhost, qev-scriptc, qev-soundpack, qev-soundgen, QevserviceInstaller;
'.exe' may be left out) or a program Wine has (cmd, regedit), which finds the build's
programs on its PATH. Without PROGRAM the prefix is only set up.
  --no-audio-engine  the engine's class unregistered: the module plays no sound
WINEDEBUG is -all unless set.
Exit status: PROGRAM's (53 when a DLL it needs is not found, which a line on standard error
names); 2 a bad command line; 125 the prefix could not be set up (no build, or no Wine that runs
the target's programs)."
source "$root/scripts/lib/command_line.sh"

target=""
audio_engine=registered
run=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) printf '%s\n' "$usage_text"; exit 0 ;;
    win64 | win32)
      [ -z "$target" ] || usage_error "more than one target: '$target' and '$1'"
      target="$1"
      shift
      ;;
    --no-audio-engine) audio_engine=unregistered; shift ;;
    --)
      shift
      [ $# -gt 0 ] || usage_error "missing PROGRAM after '--'"
      run=("$@")
      break
      ;;
    -*) usage_error "unknown argument '$1'" ;;
    *)
      # Before the target is given, a word like one is the target mistyped.
      case "$target:$1" in :[Ww][Ii][Nn]*) usage_error "unknown target '$1' (win64 or win32)" ;; esac
      usage_error "unknown argument '$1' (put -- before the program: $program ${target:-win64} -- $1 ...)"
      ;;
  esac
done
[ -n "$target" ] || usage_error "missing the target, win64 or win32"

work="$root/build-wine"
export WINEPREFIX="$work/prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts for the .NET and HTML engines a fresh prefix offers to fetch.
export WINEDLLOVERRIDES="mscoree,mshtml=;xaudio2_7,x3daudio1_7=n"
build="$root/build-$target"

cannot_set_up() {
  echo "$program: $*" >&2
  exit 125
}

# The Wine loader for the target: wine64 for the 64-bit programs, the 32-bit
# loader (the i386 wine32 package, and a kernel, or QEMU through
# scripts/setup.sh --windows, that runs 32-bit programs) for the others.
case "$target" in
  win64) wine="$(command -v wine64 || echo /usr/lib/wine/wine64)" ;;
  win32) wine="$(command -v wine || true)" ;;
esac
# The folder the target's programs run from.
case "$target" in
  win64) programs="$build/bin" ;;
  win32) programs="$work/programs-win32" ;;
esac

# A Unix path as Wine's drive Z: shows it to Windows programs.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

make_prefix() {
  # A prefix made while 32-bit programs could not run has no 32-bit system
  # folder: the 32-bit programs need it made again.
  if [ "$target" = win32 ] && [ -d "$WINEPREFIX/drive_c/users" ] &&
    [ -z "$(ls -A "$WINEPREFIX/drive_c/windows/syswow64" 2>/dev/null)" ]; then
    echo "$program: the Wine prefix has no 32-bit system folder; making it again" >&2
    rm -rf "${WINEPREFIX:?}"
  fi
  if [ ! -d "$WINEPREFIX/drive_c/users" ]; then
    echo "$program: making the Wine prefix $WINEPREFIX" >&2
    "$wine" wineboot --init >/dev/null 2>&1 {lock}>&- ||
      cannot_set_up "wineboot could not make $WINEPREFIX"
  fi
}

# The host installs the 32-bit SimConnect.dll as a shared side-by-side
# assembly, which the 32-bit module's manifest names; the 32-bit stand-in
# host names it too, so both use the one copy in the prefix's WinSxS store
# (Wine's layout: the manifest under manifests/, the DLL in the folder of the
# same name). The programs run from a copy of bin/ without it (nor the debug
# files), so a program that looked for it elsewhere fails its run.
install_simconnect_assembly() {
  local store="$WINEPREFIX/drive_c/windows/winsxs"
  local name=x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0.61259.0_none_deadbeef
  mkdir -p "$store/manifests" "$store/$name" "$programs"
  cp -u "$build/bin/SimConnect.dll" "$store/$name/SimConnect.dll"
  cat >"$store/manifests/$name.manifest" <<'EOF'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="Microsoft.FlightSimulator.SimConnect" version="10.0.61259.0"
                    processorArchitecture="x86" publicKeyToken="67c7c14424d61b5b"/>
  <file name="SimConnect.dll"/>
</assembly>
EOF
  find "$build/bin" -maxdepth 1 -type f ! -iname SimConnect.dll ! -name '*.debug' \
    -exec cp -u {} "$programs/" \;
}

# The audio engine's class (XAudio2 2.7), as a system with the DirectX
# runtime registers it, but to the stand-in's xaudio2_7.dll among the
# target's programs: the module creates its engine through COM, in the one
# library the stand-in host loaded. In the view of the target's word size.
register_audio_engine() {
  local view=""
  [ "$target" = win32 ] && view='Wow6432Node\'
  local key="HKEY_LOCAL_MACHINE\Software\Classes\\${view}CLSID\{3EDA9B49-2085-498B-9BB2-39A6778493DE}"
  local dll reg="$work/$target-audio-engine.reg"
  dll="$(windows_path "$programs/xaudio2_7.dll")"
  if [ "$audio_engine" = unregistered ]; then
    printf 'REGEDIT4\n\n[-%s]\n' "$key"
  else
    printf 'REGEDIT4\n\n[%s\\InprocServer32]\n@="%s"\n"ThreadingModel"="Both"\n' "$key" \
      "${dll//\\/\\\\}"
  fi >"$reg"
  # The 64-bit regedit writes either view.
  "$(command -v wine64 || echo /usr/lib/wine/wine64)" regedit /S "$(windows_path "$reg")" \
    >/dev/null 2>&1 {lock}>&- || cannot_set_up "regedit could not register the audio engine's class"
}

[ -d "$build/bin" ] || cannot_set_up "no $build/bin: build it with scripts/build-windows.sh $target"
if [ -z "$wine" ] || ! "$wine" --version >/dev/null 2>&1; then
  cannot_set_up "Wine for $target does not run here (for win32: the i386 wine32 package and a" \
    "kernel that runs 32-bit programs; scripts/setup.sh --windows sets them up)"
fi
mkdir -p "$work"
# One set-up at a time: another run may be making the prefix. Wine's server
# and services, which the set-up starts and which outlive it, do not get the
# lock (each Wine command closes it), or the next run would wait for them.
exec {lock}>"$work/prefix.lock"
flock "$lock"
make_prefix
if [ "$target" = win32 ]; then install_simconnect_assembly; fi
register_audio_engine
exec {lock}>&-

[ ${#run[@]} -gt 0 ] || exit 0
# The build's programs by name; anything else is Wine's to find, with the
# build's programs on its PATH.
for file in "$programs/${run[0]}" "$programs/${run[0]}.exe"; do
  if [ -f "$file" ]; then
    run[0]="$file"
    break
  fi
done
export WINEPATH
WINEPATH="$(windows_path "$programs")"

# Where the loader finds a DLL a program of the build imports: beside the
# program, among the build's programs, in the prefix's system folder of the
# target's word size or Wine's own libraries, and for win32 SimConnect.dll
# in the side-by-side store.
dll_found() {
  local name="$1" folder="$2" system wine_dlls
  case "$target" in
    win64) system=system32 wine_dlls=x86_64-windows ;;
    win32) system=syswow64 wine_dlls=i386-windows ;;
  esac
  [ -n "$(find "$folder" "$programs" "$WINEPREFIX/drive_c/windows/$system" /usr/lib/*/wine/$wine_dlls \
    -maxdepth 1 -iname "$name" 2>/dev/null | head -n 1)" ] ||
    { [ "$target" = win32 ] && [ "${name,,}" = simconnect.dll ] &&
      [ -n "$(find "$WINEPREFIX/drive_c/windows/winsxs" -iname "$name" 2>/dev/null | head -n 1)" ]; }
}

# Sets `missing` to the first DLL that a program, or a DLL of the build it
# imports, needs and the loader cannot find, looking at every import of each
# in turn (a DLL of the build found first is looked into, and then the
# imports after it); leaves it empty when each is found. `seen` holds the
# names looked at already, in lower case.
find_missing_dll() {
  local binary="$1" name found
  while [ -z "$missing" ] && read -r name; do
    case " $seen " in *" ${name,,} "*) continue ;; esac
    seen="$seen ${name,,}"
    if ! dll_found "$name" "$(dirname "$binary")"; then
      missing="$name"
    else
      found="$(find "$(dirname "$binary")" "$programs" -maxdepth 1 -iname "$name" 2>/dev/null | head -n 1)"
      [ -z "$found" ] || find_missing_dll "$found"
    fi
  done < <("$objdump" -p "$binary" 2>/dev/null | sed -n 's/^\s*DLL Name: //p')
}

status=0
"$wine" "${run[@]}" || status=$?
# 53 is what Wine's loader leaves of STATUS_DLL_NOT_FOUND (0xC0000135), and it
# says no more than that while WINEDEBUG hides its messages: name the DLL.
case "$target" in
  win64) objdump=x86_64-w64-mingw32-objdump ;;
  win32) objdump=i686-w64-mingw32-objdump ;;
esac
if [ "$status" -eq 53 ] && [ -f "${run[0]}" ] && command -v "$objdump" >/dev/null; then
  seen="" missing=""
  find_missing_dll "${run[0]}"
  if [ -n "$missing" ]; then
    echo "$program: $(basename "${run[0]}") could not start: $missing, which it needs, was not found" \
      "(beside it, in $programs, or among the system's libraries of the prefix)" >&2
  fi
fi
exit "$status"
