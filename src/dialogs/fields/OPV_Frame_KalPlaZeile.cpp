/*
 * Edits the planner rows of a calendar field one at a time: the number input picks a row,
 * LoadZeile() shows it, and the handlers write edits straight into the row object. Zeile() turns
 * the current number into a row on each access. FUpdating is set while code fills the controls, so
 * that their handlers neither store nor report. FMustUpdate puts off loading while the frame is
 * hidden. Head text is stored at once but reported through a timer, which CommitText() has to
 * flush before another row or field becomes current.
 */
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"

#include "base/SortList.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "dialogs/fields/PlanerSchrift.h"
#include "document/OPV_KalPlanerStuff.h"
#include "props/FrameEingaben.h"
#include "props/FrameHelpers.h"
#include "text/FontInfo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

// kpiLeer and kinds without a case of their own get the general caption, which the tick box also
// carries before a field is loaded.
QString InhaltCaption(TKalPlanerInh Inhalt)
{
    switch (Inhalt) {
    case kpiPersZeitplan:
        return QStringLiteral("Termine von Person:");
    case kpiPersResBeleg:
        return QStringLiteral("Belegung durch Person:");
    case kpiResBelgung:
        return QStringLiteral("Belegung der Ressource:");
    case kpiSchulfereien:
        return QStringLiteral("Ferien des Bundeslandes:");
    default:
        return QStringLiteral("Zeile hat folgenden Inhalt:");
    }
}

// Puts the number of the state itself into the object slot of a list entry. The pointer is only
// compared and cast back in StoreInhalt, never dereferenced: number 3 becomes pointer value 3. The
// entries from FuelleBundeslaender have to use the same encoding for the search to match.
void *LandObjekt(TOrgEinheit Land)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(Land));
}

} // namespace

