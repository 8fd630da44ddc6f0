/*
 * Builds and runs the editor for one line: width, dash style, dash caps, position, two fills and a
 * list of parallel lines. SetLineInfo takes a line it never deletes and copies its values into the
 * controls while FChanging is true. After that, user input is written straight into the line and
 * reported through Change. The line fill and the gap fill share one set of handlers, bound to a
 * TFillEditors bundle per tab. The row widgets mirror FMultiLines by position and are rebuilt or
 * reloaded whenever that list changes. The line must outlive its stay here; passing null detaches
 * it.
 */
#include "props/Frame_Rahmen3.h"

#include "base/Rounding.h"
#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/GPMusterBox.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "controls/OrvScrollBox.h"
#include "document/LineStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "props/FrameBilder.h"
#include "props/FrameHelpers.h"
#include "props/Frame_MultiLine.h"
#include "shapes/FillTypes.h"

#include <QFont>
#include <QPainter>
#include <QScrollBar>

namespace opv {

namespace {

// A parallel line added when the line has none yet: the one a new line starts with.
constexpr ARGB NeueLinieFarbe = 0xFF0000FFu;
constexpr float NeueLiniePos = 0.4f;
constexpr float NeueLinieBreite = 0.2f;

// The 26 by 26 size is fixed here, and both callers step x by 26 to match. Group keeps the sets
// apart: the position buttons pass 1, the dash cap buttons 2.
TImgSpeedBtn *MakeBildButton(QWidget *Parent,
                             const char *Name,
                             TLinienBild Bild,
                             int32_t Group,
                             const QString &Hint,
                             int32_t X,
                             int32_t Y)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->setObjectName(QLatin1String(Name));
    button->SetEnabledImages(&LinienBilder());
    button->SetEnabledIndex(Bild);
    button->SetGroupIndex(Group);
    button->setToolTip(Hint);
    button->setGeometry(X, Y, 26, 26);
    return button;
}

// A row may be the one whose button is being clicked: it goes once the click is over.
void DropRow(TFraMultiLine *Row)
{
    // deleteLater destroys the row only once control is back in the event loop, so it is hidden
    // now to vanish from the list at once.
    Row->hide();
    // RebuildLineFrames may create a row with the same object name while this one still waits for
    // deletion; an empty name keeps lookups by name from finding the old row.
    Row->setObjectName(QString());
    Row->deleteLater();
}

} // namespace

