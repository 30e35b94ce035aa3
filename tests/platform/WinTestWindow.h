#pragma once
// Helpers of the window-system tests: a window made for one test and a
// recording window procedure chained in front of whatever the window had.

#include "platform/win/WinApi.h"

#include <vector>

struct RecordedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

class RecordingWindowProc {
  public:
    RecordingWindowProc() = default;
    RecordingWindowProc(const RecordingWindowProc&) = delete;
    RecordingWindowProc& operator=(const RecordingWindowProc&) = delete;
    // Unchains itself if the window still lives and nobody chained in front.
    ~RecordingWindowProc() {
        if (IsWindow(hwnd_) && GetWindowProc(hwnd_) == own_)
            SetWindowProc(hwnd_, next_);
    }

    // Records every message and passes it on unless it is one of swallowed.
    void attach(HWND hwnd, std::vector<UINT> swallowed = {}) {
        hwnd_ = hwnd;
        swallowed_ = std::move(swallowed);
        own_ = MakeWindowProcedure([this](HWND h, UINT m, WPARAM w, LPARAM l) {
            log.push_back({h, m, w, l});
            for (UINT s : swallowed_)
                if (s == m)
                    return LRESULT(0);
            return CallWindowProc(next_, h, m, w, l);
        });
        next_ = SetWindowProc(hwnd, own_);
    }
    std::vector<UINT> messages() const {
        std::vector<UINT> result;
        for (const auto& entry : log)
            result.push_back(entry.msg);
        return result;
    }
    std::vector<RecordedMessage> only(UINT msg) const {
        std::vector<RecordedMessage> result;
        for (const auto& entry : log)
            if (entry.msg == msg)
                result.push_back(entry);
        return result;
    }
    std::vector<RecordedMessage> log;

  private:
    HWND hwnd_ = nullptr;
    WNDPROC own_;
    WNDPROC next_;
    std::vector<UINT> swallowed_;
};

// A window for one test, destroyed at the end of it.
class TestWindow {
  public:
    explicit TestWindow(DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                      WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                        DWORD exStyle = 0, RECT rect = {100, 100, 500, 400}) {
        CreateWindowParams params;
        params.text = "Test window";
        params.style = style;
        params.exStyle = exStyle;
        params.windowRect = rect;
        hwnd = CreateWindowEx(params);
    }
    ~TestWindow() { DestroyWindow(hwnd); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND hwnd;
};
