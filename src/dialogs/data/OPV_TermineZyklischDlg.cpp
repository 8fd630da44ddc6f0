/*
 * Edits the cyclic appointments of one group by adding two panels to the general rule dialog
 * TDlgRegelTermine: a different interval for part of the year, and shifts in days around holidays.
 * The constructor builds the controls and then attaches their handlers, each of which writes its
 * value into the entry through Schreibe(). LadeZusatz() goes the other way and fills the controls,
 * with FLaedt guarding the one handler that would alter a second control. Execute() saves the
 * collection ZTermine() after a change and then resets its computed days.
 */
#include "dialogs/data/OPV_TermineZyklischDlg.h"

#include "base/Clock.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_ZTermineAusnahmenDlg.h"
#include "dialogs/data/TerminRegelSeiten.h"
#include "props/FrameEingaben.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace opv {

namespace {

const TDatenListeNamen ZyklischNamen {
    "DlgTermineZyklisch",
    "Verwaltung der Zyklischen Termine",
    2419,
    "PnZTermine",
    "BtnZTOK",
    "BtnZTCancel",
    "Übernimmt die angezeigten Informationen\r\nzum Kopieren in eine andere Termingruppe."};

// Creates one input for a shift in days. Negative values move the appointment to an earlier day
// and 0 leaves it in place; six days either way stay below a full week.
TIntInput *Verschiebung(QWidget *Parent, const char *Name)
{
    auto *zahl = new TIntInput(Parent);
    zahl->setObjectName(QString::fromLatin1(Name));
    zahl->SetMin(-6);
    zahl->SetMax(6);
    zahl->SetValue(0);
    zahl->setFixedSize(56, 22);
    return zahl;
}

} // namespace