// Creates the controls first and connects the handlers afterwards, so the starting values set here
// reach no handler.
TFraKalPlaZeile::TFraKalPlaZeile(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraKalPlaZeile"));
    const TPlanerSeite seite
        = BauePlanerSeite(this, QStringLiteral("SBZeilen"), QStringLiteral("PnKalPlaZeile"),
                          QStringLiteral("Zeile:"), QStringLiteral("IIKPZeile"));
    SBZeilen = seite.Scroll;
    IIKPZeile = seite.Nummer;
    QWidget *innen = seite.Innen;
    QVBoxLayout *spalte = seite.Spalte;

    const TPlanerKopf zek
        = BauePlanerKopf(innen, QStringLiteral("Alternative Angaben zum Zeilenkopf:"),
                         QStringLiteral("GBKPZeilenkopf"), QStringLiteral("EdtKPAltZeKText"),
                         QStringLiteral("Zek"), QStringLiteral("Zeilenkopfzelle füllen:"));
    EdtKPAltZeKText = zek.Text;
    FraZekSchrift = zek.Schrift;
    FraZekFuellung = zek.Fuellung;
    spalte->addWidget(zek.Box);

    auto *gbZeile = new QGroupBox(QStringLiteral("Eigenschaften der Zeile:"), innen);
    gbZeile->setObjectName(QStringLiteral("GBKPZeile"));
    auto *zeileSpalte = new QVBoxLayout(gbZeile);
    auto *farbZeile = new QHBoxLayout;
    CBKPFuellen = new QCheckBox(QStringLiteral("Andere Füllfarbe für Markierung:"), gbZeile);
    CBKPFuellen->setObjectName(QStringLiteral("CBKPFuellen"));
    CBoxKPFuellFarbe = new TOrvColorBox(gbZeile);
    CBoxKPFuellFarbe->setObjectName(QStringLiteral("CBoxKPFuellFarbe"));
    CBoxKPFuellFarbe->setMinimumSize(120, 28);
    CBoxKPFuellFarbe->OnBtnClick = AskFrameColor;
    farbZeile->addWidget(CBKPFuellen);
    farbZeile->addWidget(CBoxKPFuellFarbe, 1);
    zeileSpalte->addLayout(farbZeile);
    // The row's cell font is kept in the data but not offered: the group stays hidden.
    FraZellSchrift = new TPlanerSchrift(QStringLiteral("Zell"), gbZeile);
    FraZellSchrift->hide();
    spalte->addWidget(gbZeile);

    CBKPHatInhalt = new QCheckBox(InhaltCaption(kpiLeer), innen);
    CBKPHatInhalt->setObjectName(QStringLiteral("CBKPHatInhalt"));
    spalte->addWidget(CBKPHatInhalt);
    CBKPZeInhalt = new TDataComboBox(innen);
    CBKPZeInhalt->setObjectName(QStringLiteral("CBKPZeInhalt"));
    CBKPZeInhalt->SetDropDownCount(16);
    spalte->addWidget(CBKPZeInhalt);

    auto *knoepfe = new QHBoxLayout;
    BtnZeileEinfuegen = new QPushButton(QStringLiteral("Zeile einfügen"), innen);
    BtnZeileEinfuegen->setObjectName(QStringLiteral("BtnZeileEinfuegen"));
    BtnZeileEinfuegen->setToolTip(
        QStringLiteral("Fügt eine neue Zeile an\nder aktuellen Position ein."));
    BtnZeileEntfernen = new QPushButton(QStringLiteral("Zeile entfernen"), innen);
    BtnZeileEntfernen->setObjectName(QStringLiteral("BtnZeileEntfernen"));
    BtnZeileEntfernen->setToolTip(QStringLiteral("Entfernt die aktuell\nangezeigte Zeile."));
    // Stays off until a field with more than one row is loaded, because the last row cannot be
    // removed.
    BtnZeileEntfernen->setEnabled(false);
    knoepfe->addWidget(BtnZeileEinfuegen);
    knoepfe->addWidget(BtnZeileEntfernen);
    spalte->addLayout(knoepfe);
    spalte->addStretch(1);

    // Each keystroke restarts this timer, so a run of typing is reported once after a pause. Only
    // the report waits; the row already holds the text.
    TimerText = PlanerTextTimer(this, [this] {
        // The report belongs to the field the text was typed into.
        if (FTextFeld && FTextFeld == FFeld)
            Changed();
        FTextFeld = nullptr;
    });

    IIKPZeile->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        const int32_t nr = IIKPZeile->Value();
        if (nr < IIKPZeile->Min() || nr > IIKPZeile->Max())
            return;
        // Has to come before the number changes, so that listeners asking for the current row
        // still get the one the text was typed into.
        CommitText();
        // The input counts from 1 and the field from 0: entering 3 selects row index 2.
        FAktZeile = nr - 1;
        LoadZeile();
    };
    // textChanged is also emitted when LoadZeile sets the text. The FUpdating test keeps that from
    // being stored and reported as typing.
    connect(EdtKPAltZeKText, &QLineEdit::textChanged, this, [this](const QString &Text) {
        TKalPlaZeile *zeile = Zeile();
        if (FUpdating || !zeile)
            return;
        zeile->FZekText = Text;
        FTextFeld = FFeld;
        TimerText->start();
    });
    // LoadZeile hands the font and fill frames the addresses of the row's own objects, so there is
    // nothing to copy back here and only the report remains.
    FraZekSchrift->OnChanged = [this](QObject *) {
        Changed();
    };
    FraZekFuellung->OnChanged = [this](QObject *) {
        Changed();
    };
    FraZellSchrift->OnChanged = [this](QObject *) {
        Changed();
    };
    // Unlike toggled, clicked is not emitted by setChecked, so loading a row does not end up here.
    // The colour box follows the tick even when there is no row to store it in.
    connect(CBKPFuellen, &QCheckBox::clicked, this, [this] {
        CBoxKPFuellFarbe->SetEnabled(CBKPFuellen->isChecked());
        TKalPlaZeile *zeile = Zeile();
        if (FUpdating || !zeile)
            return;
        zeile->FFuellen = CBKPFuellen->isChecked();
        Changed();
    });
    CBoxKPFuellFarbe->OnChanged = [this](QObject *) {
        TKalPlaZeile *zeile = Zeile();
        if (FUpdating || !zeile)
            return;
        zeile->FFuellFarbe = CBoxKPFuellFarbe->GPColor();
        Changed();
    };
    connect(CBKPHatInhalt, &QCheckBox::clicked, this, [this] {
        TKalPlaZeile *zeile = Zeile();
        if (FUpdating || !zeile)
            return;
        zeile->FHatInhalt = CBKPHatInhalt->isChecked();
        CBKPZeInhalt->setEnabled(zeile->FHatInhalt);
        Changed();
    });
    CBKPZeInhalt->OnChange = [this](QObject *) {
        if (FUpdating || !Zeile())
            return;
        StoreInhalt();
        Changed();
    };
    connect(BtnZeileEinfuegen, &QPushButton::clicked, this, [this] { ZeileEinfuegen(); });
    connect(BtnZeileEntfernen, &QPushButton::clicked, this, [this] { ZeileEntfernen(); });
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
}

