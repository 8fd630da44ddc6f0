/*
 * Builds the row of font style buttons, matches their state to a font and applies style changes to
 * a font. MakeStilKnoepfe creates the buttons once; UpdateStilKnoepfe is then called whenever
 * another font is to be shown. Nothing here connects the buttons, so the owner of the row wires
 * their clicks to SetFontStyle, SetFontNormal or a dialog. FontSampleOf supplies the text for the
 * font picker.
 */
#include "props/StilKnoepfe.h"

#include "text/FontInfo.h"

#include <QFont>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace opv {

namespace {

QToolButton *StilKnopf(QWidget *Parent,
                       const QString &Name,
                       const QString &Glyph,
                       const QString &Hint,
                       bool Toggle = false)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setText(Glyph);
    button->setToolTip(Hint);
    button->setCheckable(Toggle);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so the memo being edited keeps it while its
    // text is formatted.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(24, 22);
    return button;
}

} // namespace

std::array<QToolButton *, 9> TStilKnoepfe::Reihe() const
{
    return {BtnSchrift,         BtnNormal,        BtnFett,    BtnKursiv,        BtnUnterstrichen,
            BtnDurchgestrichen, BtnSonderzeichen, BtnSymbole, BtnBereichSchrift};
}

// The struct holds plain pointers and can be copied freely; the buttons belong to Parent and go
// with it. The suffix tells several rows apart: "2" turns "BtnFSFett" into "BtnFSFett2".
TStilKnoepfe MakeStilKnoepfe(QWidget *Parent, const QString &Suffix)
{
    TStilKnoepfe k;
    const auto name = [&Suffix](const char *Basis) { return QLatin1String(Basis) + Suffix; };
    k.BtnSchrift = StilKnopf(Parent, name("BtnFSSchrift"), QStringLiteral("A\u2026"),
                             QStringLiteral("Andere Schrift"));
    k.BtnNormal
        = StilKnopf(Parent, name("BtnFSNormal"), QStringLiteral("N"), QStringLiteral("Normal"));
    k.BtnFett = StilKnopf(Parent, name("BtnFSFett"), QStringLiteral("F"), QStringLiteral("Fett"),
                          true);
    k.BtnKursiv = StilKnopf(Parent, name("BtnFSKursiv"), QStringLiteral("K"),
                            QStringLiteral("Kursiv"), true);
    k.BtnUnterstrichen = StilKnopf(Parent, name("BtnFSUnterstrichen"), QStringLiteral("U"),
                                   QStringLiteral("Unterstrichen"), true);
    k.BtnDurchgestrichen = StilKnopf(Parent, name("BtnFSDurchgestrichen"), QStringLiteral("S"),
                                     QStringLiteral("Durchgestrichen"), true);
    k.BtnSonderzeichen = StilKnopf(Parent, name("BtnFSSonderzeichen"), QStringLiteral("\u00C4"),
                                   QStringLiteral("Sonderzeichen auswählen ..."));
    k.BtnSymbole = StilKnopf(Parent, name("BtnFSSymbole"), QStringLiteral("\u263A"),
                             QStringLiteral("Symbol auswählen ..."));
    k.BtnBereichSchrift = StilKnopf(Parent, name("BtnFSBereichSchrift"), QStringLiteral("B"),
                                    QStringLiteral("Auf Bereichsschrift zurücksetzten"));
    // Each style button shows its style.
    QFont fett = k.BtnFett->font();
    // Each font starts as a copy of the button's own, so only the one attribute changes and family
    // and size stay.
    fett.setBold(true);
    k.BtnFett->setFont(fett);
    QFont kursiv = k.BtnKursiv->font();
    kursiv.setItalic(true);
    k.BtnKursiv->setFont(kursiv);
    QFont unter = k.BtnUnterstrichen->font();
    unter.setUnderline(true);
    k.BtnUnterstrichen->setFont(unter);
    QFont durch = k.BtnDurchgestrichen->font();
    durch.setStrikeOut(true);
    k.BtnDurchgestrichen->setFont(durch);
    return k;
}

// The four style buttons must exist, as they are used without a null check. Enabling and checking
// are independent: a family with a bold face but no regular one disables BtnFett, yet the button
// stays checked while the font is bold. setChecked emits toggled on a change but not clicked, so a
// handler on toggled would also run from here.
void UpdateStilKnoepfe(const TStilKnoepfe &Knoepfe, const TFontInfo &Font)
{
    Knoepfe.BtnFett->setEnabled(Font.HasBold() && Font.HasRegular());
    Knoepfe.BtnKursiv->setEnabled(Font.HasItalic() || Font.HasBoldItalic());
    Knoepfe.BtnFett->setChecked(Font.Bold());
    Knoepfe.BtnKursiv->setChecked(Font.Italic());
    Knoepfe.BtnUnterstrichen->setChecked(Font.Underline());
    Knoepfe.BtnDurchgestrichen->setChecked(Font.StrikeOut());
}

void SetFontStyle(TFontInfo &Font, TFontStyle Style, bool On)
{
    switch (Style) {
    case fsBold:
        Font.SetBold(On);
        break;
    case fsItalic:
        Font.SetItalic(On);
        break;
    case fsUnderline:
        Font.SetUnderline(On);
        break;
    case fsStrikeOut:
        Font.SetStrikeOut(On);
        break;
    }
}

void SetFontNormal(TFontInfo &Font, bool KeepBold)
{
    // KeepBold leaves the bold state as it is; it does not switch bold on.
    if (!KeepBold)
        Font.SetBold(false);
    Font.SetItalic(false);
    Font.SetUnderline(false);
    Font.SetStrikeOut(false);
}

QString FontSampleOf(const QTextEdit &Memo)
{
    QString sample = Memo.textCursor().selectedText();
    // selectedText separates paragraphs with U+2029, while toPlainText uses line feeds. Selecting
    // the paragraphs "Mo" and "Di" thus gives "Mo\nDi"; without a selection the sample is just
    // "Mo", and an empty memo gives an empty one.
    sample.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    if (sample.isEmpty())
        sample = Memo.toPlainText().section(QLatin1Char('\n'), 0, 0);
    return sample;
}

} // namespace opv
