# The options of examples/run-example.sh, sourced by it and by scripts/run.sh,
# which checks them before it installs or builds anything. Needs
# command_line.sh (usage_error) sourced first.

example_options_text="  --documents DIR    keep each variant's saved state in DIR/x64 and DIR/x86
                     (default: the Documents folder of each sim root)
  --temp-documents   start from empty Documents folders, removed at the end
  --trace FILE       a trace per run, named after FILE with the run before its
                     ending (t.jsonl gives t-x64-plain.jsonl, ...)
  --wav FILE         the sound of each run, named the same way (default:
                     velloc-plain.wav and velloc-enciphered.wav in each root)
  --frames N, --fps N, --gauges A,B,...
                     passed on to each qev-simhost run"

# parse_example_options ARG...: sets documents, temp_documents (yes or
# empty), trace, wav and passed (the qev-simhost options, an array); an
# unknown option, a missing value or a bad number is a usage error.
parse_example_options() {
  documents=""
  temp_documents=""
  trace=""
  wav=""
  passed=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --documents | --trace | --wav | --frames | --fps | --gauges)
        [ $# -ge 2 ] || usage_error "option '$1' needs a value"
        case "$1" in
          --documents) documents="$2" ;;
          --trace | --wav)
            # Each run writes a file of its own, named after this one.
            case "$2" in
              '' | -*) usage_error "$1 needs a file name, not '$2' (each run writes its own)" ;;
            esac
            [ "$1" = --trace ] && trace="$2" || wav="$2" ;;
          --frames | --fps)
            case "$2" in
              '' | *[!0-9]*) usage_error "bad number '$2' for $1" ;;
            esac
            passed+=("$1" "$2") ;;
          --gauges) passed+=("$1" "$2") ;;
        esac
        shift 2 ;;
      --temp-documents) temp_documents=yes; shift ;;
      -*) usage_error "unknown option '$1'" ;;
      *) usage_error "unexpected argument '$1'" ;;
    esac
  done
}
