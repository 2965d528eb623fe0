#!/usr/bin/env bash
# Runs the Windows binaries under Wine beside the Linux build and checks they
# do the same: the example aircraft's scenario (with its plain script, then
# with only its enciphered one, the chunk of the module's host) and the two
# flights, for each module (the 64-bit one as Prepar3D v4, the 32-bit one as
# Flight Simulator X), the installer on a dll.xml in the Wine prefix's
# application-data folder, the script tool's chunks for either host, and
# (64-bit) the makers' other tools on the example's inputs, whose sounds,
# pack and compiled script must be the Linux tools' byte for byte.
# First it checks the binaries themselves (scripts/lib/windows_binaries.sh):
# what each module imports and exports, that no shipped binary carries
# symbols or debug information, and that none holds the script key whole.
# Then it also runs each module in a host program of its own
# (scripts/lib/windows_addon_host.sh).
#   scripts/windows-proof.sh LINUX_BUILD [win64|win32 ...]
# LINUX_BUILD is a built Linux tree (its example roots give the aircraft, the
# sound pack and the reference runs); build-win64/ and build-win32/ come from
# scripts/build-windows.sh. Runs go to build-wine/; every Windows program runs
# through scripts/windows-run.sh, in its prefix build-wine/prefix with the
# stand-in audio engine registered. Every expect must hold on both
# platforms, and the printed lines, the traces and every state file must be
# the same byte for byte once the roots' own paths are taken out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/windows-proof.sh
usage_text="Usage: scripts/windows-proof.sh LINUX_BUILD [win64|win32 ...]
Runs the Windows binaries of build-win64/ and build-win32/ (scripts/build-windows.sh)
under Wine beside the built Linux tree LINUX_BUILD and checks they do the same: the
example aircraft, the two flights, the installer and the tools (default: both targets).
Runs go to build-wine/, the Wine prefix to build-wine/prefix.
Exit status: 0 every check held; 1 one did not; 2 a bad command line."
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/windows_unicode_paths.sh"
source "$root/scripts/lib/windows_binaries.sh"
source "$root/scripts/lib/windows_addon_host.sh"
source "$root/scripts/lib/windows_exit_orders.sh"
source "$root/scripts/lib/windows_host_text.sh"
source "$root/scripts/lib/windows_load_errors.sh"
answer_help "$@"
[ $# -ge 1 ] || usage_error "missing LINUX_BUILD"
linux="$(build_dir_argument "$1")"
shift
for t in "$@"; do
  case "$t" in
    win64 | win32) ;;
    *) usage_error "unknown target '$t'" ;;
  esac
done
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(win64 win32)

work="$root/build-wine"
# scripts/windows-run.sh's Wine prefix.
prefix="$work/prefix"
failures=0

fail() {
  echo "windows-proof: FAILED: $*" >&2
  failures=$((failures + 1))
}

# Runs a program of the target's Windows build under Wine, in the current
# folder (scripts/windows-run.sh; wine_run_options may hold an option of it).
wine_run() {
  local target="$1"
  shift
  "$root/scripts/windows-run.sh" "$target" ${wine_run_options:+"$wine_run_options"} -- "$@"
}

# A Unix path as Wine's drive Z: shows it to Windows programs.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The roots' own paths differ between the runs; "\" is Windows' separator.
# Left out: the "Random_" variables, drawn from the platform's own C runtime
# generator (glibc's and msvcrt's differ), and what follows the sound
# thread's timing, which differs from run to run on one platform too: the
# "SoundStats_" counts, and the frame at which a sound's end is reported and
# heard by the script (the trace's sound ends and the script's lines about
# them are compared apart, as sets without their frames).
normalize() {
  local file="$1" run_root="$2"
  sed -e 's|\\\\|/|g' -e 's|\\|/|g' -e "s|[A-Za-z]:$run_root|<root>|g" -e "s|$run_root|<root>|g" \
    -e 's|\r$||' -e '/"name":"\(Random\|SoundStats\)_/d' -e '/^\(Random\|SoundStats\)_[A-Za-z0-9_]* = /d' \
    -e '/^\[Ostrane\] sound .* ended/d' -e '/"kind":"sound","action":"end"/d' "$file"
}

