/*
 * Lets the user shift the days of a cyclic appointment, either by weekday or one by one, on a
 * private copy of it. Lade fills the controls from FKopie, the handlers write changes into FKopie
 * and FZeilen, and Uebernimm carries the ticks into the copy and the copy back to the caller. The
 * row number in CLBAusgTermine is also the index into FZeilen, so both must be filled together and
 * in the same order. FLaedt is set while code changes controls, so that handlers do not take this
 * for user input.
 */
#include "dialogs/data/OPV_ZTermineAusnahmenDlg.h"

#include "base/Optionen.h"
#include "calendar/OPV_Bundeslaender.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/TerminFormate.h"
#include "props/FrameEingaben.h"

#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

QString WochentagVon(TDateTime Tag)
{
    // Qt counts Monday as 1 to Sunday as 7, while the weekdays here start with Monday as 0, hence
    // the minus 1. The floor drops the time of day before the conversion.
    return WochentagName(DateTimeToDate(std::floor(Tag)).dayOfWeek() - 1);
}

} // namespace

// Wochentag + Tage is handed on without a wrap: with weekdays 0 to 6 and shifts of -6 to 6,
// WochentagName receives values from -6 to 12. Weekday 2 with 3 days gives "--> " and the name for
// 5.
QString VerschiebungsText(int Wochentag, int32_t Tage)
{
    if (Tage == 0)
        return QString();
    return (Tage < 0 ? QStringLiteral("<-- ") : QStringLiteral("--> "))
        + WochentagName(Wochentag + Tage);
}

