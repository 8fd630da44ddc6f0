/*
 * Edits the list of places and hands the chosen one to the program. Starte loads the sorted lines
 * into FZeilen and fills the list box; both keep the same order, so a row number is also the index
 * of its line. Zeige takes the marked line apart for the panel, and PanelOrt reads the panel back.
 * While FEditMode is set, the list and the close button are off, and only accepting or discarding
 * ends it. Uebernehmen and Loeschen change FZeilen and write the whole file at once, whereas the
 * program's place changes only in Schliessen.
 */
#include "dialogs/data/OPV_OrtslagenDlg.h"

#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "calendar/OPV_DatenDatei.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "document/EditorState.h"
#include "props/FrameEingaben.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

// Each caller's range contains 0, the value the field starts with. A null Abbruch leaves the field
// without a cancel button, as for the hours.
TIntInput *Zahl(QWidget *Parent, const char *Name, int32_t Min, int32_t Max, QPushButton *Abbruch)
{
    auto *zahl = new TIntInput(Parent);
    zahl->setObjectName(QString::fromLatin1(Name));
    zahl->SetMin(Min);
    zahl->SetMax(Max);
    zahl->SetValue(0);
    zahl->setFixedSize(56, 22);
    if (Abbruch)
        zahl->SetCancelButton(Abbruch);
    return zahl;
}

} // namespace

// Writes what Optionen() holds at the moment of the call, so Schliessen calls SetzeOrtslage before
// it.
void SpeichereOrtslage()
{
    TMyMemIniFile *options = OptionenDatei();
    // A print package's place stays out of the user's options.
    if (!options || DatenAusDruckdatei())
        return;
    const TOptionen &o = Optionen();
    const QString lage = QStringLiteral("Lage");
    options->WriteString(lage, QStringLiteral("Ort"), o.Ort);
    options->WriteFloat(lage, QStringLiteral("Breite"), o.Breite);
    options->WriteFloat(lage, QStringLiteral("Länge"), o.Laenge);
    options->WriteFloat(lage, QStringLiteral("Offset"), o.Offset);
}

