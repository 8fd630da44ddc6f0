#pragma once
// The special characters dialog: the characters 32 to 255 of one font in a grid, with the family
// list and class filter of the font picker; in symbol mode it offers symbol fonts only.
#include "controls/ExtDlg.h"
#include "graphics/FontStuff.h"

#include <QByteArray>
#include <QChar>
#include <QDialog>
#include <QString>

#include <cstdint>

class QPushButton;

namespace opv {

class TCharListBox;
class TFontClassGroup;
class TFontFamilyBox;
class TMyRichEdit;

// The rich text that inserts the character Code (32 to 255): built from the code alone, the font
// is set on the selection as a format.
QByteArray SonderzeichenRTF(uint8_t Code);
// The character a code of the grid stands for (the Windows code page, as the rich text reads it).
QChar SonderzeichenChar(uint8_t Code);
// The font symbol mode starts with: the given one when it is a symbol font, else "Wingdings",
// else the first installed symbol font.
QString SymbolFontFor(const QString &Fontname);

class TDlgSonderzeichen : public QDialog
{
public:
    enum TResult { mrInsert = 1, mrCancel = 2, mrFontTaken = 6 };

    explicit TDlgSonderzeichen(QWidget *Parent = nullptr);
    ~TDlgSonderzeichen() override;

    // 2 cancelled; 1 a character in Ch (in Fontname's font, or in another the user did not take
    // over); 6 a character in another font the user took over, now in Fontname.
    int Execute(QString &Fontname, QChar &Ch, bool Symbole, bool CanFontChange);
    // Inserts the chosen character into Edit's selection in the chosen font; the modal result.
    int Execute(TMyRichEdit &Edit, bool Symbole);

    QString Fontname() const { return FFontname; }
    TFontFamilies FontFamilies() const { return FFontFamilies; }
    int32_t HelpContext() const { return FHelpContext; }

    TFontFamilyBox *CBFontname = nullptr;
    TFontClassGroup *GBFontClasses = nullptr;
    TCharListBox *CharListBox1 = nullptr;
    QPushButton *BtnInsert = nullptr;
    QPushButton *BtnClose = nullptr;
    QPushButton *BtnHelp = nullptr;

    // "Schriftart geändert ...": the old and the new name; yes takes the new font over.
    TExtDialog DlgFontChanged;

private:
    // Prepares and shows the dialog; the modal result (2 unless a character was chosen).
    int Run(const QString &Fontname, bool Symbole, bool CanFontChange);
    void Refill();

    TFontFamilies FFontFamilies;
    QString FFontname;
    int32_t FHelpContext = 247;
};

// The one dialog, made on first use.
TDlgSonderzeichen &DlgSonderzeichen();

} // namespace opv
