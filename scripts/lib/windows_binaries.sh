# The checks of scripts/windows-proof.sh on the Windows binaries themselves,
# before any of them runs: what a module imports and exports, that the
# shipped binaries carry no symbols or debug information, and that none
# holds the script key. Sourced by it; each check calls its fail() and
# reads root.

# mingw_tool TARGET TOOL: the binutils program TOOL for the target's binaries.
mingw_tool() {
  case "$1" in
    win64) echo "x86_64-w64-mingw32-$2" ;;
    win32) echo "i686-w64-mingw32-$2" ;;
  esac
}

# The binaries a target's build ships: its module and every program and
# library in bin/.
shipped_binaries() {
  local target="$1" variant="$2"
  echo "$root/build-$target/$variant/Qev_Ostrane.dll"
  find "$root/build-$target/bin" -maxdepth 1 -type f \( -iname '*.exe' -o -iname '*.dll' \) |
    LC_ALL=C sort
}

# The names a PE file exports, one a line.
exported_names() {
  "$(mingw_tool "$1" objdump)" -p "$2" |
    sed -n '/Ordinal\/Name Pointer/,/^$/s/^\s*\[ *[0-9]*\] //p' | LC_ALL=C sort -u
}

# What a PE file imports, one "LIBRARY NAME" a line (the library's name in
# lower case); an import by ordinal alone is "LIBRARY #ordinal".
imported_names() {
  "$(mingw_tool "$1" objdump)" -p "$2" | awk '
    /^\tDLL Name: / { library = tolower($3); next }
    /^\tvma: / { next }
    /^$/ { library = "" }
    library != "" && /^\t[0-9a-f]+\t/ {
      if (NF >= 3) print library, $3
      else print library, "#" $2
    }'
}

