/*
 * Edits one column of a planner field at a time: heading, appointment group, cell font, and for
 * each kind of information whether it shows and which rectangle of the cell's unit grid it takes.
 * SetInfos takes the field and loads it at once or when the frame is next shown; LoadFeld resets
 * the selectors and LoadSpalte fills the controls from the column. User edits go straight into the
 * column and are then reported through Changed, the heading text after a delay. FUpdating keeps
 * the handlers quiet while code sets the controls, and CommitText has to run before the field or
 * column changes.
 */
#include "dialogs/fields/OPV_Frame_KalPlaSpalten.h"

#include "base/SortList.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_ZellInhalte.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "dialogs/fields/PlanerSchrift.h"
#include "document/OPV_FamPlanerStuff.h"
#include "props/FrameEingaben.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// nearbyint follows the current rounding mode, by default halves to the even number: 2.5 gives 2
// and 3.5 gives 4.
int32_t RundeGanz(double Wert)
{
    return int32_t(std::nearbyint(Wert));
}

// A rectangle of the aspect Breite : Hoehe, as large as fits, centred in the box.
QRect Einpassen(int32_t BoxBreite, int32_t BoxHoehe, double Breite, double Hoehe)
{
    int32_t w = BoxBreite;
    int32_t h = BoxHoehe;
    // Cross-multiplying compares the two aspects without dividing. If the box is the wider one,
    // its height is the limit, otherwise its width. A box of 240 x 160 and an aspect of 100 : 50
    // compare 12000 with 16000, so the width stays 240, the height becomes 120 and the top 20.
    // Both aspect values are divisors and must be above zero.
    if (double(BoxBreite) * Hoehe >= Breite * double(BoxHoehe))
        w = RundeGanz(BoxHoehe * Breite / Hoehe);
    else
        h = RundeGanz(BoxBreite * Hoehe / Breite);
    return {(BoxBreite - w) / 2, (BoxHoehe - h) / 2, w, h};
}

// A drag to the left or upwards leaves right below left or bottom below top. The corners are units
// that both belong to the selection, so they are ordered one by one: from (4, 2) to (1, 0) becomes
// columns 1 to 4 and rows 0 to 2, with no unit lost at the edges.
QRect Geordnet(const QRect &Rect)
{
    return QRect(QPoint(std::min(Rect.left(), Rect.right()), std::min(Rect.top(), Rect.bottom())),
                 QPoint(std::max(Rect.left(), Rect.right()), std::max(Rect.top(), Rect.bottom())));
}

} // namespace

// Turns a mouse position into the unit below it, held inside the grid so that a drag past the edge
// stays on the last unit. With Links 0, units 34 wide and 7 columns, x = 95 gives column 2 and x =
// 500 gives 14, held at 6. HEinh and VEinh must be at least 1, or the clamp has no valid range.
QPoint TPlanerGitter::Einheit(const QPoint &Punkt) const
{
    const int32_t x = EinhBreite > 0 ? (Punkt.x() - Links) / EinhBreite : 0;
    const int32_t y = EinhHoehe > 0 ? (Punkt.y() - Oben) / EinhHoehe : 0;
    // Points left of or above the grid give a negative quotient rounded towards zero: held.
    const int32_t spalte = Punkt.x() < Links ? 0 : std::clamp(x, 0, HEinh - 1);
    const int32_t zeile = Punkt.y() < Oben ? 0 : std::clamp(y, 0, VEinh - 1);
    return {spalte, zeile};
}