// Builds the controls first and connects the handlers at the end, so the start values set on the
// way do not reach them. The controls belong to their Qt parents; the members are plain pointers
// to them. Nothing is shown of an appointment until Lade has run.
TDlgZTermineAusnahmen::TDlgZTermineAusnahmen(QWidget *Parent)
    : QDialog(Parent)
    , FKopie(std::make_unique<TZTerminInfo>())
{
    setObjectName(QStringLiteral("DlgZTermineAusnahmen"));
    setWindowTitle(QStringLiteral("Ausnahmen festlegen:"));
    setProperty("HelpContext", 2420);
    auto *haupt = new QVBoxLayout(this);
    LbZeitraum = new QLabel(this);
    LbZeitraum->setObjectName(QStringLiteral("LbZeitraum"));
    LbTermin = new QLabel(this);
    LbTermin->setObjectName(QStringLiteral("LbTermin"));
    haupt->addWidget(LbZeitraum);
    haupt->addWidget(LbTermin);
    haupt->addWidget(new QLabel(QStringLiteral("Termin verschiebt sich, wenn er ...."), this));
    auto *mitte = new QHBoxLayout();
    GBWochentage = new QGroupBox(QStringLiteral("... auf einen dieser Wochentage fällt:"), this);
    GBWochentage->setObjectName(QStringLiteral("GBWochentage"));
    auto *wochentage = new QGridLayout(GBWochentage);
    // The run of blanks is the room for the number input and is measured below, so changing this
    // text also moves and resizes the input. The first 'T' must stay that of "Tage", because the
    // search for the right edge stops there.
    const QString format = QStringLiteral("um            Tage: %s");
    for (int i = 0; i < 7; ++i) {
        const QString tag = WochentagName(i);
        auto *haken = new TMyCheckBox(GBWochentage);
        haken->setObjectName(QStringLiteral("CB") + tag);
        haken->setText(tag + QLatin1Char(':'));
        auto *label = new TFormatLabel(GBWochentage);
        label->setObjectName(QStringLiteral("Lb") + tag);
        label->SetFormat(format);
        label->Values({QString()});
        label->setMinimumSize(220, 24);
        // The input stands in the gap of the label's text.
        auto *zahl = new TIntInput(label);
        zahl->setObjectName(QStringLiteral("II") + tag);
        // Six days either way is the limit, as a shift by seven would end on the same weekday
        // again.
        zahl->SetMin(-6);
        zahl->SetMax(6);
        zahl->SetValue(0);
        // The input fills the gap between "um" and "Tage".
        const QFontMetrics metrik(label->font());
        const int links = metrik.horizontalAdvance(QStringLiteral("um "));
        const int rechts = metrik.horizontalAdvance(format.left(format.indexOf(QLatin1Char('T'))));
        // With 20 pixels for "um " and 80 up to the "T", the input gets 80 - 20 - 2 = 58 pixels.
        // In a small font the width does not drop below 36.
        zahl->setFixedSize(std::max(36, rechts - links - 2), 22);
        zahl->move(links, 1);
        CBWochentag[size_t(i)] = haken;
        IIWochentag[size_t(i)] = zahl;
        LbWochentag[size_t(i)] = label;
        wochentage->addWidget(haken, i, 0);
        wochentage->addWidget(label, i, 1);
    }
    mitte->addWidget(GBWochentage);
    auto *rechts = new QVBoxLayout();
    auto *tageGruppe
        = new QGroupBox(QStringLiteral("... auf einen der markierten Termine fällt:"), this);
    auto *tageLayout = new QVBoxLayout(tageGruppe);
    CLBAusgTermine = new QListWidget(tageGruppe);
    CLBAusgTermine->setObjectName(QStringLiteral("CLBAusgTermine"));
    CLBAusgTermine->setMinimumWidth(300);
    tageLayout->addWidget(CLBAusgTermine);
    rechts->addWidget(tageGruppe, 1);
    GBAusgewaehlt = new QGroupBox(QStringLiteral("Der ausgewählte Termin ..."), this);
    GBAusgewaehlt->setObjectName(QStringLiteral("GBAusgewaehlt"));
    auto *auswahl = new QGridLayout(GBAusgewaehlt);
    LbAm = new QLabel(GBAusgewaehlt);
    LbAm->setObjectName(QStringLiteral("LbAm"));
    LbAuf = new QLabel(GBAusgewaehlt);
    LbAuf->setObjectName(QStringLiteral("LbAuf"));
    DTPAltTermin = new TDateTimePicker(GBAusgewaehlt);
    DTPAltTermin->setObjectName(QStringLiteral("DTPAltTermin"));
    BtnAltTermin = MonatKnopf(GBAusgewaehlt, QStringLiteral("BtnAltTermin"));
    auswahl->addWidget(LbAm, 0, 0, 1, 3);
    auswahl->addWidget(LbAuf, 1, 0);
    auswahl->addWidget(DTPAltTermin, 1, 1);
    auswahl->addWidget(BtnAltTermin, 1, 2);
    rechts->addWidget(GBAusgewaehlt);
    // Hidden until a row with a day of its own is selected; ZeigeAuswahl brings it up.
    GBAusgewaehlt->hide();
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);
    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    haupt->addLayout(knoepfe);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    for (int i = 0; i < 7; ++i) {
        // The clicked signal comes from the user only, not from setChecked, so loading the boxes
        // does not start a recalculation. The number inputs report through OnChangeValue, which
        // WochentagGeaendert filters by FLaedt.
        connect(CBWochentag[size_t(i)], &QCheckBox::clicked, this,
                [this] { WochentagGeaendert(); });
        IIWochentag[size_t(i)]->OnChangeValue = [this](QObject *) {
            WochentagGeaendert();
        };
    }
    connect(CLBAusgTermine, &QListWidget::currentRowChanged, this, [this] { ZeigeAuswahl(); });
    // Qt sends itemChanged for a new text or new flags as well as for a tick, so the changes made
    // by FuelleListe and SetErsatzTag are kept out by FLaedt. A real tick goes into FZeilen at
    // once, but into FKopie only with MerkeHaken.
    connect(CLBAusgTermine, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (FLaedt)
            return;
        const int zeile = CLBAusgTermine->row(item);
        if (zeile >= 0 && size_t(zeile) < FZeilen.size())
            FZeilen[size_t(zeile)].verschoben = item->checkState() == Qt::Checked;
        // A replacement day can be edited only while its row is ticked, so the box follows the
        // tick of the selected row at once.
        if (item == CLBAusgTermine->currentItem())
            GBAusgewaehlt->setEnabled(item->checkState() == Qt::Checked);
    });
    DTPAltTermin->OnChange = [this](QObject *) {
        // ZeigeAuswahl also sets this date when another row is selected; without the check,
        // showing a day would already write to it.
        if (!FLaedt)
            SetErsatzTag(DTPAltTermin->Date());
    };
    BtnAltTermin->OnClick = [this](QObject *) {
        TDlgDatumMonat::Execute(DTPAltTermin);
    };
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 560);
}

TDlgZTermineAusnahmen::~TDlgZTermineAusnahmen() = default;

