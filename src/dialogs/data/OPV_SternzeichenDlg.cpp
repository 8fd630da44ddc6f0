/*
 * Shows the zodiac signs in a list and edits the selected one's label, colour, pattern and
 * visibility in a side panel. The form is either browsing or editing; SetEditMode switches between
 * the two, and the panel's values reach the entry only through Uebernehmen. Entries, symbol font
 * and code string are shared settings outside the form, changed in place, with FChanged noting
 * unsaved changes. Starte must run before the dialog is shown and Beende after it, as Beende
 * writes what is pending. The file in use is chosen by its name in Optionen().
 */
#include "dialogs/data/OPV_SternzeichenDlg.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_Sternzeichen.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ComboCheckBox.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_SZeichenSymbsDlg.h"
#include "document/EditorState.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

// The settings file's name as the options keep it: without folder and extension.
QString DateiName()
{
    return QFileInfo(SternzeichenDateiPfad()).completeBaseName();
}

TDateiAuswahl Auswahl(const char *Titel, bool Speichern)
{
    return {QString::fromUtf8(Titel), QStringLiteral("Sternzeichen-Dateien (*.dpvsz)|*.dpvsz"),
            QStringLiteral("dpvsz"), Speichern};
}

} // namespace

// Builds controls, messages and handlers but loads no data; Starte does that, so list and fields
// stay empty until it has run.
TDlgSternzeichen::TDlgSternzeichen(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgSternzeichen"));
    setWindowTitle(QStringLiteral("Verwaltung der Sternzeichen"));
    setProperty("HelpContext", 2401);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);

    auto *datei = new QHBoxLayout();
    datei->addWidget(new QLabel(QStringLiteral("Datei:"), this));
    TxtSZDatei = new QLabel(this);
    TxtSZDatei->setObjectName(QStringLiteral("TxtSZDatei"));
    TxtSZDatei->setTextFormat(Qt::PlainText);
    datei->addWidget(TxtSZDatei, 1);
    BtnAndereDatei
        = NeuerKnopf(this, QStringLiteral("BtnAndereDatei"), QStringLiteral("Andere Datei ..."));
    BtnSpeichernUnter = NeuerKnopf(this, QStringLiteral("BtnSpeichernUnter"),
                                   QStringLiteral("Speichern unter ..."));
    datei->addWidget(BtnAndereDatei);
    datei->addWidget(BtnSpeichernUnter);
    haupt->addLayout(datei);

    auto *symbole = new QGroupBox(QStringLiteral("Symbole aus Zeichensatz:"), this);
    auto *symbolZeile = new QHBoxLayout(symbole);
    TxtFontname = new QLabel(symbole);
    TxtFontname->setObjectName(QStringLiteral("TxtFontname"));
    TxtFontname->setTextFormat(Qt::PlainText);
    symbolZeile->addWidget(TxtFontname, 1);
    BtnZeichensatz = NeuerKnopf(symbole, QStringLiteral("BtnZeichensatz"),
                                QStringLiteral("Anderer Zeichensatz ..."));
    symbolZeile->addWidget(BtnZeichensatz);
    haupt->addWidget(symbole);

    auto *mitte = new QHBoxLayout();
    LBListe = new TMyListBox(this);
    LBListe->setObjectName(QStringLiteral("LBListe"));
    LBListe->setMinimumSize(160, 220);
    mitte->addWidget(LBListe);
    auto *rechts = new QVBoxLayout();
    BtnAendern = NeuerKnopf(this, QStringLiteral("BtnAendern"), QStringLiteral("&Ändern"));
    rechts->addWidget(BtnAendern, 0, Qt::AlignLeft);
    PnInfo = new TOrvPanel(this);
    PnInfo->setObjectName(QStringLiteral("PnInfo"));
    auto *panel = new QGridLayout(PnInfo);
    auto *sternzeichen = new QLabel(QStringLiteral("&Sternzeichen:"), PnInfo);
    panel->addWidget(sternzeichen, 0, 0);
    sternzeichen->setBuddy(LBListe);
    TxtSternzeichen = new QLabel(PnInfo);
    TxtSternzeichen->setObjectName(QStringLiteral("TxtSternzeichen"));
    panel->addWidget(TxtSternzeichen, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("Symbol:"), PnInfo), 1, 0);
    TxtSymbol = new QLabel(PnInfo);
    TxtSymbol->setObjectName(QStringLiteral("TxtSymbol"));
    TxtSymbol->setTextFormat(Qt::PlainText);
    panel->addWidget(TxtSymbol, 1, 1);
    auto *bezeichnung = new QLabel(QStringLiteral("&Bezeichnung:"), PnInfo);
    panel->addWidget(bezeichnung, 2, 0);
    EdtBezeichnung = new QLineEdit(PnInfo);
    bezeichnung->setBuddy(EdtBezeichnung);
    EdtBezeichnung->setObjectName(QStringLiteral("EdtBezeichnung"));
    panel->addWidget(EdtBezeichnung, 2, 1);
    CBAnzeigen
        = NeuerHaken(PnInfo, QStringLiteral("CBAnzeigen"), QStringLiteral("Anzeigen:"), true);
    panel->addWidget(CBAnzeigen, 3, 0, 1, 2, Qt::AlignLeft);
    auto *markierung = new QGroupBox(QStringLiteral("Markierung:"), PnInfo);
    auto *mark = new QGridLayout(markierung);
    mark->addWidget(new QLabel(QStringLiteral("Farbe:"), markierung), 0, 0);
    CBFarbe = new TOrvColorBox(markierung);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Changed = TDlgColors::Execute(Color, false);
    };
    mark->addWidget(CBFarbe, 0, 1);
    mark->addWidget(new QLabel(QStringLiteral("Muster:"), markierung), 1, 0);
    CBMuster = new TCBBrushStyles(markierung);
    CBMuster->setObjectName(QStringLiteral("CBMuster"));
    CBMuster->SetShowStyles(TBrushStyles {bsSolid, bsHorizontal, bsVertical, bsFDiagonal,
                                          bsBDiagonal, bsCross, bsDiagCross});
    mark->addWidget(CBMuster, 1, 1);
    panel->addWidget(markierung, 4, 0, 1, 2);
    auto *editKnoepfe = new QHBoxLayout();
    editKnoepfe->addStretch(1);
    BtnOK = NeuerKnopf(PnInfo, QStringLiteral("BtnOK"), QStringLiteral("&Übernehmen"));
    BtnOK->setDefault(true);
    BtnCancel = NeuerKnopf(PnInfo, QStringLiteral("BtnCancel"), QStringLiteral("&Verwerfen"));
    editKnoepfe->addWidget(BtnOK);
    editKnoepfe->addWidget(BtnCancel);
    panel->addLayout(editKnoepfe, 5, 0, 1, 2);
    rechts->addWidget(PnInfo);
    rechts->addStretch(1);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);

    auto *unten = new QHBoxLayout();
    unten->addStretch(1);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("&Hilfe"));
    BtnSchliessen = new TImgButton(this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    BtnSchliessen->SetKind(bkClose);
    BtnSchliessen->setText(QStringLiteral("&Schließen"));
    unten->addWidget(BtnHilfe);
    unten->addWidget(BtnSchliessen);
    haupt->addLayout(unten);

    MsgNameLeer
        = MeldungNameLeer(this, {QStringLiteral("Das Feld \"Bezeichnung\" darf nicht leer sein!")});
    MsgNameLeer->DialogType = mtInformation;
    DlgSpeichern = NeueMeldung(this, "DlgSpeichern", QStringLiteral("Speichern?"), mtConfirmation,
                               {QStringLiteral("Sollen die Änderungen in die "),
                                QStringLiteral("Datei \"%s\" geschrieben werden?")},
                               true);
    DlgSpeichern->SetBtnDefault(1);
    MsgLeseFehler
        = NeueMeldung(this, "MsgLeseFehler", QStringLiteral("Fehler beim Lesen!"), mtWarning,
                      {QStringLiteral("Bei Lesen der Datei \"%s\" ist ein Fehler aufgetreten!"),
                       QString(), QStringLiteral("Es wird weiter die ursprünglich"),
                       QStringLiteral("ausgewählte Datei (\"%s\") verwendet.")});

    LBListe->OnChanged = [this](QObject *) {
        // While editing, the fields hold unsaved input that a reload would overwrite.
        if (!FEditMode)
            Zeige();
    };
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        // An edit needs a selected entry, and while DruckdateiGeladen() holds the signs stay
        // locked.
        if (FEditMode || !FAktInfo || DruckdateiGeladen())
            return;
        SetEditMode(true);
        EdtBezeichnung->setFocus();
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        // Nothing has to be undone: input sits in the fields until Uebernehmen, so reloading them
        // from the entry discards it.
        SetEditMode(false);
        Zeige();
    });
    connect(BtnAndereDatei, &QPushButton::clicked, this, [this] { AndereDatei(); });
    connect(BtnSpeichernUnter, &QPushButton::clicked, this, [this] { SpeichernUnter(); });
    connect(BtnZeichensatz, &QPushButton::clicked, this, [this] { AndererZeichensatz(); });
    connect(BtnSchliessen, &QPushButton::clicked, this, [this] {
        if (!FEditMode)
            accept();
    });
}