// Fits the grid in two passes, because units are whole pixels. The first fits the cell's aspect
// into the box and derives a unit size, the second fits a grid of such units. Box 240 x 160, cell
// 100 x 50, 7 by 3 units: the first frame is 240 x 120, a unit 34 x 40; the aspect 238 : 120 then
// fits as 240 x 121 at top 19, and the final frame is 238 x 120.
TPlanerGitter PlanerGitterMass(
    int32_t BoxBreite, int32_t BoxHoehe, double Breite, double Hoehe, int32_t H, int32_t V)
{
    TPlanerGitter g;
    // A cell not painted yet has no size: its grid is drawn square.
    double b = std::isfinite(Breite) ? std::nearbyint(Breite) : 0;
    // Infinite and NaN sizes count as zero and so lead to the square fallback below.
    double h = std::isfinite(Hoehe) ? std::nearbyint(Hoehe) : 0;
    if (b <= 0 || h <= 0) {
        b = 10;
        h = 10;
    }
    BoxBreite = std::max(1, BoxBreite);
    BoxHoehe = std::max(1, BoxHoehe);
    g.Rahmen = Einpassen(BoxBreite, BoxHoehe, b, h);
    g.HEinh = ZellEinheiten(H);
    g.VEinh = ZellEinheiten(V);
    // The minimum of 5 shapes only the aspect of the second fit, not the final unit. With 35 by 35
    // units and a first frame of 240 x 120, a unit is taken as 6 x 5; fitted into 240 x 160 the
    // grid gets 192 x 160, which leaves units of 5 x 4.
    const int32_t ew = std::max(5, g.Rahmen.width() / g.HEinh);
    const int32_t eh = std::max(5, g.Rahmen.height() / g.VEinh);
    const QRect zweite = Einpassen(BoxBreite, BoxHoehe, double(g.HEinh * ew), double(g.VEinh * eh));
    // A box too small for the units still maps the mouse: a unit is at least one pixel.
    g.EinhBreite = std::max(1, zweite.width() / g.HEinh);
    g.EinhHoehe = std::max(1, zweite.height() / g.VEinh);
    g.Links = zweite.left();
    g.Oben = zweite.top();
    // The frame is cut to whole units, so its right and bottom edges meet the end of the last
    // unit; leftover pixels stay outside.
    g.Rahmen = QRect(g.Links, g.Oben, g.HEinh * g.EinhBreite, g.VEinh * g.EinhHoehe);
    return g;
}