// The form is built without data. Starte has to run before it is shown, since that fills the list
// and decides which controls are enabled.
TDlgOrtslagen::TDlgOrtslagen(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgOrtslagen"));
    setWindowTitle(QStringLiteral("Geografische Lage der Orte"));
    setProperty("HelpContext", 2400);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QHBoxLayout(this);

    LBOrte = new TMyListBox(this);
    LBOrte->setObjectName(QStringLiteral("LBOrte"));
    LBOrte->setMinimumSize(200, 260);
    haupt->addWidget(LBOrte, 1);

    auto *rechts = new QVBoxLayout();
    auto *knoepfe = new QHBoxLayout();
    BtnNeu = NeuerKnopf(this, QStringLiteral("BtnNeu"), QStringLiteral("Neu"));
    BtnAendern = NeuerKnopf(this, QStringLiteral("BtnAendern"), QStringLiteral("Ändern"));
    BtnLoeschen = NeuerKnopf(this, QStringLiteral("BtnLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton *b : {BtnNeu, BtnAendern, BtnLoeschen})
        knoepfe->addWidget(b);
    rechts->addLayout(knoepfe);

    PnOrtsInfo = new TOrvPanel(this);
    PnOrtsInfo->setObjectName(QStringLiteral("PnOrtsInfo"));
    auto *panel = new QGridLayout(PnOrtsInfo);
    // Both buttons are made before the number inputs because Zahl needs BtnCancel; they join the
    // layout only at the end of the panel.
    BtnOK = NeuerKnopf(PnOrtsInfo, QStringLiteral("BtnOK"), QStringLiteral("&Übernehmen"));
    BtnCancel = NeuerKnopf(PnOrtsInfo, QStringLiteral("BtnCancel"), QStringLiteral("&Verwerfen"));
    BtnOK->setDefault(true);
    panel->addWidget(new QLabel(QStringLiteral("Name:"), PnOrtsInfo), 0, 0);
    EdtName = new QLineEdit(PnOrtsInfo);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    panel->addWidget(EdtName, 0, 1, 1, 4);
    IIBreiteG = Zahl(PnOrtsInfo, "IIBreiteG", 0, OrteBreiteMax, BtnCancel);
    IIBreiteM = Zahl(PnOrtsInfo, "IIBreiteM", 0, 59, BtnCancel);
    IILaengeG = Zahl(PnOrtsInfo, "IILaengeG", 0, OrteLaengeMax, BtnCancel);
    IILaengeM = Zahl(PnOrtsInfo, "IILaengeM", 0, 59, BtnCancel);
    // The only input that goes below 0: the offset runs from -3 to 3 hours with the sign in the
    // value, unlike the longitude, whose side comes from the radio buttons.
    IIStunden = Zahl(PnOrtsInfo, "IIStunden", -OrteStundenMax, OrteStundenMax, nullptr);
    IIStunden->SetShowScrollbar(false);
    panel->addWidget(new QLabel(QStringLiteral("Nördl. Breite:"), PnOrtsInfo), 1, 0);
    panel->addWidget(IIBreiteG, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("°"), PnOrtsInfo), 1, 2);
    panel->addWidget(IIBreiteM, 1, 3);
    panel->addWidget(new QLabel(QStringLiteral("\""), PnOrtsInfo), 1, 4);
    RBOestlLaenge = new TMyRadioButton(PnOrtsInfo);
    RBOestlLaenge->setObjectName(QStringLiteral("RBOestlLaenge"));
    RBOestlLaenge->setText(QStringLiteral("Östl. Länge:"));
    RBWestlLaenge = new TMyRadioButton(PnOrtsInfo);
    RBWestlLaenge->setObjectName(QStringLiteral("RBWestlLaenge"));
    RBWestlLaenge->setText(QStringLiteral("Westl. Länge:"));
    panel->addWidget(RBOestlLaenge, 2, 0);
    panel->addWidget(RBWestlLaenge, 3, 0);
    // Degrees and minutes span both radio button rows, since one pair of inputs serves east and
    // west.
    panel->addWidget(IILaengeG, 2, 1, 2, 1);
    panel->addWidget(new QLabel(QStringLiteral("°"), PnOrtsInfo), 2, 2, 2, 1);
    panel->addWidget(IILaengeM, 2, 3, 2, 1);
    panel->addWidget(new QLabel(QStringLiteral("\""), PnOrtsInfo), 2, 4, 2, 1);
    panel->addWidget(
        new QLabel(QStringLiteral("Abweichung der errechneten\nzur lokalen Zeit in Stunden:"),
                   PnOrtsInfo),
        4, 0, 1, 2);
    panel->addWidget(IIStunden, 4, 3);
    auto *editKnoepfe = new QHBoxLayout();
    editKnoepfe->addStretch(1);
    editKnoepfe->addWidget(BtnOK);
    editKnoepfe->addWidget(BtnCancel);
    panel->addLayout(editKnoepfe, 5, 0, 1, 5);
    rechts->addWidget(PnOrtsInfo);
    rechts->addStretch(1);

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
    rechts->addLayout(unten);
    haupt->addLayout(rechts);

    // Starte fills the two "%s" in order through ExecuteParams: the file name first, then the
    // folder.
    DlgFileNotFound = NeueMeldung(
        this, "DlgFileNotFound", QStringLiteral("Fehler!"), mtError,
        {QStringLiteral("Die Datei (%s) mit den Ortsname und -lagedaten"),
         QStringLiteral("kann nicht im Verzeichis \"%s\" gefunden werden!"), QString(),
         QStringLiteral("Bitte kopieren Sie die betreffende Datei in das angegeben Verzeichis"),
         QStringLiteral("oder installieren Sie das Programm neu.")});
    MsgNameLeer = MeldungNameLeer(this);
    MsgNameLeer->DialogType = mtInformation;
    MsgNameGleich = NeueMeldung(this, "MsgNameGleich", QStringLiteral("Fehler!"), mtInformation,
                                {QStringLiteral("Der Name eines Ortes darf kein \"=\" enthalten!"),
                                 QStringLiteral("Bitte ändern Sie den Namen.")});
    DlgLoeschen = FrageLoeschen(this,
                                {QStringLiteral("Soll der markierte Ort"), QStringLiteral("\"%s\""),
                                 QStringLiteral("wirklich gelöscht werden?")});
    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(PnOrtsInfo, MsgRangeError);

    connect(BtnNeu, &QPushButton::clicked, this, [this] {
        if (DruckdateiGeladen() || FEditMode)
            return;
        // The list keeps its marked row while a place is added, so this flag alone tells
        // Uebernehmen not to replace that row.
        FNeuInfo = true;
        ZeigeOrt(nullptr);
        // ZeigeOrt(nullptr) leaves both sides unchecked; a new place starts as east.
        RBOestlLaenge->setChecked(true);
        SetEditMode(true);
        EdtName->setFocus();
    });
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        if (DruckdateiGeladen() || FEditMode || LBOrte->currentRow() < 0)
            return;
        // The panel already shows the marked place, so switching to edit mode is enough.
        FNeuInfo = false;
        SetEditMode(true);
        EdtName->setFocus();
    });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        FNeuInfo = false;
        // Edit mode ends first because Zeige enables the buttons by FEditMode. Zeige then fills
        // the panel from the marked line again, which drops the typed values.
        SetEditMode(false);
        Zeige();
    });
    connect(BtnSchliessen, &QPushButton::clicked, this, [this] { Schliessen(); });
    LBOrte->OnChanged = [this](QObject *) {
        // A change of row during editing must not overwrite the values being typed.
        if (!FEditMode)
            Zeige();
    };
}

