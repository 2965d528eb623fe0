// The records the host sends to a client's dispatch procedure, built as byte
// blocks whose dwSize covers exactly what a reader may read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/simconnect/SimConnect.h"

namespace simconnect_standin {

using RecordBytes = std::vector<std::uint8_t>;

// Texts longer than their field are cut to leave room for the NUL. A file
// name and a system state's text are the host's narrow text
// (platform/os/host_narrow_text.h).
RecordBytes openRecord(std::string_view applicationName);
RecordBytes eventRecord(DWORD groupId, DWORD eventId, DWORD data);
RecordBytes fileNameEventRecord(DWORD groupId, DWORD eventId, std::string_view fileName);
RecordBytes frameEventRecord(DWORD groupId, DWORD eventId, float frameRate);
RecordBytes systemStateRecord(DWORD requestId, std::string_view text);
// Variable length: the header, the request id, then the METAR text and its NUL.
RecordBytes weatherObservationRecord(DWORD requestId, std::string_view metar);
// Variable length: the header up to dwData, then the data block.
RecordBytes clientDataRecord(DWORD requestId, DWORD dataId, DWORD definitionId, DWORD fieldCount,
                             std::span<const std::uint8_t> block);

}  // namespace simconnect_standin