// The controls get their start values before the handlers are attached, so building the frame
// reports no change. The closing UpdateGruppenRegel finds no column yet and disables the group
// list and the cell settings.
TFraKalPlaSpalten::TFraKalPlaSpalten(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraKalPlaSpalten"));
    const TPlanerSeite seite
        = BauePlanerSeite(this, QStringLiteral("SBSpalten"), QStringLiteral("PnFamPlaSpalten"),
                          QStringLiteral("Spalte:"), QStringLiteral("IIFPSpalte"));
    SBSpalten = seite.Scroll;
    IIFPSpalte = seite.Nummer;
    QWidget *innen = seite.Innen;
    QVBoxLayout *spalte = seite.Spalte;

    const TPlanerKopf ueb
        = BauePlanerKopf(innen, QStringLiteral("Überschrift:"), QStringLiteral("GBFPUeberschrift"),
                         QStringLiteral("EdtFPUebText"), QStringLiteral("Ueb"),
                         QStringLiteral("Überschriftenzelle füllen:"));
    EdtFPUebText = ueb.Text;
    FraUebSchrift = ueb.Schrift;
    FraUebFuellung = ueb.Fuellung;
    spalte->addWidget(ueb.Box);

    auto *gruppe = new QHBoxLayout;
    CBFPGruppe = new QCheckBox(QStringLiteral("Termingruppe:"), innen);
    CBFPGruppe->setObjectName(QStringLiteral("CBFPGruppe"));
    CoBFPGruppe = new TDataComboBox(innen);
    CoBFPGruppe->setObjectName(QStringLiteral("CoBFPGruppe"));
    gruppe->addWidget(CBFPGruppe);
    gruppe->addWidget(CoBFPGruppe, 1);
    spalte->addLayout(gruppe);

    GBFPZellen = new QGroupBox(QStringLiteral("Eigenschaften der Zellen:"), innen);
    GBFPZellen->setObjectName(QStringLiteral("GBFPZellen"));
    auto *zellen = new QVBoxLayout(GBFPZellen);
    zellen->addWidget(new QLabel(QStringLiteral("Informationen:"), GBFPZellen));
    CLBFPInfoTypes = new QListWidget(GBFPZellen);
    CLBFPInfoTypes->setObjectName(QStringLiteral("CLBFPInfoTypes"));
    // The handlers cast a row number directly to TFamPlaInfoTyp, and LoadSpalte fetches an item
    // for each type. The captions must therefore come in the order of that enumeration, one for
    // each value.
    for (const QString &caption : FamPlaInfoTypCaptions()) {
        auto *item = new QListWidgetItem(caption, CLBFPInfoTypes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The row height can be asked for only once the list has items, so this follows the loop. The
    // list is ten rows high plus 6 pixels.
    CLBFPInfoTypes->setFixedHeight(CLBFPInfoTypes->sizeHintForRow(0) * 10 + 6);
    zellen->addWidget(CLBFPInfoTypes);
    PnFPInfoLage = new QWidget(GBFPZellen);
    PnFPInfoLage->setObjectName(QStringLiteral("PnFPInfoLage"));
    auto *lage = new QVBoxLayout(PnFPInfoLage);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(new QLabel(QStringLiteral("Die Zellen werden in folgendes\nRaster unterteilt:"),
                               PnFPInfoLage));
    auto *zahlen = new QHBoxLayout;
    auto zahl = [this, zahlen](const QString &Caption, const char *Name) {
        zahlen->addWidget(new QLabel(Caption, PnFPInfoLage));
        auto *input = new TIntInput(PnFPInfoLage);
        input->setObjectName(QLatin1String(Name));
        input->SetMin(1);
        input->SetMax(ZellMaxEinheiten);
        input->SetValue(1);
        input->setFixedSize(64, 24);
        zahlen->addWidget(input);
        return input;
    };
    IIFPInfoBreite = zahl(QStringLiteral("Spalten:"), "IIFPInfoBreite");
    IIFPInfoHoehe = zahl(QStringLiteral("Zeilen:"), "IIFPInfoHoehe");
    zahlen->addStretch(1);
    lage->addLayout(zahlen);
    lage->addWidget(new QLabel(QStringLiteral("Legen Sie die relative Lage und\nGröße des "
                                              "markierten Inhaltes\nmit der Maus fest:"),
                               PnFPInfoLage));
    PBFPGitter = new QWidget(PnFPInfoLage);
    PBFPGitter->setObjectName(QStringLiteral("PBFPGitter"));
    PBFPGitter->setFixedSize(240, 160);
    // The grid is a plain QWidget; its painting and mouse handling are done in eventFilter.
    PBFPGitter->installEventFilter(this);
    lage->addWidget(PBFPGitter);
    CBFPGitter = new QCheckBox(QStringLiteral("Gitter anzeigen"), PnFPInfoLage);
    CBFPGitter->setObjectName(QStringLiteral("CBFPGitter"));
    CBFPGitter->setToolTip(QStringLiteral("Gitter anzeigen"));
    CBFPGitter->setChecked(true);
    lage->addWidget(CBFPGitter);
    zellen->addWidget(PnFPInfoLage);
    FraZellSchrift = new TPlanerSchrift(QStringLiteral("Zell"), GBFPZellen);
    zellen->addWidget(FraZellSchrift);
    spalte->addWidget(GBFPZellen);

    auto *knoepfe = new QHBoxLayout;
    BtnSpalteEinfuegen = new QPushButton(QStringLiteral("Spalte einfügen"), innen);
    BtnSpalteEinfuegen->setObjectName(QStringLiteral("BtnSpalteEinfuegen"));
    BtnSpalteEinfuegen->setToolTip(
        QStringLiteral("Fügt eine neue Spalte an\nder aktuellen Position ein."));
    BtnSpalteEntfernen = new QPushButton(QStringLiteral("Spalte entfernen"), innen);
    BtnSpalteEntfernen->setObjectName(QStringLiteral("BtnSpalteEntfernen"));
    BtnSpalteEntfernen->setToolTip(QStringLiteral("Entfernt die aktuell\nangezeigte Spalte."));
    BtnSpalteEntfernen->setEnabled(false);
    knoepfe->addWidget(BtnSpalteEinfuegen);
    knoepfe->addWidget(BtnSpalteEntfernen);
    spalte->addLayout(knoepfe);
    spalte->addStretch(1);

    // The text is already in the column when the timer fires; what is left is the report. It is
    // dropped if the field is no longer the one the text was typed for.
    TimerText = PlanerTextTimer(this, [this] {
        if (FTextFeld && FTextFeld == FFeld)
            Changed();
        FTextFeld = nullptr;
    });

    IIFPSpalte->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        const int32_t nr = IIFPSpalte->Value();
        // Numbers outside the range are ignored and the current column stays.
        if (nr < IIFPSpalte->Min() || nr > IIFPSpalte->Max())
            return;
        // Pending heading text is reported while the old column is still current. The input counts
        // from 1 and FAktSpalte from 0, so number 3 selects index 2.
        CommitText();
        FAktSpalte = nr - 1;
        LoadSpalte();
    };
    // Each change of the text is stored at once, but only the timer reports it. Starting a running
    // timer again resets it, so quick typing ends in one report.
    connect(EdtFPUebText, &QLineEdit::textChanged, this, [this](const QString &Text) {
        TFamPlaSpalte *spalte = AktFPSpalte();
        if (FUpdating || !spalte)
            return;
        spalte->FUebText = Text;
        FTextFeld = FFeld;
        TimerText->start();
    });
    // LoadSpalte gave these frames pointers to the column's own fonts, and likewise to its fill,
    // so there is nothing to copy back here.
    for (TPlanerSchrift *schrift : {FraUebSchrift, FraZellSchrift})
        schrift->OnChanged = [this](QObject *) {
            Changed();
        };
    FraUebFuellung->OnChanged = [this](QObject *) {
        Changed();
    };
    // clicked comes from the user and not from setChecked, so loading a column does not get here.
    connect(CBFPGruppe, &QCheckBox::clicked, this, [this] {
        TFamPlaSpalte *spalte = AktFPSpalte();
        if (FUpdating || !spalte)
            return;
        spalte->FVerwGruppe = CBFPGruppe->isChecked();
        UpdateGruppenRegel();
        Changed();
    });
    CoBFPGruppe->OnChange = [this](QObject *) {
        TFamPlaSpalte *spalte = AktFPSpalte();
        const int32_t index = CoBFPGruppe->currentIndex();
        // An index below zero means no entry is selected, for instance after the list was cleared;
        // the column then keeps its group.
        if (FUpdating || !spalte || index < 0)
            return;
        // The entry's object is the group itself. The column stores this pointer, and LoadSpalte
        // finds the entry again by it.
        spalte->FGruppe = static_cast<TTerminGruppe *>(CoBFPGruppe->Items().GetObject(index));
        Changed();
    };
    connect(CLBFPInfoTypes, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (FUpdating || Row < 0)
            return;
        SelectInfo(Row);
    });
    connect(CLBFPInfoTypes, &QListWidget::itemChanged, this, [this](QListWidgetItem *Item) {
        TFamPlaSpalte *spalte = AktFPSpalte();
        if (FUpdating || !spalte)
            return;
        const int32_t row = CLBFPInfoTypes->row(Item);
        if (row < 0 || row >= FamPlaInfoTypAnzahl)
            return;
        // The item ticked becomes the current one first.
        if (CLBFPInfoTypes->currentRow() != row) {
            // The flag keeps currentRowChanged from selecting the row as well; SelectInfo is
            // called below in either case.
            FUpdating = true;
            CLBFPInfoTypes->setCurrentRow(row);
            FUpdating = false;
        }
        // The selection comes before the flag is written, so that UpdateGruppenRegel below judges
        // the position panel by the item just ticked.
        SelectInfo(row);
        spalte->ZellInfo(TFamPlaInfoTyp(row)).FAnzeigen = Item->checkState() == Qt::Checked;
        UpdateGruppenRegel();
        Changed();
    });
    for (TIntInput *input : {IIFPInfoBreite, IIFPInfoHoehe})
        input->OnChangeValue = [this, input](QObject *) {
            if (FUpdating || !AktFPSpalte())
                return;
            if (input->Value() < input->Min() || input->Value() > input->Max())
                return;
            EinheitenChanged();
        };
    // Showing the lines is a matter of this view and not stored in the column, so it repaints
    // without reporting a change.
    connect(CBFPGitter, &QCheckBox::clicked, this, [this] { PBFPGitter->update(); });
    connect(BtnSpalteEinfuegen, &QPushButton::clicked, this, [this] { SpalteEinfuegen(); });
    connect(BtnSpalteEntfernen, &QPushButton::clicked, this, [this] { SpalteEntfernen(); });
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    UpdateGruppenRegel();
}

