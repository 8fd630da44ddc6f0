/*
 * Lets the user choose which dates of a recurring appointment are left out, by rule or by ticking
 * single dates. All edits go to FKopie, and the caller's record changes only in Uebernimm after
 * the dialog was accepted. A click on a rule box stores boxes and ticks in the copy and then
 * rebuilds the date list from it. FZeilen and the rows of CLBAusgTermine match by index, so ticks
 * must be read back before either is refilled.
 */
#include "dialogs/data/OPV_WTermineAusnahmenDlg.h"

#include "base/Optionen.h"
#include "calendar/OPV_Bundeslaender.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDlgBausteine.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

// The position is the TUKategorie value used to load and store the box with this label, so the
// order must follow that enumeration. The texts are read as Latin-1.
const std::array<const char *, 10> Kategorien {"Schulferien (Allgemein)",
                                               "Sonstige Ferien",
                                               "Urlaub1",
                                               "Urlaub2",
                                               "Urlaub3",
                                               "Urlaub4",
                                               "Sonstiges 1",
                                               "Sonstiges 2",
                                               "Sonstiges 3",
                                               "Sonstiges 4"};

} // namespace

TDlgWTermineAusnahmen::TDlgWTermineAusnahmen(QWidget *Parent)
    : QDialog(Parent)
    , FKopie(std::make_unique<TWTerminInfo>())
{
    setObjectName(QStringLiteral("DlgWTermineAusnahmen"));
    setWindowTitle(QStringLiteral("Ausnahmen festlegen:"));
    setProperty("HelpContext", 2417);
    auto *haupt = new QVBoxLayout(this);
    LbZeitraum = new QLabel(this);
    LbZeitraum->setObjectName(QStringLiteral("LbZeitraum"));
    LbTermin = new QLabel(this);
    LbTermin->setObjectName(QStringLiteral("LbTermin"));
    haupt->addWidget(LbZeitraum);
    haupt->addWidget(LbTermin);
    haupt->addWidget(new QLabel(QStringLiteral("Termin fällt aus, wenn er ...."), this));
    auto *mitte = new QHBoxLayout();
    auto *links = new QVBoxLayout();
    CBAusgVorFT = NeuerHaken(this, QStringLiteral("CBAusgVorFT"),
                             QStringLiteral("... vor einem Feiertag liegt"));
    CBAusgAnFT = NeuerHaken(this, QStringLiteral("CBAusgAnFT"),
                            QStringLiteral("... auf einen Feiertag fällt"));
    CBAusgNachFT = NeuerHaken(this, QStringLiteral("CBAusgNachFT"),
                              QStringLiteral("... nach einem Feiertag liegt"));
    links->addWidget(CBAusgVorFT);
    links->addWidget(CBAusgAnFT);
    links->addWidget(CBAusgNachFT);
    GBWochentage = new QGroupBox(QStringLiteral("... auf einen dieser Wochentage fällt:"), this);
    GBWochentage->setObjectName(QStringLiteral("GBWochentage"));
    auto *wochentage = new QGridLayout(GBWochentage);
    for (int i = 0; i < 7; ++i) {
        CBWochentag[size_t(i)]
            = NeuerHaken(GBWochentage, QStringLiteral("CB") + WochentagName(i), WochentagName(i));
        // Fills downwards, four to a column: day 3 lands in row 3 of column 0, day 5 in row 1 of
        // column 1.
        wochentage->addWidget(CBWochentag[size_t(i)], i % 4, i / 4);
    }
    links->addWidget(GBWochentage);
    auto *zeitraeume
        = new QGroupBox(QStringLiteral("... in einen der folgenden Zeiträume fällt:"), this);
    auto *zeitraumLayout = new QGridLayout(zeitraeume);
    CBAusgFerien = NeuerHaken(zeitraeume, QStringLiteral("CBAusgFerien"),
                              QStringLiteral("Schulferien (Deutschland)"));
    zeitraumLayout->addWidget(CBAusgFerien, 0, 0, 1, 2);
    for (int i = 0; i < 10; ++i) {
        CBUrlaub[size_t(i)] = NeuerHaken(zeitraeume, QStringLiteral("CBUrlaub%1").arg(i),
                                         QString::fromLatin1(Kategorien[size_t(i)]));
        // Row 0 belongs to the school holiday box across both columns, so these start at row 1,
        // two to a row: i = 5 goes to row 3, column 1.
        zeitraumLayout->addWidget(CBUrlaub[size_t(i)], 1 + i / 2, i % 2);
    }
    links->addWidget(zeitraeume);
    links->addStretch(1);
    mitte->addLayout(links);
    auto *tageGruppe
        = new QGroupBox(QStringLiteral("... auf einen der markierten Termine fällt:"), this);
    auto *tageLayout = new QVBoxLayout(tageGruppe);
    CLBAusgTermine = new QListWidget(tageGruppe);
    CLBAusgTermine->setObjectName(QStringLiteral("CLBAusgTermine"));
    CLBAusgTermine->setMinimumWidth(280);
    tageLayout->addWidget(CLBAusgTermine);
    mitte->addWidget(tageGruppe, 1);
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

    // Finds only boxes that already exist, so it has to stay after their creation. Qt emits
    // clicked for user action but not for setChecked, so loading values does not come through
    // here.
    for (TMyCheckBox *haken : findChildren<TMyCheckBox *>())
        connect(haken, &QCheckBox::clicked, this, [this] { BoxGeaendert(); });
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(700, 520);
}

