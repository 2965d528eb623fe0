// The client side of the host's SimConnect interface: the functions the
// module calls and the records its dispatch procedures read. The stand-in
// behind it (libSimConnect.so) plays the host's side in process.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#include <windows.h>

// The client library's calling convention, for its functions and for the
// dispatch procedures it calls: the Win32 API's (it matters in 32-bit code).
#define SIMCONNECT_API __stdcall
// Dispatch procedures must be declared with SIMCONNECT_CALLBACK, or their type will not match
// DispatchProc where the calling convention counts.
#define SIMCONNECT_CALLBACK __stdcall
#else
using HRESULT = std::int32_t;
using HANDLE = void*;
using HWND = void*;
using DWORD = std::uint32_t;
using BOOL = int;

// Defined here only off Windows, where windows.h is not included to supply them.
constexpr HRESULT S_OK = 0;
// The cast from a value above INT32_MAX makes both failure codes negative, which is what FAILED
// tests.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// Success is any non-negative HRESULT: S_OK (0) succeeds, and E_FAIL, negative after the cast
// above, fails.
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

#define SIMCONNECT_API
#define SIMCONNECT_CALLBACK
#endif

using SIMCONNECT_OBJECT_ID = DWORD;
using SIMCONNECT_CLIENT_EVENT_ID = DWORD;
using SIMCONNECT_NOTIFICATION_GROUP_ID = DWORD;
using SIMCONNECT_INPUT_GROUP_ID = DWORD;
using SIMCONNECT_DATA_DEFINITION_ID = DWORD;
using SIMCONNECT_DATA_REQUEST_ID = DWORD;
using SIMCONNECT_CLIENT_DATA_ID = DWORD;
using SIMCONNECT_CLIENT_DATA_DEFINITION_ID = DWORD;

// All 32 bits set, the largest DWORD.
constexpr DWORD SIMCONNECT_UNUSED = 0xFFFFFFFFu;
constexpr SIMCONNECT_OBJECT_ID SIMCONNECT_OBJECT_ID_USER = 0;

// Priorities rise as the numbers fall: HIGHEST is 1 and LOWEST is the largest value here.
constexpr DWORD SIMCONNECT_GROUP_PRIORITY_HIGHEST = 1;
constexpr DWORD SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE = 10000000;
constexpr DWORD SIMCONNECT_GROUP_PRIORITY_STANDARD = 1900000000;
constexpr DWORD SIMCONNECT_GROUP_PRIORITY_DEFAULT = 2000000000;
// 4000000000 is beyond the range of a 32-bit int, so it needs the u suffix to stay unsigned.
constexpr DWORD SIMCONNECT_GROUP_PRIORITY_LOWEST = 4000000000u;

// Unscoped with DWORD as the underlying type, so its values pass straight into DWORD parameters
// such as dwState of SimConnect_SetInputGroupState.
enum SIMCONNECT_STATE : DWORD {
  SIMCONNECT_STATE_OFF = 0,
  SIMCONNECT_STATE_ON = 1,
};

// Passed as DatumType to SimConnect_AddToDataDefinition, which keeps it with the field.
enum SIMCONNECT_DATATYPE : DWORD {
  SIMCONNECT_DATATYPE_INVALID = 0,
  SIMCONNECT_DATATYPE_INT32 = 1,
  SIMCONNECT_DATATYPE_INT64 = 2,
  SIMCONNECT_DATATYPE_FLOAT32 = 3,
  SIMCONNECT_DATATYPE_FLOAT64 = 4,
};

using SIMCONNECT_EVENT_FLAG = DWORD;
constexpr SIMCONNECT_EVENT_FLAG SIMCONNECT_EVENT_FLAG_DEFAULT = 0;
using SIMCONNECT_DATA_SET_FLAG = DWORD;
constexpr SIMCONNECT_DATA_SET_FLAG SIMCONNECT_DATA_SET_FLAG_DEFAULT = 0;

// Passed as Period to SimConnect_RequestClientData, which stores it with the request.
enum SIMCONNECT_CLIENT_DATA_PERIOD : DWORD {
  SIMCONNECT_CLIENT_DATA_PERIOD_NEVER = 0,
  SIMCONNECT_CLIENT_DATA_PERIOD_ONCE = 1,
  SIMCONNECT_CLIENT_DATA_PERIOD_VISUAL_FRAME = 2,
  SIMCONNECT_CLIENT_DATA_PERIOD_ON_SET = 3,
  SIMCONNECT_CLIENT_DATA_PERIOD_SECOND = 4,
};
using SIMCONNECT_CLIENT_DATA_REQUEST_FLAG = DWORD;

