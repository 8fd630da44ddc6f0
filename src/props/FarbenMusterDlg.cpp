/*
 * Edits a short list of colours in a one-row grid with a header, together with the cell length and
 * the oscillating switch, and previews the resulting run. The controls' handlers write straight
 * into the dialog's own colour list, width and flag; the preview reads these on painting, so it
 * needs only an update() after a change. Changes to the list's length, order or selection go
 * through UpdateGrid, which brings all dependent controls in line. FSetting marks the times when
 * the code itself fills controls, so that their handlers do not take this for user input. Execute
 * copies the values back only after the dialog was accepted.
 */
#include "props/FarbenMusterDlg.h"

#include "base/Rounding.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/Preview.h"
#include "graphics/GdiBlendFills.h"
#include "props/DlgBausteine.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QString>
#include <qdrawutil.h>

#include <algorithm>
#include <memory>

namespace opv {

namespace {

constexpr int32_t HilfeFarben = 175;
constexpr int32_t ZellBreite = 36;
constexpr int32_t KopfHoehe = 18;
constexpr int32_t FarbHoehe = 30;
constexpr int32_t VorschauRand = 5;
// The limit for a preview cell, not for a grid column: FarbenZellBreite starts here and counts
// down.
constexpr int32_t ZellBreiteMax = 40;

} // namespace

// Four colours A B C D become A B C D C B. The two ends are not doubled, so that repeating the run
// gives no colour twice in a row; two colours already swing as A B A B and stay as they are.
TColors FarbenLauf(const TColors &Colors, bool Oszilated)
{
    TColors lauf = Colors;
    if (Oszilated && Colors.size() > 2)
        for (qsizetype i = Colors.size() - 2; i >= 1; --i)
            lauf.append(Colors.at(i));
    return lauf;
}

// The widest cell is found by counting down from 40. Six colours in 392 pixels: 12 cells of 33
// would take 396, so the answer is 32 with 384 pixels used. The product is formed in 64 bits
// against overflow, and the loop ends at 1 even if the run is still too wide.
int32_t FarbenZellBreite(int32_t Anzahl, int32_t Breite)
{
    int32_t w = ZellBreiteMax;
    while (w > 1 && int64_t(2) * Anzahl * w > Breite)
        --w;
    return w;
}

class TDlgFarbenMuster::TVorschau : public QWidget
{
public:
    TVorschau(TDlgFarbenMuster &Dialog, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        const TColors lauf = FarbenLauf(FDialog.FColors, FDialog.FOszilated);
        const QRect innen
            = rect().adjusted(VorschauRand, VorschauRand, -VorschauRand, -VorschauRand);
        if (lauf.isEmpty() || innen.width() <= 0 || innen.height() <= 0)
            return;
        const int32_t n = int32_t(lauf.size());
        const int32_t w = FarbenZellBreite(n, innen.width());
        // The run is shown twice, so that the join from its last to its first colour can be seen,
        // and is centred: two colours at 40 pixels take 160 of 392 and start 116 pixels in.
        const int32_t breite = 2 * n * w;
        // QRect::bottom() is the last row inside, so + 1 turns it into an exclusive edge like the
        // right one.
        const TRect ziel {innen.left() + (innen.width() - breite) / 2, innen.top(),
                          innen.left() + (innen.width() - breite) / 2 + breite, innen.bottom() + 1};
        int32_t index = 0;
        painter.setClipRect(innen);
        DrawColorRunGdi(&painter, ziel, lauf, index, 2 * n, double(w));
    }

private:
    TDlgFarbenMuster &FDialog;
};

std::function<void(TDlgFarbenMuster *)> TDlgFarbenMuster::OnShowHook;

TDlgFarbenMuster::TDlgFarbenMuster(const TColors &Colors,
                                   int32_t ColorWidth,
                                   bool Oszilated,
                                   QWidget *Parent)
    : QDialog(Parent)
    , FColors(Colors)
    , FColorWidth(ColorWidth)
    , FOszilated(Oszilated)
{
    setObjectName(QStringLiteral("DlgFarbenMuster"));
    setWindowTitle(QStringLiteral("Verlaufs-Farbmuster bearbeiten ..."));
    setProperty("HelpContext", HilfeFarben);
    // The order matters: LoadControls writes into the controls that BuildControls makes.
    BuildControls();
    LoadControls();
}

TDlgFarbenMuster::~TDlgFarbenMuster() = default;

void TDlgFarbenMuster::done(int Result)
{
    // When DialogMayClose refuses, the result is not passed on and the dialog stays open.
    if (DialogMayClose(*this, Result))
        QDialog::done(Result);
}

// The dialog works on its own members, so the three arguments stay untouched when it is not
// accepted.
bool TDlgFarbenMuster::Execute(TColors &Colors,
                               int32_t &ColorWidth,
                               bool &Oszilated,
                               QWidget *Parent)
{
    auto dialog = std::make_unique<TDlgFarbenMuster>(Colors, ColorWidth, Oszilated, Parent);
    if (!RunDialog(*dialog, OnShowHook))
        return false;
    Colors = dialog->FColors;
    ColorWidth = dialog->ColorWidth();
    Oszilated = dialog->Oszilated();
    return true;
}

void TDlgFarbenMuster::BuildControls()
{
    DGFarben = new TDrawGrid(this);
    DGFarben->setObjectName(QStringLiteral("DGFarben"));
    DGFarben->SetRowCount(2);
    DGFarben->SetRowHeight(0, KopfHoehe);
    DGFarben->SetRowHeight(1, FarbHoehe);
    DGFarben->SetDefaultColWidth(ZellBreite);
    // Wide enough for the full eight columns: 8 x 36 + 4 = 292 pixels, ending at 300 and so clear
    // of the colour box at 310.
    DGFarben->setGeometry(8, 8, FarbenMusterMax * ZellBreite + 4,
                          KopfHoehe + FarbHoehe + 4 + TDrawGrid::ScrollArrowHeight());
    DGFarben->OnDrawCell = [this](TDrawGrid *, QPainter &Painter, int32_t Col, int32_t Row,
                                  const QRect &Rect, bool) {
        if (Row == 0) {
            qDrawShadePanel(&Painter, Rect, palette(), false, 1,
                            &palette().brush(QPalette::Button));
            Painter.setPen(palette().color(QPalette::ButtonText));
            Painter.drawText(Rect, Qt::AlignCenter, QStringLiteral("%1.").arg(Col + 1));
            return;
        }
        // A column without a colour behind it is left unpainted, which keeps FColors.at inside the
        // list.
        if (Col < 0 || Col >= FColors.size())
            return;
        // Three nested fills: a 2-pixel frame in the selection colour, 2 pixels of white, then the
        // colour itself.
        Painter.fillRect(Rect,
                         Col == FSelected ? palette().color(QPalette::Highlight)
                                          : palette().color(QPalette::Window));
        Painter.fillRect(Rect.adjusted(2, 2, -2, -2), Qt::white);
        Painter.fillRect(Rect.adjusted(4, 4, -4, -4), ColorOfTColor(FColors.at(Col)));
    };
    DGFarben->OnSelectCell = [this](QObject *) {
        // UpdateGrid sets the grid's column itself. A selection reported during that would
        // otherwise run through SelectColumn back into UpdateGrid.
        if (FSetting)
            return;
        SelectColumn(DGFarben->Col());
    };
    DGFarben->OnMoveCol = [this](TDrawGrid *, int32_t From, int32_t To) {
        MoveColumn(From, To);
    };

    auto *farbe = new QLabel(QStringLiteral("Farbe:"), this);
    farbe->setGeometry(310, 8, 100, 20);
    CBFarbe = new TOrvColorBox(this);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->setGeometry(310, 30, 100, 24);
    CBFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Changed = TDlgColors::Execute(Color, false);
    };
    CBFarbe->OnChanged = [this](QObject *) {
        FarbeChanged();
    };

