# The module in a host with nothing of ours in it, sourced by
# scripts/windows-proof.sh, whose functions and settings it uses (wine_run,
# windows_path, fail, $work, $root).
#
# qev-proof-host.exe (tests/windows/) loads the module by its full path
# from a host folder that holds no SimConnect.dll, with only the system's
# folders on the search path (it checks that none is found there), calls
# its gauges, and has the sound worker fail on a pack entry that does not
# exist through S_CreateSoundOgg; then it ends the module and unloads it,
# and runs a second copy of the module from another folder the same way.
# The 64-bit module links its SimConnect client, so it loads there; its
# connections find no server and it goes on without them. The 32-bit run
# first loads an add-on that uses the shared libgcc_s_dw2-1.dll and throws
# through it, so the module's exceptions must find its own unwind tables
# whatever the process holds. The host must neither abort nor hang, the
# creation must give a sound that the script hears end, as the module
# reports a sound it gave up; after the deinit entry the host's FreeLibrary
# must unload the module, so that the second copy, which finds itself by its
# file name, reads its own folder's script (the 64-bit module; the 32-bit
# one reads it relative to the host's folder, as its host gives it), and
# the host must close.

prove_addon_host() {
  local target="$1" variant="$2"
  local base="$work/$target/addon-host" failed_before="$failures"
  local host="$base/host" first="$base/first" second="$base/second" addons=()
  rm -rf "$base"
  mkdir -p "$host"
  cp "$root/build-$target/proof-host/"*.exe "$host/"
  cp "$root/build-$target/proof-host/"*.dll "$host/" 2>/dev/null || true
  local copy
  for copy in first second; do
    mkdir -p "$base/$copy/Gauges/Ostrane"
    cp "$root/build-$target/$variant/Qev_Ostrane.dll" "$base/$copy/Gauges/"
    { cat "$root/tests/windows/proof_host.lua"; printf 'print("the %s folder'"'"'s script\\n")\n' "$copy"; } \
      >"$base/$copy/Gauges/Ostrane/Ostrane.lua"
  done
  if [ "$target" = win32 ]; then
    addons=(--addon "$(windows_path "$host/qev_shared_libgcc_addon.dll")")
  fi
  local status=0
  # cmd hands the host a search path of the system's folders only.
  (cd "$first" && timeout 120 "$root/scripts/windows-run.sh" "$target" -- cmd /c \
    "set PATH=C:\\windows\\system32;C:\\windows&&$(windows_path "$host/qev-proof-host.exe")" \
    ${addons[@]+"${addons[@]}"} --no-simconnect-dll \
    "$(windows_path "$first/Gauges/Qev_Ostrane.dll")" sound kill deinit unload \
    then "$(windows_path "$second/Gauges/Qev_Ostrane.dll")" kill deinit unload) \
    >"$base/run.out" 2>"$base/run.err" || status=$?
  local label="$target add-on host" sound
  if [ "$status" = 124 ]; then
    fail "$label: the host hung: it had not ended after 120 s (see $base/run.out)"
    return
  elif [ "$status" != 0 ]; then
    fail "$label: exited with $status ($(tr -d '\r' <"$base/run.err" | head -c 300))"
    return
  fi
  local out
  out="$(tr -d '\r' <"$base/run.out")"
  sound="$(sed -n 's/^S_CreateSoundOgg(9999) returned sound \([0-9]*\)$/\1/p' <<<"$out")"
  if [ -z "$sound" ]; then
    fail "$label: S_CreateSoundOgg of a missing entry gave no sound (see $base/run.out)"
  elif ! grep -q "^sound $sound of entry 9999 ended" <<<"$out"; then
    fail "$label: the script did not hear sound $sound end (see $base/run.out)"
  fi
  # The lines of each copy, from its load on (the script's own lines may run
  # into the host's).
  local first_run second_run second_script=second
  first_run="$(sed -n '/^module loaded: .*first/,/^module loaded: /p' <<<"$out")"
  second_run="$(sed -n '/^module loaded: .*second/,$p' <<<"$out")"
  [ "$target" = win32 ] && second_script=first
  grep -q 'module unloaded$' <<<"$first_run" ||
    fail "$label: the deinit entry and FreeLibrary left the module loaded (see $base/run.out)"
  grep -q "^the first folder's script" <<<"$first_run" ||
    fail "$label: the first copy did not run the first folder's script (see $base/run.out)"
  grep -q "^the $second_script folder's script" <<<"$second_run" ||
    fail "$label: the second copy did not run the $second_script folder's script (see $base/run.out)"
  [[ "$(tail -n 1 <<<"$second_run")" == *"module unloaded" ]] ||
    fail "$label: the second copy did not close and unload (see $base/run.out)"
  [ "$failures" -eq "$failed_before" ] || return 0
  echo "windows-proof: $label: checked (no SimConnect.dll on the search path${addons[*]:+, a shared-libgcc add-on loaded first}, the sound worker's failure, the module unloaded after its deinit entry, a second copy from another folder)"
}
