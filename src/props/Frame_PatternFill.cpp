/*
 * Edits a pattern fill through radio buttons for its kind and one set of controls per kind: blend,
 * texture, hatch, a list of colours or random colours. Build creates the controls and wires their
 * handlers, SetInfos binds a fill and loads its values into them. User changes go straight into
 * the bound fill and are then reported through OnChange. FChanging is set while values are loaded,
 * so that the handlers neither write them back nor report them. UpdateEnabled derives from the
 * bound fill, the chosen kind and the selected colour which controls can be used.
 */
#include "props/Frame_PatternFill.h"

#include "base/ProgIdentity.h"
#include "controls/ColorStuff.h"
#include "controls/DrawGrid.h"
#include "controls/GPControls.h"
#include "controls/GPMusterBox.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GPTextures.h"
#include "props/FrameHelpers.h"
#include "shapes/FillTypes.h"
#include "shapes/PatternFills.h"

#include <QRect>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace opv {

namespace {

constexpr int32_t HeaderRowHeight = 16;
constexpr int32_t ColorRowHeight = 32;
constexpr int32_t ColorColWidth = 36;

// Packs a number into the object pointer of a combo box item; it is a value, not an address. The
// step through intptr_t gives it pointer width before the cast.
void *RangeData(int32_t Value)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(Value));
}

// The buttons are 26 pixels wide, so the X values 0, 28 and 56 used below leave gaps of two
// pixels. The parent owns the button.
TImgSpeedBtn *ListButton(QWidget *Parent, const char *Name, TImgButtonKind Kind, const QString &Hint,
                         int32_t X)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->setObjectName(QLatin1String(Name));
    button->SetKind(Kind);
    button->setToolTip(Hint);
    button->setGeometry(X, 12, 26, 26);
    return button;
}

} // namespace

TFraPatternFill::TFraPatternFill(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraPatternFill"));
    // Only the default: the handlers of the colour list look OnAskColor up when they run, so it
    // can be replaced after construction.
    OnAskColor = AskFrameColor;
    Build();
}

TFraPatternFill::~TFraPatternFill() = default;