TDlgSternzeichen::~TDlgSternzeichen() = default;

bool TDlgSternzeichen::Execute(QWidget *Parent)
{
    TDlgSternzeichen dialog(Parent);
    dialog.Starte();
    ZeigeDatenDialog(dialog);
    // Runs however the dialog was closed, since edits accepted with the panel's button are already
    // in the shared entries. The returned true therefore does not say that something changed.
    dialog.Beende();
    return true;
}

void TDlgSternzeichen::Starte()
{
    FuelleListe();
    TxtSZDatei->setText(DateiName());
    ZeigeSymbolSchrift();
    FChanged = false;
    SetEditMode(false);
    // Set once here, as SetEditMode leaves this button alone; during an edit AndererZeichensatz
    // itself turns the click away.
    BtnZeichensatz->setEnabled(!DruckdateiGeladen());
}

void TDlgSternzeichen::Beende()
{
    if (FChanged)
        Speichere();
}

bool TDlgSternzeichen::Speichere()
{
    try {
        SpeichereSternzeichen();
        // Cleared after the write has succeeded. On an Exception the flag keeps its value, so
        // Beende tries pending changes again, and the false result lets SpeichernUnter restore the
        // old name.
        FChanged = false;
        return true;
    } catch (const Exception &fehler) {
        ZeigeFehler(this, fehler.Message());
        return false;
    }
}

