// The runner of the benchmarks that make windows. They run on Qt's offscreen
// platform unless the caller chose another (QT_QPA_PLATFORM=xcb under Xvfb
// measures a real display), with the class library's application made first.

#include "platform/vcl/Application.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform warns at every raise of a window, and a walk raises
// the tutor at each opening; the warnings would bury the figures.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text != QStringLiteral("This plugin does not support raise()"))
        qtHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qtApplication(argc, argv);
    TApplication application;
    qtHandler = qInstallMessageHandler(DropRaiseWarnings);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
