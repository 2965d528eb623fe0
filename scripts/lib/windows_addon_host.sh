# The module in a host with nothing of ours in it, sourced by
# scripts/windows-proof.sh, whose functions and settings it uses (wine_run,
# windows_path, fail, $work, $root).
#
# qev-addon-host.exe (tests/addon_host/) loads the module by its full path
# from a host folder that holds no SimConnect.dll, with only the system's
# folders on the search path (it checks that none is found there), calls
# its gauges, and has the sound worker fail on a pack entry that does not
# exist through S_CreateSoundOgg; then it ends the module and unloads it.
# The 64-bit module links its SimConnect client, so it loads there; its
# connections find no server and it goes on without them. The 32-bit run
# first loads an add-on that uses the shared libgcc_s_dw2-1.dll and throws
# through it, so the module's exceptions must find its own unwind tables
# whatever the process holds. The host must neither abort nor hang, the
# creation must give a sound that the script hears end, as the module
# reports a sound it gave up, and the host must close.

prove_addon_host() {
  local target="$1" variant="$2"
  local base="$work/$target/addon-host"
  local host="$base/host" run_root="$base/root" addons=()
  rm -rf "$base"
  mkdir -p "$host" "$run_root/Gauges/Ostrane"
  cp "$root/build-$target/addon-host/"*.exe "$host/"
  cp "$root/build-$target/addon-host/"*.dll "$host/" 2>/dev/null || true
  cp "$root/build-$target/$variant/Qev_Ostrane.dll" "$run_root/Gauges/"
  cp "$root/tests/addon_host/addon_host.lua" "$run_root/Gauges/Ostrane/Ostrane.lua"
  if [ "$target" = win32 ]; then
    addons=(--addon "$(windows_path "$host/qev_shared_libgcc_addon.dll")")
  fi
  local status=0
  # cmd hands the host a search path of the system's folders only.
  (cd "$run_root" && timeout 120 "$root/scripts/windows-run.sh" "$target" -- cmd /c \
    "set PATH=C:\\windows\\system32;C:\\windows&&$(windows_path "$host/qev-addon-host.exe")" \
    ${addons[@]+"${addons[@]}"} --no-simconnect-dll "$(windows_path "$run_root/Gauges/Qev_Ostrane.dll")") \
    >"$base/run.out" 2>"$base/run.err" || status=$?
  local label="$target add-on host" sound
  if [ "$status" = 124 ]; then
    fail "$label: the host hung: it had not ended after 120 s (see $base/run.out)"
    return
  elif [ "$status" != 0 ]; then
    fail "$label: exited with $status ($(tr -d '\r' <"$base/run.err" | head -c 300))"
    return
  fi
  sound="$(tr -d '\r' <"$base/run.out" | sed -n 's/^S_CreateSoundOgg(9999) returned sound \([0-9]*\)$/\1/p')"
  if [ -z "$sound" ]; then
    fail "$label: S_CreateSoundOgg of a missing entry gave no sound (see $base/run.out)"
  elif ! tr -d '\r' <"$base/run.out" | grep -q "^sound $sound of entry 9999 ended"; then
    fail "$label: the script did not hear sound $sound end (see $base/run.out)"
  fi
  tr -d '\r' <"$base/run.out" | grep -qx 'module closed' ||
    fail "$label: the module did not close (see $base/run.out)"
  echo "windows-proof: $label: checked (no SimConnect.dll on the search path${addons[*]:+, a shared-libgcc add-on loaded first}, the sound worker's failure, a clean close)"
}
