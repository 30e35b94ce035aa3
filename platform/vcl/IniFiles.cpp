/*
 * Keeps settings in an INI-format QSettings, one key per section and identifier. Reads fall back
 * to the caller's default. UpdateFile forces pending writes out and reports whether that worked.
 */
#include "platform/vcl/IniFiles.h"

#include <QFile>
#include <QSettings>

#include <cstdlib>

namespace {

// QSettings takes "/" as its group separator, so the section becomes the INI group.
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
    // A missing key, or text that is not a whole number, leaves ok false and gives the default.
    const int value = settings_->value(Key(section, ident)).toInt(&ok);
    return ok ? value : defaultValue;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    settings_->setValue(Key(section, ident), value);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
    const QVariant value = settings_->value(Key(section, ident));
    // Only a missing key gives the default; a key that is present but empty returns an empty
    // string.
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
    // XDG_CONFIG_HOME counts only when it is an absolute path; an unset HOME gives a path rooted
    // at /.config.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome == '/')
        return std::string(configHome) + "/ostrel/" + name;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/ostrel/" + name;
}
