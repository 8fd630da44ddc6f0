/*
 * Lets the user pick one character of a font in a modal dialog and hands it to the caller or puts
 * it straight into a rich edit. Both Execute versions go through Run, which sets font, class
 * filter and help topic, runs the dialog and reduces its outcome to insert or cancel; after an
 * insert they read the grid's selection. FFontname and FFontFamilies are the shared state: the
 * control handlers keep them current while the dialog is open, and Execute then compares or
 * applies FFontname. The single instance is reused, so Run sets this state anew at each opening.
 */
#include "props/SonderzeichenDlg.h"

#include "base/AnsiCodec.h"
#include "base/SortList.h"
#include "controls/CharListBoxes.h"
#include "controls/HilfeAnzeige.h"
#include "props/FontFamilyBox.h"
#include "text/MyRichEdit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

namespace opv {

// The code becomes a two-digit hexadecimal escape: 196 (0xC4) has the high half 12 and the low
// half 4, which gives {\rtf1{\fonttbl}\'C4}.
QByteArray SonderzeichenRTF(uint8_t Code)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QByteArray Rtf = QByteArrayLiteral("{\\rtf1{\\fonttbl}\\'");
    Rtf += Hex[Code >> 4];
    Rtf += Hex[Code & 0x0F];
    Rtf += '}';
    return Rtf;
}

QChar SonderzeichenChar(uint8_t Code)
{
    const char Byte = char(Code);
    const QString Text = AnsiToString(&Byte, 1);
    // A byte that decodes to nothing falls back to the code point of the same number, so the
    // caller gets a character in either case.
    return Text.isEmpty() ? QChar(Code) : Text.at(0);
}

QString SymbolFontFor(const QString &Fontname)
{
    if (FontFamilyOf(Fontname) == ffSymbol)
        return Fontname;
    const QString Wingdings = QStringLiteral("Wingdings");
    if (FontFamilyOf(Wingdings) == ffSymbol)
        return Wingdings;
    // The last resort is the first name of the filled list. With no symbol font in it the name
    // Wingdings is returned all the same, so the caller still has a name to show.
    TStrings Symbole;
    FillFontFamilies(Symbole, TFontFamilies {ffSymbol}, QString());
    return Symbole.Count() > 0 ? Symbole.Strings(0) : Wingdings;
}

