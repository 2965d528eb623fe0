// Opening and closing connections and handing over the dispatch procedure.
#include "platform/simconnect/call_text.h"
#include "platform/simconnect/stand_in.h"

using namespace simconnect_standin;

extern "C" {

HRESULT SimConnect_Open(HANDLE* phSimConnect, const char* szName, HWND hWnd, DWORD UserEventWin32,
                        HANDLE hEventHandle, DWORD ConfigIndex) {
  return standIn().open(phSimConnect, szName, hWnd, UserEventWin32, hEventHandle, ConfigIndex);
}

HRESULT SimConnect_Close(HANDLE hSimConnect) { return standIn().close(hSimConnect); }

// clientCall takes the call's name and handle, a lambda that renders the arguments as text for
// CallDetails, and a lambda that acts on the connection's client state and the host state and
// gives the result.
HRESULT SimConnect_CallDispatch(HANDLE hSimConnect, DispatchProc pfcnDispatch, void* pContext) {
  return standIn().clientCall(
      {"SimConnect_CallDispatch", hSimConnect},
      [&] {
        return CallDetails{
            {pointerText(reinterpret_cast<void*>(pfcnDispatch)), pointerText(pContext)}};
      },
      [&](ClientState& client, HostState&) {
        // Checked before any assignment, so a refused call keeps an earlier procedure and context.
        if (!pfcnDispatch) return E_INVALIDARG;
        client.dispatch = pfcnDispatch;
        client.context = pContext;
        client.info.hasDispatch = true;
        return S_OK;
      });
}

}  // extern "C"