// Runs once from the constructor, with no fill bound yet. The closing UpdateEnabled reads controls
// of nearly every group, so it has to stay behind their creation.
void TFraPatternFill::Build()
{
    resize(392, 372);
    GBFuellung = new TOrvGroupBox(this);
    GBFuellung->setObjectName(QStringLiteral("GBFuellung"));
    GBFuellung->setTitle(QStringLiteral(" Füllung: "));
    GBFuellung->setGeometry(0, 0, width(), height());

    // Buttons made here share RadioClicked, which tells the kinds apart by comparing the button
    // pointer.
    auto radio = [this](const char *Name, const QString &Caption, int32_t Y) {
        return MakeFillKindButton(GBFuellung, Name, Caption, Y,
                                  [this](TMyRadioButton *Button) { RadioClicked(Button); });
    };

    RBKeine = radio("RBKeine", QStringLiteral("Keine"), 20);

    RBFarbe = radio("RBFarbe", QString(), 52);
    CBFarbe = MakeFillBlend(GBFuellung, QRect(34, 44, 346, 30));
    // The guard used throughout: nothing is written while values are being loaded or when no fill
    // is bound.
    CBFarbe->OnChange = [this](QObject *) {
        if (FChanging || !FPatternFill)
            return;
        CBFarbe->GetBlendInfo(FPatternFill->FBlendInfo);
        Change();
    };

    RBMuster = radio("RBMuster", QString(), 84);
    MBMuster = MakeFillMuster(GBFuellung, QRect(34, 76, 346, 30));
    MBMuster->OnChange = [this](QObject *) {
        if (FChanging || !FPatternFill)
            return;
        FPatternFill->FTexture = MBMuster->Texture();
        Change();
    };

    // Part of the frame, yet without function: motif fills hold no pictures.
    RBBild = radio("RBBild", QStringLiteral("Bild:"), 20);
    RBBild->setVisible(false);
    BtnBild = new TImgSpeedBtn(GBFuellung);
    BtnBild->setObjectName(QStringLiteral("BtnBild"));
    BtnBild->SetCaption(QStringLiteral("Bild-Infos"));
    BtnBild->setVisible(false);

    RBSchraffur = radio("RBSchraffur", QString(), 114);
    const TFillHatchParts schraffur = MakeFillHatchParts(GBFuellung, QRect(34, 106, 346, 32));
    PnSchraffur = schraffur.Panel;
    CBVGFarbe = schraffur.VGFarbe;
    CBHGFarbe = schraffur.HGFarbe;
    CBSchraffur = schraffur.Schraffur;
    for (TOrvColorBox *box : {CBVGFarbe, CBHGFarbe}) {
        // The hatch box gets both colours before the guard, so its preview follows even while a
        // fill is being loaded. Only writing to the fill and reporting are held back. The captured
        // box decides which of the two colours is stored.
        box->OnChanged = [this, box](QObject *) {
            CBSchraffur->SetForeground(CBVGFarbe->GPColor());
            CBSchraffur->SetBackground(CBHGFarbe->GPColor());
            if (FChanging || !FPatternFill)
                return;
            if (box == CBVGFarbe)
                FPatternFill->FHatchInfo.ForeColor = CBVGFarbe->GPColor();
            else
                FPatternFill->FHatchInfo.BackColor = CBHGFarbe->GPColor();
            Change();
        };
    }
    CBSchraffur->OnChange = [this](QObject *) {
        if (FChanging || !FPatternFill)
            return;
        FPatternFill->FHatchInfo.HatchStyle = CBSchraffur->Value();
        Change();
    };

    RBMehrfarbig = radio("RBMehrfarbig", QStringLiteral("einfarbig mit wechelnden Farben:"), 139);
    PnMehrfarbig = new TOrvPanel(GBFuellung);
    PnMehrfarbig->setObjectName(QStringLiteral("PnMehrfarbig"));
    PnMehrfarbig->BevelOuter = bvNone;
    PnMehrfarbig->setGeometry(28, 148, 356, 124);
    BtnColorAppend = ListButton(PnMehrfarbig, "BtnColorAppend", bkNew,
                                QStringLiteral("Hinzufügen einer weiteren Farbe"), 0);
    BtnColorInsert
        = ListButton(PnMehrfarbig, "BtnColorInsert", bkArrowDown,
                     QStringLiteral("Fügt eine weitere Farbe\r\nan der aktuelle Position ein."), 28);
    BtnColorDelete = ListButton(PnMehrfarbig, "BtnColorDelete", bkDelete,
                                QStringLiteral("Entfernt die aktuelle Farbe"), 56);
    MakeFrameLabel(QStringLiteral("Aktuell ausgewählte Farbe:"), PnMehrfarbig, 86, 13, 180);
    CBCurrentColor = new TOrvColorBox(PnMehrfarbig);
    CBCurrentColor->setObjectName(QStringLiteral("CBCurrentColor"));
    CBCurrentColor->setGeometry(268, 10, 88, 30);
    CBCurrentColor->OnBtnClick = [this](QObject *Sender, TColor &Color, uint8_t &Alpha,
                                        bool &Changed) {
        if (OnAskColor)
            OnAskColor(Sender, Color, Alpha, Changed);
    };
    // The grid column is the index into the fill's colour list. The index is checked because the
    // grid may have no selected column. The cell is painted from the fill, so the grid needs a
    // repaint once the new colour is stored.
    CBCurrentColor->OnChanged = [this](QObject *) {
        if (FChanging || !FPatternFill)
            return;
        const int32_t col = DGColors->Col();
        if (col < 0 || col >= FPatternFill->ColorCount())
            return;
        FPatternFill->SetFillColors(col, CBCurrentColor->GPColor());
        DGColors->viewport()->update();
        Change();
    };
    DGColors = new TDrawGrid(PnMehrfarbig);
    DGColors->setObjectName(QStringLiteral("DGColors"));
    // 16 + 32 + 4 makes 52 pixels; starting at 42 the grid ends at 94, just above the check boxes
    // at 96.
    DGColors->setGeometry(0, 42, 356, HeaderRowHeight + ColorRowHeight + 4);
    // Row 0 holds the numbers, row 1 the colour swatches, with one column per colour.
    DGColors->SetRowCount(2);
    DGColors->SetDefaultColWidth(ColorColWidth);
    DGColors->OnDrawCell = [this](TDrawGrid *, QPainter &Painter, int32_t Col, int32_t Row,
                                  const QRect &Rect, bool Selected) {
        DrawColorCell(&Painter, Col, Row, Rect, Selected);
    };
    DGColors->OnSelectCell = [this](QObject *) {
        ShowCurrentColor();
    };
    // A double click presses the colour box's own button and so takes the same way through
    // OnBtnClick and OnChanged. The test keeps it without effect while the colour cannot be
    // edited.
    DGColors->OnDblClick = [this](QObject *) {
        if (CBCurrentColor->Enabled())
            CBCurrentColor->Button()->Click();
    };
    // The fill's list is reordered first; ColorListChanged then shows the colour now found at the
    // selected column.
    DGColors->OnMoveCol = [this](TDrawGrid *, int32_t FromCol, int32_t ToCol) {
        if (FChanging || !FPatternFill)
            return;
        FPatternFill->MoveColor(FromCol, ToCol);
        ColorListChanged();
    };
    CBRandom = new TMyCheckBox(PnMehrfarbig);
    CBRandom->setObjectName(QStringLiteral("CBRandom"));
    CBRandom->setText(QStringLiteral("Zufällig Reihenfolge"));
    CBRandom->setGeometry(0, 96, 150, 24);
    CBExtInfo1 = new TMyCheckBox(PnMehrfarbig);
    CBExtInfo1->setObjectName(QStringLiteral("CBExtInfo1"));
    CBExtInfo1->setGeometry(152, 96, 100, 24);
    CBExtInfo2 = new TMyCheckBox(PnMehrfarbig);
    CBExtInfo2->setObjectName(QStringLiteral("CBExtInfo2"));
    CBExtInfo2->setGeometry(254, 96, 100, 24);
    PnExtColor = new TOrvPanel(PnMehrfarbig);
    PnExtColor->setObjectName(QStringLiteral("PnExtColor"));
    PnExtColor->BevelOuter = bvNone;
    // Its top equals the parent panel's height of 124, so Qt clips it away completely as long as
    // that panel is not made taller.
    PnExtColor->setGeometry(0, 124, 356, 34);
    LbExtColor = MakeFrameLabel(QString(), PnExtColor, 0, 5, 250);
    LbExtColor->setObjectName(QStringLiteral("LbExtColor"));
    CBExtColor = new TOrvColorBox(PnExtColor);
    CBExtColor->setObjectName(QStringLiteral("CBExtColor"));
    CBExtColor->setGeometry(254, 2, 100, 30);
    CBExtColor->OnBtnClick = AskFrameColor;

    connect(CBRandom, &QCheckBox::clicked, this, [this] {
        if (FChanging || !FPatternFill)
            return;
        FPatternFill->FRandomColors = CBRandom->isChecked();
        Change();
    });
    for (QCheckBox *box : {CBExtInfo1, CBExtInfo2})
        connect(box, &QCheckBox::clicked, this, [this] {
            if (!FChanging)
                Change();
        });
    CBExtColor->OnChanged = [this](QObject *) {
        if (!FChanging)
            Change();
    };
    BtnColorAppend->OnClick = [this](QObject *) {
        if (!FPatternFill || !OnAskColor)
            return;
        // The dialog starts from opaque black. changed stays false unless the callback sets it,
        // and then the list is left untouched.
        TColor color = 0;
        uint8_t alpha = 0xFF;
        bool changed = false;
        OnAskColor(BtnColorAppend, color, alpha, changed);
        if (!changed)
            return;
        FPatternFill->AddColor(AlphaColorToGPColor(alpha, color));
        // The grid needs the new column before it can be selected: with three colours, the fourth
        // gets index 3 after the count has become 4.
        DGColors->SetColCount(FPatternFill->ColorCount());
        DGColors->SetCol(FPatternFill->ColorCount() - 1);
        ColorListChanged();
    };
    BtnColorInsert->OnClick = [this](QObject *) {
        // The index is taken before the dialog opens and is used for the insertion afterwards. The
        // selection itself is not moved here.
        const int32_t col = DGColors->Col();
        if (!FPatternFill || !OnAskColor || col < 0 || col >= FPatternFill->ColorCount())
            return;
        TColor color = 0;
        uint8_t alpha = 0xFF;
        bool changed = false;
        OnAskColor(BtnColorInsert, color, alpha, changed);
        if (!changed)
            return;
        FPatternFill->InsertColor(col, AlphaColorToGPColor(alpha, color));
        ColorListChanged();
    };
    BtnColorDelete->OnClick = [this](QObject *) {
        const int32_t col = DGColors->Col();
        // The same lower limit of two colours that UpdateEnabled applies to the button, checked
        // here again so that the handler does not depend on the button's state.
        if (!FPatternFill || col < 0 || col >= FPatternFill->ColorCount()
            || FPatternFill->ColorCount() <= 2)
            return;
        FPatternFill->DeleteColor(col);
        ColorListChanged();
    };

    RBZufaellig = radio("RBZufaellig", QStringLiteral("zufällige Farben:"), 278);
    PnZufaellig = new TOrvPanel(GBFuellung);
    PnZufaellig->setObjectName(QStringLiteral("PnZufaellig"));
    PnZufaellig->BevelOuter = bvNone;
    PnZufaellig->setGeometry(28, 287, 356, 40);
    CBColorRange = new TDataComboBox(PnZufaellig);
    CBColorRange->setObjectName(QStringLiteral("CBColorRange"));
    CBColorRange->SetStyle(csDropDownList);
    CBColorRange->setGeometry(6, 12, 176, 24);
    QList<TTextObject> bereiche;
    FillRandomColorRanges(bereiche);
    // Each entry carries its range number as item data, which the OnChange handler and SetInfos
    // use through Value and SetValue instead of the list position.
    for (const TTextObject &bereich : bereiche)
        CBColorRange->Items().AddObject(bereich.first, RangeData(bereich.second));
    CBGrayAllowed = new TMyCheckBox(PnZufaellig);
    CBGrayAllowed->setObjectName(QStringLiteral("CBGrayAllowed"));
    CBGrayAllowed->setText(QStringLiteral("Graustufen erlaubt"));
    CBGrayAllowed->setToolTip(QStringLiteral("Es sind auch Graustufen erlaubt."));
    CBGrayAllowed->setGeometry(190, 12, 160, 24);
    CBColorRange->OnChange = [this](QObject *) {
        // Without a selected entry there is no range number to store.
        if (FChanging || !FPatternFill || CBColorRange->ItemIndex() < 0)
            return;
        FPatternFill->FColorRange = TRandomColorRange(CBColorRange->Value());
        Change();
    };
    connect(CBGrayAllowed, &QCheckBox::clicked, this, [this] {
        if (FChanging || !FPatternFill)
            return;
        FPatternFill->FGrayAllowed = CBGrayAllowed->isChecked();
        Change();
    });

    // The panels begin beside their radio buttons' captions, which stay on top of them.
    RBMehrfarbig->raise();
    RBZufaellig->raise();
    // The group box's own enabled state is one of the conditions in UpdateEnabled, so its changes
    // are worked in here.
    GBFuellung->OnChange = [this](QObject *) {
        UpdateEnabled();
    };
    CBExtInfo1->setVisible(false);
    CBExtInfo2->setVisible(false);
    UpdateEnabled();
}

