/*
 * Turns call arguments into record text: numbers in decimal, floats in to_chars shortest
 * round-trip form, "(null)" for a null string, and only set or null for pointers.
 */
#include "platform/simconnect/call_text.h"

#include <charconv>

namespace simconnect_standin {

std::string numberText(DWORD value) { return std::to_string(value); }

std::string floatText(float value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string stringText(const char* text) { return text ? std::string(text) : "(null)"; }

std::string pointerText(const void* pointer) { return pointer ? "set" : "null"; }

}  // namespace simconnect_standin
