/*
 * Shows the periods of one appointment group, one category at a time, and lets the user add, edit,
 * copy and delete them. The base dialog runs the list and the edit mode and calls the overrides
 * here, which tie it to the shared collection behind Urlaube(). FKategorie decides both what is
 * listed and where a new period goes. A new period belongs to FNeu until Uebernehmen hands it to
 * the collection, while FKopie holds the copied one for pasting. Changes reach the collection at
 * once; Execute writes it out after the dialog has closed.
 */
#include "dialogs/data/OPV_UrlaubDlg.h"

#include "base/Clock.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "calendar/OPV_Urlaub.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/TerminFormate.h"
#include "dialogs/data/ZeitraumEingaben.h"
#include "document/EditorState.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace opv {

namespace {

const TDatenListeNamen UrlaubNamen {
    "DlgUrlaub",
    "Verwaltung der Urlaube",
    2407,
    "PnInfo",
    "BtnOK",
    "BtnCancel",
    "Übernimmt die angezeigten Informationen\r\nzum Kopieren zu einer anderen Termingruppe.",
};

} // namespace

// A StartJahr of 0 or less becomes the current year, so 2031 stays 2031 and 0 gives the year of
// today.
TDlgUrlaub::TDlgUrlaub(QWidget *Parent, int32_t StartJahr)
    : TDlgDatenListe(Parent, UrlaubNamen)
    , FStartJahr(StartJahr > 0 ? StartJahr : TClock::Today().year())
{
    PnKategorie = new TOrvPanel(this);
    PnKategorie->setObjectName(QStringLiteral("PnKategorie"));
    auto *kategorie = new QHBoxLayout(PnKategorie);
    kategorie->addWidget(new QLabel(QStringLiteral("Kategorie:"), PnKategorie));
    CBKategorie = new TMyComboBox(PnKategorie);
    CBKategorie->setObjectName(QStringLiteral("CBKategorie"));
    CBKategorie->SetStyle(csOwnerDrawFixed);
    // The row in the box equals the TUKategorie value, and the change handler casts it straight
    // back, so the rows must not be sorted or mixed with others.
    for (int i = 0; i < UKategorieAnzahl; ++i)
        CBKategorie->addItem(UKategorieName(TUKategorie(i)));
    // Set before the signal is connected, so no list is filled while the dialog is still being
    // built; FKategorie starts with the same value.
    CBKategorie->setCurrentIndex(ukUrlaub1);
    kategorie->addWidget(CBKategorie, 1);
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, PnKategorie);

    // ZeichneEintrag splits these 34 pixels into 18 for the name and 16 for the dates; change both
    // together.
    LBListe->SetItemHeight(34);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    LBListe->setFont(arial);
    BtnPaste->setToolTip(QStringLiteral("Erzeugt mit den kopierten Informationen\neinen neue "
                                        "Eintrag in der aktuellen Termingruppe\nund in der "
                                        "angezeigten Kategorie."));

    auto *raster = new QGridLayout();
    EditLayout->addLayout(raster);
    Eingaben = new TZeitraumEingaben(PnEdit, raster, [](TStaat &Staat, TOrgEinheit &Einheit) {
        // The options' holiday country and unit.
        Staat = TStaat(Optionen().FeierStaat);
        Einheit = TOrgEinheit(Optionen().FeierOEinh);
    });
    GBName = new QGroupBox(QStringLiteral("Name in markiertem Bereiche ausgeben:"), PnEdit);
    GBName->setObjectName(QStringLiteral("GBName"));
    auto *name = new QVBoxLayout(GBName);
    CBNameStart = NeuerHaken(GBName, QStringLiteral("CBNameStart"),
                             QStringLiteral("Am Anfang des markierten Bereiches"));
    CBNameMonat = NeuerHaken(GBName, QStringLiteral("CBNameMonat"),
                             QStringLiteral("Am Anfang eines neuen Monats"));
    CBNameEnde = NeuerHaken(GBName, QStringLiteral("CBNameEnde"),
                            QStringLiteral("Am Ende des markierten Bereiches"));
    for (TMyCheckBox *box : {CBNameStart, CBNameMonat, CBNameEnde})
        name->addWidget(box);
    EditLayout->addWidget(GBName);
    // Although the group is hidden here, LadeEintrag and Uebernehmen still carry the three flags
    // through its boxes, so editing a period keeps them.
    GBName->hide();

    BtnDelOld
        = NeuerKnopf(this, QStringLiteral("BtnDelOld"), QStringLiteral("Alte Einträge löschen"));
    BtnDelOld->setToolTip(QStringLiteral(
        "Löscht alle Einträge der angezeigten Liste,\ndie vor dem aktuellen Datum liegen."));
    UntenKnoepfe->addWidget(BtnDelOld);
    DlgDeleteOld = NeueMeldung(
        this, "DlgDeleteOld", QStringLiteral("Alte Einträge löschen?"), mtConfirmation,
        {QStringLiteral("Sollen alle in der Liste angezeigten Einträge gelöscht werden,"),
         QStringLiteral("deren letzter Tag bereits in der Vergangenheit liegt?")},
        true);

    LBListe->OnDrawItem
        = [this](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState state) {
              ZeichneEintrag(index, rect, state.Contains(odSelected));
          };
    connect(CBKategorie, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Qt reports -1 when the box has no current row, which is no valid category.
        if (Index < 0)
            return;
        // Must come before the refill, because FuelleListe filters by FKategorie.
        FKategorie = TUKategorie(Index);
        ListeFuellen();
        SetEditMode(false);
    });
    connect(BtnDelOld, &QPushButton::clicked, this, [this] { AlteLoeschen(); });
}