sounds_ended() { grep '^\[Ostrane\] sound .* ended' "$1" | tr -d '\r' | sort || true; }
trace_sound_ends() {
  grep '"kind":"sound","action":"end"' "$1" | tr -d '\r' | sed 's/"frame":[0-9]*,//' | sort || true
}

# Runs qev-simhost of one platform from inside `run_root`; its printed lines
# go to <out>.out, its exit status to <out>.status.
run_host() {
  local platform="$1" target="$2" run_root="$3" out="$4"
  shift 4
  local status=0
  if [ "$platform" = linux ]; then
    (cd "$run_root" && "$linux/simhost/qev-simhost" "$@") >"$out.out" 2>"$out.err" || status=$?
  else
    (cd "$run_root" && wine_run "$target" qev-simhost "$@") >"$out.out" 2>"$out.err" || status=$?
  fi
  echo "$status" >"$out.status"
}

# Lays out a sim root for one platform: the example aircraft of LINUX_BUILD
# (or the two flights' script) with the platform's module in Gauges/.
make_root() {
  local platform="$1" target="$2" variant="$3" kind="$4" dest="$5"
  rm -rf "$dest"
  mkdir -p "$dest"
  if [ "$kind" = velloc ] || [ "$kind" = velloc-enciphered ]; then
    local plain=()
    # Without the plain script the module loads the enciphered one.
    [ "$kind" = velloc-enciphered ] && plain=(--exclude=./Gauges/Ostrane/Ostrane.lua)
    (cd "$linux/example/$variant" &&
      tar --exclude=./Documents --exclude='./*.wav' --exclude=./Gauges/Qev_Ostrane.so \
        ${plain[@]+"${plain[@]}"} -cf - .) |
      (cd "$dest" && tar -xf -)
  else
    mkdir -p "$dest/Gauges/Ostrane" "$dest/Flights"
    cp -r "$root/examples/sim_root/SimObjects" "$dest/"
    cp "$root/examples/two-flights/Ostrane.lua" "$dest/Gauges/Ostrane/"
  fi
  mkdir -p "$dest/Documents"
  if [ "$platform" = linux ]; then
    cp "$linux/$variant/Qev_Ostrane.so" "$dest/Gauges/"
  else
    cp "$root/build-$target/$variant/Qev_Ostrane.dll" "$dest/Gauges/"
  fi
}

# True when a WAV file holds any sound after its 44-byte header.
heard() { [ -n "$(tail -c +45 "$1" 2>/dev/null | tr -d '\0' | head -c 1)" ]; }

# The module's sound through the class: with it registered, the run is
# heard, and every voice of a sound is created on a thread at
# THREAD_PRIORITY_HIGHEST (2), the sound worker's, as the stand-in logs it;
# with the class unregistered the engine does not start, and the run goes
# through silent and says nothing.
prove_audio() {
  local target="$1" variant="$2" host="$3"
  local base="$work/$target/audio" run_root="$work/$target/audio/root"
  mkdir -p "$base"
  make_root windows "$target" "$variant" velloc "$run_root"
  # The example's scenario without its expects, some of which count the
  # sounds playing: what the module alone says is left.
  sed '/^[[:space:]]*expect[[:space:]]/d' "$root/examples/velloc.scenario" >"$base/sounds.scenario"
  local common=(--root "$run_root" --host "$host" --documents "$run_root/Documents"
    --title "Qev Velloc Mk40 Silver" --scenario "$base/sounds.scenario")
  QEV_STAND_IN_AUDIO_VOICE_LOG="$base/voices.log" \
    run_host windows "$target" "$run_root" "$base/heard" "${common[@]}" --wav "$base/heard.wav"
  [ "$(cat "$base/heard.status")" = 0 ] ||
    fail "$target audio: the run exited with $(cat "$base/heard.status")"
  heard "$base/heard.wav" || fail "$target audio: the run with the engine's class registered is silent"
  # The same sound on standard output: byte for byte, so no longer than the
  # file (a line feed written as CR LF would lengthen it), and no file "-".
  run_host windows "$target" "$run_root" "$base/piped" "${common[@]}" --wav -
  [ "$(cat "$base/piped.status")" = 0 ] ||
    fail "$target audio: the run with --wav - exited with $(cat "$base/piped.status")"
  [ "$(wc -c <"$base/piped.out")" = "$(wc -c <"$base/heard.wav")" ] && heard "$base/piped.out" ||
    fail "$target audio: --wav - wrote $(wc -c <"$base/piped.out") bytes, the file" \
      "$(wc -c <"$base/heard.wav")"
  [ ! -e "$run_root/-" ] || fail "$target audio: --wav - wrote a file named '-'"
  local priorities
  priorities="$(cat "$base/voices.log" 2>/dev/null | tr -d '\r' | sort -u | xargs)"
  [ "$priorities" = "voice thread priority 2" ] ||
    fail "$target audio: the sounds' voices were created at '$priorities', not at priority 2"
  rm -rf "$run_root"
  make_root windows "$target" "$variant" velloc "$run_root"
  wine_run_options=--no-audio-engine run_host windows "$target" "$run_root" "$base/unregistered" \
    "${common[@]}" --wav "$base/unregistered.wav"
  [ "$(cat "$base/unregistered.status")" = 0 ] ||
    fail "$target audio: without the class the run exited with $(cat "$base/unregistered.status")"
  [ -s "$base/unregistered.wav" ] && ! heard "$base/unregistered.wav" ||
    fail "$target audio: without the engine's class the run is not silent"
  [ ! -s "$base/unregistered.err" ] ||
    fail "$target audio: without the engine's class the run said:" \
      "$(head -c 300 "$base/unregistered.err")"
  echo "windows-proof: $target audio: checked (the engine's class, the sound worker's priority," \
    "--wav - on standard output)"
}