TFraKalPlaZeile::~TFraKalPlaZeile() = default;

// Gives nullptr while a load is pending: FFeld is then already the new field, but the controls
// still show the former one, and an edit would land in the wrong data. The range check also turns
// a number left over from a longer list into nullptr.
TKalPlaZeile *TFraKalPlaZeile::Zeile() const
{
    if (!FFeld || FMustUpdate)
        return nullptr;
    const TKalPlanerInfos &infos = FFeld->KalPlaInfos();
    return FAktZeile >= 0 && FAktZeile < infos.Count() ? &infos.Zeile(FAktZeile) : nullptr;
}

TKalPlaZeile *TFraKalPlaZeile::AktKPZeile() const
{
    return Zeile();
}

// Makes the timer's report early; with no report pending it only clears FTextFeld. Switching rows
// or fields, inserting and removing all call it before they touch FFeld, FAktZeile or the list of
// rows.
void TFraKalPlaZeile::CommitText()
{
    if (TimerText->isActive()) {
        TimerText->stop();
        if (FTextFeld && FTextFeld == FFeld)
            Changed();
    }
    FTextFeld = nullptr;
}

void TFraKalPlaZeile::SetInfos(TFeldKalender *Feld)
{
    CommitText();
    FFeld = Feld;
    // No row is current until LoadFeld picks one, so AktZeilenNr() gives -1 while the load waits
    // for the frame to be shown.
    FAktZeile = -1;
    if (isVisible()) {
        FMustUpdate = false;
        LoadFeld();
    } else {
        FMustUpdate = true;
    }
}

void TFraKalPlaZeile::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate) {
        // Cleared before the load, because Zeile() and ChangeKalPlanerInh() give up while it is
        // set and the controls would stay unfilled.
        FMustUpdate = false;
        LoadFeld();
    }
}

void TFraKalPlaZeile::LoadFeld()
{
    if (!FFeld)
        return;
    const int32_t anzahl = FFeld->KalPlaInfos().Count();
    FAktZeile = anzahl > 0 ? 0 : -1;
    FUpdating = true;
    // The input keeps a range of 1 to 1 when the field has no rows; FAktZeile is then -1, which is
    // what tells the two cases apart.
    IIKPZeile->SetMax(std::max(1, anzahl));
    IIKPZeile->SetValue(1);
    FUpdating = false;
    BtnZeileEntfernen->setEnabled(anzahl > 1);
    // Fills the content list for the field's kind. This has to precede LoadZeile, which only
    // selects in the list and does not refill it.
    ChangeKalPlanerInh(Zeile());
    LoadZeile();
}

void TFraKalPlaZeile::UpdateZeilen(int32_t Zeilen)
{
    if (!FFeld || FMustUpdate)
        return;
    CommitText();
    // The smaller of the announced and the present count is used, so no number can be chosen that
    // the field has no row for.
    const int32_t anzahl = std::min(Zeilen, FFeld->KalPlaInfos().Count());
    FUpdating = true;
    IIKPZeile->SetMax(std::max(1, anzahl));
    // With row index 4 current and 3 rows left, the index becomes 2 and the input shows 3.
    FAktZeile = anzahl > 0 ? std::clamp(FAktZeile, 0, anzahl - 1) : -1;
    IIKPZeile->SetValue(FAktZeile + 1);
    FUpdating = false;
    BtnZeileEntfernen->setEnabled(anzahl > 1);
    LoadZeile();
}

