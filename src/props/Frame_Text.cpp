/*
 * Edits the text and the font of one text field. Typing reaches the field at once through
 * MemoChanged, but the follow-up work in Timer1Timer, with the reset of the characters and the
 * notices to the owner and the text info frame, waits for a pause. The font commands first bring
 * that pending work to an end with CommitText, then change the field's font and finish in
 * FontChanged. FUpdating marks the frame's own writes into the memo, which MemoChanged must
 * ignore.
 */
#include "props/Frame_Text.h"

#include "controls/PromptEditing.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_TextInfos.h"
#include "props/SchriftenDlg.h"
#include "props/SonderzeichenDlg.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace opv {

namespace {

constexpr int TextFrameWidth = 400;
constexpr int TextFrameHeight = 150;

QToolButton *TextFrameButton(QWidget *Parent,
                             const char *Name,
                             const QString &Glyph,
                             const QString &Hint,
                             bool Toggle = false)
{
    auto *Button = new QToolButton(Parent);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setText(Glyph);
    Button->setToolTip(Hint);
    Button->setCheckable(Toggle);
    Button->setAutoRaise(true);
    Button->setFixedSize(24, 22);
    // Without a focus of their own the buttons leave the keyboard focus, and with it the caret, in
    // the memo.
    Button->setFocusPolicy(Qt::NoFocus);
    return Button;
}

} // namespace

