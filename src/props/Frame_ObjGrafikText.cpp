/*
 * Edits a graphic text field: its font, character height, line spacing and text. SetInfos binds a
 * field and fills the controls while FUpdating keeps the handlers from writing back. A handler
 * that accepts a change stores it in the field, calls ResetTextChars and reports through Changed.
 * Typed text is stored at once, but its reset and report wait for Timer1 until typing pauses.
 * CommitPending finishes such waiting input early, and SetInfos relies on it before it switches
 * fields.
 */
#include "props/Frame_ObjGrafikText.h"

#include "base/Rounding.h"
#include "base/SortList.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/PromptEditing.h"
#include "fields/FeldGrafikText.h"
#include "fields/GraphicFonts.h"
#include "fields/GraphicsFontsDlg.h"
#include "props/FrameEingaben.h"
#include "props/FrameHelpers.h"
#include "props/Frame_TextFormatierung.h"
#include "text/TextInfo.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <initializer_list>

namespace opv {

namespace {

// The size follows from the layout in Build: the controls end at 8 + 384 = 392 and the memo at 168
// + 100 = 268, and a margin of 8 gives 400 by 276. Change both places together.
constexpr int32_t GrafikTextFrameWidth = 400;
constexpr int32_t GrafikTextFrameHeight = 276;

TImgSpeedBtn *GrafikTextButton(QWidget *Parent,
                               const char *Name,
                               const QString &Caption,
                               const QRect &Rect)
{
    auto *btn = new TImgSpeedBtn(Parent);
    btn->setObjectName(QLatin1String(Name));
    btn->SetCaption(Caption);
    btn->setGeometry(Rect);
    return btn;
}

} // namespace

TFraObjGrafikText::TFraObjGrafikText(QWidget *Parent)
    : QWidget(Parent)
    , FWerte(std::make_unique<TEingabeWerte>())
{
    setObjectName(QStringLiteral("FraObjGrafikText"));
    setProperty("HelpContext", 41);
    // Has to come first, because FillFonts and SetInfos use the combo box, memo and timer without
    // null tests.
    Build();
    setFixedSize(sizeHint());
    FillFonts();
    SetInfos(nullptr, nullptr);
}

TFraObjGrafikText::~TFraObjGrafikText() = default;

QSize TFraObjGrafikText::sizeHint() const
{
    return {GrafikTextFrameWidth, GrafikTextFrameHeight};
}

void TFraObjGrafikText::Build()
{
    MakeFrameLabel(QStringLiteral("Grafikschrift:"), this, 8, 6, 200);
    CBSchrift = new TMyComboBox(this);
    CBSchrift->setObjectName(QStringLiteral("CBSchrift"));
    CBSchrift->SetStyle(csOwnerDrawFixed);
    CBSchrift->SetItemHeight(36);
    CBSchrift->SetDropDownCount(8);
    CBSchrift->setGeometry(8, 24, 384, 40);
    CBSchrift->OnDrawItem = [this](QWidget *, int32_t Index, const QRect &Rect,
                                   TOwnerDrawState State) {
        QPainter *painter = CBSchrift->Canvas().Painter;
        if (!painter)
            return;
        // An index outside the list, such as -1, leaves the font null, and then only the
        // background is painted. The cast relies on the list's objects being the fonts FillFonts
        // put there.
        const auto *font = Index >= 0 && Index < CBSchrift->count()
            ? static_cast<const TGraphicFont *>(CBSchrift->Items().GetObject(Index))
            : nullptr;
        if (font)
            font->DrawListItem(*painter, Rect, State.Contains(odSelected));
        else
            painter->fillRect(Rect, CBSchrift->Canvas().Brush);
    };
    CBSchrift->OnSelect = [this](QObject *) {
        SchriftChosen();
    };

    BtnSchriftNew = GrafikTextButton(this, "BtnSchriftNew", QStringLiteral("Neue Grafikschrift ..."),
                                     QRect(8, 70, 188, 28));
    BtnSchriftEdit = GrafikTextButton(this, "BtnSchriftEdit",
                                      QStringLiteral("Grafikschrift bearbeiten ..."),
                                      QRect(204, 70, 188, 28));
    BtnSchriftNew->OnClick = [this](QObject *) {
        BtnSchriftNewClick();
    };
    BtnSchriftEdit->OnClick = [this](QObject *) {
        BtnSchriftEditClick();
    };

    MakeFrameLabel(QStringLiteral("Zeichenhöhe:"), this, 8, 110, 100);
    FIFontSize = MakeFrameFloatInput(this, "FIFontSize", 5, 100, 1, 1, QRect(110, 106, 64, 24));
    MakeFrameLabel(QStringLiteral("in mm"), this, 180, 110, 200);
    MakeFrameLabel(QStringLiteral("Zeilenabstand:"), this, 8, 140, 100);
    FILineSpace = MakeFrameFloatInput(this, "FILineSpace", 0, 100, 1, 1, QRect(110, 136, 64, 24));
    MakeFrameLabel(QStringLiteral("in % der Zeichenhöhe"), this, 180, 140, 200);
    FIFontSize->OnChangeValue = [this](QObject *) {
        FontSizeChanged();
    };
    FILineSpace->OnChangeValue = [this](QObject *) {
        LineSpaceChanged();
    };
    // Reports typing in a number input before its value is accepted. The field itself is written
    // only by the OnChangeValue handlers above.
    for (TFloatInput *input : {FIFontSize, FILineSpace})
        input->OnChangeText = [this](QObject *) {
            if (!FUpdating && FFeld && OnInputChanged)
                OnInputChanged(this);
        };
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    MmText = new TPromptMemo(this);
    MmText->setObjectName(QStringLiteral("MmText"));
    // Only plain text reaches the field, so formatting from pasted text is not accepted here
    // either.
    MmText->setAcceptRichText(false);
    MmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmText->SetPrompt(QStringLiteral("Geben Sie hier den Text ein."));
    MmText->SetAlignment(Qt::AlignHCenter);
    MmText->setGeometry(8, 168, 384, 100);
    connect(MmText, &QTextEdit::textChanged, this, [this] { MemoChanged(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TFraObjGrafikText::FillFonts()
{
    // The old value is restored instead of false because SetInfos calls this while it is itself
    // updating; clearing the flag would wake the handlers halfway through.
    const bool warUpdating = FUpdating;
    FUpdating = true;
    TStrings fonts;
    GraphicsFontsPool().FillStrings(fonts);
    {
        const QSignalBlocker blocker(CBSchrift);
        CBSchrift->Items().Clear();
        for (int32_t i = 0; i < fonts.Count(); ++i)
            CBSchrift->Items().AddObject(fonts.Strings(i), fonts.Objects(i));
    }
    // Clearing the list dropped the selection, so it is taken from the field again.
    SelectFont(FFeld ? FFeld->GraphicFont() : nullptr);
    FUpdating = warUpdating;
}

void TFraObjGrafikText::SelectFont(const TGraphicFont *Font)
{
    const QSignalBlocker blocker(CBSchrift);
    // Searches by object, not by name, so fonts with equal names stay distinct. Without a font the
    // index is -1, no selection.
    CBSchrift->SetItemIndex(Font ? CBSchrift->Items().IndexOfObject(Font) : -1);
    CBSchrift->update();
}

// The order matters: CommitPending must run while FFeld and the formatting frame are still the old
// ones and before FUpdating is set, as it skips the number inputs during an update. The old field
// must therefore still exist when a new one is bound.
void TFraObjGrafikText::SetInfos(TFeldGrafikText *Feld, TFraTextFormatierung *FraTextFormatierung)
{
    // What was typed belongs to the field it was typed for.
    CommitPending();
    const bool warUpdating = FUpdating;
    FUpdating = true;
    FFeld = Feld;
    FFraTextFormatierung = FraTextFormatierung;
    if (FFeld) {
        QString text = FFeld->Text();
        // The pair has to be replaced before the single character; otherwise "a\r\nb" would become
        // two line breaks instead of one.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        MmText->SetText(text);
        // Fonts made elsewhere (the main window's command) join the list too.
        FillFonts();
        // The field stores the height in tenths of a millimetre, so 125 is shown as 12.5.
        // FontSizeChanged converts back.
        FWerte->Zeige(*FIFontSize, double(FFeld->FontSize()) / 10);
        FWerte->Zeige(*FILineSpace, double(FFeld->LineSpace()));
        UpdateAlignment();
        // Vertical and curved text take a single line only: the formatting frame follows the
        // loaded text as it follows typed text.
        if (FFraTextFormatierung)
            FFraTextFormatierung->UpdateTextRichtungen(FFeld->Text());
    } else {
        MmText->SetText(QString());
        SelectFont(nullptr);
    }
    // The button for a new font is left out because a font can be added to the pool without a
    // field.
    for (QWidget *w : std::initializer_list<QWidget *> {CBSchrift, FIFontSize, FILineSpace, MmText,
                                                       BtnSchriftEdit})
        w->setEnabled(FFeld != nullptr);
    FUpdating = warUpdating;
}

void TFraObjGrafikText::UpdateAlignment()
{
    if (!FFeld)
        return;
    switch (FFeld->TextInfo().AktHorzAlignment()) {
    case taRightJustify:
        MmText->SetAlignment(Qt::AlignRight);
        break;
    case taCenter:
        MmText->SetAlignment(Qt::AlignHCenter);
        break;
    default:
        MmText->SetAlignment(Qt::AlignLeft);
        break;
    }
}

void TFraObjGrafikText::CommitPending()
{
    // A running timer means text that is stored but not yet reset and reported, so that step is
    // done now.
    if (Timer1->isActive())
        Timer1Timer();
    if (!FFeld || FUpdating)
        return;
    // Ends an input whose typed text has not been taken over yet; disabled inputs are passed over.
    for (TFloatInput *input : {FIFontSize, FILineSpace})
        if (input->Changed() && input->isEnabled())
            input->EditExit();
}

void TFraObjGrafikText::Changed()
{
    if (OnGrafikTextChanged)
        OnGrafikTextChanged(this);
}

void TFraObjGrafikText::SchriftChosen()
{
    if (FUpdating || !FFeld)
        return;
    const int32_t index = CBSchrift->ItemIndex();
    if (index < 0)
        return;
    auto *font = static_cast<TGraphicFont *>(CBSchrift->Items().GetObject(index));
    // Choosing the current font again changes nothing and sends no report.
    if (!font || font == FFeld->GraphicFont())
        return;
    FFeld->SetGraphicFont(font);
    FFeld->ResetTextChars();
    Changed();
}

void TFraObjGrafikText::FontSizeChanged()
{
    if (FUpdating || !FFeld || !FWerte->Neu(*FIFontSize))
        return;
    // Converts to whole tenths of a millimetre: 12.5 becomes 125, and 12.34 becomes 123.
    FFeld->SetFontSize(float(Round(FIFontSize->Value() * 10)));
    FFeld->ResetTextChars();
    Changed();
}

void TFraObjGrafikText::LineSpaceChanged()
{
    if (FUpdating || !FFeld || !FWerte->Neu(*FILineSpace))
        return;
    FFeld->SetLineSpace(float(FILineSpace->Value()));
    FFeld->ResetTextChars();
    Changed();
}

QString TFraObjGrafikText::MemoText() const
{
    // Reverses the conversion in SetInfos: the memo separates lines with \n, the field with \r\n.
    // Without it, MemoChanged would see a difference in every text of several lines.
    QString text = MmText->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TFraObjGrafikText::MemoChanged()
{
    if (FUpdating || !FFeld)
        return;
    const QString text = MemoText();
    // QTextEdit emits textChanged for formatting too, so this test keeps a mere change of
    // alignment from starting the timer.
    if (text == FFeld->Text())
        return;
    // Each change restarts the 500 ms wait. Changes at 0, 300 and 600 ms lead to one Timer1Timer
    // at about 1100 ms, while the field already holds the latest text.
    Timer1->stop();
    FFeld->SetText(text);
    Timer1->start();
}

void TFraObjGrafikText::Timer1Timer()
{
    // CommitPending calls this directly while the timer is still running; without the stop the
    // same change would be reported twice.
    Timer1->stop();
    if (!FFeld)
        return;
    FFeld->ResetTextChars();
    if (FFraTextFormatierung)
        FFraTextFormatierung->UpdateTextRichtungen(FFeld->Text());
    Changed();
}

void TFraObjGrafikText::BtnSchriftNewClick()
{
    auto font = std::make_unique<TGraphicFont>();
    // A font the dialog did not save is freed here and never reaches the pool.
    if (!TDlgGraphicFonts::Execute(*font, window()))
        return;
    // Taken before the move, which leaves the unique_ptr empty. The pool owns the font from then
    // on.
    TGraphicFont *neu = font.get();
    GraphicsFontsPool().AddNewFont(std::move(font));
    FillFonts();
    SelectFont(neu);
    // FillFonts has selected the field's old font, so the new one is selected and then assigned as
    // if the user had picked it. Without a field it is only added to the pool.
    SchriftChosen();
}

void TFraObjGrafikText::BtnSchriftEditClick()
{
    if (!FFeld || !FFeld->GraphicFont())
        return;
    // The dialog works on the field's own font object, so the pointer stays the same and
    // SchriftChosen would see no change. Repaint, reset and report are therefore done here.
    if (!TDlgGraphicFonts::Execute(*FFeld->GraphicFont(), window()))
        return;
    CBSchrift->update();
    FFeld->ResetTextChars();
    Changed();
}

} // namespace opv
