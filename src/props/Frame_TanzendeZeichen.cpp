/*
 * Edits two value lists, an angle per character and a horizontal and vertical offset per
 * character, together with their on/off flags and the maxima for random values. The data stays in
 * the bound object: SetInfos sets one of FInfo and FFeld and clears the other, and the small
 * accessors hide which one is in use. A user action checks FChanging and Bound, writes to the
 * bound object, brings grid, current-value inputs and buttons into line where needed, and ends in
 * Changed. FChanging is set while the frame fills its own controls, so that their handlers do not
 * take this for an edit.
 */
#include "props/Frame_TanzendeZeichen.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "fields/FeldGrafikText.h"
#include "gdiplus/MyGDIPAPI.h"
#include "props/FrameHelpers.h"
#include "text/SchriftInfo.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>

#include <cmath>
#include <limits>

namespace opv {

namespace {

// Eight columns of this width come to 288, just inside the 290 of the grids' width.
constexpr int32_t TanzZellenBreite = 36;

TImgSpeedBtn *TanzListButton(
    QWidget *Parent, const char *Name, TImgButtonKind Kind, const QString &Hint, const QRect &Rect)
{
    auto *btn = new TImgSpeedBtn(Parent);
    btn->setObjectName(QLatin1String(Name));
    btn->SetKind(Kind);
    btn->setToolTip(Hint);
    btn->setGeometry(Rect);
    return btn;
}

TImgSpeedBtn *
TanzTextButton(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Rect)
{
    auto *btn = new TImgSpeedBtn(Parent);
    btn->setObjectName(QLatin1String(Name));
    btn->SetCaption(Caption);
    btn->setGeometry(Rect);
    return btn;
}

// "%.01f" with the decimal sign of the user's language.
QString TanzZellenText(float Value)
{
    // asprintf writes a point whatever the locale, so there is one known character to replace:
    // -12.34 becomes "-12.3" and, with a decimal comma, "-12,3".
    QString text = QString::asprintf("%.1f", double(Value));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

void TanzZelle(TDrawGrid *Grid, QPainter &Painter, const QRect &Rect, bool Selected, float Value)
{
    const QPalette &pal = Grid->palette();
    QColor back = pal.color(QPalette::Base);
    QColor fore = pal.color(QPalette::Text);
    // Disabled is tested before selected, so a switched-off list shows no highlight, only the grey
    // text.
    if (!Grid->isEnabled()) {
        fore = pal.color(QPalette::Disabled, QPalette::Text);
    } else if (Selected) {
        back = pal.color(QPalette::Highlight);
        fore = pal.color(QPalette::HighlightedText);
    }
    Painter.fillRect(Rect, back);
    // Lines are drawn at the right and bottom edges alone; the left and top lines of a cell come
    // from its neighbours, so no line is doubled.
    Painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    Painter.drawLine(Rect.topRight(), Rect.bottomRight());
    Painter.drawLine(Rect.bottomLeft(), Rect.bottomRight());
    Painter.setPen(fore);
    Painter.setFont(Grid->font());
    Painter.drawText(Rect.adjusted(2, 0, -2, 0),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, TanzZellenText(Value));
}

} // namespace

float TanzZufallswert(float Max)
{
    // The factor is 20 because the draw counts tenths over both signs: a maximum of 25 gives n =
    // 500, so k runs from 0 to 499 and the result from -25.0 to 24.9.
    const double n = std::nearbyint(double(Max) * 20);
    // Not a number and negative maxima end up here too: nothing to draw from.
    if (!(n >= 1))
        return 0;
    // The cap comes before the cast, because converting a double beyond the range of int32_t is
    // undefined.
    const auto range = int32_t(std::min(n, double(std::numeric_limits<int32_t>::max())));
    const int32_t k = TRandom::Next(range);
    // A maximum typed as 9.9 is stored as 9.8999996: the draw keeps to whole tenths all the same.
    const double m = std::nearbyint(double(Max) * 1e4) / 1e4;
    // With 9.9 as maximum n is 198 and m is 9.9 again, so the highest k, 197, gives 19.7 - 9.9 =
    // 9.8. The sum is done in double and narrowed only at the end.
    return float(double(k) / 10 - m);
}

TFraTanzendeZeichen::TFraTanzendeZeichen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraTanzendeZeichen"));
    // Build has to come first, since Load writes into the controls. Nothing is bound yet, so Load
    // shows empty lists, cleared flags and maxima of 0.
    Build();
    setFixedSize(sizeHint());
    Load();
}

TFraTanzendeZeichen::~TFraTanzendeZeichen() = default;

// Creates the controls of both panels first and attaches the handlers afterwards, when each
// control they reach exists. Except for the panels' OnChange, the handlers that act on the data do
// nothing while FChanging is set or no object is bound, either directly or through the method they
// call.
void TFraTanzendeZeichen::Build()
{
    CPRotate = new TOrvCheckPanel(this);
    CPRotate->setObjectName(QStringLiteral("CPRotate"));
    CPRotate->SetCaption(QStringLiteral("Zeichen einzeln drehen:"));
    CPRotate->setGeometry(4, 2, 392, 150);
    MakeFrameLabel(QStringLiteral("Max. zufällige Drehung"), CPRotate, 10, 24, 140);
    FIMaxRotate = MakeFrameFloatInput(CPRotate, "FIMaxRotate", 0, 25, 1, 0, QRect(150, 24, 52, 24));
    MakeFrameLabel(QStringLiteral("Grad"), CPRotate, 204, 24, 34);
    DGRotates = new TDrawGrid(CPRotate);
    DGRotates->setObjectName(QStringLiteral("DGRotates"));
    DGRotates->setGeometry(10, 54, 290, 44);
    DGRotates->SetDefaultColWidth(TanzZellenBreite);
    BtnRotInsert = TanzListButton(CPRotate, "BtnRotInsert", bkArrowDown,
                                  QStringLiteral("Einfügen eines Wertes an die aktuelle Stelle"),
                                  QRect(306, 54, 24, 24));
    BtnRotAdd = TanzListButton(CPRotate, "BtnRotAdd", bkNew,
                               QStringLiteral("Hinzufügen eines weiteren Wertes"),
                               QRect(332, 54, 24, 24));
    BtnRotDelete
        = TanzListButton(CPRotate, "BtnRotDelete", bkEditDelete,
                         QStringLiteral("Entfernt den aktuellen Wert"), QRect(358, 54, 24, 24));
    MakeFrameLabel(QStringLiteral("Aktuell:"), CPRotate, 10, 110, 52);
    FIAktRotate = MakeFrameFloatInput(CPRotate, "FIAktRotate", -25, 25, 1, 1, QRect(62, 110, 64, 24));
    BtnRotAnzahl
        = TanzTextButton(CPRotate, "BtnRotAnzahl", QStringLiteral("Werteanzahl = Zeichenanzahl"),
                         QRect(134, 108, 190, 28));
    BtnRotZufall = TanzTextButton(CPRotate, "BtnRotZufall", QStringLiteral("Zufällige Drehung"),
                                  QRect(244, 22, 140, 28));

    CPOffset = new TOrvCheckPanel(this);
    CPOffset->setObjectName(QStringLiteral("CPOffset"));
    CPOffset->SetCaption(QStringLiteral("Zeichen einzeln verschieben:"));
    CPOffset->setGeometry(4, 158, 392, 176);
    auto *maxLabel = MakeFrameLabel(QStringLiteral("Max. zufälliger Versatz\r\n(horiz./vert.):"),
                                    CPOffset, 10, 20, 142);
    // The caption runs over two lines, so the label gets a plain line feed and a height of 34 to
    // hold both.
    maxLabel->setText(QStringLiteral("Max. zufälliger Versatz\n(horiz./vert.):"));
    maxLabel->resize(142, 34);
    FIMaxOffsetX = MakeFrameFloatInput(CPOffset, "FIMaxOffsetX", 0, 9.9, 0.1, 1, QRect(152, 26, 52, 24));
    FIMaxOffsetY = MakeFrameFloatInput(CPOffset, "FIMaxOffsetY", 0, 9.9, 0.1, 1, QRect(208, 26, 52, 24));
    DGOffsets = new TDrawGrid(CPOffset);
    DGOffsets->setObjectName(QStringLiteral("DGOffsets"));
    DGOffsets->setGeometry(10, 60, 290, 68);
    DGOffsets->SetDefaultColWidth(TanzZellenBreite);
    // One column is one character's offset: row 0 holds the horizontal part, row 1 the vertical
    // part.
    DGOffsets->SetRowCount(2);
    BtnOffInsert = TanzListButton(CPOffset, "BtnOffInsert", bkArrowDown,
                                  QStringLiteral("Einfügen eines Wertes an die aktuelle Stelle"),
                                  QRect(306, 60, 24, 24));
    BtnOffAdd = TanzListButton(CPOffset, "BtnOffAdd", bkNew,
                               QStringLiteral("Hinzufügen eines weiteren Wertes"),
                               QRect(332, 60, 24, 24));
    BtnOffDelete
        = TanzListButton(CPOffset, "BtnOffDelete", bkEditDelete,
                         QStringLiteral("Entfernt den aktuellen Wert"), QRect(358, 60, 24, 24));
    MakeFrameLabel(QStringLiteral("Aktuell:"), CPOffset, 10, 138, 52);
    FIAktOffsetX = MakeFrameFloatInput(CPOffset, "FIAktOffsetX", -9.9, 9.9, 0.1, 1, QRect(62, 138, 58, 24));
    FIAktOffsetY = MakeFrameFloatInput(CPOffset, "FIAktOffsetY", -9.9, 9.9, 0.1, 1, QRect(122, 138, 58, 24));
    BtnOffAnzahl
        = TanzTextButton(CPOffset, "BtnOffAnzahl", QStringLiteral("Werteanzahl = Zeichenanzahl"),
                         QRect(186, 136, 190, 28));
    BtnOffZufall = TanzTextButton(CPOffset, "BtnOffZufall", QStringLiteral("Zufälliger Versatz"),
                                  QRect(266, 24, 120, 28));

    DGRotates->OnDrawCell = [this](TDrawGrid *Grid, QPainter &Painter, int32_t Col, int32_t,
                                   const QRect &Rect, bool Selected) {
        // A column past the end of the list stays undrawn. Rotation would answer 0 for it, which
        // would look like a real value.
        if (Col < RotCount())
            TanzZelle(Grid, Painter, Rect, Selected, Rotation(Col));
    };
    // The selection passed in is ignored: both rows of the current column are highlighted, because
    // the two parts are selected, moved and deleted as one pair.
    DGOffsets->OnDrawCell = [this](TDrawGrid *Grid, QPainter &Painter, int32_t Col, int32_t Row,
                                   const QRect &Rect, bool) {
        if (Col >= OffCount())
            return;
        const TGPPointF offset = Offset(Col);
        TanzZelle(Grid, Painter, Rect, Col == Grid->Col(), Row == 0 ? offset.X : offset.Y);
    };
    DGRotates->OnSelectCell = [this](QObject *) {
        ShowAktRotate();
    };
    // The whole grid is repainted, as the highlight covers both rows of the old and the new column
    // and not just the cell that was clicked.
    DGOffsets->OnSelectCell = [this](QObject *) {
        ShowAktOffset();
        DGOffsets->viewport()->update();
    };
    // Both column numbers must lie inside the list before the bound object reorders it. The
    // selection then goes to the target column, and the current-value input is filled anew from
    // there.
    DGRotates->OnMoveCol = [this](TDrawGrid *, int32_t From, int32_t To) {
        if (FChanging || !Bound() || From >= RotCount() || To >= RotCount())
            return;
        if (FInfo)
            FInfo->CharRotatesMove(From, To);
        else
            FFeld->CharRotatesMove(From, To);
        DGRotates->SetCol(To);
        ShowAktRotate();
        DGRotates->viewport()->update();
        Changed(true);
    };
    DGOffsets->OnMoveCol = [this](TDrawGrid *, int32_t From, int32_t To) {
        if (FChanging || !Bound() || From >= OffCount() || To >= OffCount())
            return;
        if (FInfo)
            FInfo->CharOffsetsMove(From, To);
        else
            FFeld->CharOffsetsMove(From, To);
        DGOffsets->SetCol(To);
        ShowAktOffset();
        DGOffsets->viewport()->update();
        Changed(true);
    };

    // The flag goes straight to the bound object and counts as a layout change, since it decides
    // whether the characters are turned at all.
    CPRotate->OnChecked = [this](QObject *) {
        if (FChanging || !Bound())
            return;
        if (FInfo)
            FInfo->FCharRotate = CPRotate->Checked();
        else
            FFeld->SetCharRotate(CPRotate->Checked());
        Changed(true);
    };
    CPOffset->OnChecked = [this](QObject *) {
        if (FChanging || !Bound())
            return;
        if (FInfo)
            FInfo->FCharOffset = CPOffset->Checked();
        else
            FFeld->SetCharOffset(CPOffset->Checked());
        Changed(true);
    };
    // Enabling a panel enables all of its children: the list buttons and the current-value
    // inputs follow their lists again, and the cells show the panel's state.
    CPRotate->OnChange = [this](QObject *) {
        UpdateButtons();
        DGRotates->viewport()->update();
    };
    CPOffset->OnChange = [this](QObject *) {
        UpdateButtons();
        DGOffsets->viewport()->update();
    };

    BtnRotInsert->OnClick = [this](QObject *) {
        RotInsert(false);
    };
    BtnRotAdd->OnClick = [this](QObject *) {
        RotInsert(true);
    };
    BtnRotDelete->OnClick = [this](QObject *) {
        RotDelete();
    };
    BtnRotAnzahl->OnClick = [this](QObject *) {
        RotAnzahl();
    };
    BtnRotZufall->OnClick = [this](QObject *) {
        RotZufall();
    };
    BtnOffInsert->OnClick = [this](QObject *) {
        OffInsert(false);
    };
    BtnOffAdd->OnClick = [this](QObject *) {
        OffInsert(true);
    };
    BtnOffDelete->OnClick = [this](QObject *) {
        OffDelete();
    };
    BtnOffAnzahl->OnClick = [this](QObject *) {
        OffAnzahl();
    };
    BtnOffZufall->OnClick = [this](QObject *) {
        OffZufall();
    };

    // Unchanged numbers end here, so leaving the input without an edit reports nothing. A new
    // maximum leaves the listed angles alone; this frame uses it only for values drawn later,
    // which is why Changed gets false.
    FIMaxRotate->OnChangeValue = [this](QObject *) {
        if (FChanging || !Bound() || FIMaxRotate->Value() == MaxRotate())
            return;
        const auto value = float(FIMaxRotate->Value());
        if (FInfo)
            FInfo->FCharMaxRotate = value;
        else
            FFeld->SetCharMaxRotate(value);
        Changed(false);
    };
    FIMaxOffsetX->OnChangeValue = [this](QObject *) {
        if (FChanging || !Bound() || FIMaxOffsetX->Value() == MaxOffsetX())
            return;
        const auto value = float(FIMaxOffsetX->Value());
        if (FInfo)
            FInfo->FCharMaxOffsetX = value;
        else
            FFeld->SetCharMaxOffsetX(value);
        Changed(false);
    };
    FIMaxOffsetY->OnChangeValue = [this](QObject *) {
        if (FChanging || !Bound() || FIMaxOffsetY->Value() == MaxOffsetY())
            return;
        const auto value = float(FIMaxOffsetY->Value());
        if (FInfo)
            FInfo->FCharMaxOffsetY = value;
        else
            FFeld->SetCharMaxOffsetY(value);
        Changed(false);
    };
    // The column is checked against the list because SetRotation does not check its index. The
    // number is narrowed to float before the comparison, so that it is compared at the precision
    // in which the list stores it.
    FIAktRotate->OnChangeValue = [this](QObject *) {
        const int32_t col = DGRotates->Col();
        if (FChanging || !Bound() || col < 0 || col >= RotCount())
            return;
        const auto value = float(FIAktRotate->Value());
        if (value == Rotation(col))
            return;
        SetRotation(col, value);
        DGRotates->viewport()->update();
        Changed(true);
    };
    // Shared by both offset inputs. The pair is read as a whole, one part is replaced through the
    // reference and the pair is written back: with (1.0, -2.0) selected, 3.5 typed as the
    // horizontal part stores (3.5, -2.0).
    auto aktOffset = [this](bool Horizontal) {
        const int32_t col = DGOffsets->Col();
        if (FChanging || !Bound() || col < 0 || col >= OffCount())
            return;
        TGPPointF offset = Offset(col);
        float &teil = Horizontal ? offset.X : offset.Y;
        const auto value = float((Horizontal ? FIAktOffsetX : FIAktOffsetY)->Value());
        if (value == teil)
            return;
        teil = value;
        SetOffset(col, offset);
        if (FFeld)
            FFeld->Invalidate();
        else
            DGOffsets->viewport()->update();
        Changed(true);
    };
    // The handlers hold their own copies of aktOffset, as the local variable ends with Build.
    FIAktOffsetX->OnChangeValue = [aktOffset](QObject *) {
        aktOffset(true);
    };
    FIAktOffsetY->OnChangeValue = [aktOffset](QObject *) {
        aktOffset(false);
    };
    // Reports a change of the text in an input while nothing is written to the bound object yet;
    // that is left to OnChangeValue. Texts set by the frame itself are not reported.
    for (TFloatInput *input :
         {FIMaxRotate, FIAktRotate, FIMaxOffsetX, FIMaxOffsetY, FIAktOffsetX, FIAktOffsetY})
        input->OnChangeText = [this](QObject *) {
            if (!FChanging && OnChangeInput)
                OnChangeInput(this);
        };
}

// The order matters: CommitPending needs the old object still bound, because the input handlers
// write into whichever object is bound at that moment. To unbind, pass a null pointer of one of
// the two types, since a bare nullptr fits both overloads and does not compile.
void TFraTanzendeZeichen::SetInfos(TSchriftInfo *Info)
{
    CommitPending();
    FFeld = nullptr;
    FInfo = Info;
    Load();
}

void TFraTanzendeZeichen::SetInfos(TFeldGrafikText *Feld)
{
    CommitPending();
    // FInfo has to be cleared here: the accessors ask it first, and a pointer left in it would
    // hide the new field.
    FInfo = nullptr;
    FFeld = Feld;
    Load();
}

// Does nothing while FChanging is set, as the value handlers would drop the number anyway. Inputs
// that are disabled, with their panel or for want of a selected value, are passed over.
void TFraTanzendeZeichen::CommitPending()
{
    if (!Bound() || FChanging)
        return;
    for (TFloatInput *input :
         {FIMaxRotate, FIAktRotate, FIMaxOffsetX, FIMaxOffsetY, FIAktOffsetX, FIAktOffsetY})
        if (input->Changed() && input->isEnabled())
            input->EditExit();
}

// Fills all controls from the bound object, or with empty lists, zeros and cleared flags when
// there is none. FChanging covers the whole run, so nothing is written back and OnChangeZeichen
// stays silent. Column counts are set before the selection, and the selection before the
// current-value inputs and the buttons, which depend on it.
void TFraTanzendeZeichen::Load()
{
    FChanging = true;
    const bool bound = Bound();
    // Testing bound first keeps FFeld from being dereferenced when both pointers are null.
    CPRotate->SetChecked(bound && (FInfo ? FInfo->FCharRotate : FFeld->CharRotate()));
    CPOffset->SetChecked(bound && (FInfo ? FInfo->FCharOffset : FFeld->CharOffset()));
    DGRotates->SetColCount(RotCount());
    DGRotates->SetCol(0);
    DGOffsets->SetColCount(OffCount());
    DGOffsets->SetCol(0);
    FIMaxRotate->SetValue(MaxRotate());
    FIMaxOffsetX->SetValue(MaxOffsetX());
    FIMaxOffsetY->SetValue(MaxOffsetY());
    ShowAktRotate();
    ShowAktOffset();
    SetRowHeights();
    UpdateButtons();
    DGRotates->viewport()->update();
    DGOffsets->viewport()->update();
    FChanging = false;
}

QSize TFraTanzendeZeichen::sizeHint() const
{
    return {400, 338};
}

int32_t TFraTanzendeZeichen::RotCount() const
{
    if (FInfo)
        return int32_t(FInfo->FCharRotates.size());
    return FFeld ? int32_t(FFeld->CharRotates().size()) : 0;
}

int32_t TFraTanzendeZeichen::OffCount() const
{
    if (FInfo)
        return int32_t(FInfo->FCharOffsets.size());
    return FFeld ? int32_t(FFeld->CharOffsets().size()) : 0;
}

// An index outside the list gives 0, which covers the column of -1 when nothing is selected. An
// unbound frame has a count of 0, so the same check keeps a null FFeld from being reached.
float TFraTanzendeZeichen::Rotation(int32_t Index) const
{
    if (Index < 0 || Index >= RotCount())
        return 0;
    return FInfo ? FInfo->FCharRotates[size_t(Index)] : FFeld->CharRotates()[size_t(Index)];
}

TGPPointF TFraTanzendeZeichen::Offset(int32_t Index) const
{
    if (Index < 0 || Index >= OffCount())
        return {0, 0};
    return FInfo ? FInfo->FCharOffsets[size_t(Index)] : FFeld->CharOffsets()[size_t(Index)];
}

// An object must be bound and Index must lie inside the list; neither is checked here. For a field
// the list is copied, changed and handed back whole, so that the change passes through the field's
// setter.
void TFraTanzendeZeichen::SetRotation(int32_t Index, float Value)
{
    if (FInfo) {
        FInfo->FCharRotates[size_t(Index)] = Value;
    } else {
        std::vector<float> werte = FFeld->CharRotates();
        werte[size_t(Index)] = Value;
        FFeld->SetCharRotates(werte);
    }
}

// Has the same preconditions as SetRotation and replaces both parts of the pair at once.
void TFraTanzendeZeichen::SetOffset(int32_t Index, const TGPPointF &Value)
{
    if (FInfo) {
        FInfo->FCharOffsets[size_t(Index)] = Value;
    } else {
        std::vector<TGPPointF> werte = FFeld->CharOffsets();
        werte[size_t(Index)] = Value;
        FFeld->SetCharOffsets(werte);
    }
}

float TFraTanzendeZeichen::MaxRotate() const
{
    if (FInfo)
        return FInfo->FCharMaxRotate;
    return FFeld ? FFeld->CharMaxRotate() : 0;
}

float TFraTanzendeZeichen::MaxOffsetX() const
{
    if (FInfo)
        return FInfo->FCharMaxOffsetX;
    return FFeld ? FFeld->CharMaxOffsetX() : 0;
}

float TFraTanzendeZeichen::MaxOffsetY() const
{
    if (FInfo)
        return FInfo->FCharMaxOffsetY;
    return FFeld ? FFeld->CharMaxOffsetY() : 0;
}

// Each part is drawn from its own maximum, X before Y. A maximum of 0 gives 0 without drawing, so
// Y then takes the next random number.
TGPPointF TFraTanzendeZeichen::RandomOffset() const
{
    const float x = TanzZufallswert(MaxOffsetX());
    return {x, TanzZufallswert(MaxOffsetY())};
}

// Without a handler the count is 4. A handler's answer is passed on as it is; RotAnzahl and
// OffAnzahl raise a negative one to 0.
int32_t TFraTanzendeZeichen::CharCount()
{
    return OnGetCharCount ? OnGetCharCount(this) : 4;
}

// Puts one random angle into the list, at the selected column or behind the last value. With three
// values and column 1 selected the index is 1 for inserting and 3 for appending.
void TFraTanzendeZeichen::RotInsert(bool AtEnd)
{
    if (FChanging || !Bound())
        return;
    const float value = TanzZufallswert(MaxRotate());
    // An empty list from a file has no selected value: inserting there starts the list.
    const int32_t index = AtEnd ? RotCount() : std::max(DGRotates->Col(), 0);
    // The two objects take the arguments in opposite order, value first here and index first for
    // the field. Number types convert silently, so a swapped call would still compile.
    if (FInfo)
        FInfo->CharRotatesInsert(value, index);
    else
        FFeld->CharRotatesInsert(index, value);
    // The grid gets its new column before the selection moves, since the appended value's column
    // does not exist until then.
    DGRotates->SetColCount(RotCount());
    if (AtEnd)
        DGRotates->SetCol(RotCount() - 1);
    else if (DGRotates->Col() < 0)
        DGRotates->SetCol(index);
    ShowAktRotate();
    UpdateButtons();
    DGRotates->viewport()->update();
    Changed(true);
}

// The last remaining value cannot be deleted here. After the grid has shrunk, ShowAktRotate asks
// for the selected column anew, so the input shows the value now found there.
void TFraTanzendeZeichen::RotDelete()
{
    const int32_t col = DGRotates->Col();
    if (FChanging || !Bound() || col < 0 || RotCount() <= 1)
        return;
    if (FInfo)
        FInfo->CharRotatesDelete(col);
    else
        FFeld->CharRotatesDelete(col);
    DGRotates->SetColCount(RotCount());
    ShowAktRotate();
    UpdateButtons();
    DGRotates->viewport()->update();
    Changed(true);
}

// Brings the list to one angle per character and keeps the existing ones. Going from 4 to 6 draws
// random angles for indexes 4 and 5; going from 6 to 4 draws none. An equal count ends early and
// reports no change.
void TFraTanzendeZeichen::RotAnzahl()
{
    if (FChanging || !Bound())
        return;
    const int32_t anzahl = std::max(CharCount(), 0);
    const int32_t alt = RotCount();
    if (anzahl == alt)
        return;
    if (FInfo)
        FInfo->CharRotatesAnzahl(anzahl);
    else
        FFeld->CharRotatesAnzahl(anzahl);
    // The bound object must have resized its list by now, because SetRotation writes to these
    // indexes unchecked.
    for (int32_t i = alt; i < anzahl; ++i)
        SetRotation(i, TanzZufallswert(MaxRotate()));
    DGRotates->SetColCount(anzahl);
    // A list that was empty had no selected column; the first one is chosen so that the
    // current-value input has something to edit.
    if (DGRotates->Col() < 0)
        DGRotates->SetCol(0);
    ShowAktRotate();
    UpdateButtons();
    DGRotates->viewport()->update();
    Changed(true);
}

// Replaces every angle but not their number, so column count and buttons can stay as they are. The
// selected value has changed too and is shown anew.
void TFraTanzendeZeichen::RotZufall()
{
    if (FChanging || !Bound())
        return;
    for (int32_t i = 0; i < RotCount(); ++i)
        SetRotation(i, TanzZufallswert(MaxRotate()));
    ShowAktRotate();
    DGRotates->viewport()->update();
    Changed(true);
}

// Works like RotInsert, with a random pair in place of a single angle; here both objects take the
// value first.
void TFraTanzendeZeichen::OffInsert(bool AtEnd)
{
    if (FChanging || !Bound())
        return;
    const TGPPointF value = RandomOffset();
    const int32_t index = AtEnd ? OffCount() : std::max(DGOffsets->Col(), 0);
    if (FInfo)
        FInfo->CharOffsetsInsert(value, index);
    else
        FFeld->CharOffsetsInsert(value, index);
    DGOffsets->SetColCount(OffCount());
    if (AtEnd)
        DGOffsets->SetCol(OffCount() - 1);
    else if (DGOffsets->Col() < 0)
        DGOffsets->SetCol(index);
    ShowAktOffset();
    UpdateButtons();
    DGOffsets->viewport()->update();
    Changed(true);
}

// Removes the selected pair, so both rows lose the column together. As with the angles, the last
// pair stays.
void TFraTanzendeZeichen::OffDelete()
{
    const int32_t col = DGOffsets->Col();
    if (FChanging || !Bound() || col < 0 || OffCount() <= 1)
        return;
    if (FInfo)
        FInfo->CharOffsetsDelete(col);
    else
        FFeld->CharOffsetsDelete(col);
    DGOffsets->SetColCount(OffCount());
    ShowAktOffset();
    UpdateButtons();
    DGOffsets->viewport()->update();
    Changed(true);
}

// The counterpart of RotAnzahl: existing pairs are kept and only the added columns get random
// offsets, drawn separately for each.
void TFraTanzendeZeichen::OffAnzahl()
{
    if (FChanging || !Bound())
        return;
    const int32_t anzahl = std::max(CharCount(), 0);
    const int32_t alt = OffCount();
    if (anzahl == alt)
        return;
    if (FInfo)
        FInfo->CharOffsetsAnzahl(anzahl);
    else
        FFeld->CharOffsetsAnzahl(anzahl);
    for (int32_t i = alt; i < anzahl; ++i)
        SetOffset(i, RandomOffset());
    DGOffsets->SetColCount(anzahl);
    if (DGOffsets->Col() < 0)
        DGOffsets->SetCol(0);
    ShowAktOffset();
    UpdateButtons();
    DGOffsets->viewport()->update();
    Changed(true);
}

// Draws a new pair for each column; the maxima are read anew each time through RandomOffset.
void TFraTanzendeZeichen::OffZufall()
{
    if (FChanging || !Bound())
        return;
    for (int32_t i = 0; i < OffCount(); ++i)
        SetOffset(i, RandomOffset());
    ShowAktOffset();
    DGOffsets->viewport()->update();
    Changed(true);
}

// FChanging is set so that filling the input is not taken for an edit, then put back to its former
// value, because Load calls this with the flag already set and still needs it afterwards. Without
// a selection the input shows 0.
void TFraTanzendeZeichen::ShowAktRotate()
{
    const bool was = FChanging;
    FChanging = true;
    FIAktRotate->SetValue(Rotation(DGRotates->Col()));
    FChanging = was;
}

// Both parts are read before either input is set, and one guard covers both. Otherwise aktOffset
// could treat the first new number as typed and store it.
void TFraTanzendeZeichen::ShowAktOffset()
{
    const bool was = FChanging;
    FChanging = true;
    const TGPPointF offset = Offset(DGOffsets->Col());
    FIAktOffsetX->SetValue(offset.X);
    FIAktOffsetY->SetValue(offset.Y);
    FChanging = was;
}

void TFraTanzendeZeichen::UpdateButtons()
{
    // Without a selected value (an empty list from a file) there is nothing to show or edit.
    const bool rot = CPRotate->Enabled();
    // Matches the limit in RotDelete, which refuses to remove the last value.
    BtnRotDelete->setEnabled(rot && RotCount() > 1);
    FIAktRotate->setEnabled(rot && DGRotates->Col() >= 0);
    const bool off = CPOffset->Enabled();
    BtnOffDelete->setEnabled(off && OffCount() > 1);
    FIAktOffsetX->setEnabled(off && DGOffsets->Col() >= 0);
    FIAktOffsetY->setEnabled(off && DGOffsets->Col() >= 0);
}

// Leaves room for the scroll arrows below the cells. With an arrow height of 16, for example, the
// angle row gets 40 - 16 = 24 and each of the two offset rows (64 - 16) / 2 = 24.
void TFraTanzendeZeichen::SetRowHeights()
{
    const int32_t pfeil = TDrawGrid::ScrollArrowHeight();
    DGRotates->SetRowHeight(0, 40 - pfeil);
    DGOffsets->SetDefaultRowHeight((64 - pfeil) / 2);
}

// A field has its text characters reset before the owner is told, so that the owner's handler
// finds this done. With a TSchriftInfo bound the event is all that happens, and the owner has to
// do the rest.
void TFraTanzendeZeichen::Changed(bool Layout)
{
    if (Layout && FFeld)
        FFeld->ResetTextChars();
    if (OnChangeZeichen)
        OnChangeZeichen(this);
}

} // namespace opv
