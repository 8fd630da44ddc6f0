#pragma once
#include <QByteArray>
#include <QString>

namespace opv {

// The program's ANSI code page is Windows-1252: texts of old files and 8-bit string values.
QString AnsiToString(const char *bytes, qsizetype count);
QString AnsiToString(const QByteArray &bytes);
QByteArray StringToAnsi(const QString &text);

} // namespace opv
