// Opening and closing connections and handing over the dispatch procedure.
#include "platform/simconnect/call_text.h"
#include "platform/simconnect/stand_in.h"

using namespace simconnect_standin;

extern "C" {

HRESULT SimConnect_Open(HANDLE* phSimConnect, const char* szName, HWND hWnd, DWORD UserEventWin32,
                        HANDLE hEventHandle, DWORD ConfigIndex) {
  return standIn().open(phSimConnect, szName,
                        {stringText(szName), pointerText(hWnd), numberText(UserEventWin32),
                         pointerText(hEventHandle), numberText(ConfigIndex)});
}

HRESULT SimConnect_Close(HANDLE hSimConnect) {
  ClientCall call{"SimConnect_Close", hSimConnect, {}};
  call.allowedWhileLinkDown = true;
  return standIn().clientCall(std::move(call), [](ClientState& client, HostState&) {
    client.info.open = false;
    client.queue.clear();
    client.dispatch = nullptr;
    return S_OK;
  });
}

HRESULT SimConnect_CallDispatch(HANDLE hSimConnect, DispatchProc pfcnDispatch, void* pContext) {
  ClientCall call{"SimConnect_CallDispatch",
                  hSimConnect,
                  {pointerText(reinterpret_cast<void*>(pfcnDispatch)), pointerText(pContext)}};
  return standIn().clientCall(std::move(call), [&](ClientState& client, HostState&) {
    if (!pfcnDispatch) return E_INVALIDARG;
    client.dispatch = pfcnDispatch;
    client.context = pContext;
    client.info.hasDispatch = true;
    return S_OK;
  });
}

}  // extern "C"
