# How many jobs the scripts' builds (and scripts/test.sh's tests) run at once:
# QEV_JOBS, a whole number from 1 to 9999; unset or empty, every processor this
# process may use (nproc). Sourced after command_line.sh.
#   read_jobs   sets jobs, or refuses a bad QEV_JOBS as a bad command line
read_jobs() {
  jobs="${QEV_JOBS:-}"
  if [ -z "$jobs" ]; then
    jobs="$(nproc)"
  elif ! [[ "$jobs" =~ ^[1-9][0-9]{0,3}$ ]]; then
    usage_error "QEV_JOBS: '$jobs' is not a whole number from 1 to 9999"
  fi
}