TDlgTermineZyklisch::TDlgTermineZyklisch(QWidget *Parent)
    : TDlgRegelTermine(Parent, ZyklischNamen, QStringLiteral("ZT"), 2)
{
    // The other interval within part of the year, on the page of the counted kinds.
    QWidget *alleX = Regel->Notebook2->findChild<QWidget *>(QStringLiteral("AlleX"));
    // The page is looked up by its object name, so a new name in the rule frame has to be followed
    // here; findChild() returns null when nothing matches.
    CPAltZeitraum = new TOrvCheckPanel(alleX);
    CPAltZeitraum->setObjectName(QStringLiteral("CPAltZeitraum"));
    CPAltZeitraum->SetCaption(QStringLiteral("Abweichendes Intervall im Zeitraum:"));
    auto *alt = new QVBoxLayout(CPAltZeitraum);
    alt->setContentsMargins(10, 22, 10, 8);
    DTPAltAbDatum = new TDateTimePicker(CPAltZeitraum);
    DTPAltAbDatum->setObjectName(QStringLiteral("DTPAltAbDatum"));
    BtnAltAbDatum = MonatKnopf(CPAltZeitraum, QStringLiteral("BtnAltAbDatum"));
    DTPAltBisDatum = new TDateTimePicker(CPAltZeitraum);
    DTPAltBisDatum->setObjectName(QStringLiteral("DTPAltBisDatum"));
    BtnAltBisDatum = MonatKnopf(CPAltZeitraum, QStringLiteral("BtnAltBisDatum"));
    IIAltIntervall = new TIntInput(CPAltZeitraum);
    IIAltIntervall->setObjectName(QStringLiteral("IIAltIntervall"));
    // At least 1, because an interval of 0 would never move on to a next date.
    IIAltIntervall->SetMin(1);
    IIAltIntervall->SetMax(365);
    IIAltIntervall->setFixedSize(56, 22);
    // The unit shown until the rule frame first reports a kind through OnArtGeaendert.
    LbZTAltIntervall = new QLabel(QStringLiteral("Wochen"), CPAltZeitraum);
    LbZTAltIntervall->setObjectName(QStringLiteral("LbZTAltIntervall"));
    auto *daten = new QHBoxLayout();
    daten->addWidget(new QLabel(QStringLiteral("Vom: "), CPAltZeitraum));
    daten->addWidget(DTPAltAbDatum);
    daten->addWidget(BtnAltAbDatum);
    daten->addWidget(new QLabel(QStringLiteral("bis zum:"), CPAltZeitraum));
    daten->addWidget(DTPAltBisDatum);
    daten->addWidget(BtnAltBisDatum);
    daten->addStretch(1);
    auto *intervall = new QHBoxLayout();
    intervall->addWidget(new QLabel(QStringLiteral("Alle"), CPAltZeitraum));
    intervall->addWidget(IIAltIntervall);
    intervall->addWidget(LbZTAltIntervall);
    intervall->addStretch(1);
    alt->addLayout(daten);
    alt->addLayout(intervall);
    Regel->AlleXLayout->addWidget(CPAltZeitraum);
    Regel->AlleXLayout->addStretch(1);
    Regel->OnArtGeaendert = [this](int32_t art) {
        static const std::array<const char *, 3> worte {"Tage", "Wochen", "Monate"};
        // The kinds count from 1 and the array from 0: kind 2 reads worte[1], "Wochen". Another
        // kind has no unit here and leaves the label as it is, and the test also keeps the index
        // within the array.
        if (art >= 1 && art <= 3)
            LbZTAltIntervall->setText(QString::fromLatin1(worte[size_t(art - 1)]));
    };

    QWidget *panel = PnEdit;
    CPAusgFT = new TOrvCheckPanel(panel);
    CPAusgFT->setObjectName(QStringLiteral("CPAusgFT"));
    CPAusgFT->SetCaption(QStringLiteral("Gibt es einen Feiertag in der Woche,  ..."));
    auto *ft = new QVBoxLayout(CPAusgFT);
    ft->setContentsMargins(10, 22, 10, 8);
    ft->addWidget(new QLabel(QStringLiteral("... so verschiebt sich der Termin:"), CPAusgFT));
    IIAusgVorFT = Verschiebung(CPAusgFT, "IIAusgVorFT");
    IIAusgAnFT = Verschiebung(CPAusgFT, "IIAusgAnFT");
    IIAusgNachFT = Verschiebung(CPAusgFT, "IIAusgNachFT");
    // Pairs each input with its sentence so that the loop can build three equal rows, for before,
    // on and after the holiday. The texts contain umlauts and therefore go through fromUtf8()
    // below, unlike the plain ASCII object names.
    const std::array<std::pair<TIntInput *, const char *>, 3> zeilen {
        {{IIAusgVorFT, "Tage, wenn der Termin vor dem Feiertag liegt."},
         {IIAusgAnFT, "Tage, wenn der Termin auf den Feiertag fällt."},
         {IIAusgNachFT, "Tage, wenn der Termin nach dem Feiertag liegt."}}};
    for (const auto &[zahl, text] : zeilen) {
        auto *zeile = new QHBoxLayout();
        zeile->addWidget(new QLabel(QStringLiteral("Um"), CPAusgFT));
        zeile->addWidget(zahl);
        zeile->addWidget(new QLabel(QString::fromUtf8(text), CPAusgFT));
        zeile->addStretch(1);
        ft->addLayout(zeile);
    }
    CBAusgFTArbFrei = new TMyCheckBox(CPAusgFT);
    CBAusgFTArbFrei->setObjectName(QStringLiteral("CBAusgFTArbFrei"));
    CBAusgFTArbFrei->setText(QStringLiteral("Nur wenn der Feiertag arbeitsfrei ist."));
    ft->addWidget(CBAusgFTArbFrei);
    CBAusgFTSa = new TMyCheckBox(CPAusgFT);
    CBAusgFTSa->setObjectName(QStringLiteral("CBAusgFTSa"));
    CBAusgFTSa->setText(QStringLiteral("Samstagen"));
    CBAusgFTSo = new TMyCheckBox(CPAusgFT);
    CBAusgFTSo->setObjectName(QStringLiteral("CBAusgFTSo"));
    CBAusgFTSo->setText(QStringLiteral("Sonntagen"));
    auto *auch = new QHBoxLayout();
    auch->addWidget(new QLabel(QStringLiteral("Auch bei Feiertag an:"), CPAusgFT));
    auch->addWidget(CBAusgFTSa);
    auch->addWidget(CBAusgFTSo);
    auch->addStretch(1);
    ft->addLayout(auch);
    ZusatzLayout->addWidget(CPAusgFT);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    // The handlers from here on are attached after the controls have their ranges and first
    // values, so setting those up does not run them. Each passes Schreibe() a small function that
    // stores just its own field.
    CPAltZeitraum->OnChecked = [this](QObject *) {
        Schreibe([this](TZTerminInfo &w) { w.FAltZeitraum = CPAltZeitraum->Checked(); });
    };
    DTPAltAbDatum->OnChange = [this](QObject *) {
        // While an entry is loaded, LadeZusatz() sets the start before the end. With an old end in
        // 2023 and a new start in 2024, BeginnVorEnde() would compare dates of two different
        // entries and could change the end, so nothing may happen here until loading is over.
        if (FLaedt)
            return;
        BeginnVorEnde(DTPAltAbDatum, DTPAltBisDatum);
        // BeginnVorEnde() is given both pickers and may have moved the end, so both dates are
        // stored together. floor() cuts off the time of day, which is the fraction of a TDateTime:
        // 45000.75 becomes 45000.
        Schreibe([this](TZTerminInfo &w) {
            w.FAltAbDatum = std::floor(DTPAltAbDatum->Date());
            w.FAltBisDatum = std::floor(DTPAltBisDatum->Date());
        });
    };
    DTPAltBisDatum->OnChange = [this](QObject *) {
        Schreibe([this](TZTerminInfo &w) { w.FAltBisDatum = std::floor(DTPAltBisDatum->Date()); });
    };
    // The month dialog receives the picker itself and nothing is written here. A date chosen there
    // reaches the entry through the picker's OnChange, with the same steps as a typed one.
    BtnAltAbDatum->OnClick = [this](QObject *) {
        TDlgDatumMonat::Execute(DTPAltAbDatum);
    };
    BtnAltBisDatum->OnClick = [this](QObject *) {
        TDlgDatumMonat::Execute(DTPAltBisDatum);
    };
    IIAltIntervall->OnChangeValue = [this](QObject *) {
        Schreibe([this](TZTerminInfo &w) { w.FAltIntervall = IIAltIntervall->Value(); });
    };
    CPAusgFT->OnChecked = [this](QObject *) {
        Schreibe([this](TZTerminInfo &w) { w.FAusgFT = CPAusgFT->Checked(); });
    };
    IIAusgVorFT->OnChangeValue = [this](QObject *) {
        Schreibe([this](TZTerminInfo &w) { w.FAusgVorFT = IIAusgVorFT->Value(); });
    };
    IIAusgAnFT->OnChangeValue = [this](QObject *) {
        Schreibe([this](TZTerminInfo &w) { w.FAusgAnFT = IIAusgAnFT->Value(); });
    };
    IIAusgNachFT->OnChangeValue = [this](QObject *) {
        Schreibe([this](TZTerminInfo &w) { w.FAusgNachFT = IIAusgNachFT->Value(); });
    };
    // The three check boxes use clicked, which setChecked() does not emit, so loading an entry
    // does not write them back.
    connect(CBAusgFTArbFrei, &QCheckBox::clicked, this, [this] {
        Schreibe([this](TZTerminInfo &w) { w.FAusgFTArbFrei = CBAusgFTArbFrei->isChecked(); });
    });
    connect(CBAusgFTSa, &QCheckBox::clicked, this, [this] {
        Schreibe([this](TZTerminInfo &w) { w.FAusgFTSa = CBAusgFTSa->isChecked(); });
    });
    connect(CBAusgFTSo, &QCheckBox::clicked, this, [this] {
        Schreibe([this](TZTerminInfo &w) { w.FAusgFTSo = CBAusgFTSo->isChecked(); });
    });
    resize(680, 820);
}