// Binds a fill, or none for nullptr, and shows its values. The pointer is kept and the handlers
// later write through it, so the fill must outlive the binding. The previous FChanging is restored
// on both ways out; left set after an exception, it would silence the frame for good.
void TFraPatternFill::SetInfos(TPatternFill *PatternFill)
{
    const bool war = FChanging;
    FChanging = true;
    try {
        FPatternFill = PatternFill;
        const TPatternFillType art = PatternFill ? PatternFill->FFillType : pftNone;
        // A kind without a button of its own, and a missing fill, end at RBKeine.
        QRadioButton *knopf = art == pftBlending ? RBFarbe
            : art == pftTexture                  ? RBMuster
            : art == pftHatched                  ? RBSchraffur
            : art == pftMultiColor               ? RBMehrfarbig
            : art == pftRandomColors             ? RBZufaellig
                                                 : RBKeine;
        knopf->setChecked(true);
        // Focus is moved only if the button is actually on screen, not while the frame is still
        // hidden.
        if (knopf->isVisible())
            knopf->setFocus();
        if (PatternFill) {
            CBFarbe->SetBlendInfo(PatternFill->FBlendInfo);
            // The path has to be set before Reload, and the text after it, so that the name is
            // chosen from the reloaded textures. A texture without a name leaves the box's text as
            // it is.
            MBMuster->Path = TexturesFolder();
            if (GPTextures())
                MBMuster->Reload();
            const QString name = TextureName(PatternFill->FTexture);
            if (!name.isEmpty())
                MBMuster->SetText(name);
            CBSchraffur->SetHatchInfo(PatternFill->FHatchInfo);
            CBVGFarbe->SetGPColor(PatternFill->FHatchInfo.ForeColor);
            CBHGFarbe->SetGPColor(PatternFill->FHatchInfo.BackColor);
            // Count first, then the selection: the first colour, or -1 when the list is empty.
            DGColors->SetColCount(PatternFill->ColorCount());
            DGColors->SetCol(PatternFill->ColorCount() > 0 ? 0 : -1);
            CBRandom->setChecked(PatternFill->FRandomColors);
            CBColorRange->SetValue(int32_t(PatternFill->FColorRange));
            CBGrayAllowed->setChecked(PatternFill->FGrayAllowed);
        } else {
            DGColors->SetColCount(0);
        }
        ShowCurrentColor();
        CBExtInfo1->setVisible(false);
        CBExtInfo2->setVisible(false);
        // Comes after the column count is set, since the heights depend on whether the columns
        // fit.
        SetRowHeights();
        UpdateEnabled();
    } catch (...) {
        FChanging = war;
        throw;
    }
    FChanging = war;
}

