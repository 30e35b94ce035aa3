#include "platform/vcl/IniFiles.h"

#include "platform/vcl/WholeFile.h"

#include <QFile>
#include <QSettings>


namespace {

QString Key(const std::string& section, const std::string& ident) {
    return QString::fromStdString(section + "/" + ident);
}

} // namespace

TIniFile::TIniFile(const std::string& fileName)
    : settings_(std::make_unique<QSettings>(QFile::decodeName(QByteArray::fromStdString(fileName)),
                                            QSettings::IniFormat)) {}

TIniFile::~TIniFile() = default;

int TIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const {
    bool ok = false;
    const int value = settings_->value(Key(section, ident)).toInt(&ok);
    return ok ? value : defaultValue;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    settings_->setValue(Key(section, ident), value);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
    const QVariant value = settings_->value(Key(section, ident));
    return value.isValid() ? value.toByteArray().toStdString() : defaultValue;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    settings_->setValue(Key(section, ident), QByteArray::fromStdString(value));
}

bool TIniFile::UpdateFile() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

std::string UserSettingsFile(const std::string& name) {
    const std::filesystem::path directory = UserConfigDirectory();
    return directory.empty() ? std::string() : (directory / name).string();
}