TFraRahmen3::TFraRahmen3(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraRahmen3"));
    // The size has to be set before the children are laid out, because width() and height() are
    // read below: 400 by 198 gives the tab control 392 by 140.
    setFixedSize(sizeHint());

    CPRahmen = new TOrvCheckPanel(this);
    CPRahmen->setObjectName(QStringLiteral("CPRahmen"));
    CPRahmen->SetCaption(QStringLiteral("Rahmen:"));
    CPRahmen->setGeometry(0, 0, width(), height());
    // FDoFill follows the check box even during loading; only the report is held back. The state
    // is kept in this frame and is not written into FLineInfo.
    CPRahmen->OnChecked = [this](QObject *) {
        FDoFill = CPRahmen->Checked();
        if (!FChanging)
            Change();
    };
    // Switching the panel on switches every child on; the tabs and fill kinds then decide.
    CPRahmen->OnChange = [this](QObject *) {
        UpdateEnabled();
    };

    MakeFrameLabel(QStringLiteral("Dicke:"), CPRahmen, 6, 24, 42);
    FIDicke = new TFloatInput(CPRahmen);
    FIDicke->setObjectName(QStringLiteral("FIDicke"));
    FIDicke->setGeometry(48, 24, 56, 24);
    FIDicke->SetPrecision(1);
    FIDicke->SetMin(0.1);
    FIDicke->SetMax(20);
    FIDicke->SetIncrement(0.1);
    FIDicke->OnChangeValue = [this](QObject *) {
        if (FChanging || !FLineInfo)
            return;
        // The input is in millimetres and the line stores tenths: 1.5 becomes 15, and SetLineInfo
        // divides by 10 to show 1.5 again. Rounding removes the noise of binary fractions, so the
        // limits 0.1 and 20 are stored as 1 and 200.
        FLineInfo->FLineWidth = float(Round(FIDicke->Value() * 10));
        Change();
    };
    MakeFrameLabel(QStringLiteral("mm"), CPRahmen, 106, 24, 27);

    CBDashStyle = new TDataComboBox(CPRahmen);
    CBDashStyle->setObjectName(QStringLiteral("CBDashStyle"));
    CBDashStyle->SetStyle(csOwnerDrawFixed);
    CBDashStyle->SetItemHeight(16);
    CBDashStyle->setGeometry(134, 24, 84, 24);
    // The style number itself is cast into the object pointer, so nothing may dereference or
    // delete it. The text is just the number, since DrawDashStyle paints a sample line instead.
    for (int32_t style = 0; style < ExtDashStyleCount; ++style)
        CBDashStyle->Items().AddObject(QString::number(style),
                                       reinterpret_cast<void *>(static_cast<intptr_t>(style)));
    CBDashStyle->SetItemIndex(0);
    CBDashStyle->OnDrawItem
        = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState State) {
              DrawDashStyle(Index, Rect, State.Contains(odSelected));
          };
    // An index below zero means that no entry is selected, so there is no style to store. The tab
    // for the gap fill depends on the style and is therefore refreshed before the change is
    // reported.
    CBDashStyle->OnChange = [this](QObject *) {
        if (FChanging || !FLineInfo || CBDashStyle->ItemIndex() < 0)
            return;
        FLineInfo->FDashStyle = TExtDashStyle(CBDashStyle->Value());
        UpdateInverseTab();
        Change();
    };

    // Btn is a reference to the member pointer, so assigning p.Btn in the loop sets the member
    // itself, even though the array is const.
    const struct
    {
        TImgSpeedBtn *&Btn;
        const char *Name;
        TLinienBild Bild;
        const char *Hint;
        TLineAlignment Alignment;
    } positions[]
        = {{BtnLinePosCenter, "BtnLinePosCenter", lbPosCenter, "Linie auf dem Rand", laCenter},
           {BtnLinePosInner, "BtnLinePosInner", lbPosInner, "Linie innerhalb des Randes", laInner},
           {BtnLinePosOuter, "BtnLinePosOuter", lbPosOuter, "Linie außerhalb des Randes", laOuter}};
    // The three buttons stand at 222, 248 and 274 and end at 300, just short of the dash cap panel
    // at 306.
    int32_t x = 222;
    for (const auto &p : positions) {
        p.Btn = MakeBildButton(CPRahmen, p.Name, p.Bild, 1, QString::fromUtf8(p.Hint), x, 23);
        x += 26;
        // The handler outlives this local table, so it captures a copy of the value and not the
        // loop's reference.
        const TLineAlignment alignment = p.Alignment;
        p.Btn->OnClick = [this, alignment](QObject *) {
            if (FChanging || !FLineInfo)
                return;
            FLineInfo->FLineAlignment = alignment;
            Change();
        };
    }

    PnDashCaps = new TOrvPanel(CPRahmen);
    PnDashCaps->setObjectName(QStringLiteral("PnDashCaps"));
    PnDashCaps->BevelOuter = bvNone;
    PnDashCaps->setGeometry(306, 23, 78, 26);
    const struct
    {
        TImgSpeedBtn *&Btn;
        const char *Name;
        TLinienBild Bild;
        const char *Hint;
        // The value stored in FDashCap. It has to agree with the switch in SetLineInfo, where 2
        // presses the round button, 3 the triangle and any other value the normal one.
        int32_t Cap;
    } caps[] = {{BtnDashCapNormal, "BtnDashCapNormal", lbCapNormal, "Gerade Strichenden", 0},
                {BtnDashCapTriangle, "BtnDashCapTriangle", lbCapTriangle, "Spitze Strichenden", 3},
                {BtnDashCapRound, "BtnDashCapRound", lbCapRound, "Runde Strichenden", 2}};
    // Positions now count from the left edge of PnDashCaps; three buttons of 26 fill its width of
    // 78 exactly.
    x = 0;
    for (const auto &c : caps) {
        c.Btn = MakeBildButton(PnDashCaps, c.Name, c.Bild, 2, QString::fromUtf8(c.Hint), x, 0);
        x += 26;
        const int32_t cap = c.Cap;
        c.Btn->OnClick = [this, cap](QObject *) {
            if (FChanging || !FLineInfo)
                return;
            FLineInfo->FDashCap = cap;
            Change();
        };
    }

    CPCRahmen = new TCheckPageControl(CPRahmen);
    CPCRahmen->setObjectName(QStringLiteral("CPCRahmen"));
    CPCRahmen->setGeometry(4, 54, width() - 8, height() - 58);
    // The three tabs with their check boxes must fit the panel's width side by side.
    QFont tabFont = CPCRahmen->TabRow()->font();
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.9);
    CPCRahmen->TabRow()->setFont(tabFont);

    TSFuellung = new TCheckTabSheet;
    TSFuellung->setObjectName(QStringLiteral("TSFuellung"));
    const TFillEditors line = MakeFillEditors(TSFuellung, QStringLiteral("F"));
    RBFVerlauf = line.RBVerlauf;
    CBFVerlauf = line.CBVerlauf;
    RBFMuster = line.RBMuster;
    MBFMuster = line.MBMuster;
    RBFSchraffur = line.RBSchraffur;
    PnFSchraffur = line.PnSchraffur;
    CBFVGFarbe = line.CBVGFarbe;
    CBFHGFarbe = line.CBHGFarbe;
    CBFSchraffur = line.CBSchraffur;
    CPCRahmen->AddSheet(TSFuellung, QStringLiteral("Linienfüllung"));

    TSInverse = new TCheckTabSheet;
    TSInverse->setObjectName(QStringLiteral("TSInverse"));
    const TFillEditors spaces = MakeFillEditors(TSInverse, QStringLiteral("I"));
    RBIVerlauf = spaces.RBVerlauf;
    CBIVerlauf = spaces.CBVerlauf;
    RBIMuster = spaces.RBMuster;
    MBIMuster = spaces.MBMuster;
    RBISchraffur = spaces.RBSchraffur;
    PnISchraffur = spaces.PnSchraffur;
    CBIVGFarbe = spaces.CBVGFarbe;
    CBIHGFarbe = spaces.CBHGFarbe;
    CBISchraffur = spaces.CBSchraffur;
    CPCRahmen->AddSheet(TSInverse, QStringLiteral("Inverse Füllung"));
    // Binding copies the bundle into the handlers, so its pointers must all be set by now.
    BindFillEditors(line, false);
    BindFillEditors(spaces, true);

    TSMultiLines = new TCheckTabSheet;
    TSMultiLines->setObjectName(QStringLiteral("TSMultiLines"));
    SBMultiLines = new TOrvScrollBox(TSMultiLines);
    SBMultiLines->setObjectName(QStringLiteral("SBMultiLines"));
    SBMultiLines->setGeometry(2, 2, 384, 76);
    SBMultiLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ImgButton1 = new TImgButton(TSMultiLines);
    ImgButton1->setObjectName(QStringLiteral("ImgButton1"));
    ImgButton1->SetCaption(QStringLiteral("Linie hinzufügen"));
    ImgButton1->setGeometry(2, 82, 150, 26);
    connect(ImgButton1, &QPushButton::clicked, this, [this] { AddLine(); });
    // Unticking the tab clears just the flag. The parallel lines stay in their list and are there
    // again when it is ticked.
    TSMultiLines->OnClickCheck = [this](QObject *) {
        if (FChanging || !FLineInfo)
            return;
        FLineInfo->FDoMultiLines = TSMultiLines->Checked();
        UpdateEnabled();
        Change();
    };
    CPCRahmen->AddSheet(TSMultiLines, QStringLiteral("Überlagerte Linien"));

    // Every editor starts disabled, until a line is loaded.
    for (TCheckTabSheet *sheet : {TSFuellung, TSInverse, TSMultiLines})
        sheet->SetChecked(false);
    UpdateEnabled();
}

