/*
 * Lets the user pick four country selections with regional units and fills for one layout, and
 * tick the holidays and special days it uses. Execute builds the dialog, Starte copies the
 * layout's selections into the array Auswahl and the controls, and Uebernimm writes them back
 * after the dialog ended with code 6. A changed country passes through StaatWechsel, which
 * refreshes the unit controls and then runs Sichtbarkeit and ListenSchritt; a changed unit goes to
 * ListenSchritt directly. FStartet holds those last two steps back while Starte is still loading.
 * Starte has to run before Uebernimm, which dereferences the fill copies made there.
 */
#include "dialogs/data/OPV_FeiertageVerwDlg.h"

#include "base/SortList.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/FeiertagBausteine.h"
#include "props/Frame_Fuellung3.h"
#include "shapes/Fuellungen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

// Object names count from 1 while the array counts from 0: "GBAuswahl" with 0 gives "GBAuswahl1".
QString Nummeriert(const char *Name, int I)
{
    return QString::fromLatin1(Name) + QString::number(I + 1);
}

// Replaces all rows with the box's signals blocked, so no Qt listener sees the empty state in
// between. The caller has to choose the current row afterwards.
void Fuelle(TDataComboBox &Box, const TStrings &Eintraege)
{
    const QSignalBlocker stumm(&Box);
    Box.clear();
    for (int32_t i = 0; i < Eintraege.Count(); ++i)
        Box.Items().AddObject(Eintraege.Strings(i), Eintraege.Objects(i));
}

// Loads a mark without emitting toggled. The handlers here listen to clicked, which setChecked
// does not emit either.
void Setze(QCheckBox *Box, bool Wert)
{
    const QSignalBlocker stumm(Box);
    Box->setChecked(Wert);
}

// Indexed like Auswahl. The umlauts are the reason these are read with fromUtf8 and not with
// fromLatin1 as the object names are.
const char *const Titel[] = {"Standard-Auswahl:", "1. Zusätzliche Auswahl:",
                             "2. Zusätzliche Auswahl:", "3. Zusätzliche Auswahl:"};

} // namespace