TFraText::TFraText(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraText"));
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(4, 4, 4, 4);
    GBText = new QGroupBox(QStringLiteral(" Text: "), this);
    GBText->setObjectName(QStringLiteral("GBText"));
    Haupt->addWidget(GBText);
    auto *Zeilen = new QVBoxLayout(GBText);
    Zeilen->setContentsMargins(6, 4, 6, 6);
    Zeilen->setSpacing(2);

    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->setSpacing(1);
    Stil = MakeStilKnoepfe(GBText);
    BtnTrennstelle = TextFrameButton(GBText, "BtnTrennstelle", QStringLiteral("\u00A6"),
                                     QStringLiteral("Fügt einen bedingten Trennstrich ein\n"
                                                    "(Strg-Bindestrich)"));
    // MakeStilKnoepfe supplies the whole row of buttons; these two are hidden here, although their
    // clicks are connected below like the others.
    Stil.BtnUnterstrichen->hide();
    Stil.BtnDurchgestrichen->hide();
    for (QToolButton *Button : Stil.Reihe())
        Knoepfe->addWidget(Button);
    Knoepfe->addWidget(BtnTrennstelle);
    Knoepfe->addStretch(1);
    Zeilen->addLayout(Knoepfe);

    MmText = new TPromptMemo(GBText);
    MmText->setObjectName(QStringLiteral("MmText"));
    MmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Pasted text loses its formatting, as only plain text is passed to the field.
    MmText->setAcceptRichText(false);
    MmText->installEventFilter(this);
    Zeilen->addWidget(MmText, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The single shot is started again with each change of the text, so only a pause lets it run
    // out: keys at 0, 200 and 400 ms give one announcement, at 900 ms.
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(MmText, &QTextEdit::textChanged, this, [this] { MemoChanged(); });

    connect(Stil.BtnSchrift, &QToolButton::clicked, this, [this] { SchriftClick(); });
    // -1 stands for no single style and leads to the default branch of ToggleStyle, which sets the
    // font back to normal.
    connect(Stil.BtnNormal, &QToolButton::clicked, this, [this] { ToggleStyle(-1); });
    connect(Stil.BtnFett, &QToolButton::clicked, this, [this] { ToggleStyle(fsBold); });
    connect(Stil.BtnKursiv, &QToolButton::clicked, this, [this] { ToggleStyle(fsItalic); });
    connect(Stil.BtnUnterstrichen, &QToolButton::clicked, this, [this] { ToggleStyle(fsUnderline); });
    connect(Stil.BtnDurchgestrichen, &QToolButton::clicked, this,
            [this] { ToggleStyle(fsStrikeOut); });
    connect(Stil.BtnSonderzeichen, &QToolButton::clicked, this, [this] { SonderzeichenClick(false); });
    connect(Stil.BtnSymbole, &QToolButton::clicked, this, [this] { SonderzeichenClick(true); });
    connect(Stil.BtnBereichSchrift, &QToolButton::clicked, this, [this] { BereichSchriftClick(); });
    connect(BtnTrennstelle, &QToolButton::clicked, this, [this] { InsertTrennstelle(); });

    setFixedSize(TextFrameWidth, TextFrameHeight);
}

TFraText::~TFraText() = default;

QSize TFraText::sizeHint() const
{
    return {TextFrameWidth, TextFrameHeight};
}

// The memo separates lines with a line feed alone, while the field's text uses carriage return and
// line feed: "a\nb" comes back as "a\r\nb". SetInfos converts the other way, so an untouched text
// compares equal in MemoChanged.
QString TFraText::MemoText() const
{
    QString Text = MmText->toPlainText();
    Text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Text;
}

void TFraText::SetInfos(TFeldTextBasis *Feld,
                        TFraSchrift *FraSchrift,
                        const QString &Prompt,
                        TFraTextInfos *FraTextInfos)
{
    // Typed text not yet announced belongs to the field it was typed for.
    CommitText();
    // The former state is put back at the end rather than false, so that a caller already inside
    // an update stays guarded.
    const bool WasUpdating = FUpdating;
    FUpdating = true;
    FOrgFeld = Feld;
    FFraSchrift = FraSchrift;
    FFraTextInfos = FraTextInfos;
    MmText->SetPrompt(Prompt);
    if (FOrgFeld) {
        QString Text = FOrgFeld->Text();
        Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        MmText->SetText(Text);
        switch (FOrgFeld->TextInfo().FAlignmentH) {
        case StringAlignmentNear:
            MmText->SetAlignment(Qt::AlignLeft);
            break;
        case StringAlignmentFar:
            MmText->SetAlignment(Qt::AlignRight);
            break;
        // Any alignment other than near and far is shown centred.
        default:
            MmText->SetAlignment(Qt::AlignHCenter);
            break;
        }
        UpdateStyleButtons();
        UpdateMemoFont();
    } else {
        MmText->SetText(QString());
    }
    FUpdating = WasUpdating;
}

// A running timer is the sign that typed text has not been announced. Without one this does
// nothing, so it can be called before any command.
void TFraText::CommitText()
{
    if (Timer1->isActive())
        Timer1Timer();
}

// Writes typed text to the field without delay and puts off only the announcement. Editor signals
// that leave the text as it was end at the comparison and do not start the timer.
void TFraText::MemoChanged()
{
    if (FUpdating || !FOrgFeld)
        return;
    const QString Text = MemoText();
    if (Text == FOrgFeld->Text())
        return;
    Timer1->stop();
    FOrgFeld->SetText(Text);
    Timer1->start();
}

void TFraText::Timer1Timer()
{
    // CommitText calls this while the timer is still running; without the stop the same text would
    // be announced a second time.
    Timer1->stop();
    if (!FOrgFeld)
        return;
    FOrgFeld->ResetTextChars();
    if (OnChange)
        OnChange(this);
    if (FFraTextInfos)
        FFraTextInfos->TextChanged(FOrgFeld->Text());
}

// Takes the place of any selected text. The memo reports the insertion like typing, so it reaches
// the field through MemoChanged and is announced after the usual pause.
void TFraText::InsertTrennstelle()
{
    MmText->textCursor().insertText(QString(QChar(TrennstellenZeichen)));
    MmText->setFocus();
}

bool TFraText::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == MmText && Event->type() == QEvent::KeyPress) {
        auto *Key = static_cast<QKeyEvent *>(Event);
        if (Key->key() == Qt::Key_Minus && (Key->modifiers() & Qt::ControlModifier)) {
            InsertTrennstelle();
            // Returning true keeps the key from the memo, which would otherwise handle it as well.
            // Only the Ctrl bit is tested, so Ctrl together with Shift works too.
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// The common end of the font commands; a field must be bound, which the callers check. The font
// frame is brought up to date before OnChange runs, and the memo and its buttons follow
// afterwards. FFraTextInfos is left out, as the text itself is unchanged.
void TFraText::FontChanged()
{
    if (FFraSchrift) {
        TLayoutBereich *Bereich = FOrgFeld->Bereich();
        // The font frame only shows the area's font; it never writes into it.
        TFontInfo *BereichFont
            = Bereich ? const_cast<TFontInfo *>(&Bereich->GetCurrentFontInfo()) : nullptr;
        FFraSchrift->SetInfos(&FOrgFeld->DefinedFontInfo(), BereichFont, QString(),
                              FOrgFeld->Text(), FOrgFeld->UseParentFont());
    }
    FOrgFeld->ResetTextChars();
    if (OnChange)
        OnChange(this);
    UpdateStyleButtons();
    UpdateMemoFont();
}

void TFraText::ToggleStyle(int Style)
{
    if (!FOrgFeld)
        return;
    // Typed text still waiting is announced first, so that it and the style count as two separate
    // changes.
    CommitText();
    // The field's own font starts from the font it shows, so that a style never brings back
    // another face the field had before it took the area's font.
    TFontInfo Font(FOrgFeld->TextFont());
    switch (Style) {
    case fsBold:
        Font.SetBold(!Font.Bold());
        break;
    case fsItalic:
        Font.SetItalic(!Font.Italic());
        break;
    case fsUnderline:
        Font.SetUnderline(!Font.Underline());
        break;
    case fsStrikeOut:
        Font.SetStrikeOut(!Font.StrikeOut());
        break;
    default:
        SetFontNormal(Font, !Stil.BtnFett->isEnabled());
        break;
    }
    // Font was copied before this switch on purpose: read afterwards, TextFont could give the
    // field's earlier font instead of the one it was showing.
    FOrgFeld->SetUseParentFont(false);
    FOrgFeld->SetTextFont(Font);
    FontChanged();
}

void TFraText::SchriftClick()
{
    if (!FOrgFeld)
        return;
    CommitText();
    const QString Sample = FontSampleOf(*MmText);
    // The dialog works on a copy, so cancelling leaves the field's font and its link to the area's
    // font untouched.
    TFontInfo Font(FOrgFeld->TextFont());
    if (!DlgSchriften().Execute(QStringLiteral("Feldschrift auswählen:"), Font, Sample))
        return;
    FOrgFeld->SetUseParentFont(false);
    FOrgFeld->SetTextFont(Font);
    FontChanged();
}

void TFraText::BereichSchriftClick()
{
    if (!FOrgFeld)
        return;
    CommitText();
    FOrgFeld->SetUseParentFont(true);
    FontChanged();
}

// Inserts one character picked in the dialog, which can also hand back another font name through
// Fontname. CommitText is not called beforehand, so that waiting text joins the insertion; after a
// cancel the timer simply runs on.
void TFraText::SonderzeichenClick(bool Symbole)
{
    if (!FOrgFeld)
        return;
    QString Fontname = FOrgFeld->TextFont().Name();
    QChar Ch;
    const int Result = DlgSonderzeichen().Execute(Fontname, Ch, Symbole, true);
    // The field is tested again because the binding may have changed while the dialog was open.
    if (Result == TDlgSonderzeichen::mrCancel || !FOrgFeld)
        return;
    // The insertion and any text typed before it make one change.
    Timer1->stop();
    // Keeps MemoChanged out, which would start the timer and cause a second announcement later.
    // The text is therefore handed to the field directly below.
    FUpdating = true;
    MmText->textCursor().insertText(QString(Ch));
    FUpdating = false;
    FOrgFeld->SetText(MemoText());
    // Each branch resets the characters and calls OnChange once, the first by way of FontChanged.
    // Neither tells the text info frame, which is why that follows after both.
    if (Result == TDlgSonderzeichen::mrFontTaken) {
        TFontInfo Font(FOrgFeld->TextFont());
        Font.SetName(Fontname);
        FOrgFeld->SetUseParentFont(false);
        FOrgFeld->SetTextFont(Font);
        FontChanged();
    } else {
        FOrgFeld->ResetTextChars();
        if (OnChange)
            OnChange(this);
    }
    if (FFraTextInfos)
        FFraTextInfos->TextChanged(FOrgFeld->Text());
}

void TFraText::UpdateStyleButtons()
{
    if (!FOrgFeld)
        return;
    UpdateStilKnoepfe(Stil, FOrgFeld->TextFont());
}

void TFraText::UpdateMemoFont()
{
    if (!FOrgFeld)
        return;
    const TFontInfo &Font = FOrgFeld->TextFont();
    // Symbol characters are shown as they will print; any other text in a plain face.
    FFontName = Font.FontClass() == fcSymbol ? Font.Name() : QStringLiteral("Arial");
    // Starting from the memo's present font changes the family alone; size and style stay those of
    // the memo.
    QFont MemoFont = MmText->font();
    MemoFont.setFamily(FFontName);
    // Guards against the editor reporting the new font as a change of its text.
    const bool WasUpdating = FUpdating;
    FUpdating = true;
    MmText->setFont(MemoFont);
    FUpdating = WasUpdating;
}

} // namespace opv
