/*
 * Builds one fixed-size row that edits a single line of a multi-line outline and reports what the
 * user does with it. SetLineInfo hands in the line and its place among the others; from then on a
 * changed input is written into that line at once and OnChange is raised. The buttons alter
 * nothing themselves: they pass FIndex to the owner's event. FChanging silences the inputs while
 * SetLineInfo fills them, and UpdateButtons derives the button states from FIndex, FLines and
 * FRowEnabled.
 */
#include "props/Frame_MultiLine.h"

#include "base/Rounding.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "document/LineStuff.h"
#include "props/FrameHelpers.h"

namespace opv {

namespace {

constexpr int32_t RowPixels = 30;

TImgSpeedBtn *MakeRowButton(
    QWidget *Parent, const char *Name, TImgButtonKind Kind, const QString &Hint, int32_t X)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->setObjectName(QLatin1String(Name));
    button->SetKind(Kind);
    button->SetDefaultSize(dsImages18);
    button->setToolTip(Hint);
    button->setGeometry(X, 3, 24, 24);
    return button;
}

} // namespace

TFraMultiLine::TFraMultiLine(QWidget *parent)
    : QWidget(parent)
{
    // The fixed size comes first because the panel below takes its extent from width() and
    // height().
    setFixedSize(sizeHint());
    PnMultiLine = new TOrvPanel(this);
    PnMultiLine->setObjectName(QStringLiteral("PnMultiLine"));
    PnMultiLine->setGeometry(0, 0, width(), height());
    PnMultiLine->BevelOuter = bvNone;
    // The panel's own enabling switches every child on; the buttons then follow the index.
    PnMultiLine->OnChange = [this](QObject *) {
        SetRowEnabled(PnMultiLine->Enabled());
    };

    MakeFrameLabel(QStringLiteral("Pos.:"), PnMultiLine, 4, 3, 34);
    IILinePos = new TIntInput(PnMultiLine);
    IILinePos->setObjectName(QStringLiteral("IILinePos"));
    IILinePos->setGeometry(38, 3, 56, 24);
    IILinePos->SetMin(0);
    IILinePos->SetMax(100);
    IILinePos->SetIncrement(5);
    MakeFrameLabel(QStringLiteral("Dicke:"), PnMultiLine, 100, 3, 44);
    IILineWidth = new TIntInput(PnMultiLine);
    IILineWidth->setObjectName(QStringLiteral("IILineWidth"));
    IILineWidth->setGeometry(144, 3, 56, 24);
    IILineWidth->SetMin(10);
    IILineWidth->SetMax(90);
    IILineWidth->SetIncrement(5);
    CBLineColor = new TOrvColorBox(PnMultiLine);
    CBLineColor->setObjectName(QStringLiteral("CBLineColor"));
    CBLineColor->SetNewStyle(false);
    CBLineColor->setGeometry(206, 3, 60, 25);
    CBLineColor->OnBtnClick = AskFrameColor;
    BtnDelete
        = MakeRowButton(PnMultiLine, "BtnDelete", bkDelete, QStringLiteral("Linie löschen"), 272);
    BtnMoveDown = MakeRowButton(PnMultiLine, "BtnMoveDown", bkArrowDown,
                                QStringLiteral("Linie nach unten"), 298);
    BtnMoveUp = MakeRowButton(PnMultiLine, "BtnMoveUp", bkArrowUp,
                              QStringLiteral("Linie nach oben"), 324);

    IILinePos->OnChangeValue = [this](QObject *) {
        if (FChanging || !FLine)
            return;
        // The input shows whole percent and the line keeps a fraction, so 35 is stored as 0.35.
        FLine->SetRelPos(float(IILinePos->Value()) / 100);
        if (OnChange)
            OnChange(this);
    };
    IILineWidth->OnChangeValue = [this](QObject *) {
        if (FChanging || !FLine)
            return;
        FLine->SetRelWidth(float(IILineWidth->Value()) / 100);
        if (OnChange)
            OnChange(this);
    };
    CBLineColor->OnChanged = [this](QObject *) {
        if (FChanging || !FLine)
            return;
        FLine->SetColor(CBLineColor->GPColor());
        if (OnChange)
            OnChange(this);
    };
    // Pointers to members let each click look up the event anew, so the owner may assign handlers
    // after construction.
    const std::pair<TImgSpeedBtn *, TMultiLineIndexEvent TFraMultiLine::*> buttons[]
        = {{BtnDelete, &TFraMultiLine::OnDeleteClick},
           {BtnMoveDown, &TFraMultiLine::OnDownClick},
           {BtnMoveUp, &TFraMultiLine::OnUpClick}};
    for (const auto &[button, event] : buttons) {
        button->OnClick = [this, event = event](QObject *) {
            if (this->*event)
                (this->*event)(this, FIndex);
        };
    }
    UpdateButtons();
}

// A null Line still moves the row to its new index but leaves the inputs as they were; their
// handlers then return early.
void TFraMultiLine::SetLineInfo(TMultiLineInfo *Line, int32_t Index, int32_t Lines)
{
    FLine = Line;
    FIndex = Index;
    FLines = Lines;
    FChanging = true;
    if (Line) {
        CBLineColor->SetGPColor(Line->Color());
        // Rounded, as a fraction such as 0.35 has no exact binary form and could otherwise be cut
        // to 34.
        IILinePos->SetValue(int32_t(Round(Line->RelPos() * 100)));
        IILineWidth->SetValue(int32_t(Round(Line->RelWidth() * 100)));
    }
    FChanging = false;
    UpdateButtons();
}

void TFraMultiLine::SetRowEnabled(bool Value)
{
    FRowEnabled = Value;
    UpdateButtons();
}

QSize TFraMultiLine::sizeHint() const
{
    return {352, RowHeight()};
}

int32_t TFraMultiLine::RowHeight()
{
    return RowPixels;
}

void TFraMultiLine::UpdateButtons()
{
    // With three lines, index 0 can only move down, index 2 only up and index 1 both ways; a lone
    // line can do neither and cannot be deleted.
    BtnMoveUp->setEnabled(FRowEnabled && FIndex > 0);
    BtnMoveDown->setEnabled(FRowEnabled && FIndex < FLines - 1);
    BtnDelete->setEnabled(FRowEnabled && FLines > 1);
}

} // namespace opv
