// A WAV on standard output must reach it byte for byte: Windows writes a
// program's standard output as text, each line feed byte as CR LF.
#pragma once

namespace simhost {

// Makes standard output write its bytes as they are, where the system would
// otherwise change them.
void writeStandardOutputAsBytes();

}  // namespace simhost