// Each entry carries its person, resource or state as its object, and selecting and storing go by
// that object, not by the text. Persons and resources are listed for the current appointment
// group; kpiLeer leaves the list empty.
void TFraKalPlaZeile::FillInhaltListe()
{
    CBKPZeInhalt->clear();
    if (!FFeld)
        return;
    TStrings eintraege;
    switch (FFeld->KalPlaInfos().FKalPlanerInh) {
    case kpiPersZeitplan:
    case kpiPersResBeleg:
        Personen().FuelleListe(eintraege, AktTerminGruppe());
        break;
    case kpiResBelgung:
        Ressourcen().FuelleListe(eintraege, AktTerminGruppe());
        break;
    case kpiSchulfereien:
        FuelleBundeslaender(eintraege);
        break;
    default:
        break;
    }
    for (int32_t i = 0; i < eintraege.Count(); ++i)
        CBKPZeInhalt->Items().AddObject(eintraege.Strings(i), eintraege.Objects(i));
}

// Needs FFeld set and the list already filled for the same content kind, since the object is
// looked up among the present entries. The row itself is not changed.
void TFraKalPlaZeile::SelectInhalt(const TKalPlaZeile &Zeile)
{
    void *objekt = nullptr;
    switch (FFeld->KalPlaInfos().FKalPlanerInh) {
    case kpiPersZeitplan:
    case kpiPersResBeleg:
        objekt = Zeile.FPersonInfo;
        break;
    case kpiResBelgung:
        objekt = Zeile.FRessource;
        break;
    case kpiSchulfereien:
        objekt = LandObjekt(Zeile.FBundesland);
        break;
    default:
        break;
    }
    CBKPZeInhalt->setCurrentIndex(CBKPZeInhalt->Items().IndexOfObject(objekt));
}

// Writes only the member that belongs to the current kind; the other content members of the row
// keep their values. The casts rely on the list having been filled for that same kind. Without a
// selected entry nothing is stored.
void TFraKalPlaZeile::StoreInhalt()
{
    TKalPlaZeile *zeile = Zeile();
    const int32_t index = CBKPZeInhalt->currentIndex();
    if (!zeile || index < 0)
        return;
    void *objekt = CBKPZeInhalt->Items().GetObject(index);
    switch (FFeld->KalPlaInfos().FKalPlanerInh) {
    case kpiPersZeitplan:
    case kpiPersResBeleg:
        zeile->FPersonInfo = static_cast<TPersonInfo *>(objekt);
        break;
    case kpiResBelgung:
        zeile->FRessource = static_cast<TRessource *>(objekt);
        break;
    case kpiSchulfereien:
        zeile->FBundesland = TOrgEinheit(reinterpret_cast<intptr_t>(objekt));
        break;
    default:
        break;
    }
}

void TFraKalPlaZeile::ChangeKalPlanerInh(TKalPlaZeile *KalPlaZeile)
{
    // A frame waiting to load does this when it loads; hidden, it stays cheap.
    if (!FFeld || FMustUpdate)
        return;
    // The former value is put back at the end instead of false, so a call made during an update
    // does not lift the caller's guard.
    const bool warUpdating = FUpdating;
    FUpdating = true;
    const TKalPlanerInh inhalt = FFeld->KalPlaInfos().FKalPlanerInh;
    CBKPHatInhalt->setText(InhaltCaption(inhalt));
    // Without a row the list keeps its choice across the refill.
    const int32_t alt = CBKPZeInhalt->currentIndex();
    // The object is remembered rather than the index, because the refilled list may have other
    // entries or another order. A row passed in overrides this choice below.
    void *altObjekt = alt >= 0 ? CBKPZeInhalt->Items().GetObject(alt) : nullptr;
    FillInhaltListe();
    if (alt >= 0)
        CBKPZeInhalt->setCurrentIndex(CBKPZeInhalt->Items().IndexOfObject(altObjekt));
    // Without a content kind there is nothing to choose, so both controls are cleared and
    // disabled; FHatInhalt in the row stays as it is.
    if (inhalt == kpiLeer) {
        CBKPHatInhalt->setChecked(false);
        CBKPHatInhalt->setEnabled(false);
        CBKPZeInhalt->setCurrentIndex(-1);
        CBKPZeInhalt->setEnabled(false);
    } else {
        CBKPHatInhalt->setEnabled(true);
        if (KalPlaZeile) {
            CBKPHatInhalt->setChecked(KalPlaZeile->FHatInhalt);
            SelectInhalt(*KalPlaZeile);
        }
        CBKPZeInhalt->setEnabled(true);
    }
    FUpdating = warUpdating;
}