TDlgWTermineAusnahmen::~TDlgWTermineAusnahmen() = default;

// When the dialog is not accepted, the copy is dropped with it and Info stays as it was.
bool TDlgWTermineAusnahmen::Execute(TWTerminInfo &Info, QWidget *Parent)
{
    TDlgWTermineAusnahmen dialog(Parent);
    dialog.Lade(Info);
    if (ZeigeDatenDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.Uebernimm(Info);
    return true;
}

void TDlgWTermineAusnahmen::Lade(const TWTerminInfo &Info)
{
    // Keeps BoxGeaendert from writing half-loaded boxes back into the copy.
    FLaedt = true;
    FKopie->Assign(Info);
    LbZeitraum->setText(QStringLiteral("Zeitraum: ") + FKopie->ZeitraumText());
    LbTermin->setText(FKopie->FText + QStringLiteral(", ") + FKopie->TerminArtText());
    CBAusgVorFT->setChecked(FKopie->FAusgVorFT);
    CBAusgAnFT->setChecked(FKopie->FAusgAnFT);
    CBAusgNachFT->setChecked(FKopie->FAusgNachFT);
    // Loaded even when the rule makes the group disabled below, because BoxGeaendert writes all
    // seven days back and would otherwise clear stored ones.
    for (int i = 0; i < 7; ++i)
        CBWochentag[size_t(i)]->setChecked(FKopie->GetAusgWoTag(i));
    // Weekdays make sense only for rules that do not keep to one weekday themselves.
    GBWochentage->setEnabled(FKopie->FArt == wtaAlleXTage || FKopie->FArt == wtaAlleXMonate
                             || FKopie->FArt == wtaJedenXTag);
    CBAusgFerien->setChecked(FKopie->FAusgFerien);
    for (int i = 0; i < 10; ++i)
        CBUrlaub[size_t(i)]->setChecked(FKopie->GetAusgUrlaub(TUKategorie(i)));
    FuelleListe();
    FLaedt = false;
}

// Rebuilds the rows from the copy, using the holiday country and unit of the options. Ticks not
// yet stored by MerkeHaken are lost here.
void TDlgWTermineAusnahmen::FuelleListe()
{
    FKopie->FuelleAusgTermine(TStaat(Optionen().FeierStaat), TOrgEinheit(Optionen().FeierOEinh),
                              FZeilen);
    // Holds back repainting while the rows are replaced, so a long list does not flicker.
    CLBAusgTermine->setUpdatesEnabled(false);
    CLBAusgTermine->clear();
    for (const TAusgZeile &zeile : FZeilen) {
        // Passing the list to the constructor appends the item and makes the list its owner;
        // clear() deletes it later.
        auto *item = new QListWidgetItem(zeile.text, CLBAusgTermine);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(zeile.ausgelassen ? Qt::Checked : Qt::Unchecked);
    }
    CLBAusgTermine->setUpdatesEnabled(true);
}

// Reads the ticks back row by row and hands them to the copy. It relies on the list still showing
// the rows of FZeilen, and stops at the shorter of the two.
void TDlgWTermineAusnahmen::MerkeHaken()
{
    for (size_t i = 0; i < FZeilen.size() && int(i) < CLBAusgTermine->count(); ++i)
        FZeilen[i].ausgelassen = CLBAusgTermine->item(int(i))->checkState() == Qt::Checked;
    FKopie->SetzteAusgTermine(FZeilen);
}

// Serves every rule box and therefore stores them all, not just the one clicked. A disabled
// weekday group is stored as well.
void TDlgWTermineAusnahmen::BoxGeaendert()
{
    if (FLaedt)
        return;
    FKopie->FAusgVorFT = CBAusgVorFT->isChecked();
    FKopie->FAusgAnFT = CBAusgAnFT->isChecked();
    FKopie->FAusgNachFT = CBAusgNachFT->isChecked();
    for (int i = 0; i < 7; ++i)
        FKopie->SetAusgWoTag(i, CBWochentag[size_t(i)]->isChecked());
    FKopie->FAusgFerien = CBAusgFerien->isChecked();
    for (int i = 0; i < 10; ++i)
        FKopie->SetAusgUrlaub(TUKategorie(i), CBUrlaub[size_t(i)]->isChecked());
    // The days ticked by hand stay; the list shows what the changed exclusions leave.
    MerkeHaken();
    FuelleListe();
}

// Ticking a date in the list triggers no handler here, so the last ticks are fetched before the
// whole copy is assigned to Info.
void TDlgWTermineAusnahmen::Uebernimm(TWTerminInfo &Info)
{
    MerkeHaken();
    Info.Assign(*FKopie);
}

} // namespace opv
