#pragma once
#include <QByteArray>
#include <QString>

#include <span>

namespace opv {

// A few texts of the program are kept as arrays of 32-bit floats, one float per character,
// and only turned into text where they are needed.

// Each float truncated towards zero; its low 8 bits are a character of the ANSI code page.
QString TextFromFloats(std::span<const float> floats);
// The same bytes without the code page: one byte per float.
QByteArray AnsiTextFromFloats(std::span<const float> floats);

} // namespace opv