// Info is changed only after the dialog was accepted; on any other result it keeps its old state
// and the copy dies with the dialog.
bool TDlgZTermineAusnahmen::Execute(TZTerminInfo &Info, QWidget *Parent)
{
    TDlgZTermineAusnahmen dialog(Parent);
    dialog.Lade(Info);
    if (ZeigeDatenDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.Uebernimm(Info);
    return true;
}

// FLaedt stays set over the whole loading, since each SetValue could otherwise write half-loaded
// weekday fields back into the copy.
void TDlgZTermineAusnahmen::Lade(const TZTerminInfo &Info)
{
    FLaedt = true;
    FKopie->Assign(Info);
    LbZeitraum->setText(QStringLiteral("Zeitraum: ") + FKopie->ZeitraumText());
    LbTermin->setText(FKopie->FText + QStringLiteral(", ") + FKopie->TerminArtText());
    for (int i = 0; i < 7; ++i) {
        CBWochentag[size_t(i)]->setChecked(FKopie->GetAusgWoTag(i));
        IIWochentag[size_t(i)]->SetValue(FKopie->GetAusgWoTage(i));
    }
    // Shifts by weekday are open for these three kinds only. This must come before SchreibeLabels,
    // which reads the enabled state of the group to enable the number inputs.
    GBWochentage->setEnabled(FKopie->FArt == ztaAlleXTage || FKopie->FArt == ztaAlleXMonate
                             || FKopie->FArt == ztaJedenXTag);
    SchreibeLabels();
    FuelleListe();
    FLaedt = false;
}

void TDlgZTermineAusnahmen::SchreibeLabels()
{
    for (int i = 0; i < 7; ++i) {
        const bool an = CBWochentag[size_t(i)]->isChecked();
        IIWochentag[size_t(i)]->setEnabled(an && GBWochentage->isEnabled());
        LbWochentag[size_t(i)]->Values({VerschiebungsText(i, IIWochentag[size_t(i)]->Value())});
    }
}

void TDlgZTermineAusnahmen::FuelleListe()
{
    // The old state is put back at the end instead of false, because Lade calls this with FLaedt
    // already set and still needs it afterwards.
    const bool laedt = FLaedt;
    FLaedt = true;
    // Replaces the contents of FZeilen, so ticks not yet passed on by MerkeHaken would be lost
    // here.
    FKopie->FuelleAusgTermine(TStaat(Optionen().FeierStaat), TOrgEinheit(Optionen().FeierOEinh),
                              FZeilen);
    CLBAusgTermine->setUpdatesEnabled(false);
    CLBAusgTermine->clear();
    for (const TAusgZTZeile &zeile : FZeilen) {
        // The constructor already appends the item to the list, so the flags and the tick that
        // follow raise itemChanged.
        auto *item = new QListWidgetItem(zeile.text, CLBAusgTermine);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(zeile.verschoben ? Qt::Checked : Qt::Unchecked);
    }
    CLBAusgTermine->setUpdatesEnabled(true);
    GBAusgewaehlt->hide();
    FLaedt = laedt;
}

void TDlgZTermineAusnahmen::ZeigeAuswahl()
{
    const int zeile = CLBAusgTermine->currentRow();
    // The row is -1 when nothing is selected, and a row may have no day object in tag; both cases
    // leave nothing to edit.
    if (zeile < 0 || size_t(zeile) >= FZeilen.size() || !FZeilen[size_t(zeile)].tag) {
        GBAusgewaehlt->hide();
        return;
    }
    const TAusgZTTag &tag = *FZeilen[size_t(zeile)].tag;
    FLaedt = true;
    LbAm->setText(QStringLiteral("... am %1, den %2  verschiebt ")
                      .arg(WochentagVon(tag.FDate), KurzDatum(tag.FDate)));
    LbAuf->setText(QStringLiteral("sich auf %1, den:").arg(WochentagVon(tag.FAltTag)));
    DTPAltTermin->SetDate(tag.FAltTag);
    FLaedt = false;
    GBAusgewaehlt->show();
    GBAusgewaehlt->setEnabled(CLBAusgTermine->item(zeile)->checkState() == Qt::Checked);
}

// Does nothing without a selected row that has a day object. The replacement is stored as a whole
// day, and the label and the row text are then read back from the stored day, so they show what it
// really holds.
void TDlgZTermineAusnahmen::SetErsatzTag(TDateTime Tag)
{
    const int zeile = CLBAusgTermine->currentRow();
    if (zeile < 0 || size_t(zeile) >= FZeilen.size() || !FZeilen[size_t(zeile)].tag)
        return;
    TAusgZTTag &tag = *FZeilen[size_t(zeile)].tag;
    tag.SetAltTag(std::floor(Tag));
    LbAuf->setText(QStringLiteral("sich auf %1, den:").arg(WochentagVon(tag.FAltTag)));
    FLaedt = true;
    CLBAusgTermine->item(zeile)->setText(tag.GetListBoxText());
    FLaedt = false;
}

// Reads the ticks from the list once more and hands all rows to the copy. The double bound keeps
// the loop inside both the rows and the list should their lengths differ.
void TDlgZTermineAusnahmen::MerkeHaken()
{
    for (size_t i = 0; i < FZeilen.size() && int(i) < CLBAusgTermine->count(); ++i)
        FZeilen[i].verschoben = CLBAusgTermine->item(int(i))->checkState() == Qt::Checked;
    FKopie->SetzteAusgTermine(FZeilen);
}

// The order matters: the copy needs the new weekday fields before the list is rebuilt from it, and
// the ticks must be saved before FuelleListe overwrites FZeilen.
void TDlgZTermineAusnahmen::WochentagGeaendert()
{
    if (FLaedt)
        return;
    for (int i = 0; i < 7; ++i) {
        FKopie->SetAusgWoTag(i, CBWochentag[size_t(i)]->isChecked());
        FKopie->SetAusgWoTage(i, IIWochentag[size_t(i)]->Value());
    }
    SchreibeLabels();
    // The checked days with their replacements stay; the unchecked ones go.
    MerkeHaken();
    FuelleListe();
}

void TDlgZTermineAusnahmen::Uebernimm(TZTerminInfo &Info)
{
    // Single ticks have reached only FZeilen so far; without this call the copy would go back
    // without the latest of them.
    MerkeHaken();
    Info.Assign(*FKopie);
}

} // namespace opv
