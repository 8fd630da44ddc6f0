#pragma once
// The row of font style buttons above the text memos of the text frames and the monthly text
// dialog, and what its buttons do to a font.
#include "base/TypedStream.h"

#include <QString>

#include <array>
#include <cstdint>

class QTextEdit;
class QToolButton;
class QWidget;

namespace opv {

class TFontInfo;

struct TStilKnoepfe
{
    QToolButton *BtnSchrift = nullptr;
    QToolButton *BtnNormal = nullptr;
    QToolButton *BtnFett = nullptr;
    QToolButton *BtnKursiv = nullptr;
    QToolButton *BtnUnterstrichen = nullptr;
    QToolButton *BtnDurchgestrichen = nullptr;
    QToolButton *BtnSonderzeichen = nullptr;
    QToolButton *BtnSymbole = nullptr;
    QToolButton *BtnBereichSchrift = nullptr;

    // The buttons in the order of the row.
    std::array<QToolButton *, 9> Reihe() const;
};

// Makes the nine buttons as children of Parent, 24 by 22 pixels, not placed; their names are
// "BtnFSSchrift", "BtnFSNormal", ... followed by Suffix.
TStilKnoepfe MakeStilKnoepfe(QWidget *Parent, const QString &Suffix = QString());
// The check marks show Font's styles; bold is offered only where the family has a regular and a
// bold face, italic where it has an italic one.
void UpdateStilKnoepfe(const TStilKnoepfe &Knoepfe, const TFontInfo &Font);
void SetFontStyle(TFontInfo &Font, TFontStyle Style, bool On);
// "Normal": every style off, but a family without a regular face keeps its bold (KeepBold).
void SetFontNormal(TFontInfo &Font, bool KeepBold);
// The sample the font picker shows: the memo's selection, else its first line.
QString FontSampleOf(const QTextEdit &Memo);

} // namespace opv
