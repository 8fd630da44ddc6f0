/*
 * Maintains the German school holidays in the collection Schulferien(), showing one Bundesland at
 * a time. The list's current entry becomes FAktInfo through Zeige, which loads it into the input
 * panel, and SetEditMode switches between browsing and editing. A new entry belongs to FNeu until
 * OKKlick hands it to the collection. Edits, deletions and imports act on the collection at once
 * and set FChanged; Beende writes it after the dialog has closed. While DruckdateiGeladen() is
 * true, the changing actions are blocked.
 */
#include "dialogs/data/OPV_FerienDlg.h"

#include "base/Clock.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "calendar/OPV_Ferien.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/ZeitraumEingaben.h"
#include "document/EditorState.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace opv {

// Builds and connects the controls; the data follows in Starte. A StartJahr of 0 or less falls
// back to the current year. The year serves as the preset for new entries.
TDlgFerien::TDlgFerien(QWidget *Parent, int32_t StartJahr)
    : QDialog(Parent)
    , FStartJahr(StartJahr > 0 ? StartJahr : TClock::Today().year())
{
    setObjectName(QStringLiteral("DlgFerien"));
    setWindowTitle(QStringLiteral("Schulferien in Deutschland:"));
    setProperty("HelpContext", 2413);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);

    PnBundesland = new TOrvPanel(this);
    PnBundesland->setObjectName(QStringLiteral("PnBundesland"));
    auto *land = new QHBoxLayout(PnBundesland);
    land->addWidget(new QLabel(QStringLiteral("Bundesland:"), PnBundesland));
    CBBundesland = new TDataComboBox(PnBundesland);
    CBBundesland->setObjectName(QStringLiteral("CBBundesland"));
    CBBundesland->setMinimumWidth(200);
    {
        TStrings laender;
        FuelleBundeslaender(laender);
        for (int32_t i = 0; i < laender.Count(); ++i)
            CBBundesland->Items().AddObject(laender.Strings(i), laender.Objects(i));
    }
    land->addWidget(CBBundesland, 1);
    CBDefBundesland
        = NeuerHaken(PnBundesland, QStringLiteral("CBDefBundesland"), QStringLiteral("Standard"));
    land->addWidget(CBDefBundesland);
    haupt->addWidget(PnBundesland);

    auto *mitte = new QHBoxLayout();
    LBFerien = new TMyListBox(this);
    LBFerien->setObjectName(QStringLiteral("LBFerien"));
    LBFerien->setMinimumSize(280, 200);
    LBFerien->SetItemHeight(18);
    mitte->addWidget(LBFerien, 1);
    auto *knoepfe = new QVBoxLayout();
    BtnNeu = NeuerKnopf(this, QStringLiteral("BtnNeu"), QStringLiteral("Neu"));
    BtnAendern = NeuerKnopf(this, QStringLiteral("BtnAendern"), QStringLiteral("Ändern"));
    BtnLoeschen = NeuerKnopf(this, QStringLiteral("BtnLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton *b : {BtnNeu, BtnAendern, BtnLoeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    mitte->addLayout(knoepfe);
    haupt->addLayout(mitte, 1);

    PnInfo = new TOrvPanel(this);
    PnInfo->setObjectName(QStringLiteral("PnInfo"));
    auto *info = new QVBoxLayout(PnInfo);
    auto *raster = new QGridLayout();
    info->addLayout(raster);
    // The inputs ask for country and unit through this callback. It reads FBundesland at the time
    // of the call, so a change of the Bundesland needs no further notice to them.
    Eingaben = new TZeitraumEingaben(PnInfo, raster, [this](TStaat &Staat, TOrgEinheit &Einheit) {
        Staat = st_DE;
        Einheit = FBundesland;
    });
    auto *ok = new QHBoxLayout();
    ok->addStretch(1);
    BtnOK = NeuerKnopf(PnInfo, QStringLiteral("BtnOK"), QStringLiteral("&Übernehmen"));
    BtnCancel = NeuerKnopf(PnInfo, QStringLiteral("BtnCancel"), QStringLiteral("&Verwerfen"));
    ok->addWidget(BtnOK);
    ok->addWidget(BtnCancel);
    info->addLayout(ok);
    haupt->addWidget(PnInfo);

    auto *unten = new QHBoxLayout();
    BtnImport = NeuerKnopf(this, QStringLiteral("BtnImport"),
                           QStringLiteral("Schulferien importieren ..."));
    BtnDelOld
        = NeuerKnopf(this, QStringLiteral("BtnDelOld"), QStringLiteral("Alte Einträge löschen"));
    BtnDelOld->setToolTip(QStringLiteral(
        "Löscht alle Einträge der angezeigten Liste,\ndie vor dem aktuellen Datum liegen."));
    unten->addWidget(BtnImport);
    unten->addWidget(BtnDelOld);
    unten->addStretch(1);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("&Hilfe"));
    BtnSchliessen = new TImgButton(this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    BtnSchliessen->SetKind(bkClose);
    BtnSchliessen->setText(QStringLiteral("Schließen"));
    unten->addWidget(BtnHilfe);
    unten->addWidget(BtnSchliessen);
    haupt->addLayout(unten);

    MsgNameLeer = MeldungNameLeer(this);
    DlgLoeschen = FrageLoeschen(this);
    DlgDeleteOld = NeueMeldung(
        this, "DlgDeleteOld", QStringLiteral("Alte Einträge löschen?"), mtConfirmation,
        {QStringLiteral("Sollen alle in der Liste angezeigten Einträge gelöscht werden,"),
         QStringLiteral("deren letzter Tag vor dem aktuellen Jahr liegt?")},
        true);
    DlgDeleteOld->CheckBoxCaption
        = QStringLiteral("Auch die Ferien der anderen Bundesländer löschen.");
    // The %d is filled with the year that Importieren passes in.
    DlgImport = NeueMeldung(
        this, "DlgImport", QStringLiteral("Schulferien importieren ..."), mtConfirmation,
        {QStringLiteral("Die ausgewählte Datei beinhaltet Schulferien des Jahres %d."), QString(),
         QStringLiteral("Für dieses Jahr sind bereits Informationen vorhanden."),
         QStringLiteral("Wird der Import fortgesetzt, so werden die vorhandenen"),
         QStringLiteral("Informationen ggf. mit denen dieses Imports überschrieben."), QString(),
         QStringLiteral("Soll der Import fortgesetzt werden?")});
    DlgImport->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    MsgImportOK = NeueMeldung(this, "MsgImportOK", QStringLiteral("Schulferien importieren ..."),
                              mtInformation,
                              {QStringLiteral("Die Termine der Schulferien wurden importiert."),
                               QString(), QStringLiteral("Hinweis:"),
                               QStringLiteral("Alle Angaben zu den importierten Ferienterminen "
                                              "ohne Gewähr!")});
    // The two %s take the file name and then the reason, in the order Importieren passes them.
    MsgImportError = NeueMeldung(
        this, "MsgImportError", QStringLiteral("Schulfereien importieren ..."), mtError,
        {QStringLiteral("Beim Lesen der Datei "), QStringLiteral("\"%s\""),
         QStringLiteral("trat folgender Fehler auf:"), QStringLiteral("%s"), QString(),
         QStringLiteral("Es wurden keine Daten importiert!")});

    LBFerien->OnDrawItem
        = [this](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState state) {
              ZeichneEintrag(index, rect, state.Contains(odSelected));
          };
    LBFerien->OnChanged = [this](QObject *) {
        // While editing, a list message must not replace FAktInfo, because OKKlick saves the
        // inputs into that entry.
        if (!FEditMode)
            Zeige(static_cast<TFerienInfo *>(LBFerien->Data()));
    };
    connect(LBFerien, &QListWidget::itemDoubleClicked, this, [this] {
        // Going through the button applies its conditions to the double click too: an entry is
        // shown, no editing, no print file.
        if (BtnAendern->isEnabled())
            BtnAendern->click();
    });
    CBBundesland->OnChange = [this](QObject *) {
        if (CBBundesland->currentIndex() < 0)
            return;
        FBundesland = TOrgEinheit(CBBundesland->Value());
        // The entry shown belongs to the Bundesland just left, so it is dropped before
        // ListeFuellen tries to select it again.
        FAktInfo = nullptr;
        ListeFuellen();
        StandardSchritt();
    };
    connect(CBDefBundesland, &QCheckBox::clicked, this, [this] {
        // The box can set the default but not take it away. Once ticked it is disabled, and the
        // default moves by ticking it at another Bundesland.
        if (!CBDefBundesland->isChecked())
            return;
        Optionen().Bundesland = uint8_t(FBundesland);
        CBDefBundesland->setEnabled(false);
    });
    connect(BtnNeu, &QPushButton::clicked, this, [this] { NeuKlick(); });
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        if (!FAktInfo || FEditMode || DruckdateiGeladen())
            return;
        SetEditMode(true);
        Eingaben->EdtName->setFocus();
    });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { LoeschenKlick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKKlick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelKlick(); });
    connect(BtnDelOld, &QPushButton::clicked, this, [this] { AlteLoeschen(); });
    connect(BtnImport, &QPushButton::clicked, this, [this] { Importieren(); });
    BtnSchliessen->OnClick = [this](QObject *) {
        if (BtnSchliessen->isEnabled())
            accept();
    };
    // Enter can reach this button while browsing as well; OKKlick then returns without doing
    // anything.
    BtnOK->setDefault(true);
}