// Keeps the owner's wish in FGroupEnabled, so that later calls of UpdateEnabled still respect it
// when the kind or the selection changes.
void TFraPatternFill::SetEnabled(bool Enabled)
{
    FGroupEnabled = Enabled;
    GBFuellung->SetEnabled(Enabled);
    UpdateEnabled();
}

void TFraPatternFill::UpdateEnabled()
{
    // Three conditions must hold together: the owner allows it, the group box is enabled and a
    // fill is bound. If one is missing, the radio buttons are disabled along with their controls.
    const bool an = FGroupEnabled && GBFuellung->Enabled() && FPatternFill;
    CBFarbe->SetEnabled(an && RBFarbe->isChecked());
    MBMuster->SetEnabled(an && RBMuster->isChecked());
    PnSchraffur->SetEnabled(an && RBSchraffur->isChecked());
    const bool mehr = an && RBMehrfarbig->isChecked();
    PnMehrfarbig->SetEnabled(mehr);
    PnZufaellig->SetEnabled(an && RBZufaellig->isChecked());
    for (QRadioButton *knopf : {RBKeine, RBFarbe, RBMuster, RBSchraffur, RBMehrfarbig, RBZufaellig})
        knopf->setEnabled(an);
    // The list's buttons follow its limits: a colour to work on, more than two to remove one.
    const int32_t anzahl = FPatternFill ? FPatternFill->ColorCount() : 0;
    const int32_t col = DGColors->Col();
    // With two colours and column 1 selected, a colour can be inserted or changed but not deleted;
    // with three, it can be deleted as well.
    const bool aktuell = col >= 0 && col < anzahl;
    BtnColorAppend->setEnabled(mehr);
    BtnColorInsert->setEnabled(mehr && aktuell);
    BtnColorDelete->setEnabled(mehr && aktuell && anzahl > 2);
    CBCurrentColor->SetEnabled(mehr && aktuell);
}

