# Lets a 64-bit-only kernel run 32-bit x86 programs, for the 32-bit Wine.
# Sourced by scripts/setup.sh; needs sudo_cmd (an array, empty as root).
#
# A kernel built without 32-bit support, or booted with it off, answers
# "Exec format error" for every i386 program, the 32-bit Wine loader too.
# There QEMU's user-mode emulator runs them, registered with the kernel's
# binfmt_misc for i386 ELF files (a handler the kernel asks once its own ELF
# loader has refused the file). The emulator must be QEMU 8.1 or later:
# older ones pass Wine's MAP_FIXED_NOREPLACE reservations on as mere hints,
# so each 32-bit Wine process spends more than a minute reserving its
# address space 64 KiB at a time. Debian 12 has it in its backports suite.

# Runs a minimal static i386 program (exit(0) through int 0x80): status 0
# when this kernel, natively or through a registered emulator, runs it.
runs_i386_programs() {
  local program status=0
  program="$(mktemp)"
  # The ELF header, one loadable segment at 0x08048000 (the whole 93-byte
  # file), and the code after them: mov eax, 1; xor ebx, ebx; int 0x80.
  local header='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
  local segment='\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
  local code='\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80'
  printf "$header$segment$code" >"$program"
  chmod +x "$program"
  "$program" 2>/dev/null || status=$?
  rm -f "$program"
  return "$status"
}

# Installs QEMU's user-mode emulator, from the release's backports suite on
# Debian 12, whose own QEMU is too old (see above).
install_qemu_user() {
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$codename" = bookworm ]; then
    local list=/etc/apt/sources.list.d/bookworm-backports.list
    if ! apt-get indextargets --format '$(RELEASE)' 2>/dev/null | grep -qx bookworm-backports; then
      # The backports suite from the mirror the release's own packages come from.
      local mirror
      mirror="$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
        awk '$1 == "bookworm" { print $2; exit }')"
      [ -n "$mirror" ] || { echo "setup: no Debian mirror for bookworm-backports" >&2; return 1; }
      echo "setup: adding bookworm-backports ($mirror) for QEMU"
      echo "deb $mirror bookworm-backports main" | "${sudo_cmd[@]}" tee "$list" >/dev/null
    fi
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends -t bookworm-backports \
      qemu-user >/dev/null
  else
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends qemu-user >/dev/null
  fi
}

# Status 0 when an installed qemu-i386 is 8.1 or later.
has_recent_qemu() {
  local version
  version="$(qemu-i386 --version 2>/dev/null | sed -n '1s/^qemu-i386 version \([0-9]*\)\.\([0-9]*\).*/\1 \2/p')"
  [ -n "$version" ] || return 1
  set -- $version
  [ "$1" -gt 8 ] || { [ "$1" -eq 8 ] && [ "$2" -ge 1 ]; }
}

# Registers the emulator for i386 ELF executables and shared objects. The
# F flag opens the emulator now, so it serves programs in any mount
# namespace; the registration lasts until the machine restarts, and
# scripts/setup.sh --windows makes it again then.
register_i386_emulator() {
  local binfmt=/proc/sys/fs/binfmt_misc emulator
  emulator="$(command -v qemu-i386)"
  [ -f "$binfmt/register" ] || "${sudo_cmd[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ -e "$binfmt/qemu-i386" ]; then
    echo -1 | "${sudo_cmd[@]}" tee "$binfmt/qemu-i386" >/dev/null
  fi
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo ":qemu-i386:M::$magic:$mask:$emulator:F" | "${sudo_cmd[@]}" tee "$binfmt/register" >/dev/null
}

# Makes i386 programs run when the kernel does not run them itself.
enable_i386_programs() {
  runs_i386_programs && return 0
  echo "setup: this kernel does not run 32-bit programs; running them under QEMU"
  has_recent_qemu || install_qemu_user
  register_i386_emulator
  runs_i386_programs || {
    echo "setup: 32-bit programs still do not run; the 32-bit Wine will not start" >&2
    return 1
  }
}