// The PRINT_ values run in steps of one from 0x0100 to 0x0107; SCROLL_BLACK is 0 and MENU is
// 0x0200.
enum SIMCONNECT_TEXT_TYPE : DWORD {
  SIMCONNECT_TEXT_TYPE_SCROLL_BLACK = 0,
  SIMCONNECT_TEXT_TYPE_PRINT_BLACK = 0x0100,
  SIMCONNECT_TEXT_TYPE_PRINT_WHITE = 0x0101,
  SIMCONNECT_TEXT_TYPE_PRINT_RED = 0x0102,
  SIMCONNECT_TEXT_TYPE_PRINT_GREEN = 0x0103,
  SIMCONNECT_TEXT_TYPE_PRINT_BLUE = 0x0104,
  SIMCONNECT_TEXT_TYPE_PRINT_YELLOW = 0x0105,
  SIMCONNECT_TEXT_TYPE_PRINT_MAGENTA = 0x0106,
  SIMCONNECT_TEXT_TYPE_PRINT_CYAN = 0x0107,
  SIMCONNECT_TEXT_TYPE_MENU = 0x0200,
};

// Read from the dwID of a received SIMCONNECT_RECV to tell which of the record types below a
// message is before casting to it.
enum SIMCONNECT_RECV_ID : DWORD {
  SIMCONNECT_RECV_ID_NULL = 0,
  SIMCONNECT_RECV_ID_EXCEPTION = 1,
  SIMCONNECT_RECV_ID_OPEN = 2,
  SIMCONNECT_RECV_ID_QUIT = 3,
  SIMCONNECT_RECV_ID_EVENT = 4,
  SIMCONNECT_RECV_ID_EVENT_FILENAME = 6,
  SIMCONNECT_RECV_ID_EVENT_FRAME = 7,
  SIMCONNECT_RECV_ID_WEATHER_OBSERVATION = 10,
  SIMCONNECT_RECV_ID_SYSTEM_STATE = 15,
  SIMCONNECT_RECV_ID_CLIENT_DATA = 16,
};

// Sizes szFileName and szString, and so fixes the offsets of the fields that follow them.
constexpr int SIMCONNECT_MAX_PATH = 260;

#pragma pack(push, 1)
// Every record starts with this header; dwSize counts the whole record, trailing text or data
// included.
struct SIMCONNECT_RECV {
  DWORD dwSize;
  DWORD dwVersion;
  DWORD dwID;
};

// The header's 12 bytes plus three DWORDs make 24.
struct SIMCONNECT_RECV_EXCEPTION : SIMCONNECT_RECV {
  DWORD dwException;
  DWORD dwSendID;
  DWORD dwIndex;
};

struct SIMCONNECT_RECV_OPEN : SIMCONNECT_RECV {
  // These 256 bytes after the 12-byte header put the version fields at 268; ten DWORDs more make
  // 308.
  char szApplicationName[256];
  DWORD dwApplicationVersionMajor;
  DWORD dwApplicationVersionMinor;
  DWORD dwApplicationBuildMajor;
  DWORD dwApplicationBuildMinor;
  DWORD dwSimConnectVersionMajor;
  DWORD dwSimConnectVersionMinor;
  DWORD dwSimConnectBuildMajor;
  DWORD dwSimConnectBuildMinor;
  DWORD dwReserved1;
  DWORD dwReserved2;
};

// Nothing past the header.
struct SIMCONNECT_RECV_QUIT : SIMCONNECT_RECV {};

// The base of the filename and frame records, which add their own fields after byte 24.
struct SIMCONNECT_RECV_EVENT : SIMCONNECT_RECV {
  DWORD uGroupID;
  DWORD uEventID;
  DWORD dwData;
};

// The 260-byte name runs from 24 to 284, where dwFlags sits, for 288 bytes in all.
struct SIMCONNECT_RECV_EVENT_FILENAME : SIMCONNECT_RECV_EVENT {
  char szFileName[SIMCONNECT_MAX_PATH];
  DWORD dwFlags;
};

// Two floats after the 24-byte event make 32.
struct SIMCONNECT_RECV_EVENT_FRAME : SIMCONNECT_RECV_EVENT {
  float fFrameRate;
  float fSimSpeed;
};

// The METAR text follows the request id; dwSize covers it with its NUL.
struct SIMCONNECT_RECV_WEATHER_OBSERVATION : SIMCONNECT_RECV {
  DWORD dwRequestID;
  // Declared with one char, the text runs on to the end of the record: its length with the NUL is
  // dwSize minus 16, so a dwSize of 30 holds 13 characters and the NUL.
  char szMetar[1];
};

// Three 4-byte fields after the header put szString at 24; with its 260 bytes the record is 284.
struct SIMCONNECT_RECV_SYSTEM_STATE : SIMCONNECT_RECV {
  DWORD dwRequestID;
  DWORD dwInteger;
  float fFloat;
  char szString[SIMCONNECT_MAX_PATH];
};