// Builds and connects the controls but reads nothing from the layout yet; Starte does that. The
// layout is held by reference and must outlive the dialog.
TDlgFeiertageVerw::TDlgFeiertageVerw(TLayoutFeiertage &Layout, QWidget *Parent)
    : QDialog(Parent)
    , FLayout(Layout)
{
    setObjectName(QStringLiteral("DlgFeiertageVerw"));
    setWindowTitle(
        QStringLiteral("Auswahl und Anzeige der Feier- und Sondertage im aktuellen Kalender:"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);
    PageControl = new TMyPageControl(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *seiteAuswahl = new TMyTabSheet(PageControl);
    seiteAuswahl->setObjectName(QStringLiteral("TSAuswahl"));
    auto *seiteAnzeige = new TMyTabSheet(PageControl);
    seiteAnzeige->setObjectName(QStringLiteral("TSAnzeige"));
    PageControl->AddSheet(seiteAuswahl, QStringLiteral("Auswahl"));
    PageControl->AddSheet(seiteAnzeige, QStringLiteral("Anzeige"));
    haupt->addWidget(PageControl, 1);

    // Both country lists are made once ahead of the loop: the first selection takes staaten1, the
    // other three share staaten2.
    TStrings staaten1;
    FuelleStaaten(staaten1, 0);
    TStrings staaten2;
    FuelleStaaten(staaten2, 1);
    auto *raster = new QGridLayout(seiteAuswahl);
    for (int i = 0; i < 4; ++i) {
        TAuswahl &a = Auswahl[size_t(i)];
        a.GB = new TOrvGroupBox(seiteAuswahl);
        a.GB->setObjectName(Nummeriert("GBAuswahl", i));
        a.GB->setTitle(QString::fromUtf8(Titel[i]));
        auto *box = new QGridLayout(a.GB);
        a.CBAnzStaat = new TDataComboBox(a.GB);
        a.CBAnzStaat->setObjectName(Nummeriert("CBAnzStaat", i));
        Fuelle(*a.CBAnzStaat, i == 0 ? staaten1 : staaten2);
        box->addWidget(new QLabel(QStringLiteral("Land: "), a.GB), 0, 0);
        box->addWidget(a.CBAnzStaat, 0, 1);
        a.CBNatName = NeuerHaken(a.GB, Nummeriert("CBNatName", i),
                                 QStringLiteral("Nationale Bezeichnung verwenden"));
        box->addWidget(a.CBNatName, 1, 0, 1, 2);
        a.FraFuelStaat = new TFraFuellung3(a.GB);
        a.FraFuelStaat->setObjectName(Nummeriert("FraFuelStaat", i));
        box->addWidget(a.FraFuelStaat, 0, 2, 2, 1);

        a.GBOrgEinh = new TOrvPanel(a.GB);
        a.GBOrgEinh->setObjectName(Nummeriert("GBOrgEinh", i));
        auto *oe = new QGridLayout(a.GBOrgEinh);
        oe->setContentsMargins(0, 0, 0, 0);
        a.CBNurOrgEinh = NeuerHaken(a.GBOrgEinh, Nummeriert("CBNurOrgEinh", i),
                                    QStringLiteral("Nur für Bundesland:"));
        a.CBAnzOrgEinh = new TDataComboBox(a.GBOrgEinh);
        a.CBAnzOrgEinh->setObjectName(Nummeriert("CBAnzOrgEinh", i));
        a.CBAndereOE
            = NeuerHaken(a.GBOrgEinh, Nummeriert("CBAndereOE", i),
                         QStringLiteral("Bei nicht landesweiten Feiertagen Bundesländer anzeigen"));
        a.CBAnzAndere = new TMultilineCheckBox(a.GBOrgEinh);
        a.CBAnzAndere->setObjectName(Nummeriert("CBAnzAndere", i));
        a.CBAnzAndere->setText(QStringLiteral("Übrige Feiertage\nebenfalls anzeigen:"));
        a.FraFuelAndere = new TFraFuellung3(a.GBOrgEinh);
        a.FraFuelAndere->setObjectName(Nummeriert("FraFuelAndere", i));
        oe->addWidget(a.CBNurOrgEinh, 0, 0);
        oe->addWidget(a.CBAnzOrgEinh, 0, 1);
        oe->addWidget(a.CBAndereOE, 1, 0, 1, 2);
        oe->addWidget(a.CBAnzAndere, 2, 0);
        oe->addWidget(a.FraFuelAndere, 2, 1, 1, 2);
        box->addWidget(a.GBOrgEinh, 2, 0, 1, 3);
        // Two by two: selection 0 is top left, selection 3 lands in row 1, column 1.
        raster->addWidget(a.GB, i / 2, i % 2);

        // The handlers capture the index by value and look the selection up again, because i and
        // the reference a end with the loop pass.
        a.CBAnzStaat->OnChange = [this, i](QObject *) {
            StaatWechsel(i);
        };
        connect(a.CBNurOrgEinh, &QCheckBox::clicked, this, [this, i] {
            TAuswahl &s = Auswahl[size_t(i)];
            // Stored first, since the three steps below read FNurOrgEinh and not the check box.
            s.FNurOrgEinh = s.CBNurOrgEinh->isChecked();
            OrgEinhFreigabe(i);
            Sichtbarkeit();
            ListenSchritt();
        });
        a.CBAnzOrgEinh->OnChange = [this, i](QObject *) {
            TAuswahl &s = Auswahl[size_t(i)];
            // A country without units leaves the box at row -1; the last unit then stays in
            // FAnzOrgEinh.
            if (s.CBAnzOrgEinh->currentIndex() >= 0)
                s.FAnzOrgEinh = TOrgEinheit(s.CBAnzOrgEinh->Value());
            ListenSchritt();
        };
        a.GBOrgEinh->OnChange = [this, i](QObject *) {
            OrgEinhFreigabe(i);
        };
        connect(a.CBAnzAndere, &QCheckBox::clicked, this, [this, i] {
            TAuswahl &s = Auswahl[size_t(i)];
            // The lists need no refill here, because ListenSchritt does not take this mark into
            // account.
            s.FraFuelAndere->SetEnabled(s.CBAnzAndere->isChecked());
        });
    }

    auto *anzeige = new QGridLayout(seiteAnzeige);
    // Builds one column of the second page. Box and Liste are references to the members, so they
    // are set before the connect below uses them.
    const auto liste = [&](const char *Titel, const char *Haken, const char *Name,
                           TMyCheckBox *&Box, QListWidget *&Liste, int Spalte) {
        anzeige->addWidget(new QLabel(QString::fromUtf8(Titel), seiteAnzeige), 0, Spalte);
        Box = NeuerHaken(seiteAnzeige, QString::fromLatin1(Haken),
                         QStringLiteral("Nach Datum sortiert"));
        anzeige->addWidget(Box, 1, Spalte);
        Liste = new QListWidget(seiteAnzeige);
        Liste->setObjectName(QString::fromLatin1(Name));
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(9);
        Liste->setFont(arial);
        Liste->setMinimumSize(300, 300);
        anzeige->addWidget(Liste, 2, Spalte);
        connect(Box, &QCheckBox::clicked, this, [this] { ListenSchritt(); });
    };
    liste("Feiertage:", "CBFeiertage", "CLBFeiertage", CBFeiertage, CLBFeiertage, 0);
    liste("Sondertage:", "CBSondertage", "CLBSondertage", CBSondertage, CLBSondertage, 1);

    auto *unten = new QHBoxLayout();
    unten->addStretch(1);
    BtnOK = NeuerKnopf(this, QStringLiteral("BtnOK"), QStringLiteral("Übernehmen"));
    BtnCancel = NeuerKnopf(this, QStringLiteral("BtnCancel"), QStringLiteral("Verwerfen"));
    // Opens the topic of the page shown, which the page change below sets.
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("Hilfe"));
    BtnHilfe->setAutoDefault(false);
    unten->addWidget(BtnOK);
    unten->addWidget(BtnCancel);
    unten->addWidget(BtnHilfe);
    haupt->addLayout(unten);
    // Execute takes code 6 as acceptance. Code 2, like the 0 Qt returns for Esc, leaves the layout
    // as it was.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(6); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    const auto hilfe = [this] {
        setProperty("HelpContext", PageControl->currentIndex() == 0 ? 2532 : 2531);
    };
    connect(PageControl, &QTabWidget::currentChanged, this, hilfe);
    // The page already shown sends no currentChanged, so the first help context is set by hand.
    hilfe();
}