# The system library of the target's word size whose exports a host has:
# Wine's build of it, whose export table follows the platform's.
system_library() {
  local target="$1" name="$2" folder
  case "$target" in
    win64) folder=x86_64-windows ;;
    win32) folder=i386-windows ;;
  esac
  find /usr/lib/*/wine/$folder -maxdepth 1 -iname "$name" 2>/dev/null | LC_ALL=C sort | head -n 1
}

# A host loads the module alone from its gauge folder: it may import only
# the system's libraries, never a library of this build or of the compiler's
# runtime; and SimConnect.dll only in the 32-bit module, whose host installs
# it as a shared assembly. A 64-bit host ships its client as a static
# library only, so no SimConnect.dll is anywhere a 64-bit module could load
# it from.
check_imports() {
  local target="$1" variant="$2"
  local dll="$root/build-$target/$variant/Qev_Ostrane.dll" name others=""
  while read -r name; do
    case "${name,,}" in
      kernel32.dll | user32.dll | shell32.dll | ole32.dll | oleaut32.dll | advapi32.dll | \
        bcrypt.dll | version.dll | msvcrt.dll) ;;
      simconnect.dll) [ "$target" = win32 ] || others="$others $name" ;;
      *) others="$others $name" ;;
    esac
  done < <("$(mingw_tool "$target" objdump)" -p "$dll" | sed -n 's/^\s*DLL Name: //p')
  if [ -n "$others" ]; then
    fail "$target: Qev_Ostrane.dll imports libraries a host does not have:$others"
  else
    echo "windows-proof: $target imports: checked"
  fi
}

# Each name the module, the stand-in host and the installer import must be
# one their library exports, as the loader binds it by that name: a system
# library's as the platform has it, and SimConnect.dll's by its plain names
# (the host's library exports no SimConnect_Open@24), as the stand-in
# exports them.
check_import_names() {
  local target="$1" variant="$2" binary library name missing count=0 faults=0
  local references="$root/build-wine/$target-exports"
  rm -rf "$references"
  mkdir -p "$references"
  for binary in "$root/build-$target/$variant/Qev_Ostrane.dll" \
    "$root/build-$target/bin/qev-simhost.exe" "$root/build-$target/bin/QevserviceInstaller.exe"; do
    missing=""
    while read -r library name; do
      count=$((count + 1))
      if [ ! -f "$references/$library" ]; then
        local reference
        if [ "$library" = simconnect.dll ]; then
          reference="$root/build-$target/bin/SimConnect.dll"
        else
          reference="$(system_library "$target" "$library")"
        fi
        if [ -z "$reference" ]; then
          faults=$((faults + 1))
          fail "$target: $(basename "$binary") imports from $library, which Wine has no library of"
          : >"$references/$library"
        else
          exported_names "$target" "$reference" >"$references/$library"
        fi
      fi
      case "$library:$name" in
        simconnect.dll:*@*) missing="$missing $name (decorated)" ;;
        *) grep -qxF -- "$name" "$references/$library" || missing="$missing $library:$name" ;;
      esac
    done < <(imported_names "$target" "$binary")
    if [ -n "$missing" ]; then
      faults=$((faults + 1))
      fail "$target: $(basename "$binary") imports names its libraries do not export:$missing"
    fi
  done
  [ "$faults" -ne 0 ] ||
    echo "windows-proof: $target import names: checked ($count names, SimConnect's undecorated)"
}

# What the module shows the process: the records the host reads and fills,
# and the sound functions under the decorated names other modules' compilers
# give them. Nothing else.
check_exports() {
  local target="$1" variant="$2"
  local dll="$root/build-$target/$variant/Qev_Ostrane.dll"
  local expected='?S_CreateSoundOgg@@YAHI_N@Z ?S_Play@@YAXH@Z ?S_Stop@@YAXH@Z ImportTable Linkage'
  local exported
  exported="$(exported_names "$target" "$dll" | xargs)"
  if [ "$exported" != "$expected" ]; then
    fail "$target: Qev_Ostrane.dll exports '$exported', not '$expected'"
  else
    echo "windows-proof: $target exports: checked"
  fi
}

# Release binaries: no symbol table and no debug sections in what is
# shipped; the debug information in <binary>.debug beside it, which the
# binary names for a debugger.
check_stripped() {
  local target="$1" variant="$2" binary count=0 faults=0
  local nm objdump objcopy scratch="$root/build-wine/$target-debuglink"
  nm="$(mingw_tool "$target" nm)"
  objdump="$(mingw_tool "$target" objdump)"
  objcopy="$(mingw_tool "$target" objcopy)"
  mkdir -p "$scratch"
  while read -r binary; do
    count=$((count + 1))
    local found="" symbols sections link
    if ! symbols="$("$nm" "$binary" 2>/dev/null)"; then
      found="; nm cannot read it"
    elif [ -n "$symbols" ]; then
      found="; a symbol table"
    fi
    sections="$("$objdump" -h "$binary" | awk '$1 ~ /^[0-9]+$/ { print $2 }' |
      grep -E '^\.(z?debug|stab)' | xargs || true)"
    [ -z "$sections" ] || found="$found; debug sections ($sections)"
    "$objdump" -h "$binary.debug" 2>/dev/null | grep -q ' \.debug_info ' ||
      found="$found; no debug information beside it"
    rm -f "$scratch/link" "$scratch/copy"
    "$objcopy" --dump-section ".gnu_debuglink=$scratch/link" "$binary" "$scratch/copy" \
      >/dev/null 2>&1 || true
    link="$([ -f "$scratch/link" ] && tr '\0' '\n' <"$scratch/link" | head -n 1 || true)"
    if [ -z "$link" ]; then
      found="$found; no debug link"
    elif [ "$link" != "$(basename "$binary").debug" ]; then
      found="$found; a debug link to $link"
    fi
    if [ -n "$found" ]; then
      faults=$((faults + 1))
      fail "$target: ${binary#"$root/"} is shipped with ${found#; }"
    fi
  done < <(shipped_binaries "$target" "$variant")
  [ "$faults" -ne 0 ] ||
    echo "windows-proof: $target stripped: checked ($count binaries, each with its .debug file)"
}

# No shipped binary holds the build's script key whole, only its pieces,
# and none names them.
check_script_key() {
  local target="$1" variant="$2" key binaries=()
  key="$(sed -n 's/^QEV_SCRIPT_KEY:STRING=//p' "$root/build-$target/CMakeCache.txt")"
  mapfile -t binaries < <(shipped_binaries "$target" "$variant")
  if "$root/scripts/lib/check-key-absent.sh" "$key" "${binaries[@]}"; then
    echo "windows-proof: $target script key: checked (not held whole)"
  else
    fail "$target: a binary holds the script key whole, or could not be checked"
  fi
  local named
  named="$(grep -lF SCRIPT_KEY_PIECES "${binaries[@]}" || true)"
  [ -z "$named" ] || fail "$target: the script key's pieces are named in: ${named//$'\n'/ }"
}