    const auto knopf = [this](const char *Name, TImgButtonKind Kind, const QString &Text,
                              TModalResult Result, const QRect &Rect) {
        return DialogButton(this, Name, Kind, Text, Result, Rect);
    };
    // The controls below the grid are placed from this row, because the grid's height depends on
    // the scroll arrows.
    const int32_t reihe = 8 + DGFarben->height() + 8;
    BtnHinzufuegen = knopf("BtnHinzufuegen", bkCustom, QStringLiteral("Farbe hinzufügen"), mrNone,
                           QRect(8, reihe, 130, 28));
    BtnEinfuegen = knopf("BtnEinfuegen", bkCustom, QStringLiteral("Farbe einfügen"), mrNone,
                         QRect(144, reihe, 130, 28));
    BtnEntfernen = knopf("BtnEntfernen", bkCustom, QStringLiteral("Farbe entfernen"), mrNone,
                         QRect(280, reihe, 130, 28));
    connect(BtnHinzufuegen, &QPushButton::clicked, this, [this] { BtnHinzufuegenClick(); });
    connect(BtnEinfuegen, &QPushButton::clicked, this, [this] { BtnEinfuegenClick(); });
    connect(BtnEntfernen, &QPushButton::clicked, this, [this] { BtnEntfernenClick(); });

