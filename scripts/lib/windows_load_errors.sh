# The stand-in host's reasons a module does not load, sourced by
# scripts/windows-proof.sh, whose functions and settings it uses (run_host,
# fail, windows_path, $root, $work).
#
# "cannot load module ...: error N" alone leaves a maker guessing; the host
# names the cause: no such file, a DLL the module needs that is missing
# (named), or a module of the other width.

# Runs the target's qev-simhost on one module file and checks its message.
expect_load_error() {
  local target="$1" base="$2" name="$3" module="$4" expected="$5"
  run_host windows "$target" "$base" "$base/$name" --module "$(windows_path "$module")"
  [ "$(cat "$base/$name.status")" != 0 ] ||
    fail "$target load error ($name): the host ran with $module"
  grep -qF "$expected" "$base/$name.err" ||
    fail "$target load error ($name): no '$expected' (see $base/$name.err)"
}

prove_load_errors() {
  local target="$1"
  local base="$work/$target/load-errors" failed_before="$failures"
  rm -rf "$base"
  mkdir -p "$base/alone"
  expect_load_error "$target" "$base" missing-file "$base/none.dll" "error 126 (no such file)"
  local other other_width width
  case "$target" in
    win64) other=win32 other_width=32-bit width=64-bit ;;
    win32) other=win64 other_width=64-bit width=32-bit ;;
  esac
  local other_module
  other_module="$(find "$root/build-$other" -maxdepth 2 -name Qev_Ostrane.dll 2>/dev/null | head -n 1)"
  if [ -n "$other_module" ]; then
    expect_load_error "$target" "$base" other-width "$other_module" \
      "error 193 (a $other_width module, and this host is $width)"
  fi
  # The add-on built against the shared libgcc, with the threads DLL it also
  # imports but not its libgcc_s_dw2-1.dll, which is nowhere the loader looks.
  local addon="$root/build-$target/proof-host/qev_shared_libgcc_addon.dll"
  if [ -f "$addon" ]; then
    cp "$addon" "$(dirname "$addon")/libwinpthread-1.dll" "$base/alone/"
    expect_load_error "$target" "$base" missing-dll "$base/alone/qev_shared_libgcc_addon.dll" \
      "error 126 (a DLL the module needs is missing: libgcc_s_dw2-1.dll)"
  fi
  if [ "$failures" -eq "$failed_before" ]; then echo "windows-proof: $target load errors: checked"; fi
}
