#pragma once
// The program-wide event filters of the window system. Internal to it.

#include <QCoreApplication>
#include <QPointer>

// Puts one filter of this kind on the application, once; the application
// owns it. Nothing happens before the application exists.
template <class Filter> void InstallApplicationFilter() {
    static QPointer<Filter> filter;
    QCoreApplication* application = QCoreApplication::instance();
    if (filter || !application)
        return;
    filter = new Filter(application);
    application->installEventFilter(filter);
}
