#pragma once
// Running a window modally: a form's ShowModal, and the message and input
// boxes.

#include "platform/win/WinApi.h"

#include <QPointer>

#include <vector>

class QWidget;

// While one lives, the window runs modally over the window that was active
// (its owner). The other visible forms take no input, though they look as
// they did, unless the window is modal to its owner alone. The window system
// knows the window as a dialog transient for its owner and modal to it, so it
// stays above it (except where it would then place the window itself, away
// from its owner). Afterwards the forms take input again and the owner is
// active again.
enum class ModalTo { AllForms, OwnerOnly };

class ModalScope {
  public:
    ModalScope(HWND modal, HWND owner, ModalTo reach = ModalTo::AllForms);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    HWND owner_;
    std::vector<HWND> disabled_;
    QPointer<QWidget> frame_;
    Qt::WindowFlags flags_;
};
