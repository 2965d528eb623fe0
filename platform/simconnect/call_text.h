// The text form of a call's arguments in the call record.
#pragma once

#include <string>

#include "platform/simconnect/SimConnect.h"

namespace simconnect_standin {

std::string numberText(DWORD value);
std::string floatText(float value);
// A null string shows as "(null)", so it differs from the empty name "".
std::string stringText(const char* text);
// Pointers show only whether they are set: addresses differ from run to run.
std::string pointerText(const void* pointer);

}  // namespace simconnect_standin
