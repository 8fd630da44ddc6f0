#pragma once
#include <QByteArray>
#include <QString>

namespace opv {

// The program's ANSI code page is Windows-1252: texts of old files and 8-bit string values.
// Bytes of 7-bit text read the same in every code page, and as Latin-1.
bool IsSevenBit(const char *bytes, qsizetype count);
QString AnsiToString(const char *bytes, qsizetype count);
QString AnsiToString(const QByteArray &bytes);
QByteArray StringToAnsi(const QString &text);

} // namespace opv
