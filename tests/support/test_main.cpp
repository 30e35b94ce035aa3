// The runner of every test program. Window tests need a QApplication and the
// class library's Application; the display platform (offscreen) comes from
// the test runner's environment. A box that no test scripted fails the test
// that showed it instead of waiting for a click that never comes.

#include "platform/vcl/Application.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    TApplication application;
    testing::InitGoogleTest(&argc, argv);
    const ScriptedDialogs noBoxesExpected;
    return RUN_ALL_TESTS();
}