TFraRahmen3::~TFraRahmen3() = default;

// Creates the same controls on either tab and returns them as a bundle; the constructor then
// copies the pointers into the named members. The radio buttons are direct children of Sheet, so
// Qt makes them exclude each other within one tab without touching the other tab.
TFraRahmen3::TFillEditors TFraRahmen3::MakeFillEditors(TCheckTabSheet *Sheet, const QString &Prefix)
{
    TFillEditors e {};
    e.Sheet = Sheet;
    // The prefix goes between kind and rest, which keeps the names on the two tabs apart: "RB",
    // "F" and "Verlauf" give "RBFVerlauf", and with "I" the result is "RBIVerlauf".
    auto name = [&Prefix](const char *Kind, const char *Rest) {
        return QLatin1String(Kind) + Prefix + QLatin1String(Rest);
    };
    auto radio = [&](const char *Rest, int32_t X, int32_t Y) {
        auto *button = new TMyRadioButton(Sheet);
        button->setObjectName(name("RB", Rest));
        button->setGeometry(X, Y, 20, 20);
        return button;
    };
    // The rows are 36 pixels apart, with editors at y 2, 38 and 74, each 34 high. A radio button
    // is 20 high and starts 7 below its editor's top, which centres it: 7 + 20 + 7 = 34.
    e.RBVerlauf = radio("Verlauf", 4, 9);
    e.CBVerlauf = new TColorBlend(Sheet);
    e.CBVerlauf->setObjectName(name("CB", "Verlauf"));
    e.CBVerlauf->setGeometry(24, 2, 360, 34);
    AskBlendColors(*e.CBVerlauf);
    e.RBMuster = radio("Muster", 4, 45);
    e.MBMuster = new TGPMusterBox(Sheet);
    e.MBMuster->setObjectName(name("MB", "Muster"));
    e.MBMuster->setGeometry(24, 38, 360, 34);
    e.MBMuster->SetBtnWidth(96);
    e.RBSchraffur = radio("Schraffur", 4, 81);
    e.PnSchraffur = new TOrvPanel(Sheet);
    e.PnSchraffur->setObjectName(QStringLiteral("Pn") + Prefix + QStringLiteral("Schraffur"));
    e.PnSchraffur->BevelOuter = bvNone;
    e.PnSchraffur->setGeometry(24, 74, 360, 34);
    e.CBVGFarbe = new TOrvColorBox(e.PnSchraffur);
    e.CBVGFarbe->setObjectName(name("CB", "VGFarbe"));
    e.CBVGFarbe->setGeometry(0, 2, 85, 30);
    e.CBHGFarbe = new TOrvColorBox(e.PnSchraffur);
    e.CBHGFarbe->setObjectName(name("CB", "HGFarbe"));
    e.CBHGFarbe->setGeometry(90, 2, 85, 30);
    e.CBSchraffur = new TGPHatchStyleBox(e.PnSchraffur);
    e.CBSchraffur->setObjectName(name("CB", "Schraffur"));
    e.CBSchraffur->setGeometry(180, 5, 180, 24);
    return e;
}