TDlgOrtslagen::~TDlgOrtslagen() = default;

bool TDlgOrtslagen::Execute(QWidget *Parent)
{
    // The dialog lives for this call only, and without a loaded list it is not shown.
    TDlgOrtslagen dialog(Parent);
    if (dialog.Starte())
        ZeigeDatenDialog(dialog);
    return true;
}

bool TDlgOrtslagen::Starte()
{
    FDateiName = OrteDateiPfad();
    // The copy is tried before the check, so the message appears only when the file is still
    // absent afterwards.
    OrteDateiBereitstellen();
    if (!QFile::exists(FDateiName)) {
        DlgFileNotFound->ExecuteParams(
            {QString::fromLatin1(OrteDateiName), QFileInfo(FDateiName).absolutePath()});
        return false;
    }
    QString fehler;
    if (!OrteLesen(FDateiName, FZeilen, fehler)) {
        ZeigeFehler(this, fehler);
        return false;
    }
    const QString ort = Optionen().Ort;
    // The first name that matches without regard to case is taken. Without a match auswahl stays
    // -1 and no row is marked; closing without choosing one then leaves the program's place alone.
    int32_t auswahl = -1;
    for (qsizetype i = 0; i < FZeilen.size() && auswahl < 0; ++i)
        if (OrtsName(FZeilen[i]).compare(ort, Qt::CaseInsensitive) == 0)
            auswahl = int32_t(i);
    FuelleListe(auswahl);
    SetEditMode(false);
    return true;
}

void TDlgOrtslagen::FuelleListe(int32_t Auswahl)
{
    {
        const QSignalBlocker stumm(LBOrte);
        // OnChanged is a callback of the list box, so it is taken out in addition to blocking the
        // signals: otherwise clear and setCurrentRow could call Zeige while the list and FZeilen
        // do not match. It has to be put back, or later selections would not reach the panel.
        auto nachricht = std::move(LBOrte->OnChanged);
        LBOrte->clear();
        // Each item shows its place's name; the lines stay beside the list in its order.
        for (const QString &zeile : std::as_const(FZeilen))
            LBOrte->AddItem(OrtsName(zeile).toString());
        // A row past the end becomes no row; -1 passes through unchanged.
        LBOrte->setCurrentRow(Auswahl < FZeilen.size() ? Auswahl : -1);
        LBOrte->OnChanged = std::move(nachricht);
    }
    if (LBOrte->currentItem())
        LBOrte->scrollToItem(LBOrte->currentItem());
    // Stands in for the calls held back above, now that the list is complete.
    Zeige();
}

void TDlgOrtslagen::Zeige()
{
    const int32_t zeile = LBOrte->currentRow();
    const bool mitOrt = zeile >= 0 && zeile < FZeilen.size();
    // The line is parsed anew at each call, so after a discarded edit the panel shows the stored
    // values again.
    const TOrtsDaten ort = mitOrt ? LiesOrtsZeile(FZeilen[zeile]) : TOrtsDaten {};
    ZeigeOrt(mitOrt ? &ort : nullptr);
    const bool an = mitOrt && !FEditMode && !DruckdateiGeladen();
    BtnAendern->setEnabled(an);
    BtnLoeschen->setEnabled(an);
}

void TDlgOrtslagen::ZeigeOrt(const TOrtsDaten *Ort)
{
    const bool mitOrt = Ort != nullptr;
    const TOrtsDaten ort = mitOrt ? *Ort : TOrtsDaten {};
    EdtName->setText(ort.Name);
    IIBreiteG->SetValue(ort.BreiteG);
    IIBreiteM->SetValue(ort.BreiteM);
    IILaengeG->SetValue(ort.LaengeG);
    IILaengeM->SetValue(ort.LaengeM);
    IIStunden->SetValue(ort.Stunden);
    // Without a place neither side is checked.
    for (TMyRadioButton *knopf : {RBOestlLaenge, RBWestlLaenge})
        knopf->setAutoExclusive(mitOrt);
    // Qt does not let the checked button of an exclusive group be unchecked, so the mode is off
    // above when both have to go out. With a place it stays on, and checking one side clears the
    // other.
    RBWestlLaenge->setChecked(mitOrt && ort.West);
    RBOestlLaenge->setChecked(mitOrt && !ort.West);
    for (TMyRadioButton *knopf : {RBOestlLaenge, RBWestlLaenge})
        knopf->setAutoExclusive(true);
}

