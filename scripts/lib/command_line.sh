# The command-line conventions of the project's scripts, sourced by each:
# "--help" prints the script's usage and exits 0; a bad argument is one line
# on stderr and a hint, exit status 2, before anything is done.
#   program=NAME; usage_text="..."; source .../command_line.sh

# Prints the usage and exits 0 when an argument asks for help.
answer_help() {
  local argument
  for argument in "$@"; do
    case "$argument" in
      -h | --help) printf '%s\n' "$usage_text"; exit 0 ;;
    esac
  done
}

# usage_error MESSAGE: reports a bad command line and exits 2.
usage_error() {
  printf "%s: %s\nTry '%s --help'.\n" "$program" "$1" "$program" >&2
  exit 2
}

# build_dir_argument TEXT: the build folder as an absolute path, or a usage
# error when it is missing or no folder.
build_dir_argument() {
  [ -n "${1:-}" ] || usage_error "missing BUILD_DIR"
  case "$1" in -*) usage_error "unknown option '$1'" ;; esac
  [ -d "$1" ] || usage_error "$1: no such folder"
  (cd "$1" && pwd)
}
