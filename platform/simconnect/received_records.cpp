#include "platform/simconnect/received_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/os/host_narrow_text.h"

namespace simconnect_standin {
namespace {

// The host's narrow text as its clients receive it; elsewhere than on
// Windows, UTF-8 as it is, and this library stays apart from the os layer.
std::string clientText(std::string_view text) {
#if defined(_WIN32)
  // On Windows the text goes through the os layer's conversion to the host's narrow text before a
  // field is filled.
  return qev::os::hostNarrowText(text);
#else
  return std::string(text);
#endif
}

// Stamped into dwVersion of every record built here.
constexpr DWORD kRecordVersion = 4;

// size is what dwSize claims. Fixed records pass sizeof record, and variable ones pass their
// header plus the appended bytes.
template <typename Record>
void setHeader(Record& record, SIMCONNECT_RECV_ID id, std::size_t size) {
  record.dwSize = static_cast<DWORD>(size);
  record.dwVersion = kRecordVersion;
  record.dwID = id;
}

// The buffer is first made at least sizeof(Record) so the whole struct fits the memcpy, then
// resized to size. A smaller size cuts the struct's tail (clientDataRecord drops dwData this way),
// and a larger one leaves zero bytes after it.
template <typename Record>
RecordBytes bytesOf(const Record& record, std::size_t size = sizeof(Record)) {
  RecordBytes bytes(std::max(size, sizeof(Record)));
  std::memcpy(bytes.data(), &record, sizeof(Record));
  bytes.resize(size);
  return bytes;
}

// Keeps room for the NUL and zeroes every byte after the text, so no old bytes follow it. For N =
// 8 and "ABCDEFGHIJ", "ABCDEFG" is copied and byte 7 is 0.
template <std::size_t N>
void copyText(char (&field)[N], std::string_view text) {
  std::size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  std::memset(field + length, 0, N - length);
}

}  // namespace

// Both major versions are set to 4; the remaining version fields stay zero.
RecordBytes openRecord(std::string_view applicationName) {
  SIMCONNECT_RECV_OPEN record{};
  setHeader(record, SIMCONNECT_RECV_ID_OPEN, sizeof record);
  copyText(record.szApplicationName, applicationName);
  record.dwApplicationVersionMajor = 4;
  record.dwSimConnectVersionMajor = 4;
  return bytesOf(record);
}

RecordBytes eventRecord(DWORD groupId, DWORD eventId, DWORD data) {
  SIMCONNECT_RECV_EVENT record{};
  setHeader(record, SIMCONNECT_RECV_ID_EVENT, sizeof record);
  record.uGroupID = groupId;
  record.uEventID = eventId;
  record.dwData = data;
  return bytesOf(record);
}

RecordBytes fileNameEventRecord(DWORD groupId, DWORD eventId, std::string_view fileName) {
  SIMCONNECT_RECV_EVENT_FILENAME record{};
  setHeader(record, SIMCONNECT_RECV_ID_EVENT_FILENAME, sizeof record);
  record.uGroupID = groupId;
  record.uEventID = eventId;
  copyText(record.szFileName, clientText(fileName));
  return bytesOf(record);
}

RecordBytes frameEventRecord(DWORD groupId, DWORD eventId, float frameRate) {
  SIMCONNECT_RECV_EVENT_FRAME record{};
  setHeader(record, SIMCONNECT_RECV_ID_EVENT_FRAME, sizeof record);
  record.uGroupID = groupId;
  record.uEventID = eventId;
  record.fFrameRate = frameRate;
  // The reported simulation speed is always 1.
  record.fSimSpeed = 1.0f;
  return bytesOf(record);
}

RecordBytes systemStateRecord(DWORD requestId, std::string_view text) {
  SIMCONNECT_RECV_SYSTEM_STATE record{};
  setHeader(record, SIMCONNECT_RECV_ID_SYSTEM_STATE, sizeof record);
  record.dwRequestID = requestId;
  copyText(record.szString, clientText(text));
  return bytesOf(record);
}

RecordBytes weatherObservationRecord(DWORD requestId, std::string_view metar) {
  SIMCONNECT_RECV_WEATHER_OBSERVATION record{};
  // header is everything before szMetar, the record's id fields included.
  constexpr std::size_t header = sizeof record - sizeof record.szMetar;
  // The +1 is the NUL. A 10-character METAR gives header + 11 bytes, and the METAR is copied
  // without clientText.
  std::size_t size = header + metar.size() + 1;
  setHeader(record, SIMCONNECT_RECV_ID_WEATHER_OBSERVATION, size);
  record.dwRequestID = requestId;
  // One block of the final size: the header, the text, its NUL.
  RecordBytes bytes(size, 0);
  // Only the header is copied from the struct, since the text may be longer than szMetar. The last
  // byte stays 0 from the fill above.
  std::memcpy(bytes.data(), &record, header);
  std::memcpy(bytes.data() + header, metar.data(), metar.size());
  return bytes;
}

RecordBytes clientDataRecord(DWORD requestId, DWORD dataId, DWORD definitionId, DWORD fieldCount,
                             std::span<const std::uint8_t> block) {
  SIMCONNECT_RECV_CLIENT_DATA record{};
  constexpr std::size_t header = sizeof record - sizeof record.dwData;
  setHeader(record, SIMCONNECT_RECV_ID_CLIENT_DATA, header + block.size());
  record.dwRequestID = requestId;
  record.dwObjectID = dataId;
  record.dwDefineID = definitionId;
  // One record carries the whole answer: entry 1 out of 1.
  record.dwentrynumber = 1;
  record.dwoutof = 1;
  record.dwDefineCount = fieldCount;
  // Cut at header, so the block starts where dwData would.
  RecordBytes bytes = bytesOf(record, header);
  bytes.insert(bytes.end(), block.begin(), block.end());
  // A block shorter than dwData still leaves the whole struct readable; dwSize
  // tells the reader where the data end.
  if (bytes.size() < sizeof record) bytes.resize(sizeof record);
  return bytes;
}

}  // namespace simconnect_standin