// The values are matched to the members of TFillEditors by position. The two colour boxes have the
// same type, so swapping them would compile and exchange the colours unnoticed.
TFraRahmen3::TFillEditors TFraRahmen3::LineEditors() const
{
    return {TSFuellung,   RBFVerlauf,   CBFVerlauf, RBFMuster,  MBFMuster,
            RBFSchraffur, PnFSchraffur, CBFVGFarbe, CBFHGFarbe, CBFSchraffur};
}

TFraRahmen3::TFillEditors TFraRahmen3::SpaceEditors() const
{
    return {TSInverse,    RBIVerlauf,   CBIVerlauf, RBIMuster,  MBIMuster,
            RBISchraffur, PnISchraffur, CBIVGFarbe, CBIHGFarbe, CBISchraffur};
}

// The handlers ask for the fill at each event and do not keep a pointer to it. They therefore
// follow SetLineInfo to another line, and do nothing while FLineInfo is null.
void TFraRahmen3::BindFillEditors(const TFillEditors &Editors, bool Spaces)
{
    // The gap fill's editors write back as the line fill's do.
    auto fill = [this, Spaces]() -> TFillLine * {
        if (!FLineInfo)
            return nullptr;
        return Spaces ? &FLineInfo->FillSpaces() : &FLineInfo->FillLine();
    };
    auto checked = [this, Editors, fill](QObject *) {
        if (FChanging)
            return;
        if (TFillLine *target = fill())
            FillChecked(Editors, *target);
    };
    Editors.Sheet->OnClickCheck = checked;
    // Qt emits clicked for a user's click but not for setChecked, so the calls in LoadFill do not
    // come through here.
    for (TMyRadioButton *radio : {Editors.RBVerlauf, Editors.RBMuster, Editors.RBSchraffur})
        connect(radio, &QRadioButton::clicked, this, [checked] { checked(nullptr); });
    // Editors is captured by value because the bundle passed in is a local of the constructor and
    // is gone when the handler runs.
    Editors.CBVerlauf->OnChange = [this, Editors, fill](QObject *) {
        if (FChanging || !fill())
            return;
        StoreBlend(*Editors.CBVerlauf, fill()->FillBlending());
        Change();
    };
    Editors.MBMuster->OnChange = [this, Editors, fill](QObject *) {
        if (FChanging || !fill())
            return;
        StoreTexture(*Editors.MBMuster, fill()->FillTexture());
        Change();
    };
    // A change in either box stores both colours together, so each handler needs both boxes as
    // well as the style list.
    for (TOrvColorBox *box : {Editors.CBVGFarbe, Editors.CBHGFarbe}) {
        box->OnBtnClick = AskFrameColor;
        box->OnChanged = [this, Editors, fill](QObject *) {
            if (FChanging || !fill())
                return;
            StoreHatchColors(*Editors.CBSchraffur, *Editors.CBVGFarbe, *Editors.CBHGFarbe,
                             fill()->FillHatch());
            Change();
        };
    }
    Editors.CBSchraffur->OnChange = [this, Editors, fill](QObject *) {
        if (FChanging || !fill())
            return;
        StoreHatchStyle(*Editors.CBSchraffur, fill()->FillHatch());
        Change();
    };
}

