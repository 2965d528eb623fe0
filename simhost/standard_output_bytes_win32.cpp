/*
 * Puts standard output into binary mode.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "simhost/standard_output_bytes.h"

namespace simhost {

void writeStandardOutputAsBytes() {
  // Flushes buffered output so it is written before the mode changes.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace simhost