# Runs one scenario set on both platforms and compares what they left.
prove() {
  local target="$1" variant="$2" host="$3" kind="$4"
  local base="$work/$target/$kind"
  local platform
  for platform in linux windows; do
    local run_root="$base/$platform"
    make_root "$platform" "$target" "$variant" "$kind" "$run_root"
    local common=(--root "$run_root" --host "$host" --documents "$run_root/Documents"
      --title "Qev Velloc Mk40 Silver")
    if [ "$kind" != two-flights ]; then
      run_host "$platform" "$target" "$run_root" "$base/$platform-velloc" "${common[@]}" \
        --scenario "$root/examples/velloc.scenario" --trace "$run_root/velloc.trace"
    else
      local flight
      for flight in first second; do
        run_host "$platform" "$target" "$run_root" "$base/$platform-$flight" "${common[@]}" \
          --scenario "$root/examples/two-flights/$flight.scenario" \
          --trace "$run_root/$flight.trace"
      done
    fi
  done

  local label="$target $kind" out
  for out in "$base"/windows-*.out; do
    local name
    name="$(basename "$out" .out)"
    name="${name#windows-}"
    local linux_out="$base/linux-$name.out"
    [ "$(cat "$base/linux-$name.status")" = 0 ] || fail "$label $name: the Linux run failed"
    [ "$(cat "$base/windows-$name.status")" = 0 ] ||
      fail "$label $name: the Windows run exited with $(cat "$base/windows-$name.status")" \
        "($(head -c 300 "$base/windows-$name.err"))"
    if ! diff <(normalize "$linux_out" "$base/linux") <(normalize "$out" "$base/windows") \
      >"$base/$name.out.diff"; then
      fail "$label $name: the printed lines differ (see $base/$name.out.diff)"
    fi
    if ! diff <(sounds_ended "$linux_out") <(sounds_ended "$out") >"$base/$name.sounds.diff"; then
      fail "$label $name: other sounds ended (see $base/$name.sounds.diff)"
    fi
    if ! diff <(normalize "$base/linux/$name.trace" "$base/linux") \
      <(normalize "$base/windows/$name.trace" "$base/windows") >"$base/$name.trace.diff" ||
      ! diff <(trace_sound_ends "$base/linux/$name.trace") \
        <(trace_sound_ends "$base/windows/$name.trace") >>"$base/$name.trace.diff"; then
      fail "$label $name: the traces differ (see $base/$name.trace.diff)"
    fi
  done
  # Matching runs prove nothing of a script that neither module loaded.
  if [ "$kind" = velloc-enciphered ]; then
    for platform in linux windows; do
      grep -q '^\[Ostrane\] engine caught' "$base/$platform-velloc.out" ||
        fail "$label: the $platform module did not run the enciphered script"
    done
  fi
  # The state files: everything the runs wrote under Documents and beside
  # the saved flights.
  local folder
  for folder in Documents Flights; do
    [ -d "$base/linux/$folder" ] || continue
    diff -r "$base/linux/$folder" "$base/windows/$folder" >"$base/$folder.diff" ||
      fail "$label: the files in $folder differ (see $base/$folder.diff)"
  done
  local files
  files="$(find "$base/windows/Documents" "$base/windows/Flights" -type f 2>/dev/null | wc -l || true)"
  echo "windows-proof: $label: checked ($files state files)"
}

