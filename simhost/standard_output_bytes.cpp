#include "simhost/standard_output_bytes.h"

namespace simhost {

// A POSIX stream already holds bytes as they are.
void writeStandardOutputAsBytes() {}

}  // namespace simhost