// The requested data follow dwDefineCount, starting at dwData; dwSize covers them.
struct SIMCONNECT_RECV_SIMOBJECT_DATA : SIMCONNECT_RECV {
  DWORD dwRequestID;
  DWORD dwObjectID;
  DWORD dwDefineID;
  DWORD dwFlags;
  DWORD dwentrynumber;
  DWORD dwoutof;
  DWORD dwDefineCount;
  // The first 4 bytes of the data; a record with one DWORD of data is 44 bytes, and longer data
  // run past the struct's end.
  DWORD dwData;
};

// Adds no fields: client data arrive in the same layout.
struct SIMCONNECT_RECV_CLIENT_DATA : SIMCONNECT_RECV_SIMOBJECT_DATA {};
#pragma pack(pop)

// The records are read straight from the host's messages, so their layout is
// the wire's: packed, the same on every target. The derived records are not
// standard-layout in the language's terms, but single inheritance without
// virtual members lays them out plainly on every compiler we build with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(SIMCONNECT_RECV) == 12);
// Each assert stops the build if a compiler pads or reorders a record, so a cast of a received
// message finds its fields at these offsets.
static_assert(sizeof(SIMCONNECT_RECV_EXCEPTION) == 24);
static_assert(sizeof(SIMCONNECT_RECV_OPEN) == 308);
// 12 for the header plus the 256-byte name.
static_assert(offsetof(SIMCONNECT_RECV_OPEN, dwApplicationVersionMajor) == 268);
static_assert(sizeof(SIMCONNECT_RECV_EVENT) == 24);
static_assert(offsetof(SIMCONNECT_RECV_EVENT, uGroupID) == 12);
static_assert(offsetof(SIMCONNECT_RECV_EVENT, uEventID) == 16);
static_assert(offsetof(SIMCONNECT_RECV_EVENT, dwData) == 20);
static_assert(offsetof(SIMCONNECT_RECV_EVENT_FILENAME, szFileName) == 24);
static_assert(offsetof(SIMCONNECT_RECV_EVENT_FILENAME, dwFlags) == 284);
static_assert(sizeof(SIMCONNECT_RECV_EVENT_FILENAME) == 288);
static_assert(offsetof(SIMCONNECT_RECV_EVENT_FRAME, fFrameRate) == 24);
static_assert(sizeof(SIMCONNECT_RECV_EVENT_FRAME) == 32);
static_assert(offsetof(SIMCONNECT_RECV_WEATHER_OBSERVATION, dwRequestID) == 12);
static_assert(offsetof(SIMCONNECT_RECV_WEATHER_OBSERVATION, szMetar) == 16);
static_assert(offsetof(SIMCONNECT_RECV_SYSTEM_STATE, dwRequestID) == 12);
static_assert(offsetof(SIMCONNECT_RECV_SYSTEM_STATE, dwInteger) == 16);
static_assert(offsetof(SIMCONNECT_RECV_SYSTEM_STATE, fFloat) == 20);
static_assert(offsetof(SIMCONNECT_RECV_SYSTEM_STATE, szString) == 24);
static_assert(sizeof(SIMCONNECT_RECV_SYSTEM_STATE) == 284);
static_assert(offsetof(SIMCONNECT_RECV_SIMOBJECT_DATA, dwRequestID) == 12);
static_assert(offsetof(SIMCONNECT_RECV_SIMOBJECT_DATA, dwDefineCount) == 36);
static_assert(offsetof(SIMCONNECT_RECV_SIMOBJECT_DATA, dwData) == 40);
// 44 is 40 for the fixed fields plus the first DWORD of data.
static_assert(sizeof(SIMCONNECT_RECV_CLIENT_DATA) == 44);
#pragma GCC diagnostic pop

using DispatchProc = void(SIMCONNECT_CALLBACK*)(SIMCONNECT_RECV* pData, DWORD cbData,
                                                void* pContext);

