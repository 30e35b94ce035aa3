#pragma once
// Texts of the program are 8-bit byte strings in UTF-8, the encoding of the
// desktop's locales; this is where they become Qt's strings and back. A byte
// sequence that is not UTF-8 shows as a replacement character, never as "?".

#include <QString>

#include <string>

inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}
