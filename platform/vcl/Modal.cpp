#include "platform/vcl/Modal.h"

#include "platform/vcl/Forms.h"
#include "platform/win/WindowWidgets.h"

#include <QWidget>
#include <QWindow>

ModalScope::ModalScope(HWND modal, HWND owner, ModalTo reach)
    : owner_(owner), frame_(FrameWidget(modal)), flags_(frame_->windowFlags()) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const HWND form = Screen->Forms(i)->Handle();
        if (reach == ModalTo::OwnerOnly && form != owner)
            continue;
        if (form != modal && IsWindowVisible(form) && IsWindowEnabled(form)) {
            EnableWindow(form, false);
            disabled_.push_back(form);
        }
    }
    frame_->setWindowFlags((flags_ & ~Qt::WindowType_Mask) | Qt::Dialog);
    frame_->setWindowModality(Qt::WindowModal);
    frame_->winId(); // the native window must exist to carry its owner
    // Where the desktop would place an owned window away from its owner, the
    // window comes up unowned, where it asks to be: over its owner.
    if (QWidget* ownerFrame = FrameWidget(owner);
        ownerFrame && ownerFrame != frame_ && !DesktopPlacesOwnedWindows()) {
        ownerFrame->winId();
        frame_->windowHandle()->setTransientParent(ownerFrame->windowHandle());
    }
}

ModalScope::~ModalScope() {
    for (HWND form : disabled_)
        if (IsWindow(form))
            EnableWindow(form, true);
    if (frame_) {
        frame_->windowHandle()->setTransientParent(nullptr);
        frame_->setWindowModality(Qt::NonModal);
        frame_->setWindowFlags(flags_);
    }
    if (IsWindowVisible(owner_))
        SetActiveWindow(owner_);
}
