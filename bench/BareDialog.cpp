// The floor that bench/startup measures Ostrel against: the least a Qt
// Widgets program does to put a dialog on the screen, at the outer size of
// Ostrel's lesson index.

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare Dialog"));
    dialog.resize(557, 402);
    dialog.show();
    return application.exec();
}