// Brings the current row into the controls. For kpiLeer the content controls are left as
// ChangeKalPlanerInh set them.
void TFraKalPlaZeile::LoadZeile()
{
    TKalPlaZeile *zeile = Zeile();
    FUpdating = true;
    if (zeile) {
        if (FFeld->KalPlaInfos().FKalPlanerInh != kpiLeer) {
            CBKPHatInhalt->setChecked(zeile->FHatInhalt);
            CBKPZeInhalt->setEnabled(zeile->FHatInhalt);
            SelectInhalt(*zeile);
        }
        EdtKPAltZeKText->setText(zeile->FZekText);
        FraZekSchrift->SetFont(&zeile->ZekFont());
        FraZellSchrift->SetFont(&zeile->ZellFont());
        FraZekFuellung->SetFill(&zeile->ZekFuellung(), FFeld->Bereich());
        CBKPFuellen->setChecked(zeile->FFuellen);
        CBoxKPFuellFarbe->SetGPColor(zeile->FFuellFarbe);
    } else {
        EdtKPAltZeKText->clear();
        // The frames were given addresses inside a row, so with no row they are detached.
        FraZekSchrift->SetFont(nullptr);
        FraZellSchrift->SetFont(nullptr);
        FraZekFuellung->SetFill(nullptr, nullptr);
        CBKPFuellen->setChecked(false);
    }
    CBoxKPFuellFarbe->SetEnabled(CBKPFuellen->isChecked());
    FUpdating = false;
}

void TFraKalPlaZeile::ZeileEinfuegen()
{
    if (!FFeld || FMustUpdate)
        return;
    CommitText();
    TKalPlanerInfos &infos = FFeld->KalPlaInfos();
    // Without rows FAktZeile is -1 and becomes 0. Otherwise the new row takes the current number:
    // inserting at index 2 moves the former row 2 to index 3.
    const int32_t nr = std::clamp(FAktZeile, 0, infos.Count());
    infos.InsertZeile(nr);
    FAktZeile = nr;
    AnzahlGeaendert(infos.Count());
}

void TFraKalPlaZeile::ZeileEntfernen()
{
    TKalPlaZeile *zeile = Zeile();
    if (!zeile || FFeld->KalPlaInfos().Count() <= 1)
        return;
    // The pending report goes out while the row it concerns still exists.
    CommitText();
    TKalPlanerInfos &infos = FFeld->KalPlaInfos();
    infos.RemoveZeile(FAktZeile);
    // Removing index 4 of 5 rows selects index 3, the new last one; removing index 1 keeps 1,
    // which is now the row that followed.
    FAktZeile = std::min(FAktZeile, infos.Count() - 1);
    AnzahlGeaendert(infos.Count());
}

// Expects FAktZeile to be adjusted already. The input is set under FUpdating, as its handler would
// otherwise load the row by itself.
void TFraKalPlaZeile::AnzahlGeaendert(int32_t Anzahl)
{
    FUpdating = true;
    IIKPZeile->SetMax(Anzahl);
    IIKPZeile->SetValue(FAktZeile + 1);
    FUpdating = false;
    // Comes before the callbacks, so that listeners find the controls and the font and fill frames
    // bound to the row that is now current.
    LoadZeile();
    BtnZeileEntfernen->setEnabled(Anzahl > 1);
    if (OnZeilen)
        OnZeilen(this, Anzahl);
    Changed();
}

void TFraKalPlaZeile::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