TDlgUrlaub::~TDlgUrlaub() = default;

// How the dialog was closed is not looked at: edits are already in the collection, so only
// Geaendert decides about writing.
bool TDlgUrlaub::Execute(TTerminGruppe *Gruppe, QWidget *Parent, int32_t StartJahr)
{
    TDlgUrlaub dialog(Parent, StartJahr);
    dialog.Starte(Gruppe);
    ZeigeDatenDialog(dialog);
    if (dialog.Geaendert())
        SchreibeBestand(Urlaube(), Parent);
    return true;
}

// The row methods cast each row's item data to TUrlaubInfo, so the strings have to carry those
// records as their objects.
void TDlgUrlaub::FuelleListe(TStrings &Eintraege) const
{
    Urlaube().FillStrings(Eintraege, AktGruppe(), FKategorie);
}

QString TDlgUrlaub::ZeilenName(int32_t Index) const
{
    const auto *info = static_cast<const TUrlaubInfo *>(LBListe->ItemData(Index));
    return info ? info->FName : QString();
}

QString TDlgUrlaub::ZeilenZeit(int32_t Index) const
{
    const auto *info = static_cast<const TUrlaubInfo *>(LBListe->ItemData(Index));
    if (!info)
        return {};
    return QStringLiteral("[") + KurzDatum(info->StartDate()) + QStringLiteral(" - ")
        + KurzDatum(info->EndeDate()) + QStringLiteral("]");
}

// Rounding the end down drops its time of day, so a period ending today is not yet past: with
// today as 45000, an end of 45000.5 gives false and 44999.5 gives true. A row without a record is
// never past.
bool TDlgUrlaub::IstAlt(int32_t Index) const
{
    const auto *info = static_cast<const TUrlaubInfo *>(LBListe->ItemData(Index));
    return info && std::floor(info->EndeDate()) < DateToDateTime(TClock::Today());
}

void TDlgUrlaub::ZeichneEintrag(int32_t Index, const QRect &Rect, bool Ausgewaehlt)
{
    QPainter *painter = LBListe->Canvas().Painter;
    if (!painter)
        return;
    painter->fillRect(Rect, LBListe->Canvas().Brush);
    // The colour for past periods is used on unselected rows only; a selected row keeps the list's
    // own font colour to suit its background.
    painter->setPen(!Ausgewaehlt && IstAlt(Index) ? VergangenFarbe() : LBListe->Canvas().FontColor);
    painter->setFont(LBListe->Canvas().Font);
    const QFontMetrics metrik(LBListe->Canvas().Font);
    const QRect oben(Rect.left() + 2, Rect.top(), Rect.width() - 4, Rect.height() - 16);
    painter->drawText(oben, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrik.elidedText(ZeilenName(Index), Qt::ElideRight, oben.width()));
    // QRect::bottom() is top plus height minus 1, so a row from 0 with height 34 has bottom 33 and
    // this part starts at 18, just below the name.
    const QRect unten(Rect.left() + 2, Rect.bottom() - 15, Rect.width() - 4, 16);
    painter->drawText(unten, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                      ZeilenZeit(Index));
}

// A null Eintrag leaves all three boxes unticked.
void TDlgUrlaub::LadeEintrag(void *Eintrag)
{
    const auto *info = static_cast<const TUrlaubInfo *>(Eintrag);
    Eingaben->Lade(info);
    for (TMyCheckBox *box : {CBNameStart, CBNameMonat, CBNameEnde})
        box->setChecked(false);
    if (info) {
        CBNameStart->setChecked(info->FNameStart);
        CBNameMonat->setChecked(info->FNameMonat);
        CBNameEnde->setChecked(info->FNameEnde);
    }
}