TFraKalPlaSpalten::~TFraKalPlaSpalten() = default;

// The gate for the handlers: null without a field, while a load is still pending, and when the
// index lies outside the columns. A pending load counts as no column because the controls may
// still show the previous field.
TFamPlaSpalte *TFraKalPlaSpalten::AktFPSpalte() const
{
    if (!FFeld || FMustUpdate)
        return nullptr;
    const TFamPlanerInfos &infos = FFeld->FamPlaInfos();
    return FAktSpalte >= 0 && FAktSpalte < infos.Count() ? &infos.Spalte(FAktSpalte) : nullptr;
}

// Reports delayed heading text now instead of waiting for the timer. Callers use it before they
// change FFeld, FAktSpalte or the columns, so the report still belongs to the state in which the
// text was typed.
void TFraKalPlaSpalten::CommitText()
{
    if (TimerText->isActive()) {
        TimerText->stop();
        if (FTextFeld && FTextFeld == FFeld)
            Changed();
    }
    FTextFeld = nullptr;
}

void TFraKalPlaSpalten::SetInfos(TFeldKalender *Feld)
{
    // This must precede the new assignment: CommitText compares FTextFeld with FFeld and would
    // drop the pending report if the new field were already set.
    CommitText();
    FFeld = Feld;
    FAktSpalte = -1;
    if (isVisible()) {
        FMustUpdate = false;
        LoadFeld();
    } else {
        FMustUpdate = true;
    }
}