void TFraPatternFill::RadioClicked(QRadioButton *Button)
{
    if (FChanging || !FPatternFill)
        return;
    // Only the kind is switched. The colours, hatch and blend already in the fill stay, so going
    // back to a kind brings its earlier settings back.
    FPatternFill->FFillType = Button == RBFarbe ? pftBlending
        : Button == RBMuster                   ? pftTexture
        : Button == RBSchraffur                ? pftHatched
        : Button == RBMehrfarbig               ? pftMultiColor
        : Button == RBZufaellig                ? pftRandomColors
                                               : pftNone;
    // The box may show a texture that never went through its OnChange; without this the fill could
    // keep a different texture from the one displayed.
    if (Button == RBMuster)
        FPatternFill->FTexture = MBMuster->Texture();
    UpdateEnabled();
    Change();
}

// Copies the selected colour into the colour box with FChanging set, as otherwise the box's
// OnChanged could store and report it as a user's change. Without a valid column the box keeps its
// last colour, and UpdateEnabled disables it.
void TFraPatternFill::ShowCurrentColor()
{
    const bool war = FChanging;
    FChanging = true;
    const int32_t col = DGColors->Col();
    if (FPatternFill && col >= 0 && col < FPatternFill->ColorCount())
        CBCurrentColor->SetGPColor(FPatternFill->GetFillColors(col));
    FChanging = war;
    UpdateEnabled();
}

