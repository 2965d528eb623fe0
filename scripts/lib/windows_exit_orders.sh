# The module in a host that ends it in any order, sourced by
# scripts/windows-proof.sh, whose functions and settings it uses (make_root,
# fail, windows_path, $work, $root, $failures).
#
# qev-proof-host (tests/windows/) loads the module by its full path with
# nothing of the stand-in host in the process, runs the example aircraft for
# 40 frames (the script started, the state files loaded, the module's
# threads running), then ends it in one order: with and without PRE_KILL,
# with and without the deinit entry, by ExitProcess alone or by FreeLibrary
# first. Every order must end within its limit, and every order with
# PRE_KILL must have saved the maintenance log by then. FreeLibrary after
# the deinit entry must unload the module; without the deinit entry the
# module's threads, which run until then, must keep it loaded.

# The limit of one run: a 32-bit Wine program may take 6 seconds to start
# under QEMU; one that hangs takes forever.
exit_limit_seconds() { if [ "$1" = win32 ]; then echo 40; else echo 20; fi; }

# The prefix user's Documents folder as the shell gives it (its "Personal"
# among the user's shell folders).
set_personal_folder() {
  "$root/scripts/windows-run.sh" "$1" -- reg add \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v Personal /t REG_EXPAND_SZ /d "$2" /f >/dev/null 2>&1 ||
    fail "$1 exit orders: cannot set the prefix user's Documents folder to $2"
}

prove_exit_orders() {
  local target="$1" variant="$2"
  local base="$work/$target/exit" failed_before="$failures"
  local host_program="$root/build-$target/proof-host/qev-proof-host.exe"
  local limit
  limit="$(exit_limit_seconds "$target")"
  [ -f "$host_program" ] || { fail "$target exit orders: no $host_program"; return; }
  make_root windows "$target" "$variant" velloc "$base/root"
  # The module asks the shell for the Documents folder, as under a real
  # host; the prefix's own is the Linux user's, so for these runs the user's
  # folder is one of the check's (and then the prefix's default again).
  local documents="$base/Documents"
  mkdir -p "$documents"
  set_personal_folder "$target" "$(windows_path "$documents")"
  local order
  for order in "" "kill" "unload" "kill unload" "kill deinit" "kill deinit unload" \
    "deinit unload"; do
    local name="${order:-exit}"
    name="${name// /-}"
    rm -rf "$documents/Qev"
    local start status=0
    start="$(date +%s)"
    # shellcheck disable=SC2086  # the order is words
    (cd "$base/root" && timeout --kill-after=5 "$limit" "$root/scripts/windows-run.sh" "$target" \
      -- "$host_program" 'Gauges\Qev_Ostrane.dll' $order) \
      >"$base/$name.out" 2>"$base/$name.err" || status=$?
    local took=$(($(date +%s) - start))
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      fail "$target exit order '${order:-exit}' (then ExitProcess): still running after $limit s"
      continue
    fi
    [ "$status" -eq 0 ] ||
      fail "$target exit order '${order:-exit}': exit status $status (see $base/$name.err)"
    case " $order " in
      *" kill "*)
        if [ -z "$(find "$documents/Qev" -name '*Log.dat' 2>/dev/null)" ]; then
          fail "$target exit order '$order': no maintenance log saved at PRE_KILL in $documents/Qev"
        fi
        ;;
    esac
    local unloaded
    unloaded="$(tr -d '\r' <"$base/$name.out" | grep -o 'module \(unloaded\|still loaded\)' || true)"
    case " $order " in
      *" deinit unload "*)
        [ "$unloaded" = "module unloaded" ] ||
          fail "$target exit order '$order': FreeLibrary left the module loaded (see $base/$name.out)"
        ;;
      *" unload "*)
        [ "$unloaded" = "module still loaded" ] ||
          fail "$target exit order '$order': FreeLibrary unloaded the module under its threads" \
            "(see $base/$name.out)"
        ;;
    esac
    echo "windows-proof: $target exit order '${order:-exit}' then ExitProcess: ended in ${took} s"
  done
  set_personal_folder "$target" '%USERPROFILE%\Documents'
  if [ "$failures" -eq "$failed_before" ]; then echo "windows-proof: $target exit orders: checked"; fi
}