void TFraKalPlaSpalten::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate) {
        // Cleared before loading, since AktFPSpalte returns null while it is set and LoadSpalte
        // would then find no column.
        FMustUpdate = false;
        LoadFeld();
    }
}

void TFraKalPlaSpalten::LoadFeld()
{
    if (!FFeld)
        return;
    // Clearing and filling the lists and setting the number would otherwise run the handlers,
    // which could write into a column or load one too early.
    FUpdating = true;
    CoBFPGruppe->clear();
    TStrings gruppen;
    TerminGruppen().FillStrings(gruppen, false);
    for (int32_t i = 0; i < gruppen.Count(); ++i)
        CoBFPGruppe->Items().AddObject(gruppen.Strings(i), gruppen.Objects(i));
    FAktInfo = 0;
    CLBFPInfoTypes->setCurrentRow(0);
    const int32_t anzahl = FFeld->FamPlaInfos().Count();
    // A field without columns gets index -1, while the number input still shows 1 with a maximum
    // of 1.
    FAktSpalte = anzahl > 0 ? 0 : -1;
    IIFPSpalte->SetMax(std::max(1, anzahl));
    IIFPSpalte->SetValue(1);
    FUpdating = false;
    BtnSpalteEntfernen->setEnabled(anzahl > 1);
    LoadSpalte();
}