// Loads a line, or detaches the current one when LineInfo is null. FChanging stays true until the
// rows and the enabled states are done; otherwise handlers raised by the setters could write
// half-loaded values back into the new line. It ends as false whatever it was before, so the
// caller cannot rely on an earlier true.
void TFraRahmen3::SetLineInfo(bool DoFill, TLineInfo *LineInfo)
{
    FChanging = true;
    FDoFill = DoFill;
    FLineInfo = LineInfo;
    CPRahmen->SetChecked(DoFill);
    if (LineInfo) {
        FIDicke->SetValue(LineInfo->FLineWidth / 10);
        CBDashStyle->SetValue(LineInfo->FDashStyle);
        switch (LineInfo->FDashCap) {
        case 2:
            BtnDashCapRound->SetDown(true);
            break;
        case 3:
            BtnDashCapTriangle->SetDown(true);
            break;
        default:
            BtnDashCapNormal->SetDown(true);
            break;
        }
        switch (LineInfo->FLineAlignment) {
        case laInner:
            BtnLinePosInner->SetDown(true);
            break;
        case laOuter:
            BtnLinePosOuter->SetDown(true);
            break;
        default:
            BtnLinePosCenter->SetDown(true);
            break;
        }
        TFillLine &line = LineInfo->FillLine();
        // The blend, texture and hatch are fetched again for each line and reset to null in the
        // other branch, so that they do not go on referring to a line no longer shown.
        FFLBlending = line.FillBlending();
        FFLTexture = line.FillTexture();
        FFLHatch = line.FillHatch();
        LoadFill(LineEditors(), line);
        TFillLine &spaces = LineInfo->FillSpaces();
        FFSBlending = spaces.FillBlending();
        FFSTexture = spaces.FillTexture();
        FFSHatch = spaces.FillHatch();
        LoadFill(SpaceEditors(), spaces);
        UpdateInverseTab();
        TSMultiLines->SetChecked(LineInfo->FDoMultiLines);
        // This points into the line itself, so it is valid only as long as the line is.
        FMultiLines = &LineInfo->MultiLines();
    } else {
        FFLBlending = FFSBlending = nullptr;
        FFLTexture = FFSTexture = nullptr;
        FFLHatch = FFSHatch = nullptr;
        FMultiLines = nullptr;
    }
    // The rows are counted from FMultiLines, so it must already refer to the new list or be null,
    // which leaves no rows.
    RebuildLineFrames();
    UpdateEnabled();
    FChanging = false;
}