TDlgFerien::~TDlgFerien() = default;

// The dialog's result is ignored and true is returned in each case: the changes are already in the
// collection, and Beende decides by FChanged alone whether to write.
bool TDlgFerien::Execute(QWidget *Parent, int32_t StartJahr)
{
    TDlgFerien dialog(Parent, StartJahr);
    dialog.Starte();
    ZeigeDatenDialog(dialog);
    dialog.Beende();
    return true;
}

// Chooses the Bundesland, fills the list and starts in browsing mode with no entry shown.
void TDlgFerien::Starte()
{
    const int land = Optionen().Bundesland;
    // A stored value outside DE_BW to DE_TH gives DE_NW. StandardSchritt compares with the stored
    // value, so the box then appears unticked and DE_NW can be made the default.
    FBundesland = land >= DE_BW && land <= DE_TH ? TOrgEinheit(land) : DE_NW;
    {
        // FBundesland is set already and the list is filled below, so the box need not report the
        // change.
        const QSignalBlocker stumm(CBBundesland);
        CBBundesland->SetValue(FBundesland);
    }
    StandardSchritt();
    ListeFuellen();
    Zeige(nullptr);
    FChanged = false;
    SetEditMode(false);
}

// One write for the whole session, however many entries changed; none when nothing did.
void TDlgFerien::Beende()
{
    if (FChanged)
        SchreibeBestand(Schulferien(), this);
}

