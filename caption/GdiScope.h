#pragma once
// Scoped device contexts, GDI objects and icons for the caption's painting.
// Each is given back when its scope ends, so every path out of a paint,
// including a failed step, releases what the paint created.

#include "platform/win/WinApi.h"

#include <functional>
#include <utility>

// A handle handed to release at the end of the scope; a null handle is not.
template <class Handle> class ScopedHandle {
  public:
    ScopedHandle(Handle handle, std::function<void(Handle)> release)
        : handle_(handle), release_(std::move(release)) {}
    ~ScopedHandle() {
        if (handle_)
            release_(handle_);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    Handle get() const { return handle_; }

  private:
    Handle handle_;
    std::function<void(Handle)> release_;
};

class ScopedWindowDC : public ScopedHandle<HDC> {
  public:
    explicit ScopedWindowDC(HWND hwnd)
        : ScopedHandle(GetWindowDC(hwnd), [hwnd](HDC dc) { ReleaseDC(hwnd, dc); }) {}
};

class ScopedMemoryDC : public ScopedHandle<HDC> {
  public:
    explicit ScopedMemoryDC(HDC compatibleWith)
        : ScopedHandle(CreateCompatibleDC(compatibleWith), DeleteDC) {}
};

// A brush, font, bitmap or region, deleted at the end of the scope.
class ScopedGdiObject : public ScopedHandle<HGDIOBJ> {
  public:
    explicit ScopedGdiObject(HGDIOBJ object) : ScopedHandle(object, DeleteObject) {}
};

// Selects an object into a context and puts the previous one back.
class ScopedSelection : public ScopedHandle<HGDIOBJ> {
  public:
    ScopedSelection(HDC dc, HGDIOBJ object)
        : ScopedHandle(SelectObject(dc, object),
                       [dc](HGDIOBJ previous) { SelectObject(dc, previous); }) {}
    bool selected() const { return get() != nullptr; }
};

// An icon this code made (a copy, or the system's standard icon): destroyed
// at the end of the scope. A borrowed icon is held with owned = false.
class ScopedIcon : public ScopedHandle<HICON> {
  public:
    ScopedIcon(HICON icon, bool owned)
        : ScopedHandle(icon, [owned](HICON held) {
              if (owned)
                  DestroyIcon(held);
          }) {}
};
