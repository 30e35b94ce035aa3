// Failures of window procedures stop where Qt called in.

#include "platform/win/WindowFrame.h"
#include "platform/win/WindowWidgets.h"

#include <QtGlobal>

namespace {

// The handler lives in a function-local static and so exists from first use; an empty
// std::function here means that no handler is installed.
FailureHandler& InstalledHandler() {
    static FailureHandler handler;
    return handler;
}

// An installed handler alone receives the failure; otherwise the exception is rethrown only to
// read its message, and a non-standard exception is logged without one.
void Report(std::exception_ptr failure) {
    if (InstalledHandler()) {
        InstalledHandler()(failure);
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        qWarning("Window procedure failed: %s", error.what());
    } catch (...) {
        qWarning("Window procedure failed");
    }
}

} // namespace

void InstallFailureHandler(FailureHandler handler) {
    InstalledHandler() = std::move(handler);
}

// Every exception thrown by work ends here, so none unwinds through the caller's Qt frames.
void RunAtQtBoundary(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        Report(std::current_exception());
    }
}