// Ticked and disabled when the shown Bundesland is the default, otherwise unticked and free to
// tick unless a print file is loaded.
void TDlgFerien::StandardSchritt()
{
    const bool standard = FBundesland == TOrgEinheit(Optionen().Bundesland);
    const QSignalBlocker stumm(CBDefBundesland);
    CBDefBundesland->setChecked(standard);
    CBDefBundesland->setEnabled(!standard && !DruckdateiGeladen());
}

// Rebuilds the list for FBundesland and keeps FAktInfo selected if it is still among the rows.
// Callers must clear FAktInfo first when its entry has been deleted.
void TDlgFerien::ListeFuellen()
{
    TStrings eintraege;
    Schulferien().FillStrings(eintraege, FBundesland);
    {
        const QSignalBlocker stumm(LBFerien);
        // OnChanged is taken out besides blocking the Qt signals. A call during clear or AddItem
        // would run Zeige and overwrite FAktInfo before it is selected again.
        auto nachricht = std::move(LBFerien->OnChanged);
        LBFerien->clear();
        for (int32_t i = 0; i < eintraege.Count(); ++i)
            LBFerien->AddItem(eintraege.Strings(i), eintraege.Objects(i));
        if (FAktInfo)
            LBFerien->SetData(FAktInfo);
        LBFerien->OnChanged = std::move(nachricht);
    }
    // The list was silent, so the panel is updated by hand; an entry that is not in the list gives
    // an empty panel.
    Zeige(FAktInfo && LBFerien->Data() == FAktInfo ? FAktInfo : nullptr);
}

QString TDlgFerien::ZeilenText(int32_t Index) const
{
    const auto *info = static_cast<const TFerienInfo *>(LBFerien->ItemData(Index));
    return info ? info->NameUndJahr() : QString();
}

// Goes by the end year, as AlteLoeschen does. In 2025 an entry ending in 2024 is old, while one
// running from December 2024 into January 2025 is not.
bool TDlgFerien::IstAlt(int32_t Index) const
{
    const auto *info = static_cast<const TFerienInfo *>(LBFerien->ItemData(Index));
    return info && info->FEndeJahr < TClock::Today().year();
}