TDlgTermineZyklisch::~TDlgTermineZyklisch() = default;

bool TDlgTermineZyklisch::Execute(TTerminGruppe *AktGruppe, QWidget *Parent)
{
    TDlgTermineZyklisch dialog(Parent);
    dialog.Starte(AktGruppe);
    ZeigeDatenDialog(dialog);
    // ResetBerechnung() is needed because days computed earlier still follow the old rules and
    // shifts. If nothing was changed, file and computed days stay untouched.
    if (dialog.Geaendert()) {
        SchreibeBestand(ZTermine(), Parent);
        ZTermine().ResetBerechnung();
    }
    return true;
}

void TDlgTermineZyklisch::LadeZusatz(const TZTerminInfo *Info)
{
    // Needed only for the case without an entry: the period then covers the current year, such as
    // 1 January to 31 December 2025 during 2025, with an interval of 2 and no shifts.
    const int jahr = TClock::Today().year();
    // Info is tested before each access, so a null entry clears the boxes instead of being
    // dereferenced.
    CPAltZeitraum->SetChecked(Info && Info->FAltZeitraum);
    DTPAltAbDatum->SetDate(Info ? Info->FAltAbDatum : EncodeDate(jahr, 1, 1));
    DTPAltBisDatum->SetDate(Info ? Info->FAltBisDatum : EncodeDate(jahr, 12, 31));
    IIAltIntervall->SetValue(Info ? Info->FAltIntervall : 2);
    CPAusgFT->SetChecked(Info && Info->FAusgFT);
    IIAusgVorFT->SetValue(Info ? Info->FAusgVorFT : 0);
    IIAusgAnFT->SetValue(Info ? Info->FAusgAnFT : 0);
    IIAusgNachFT->SetValue(Info ? Info->FAusgNachFT : 0);
    CBAusgFTArbFrei->setChecked(Info && Info->FAusgFTArbFrei);
    CBAusgFTSa->setChecked(Info && Info->FAusgFTSa);
    CBAusgFTSo->setChecked(Info && Info->FAusgFTSo);
}

bool TDlgTermineZyklisch::Ausnahmen(TZTerminInfo &Info)
{
    // Works directly on the given entry and hands back the result of the exceptions dialog.
    return TDlgZTermineAusnahmen::Execute(Info, this);
}

} // namespace opv
