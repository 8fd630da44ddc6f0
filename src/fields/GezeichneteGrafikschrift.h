#pragma once
// The graphic font the program ships: its 90 character pictures drawn by the program itself.
#include <QString>

#include <memory>

namespace opv {

class TGraphicFont;

// The name of the shipped font.
inline constexpr const char *GezeichneteGrafikschriftName = "Orvak Bonbon";

// Draws the shipped font: every slot a letter of a bold face filled with a gradient, outlined
// and shadowed, with its baseline and bearings; the pictures are PNG files.
std::unique_ptr<TGraphicFont>
ZeichneGrafikschrift(const QString &Name = QString::fromUtf8(GezeichneteGrafikschriftName));

} // namespace opv
