#pragma once
// TIniFile: the user's settings, as named values in sections of one file,
// written whole or not at all when the file is updated.

#include <memory>
#include <string>
#include <vector>

class QSettings;

class TIniFile {
  public:
    explicit TIniFile(const std::string& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    // Writes the file now; false when it could not be written.
    bool UpdateFile();

  private:
    std::unique_ptr<QSettings> settings_;
};

// $XDG_CONFIG_HOME/ostrel/NAME, or ~/.config/ostrel/NAME.
std::string UserSettingsFile(const std::string& name);