TDlgFeiertageVerw::~TDlgFeiertageVerw() = default;

bool TDlgFeiertageVerw::Execute(TLayoutFeiertage &Layout, QWidget *Parent)
{
    TDlgFeiertageVerw dialog(Layout, Parent);
    dialog.Starte();
    if (ZeigeDatenDialog(dialog) != 6)
        return false;
    dialog.Uebernimm();
    return true;
}

// Loads in three passes: the stored values of all four selections, then the country step of each,
// then the fills and the marks that depend on it.
void TDlgFeiertageVerw::Starte()
{
    FStartet = true;
    Feiertage().PrepareFilling();
    for (int i = 0; i < 4; ++i) {
        TAuswahl &a = Auswahl[size_t(i)];
        const TLHFeiertagInfo &l = FLayout.GetInfo(i);
        // Deep copies, so edits in the fill frames do not reach the layout before Uebernimm.
        a.FFuelStaat = std::make_unique<TFillInfo>(*l.FFuelStaat);
        a.FFuelAndere = std::make_unique<TFillInfo>(*l.FFuelAndere);
        a.FAnzStaat = l.FAnzStaat;
        a.FNurOrgEinh = l.FNurOrgEinh;
        a.FAnzOrgEinh = l.FAnzOrgEinh;
        {
            const QSignalBlocker stumm(a.CBAnzStaat);
            a.CBAnzStaat->SetValue(a.FAnzStaat);
        }
        Setze(a.CBNatName, l.FNatName);
        Setze(a.CBNurOrgEinh, l.FNurOrgEinh);
        Setze(a.CBAndereOE, l.FAndereOE);
        a.CBAndereOE->setEnabled(!l.FNurOrgEinh);
    }
    for (int i = 0; i < 4; ++i)
        StaatWechsel(i);
    for (int i = 0; i < 4; ++i) {
        TAuswahl &a = Auswahl[size_t(i)];
        // The frames get plain pointers; the copies stay owned by Auswahl.
        a.FraFuelStaat->SetFillInfo(a.FFuelStaat.get(), false, nullptr);
        a.FraFuelAndere->SetFillInfo(a.FFuelAndere.get(), false, nullptr);
        if (i > 0)
            a.FraFuelStaat->SetEnabled(a.FAnzStaat != st_XY);
        Setze(a.CBAnzAndere, FLayout.GetInfo(i).FAnzAndere);
        // OrgEinhFreigabe already ran inside StaatWechsel, before this mark was loaded, so the
        // frame's state is worked out again.
        a.FraFuelAndere->SetEnabled(a.GBOrgEinh->Enabled() && a.CBAnzAndere->isChecked());
    }
    // From here on StaatWechsel runs to its end. The two steps it left out four times are now done
    // once, over complete data.
    FStartet = false;
    Sichtbarkeit();
    ListenSchritt();
}

