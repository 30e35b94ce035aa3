// Thread mouse hooks: a chain, newest first.

#include "platform/win/WinApi.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

class Hook {
  public:
    Hook(int hookId, HOOKPROC procedure) : id(hookId), proc(std::move(procedure)) {}
    int id;
    HOOKPROC proc;
};

namespace {

// Oldest first; the chain runs from the back.
std::vector<std::unique_ptr<Hook>>& Hooks() {
    static std::vector<std::unique_ptr<Hook>> hooks;
    return hooks;
}

// Calls the newest hook of the kind that was installed before position end.
LRESULT CallHookBefore(std::size_t end, int id, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = Hooks();
    for (std::size_t i = end; i-- > 0;) {
        if (hooks[i]->id != id)
            continue;
        const HOOKPROC proc = hooks[i]->proc; // the hook may remove itself
        return proc(code, wParam, lParam);
    }
    return 0;
}

} // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void*, DWORD) {
    if (idHook != WH_MOUSE || !proc)
        return nullptr;
    Hooks().push_back(std::make_unique<Hook>(idHook, std::move(proc)));
    return Hooks().back().get();
}

bool UnhookWindowsHookEx(HHOOK hook) {
    return std::erase_if(Hooks(), [&](const auto& live) { return live.get() == hook; }) > 0;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = Hooks();
    const auto found = std::find_if(hooks.begin(), hooks.end(),
                                    [&](const auto& live) { return live.get() == hook; });
    if (found == hooks.end())
        return 0;
    return CallHookBefore(std::size_t(found - hooks.begin()), hook->id, code, wParam, lParam);
}

LRESULT CallMouseHooks(UINT mouseMessage, POINT screenPoint) {
    return CallHookBefore(Hooks().size(), WH_MOUSE, HC_ACTION, mouseMessage,
                          PointToLParam(screenPoint));
}

// The program has one thread, the user-interface thread.
DWORD GetWindowThreadProcessId(HWND, DWORD* processId) {
    if (processId)
        *processId = DWORD(getpid());
    return 1;
}

void* GetModuleInstance() {
    static char instance;
    return &instance;
}