void TDlgSternzeichen::FuelleListe()
{
    TStrings namen;
    FuelleSternzeichen(namen);
    // Keeps the list's signals quiet while rows come and go; the closing Zeige() does the refresh
    // once.
    const QSignalBlocker stumm(LBListe);
    LBListe->clear();
    for (int32_t i = 0; i < namen.Count(); ++i)
        LBListe->AddItem(namen.Strings(i), namen.Objects(i));
    LBListe->setCurrentRow(-1);
    Zeige();
}

void TDlgSternzeichen::ZeigeSymbolSchrift()
{
    TxtFontname->setText(SZSchriftart());
    if (FAktInfo) {
        // Symbol text and family come together from the entry; the family need not be the font
        // name shown above, so the label's font is set each time.
        const TSZSymbol symbol = SternzeichenSymbol(*FAktInfo);
        QFont font(symbol.family);
        font.setPixelSize(22);
        TxtSymbol->setFont(font);
        TxtSymbol->setText(symbol.text);
    } else {
        TxtSymbol->clear();
    }
}

void TDlgSternzeichen::Zeige()
{
    // FAktInfo points at the shared entry itself, not at a copy, and is refreshed here from the
    // list's selection; the other methods rely on it.
    FAktInfo = static_cast<TSternzeichen *>(LBListe->Data());
    if (FAktInfo) {
        // The three-part arg() replaces in one pass, so a percent sign with a digit inside a name
        // is not taken for a placeholder.
        TxtSternzeichen->setText(QStringLiteral("%1 (%2 - %3)")
                                     .arg(FAktInfo->szName,
                                          TagMonatText(FAktInfo->szVonTag, FAktInfo->szVonMonat),
                                          TagMonatText(FAktInfo->szBisTag, FAktInfo->szBisMonat)));
        EdtBezeichnung->setText(FAktInfo->szBezeichnung);
        CBFarbe->SetInnerColor(FAktInfo->szFuellFarbe);
        CBMuster->SetValue(FAktInfo->szFuellMuster);
        CBAnzeigen->setChecked(FAktInfo->szAnzeigen);
    } else {
        TxtSternzeichen->clear();
        EdtBezeichnung->clear();
        CBFarbe->SetInnerColor(clNone);
        CBMuster->SetItemIndex(-1);
        CBAnzeigen->setChecked(false);
    }
    ZeigeSymbolSchrift();
    BtnAendern->setEnabled(FAktInfo && !FEditMode && !DruckdateiGeladen());
}

void TDlgSternzeichen::SetEditMode(bool An)
{
    FEditMode = An;
    const bool druck = DruckdateiGeladen();
    // Editing locks what could switch the entry, save or close the form, and opens the panel;
    // leaving reverses this. While DruckdateiGeladen() holds, changing an entry and choosing
    // another file stay locked in both states, but saving under another name remains possible.
    BtnSchliessen->setEnabled(!An);
    LBListe->setEnabled(!An);
    TxtSZDatei->setEnabled(!An);
    BtnSpeichernUnter->setEnabled(!An);
    BtnAendern->setEnabled(!An && FAktInfo && !druck);
    BtnAndereDatei->setEnabled(!An && !druck);
    PnInfo->SetEnabled(An);
}