// Takes the chosen country over and brings the unit controls in line with it. Without a current
// row the country already held is kept, so Starte can use this step for stored values too.
void TDlgFeiertageVerw::StaatWechsel(int I)
{
    TAuswahl &a = Auswahl[size_t(I)];
    if (a.CBAnzStaat->currentIndex() >= 0)
        a.FAnzStaat = TStaat(a.CBAnzStaat->Value());
    if (HatOrgEinheiten(a.FAnzStaat)) {
        const bool schweiz = a.FAnzStaat == st_CH;
        a.CBNurOrgEinh->setText(schweiz ? QStringLiteral("Nur für Kanton:")
                                        : QStringLiteral("Nur für Bundesland:"));
        a.CBAndereOE->setText(
            schweiz ? QStringLiteral("Bei nicht landesweiten Feiertagen Kantone anzeigen")
                    : QStringLiteral("Bei nicht landesweiten Feiertagen Bundesländer anzeigen"));
        TStrings einheiten;
        FuelleOrgEinheiten(a.FAnzStaat, einheiten);
        Fuelle(*a.CBAnzOrgEinh, einheiten);
        {
            const QSignalBlocker stumm(a.CBAnzOrgEinh);
            a.CBAnzOrgEinh->SetValue(a.FAnzOrgEinh);
            // The unit held may belong to the previous country. After a change from st_DE to st_CH
            // a German unit is not among the new rows, so the first row is chosen and stored,
            // which keeps box and copy equal.
            if (a.CBAnzOrgEinh->currentIndex() < 0 || a.CBAnzOrgEinh->Value() != a.FAnzOrgEinh) {
                a.CBAnzOrgEinh->setCurrentIndex(0);
                a.FAnzOrgEinh = TOrgEinheit(a.CBAnzOrgEinh->Value());
            }
        }
        a.GBOrgEinh->SetEnabled(true);
    } else {
        a.GBOrgEinh->SetEnabled(false);
        a.CBNurOrgEinh->setText(QStringLiteral("(Ohne Bedeutung)"));
        const QSignalBlocker stumm(a.CBAnzOrgEinh);
        // FAnzOrgEinh is left alone, so going back to the earlier country brings its unit back.
        a.CBAnzOrgEinh->setCurrentIndex(-1);
    }
    // Has to follow the SetEnabled calls above, as it reads the panel's state.
    OrgEinhFreigabe(I);
    if (I > 0)
        a.FraFuelStaat->SetEnabled(a.FAnzStaat != st_XY);
    // Uebernimm stores false for a disabled box, so st_DE and st_XY end up without the national
    // name whatever the mark says.
    a.CBNatName->setEnabled(a.FAnzStaat != st_XY && a.FAnzStaat != st_DE);
    if (FStartet)
        return;
    Sichtbarkeit();
    ListenSchritt();
}

// Derives the enabled states from the panel and FNurOrgEinh. The unit box and CBAndereOE exclude
// each other: with the panel on and FNurOrgEinh true, the first is enabled and the second
// disabled.
void TDlgFeiertageVerw::OrgEinhFreigabe(int I)
{
    TAuswahl &a = Auswahl[size_t(I)];
    const bool panel = a.GBOrgEinh->Enabled();
    a.CBNurOrgEinh->setEnabled(panel);
    a.CBAnzOrgEinh->setEnabled(panel && a.FNurOrgEinh);
    a.CBAndereOE->setEnabled(panel && !a.FNurOrgEinh);
    a.CBAnzAndere->setEnabled(panel);
    a.FraFuelAndere->SetEnabled(panel && a.CBAnzAndere->isChecked());
}