// The returned pointer stays owned by FNeu, and a further call frees the entry before it. A paste
// takes the group and category now shown, not those of the copied period.
void *TDlgUrlaub::NeuerEintrag(bool AusKopie)
{
    if (AusKopie && FKopie) {
        FNeu = std::make_unique<TUrlaubInfo>(AktGruppe(), FKategorie, *FKopie);
    } else {
        FNeu = std::make_unique<TUrlaubInfo>(AktGruppe(), FKategorie);
        // The open calendar's first year, not the year of today.
        FNeu->FStartTag = FNeu->FEndeTag = 1;
        FNeu->FStartMonat = FNeu->FEndeMonat = 1;
        FNeu->FStartJahr = FNeu->FEndeJahr = uint16_t(FStartJahr);
        FNeu->FAnzeigen = true;
        FNeu->FBrutto = false;
        FNeu->FFarbe = NeueEintragsFarbe();
    }
    return FNeu.get();
}

// The entry has not joined the collection yet, so freeing it is enough.
void TDlgUrlaub::VerwirfNeu(void *)
{
    FNeu.reset();
}

// Keeps a separate record instead of the pointer, so pasting does not depend on the original still
// existing. Eintrag must not be null.
void TDlgUrlaub::Kopieren(void *Eintrag)
{
    const auto *info = static_cast<const TUrlaubInfo *>(Eintrag);
    FKopie = std::make_unique<TUrlaubInfo>(info->FGruppe, info->FKategorie, *info);
}

bool TDlgUrlaub::Uebernehmen(void *Eintrag, bool Neu)
{
    auto *info = static_cast<TUrlaubInfo *>(Eintrag);
    // A name of blanks alone counts as empty. The check comes before anything is stored, so a
    // refused entry stays unchanged.
    if (Eingaben->EdtName->text().trimmed().isEmpty()) {
        MsgNameLeer->Execute();
        Eingaben->EdtName->setFocus();
        return false;
    }
    Eingaben->Speichere(*info);
    info->FNameStart = CBNameStart->isChecked();
    info->FNameMonat = CBNameMonat->isChecked();
    info->FNameEnde = CBNameEnde->isChecked();
    // Has to follow the storing of the inputs and precede the filing below, so that the collection
    // sees the new start and end.
    info->UpdateStartEnde();
    // release() gives the new record to the collection; if FNeu kept it too, it would be freed
    // twice. An existing record is already in the collection and is only filed again.
    if (Neu && FNeu.get() == info)
        Urlaube().AddInfo(FNeu.release());
    else
        Urlaube().Einordnen(info);
    return true;
}

void TDlgUrlaub::Loeschen(void *Eintrag)
{
    auto *info = static_cast<TUrlaubInfo *>(Eintrag);
    // With a print file loaded the question is not even asked.
    if (DruckdateiGeladen() || DlgLoeschen->ExecuteParams({info->FName}) != mrYes)
        return;
    Urlaube().DeleteInfo(info);
    OhneEintragNeu();
}

QWidget *TDlgUrlaub::ErstesEingabefeld() const
{
    return Eingaben->EdtName;
}

void TDlgUrlaub::Aktualisiere()
{
    const bool aus = !EditMode();
    // Choosing another category refills the list and ends the edit mode, so the box is locked
    // while an entry is being edited.
    PnKategorie->SetEnabled(aus);
    BtnDelOld->setEnabled(aus && !DruckdateiGeladen());
}

void TDlgUrlaub::AlteLoeschen()
{
    if (EditMode() || DruckdateiGeladen() || DlgDeleteOld->Execute() != mrYes)
        return;
    const TDateTime heute = DateToDateTime(TClock::Today());
    // Gathers the records first and deletes afterwards, so the loop never reads a row whose record
    // is already gone. Only listed rows are visited, so other categories keep their past periods.
    std::vector<TUrlaubInfo *> alt;
    for (int32_t i = 0; i < LBListe->count(); ++i) {
        auto *info = static_cast<TUrlaubInfo *>(LBListe->ItemData(i));
        if (info && std::floor(info->EndeDate()) < heute)
            alt.push_back(info);
    }
    if (alt.empty())
        return;
    for (TUrlaubInfo *info : alt)
        Urlaube().DeleteInfo(info);
    OhneEintragNeu();
}

} // namespace opv
