/*
 * Reads and writes user-named text files through Qt, converting byte paths to QString with Qt's
 * file-name codec and back. A read returns the whole content or fills in an error message. A write
 * goes through QSaveFile, so the target is replaced only when the commit succeeds.
 */
#include "platform/vcl/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString PathOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
    QFile file(PathOf(path));
    // A folder is reported in plain words before any attempt to open it.
    if (QFileInfo(file).isDir()) {
        error = "It is a folder, not a file";
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll's result cannot distinguish an empty file from a failed read, so the device error is
    // checked.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString().toStdString();
        return std::nullopt;
    }
    return bytes.toStdString();
}

TextFileResult WriteTextFileWhole(const std::string& path, const std::string& text) {
    QSaveFile file(PathOf(path));
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString().toStdString()};
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        const std::string error = file.errorString().toStdString();
        // The message is copied before cancelling; cancelWriting discards the partial file so the
        // old one stays.
        file.cancelWriting();
        return {false, error};
    }
    // commit puts the finished file in place of the target; if it fails, the target keeps its old
    // content.
    if (!file.commit())
        return {false, file.errorString().toStdString()};
    return {true, {}};
}

std::string DocumentsDirectory() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty documents location, or one that does not exist, falls back to the home directory.
    return Bytes(documents.isEmpty() || !QDir(documents).exists() ? QDir::homePath() : documents);
}