// Shows the extra unit options at the first selection of a country and hides them at repeats. With
// st_DE in selections 0 and 2, the inner loop finds the match for 2 and clears erste, so its three
// controls disappear.
void TDlgFeiertageVerw::Sichtbarkeit()
{
    for (int i = 0; i < 4; ++i) {
        TAuswahl &a = Auswahl[size_t(i)];
        bool erste = true;
        for (int j = 0; j < i; ++j)
            if (Auswahl[size_t(j)].FAnzStaat == a.FAnzStaat)
                erste = false;
        const bool mitEinheiten = erste && HatOrgEinheiten(a.FAnzStaat);
        a.CBAndereOE->setVisible(mitEinheiten);
        a.CBAnzAndere->setVisible(mitEinheiten && a.FNurOrgEinh);
        a.FraFuelAndere->setVisible(mitEinheiten && a.FNurOrgEinh);
    }
}

// Gathers the four selections into sets, where duplicates fall together, and refills both lists.
// For st_DE limited to DE_NW, then st_CH without a limit and twice st_XY, staaten holds st_XY,
// st_DE and st_CH, einheiten holds DE_NW, and mehrere is true.
void TDlgFeiertageVerw::ListenSchritt()
{
    bool mehrere = false;
    TStaaten staaten;
    staaten.Include(st_XY);
    TOrgEinheiten einheiten;
    for (int i = 0; i < 4; ++i) {
        const TAuswahl &a = Auswahl[size_t(i)];
        if (i > 0 && a.FAnzStaat != st_XY)
            mehrere = true;
        staaten.Include(a.FAnzStaat);
        // The panel is asked as well, because a country without units may still carry an older
        // FNurOrgEinh and unit.
        if (a.GBOrgEinh->Enabled() && a.FNurOrgEinh)
            einheiten.Include(a.FAnzOrgEinh);
    }
    Feiertage().FuelleListe(*CLBFeiertage, staaten, einheiten, CBFeiertage->isChecked(), false,
                            mehrere);
    Feiertage().FuelleListe(*CLBSondertage, staaten, einheiten, CBSondertage->isChecked(), true,
                            mehrere);
}

void TDlgFeiertageVerw::Uebernimm()
{
    for (QListWidget *liste : {CLBFeiertage, CLBSondertage})
        for (int n = 0; n < liste->count(); ++n) {
            const QListWidgetItem *item = liste->item(n);
            // Each row carries its entry's address as an integer; a row without one yields null
            // and is skipped.
            auto *info
                = reinterpret_cast<TFeiertagInfo *>(item->data(Qt::UserRole).value<quintptr>());
            if (info)
                info->FVerwenden = item->checkState() == Qt::Checked;
        }
    for (int i = 0; i < 4; ++i) {
        const TAuswahl &a = Auswahl[size_t(i)];
        TLHFeiertagInfo &l = FLayout.GetInfo(i);
        l.FAnzStaat = a.FAnzStaat;
        l.FNurOrgEinh = a.FNurOrgEinh;
        l.FAnzOrgEinh = a.FAnzOrgEinh;
        l.FAndereOE = a.CBAndereOE->isChecked();
        // The layout gets copies of its own, since those in Auswahl end with the dialog.
        l.FFuelStaat = std::make_unique<TFillInfo>(*a.FFuelStaat);
        l.FFuelAndere = std::make_unique<TFillInfo>(*a.FFuelAndere);
        // The dialog is already closed here, so isVisible would be false for all controls.
        // isHidden still tells whether Sichtbarkeit hid the box, and a hidden box counts as not
        // ticked.
        l.FAnzAndere = !a.CBAnzAndere->isHidden() && a.CBAnzAndere->isChecked();
        l.FNatName = a.CBNatName->isChecked() && a.CBNatName->isEnabled();
    }
    // The first selection is the standard one, so its country becomes the document's.
    SetDokumentStaat(Auswahl[0].FAnzStaat);
    FTHFeiertage().Clear();
}

} // namespace opv
