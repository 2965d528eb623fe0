# Paths with characters outside ASCII on Windows, sourced by
# scripts/windows-proof.sh, whose functions and settings it uses (run_host,
# make_root, normalize, trace_sound_ends, fail, heard, $work, $root,
# $failures).
#
# The example aircraft runs on one module from a folder named "User" and
# from one named "Usér 用户", with the module, the scenario, the Documents
# folder (not the root's default one), the trace and the WAV file all given
# inside it, and the pilot's bindings file (one line the module names by its
# path) in that Documents folder: once with the plain script, once with only
# the enciphered one. The second folder's runs must print, trace, store and
# play what the first one's do.
#
# The 64-bit module finds its scripts and sound pack beside its own file,
# and the bindings and state files under the Documents folder, all through
# the system's wide paths. The 32-bit module's narrow paths are relative to
# the host's folder and name only ASCII folders below it, and its Documents
# folder is the system's wide one: it gives the same too. The stand-in host
# takes every path of its command line as wide text in both word sizes.

prove_unicode_paths() {
  local target="$1" variant="$2" host="$3"
  local label="$target non-ASCII folder" failed_before="$failures" kind name
  local bindings="NoSuchAxis KEY_X"
  for kind in velloc velloc-enciphered; do
    local base="$work/$target/unicode/$kind"
    rm -rf "$base"
    mkdir -p "$base"
    declare -A folder_of=([ascii]="$base/User" [unicode]="$base/Usér 用户")
    for name in ascii unicode; do
      local run_root="${folder_of[$name]}"
      make_root windows "$target" "$variant" "$kind" "$run_root"
      rm -rf "$run_root/Documents"
      mkdir -p "$run_root/Papers/Qev/FSX/Velloc"
      printf '%s\r\n' "$bindings" >"$run_root/Papers/Qev/FSX/Velloc/axisConfig.cfg"
      cp "$root/examples/velloc.scenario" "$run_root/"
      run_host windows "$target" "$run_root" "$base/$name" --root "$run_root" --host "$host" \
        --module "$run_root/Gauges/Qev_Ostrane.dll" --documents "$run_root/Papers" \
        --title "Qev Velloc Mk40 Silver" --scenario "$run_root/velloc.scenario" \
        --trace "$run_root/velloc.trace" --wav "$run_root/velloc.wav"
      [ "$(cat "$base/$name.status")" = 0 ] ||
        fail "$label $kind: the run from '$run_root' exited with $(cat "$base/$name.status")" \
          "($(head -c 300 "$base/$name.err"))"
    done
    compare_unicode_runs "$label $kind" "$base" "${folder_of[ascii]}" "${folder_of[unicode]}"
  done
  [ "$failures" = "$failed_before" ] || return 0
  echo "windows-proof: $label: checked (the plain and the enciphered script: the same output," \
    "trace, state files and sound as from an ASCII folder)"
}

# compare_unicode_runs LABEL BASE ASCII_ROOT UNICODE_ROOT
compare_unicode_runs() {
  local label="$1" base="$2" ascii="$3" unicode="$4" stream
  for stream in out err; do
    diff <(normalize "$base/ascii.$stream" "$ascii") \
      <(normalize "$base/unicode.$stream" "$unicode") >"$base/$stream.diff" ||
      fail "$label: the standard $stream differs from the ASCII folder's (see $base/$stream.diff)"
  done
  # What shows the files were found: the script ran, the bindings were read.
  grep -q '^\[Ostrane\] Velloc' "$base/unicode.out" || fail "$label: the script did not run"
  normalize "$base/unicode.err" "$unicode" |
    grep -qF '<root>/Papers/Qev/FSX/Velloc/axisConfig.cfg:1: "NoSuchAxis"' ||
    fail "$label: the bindings file in the Documents folder was not read"
  if ! diff <(normalize "$ascii/velloc.trace" "$ascii") \
    <(normalize "$unicode/velloc.trace" "$unicode") >"$base/trace.diff" ||
    ! diff <(trace_sound_ends "$ascii/velloc.trace") <(trace_sound_ends "$unicode/velloc.trace") \
      >>"$base/trace.diff"; then
    fail "$label: the trace differs from the ASCII folder's (see $base/trace.diff)"
  fi
  diff -r "$ascii/Papers" "$unicode/Papers" >"$base/Papers.diff" ||
    fail "$label: the state files differ from the ASCII folder's (see $base/Papers.diff)"
  [ -n "$(find "$unicode/Papers" -name '*.dat' 2>/dev/null)" ] ||
    fail "$label: no state file was written"
  [ ! -e "$unicode/Documents" ] ||
    fail "$label: the module wrote to the root's Documents, not to the one --documents named"
  cmp -s "$ascii/velloc.wav" "$unicode/velloc.wav" ||
    fail "$label: the sound differs from the ASCII folder's"
  heard "$unicode/velloc.wav" || fail "$label: the run is silent"
}