    auto *abstand = new QLabel(QStringLiteral("Abstand der einzelnen Farben:"), this);
    abstand->setGeometry(8, reihe + 40, 190, 24);
    FIAbstand = new TFloatInput(this);
    FIAbstand->setObjectName(QStringLiteral("FIAbstand"));
    FIAbstand->SetPrecision(1);
    FIAbstand->SetMin(1);
    FIAbstand->SetMax(50);
    FIAbstand->SetIncrement(1);
    FIAbstand->setGeometry(200, reihe + 40, 80, 24);
    FIAbstand->OnChangeValue = [this](QObject *) {
        if (FSetting || !FWerte.Neu(*FIAbstand))
            return;
        // The input shows one decimal while the field counts in tenths: 2.5 is stored as 25, and
        // the input's range of 1 to 50 gives 10 to 500.
        FColorWidth = RoundInt(FIAbstand->Value() * 10);
    };
    CBOszillierend = new QCheckBox(QStringLiteral("Oszillierend"), this);
    CBOszillierend->setObjectName(QStringLiteral("CBOszillierend"));
    CBOszillierend->setGeometry(300, reihe + 40, 110, 24);
    connect(CBOszillierend, &QCheckBox::toggled, this, [this](bool An) {
        if (FSetting)
            return;
        FOszilated = An;
        PBVorschau->update();
    });

    PBVorschau = new TVorschau(*this, this);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, reihe + 72, 402, 50);

    const int32_t unten = reihe + 72 + 50 + 10;
    const TDialogButtons knoepfe = DialogButtons(this, unten, {8, 124, 300}, HilfeFarben);
    BtnUebernehmen = knoepfe.Uebernehmen;
    BtnVerwerfen = knoepfe.Verwerfen;
    BtnHilfe = knoepfe.Hilfe;
    FIAbstand->SetCancelButton(BtnVerwerfen);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    setFixedSize(418, unten + 28 + 8);
}

// Fills the controls from the members under FSetting, so that the handlers do not write the values
// back. UpdateGrid comes last and outside the guarded part because it switches FSetting on and off
// itself.
void TDlgFarbenMuster::LoadControls()
{
    FSetting = true;
    FWerte.Zeige(*FIAbstand, FColorWidth / 10.0);
    CBOszillierend->setChecked(FOszilated);
    FSelected = FColors.isEmpty() ? -1 : 0;
    FSetting = false;
    UpdateGrid();
}