# The module's four SimConnect clients, each opened on the stand-in host's
# side: in the 64-bit module through the client linked into it.
check_connections() {
  local target="$1" trace="$work/$1/velloc/windows/velloc.trace" client missing=""
  for client in AVarSetter storage events "Qev sound"; do
    grep -q "\"function\":\"SimConnect_Open\",\"client\":\"$client\",\"result\":0," "$trace" ||
      missing="$missing '$client'"
  done
  if [ -n "$missing" ]; then
    fail "$target: the example's run opened no connection for$missing (see $trace)"
  else
    echo "windows-proof: $target SimConnect connections: checked (four opened)"
  fi
}

# The installer edits FSX's dll.xml in the prefix's roaming application-data
# folder, as the Linux one does a copy of the same file.
prove_installer() {
  local target="$1"
  local appdata
  appdata="$(find "$prefix/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' \
    ! -path '*/Public/*' | head -n 1)"
  [ -n "$appdata" ] || { fail "$target installer: no AppData/Roaming in the prefix"; return; }
  local list="$appdata/Microsoft/FSX/dll.xml"
  local reference="$work/$target/installer"
  rm -rf "$appdata/Microsoft/FSX" "$reference"
  mkdir -p "$appdata/Microsoft/FSX" "$reference/Microsoft/FSX"
  printf '<?xml version="1.0" encoding="Windows-1252"?>\r\n<SimBase.Document Type="Launch" version="1,0">\r\n  <Descr>Launch</Descr>\r\n  <Launch.Addon>\r\n    <Name>Other</Name>\r\n    <Path>Other\\Other.dll</Path>\r\n  </Launch.Addon>\r\n</SimBase.Document>\r\n' >"$list"
  cp "$list" "$reference/Microsoft/FSX/dll.xml"
  cp "$list" "$reference/original.xml"
  local status=0
  wine_run "$target" QevserviceInstaller >/dev/null 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$target installer: install exited with $status"
  grep -q 'Qev\\Shared\\Qev_Service.dll' "$list" || fail "$target installer: no entry was added"
  cmp -s "$appdata/Microsoft/FSX/dll.xml.qev" "$reference/original.xml" ||
    fail "$target installer: dll.xml.qev is not the old list"
  APPDATA="$reference" "$linux/installer/QevserviceInstaller" >/dev/null 2>&1 || true
  cmp -s "$list" "$reference/Microsoft/FSX/dll.xml" ||
    fail "$target installer: the list differs from the Linux installer's"
  # The command line is the text the system passes the program after its
  # name: only exactly "-u" uninstalls. cmd runs the program from a batch
  # file, which passes each line's text as written (a trailing blank,
  # quotes), where Wine would quote the arguments it is given itself; it
  # finds the program on the PATH scripts/windows-run.sh gives it. After
  # each run the batch keeps its exit status and a copy of the list.
  cp "$list" "$reference/installed.xml"
  local lines=('-u ' '"-u"' '-U' '/u' '-u') after=(installed installed installed installed original)
  local batch="$reference/command-lines.cmd" i
  {
    printf '@echo off\r\n'
    for i in "${!lines[@]}"; do
      printf 'QevserviceInstaller.exe %s\r\n' "${lines[$i]}"
      printf '>"%s" echo %%ERRORLEVEL%%\r\n' "$(windows_path "$reference/$i.status")"
      printf 'copy /y "%s" "%s" >nul\r\n' "$(windows_path "$list")" \
        "$(windows_path "$reference/$i.xml")"
    done
  } >"$batch"
  wine_run "$target" cmd /c "$(windows_path "$batch")" >/dev/null 2>&1 || true
  local shown=""
  for i in "${!lines[@]}"; do
    status="$(tr -d '\r\n ' 2>/dev/null <"$reference/$i.status" || echo none)"
    [ "$status" = 0 ] || fail "$target installer: '${lines[$i]}' exited with $status"
    if [ "${after[$i]}" = installed ]; then
      if cmp -s "$reference/$i.xml" "$reference/installed.xml"; then
        shown="$shown '${lines[$i]}'"
      else
        fail "$target installer: '${lines[$i]}' uninstalled"
      fi
    else
      cmp -s "$reference/$i.xml" "$reference/original.xml" ||
        fail "$target installer: '${lines[$i]}' did not give the list back"
    fi
  done
  echo "windows-proof: $target installer: checked (installs with$shown; '-u' uninstalls)"
}

# The tools a maker runs on Windows make what the Linux tools make from the
# example's inputs: its pack from the Linux build's sounds and its compiled
# script, byte for byte, and its sounds (the parameters
# tools/soundpack/CMakeLists.txt gives qev-soundgen) of the same length and
# format: the encoder's floating-point arithmetic goes through each
# platform's own maths library, so the bytes of a noise may differ. Both
# platforms run in one folder with the same relative names, as the script's
# name goes into its compiled chunk.
prove_tools() {
  local target="$1"
  local dir="$work/$target/tools"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$root/examples/sim_root/Gauges/Ostrane/Ostrane.lua" "$dir/"
  local id name signal value seconds channels rate pack_args=() made_args=() status
  while IFS='|' read -r id name signal value seconds channels rate; do
    status=0
    (cd "$dir" && wine_run "$target" qev-soundgen "windows-$name" "$signal" "$value" \
      "$seconds" "$channels" "$rate") >/dev/null 2>&1 || status=$?
    [ "$status" = 0 ] || fail "$target qev-soundgen: $name: exited with $status"
    cp "$linux/example-sounds/$name" "$dir/$name"
    pack_args+=("$id:$name")
    made_args+=("$id:windows-$name")
  done < <(grep -oE '"[0-9]+\|[^"|]+\|[^"]*"' "$root/tools/soundpack/CMakeLists.txt" | tr -d '"')
  [ ${#pack_args[@]} -gt 0 ] || fail "$target tools: no example sounds found"
  # The Windows sounds, packed and listed by the Linux tool: each lasts as
  # long and has the channels and rate of the Linux one.
  local sizes='s/^\([0-9]*\): [0-9]* bytes, /\1: /'
  if (cd "$dir" && "$linux/tools/soundpack/qev-soundpack" made.pk "${made_args[@]}" &&
    "$linux/tools/soundpack/qev-soundpack" linux.pk "${pack_args[@]}") >/dev/null; then
    diff <("$linux/tools/soundpack/qev-soundpack" --list "$dir/linux.pk" | sed "$sizes") \
      <("$linux/tools/soundpack/qev-soundpack" --list "$dir/made.pk" | sed "$sizes") \
      >"$dir/sounds.diff" || fail "$target qev-soundgen: the sounds differ (see $dir/sounds.diff)"
  else
    fail "$target qev-soundgen: the Linux packer refuses the sounds"
  fi
  status=0
  (cd "$dir" && wine_run "$target" qev-soundpack Sounds.pk "${pack_args[@]}") \
    >/dev/null 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$target qev-soundpack: exited with $status"
  cmp -s "$dir/Sounds.pk" "$linux/example-sounds/Qev/Velloc/Sounds.pk" ||
    fail "$target qev-soundpack: the pack differs from the Linux tool's"
  (cd "$dir" && "$linux/tools/soundpack/qev-soundpack" --list Sounds.pk) >"$dir/linux.list"
  status=0
  (cd "$dir" && wine_run "$target" qev-soundpack --list Sounds.pk) >"$dir/windows.list" \
    2>"$dir/windows.list.err" || status=$?
  [ "$status" = 0 ] || fail "$target qev-soundpack --list: exited with $status"
  # The Windows tools end their lines with CR LF.
  diff <(sed 's/$/\r/' "$dir/linux.list") "$dir/windows.list" >"$dir/list.diff" ||
    fail "$target qev-soundpack --list: the list differs (see $dir/list.diff)"
  status=0
  (cd "$dir" && wine_run "$target" qev-scriptc Ostrane.lua sound_log) >/dev/null 2>&1 ||
    status=$?
  [ "$status" = 0 ] || fail "$target qev-scriptc: exited with $status"
  (cd "$dir" && "$linux/tools/scriptc/qev-scriptc" Ostrane.lua sound_log.linux) >/dev/null
  cmp -s "$dir/sound_log" "$dir/sound_log.linux" ||
    fail "$target qev-scriptc: the compiled script differs from the Linux tool's"
  # "-" passes the script and the chunk through the standard streams byte for
  # byte, where a stream in text mode would end the script at its Ctrl-Z and
  # change the chunk's line feeds.
  { printf -- '-- a Ctrl-Z \032 and a CR LF line end\r\n'; cat "$dir/Ostrane.lua"; } >"$dir/streams.lua"
  status=0
  (cd "$dir" && wine_run "$target" qev-scriptc --target x86 - - <streams.lua) \
    >"$dir/streams.windows" 2>/dev/null || status=$?
  [ "$status" = 0 ] || fail "$target qev-scriptc - -: exited with $status"
  "$linux/tools/scriptc/qev-scriptc" --target x86 - - <"$dir/streams.lua" \
    >"$dir/streams.linux" 2>/dev/null
  cmp -s "$dir/streams.windows" "$dir/streams.linux" ||
    fail "$target qev-scriptc - -: the chunk on standard output differs from the Linux tool's"
  echo "windows-proof: $target tools: checked (${#pack_args[@]} sounds, the pack, the script," \
    "the script through standard input and output)"
}

# The script tool of either platform writes the same chunk for each host:
# the Windows one its own interpreter's (the 32-bit tool's is a 32-bit
# interpreter's dump) or the other's, the Linux one from its 64-bit dump.
prove_script_targets() {
  local target="$1"
  local dir="$work/$target/script-targets" host status
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$root/examples/sim_root/Gauges/Ostrane/Ostrane.lua" "$dir/"
  for host in x64 x86; do
    status=0
    (cd "$dir" && wine_run "$target" qev-scriptc --target=$host Ostrane.lua \
      "sound_log.$host") >/dev/null 2>&1 || status=$?
    [ "$status" = 0 ] || fail "$target qev-scriptc --target=$host: exited with $status"
    (cd "$dir" && "$linux/tools/scriptc/qev-scriptc" --target=$host Ostrane.lua \
      "sound_log.$host.linux") >/dev/null
    cmp -s "$dir/sound_log.$host" "$dir/sound_log.$host.linux" ||
      fail "$target qev-scriptc --target=$host: the compiled script differs from the Linux tool's"
  done
  echo "windows-proof: $target script tool: checked (x64 and x86 chunks)"
}

mkdir -p "$work"
for target in "${targets[@]}"; do
  case "$target" in
    win64) variant=x64 host=p3d4 ;;
    win32) variant=x86 host=fsx ;;
    *) echo "usage: windows-proof.sh LINUX_BUILD [win64|win32 ...]" >&2; exit 2 ;;
  esac
  check_imports "$target" "$variant"
  check_import_names "$target" "$variant"
  check_exports "$target" "$variant"
  check_stripped "$target" "$variant"
  check_script_key "$target" "$variant"
  rm -rf "${work:?}/$target"
  if ! "$root/scripts/windows-run.sh" "$target"; then
    fail "$target: the Wine prefix could not be set up for it (see above)"
    continue
  fi
  prove "$target" "$variant" "$host" velloc
  check_connections "$target"
  prove "$target" "$variant" "$host" velloc-enciphered
  prove "$target" "$variant" "$host" two-flights
  prove_audio "$target" "$variant" "$host"
  prove_addon_host "$target" "$variant"
  prove_unicode_paths "$target" "$variant" "$host"
  prove_host_narrow_text "$target" "$variant" "$host"
  prove_exit_orders "$target" "$variant"
  prove_load_errors "$target"
  prove_installer "$target"
  prove_script_targets "$target"
  # The 32-bit tools write the 32-bit host's chunk by default, the Linux
  # tool the 64-bit host's.
  if [ "$target" = win64 ]; then prove_tools "$target"; fi
done

if [ "$failures" -ne 0 ]; then
  echo "windows-proof: $failures check(s) failed" >&2
  exit 1
fi
echo "windows-proof: every check passed"