void TDlgOrtslagen::SetEditMode(bool An)
{
    FEditMode = An;
    const bool druck = DruckdateiGeladen();
    // closeEvent asks this button whether the window may close, so its state must follow
    // FEditMode.
    BtnSchliessen->setEnabled(!An);
    LBOrte->setEnabled(!An);
    BtnNeu->setEnabled(!An && !druck);
    // With a print package open the three list buttons stay off; without a marked row the last two
    // do.
    const bool mitOrt = !An && LBOrte->currentRow() >= 0 && !druck;
    BtnAendern->setEnabled(mitOrt);
    BtnLoeschen->setEnabled(mitOrt);
    PnOrtsInfo->SetEnabled(An);
}

TOrtsDaten TDlgOrtslagen::PanelOrt() const
{
    TOrtsDaten ort;
    ort.Name = EdtName->text();
    ort.BreiteG = IIBreiteG->Value();
    ort.BreiteM = IIBreiteM->Value();
    ort.LaengeG = IILaengeG->Value();
    ort.LaengeM = IILaengeM->Value();
    // With neither side checked the place counts as east.
    ort.West = RBWestlLaenge->isChecked();
    ort.Stunden = IIStunden->Value();
    return ort;
}

bool TDlgOrtslagen::Schreibe()
{
    QString fehler;
    if (OrteSchreiben(FDateiName, FZeilen, fehler))
        return true;
    // FZeilen keeps the change after a failed write, so the next write that succeeds stores it
    // too.
    ZeigeFehler(this, fehler);
    return false;
}

void TDlgOrtslagen::Uebernehmen()
{
    if (!FEditMode)
        return;
    // A name of blanks counts as empty. The dialog stays in edit mode, so the input can be
    // corrected.
    if (EdtName->text().trimmed().isEmpty()) {
        MsgNameLeer->Execute();
        EdtName->setFocus();
        return;
    }
    // The name ends at the first "=" when the file is read: such a name would come back cut.
    if (EdtName->text().contains(QLatin1Char('='))) {
        MsgNameGleich->Execute();
        EdtName->setFocus();
        return;
    }
    const QString zeile = OrtsZeile(PanelOrt());
    // The old line goes out before the new position is searched. Renaming C to E in A, C, D leaves
    // A, D, and E belongs at 2; searched with C still there the index would be 3, past the end of
    // the shortened list.
    if (!FNeuInfo && LBOrte->currentRow() >= 0)
        FZeilen.removeAt(LBOrte->currentRow());
    const qsizetype stelle = OrteEinfuegeStelle(FZeilen, zeile);
    FZeilen.insert(stelle, zeile);
    FNeuInfo = false;
    // Cleared before FuelleListe, because Zeige enables the buttons by it; SetEditMode then
    // switches the remaining controls.
    FEditMode = false;
    FuelleListe(int32_t(stelle));
    SetEditMode(false);
    Schreibe();
}

void TDlgOrtslagen::Loeschen()
{
    const int32_t zeile = LBOrte->currentRow();
    if (FEditMode || DruckdateiGeladen() || zeile < 0 || zeile >= FZeilen.size())
        return;
    // Outside edit mode the panel shows the marked place, so EdtName holds the name to ask about.
    if (DlgLoeschen->ExecuteParams({EdtName->text()}) != mrYes)
        return;
    FZeilen.removeAt(zeile);
    Schreibe();
    // The first place becomes the marked one, and with it the one Schliessen would take over.
    FuelleListe(FZeilen.isEmpty() ? -1 : 0);
    SetEditMode(false);
}

void TDlgOrtslagen::Schliessen()
{
    if (FEditMode)
        return;
    // accept only hides the window; the controls still hold the place that PanelOrt reads below.
    accept();
    // With no place shown the program keeps its place: an empty one would lose it.
    if (DruckdateiGeladen() || LBOrte->currentRow() < 0)
        return;
    // A place preselected by Starte is taken over as well, so its position in the file replaces
    // the one the program had.
    SetzeOrtslage(OrtslageAus(PanelOrt()));
    SpeichereOrtslage();
}

void TDlgOrtslagen::closeEvent(QCloseEvent *Event)
{
    // Closing by the window's frame is refused during editing. Otherwise QDialog ends by reject
    // and the program's place stays as it was, since only BtnSchliessen leads to Schliessen.
    if (!BtnSchliessen->isEnabled()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void TDlgOrtslagen::reject()
{
    if (FEditMode) {
        // Escape during editing discards the input and keeps the window open; a second one closes
        // it.
        BtnCancel->click();
        return;
    }
    QDialog::reject();
}

} // namespace opv