void TDlgFarbenMuster::SelectColumn(int32_t Column)
{
    // Column 7 of three colours selects 2, and -4 selects 0. The empty list is handled first,
    // since std::clamp needs an upper bound not below the lower one.
    FSelected = FColors.isEmpty() ? -1 : std::clamp(Column, 0, int32_t(FColors.size()) - 1);
    UpdateGrid();
}

// Moving column 0 to 2 turns A B C D into B C A D, and the selection follows the moved colour.
// Indices outside the list, or equal ones, change nothing.
void TDlgFarbenMuster::MoveColumn(int32_t From, int32_t To)
{
    const int32_t n = int32_t(FColors.size());
    if (From < 0 || From >= n || To < 0 || To >= n || From == To)
        return;
    FColors.move(From, To);
    FSelected = To;
    UpdateGrid();
}

int32_t TDlgFarbenMuster::ColorWidth() const
{
    return FColorWidth;
}

bool TDlgFarbenMuster::Oszilated() const
{
    return FOszilated;
}

// Needs FSelected to be -1 or a valid index, because the selected colour is read here without a
// further check. Code that adds, removes or moves a colour must therefore settle the selection
// before calling it.
void TDlgFarbenMuster::UpdateGrid()
{
    FSetting = true;
    // The column count goes first, so that a newly added column exists when it is selected.
    DGFarben->SetColCount(int32_t(FColors.size()));
    if (FSelected >= 0)
        DGFarben->SetCol(FSelected);
    FSetting = false;
    DGFarben->viewport()->update();
    // While no colour is selected the box edits nothing.
    CBFarbe->SetEnabled(FSelected >= 0);
    if (FSelected >= 0)
        CBFarbe->SetInnerColor(FColors.at(FSelected));
    UpdateButtons();
    PBVorschau->update();
}

// Keeps the list within 2 to 8 colours: with two nothing can be removed, with eight nothing can be
// added or inserted. The click handlers test the same limits again.
void TDlgFarbenMuster::UpdateButtons()
{
    const int32_t n = int32_t(FColors.size());
    BtnHinzufuegen->setEnabled(n < FarbenMusterMax);
    BtnEinfuegen->setEnabled(n < FarbenMusterMax && FSelected >= 0);
    BtnEntfernen->setEnabled(n > FarbenMusterMin && FSelected >= 0);
}

void TDlgFarbenMuster::BtnHinzufuegenClick()
{
    if (FColors.size() >= FarbenMusterMax)
        return;
    FColors.append(0);
    // The colour box edits the selected entry, so the new one must be selected and shown before
    // the box's button is triggered.
    FSelected = int32_t(FColors.size()) - 1;
    UpdateGrid();
    CBFarbe->BtnClick();
}

void TDlgFarbenMuster::BtnEinfuegenClick()
{
    if (FColors.size() >= FarbenMusterMax || FSelected < 0)
        return;
    // The new entry goes in front of the selected one and takes over its index. FSelected thus
    // already names the new colour, and the former one moves up by one.
    FColors.insert(FSelected, 0);
    UpdateGrid();
    CBFarbe->BtnClick();
}

void TDlgFarbenMuster::BtnEntfernenClick()
{
    if (FColors.size() <= FarbenMusterMin || FSelected < 0)
        return;
    FColors.removeAt(FSelected);
    // After removing index 1 the selection stays at 1, now the next colour; after removing the
    // last of four, index 3, it drops to 2.
    FSelected = std::min(FSelected, int32_t(FColors.size()) - 1);
    UpdateGrid();
}

// Count and selection stay the same here, so repainting the grid and the preview is enough and
// UpdateGrid is not needed.
void TDlgFarbenMuster::FarbeChanged()
{
    if (FSetting || FSelected < 0 || FSelected >= FColors.size())
        return;
    FColors[FSelected] = CBFarbe->InnerColor();
    DGFarben->viewport()->update();
    PBVorschau->update();
}

} // namespace opv