// The common last step after colours were added, inserted, deleted or moved. The grid is brought
// in line with the fill first and the change reported last, so a listener finds both in agreement.
void TFraPatternFill::ColorListChanged()
{
    const int32_t anzahl = FPatternFill ? FPatternFill->ColorCount() : 0;
    DGColors->SetColCount(anzahl);
    // Moves a selection that fell off the end to the last colour: when the fourth of four is
    // deleted and the column is still 3, 3 >= 3 selects column 2. A missing selection also goes to
    // the last colour, and an emptied list ends at -1.
    if (DGColors->Col() >= anzahl || (DGColors->Col() < 0 && anzahl > 0))
        DGColors->SetCol(anzahl - 1);
    ShowCurrentColor();
    SetRowHeights();
    DGColors->viewport()->update();
    Change();
}

// Works out the grid's layout again for the colours it already has; the fill is not touched and
// nothing is reported.
void TFraPatternFill::UpdateColorGrid()
{
    DGColors->SetColCount(DGColors->ColCount());
    SetRowHeights();
}

void TFraPatternFill::SetRowHeights()
{
    DGColors->SetRowHeight(0, HeaderRowHeight);
    // Room for the scroll bar when not every colour fits.
    const int32_t weniger = DGColors->AllColsVisible() ? 0 : TDrawGrid::ScrollArrowHeight();
    DGColors->SetRowHeight(1, ColorRowHeight - weniger);
}

void TFraPatternFill::DrawColorCell(
    QPainter *Canvas, int32_t Col, int32_t Row, const QRect &Rect, bool Selected)
{
    if (Row == 0) {
        Canvas->fillRect(Rect, DGColors->palette().color(QPalette::Button));
        Canvas->setPen(DGColors->palette().color(QPalette::Light));
        Canvas->drawLine(Rect.topLeft(), Rect.topRight());
        Canvas->drawLine(Rect.topLeft(), Rect.bottomLeft());
        // Light edges at the top and left, dark ones at the bottom and right make the header look
        // raised. The dark lines come second and so win in the corners they share with the light
        // ones.
        Canvas->setPen(DGColors->palette().color(QPalette::Dark));
        Canvas->drawLine(Rect.bottomLeft(), Rect.bottomRight());
        Canvas->drawLine(Rect.topRight(), Rect.bottomRight());
        Canvas->setPen(DGColors->palette().color(QPalette::ButtonText));
        Canvas->drawText(Rect, Qt::AlignCenter, QStringLiteral("%1.").arg(Col + 1));
        return;
    }
    // The grid can ask for a column the fill does not have, for instance while no fill is bound;
    // such a cell is left unpainted.
    if (!FPatternFill || Col < 0 || Col >= FPatternFill->ColorCount())
        return;
    // An unselected cell gets its outer ring in the grid's background colour, so the swatch keeps
    // its size whether selected or not.
    const QColor rahmen = Selected ? DGColors->palette().color(QPalette::Highlight)
                                   : DGColors->palette().color(QPalette::Base);
    Canvas->fillRect(Rect, rahmen);
    // Each step takes two pixels off every side: a cell of 36 by 32 leaves a white area of 32 by
    // 28 and a swatch of 28 by 24.
    const QRect weiss = Rect.adjusted(2, 2, -2, -2);
    Canvas->fillRect(weiss, Qt::white);
    const QRect innen = weiss.adjusted(2, 2, -2, -2);
    // fromRgba keeps the alpha value, so a translucent colour is blended with the white beneath it
    // and not with the selection colour.
    Canvas->fillRect(innen, QColor::fromRgba(FPatternFill->GetFillColors(Col)));
}

// The one place that raises OnChange. It stays silent during loading and when no listener is set,
// so callers need not check for either.
void TFraPatternFill::Change()
{
    if (!FChanging && OnChange)
        OnChange(this);
}

} // namespace opv