void TDlgSternzeichen::Uebernehmen()
{
    if (!FEditMode || !FAktInfo)
        return;
    const QString text = EdtBezeichnung->text().trimmed();
    // Checked before the first write, so a blank name leaves the entry untouched and the form in
    // edit mode.
    if (text.isEmpty()) {
        MsgNameLeer->Execute();
        EdtBezeichnung->setFocus();
        return;
    }
    FAktInfo->szBezeichnung = text;
    FAktInfo->szFuellFarbe = CBFarbe->InnerColor();
    // Without a chosen pattern the entry keeps its old one.
    if (CBMuster->ItemIndex() >= 0)
        FAktInfo->szFuellMuster = CBMuster->Value();
    FAktInfo->szAnzeigen = CBAnzeigen->isChecked();
    FChanged = true;
    // Edit mode ends first, because the list handler ignores changes while it is on. Zeige then
    // takes the entry from the list's selection, hence SetData before it.
    SetEditMode(false);
    LBListe->SetData(FAktInfo);
    Zeige();
}

void TDlgSternzeichen::FrageSpeichern()
{
    // Asks only when something is pending. Any answer but yes leaves FChanged set.
    if (FChanged && DlgSpeichern->ExecuteParams({DateiName()}) == mrYes)
        Speichere();
}

void TDlgSternzeichen::AndereDatei()
{
    if (FEditMode || DruckdateiGeladen())
        return;
    // Asked before the name in the options changes, so that pending changes go to the file they
    // belong to.
    FrageSpeichern();
    const QString gewaehlt = WaehleDatei(this, Auswahl("Sternzeichen ...", false));
    if (gewaehlt.isEmpty())
        return;
    // Whatever folder the file came from, the settings file is the one of that name in the data
    // folder.
    const QString alt = Optionen().SZeichenDatei;
    const QString neu = QFileInfo(gewaehlt).completeBaseName();
    // LadeSternzeichen() takes no file argument, so the name has to be switched first. On failure
    // the old one returns before the message, whose second placeholder is filled from DateiName()
    // and must name the file still in use.
    Optionen().SZeichenDatei = neu;
    if (!LadeSternzeichen()) {
        Optionen().SZeichenDatei = alt;
        MsgLeseFehler->ExecuteParams({neu, DateiName()});
        return;
    }
    TxtSZDatei->setText(DateiName());
    // Refills the list from the loaded signs and drops the selection; the signs then match the
    // file, so FChanged is cleared.
    FuelleListe();
    FChanged = false;
}

void TDlgSternzeichen::SpeichernUnter()
{
    if (FEditMode)
        return;
    // Pending changes can go to the old file first; a yes thus writes them there as well as to the
    // new one.
    FrageSpeichern();
    const QString gewaehlt = WaehleDatei(this, Auswahl("Sternzeichen speichern unter ...", true));
    if (gewaehlt.isEmpty())
        return;
    const QString alt = Optionen().SZeichenDatei;
    // Keeps the base name alone: a file picked as "Ordner/Neu.dpvsz" is stored as "Neu", and the
    // chosen folder is dropped.
    Optionen().SZeichenDatei = QFileInfo(gewaehlt).completeBaseName();
    // A failed write puts the old name back, so options and label keep naming the same file.
    if (!Speichere()) {
        Optionen().SZeichenDatei = alt;
        return;
    }
    TxtSZDatei->setText(DateiName());
}

void TDlgSternzeichen::AndererZeichensatz()
{
    if (FEditMode || DruckdateiGeladen())
        return;
    QString font = SZSchriftart();
    QString symbole = SZSymbole();
    int32_t start = SZSymbStart();
    if (!TDlgSZeichenSymbs::Execute(font, symbole, start, this))
        return;
    // These calls return references, so assigning changes the shared settings themselves. FChanged
    // then makes Beende write them to the file.
    SZSchriftart() = font;
    SZSymbole() = symbole;
    SZSymbStart() = start;
    FChanged = true;
    ZeigeSymbolSchrift();
}

void TDlgSternzeichen::closeEvent(QCloseEvent *Event)
{
    // SetEditMode keeps this button off during an edit, so its state stands for browsing. Ignoring
    // the event here also stops QDialog::closeEvent from calling reject(), which would cancel the
    // edit.
    if (!BtnSchliessen->isEnabled()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void TDlgSternzeichen::reject()
{
    // Escape first abandons the edit and keeps the form open; a second Escape closes it. Clicking
    // the button reuses its handler.
    if (FEditMode) {
        BtnCancel->click();
        return;
    }
    QDialog::reject();
}

} // namespace opv