extern "C" {

// Writes to *phSimConnect the handle each other function here takes as hSimConnect.
HRESULT SIMCONNECT_API SimConnect_Open(HANDLE* phSimConnect, const char* szName, HWND hWnd,
                                       DWORD UserEventWin32, HANDLE hEventHandle,
                                       DWORD ConfigIndex);
HRESULT SIMCONNECT_API SimConnect_Close(HANDLE hSimConnect);
// Keeps pfcnDispatch and pContext for the connection; a null procedure returns E_INVALIDARG and
// leaves any earlier one in place.
HRESULT SIMCONNECT_API SimConnect_CallDispatch(HANDLE hSimConnect, DispatchProc pfcnDispatch,
                                               void* pContext);

HRESULT SIMCONNECT_API SimConnect_MapClientEventToSimEvent(HANDLE hSimConnect,
                                                           SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                           const char* EventName);
HRESULT SIMCONNECT_API SimConnect_AddClientEventToNotificationGroup(
    HANDLE hSimConnect, SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
    SIMCONNECT_CLIENT_EVENT_ID EventID, BOOL bMaskable);
HRESULT SIMCONNECT_API SimConnect_SetNotificationGroupPriority(
    HANDLE hSimConnect, SIMCONNECT_NOTIFICATION_GROUP_ID GroupID, DWORD uPriority);
HRESULT SIMCONNECT_API SimConnect_TransmitClientEvent(
    HANDLE hSimConnect, SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_CLIENT_EVENT_ID EventID,
    DWORD dwData, SIMCONNECT_NOTIFICATION_GROUP_ID GroupID, SIMCONNECT_EVENT_FLAG Flags);

HRESULT SIMCONNECT_API SimConnect_SubscribeToSystemEvent(HANDLE hSimConnect,
                                                         SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                         const char* SystemEventName);
HRESULT SIMCONNECT_API SimConnect_UnsubscribeFromSystemEvent(HANDLE hSimConnect,
                                                             SIMCONNECT_CLIENT_EVENT_ID EventID);
// A state name already known is answered at once with a record for RequestID; any other is kept
// pending under RequestID.
HRESULT SIMCONNECT_API SimConnect_RequestSystemState(HANDLE hSimConnect,
                                                     SIMCONNECT_DATA_REQUEST_ID RequestID,
                                                     const char* szState);

// Calls with the same DefineID append fields to one definition in call order.
HRESULT SIMCONNECT_API SimConnect_AddToDataDefinition(HANDLE hSimConnect,
                                                      SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                                      const char* DatumName, const char* UnitsName,
                                                      SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                                      DWORD DatumID);
// pDataSet holds cbUnitSize times ArrayCount bytes, an ArrayCount of 0 counting as 1; the call
// fails with E_FAIL for a DefineID with no fields added.
HRESULT SIMCONNECT_API SimConnect_SetDataOnSimObject(
    HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID, SIMCONNECT_OBJECT_ID ObjectID,
    SIMCONNECT_DATA_SET_FLAG Flags, DWORD ArrayCount, DWORD cbUnitSize, void* pDataSet);

// A null or empty name is refused; mapping a name again replaces its id.
HRESULT SIMCONNECT_API SimConnect_MapClientDataNameToID(HANDLE hSimConnect,
                                                        const char* szClientDataName,
                                                        SIMCONNECT_CLIENT_DATA_ID ClientDataID);
// dwOffset plus dwSizeOrType must stay within the largest client data area, or the call returns
// E_INVALIDARG.
HRESULT SIMCONNECT_API SimConnect_AddToClientDataDefinition(
    HANDLE hSimConnect, SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID, DWORD dwOffset,
    DWORD dwSizeOrType, float fEpsilon, DWORD DatumID);
// A second request with the same RequestID replaces the first one.
HRESULT SIMCONNECT_API SimConnect_RequestClientData(HANDLE hSimConnect,
                                                    SIMCONNECT_CLIENT_DATA_ID ClientDataID,
                                                    SIMCONNECT_DATA_REQUEST_ID RequestID,
                                                    SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID,
                                                    SIMCONNECT_CLIENT_DATA_PERIOD Period,
                                                    SIMCONNECT_CLIENT_DATA_REQUEST_FLAG Flags,
                                                    DWORD origin, DWORD interval, DWORD limit);

HRESULT SIMCONNECT_API SimConnect_MapInputEventToClientEvent(
    HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID, const char* szInputDefinition,
    SIMCONNECT_CLIENT_EVENT_ID DownEventID, DWORD DownValue, SIMCONNECT_CLIENT_EVENT_ID UpEventID,
    DWORD UpValue, BOOL bMaskable);
HRESULT SIMCONNECT_API SimConnect_SetInputGroupPriority(HANDLE hSimConnect,
                                                        SIMCONNECT_INPUT_GROUP_ID GroupID,
                                                        DWORD uPriority);
HRESULT SIMCONNECT_API SimConnect_SetInputGroupState(HANDLE hSimConnect,
                                                     SIMCONNECT_INPUT_GROUP_ID GroupID,
                                                     DWORD dwState);
HRESULT SIMCONNECT_API SimConnect_ClearInputGroup(HANDLE hSimConnect,
                                                  SIMCONNECT_INPUT_GROUP_ID GroupID);

// pDataSet holds cbUnitSize bytes; a null pointer is accepted only with a size of 0.
HRESULT SIMCONNECT_API SimConnect_Text(HANDLE hSimConnect, SIMCONNECT_TEXT_TYPE type,
                                       float fTimeSeconds, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                       DWORD cbUnitSize, void* pDataSet);
// Asking again with the same id while it is pending adds no second request.
HRESULT SIMCONNECT_API SimConnect_WeatherRequestObservationAtNearestStation(
    HANDLE hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID, float lat, float lon);

}  // extern "C"
