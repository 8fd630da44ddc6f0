#pragma once
// The special characters dialog: the characters 32 to 255 of one font in a grid, with the family
// list and class filter of the font picker; in symbol mode it offers symbol fonts only.
#include "graphics/FontStuff.h"

#include <QChar>
#include <QDialog>
#include <QString>

class QPushButton;

namespace opv {

class TCharListBox;
class TFontClassGroup;
class TFontFamilyBox;
class TMyRichEdit;

// The rich text that inserts the character Code (32 to 255) in the selection's font.
QByteArray SonderzeichenRTF(uint8_t Code);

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

    TFontFamilyBox *CBFontname = nullptr;
    TFontClassGroup *GBFontClasses = nullptr;
    TCharListBox *CharListBox1 = nullptr;
    QPushButton *BtnInsert = nullptr;
    QPushButton *BtnClose = nullptr;
    QPushButton *BtnHelp = nullptr;

    // Asks whether the changed font is taken over; replaceable so tests answer it.
    std::function<bool(const QString &OldName, const QString &NewName)> DlgFontChanged;

private:
    int Run(const QString &Fontname, bool Symbole, bool CanFontChange);

    TFontFamilies FFontFamilies;
    QString FFontname;
    int32_t FHelpContext = 247;
};

// The one dialog, made on first use.
TDlgSonderzeichen &DlgSonderzeichen();

} // namespace opv