// Follows a column count changed elsewhere and keeps the current column if it still exists. With
// index 4 and a new count of 3 the index becomes 2 and the input shows 3. A pending load needs
// nothing here, as LoadFeld reads the count itself.
void TFraKalPlaSpalten::UpdateSpalten(int32_t Spalten)
{
    if (!FFeld || FMustUpdate)
        return;
    CommitText();
    // The lower of the two counts is used, so the index cannot point past the columns the field
    // really has.
    const int32_t anzahl = std::min(Spalten, FFeld->FamPlaInfos().Count());
    FUpdating = true;
    IIFPSpalte->SetMax(std::max(1, anzahl));
    FAktSpalte = anzahl > 0 ? std::clamp(FAktSpalte, 0, anzahl - 1) : -1;
    IIFPSpalte->SetValue(FAktSpalte + 1);
    FUpdating = false;
    BtnSpalteEntfernen->setEnabled(anzahl > 1);
    LoadSpalte();
}

void TFraKalPlaSpalten::LoadSpalte()
{
    TFamPlaSpalte *spalte = AktFPSpalte();
    // Without this flag, setting the text would start the report timer, and each changed tick
    // would write back into the column.
    FUpdating = true;
    if (spalte) {
        EdtFPUebText->setText(spalte->FUebText);
        FraUebSchrift->SetFont(&spalte->UebFont());
        FraUebFuellung->SetFill(&spalte->UebFuellung(), FFeld->Bereich());
        CBFPGruppe->setChecked(spalte->FVerwGruppe);
        CoBFPGruppe->setCurrentIndex(CoBFPGruppe->Items().IndexOfObject(spalte->FGruppe));
        FraZellSchrift->SetFont(&spalte->ZellFont());
        // Stored counts outside 1 to 35 are shown held and written back only when edited.
        FGezeigtH = ZellEinheiten(spalte->FHorzEinheiten);
        FGezeigtV = ZellEinheiten(spalte->FVertEinheiten);
        IIFPInfoBreite->SetValue(FGezeigtH);
        IIFPInfoHoehe->SetValue(FGezeigtV);
        for (int32_t i = 0; i < FamPlaInfoTypAnzahl; ++i)
            CLBFPInfoTypes->item(i)->setCheckState(
                spalte->ZellInfo(TFamPlaInfoTyp(i)).FAnzeigen ? Qt::Checked : Qt::Unchecked);
    } else {
        // Null replaces the pointers to the previous column's fonts and fill.
        EdtFPUebText->clear();
        FraUebSchrift->SetFont(nullptr);
        FraUebFuellung->SetFill(nullptr, nullptr);
        FraZellSchrift->SetFont(nullptr);
    }
    FUpdating = false;
    // Called after the flag is cleared, this loads the selected info's rectangle from the new
    // column. FAktInfo is kept, so the same kind of information stays selected when paging through
    // the columns.
    SelectInfo(FAktInfo);
}

void TFraKalPlaSpalten::SelectInfo(int32_t Index)
{
    FAktInfo = std::clamp(Index, 0, FamPlaInfoTypAnzahl - 1);
    if (CLBFPInfoTypes->currentRow() != FAktInfo) {
        // The earlier value is put back rather than false, so a call made during an update would
        // not end that update early.
        const bool war = FUpdating;
        FUpdating = true;
        CLBFPInfoTypes->setCurrentRow(FAktInfo);
        FUpdating = war;
    }
    if (TFamPlaSpalte *spalte = AktFPSpalte()) {
        const TRect &zelle = spalte->ZellInfo(TFamPlaInfoTyp(FAktInfo)).FZelle;
        // Both corners belong to the selection, hence the constructor with two points: Left 0 and
        // Right 2 cover three units. A width taken as Right - Left would lose one.
        FEinhSelected = QRect(QPoint(zelle.Left, zelle.Top), QPoint(zelle.Right, zelle.Bottom));
    }
    UpdateGruppenRegel();
}

// Settles what can be used: the group list and the cell settings need the group box ticked, the
// position panel also needs the selected info to be shown. PaintGitter and GitterMaus go by the
// panel's enabled state, so this has to run after a change to the tick, the selected info or its
// show flag.
void TFraKalPlaSpalten::UpdateGruppenRegel()
{
    TFamPlaSpalte *spalte = AktFPSpalte();
    const bool gruppe = spalte && CBFPGruppe->isChecked();
    CoBFPGruppe->setEnabled(gruppe);
    GBFPZellen->setEnabled(gruppe);
    const bool gezeigt = spalte && spalte->ZellInfo(TFamPlaInfoTyp(FAktInfo)).FAnzeigen;
    PnFPInfoLage->setEnabled(gruppe && gezeigt);
    PBFPGitter->update();
}

