// Bounded reads of the records SimConnect delivers to a dispatch procedure.
// A record may be shorter than its structure says (a truncated or hostile
// message): nothing past the received size is read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/simconnect/SimConnect.h"

// Where a field of the record starts, counted from the record's start.
inline std::size_t offsetIn(const SIMCONNECT_RECV& record, const void* field) {
  return static_cast<std::size_t>(static_cast<const char*>(field) -
                                  reinterpret_cast<const char*>(&record));
}

// Whether the received record reaches to the end of this field of it.
template <typename Field>
bool reaches(const SIMCONNECT_RECV& record, DWORD size, const Field& field) {
  return offsetIn(record, &field) + sizeof field <= size;
}

// The text of a fixed-size host record: up to its first NUL, and never past
// the record's end when it has none.
inline std::string recordText(const char* record, std::size_t recordSize) {
  return std::string(record, strnlen(record, recordSize));
}

// The text of a field of a received record, cut at the field's end and at
// the end of what was received.
inline std::string receivedText(const SIMCONNECT_RECV& record, DWORD size, const char* field,
                                std::size_t fieldSize) {
  const std::size_t offset = offsetIn(record, field);
  if (size <= offset) return {};
  return recordText(field, std::min<std::size_t>(fieldSize, size - offset));
}

// The text that ends a record of variable length (the field is declared with
// one character): cut at its NUL or at the end of what was received.
inline std::string trailingText(const SIMCONNECT_RECV& record, DWORD size, const char* field) {
  const std::size_t offset = offsetIn(record, field);
  if (size <= offset) return {};
  return recordText(field, size - offset);
}