// Fills the editors of all three kinds, not just the chosen one, so that changing the radio button
// shows the values the fill already holds.
void TFraRahmen3::LoadFill(const TFillEditors &Editors, const TFillLine &Fill)
{
    Editors.Sheet->SetChecked(Fill.DoFill());
    switch (Fill.FillType()) {
    case ftBlending:
        Editors.RBVerlauf->setChecked(true);
        break;
    case ftTexture:
        Editors.RBMuster->setChecked(true);
        break;
    case ftHatched:
        Editors.RBSchraffur->setChecked(true);
        break;
    default:
        // No kind chosen: none of the three radio buttons shows.
        for (TMyRadioButton *radio : {Editors.RBVerlauf, Editors.RBMuster, Editors.RBSchraffur}) {
            // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so
            // exclusivity is lifted for the call and restored afterwards.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
        break;
    }
    LoadBlendEditor(*Editors.CBVerlauf, Fill.FillBlending());
    LoadTextureEditor(*Editors.MBMuster, Fill.FillTexture());
    LoadHatchEditors(*Editors.CBSchraffur, *Editors.CBVGFarbe, *Editors.CBHGFarbe,
                     Fill.FillHatch());
}

// Serves both the tab's check box and its radio buttons: it reads the state of all of them and
// stores it whole, whichever was clicked. The fill is complete before Change tells the listener.
void TFraRahmen3::FillChecked(const TFillEditors &Editors, TFillLine &Fill)
{
    UpdateFillEnabled(Editors);
    Fill.SetDoFill(Editors.Sheet->Checked());
    // With no radio button chosen, the fill keeps the type it had and only its on/off state
    // changes.
    if (Editors.RBVerlauf->isChecked())
        Fill.SetFillType(ftBlending);
    else if (Editors.RBMuster->isChecked())
        Fill.SetFillType(ftTexture);
    else if (Editors.RBSchraffur->isChecked())
        Fill.SetFillType(ftHatched);
    Change();
}

// An editor is usable when the sheet is enabled, its box is ticked and the editor's own radio
// button is chosen. Qt's isEnabled is also false when a parent is disabled, so switching off the
// whole panel counts too. As the radio buttons exclude each other, at most one of the three is on.
void TFraRahmen3::UpdateFillEnabled(const TFillEditors &Editors)
{
    const bool on = Editors.Sheet->isEnabled() && Editors.Sheet->Checked();
    Editors.CBVerlauf->SetEnabled(on && Editors.RBVerlauf->isChecked());
    Editors.MBMuster->SetEnabled(on && Editors.RBMuster->isChecked());
    Editors.PnSchraffur->SetEnabled(on && Editors.RBSchraffur->isChecked());
}

// The order matters: the sheets first set their children as a whole, then the fill kinds narrow
// that down. The other way round, the sheets could switch on editors whose kind is not chosen.
void TFraRahmen3::UpdateEnabled()
{
    for (TCheckTabSheet *sheet : {TSFuellung, TSInverse, TSMultiLines})
        sheet->UpdateCheckedChildren();
    UpdateFillEnabled(LineEditors());
    UpdateFillEnabled(SpaceEditors());
}

void TFraRahmen3::UpdateInverseTab()
{
    // A solid line has no gaps to fill.
    const bool shown = FLineInfo && FLineInfo->FDashStyle != edsSolid;
    const int32_t page = CPCRahmen->indexOf(TSInverse);
    // The page is changed before its tab is hidden, so that the line fill comes to the front and
    // not a page of Qt's choosing. Hiding leaves the gap fill's data alone, so it reappears with
    // the next dashed style.
    if (!shown && CPCRahmen->currentWidget() == TSInverse)
        CPCRahmen->setCurrentWidget(TSFuellung);
    CPCRahmen->setTabVisible(page, shown);
}

// Paints one list entry as a sample line. The background is filled before the index is checked, so
// an invalid index still leaves a clean, empty cell.
void TFraRahmen3::DrawDashStyle(int32_t Index, const QRect &Rect, bool Selected)
{
    QPainter *painter = CBDashStyle->Canvas().Painter;
    if (!painter)
        return;
    painter->fillRect(Rect, Selected ? palette().color(QPalette::Highlight) : QColor(Qt::white));
    if (Index < 0 || Index >= CBDashStyle->count())
        return;
    const QColor pen = Selected ? palette().color(QPalette::HighlightedText) : QColor(Qt::black);
    TMyGraphics graphics(painter, false, true);
    // The pen is shared, so its colour, style and width are set anew for each entry and nothing
    // may be assumed about its earlier state.
    SetSharedExtPen(pen.rgba(), TExtDashStyle(CBDashStyle->GetValues(Index)), 4);
    // The samples have flat dash ends whatever cap the line uses, and this comes after the pen has
    // been set up for the entry.
    SharedExtPen()->SetDashCap(DashCapFlat);
    // The line runs 2 pixels above the middle: a cell at top 0 with height 16 gives y = 0 + 8 - 2
    // = 6.
    const float y = float(Rect.top()) + float(Rect.height()) / 2 - 2;
    // QRect::right() is left + width - 1, hence the + 1. A cell from 0 with width 80 is drawn from
    // 2 to 78, with a margin of 2 on both sides.
    graphics.DrawLine(SharedExtPen(), float(Rect.left() + 2), y, float(Rect.right() + 1 - 2), y);
}

// Returns null for an index outside the rows, so a caller has to test the result.
TFraMultiLine *TFraRahmen3::LineFrame(int32_t Index) const
{
    return Index >= 0 && Index < LineFrameCount() ? FLineFrames[size_t(Index)] : nullptr;
}

QSize TFraRahmen3::sizeHint() const
{
    return {400, 198};
}

// Does not look at FChanging itself. A handler that can run while a line is being loaded has to
// test the flag before it calls this.
void TFraRahmen3::Change()
{
    if (OnChange)
        OnChange(this);
}

// Discards all rows and creates one for each line in FMultiLines, or none when it is null. The
// contents are filled in by ReloadLineFrames, which needs the number of rows to match the list.
void TFraRahmen3::RebuildLineFrames()
{
    for (TFraMultiLine *row : FLineFrames)
        DropRow(row);
    FLineFrames.clear();
    const int32_t lines = FMultiLines ? FMultiLines->Count() : 0;
    QWidget *content = SBMultiLines->Content();
    for (int32_t index = 0; index < lines; ++index) {
        auto *row = new TFraMultiLine(content);
        row->setObjectName(QStringLiteral("TFraMultiLine%1").arg(index));
        row->OnChange = [this](QObject *) {
            if (!FChanging)
                Change();
        };
        // The index comes from the row, which gets it in ReloadLineFrames, and is not captured
        // from this loop. It therefore stays right after lines have been deleted or moved.
        row->OnDeleteClick = [this](QObject *, int32_t Index) {
            DeleteLine(Index);
        };
        row->OnDownClick = [this](QObject *, int32_t Index) {
            MoveLine(Index, Index + 1);
        };
        row->OnUpClick = [this](QObject *, int32_t Index) {
            MoveLine(Index, Index - 1);
        };
        FLineFrames.push_back(row);
    }
    ReloadLineFrames();
}

// Places the existing rows and gives them their lines again. There must be exactly as many rows as
// lines; with no rows the loop does not run, so a null FMultiLines is not touched.
void TFraRahmen3::ReloadLineFrames()
{
    const int32_t lines = LineFrameCount();
    const int32_t rowHeight = TFraMultiLine::RowHeight();
    // With no rows there is no front() to ask for a width, so the content shrinks to 0 by 0.
    SBMultiLines->Content()->resize(FLineFrames.empty() ? 0 : FLineFrames.front()->width(),
                                    lines * rowHeight);
    for (int32_t index = 0; index < lines; ++index) {
        TFraMultiLine *row = FLineFrames[size_t(index)];
        row->move(0, index * rowHeight);
        // Deleting or moving a line changes the index, the count or the line behind a row, so all
        // three are passed again.
        row->SetLineInfo(FMultiLines->GetLine(index), index, lines);
        row->show();
    }
    SBMultiLines->verticalScrollBar()->setSingleStep(rowHeight);
    // New rows start switched on; the tab's check decides.
    TSMultiLines->UpdateCheckedChildren();
}

void TFraRahmen3::DeleteLine(int32_t Index)
{
    if (!FMultiLines || Index < 0 || Index >= FMultiLines->Count())
        return;
    FMultiLines->Delete(Index);
    DropRow(FLineFrames.back());
    FLineFrames.pop_back();
    ReloadLineFrames();
    Change();
}

// Swaps the two lines in the list while the rows stay in place and show new contents. Moving the
// first line up gives Other = -1 and moving the last one down gives Other = Count(); both are
// ignored without a report.
void TFraRahmen3::MoveLine(int32_t Index, int32_t Other)
{
    if (!FMultiLines || Index < 0 || Other < 0 || Index >= FMultiLines->Count()
        || Other >= FMultiLines->Count())
        return;
    FMultiLines->Exchange(Index, Other);
    ReloadLineFrames();
    Change();
}

void TFraRahmen3::AddLine()
{
    if (!FMultiLines)
        return;
    const int32_t lines = FMultiLines->Count();
    // Without a line to copy, a new line takes the values every line starts with.
    FMultiLines->Add(lines > 0 ? std::make_unique<TMultiLineInfo>(*FMultiLines->GetLine(lines - 1))
                               : std::make_unique<TMultiLineInfo>(NeueLinieFarbe, NeueLiniePos,
                                                                  NeueLinieBreite));
    // The list is now one longer than the rows, so a plain reload would leave the new line without
    // a row.
    RebuildLineFrames();
    Change();
}

} // namespace opv