void TFraKalPlaSpalten::EinheitenChanged()
{
    TFamPlaSpalte *spalte = AktFPSpalte();
    if (!spalte)
        return;
    const int32_t h = IIFPInfoBreite->Value();
    const int32_t v = IIFPInfoHoehe->Value();
    // Only the count the user changed is written: the other may be a held stored value.
    bool neu = false;
    // The comparison is with the count shown, not the stored one. A stored 50 is shown as 35; if
    // the user changes only the rows, h still equals FGezeigtH and the 50 stays in the column.
    if (h != FGezeigtH) {
        spalte->FHorzEinheiten = FGezeigtH = h;
        neu = true;
    }
    if (v != FGezeigtV) {
        spalte->FVertEinheiten = FGezeigtV = v;
        neu = true;
    }
    PBFPGitter->update();
    if (neu)
        Changed();
}

// Painting and mouse handling both take their measures from here, so a click hits the unit that is
// drawn at that place.
TPlanerGitter TFraKalPlaSpalten::GitterMass() const
{
    double breite = 0;
    double hoehe = 0;
    if (FFeld) {
        breite = FFeld->FamPlaInfos().FAktSpaWidth;
        hoehe = FFeld->FamPlaInfos().FAktZeiHeight;
    }
    return PlanerGitterMass(PBFPGitter->width(), PBFPGitter->height(), breite, hoehe,
                            IIFPInfoBreite->Value(), IIFPInfoHoehe->Value());
}

void TFraKalPlaSpalten::PaintGitter()
{
    QPainter painter(PBFPGitter);
    painter.fillRect(PBFPGitter->rect(), Qt::white);
    const TPlanerGitter g = GitterMass();
    if (PnFPInfoLage->isEnabled() && AktFPSpalte()) {
        const QRect sel = Geordnet(FEinhSelected);
        // The stored rectangle is not adapted when the unit counts shrink, so it is cut while
        // drawing. On 4 columns, a selection of 2 to 5 is marked on columns 2 and 3; one that
        // starts at column 4 is not drawn.
        if (sel.left() >= 0 && sel.top() >= 0 && sel.left() < g.HEinh && sel.top() < g.VEinh) {
            // r and b lie one past the last unit, while QRect's corner is inclusive, hence the - 1
            // below. With Links 0 and units 34 wide, columns 2 to 3 run from pixel 68 to 135.
            const int32_t r = std::min(g.HEinh, sel.right() + 1);
            const int32_t b = std::min(g.VEinh, sel.bottom() + 1);
            painter.fillRect(
                QRect(QPoint(g.Links + sel.left() * g.EinhBreite, g.Oben + sel.top() * g.EinhHoehe),
                      QPoint(g.Links + r * g.EinhBreite - 1, g.Oben + b * g.EinhHoehe - 1)),
                PBFPGitter->palette().color(QPalette::Active, QPalette::Highlight));
        }
    }
    if (CBFPGitter->isChecked()) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // Starts at 1 because the outer edge belongs to the frame drawn last.
        for (int32_t i = 1; i < g.HEinh; ++i)
            painter.drawLine(g.Links + i * g.EinhBreite, g.Oben, g.Links + i * g.EinhBreite,
                             g.Rahmen.bottom());
        for (int32_t i = 1; i < g.VEinh; ++i)
            painter.drawLine(g.Links, g.Oben + i * g.EinhHoehe, g.Rahmen.right(),
                             g.Oben + i * g.EinhHoehe);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one pixel wide pen draws the right and bottom lines one pixel beyond the rectangle's size,
    // so it is reduced by one to stay on the grid.
    painter.drawRect(g.Rahmen.adjusted(0, 0, -1, -1));
}