void TDlgFerien::ZeichneEintrag(int32_t Index, const QRect &Rect, bool Ausgewaehlt)
{
    QPainter *painter = LBFerien->Canvas().Painter;
    if (!painter)
        return;
    painter->fillRect(Rect, LBFerien->Canvas().Brush);
    // Past entries get their own colour unless selected, where the list's font colour is kept for
    // the selection background.
    painter->setPen(!Ausgewaehlt && IstAlt(Index) ? VergangenFarbe()
                                                  : LBFerien->Canvas().FontColor);
    painter->setFont(LBFerien->Canvas().Font);
    // Two pixels of margin on each side, and the text is shortened to what remains: a row 280 wide
    // leaves 276.
    const QRect innen = Rect.adjusted(2, 0, -2, 0);
    const QFontMetrics metrik(LBFerien->Canvas().Font);
    painter->drawText(innen, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrik.elidedText(ZeilenText(Index), Qt::ElideRight, innen.width()));
}

// Makes Info the current entry, null meaning none. FEditMode must already have its new value,
// because the two buttons are derived from it here.
void TDlgFerien::Zeige(TFerienInfo *Info)
{
    FAktInfo = Info;
    Eingaben->Lade(Info);
    const bool an = Info && !FEditMode && !DruckdateiGeladen();
    BtnAendern->setEnabled(an);
    BtnLoeschen->setEnabled(an);
}

// Editing locks the list, the Bundesland and closing, so the entry being edited cannot change
// underneath; browsing locks the input panel instead.
void TDlgFerien::SetEditMode(bool An)
{
    FEditMode = An;
    const bool druck = DruckdateiGeladen();
    BtnSchliessen->setEnabled(!An);
    LBFerien->setEnabled(!An);
    PnBundesland->SetEnabled(!An);
    if (!An)
        StandardSchritt();
    BtnNeu->setEnabled(!An && !druck);
    BtnImport->setEnabled(!An && !druck);
    BtnDelOld->setEnabled(!An && !druck);
    BtnAendern->setEnabled(!An && FAktInfo && !druck);
    BtnLoeschen->setEnabled(!An && FAktInfo && !druck);
    PnInfo->SetEnabled(An);
}

// Prepares an entry outside the collection and opens it for editing. With FStartJahr 2026 it
// starts and ends on 1 January 2026.
void TDlgFerien::NeuKlick()
{
    if (FEditMode || DruckdateiGeladen())
        return;
    FNeu = std::make_unique<TFerienInfo>(FBundesland);
    FNeu->FFerienArt = faAnwender;
    // The open calendar's first year, not the year of today.
    FNeu->FStartTag = FNeu->FEndeTag = 1;
    FNeu->FStartMonat = FNeu->FEndeMonat = 1;
    FNeu->FStartJahr = FNeu->FEndeJahr = uint16_t(FStartJahr);
    FNeu->FAnzeigen = true;
    FNeu->FBrutto = false;
    FNeu->FFarbe = NeueEintragsFarbe();
    // Set ahead of Zeige, which would otherwise enable "Ändern" and "Löschen" for an entry that is
    // not in the collection yet.
    FEditMode = true;
    Zeige(FNeu.get());
    SetEditMode(true);
    Eingaben->EdtName->setFocus();
}

// Saves the inputs into the current entry. A name of blanks alone counts as empty: the message
// appears and editing goes on.
void TDlgFerien::OKKlick()
{
    if (!FEditMode || !FAktInfo)
        return;
    if (Eingaben->EdtName->text().trimmed().isEmpty()) {
        MsgNameLeer->Execute();
        Eingaben->EdtName->setFocus();
        return;
    }
    TFerienInfo *info = FAktInfo;
    Eingaben->Speichere(*info);
    info->UpdateStartEnde(); // over the holidays of its state
    // release passes ownership to the collection and leaves FNeu null, so a later edit of an
    // existing entry takes the other branch.
    if (FNeu)
        Schulferien().AddInfo(FNeu.release());
    else
        Schulferien().Einordnen(info);
    FChanged = true;
    // Cleared before ListeFuellen, whose call of Zeige sets the buttons by it.
    FEditMode = false;
    FAktInfo = info;
    ListeFuellen();
    SetEditMode(false);
}

