# The host's narrow texts on Windows, sourced by scripts/windows-proof.sh,
# whose functions and settings it uses (make_root, run_host, fail, $work).
#
# The stand-in host reads its scenario as UTF-8 and hands the module the
# aircraft's path ("AircraftLoaded") and a saved flight's path
# ("FlightSaved") and the title in the system's ANSI code page, as a host
# does; the module reads them as ANSI. An aircraft folder "Qev Tämber" must
# then be named so in the module's message on its aircraft.cfg, and a flight
# "Flug ü.FLT" must get its companion "Flug ü.qev", not "Flug Ã¼.qev".

prove_host_narrow_text() {
  local target="$1" variant="$2" host="$3"
  local base="$work/$target/host-text" failed_before="$failures"
  make_root windows "$target" "$variant" velloc "$base/root"
  cat >"$base/text.scenario" <<'SCENARIO'
set AircraftID 3
set Mark 40
state AircraftLoaded "SimObjects\Airplanes\Qev Tämber\aircraft.cfg"
frames 30
system FlightSaved "Flug ü.FLT"
frames 1
SCENARIO
  run_host windows "$target" "$base/root" "$base/text" --host "$host" --title "Qev Tämber Mk20" \
    --scenario "$base/text.scenario"
  [ "$(cat "$base/text.status")" = 0 ] ||
    fail "$target host text: exit status $(cat "$base/text.status") (see $base/text.err)"
  # The module names the aircraft's file, as the host gave it and where it
  # looked for it, in its messages' UTF-8.
  grep -q 'Qev Tämber.aircraft\.cfg is missing (looked for at .*Qev Tämber.aircraft\.cfg)' \
    "$base/text.err" ||
    fail "$target host text: the module did not name Qev Tämber\\aircraft.cfg (see $base/text.err)"
  [ -f "$base/root/Flug ü.qev" ] ||
    fail "$target host text: no companion Flug ü.qev beside the flight (found: $(cd "$base/root" &&
      ls -- *.qev 2>/dev/null | tr '\n' ' '))"
  if [ "$failures" -eq "$failed_before" ]; then echo "windows-proof: $target host text: checked"; fi
}