// Press starts a selection, moving stretches it and release stores it. Until then only
// FEinhSelected changes, so a drag leads to one write and one report. Nothing happens while the
// position panel is disabled.
void TFraKalPlaSpalten::GitterMaus(QEvent *Event)
{
    auto *maus = static_cast<QMouseEvent *>(Event);
    TFamPlaSpalte *spalte = AktFPSpalte();
    if (!spalte || !PnFPInfoLage->isEnabled())
        return;
    const QPoint einheit = GitterMass().Einheit(maus->position().toPoint());
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (maus->button() != Qt::LeftButton)
            return;
        FZiehen = true;
        // The top left corner stays at the unit pressed and the bottom right one follows the
        // mouse, so the two may be in reverse order until Geordnet is applied.
        FEinhSelected = QRect(einheit, einheit);
        PBFPGitter->update();
        break;
    case QEvent::MouseMove:
        if (!FZiehen || !(maus->buttons() & Qt::LeftButton))
            return;
        // Repaints only when the mouse reaches another unit, not for each pixel.
        if (einheit != FEinhSelected.bottomRight()) {
            FEinhSelected.setBottomRight(einheit);
            PBFPGitter->update();
        }
        break;
    case QEvent::MouseButtonRelease: {
        // A release without a press that began on the grid must not store anything.
        if (maus->button() != Qt::LeftButton || !FZiehen)
            return;
        FZiehen = false;
        const QRect sel = Geordnet(FEinhSelected);
        // Stored in order and with both ends included: pressed at (4, 2) and released at (1, 0)
        // gives Left 1, Top 0, Right 4, Bottom 2.
        spalte->ZellInfo(TFamPlaInfoTyp(FAktInfo)).FZelle
            = TRect {sel.left(), sel.top(), sel.right(), sel.bottom()};
        Changed();
        break;
    }
    default:
        break;
    }
}

bool TFraKalPlaSpalten::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBFPGitter) {
        switch (Event->type()) {
        case QEvent::Paint:
            PaintGitter();
            // True ends the handling here, so the widget's own paint handler does not run.
            // PaintGitter can paint on the widget because its paint event is being delivered at
            // this moment.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            GitterMaus(Event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFraKalPlaSpalten::SpalteEinfuegen()
{
    if (!FFeld || FMustUpdate)
        return;
    CommitText();
    TFamPlanerInfos &infos = FFeld->FamPlaInfos();
    // The new column takes the place of the current one: with number 3 shown, it is inserted at
    // index 2 and 3 stays selected. An index of -1, as in a field without columns, becomes 0.
    const int32_t nr = std::clamp(FAktSpalte, 0, infos.Count());
    infos.InsertSpalte(nr);
    FAktSpalte = nr;
    AnzahlGeaendert(infos.Count());
}

void TFraKalPlaSpalten::SpalteEntfernen()
{
    // The last remaining column cannot be removed.
    if (!AktFPSpalte() || FFeld->FamPlaInfos().Count() <= 1)
        return;
    CommitText();
    TFamPlanerInfos &infos = FFeld->FamPlaInfos();
    infos.RemoveSpalte(FAktSpalte);
    // The index stays, so the following column moves up into view. After removing the last of 5,
    // index 4 becomes 3.
    FAktSpalte = std::min(FAktSpalte, infos.Count() - 1);
    AnzahlGeaendert(infos.Count());
}

void TFraKalPlaSpalten::AnzahlGeaendert(int32_t Anzahl)
{
    FUpdating = true;
    IIFPSpalte->SetMax(Anzahl);
    IIFPSpalte->SetValue(FAktSpalte + 1);
    FUpdating = false;
    // Called directly because the number often stays the same after inserting or removing, and the
    // input's handler is muted above, yet another column is behind it.
    LoadSpalte();
    BtnSpalteEntfernen->setEnabled(Anzahl > 1);
    // The listener gets the new count before the general change report, with the controls already
    // showing the new state.
    if (OnSpalten)
        OnSpalten(this, Anzahl);
    Changed();
}

void TFraKalPlaSpalten::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