TDlgSonderzeichen::TDlgSonderzeichen(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , DlgFontChanged(this)
{
    setObjectName(QStringLiteral("DlgSonderzeichen"));
    setWindowTitle(QStringLiteral("Sonderzeichen einfügen:"));
    setModal(true);

    auto *Haupt = new QVBoxLayout(this);
    auto *Oben = new QHBoxLayout;
    auto *PnFont = new QWidget(this);
    PnFont->setObjectName(QStringLiteral("PnFont"));
    auto *FontBox = new QVBoxLayout(PnFont);
    FontBox->setContentsMargins(0, 0, 0, 0);
    FontBox->addWidget(new QLabel(QStringLiteral("Schriftart:"), PnFont));
    CBFontname = new TFontFamilyBox(PnFont);
    CBFontname->setObjectName(QStringLiteral("CBFontname"));
    CBFontname->SetCharDialogDrawing(true);
    CBFontname->setMinimumWidth(260);
    FontBox->addWidget(CBFontname);
    FontBox->addStretch(1);
    Oben->addWidget(PnFont);
    GBFontClasses = new TFontClassGroup(this);
    GBFontClasses->setObjectName(QStringLiteral("GBFontClasses"));
    GBFontClasses->SetDontCareVisible(false);
    Oben->addWidget(GBFontClasses, 1);
    Haupt->addLayout(Oben);

    CharListBox1 = new TCharListBox(this);
    CharListBox1->setObjectName(QStringLiteral("CharListBox1"));
    Haupt->addWidget(CharListBox1, 0, Qt::AlignHCenter);

    auto *Knoepfe = new QHBoxLayout;
    BtnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    // Without auto default this button does not take over the Enter key when it has the focus;
    // Enter stays with BtnInsert, the default button.
    BtnHelp->setAutoDefault(false);
    BtnInsert = new QPushButton(QStringLiteral("Einfügen"), this);
    BtnInsert->setObjectName(QStringLiteral("BtnInsert"));
    BtnInsert->setDefault(true);
    BtnInsert->setToolTip(
        QStringLiteral("Fügt das ausgewählte Zeichen\nin den Text ein und schließ das Fenster"));
    BtnClose = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setAutoDefault(false);
    BtnClose->setToolTip(QStringLiteral("Schließt das Dialog-Fenster"));
    Knoepfe->addWidget(BtnHelp);
    Knoepfe->addStretch(1);
    Knoepfe->addWidget(BtnInsert);
    Knoepfe->addWidget(BtnClose);
    Haupt->addLayout(Knoepfe);

    connect(BtnInsert, &QPushButton::clicked, this, [this] { done(mrInsert); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnHelp, &QPushButton::clicked, this, [this] { ZeigeHilfe(FHelpContext); });
    // A double click ends the dialog with the same code as BtnInsert, so the check on the
    // selection in Run covers both ways.
    CharListBox1->OnDblClick = [this](QObject *) {
        done(mrInsert);
    };
    // The field and the grid take the new name together, so the code read from the grid later
    // belongs to the font in FFontname.
    CBFontname->OnChange = [this](QObject *) {
        FFontname = CBFontname->FamilyName();
        CharListBox1->SetFontname(FFontname);
    };
    GBFontClasses->OnChange = [this](QObject *) {
        FFontFamilies = GBFontClasses->Families();
        Refill();
    };

    DlgFontChanged.Title = QStringLiteral("Schriftart geändert ...");
    DlgFontChanged.DialogType = mtConfirmation;
    DlgFontChanged.Alignment = taCenter;
    DlgFontChanged.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    // The two %s stand for the names Execute passes to ExecuteParams: first the font it was given,
    // then the chosen one.
    DlgFontChanged.Info = {QStringLiteral("Die ursprüngliche Schriftart \"%s\""),
                           QStringLiteral("wurde zu \"%s\" geändert."), QString(),
                           QStringLiteral("Soll ebenfalls die geänderte Schriftart"),
                           QStringLiteral("übernommen werden?")};
}

TDlgSonderzeichen::~TDlgSonderzeichen() = default;

void TDlgSonderzeichen::Refill()
{
    CBFontname->Fill(FFontFamilies, FFontname);
}

int TDlgSonderzeichen::Run(const QString &Fontname, bool Symbole, bool CanFontChange)
{
    // Both branches set title, font, filter, group state and help topic in full, because values of
    // the previous opening are still in the reused dialog.
    if (Symbole) {
        setWindowTitle(QStringLiteral("Symbol einfügen:"));
        FFontname = SymbolFontFor(Fontname);
        FFontFamilies = TFontFamilies {ffSymbol};
        // The class filter is locked in symbol mode whatever CanFontChange says, which keeps the
        // list on symbol fonts; the font box below still follows CanFontChange.
        GBFontClasses->setEnabled(false);
        FHelpContext = 248;
    } else {
        setWindowTitle(QStringLiteral("Sonderzeichen einfügen:"));
        FFontname = Fontname;
        FFontFamilies = TFontFamilies {FontFamilyOf(Fontname)};
        GBFontClasses->setEnabled(CanFontChange);
        FHelpContext = 247;
    }
    CBFontname->setEnabled(CanFontChange);
    GBFontClasses->SetFamilies(FFontFamilies);
    Refill();
    CharListBox1->SetFontname(FFontname);
    const int Result = exec();
    // A grid without a selected character has nothing to insert.
    if (Result == mrInsert && CharListBox1->SelChar() < 32)
        return mrCancel;
    // Escape and the window's close button end a QDialog with 0, which is neither of the two
    // codes, so anything but mrInsert becomes mrCancel.
    return Result == mrInsert ? mrInsert : mrCancel;
}

int TDlgSonderzeichen::Execute(QString &Fontname, QChar &Ch, bool Symbole, bool CanFontChange)
{
    int Result = Run(Fontname, Symbole, CanFontChange);
    if (Result != mrInsert)
        return Result;
    Ch = SonderzeichenChar(uint8_t(CharListBox1->SelChar()));
    // The question comes up only when the names differ. In symbol mode that can happen without a
    // click on the font box: given "Arial", Run may start with "Wingdings" and the comparison
    // finds a change. After a no, Fontname keeps the old name and the result stays mrInsert.
    if (FFontname != Fontname && DlgFontChanged.ExecuteParams({Fontname, FFontname}) == mrYes) {
        Fontname = FFontname;
        Result = mrFontTaken;
    }
    return Result;
}

int TDlgSonderzeichen::Execute(TMyRichEdit &Edit, bool Symbole)
{
    const int Result = Run(Edit.SelAttributes().Name(), Symbole, true);
    if (Result != mrInsert)
        return Result;
    // Protected text takes no character, unless the editor's handler allows it.
    const QTextCursor Auswahl = Edit.textCursor();
    if (!Edit.ChangeAllowed(Auswahl.selectionStart(), Auswahl.selectionEnd()))
        return mrCancel;
    Edit.SelAttributes().SetName(FFontname);
    // The rich text is read for its character only: the selection's format, now with the
    // dialog's font, carries it into the text.
    TMyRichEdit Reader;
    Reader.SetFormatedText(SonderzeichenRTF(uint8_t(CharListBox1->SelChar())));
    QString Zeichen = Reader.toPlainText();
    if (Zeichen.isEmpty())
        return mrCancel;
    // The cursor is fetched again because textCursor returns a copy, and this one has to reflect
    // the font just set. insertText replaces any selected text, and setTextCursor then moves the
    // editor's own cursor behind the new character.
    QTextCursor Cursor = Edit.textCursor();
    Cursor.insertText(Zeichen.left(1), Cursor.charFormat());
    Edit.setTextCursor(Cursor);
    return Result;
}

namespace {

TDlgSonderzeichen *SonderzeichenInstance = nullptr;

void FreeDlgSonderzeichen()
{
    delete SonderzeichenInstance;
    // Clearing the pointer keeps it from dangling: a later call of DlgSonderzeichen would make a
    // new dialog.
    SonderzeichenInstance = nullptr;
}

} // namespace

TDlgSonderzeichen &DlgSonderzeichen()
{
    // Made on first use and kept; freed while the application ends, before its windows go.
    if (!SonderzeichenInstance) {
        SonderzeichenInstance = new TDlgSonderzeichen;
        qAddPostRoutine(FreeDlgSonderzeichen);
    }
    return *SonderzeichenInstance;
}

} // namespace opv
