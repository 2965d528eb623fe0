# Paths with characters outside ASCII on Windows, sourced by
# scripts/windows-proof.sh, whose functions and settings it uses (run_host,
# make_root, normalize, fail, heard, $work, $root).
#
# The example aircraft runs twice on one module, from a folder named
# "User" and from one named "Usér 用户", with the module, the scenario, the
# Documents folder (not the root's default one), the trace and the WAV file
# all given inside it: the second run must print, trace, store and play what
# the first does. The 64-bit module finds its script and sound pack beside
# its own file and its state files under the Documents folder, both through
# the system's wide paths; the 32-bit module's narrow paths are relative to
# the host's folder (ASCII names below it), and its Documents folder is the
# system's wide one, so it too gives the same. The stand-in host takes each
# path of its command line as wide text in both word sizes.

prove_unicode_paths() {
  local target="$1" variant="$2" host="$3"
  local base="$work/$target/unicode" label="$target non-ASCII folder" name
  local failed_before="$failures"
  rm -rf "$base"
  mkdir -p "$base"
  declare -A folder_of=([ascii]="$base/User" [unicode]="$base/Usér 用户")
  for name in ascii unicode; do
    local run_root="${folder_of[$name]}"
    make_root windows "$target" "$variant" velloc "$run_root"
    rm -rf "$run_root/Documents"
    cp "$root/examples/velloc.scenario" "$run_root/"
    run_host windows "$target" "$run_root" "$base/$name" --root "$run_root" --host "$host" \
      --module "$run_root/Gauges/Qev_Ostrane.dll" --documents "$run_root/Papers" \
      --title "Qev Velloc Mk40 Silver" --scenario "$run_root/velloc.scenario" \
      --trace "$run_root/velloc.trace" --wav "$run_root/velloc.wav"
    [ "$(cat "$base/$name.status")" = 0 ] ||
      fail "$label: the run from '$run_root' exited with $(cat "$base/$name.status")" \
        "($(head -c 300 "$base/$name.err"))"
  done

  local ascii="${folder_of[ascii]}" unicode="${folder_of[unicode]}" stream
  for stream in out err; do
    diff <(normalize "$base/ascii.$stream" "$ascii") <(normalize "$base/unicode.$stream" "$unicode") \
      >"$base/$stream.diff" ||
      fail "$label: the standard $stream differs from the ASCII folder's (see $base/$stream.diff)"
  done
  if ! diff <(normalize "$ascii/velloc.trace" "$ascii") \
    <(normalize "$unicode/velloc.trace" "$unicode") >"$base/trace.diff" ||
    ! diff <(trace_sound_ends "$ascii/velloc.trace") <(trace_sound_ends "$unicode/velloc.trace") \
      >>"$base/trace.diff"; then
    fail "$label: the trace differs from the ASCII folder's (see $base/trace.diff)"
  fi
  diff -r "$ascii/Papers" "$unicode/Papers" >"$base/Papers.diff" ||
    fail "$label: the state files differ from the ASCII folder's (see $base/Papers.diff)"
  [ ! -e "$unicode/Documents" ] ||
    fail "$label: the module wrote to the root's Documents, not to the one --documents named"
  cmp -s "$ascii/velloc.wav" "$unicode/velloc.wav" ||
    fail "$label: the sound differs from the ASCII folder's"
  heard "$unicode/velloc.wav" || fail "$label: the run is silent"
  local files
  files="$(find "$unicode/Papers" -type f 2>/dev/null | wc -l)"
  [ "$files" -gt 0 ] || fail "$label: no state file was written"
  [ "$failures" = "$failed_before" ] || return 0
  echo "windows-proof: $label: checked (the same output, trace, $files state files and sound" \
    "as from an ASCII folder)"
}
