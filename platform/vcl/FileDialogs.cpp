/*
 * Asks for a file to open or a name to save under through an installable service, which defaults
 * to a Qt file box built on first use. Both requests share one routine that differs only in its
 * accept mode and file mode. Paths pass between std::string and QString in Qt's local file-name
 * encoding.
 */
#include "platform/vcl/FileDialogs.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowWidgets.h"

#include <QFile>
#include <QFileDialog>

namespace {

// decodeName here and encodeName in run are inverses, so a path's bytes survive the round trip.
QString PathOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Qt's own file box, over the window the user works in.
class QtFileDialogs : public FileDialogService {
  public:
    std::optional<std::string> openFileName(const FileDialogRequest& request) override {
        return run(request, QFileDialog::AcceptOpen);
    }
    std::optional<std::string> saveFileName(const FileDialogRequest& request) override {
        return run(request, QFileDialog::AcceptSave);
    }

  private:
    static std::optional<std::string> run(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
        QFileDialog dialog(FrameWidget(GetActiveWindow()), QString::fromStdString(request.title),
                           PathOf(request.directory), QString::fromStdString(request.filter));
        dialog.setAcceptMode(mode);
        // Opening accepts only a file that exists; saving also takes a new name.
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
        // Only a non-empty suggested name is preselected.
        if (!request.suggestedName.empty())
            dialog.selectFile(PathOf(request.suggestedName));
        // A cancel, or an accept with no file, gives nothing; otherwise the first selected file is
        // the answer, since both file modes allow just one.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    }
};

FileDialogService* installedService = nullptr;

} // namespace

FileDialogService* InstallFileDialogService(FileDialogService* service) {
    FileDialogService* previous = installedService;
    installedService = service;
    return previous;
}

FileDialogService& CurrentFileDialogService() {
    // The object holds no state; each request builds its own QFileDialog.
    static QtFileDialogs realService;
    return installedService ? *installedService : realService;
}