// Leaves editing without saving. The inputs are written to an entry in OKKlick, so reloading the
// list's current entry brings its old values back.
void TDlgFerien::CancelKlick()
{
    FNeu.reset();
    FEditMode = false;
    // After the reset FAktInfo may still point to the discarded entry; this call replaces it
    // before it is used again.
    Zeige(static_cast<TFerienInfo *>(LBFerien->Data()));
    SetEditMode(false);
}

void TDlgFerien::LoeschenKlick()
{
    TFerienInfo *info = FAktInfo;
    if (!info || FEditMode || DruckdateiGeladen())
        return;
    // Anything but an explicit yes keeps the entry.
    if (DlgLoeschen->ExecuteParams({info->FName}) != mrYes)
        return;
    Schulferien().DeleteInfo(info);
    // Must precede ListeFuellen, which would otherwise look for the deleted entry.
    FAktInfo = nullptr;
    FChanged = true;
    ListeFuellen();
    SetEditMode(false);
}

// Deletes entries whose end year lies before the current one, for the shown Bundesland or, if
// ticked in the question, for all of them.
void TDlgFerien::AlteLoeschen()
{
    if (FEditMode || DruckdateiGeladen())
        return;
    // Each question starts with the narrower choice, whatever was ticked the last time.
    DlgDeleteOld->CheckBoxChecked = false;
    if (DlgDeleteOld->Execute() != mrYes)
        return;
    const bool alle = DlgDeleteOld->CheckBoxChecked;
    const int jahr = TClock::Today().year();
    // Collected first and deleted afterwards, because deleting inside the index loop would move
    // later entries forward: with entry 3 gone, the former entry 4 would be skipped.
    std::vector<TFerienInfo *> alt;
    for (int32_t i = 0; i < Schulferien().Count(); ++i) {
        TFerienInfo *info = Schulferien().Items(i);
        if (info->FEndeJahr < jahr && (alle || info->FBundesland == FBundesland))
            alt.push_back(info);
    }
    // Nothing found leaves FChanged alone, so no write follows from this.
    if (alt.empty())
        return;
    for (TFerienInfo *info : alt) {
        if (info == FAktInfo)
            FAktInfo = nullptr;
        Schulferien().DeleteInfo(info);
    }
    FChanged = true;
    ListeFuellen();
    SetEditMode(false);
}

// Reads a chosen file into the collection. Import gets a callback that puts the question for a
// year to the user and returns true to go on.
void TDlgFerien::Importieren()
{
    if (FEditMode || DruckdateiGeladen())
        return;
    const QString datei
        = WaehleDatei(this,
                      {QStringLiteral("Schulferien importieren ..."),
                       QStringLiteral("Schulferien-Daten|*.pvsf"), QStringLiteral("pvsf"), false});
    if (datei.isEmpty())
        return;
    const TSFImportError fehler = Schulferien().Import(
        datei, [this](int Jahr) { return DlgImport->ExecuteParams({int64_t(Jahr)}) == mrYes; });
    switch (fehler) {
    case sfieNoError:
        // The import may have replaced the entry shown, so the pointer is dropped before the list
        // is rebuilt.
        FAktInfo = nullptr;
        ListeFuellen();
        MsgImportOK->Execute();
        FChanged = true;
        break;
    // Ends without a message and without marking a change.
    case sfieNoImport:
        break;
    case sfieWrongFile:
        MsgImportError->ExecuteParams(
            {QFileInfo(datei).fileName(),
             QStringLiteral("Die Datei hat falschen Inhalt oder falsches Format.")});
        break;
    case sfieReadError:
        MsgImportError->ExecuteParams({QFileInfo(datei).fileName(),
                                       QStringLiteral("Es kam zu einem allgemeinen Lesefehler.")});
        break;
    }
}

void TDlgFerien::closeEvent(QCloseEvent *Event)
{
    // SetEditMode disables this button during editing, so its state also keeps the window from
    // being closed then.
    if (!BtnSchliessen->isEnabled()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

// Esc works in two steps: the first press discards the edit and stays in the dialog, the next one
// closes it.
void TDlgFerien::reject()
{
    if (FEditMode) {
        CancelKlick();
        return;
    }
    QDialog::reject();
}

} // namespace opv
