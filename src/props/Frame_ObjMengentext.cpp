/*
 * Edits the formatted text of a bound TFeldMengenText in a rich text editor with tool bar, ruler
 * and scroll box. Each edit passes through EditorChanged into the field at once, while
 * OnTextChanged follows only after a pause timed by Timer1; the dialogs skip that pause through
 * TakeOverNow. FUpdating and PanelChanging keep text loaded by the program from counting as an
 * edit. The editor's width follows the field's inner width in Umbruch, which can be posted as an
 * event and is then done later. CommitPending finishes both kinds of open work and has to run
 * before another field is bound, as SetInfos does.
 */
#include "props/Frame_ObjMengentext.h"

#include "base/Rounding.h"
#include "base/SortList.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/OrvScrollBox.h"
#include "fields/FeldMengenText.h"
#include "gdiplus/NamedColors.h"
#include "graphics/FontStuff.h"
#include "props/EigenschaftenFra.h"
#include "props/FrameHelpers.h"
#include "props/RichEditFontDlg.h"
#include "props/SonderzeichenDlg.h"
#include "text/RTFStuff.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace opv {

namespace {

constexpr int32_t MengeFrameWidth = 400;
constexpr int32_t MengeRulerTop = 54;
constexpr int32_t MengeRulerHeight = 30;
// The rows build on each other: the box starts at 54 + 30 + 2 = 86, the alignment row at 86 + 170
// + 6 = 262, and the frame ends at 292.
constexpr int32_t MengeBoxTop = MengeRulerTop + MengeRulerHeight + 2;
constexpr int32_t MengeBoxHeight = 170;
constexpr int32_t MengeEditorHeight = 154;
constexpr int32_t MengeAlignmentTop = MengeBoxTop + MengeBoxHeight + 6;
constexpr int32_t MengeFrameHeight = MengeAlignmentTop + 30;
// The editor's background under light text.
constexpr QRgb DunklerHintergrund = 0xFF555555;

// The rich text formats a paste takes, in the order tried.
const char *const RtfFormate[] = {"text/rtf", "application/rtf", "text/richtext"};

// Creates a tool button of 24 by 22 pixels. With Toggle it keeps a pressed state, which the click
// handlers read as the state the user asked for.
QToolButton *MengeToolButton(QWidget *Parent,
                             const char *Name,
                             const QString &Glyph,
                             const QString &Hint,
                             int32_t X,
                             int32_t Y,
                             bool Toggle = false)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setText(Glyph);
    button->setToolTip(Hint);
    button->setCheckable(Toggle);
    button->setAutoRaise(true);
    // A click must not take the focus, so the user can go on typing in the editor.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(X, Y, 24, 22);
    return button;
}

// The rich text attributes hold RGB as 0x00RRGGBB, the colour dialog as 0x00BBGGRR; the
// automatic and the transparent colour stand for themselves in both.
TColor AttributFarbeZuColor(uint32_t Value)
{
    // The two special values are tested first, because swapping their bytes could turn them into
    // some other colour.
    if (Value == RichEditWindowText || Value == RichEditTransparent)
        return TColor(Value);
    // Swaps the first and third byte and keeps the middle one: 0x00FF8000 becomes 0x000080FF.
    // Anything above the low 24 bits is dropped.
    return TColor(((Value & 0xFFu) << 16) | (Value & 0xFF00u) | ((Value >> 16) & 0xFFu));
}

// The way back. The swap is its own inverse, so a colour that goes to the dialog and returns
// unchanged ends up as the same attribute value.
uint32_t ColorZuAttributFarbe(TColor Value)
{
    const auto wert = uint32_t(Value);
    if (wert == RichEditWindowText || wert == RichEditTransparent)
        return wert;
    return ((wert & 0xFFu) << 16) | (wert & 0xFF00u) | ((wert >> 16) & 0xFFu);
}

// A rich text read into a document that loads nothing, as a fragment to insert.
QTextDocumentFragment FragmentAusRtf(const QByteArray &Rtf)
{
    TSafeTextDocument dokument;
    RTFToRichEditDocument(ParseRTF(Rtf), dokument);
    // The fragment holds its own copy of the content, so it outlives the local document.
    return QTextDocumentFragment(&dokument);
}

// Removes pictures and other embedded objects: the program's rich text holds none.
void EntferneObjekte(QTextDocument &Dokument)
{
    // The places are collected first, since removing text during the walk would upset the
    // iterators.
    std::vector<std::pair<int, int>> stellen;
    for (QTextBlock block = Dokument.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()
                || fragment.charFormat().objectType() != QTextFormat::NoObject)
                stellen.emplace_back(fragment.position(), fragment.length());
        }
    // Removal runs from the end so that the earlier positions stay right. With objects of length 1
    // at 5 and 9, removing the one at 5 first would move the other to 8.
    for (auto it = stellen.rbegin(); it != stellen.rend(); ++it) {
        QTextCursor cursor(&Dokument);
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

// --- the document and the editor ---

TSafeTextDocument::TSafeTextDocument(QObject *Parent)
    : QTextDocument(Parent)
{
    // A program-wide provider must not answer for this document either.
    setResourceProvider([](const QUrl &) { return QVariant(); });
}

// Answers each request with an empty value instead of Qt's own lookup, so a name inside the text
// never leads to a file being read.
QVariant TSafeTextDocument::loadResource(int, const QUrl &)
{
    return {};
}

TMengenTextEdit::TMengenTextEdit(QWidget *Parent)
    : TMyRichEdit(Parent)
{
}

// The visible editor needs the same refusal, because it is asked for the resources of the document
// it shows.
QVariant TMengenTextEdit::loadResource(int, const QUrl &)
{
    return {};
}

// Has to accept the same formats that insertFromMimeData can read; otherwise a paste would be
// offered and then do nothing, or be refused although it could be read.
bool TMengenTextEdit::canInsertFromMimeData(const QMimeData *Source) const
{
    if (!Source)
        return false;
    for (const char *format : RtfFormate)
        if (Source->hasFormat(QLatin1String(format)))
            return true;
    return Source->hasHtml() || Source->hasText();
}

// Takes the richest format on offer: rich text first, then HTML, then plain text. The first one
// present decides. If it turns out empty, nothing is inserted and the poorer formats are not
// tried.
void TMengenTextEdit::insertFromMimeData(const QMimeData *Source)
{
    if (!Source || isReadOnly())
        return;
    QTextDocumentFragment fragment;
    bool gefunden = false;
    for (const char *format : RtfFormate)
        if (!gefunden && Source->hasFormat(QLatin1String(format))) {
            fragment = FragmentAusRtf(Source->data(QLatin1String(format)));
            gefunden = true;
        }
    if (!gefunden && Source->hasHtml()) {
        // The HTML is read by a document that loads nothing it names, and then passes through
        // the program's rich text: what that does not know (pictures, objects) stays behind.
        TSafeTextDocument html;
        html.setHtml(Source->html());
        EntferneObjekte(html);
        fragment = FragmentAusRtf(RichEditDocumentToRTF(html));
        gefunden = true;
    }
    // Plain text brings no formatting of its own and takes on the character format at the caret.
    if (!gefunden && Source->hasText()) {
        textCursor().insertText(Source->text());
        ensureCursorVisible();
        return;
    }
    if (!gefunden || fragment.isEmpty())
        return;
    // textCursor() returns a copy. Inserting replaces the selection, and setting the cursor back
    // puts the caret behind the inserted text.
    QTextCursor cursor = textCursor();
    cursor.insertFragment(fragment);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// --- the frame ---

void PostMengenTextUmbruch(TFraObjMengentext *Frame)
{
    if (Frame)
        Frame->PostUmbruch();
}

// Defers the new line wrapping to the event loop. Several requests in a row lead to one Umbruch,
// because the first event clears the flag and the later ones find nothing to do. Qt takes
// ownership of the posted event.
void TFraObjMengentext::PostUmbruch()
{
    FUmbruchOffen = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(MengenTextUmbruchEvent)));
}

TFraObjMengentext::TFraObjMengentext(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjMengentext"));
    CreateControls();
    setFixedSize(sizeHint());
}

TFraObjMengentext::~TFraObjMengentext()
{
    // Closing the frame takes the focus from the size box, which then reports its entry: the
    // frame that would take it is already gone.
    CBSchriftgrad->disconnect(this);
    // The line edit is a sender of its own, with its own connection for the return key, so it has
    // to be disconnected separately.
    CBSchriftgrad->lineEdit()->disconnect(this);
}

QSize TFraObjMengentext::sizeHint() const
{
    return {MengeFrameWidth, MengeFrameHeight};
}

void TFraObjMengentext::CreateControls()
{
    // --- the tool bar: characters in the first row, paragraphs in the second ---
    int32_t x = 4;
    // Hands out the left edge for the next control and moves on by its width plus one pixel: 4,
    // 29, 54. A call whose result is ignored leaves a gap, so next(4) moves x from 79 to 84.
    auto next = [&x](int32_t Breite = 24) {
        const int32_t links = x;
        x += Breite + 1;
        return links;
    };
    BtnFett = MengeToolButton(this, "BtnFett", QStringLiteral("F"), QStringLiteral("Fett"), next(),
                              4, true);
    BtnKursiv = MengeToolButton(this, "BtnKursiv", QStringLiteral("K"), QStringLiteral("Kursiv"),
                                next(), 4, true);
    BtnUnterstrichen = MengeToolButton(this, "BtnUnterstrichen", QStringLiteral("U"),
                                       QStringLiteral("Unterstrichen"), next(), 4, true);
    QFont fett = BtnFett->font();
    fett.setBold(true);
    BtnFett->setFont(fett);
    QFont kursiv = BtnKursiv->font();
    kursiv.setItalic(true);
    BtnKursiv->setFont(kursiv);
    QFont unterstrichen = BtnUnterstrichen->font();
    unterstrichen.setUnderline(true);
    BtnUnterstrichen->setFont(unterstrichen);
    next(4);
    BtnSchriftfarbe = MengeToolButton(this, "BtnSchriftfarbe", QStringLiteral("A"),
                                      QStringLiteral("Schriftfarbe"), next(), 4);
    BtnHervorheben = MengeToolButton(this, "BtnHervorheben", QStringLiteral("\u270E"),
                                     QStringLiteral("Hervorheben"), next(), 4);
    next(4);
    BtnSchrift = MengeToolButton(this, "BtnSchrift", QStringLiteral("A\u2026"),
                                 QStringLiteral("Schrift/Zeichen"), next(), 4);
    CBSchriftgrad = new QComboBox(this);
    CBSchriftgrad->setObjectName(QStringLiteral("CBSchriftgrad"));
    CBSchriftgrad->setToolTip(QStringLiteral("Schriftgrad"));
    // Must come before the validator and the event filter below: a combo box has no line edit
    // until it is editable.
    CBSchriftgrad->setEditable(true);
    // A typed size is applied to the text but not added to the list.
    CBSchriftgrad->setInsertPolicy(QComboBox::NoInsert);
    for (int grad : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48})
        CBSchriftgrad->addItem(QString::number(grad));
    CBSchriftgrad->setGeometry(next(56), 4, 56, 22);
    // Only digits: anything else is not typed at all.
    CBSchriftgrad->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), CBSchriftgrad));
    // Lets eventFilter notice when the focus leaves the box, so that a size typed without the
    // return key is applied too.
    CBSchriftgrad->lineEdit()->installEventFilter(this);
    next(4);
    BtnSonderzeichen = MengeToolButton(this, "BtnSonderzeichen", QStringLiteral("\u00C4"),
                                       QStringLiteral("Sonderzeichen einfügen ..."), next(), 4);
    BtnSymbol = MengeToolButton(this, "BtnSymbol", QStringLiteral("\u263A"),
                                QStringLiteral("Symbol einfügen ..."), next(), 4);

    // The second row starts at the left edge again.
    x = 4;
    BtnLinks = MengeToolButton(this, "BtnLinks", QStringLiteral("\u2261L"),
                               QStringLiteral("Linksbündig"), next(), 28, true);
    BtnZentriert = MengeToolButton(this, "BtnZentriert", QStringLiteral("\u2261Z"),
                                   QStringLiteral("Zentriert"), next(), 28, true);
    BtnRechts = MengeToolButton(this, "BtnRechts", QStringLiteral("\u2261R"),
                                QStringLiteral("Rechtsbündig"), next(), 28, true);
    BtnBlocksatz = MengeToolButton(this, "BtnBlocksatz", QStringLiteral("\u2261B"),
                                   QStringLiteral("Blocksatz"), next(), 28, true);
    next(4);
    BtnAufzaehlung = MengeToolButton(this, "BtnAufzaehlung", QStringLiteral("\u2022"),
                                     QStringLiteral("Aufzählungszeichen"), next(), 28, true);
    BtnNummerierung = MengeToolButton(this, "BtnNummerierung", QStringLiteral("1."),
                                      QStringLiteral("Nummerierung"), next(), 28, true);

    // --- ruler, scroll box and editor ---
    RichParaFormat1 = new TRichParaFormat(this);
    RichParaFormat1->setObjectName(QStringLiteral("RichParaFormat1"));
    RichParaFormat1->setGeometry(4, MengeRulerTop, MengeFrameWidth - 8, MengeRulerHeight);
    SBEditor = new TOrvScrollBox(this);
    SBEditor->setObjectName(QStringLiteral("SBEditor"));
    SBEditor->setGeometry(4, MengeBoxTop, MengeFrameWidth - 8, MengeBoxHeight);
    SBEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SBEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The editor is a child of the scroll box's content and keeps its full text width. Sideways
    // scrolling is done by the outer box, so the editor's own horizontal bar is switched off
    // below.
    REText = new TMengenTextEdit(SBEditor->Content());
    REText->setObjectName(QStringLiteral("REText"));
    REText->setGeometry(0, 0, MengeFrameWidth - 12, MengeEditorHeight);
    REText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REText->setLineWrapMode(QTextEdit::WidgetWidth);
    RichParaFormat1->SetAssociate(REText);
    // Reads the editor's geometry, so it can run only after REText has been created and placed.
    UpdateContentSize();

    LbAlignmentV = MakeFrameLabel(QStringLiteral("Vertikale Textausrichtung:"), this, 8,
                                  MengeAlignmentTop, 160);
    LbAlignmentV->setObjectName(QStringLiteral("LbAlignmentV"));
    CBAlignmentV = new TDataComboBox(this);
    CBAlignmentV->setObjectName(QStringLiteral("CBAlignmentV"));
    CBAlignmentV->setGeometry(172, MengeAlignmentTop, 120, 24);
    CBAlignmentV->SetStyle(csDropDownList);
    if (CBAlignmentV->Items().Count() == 0) {
        const std::pair<const char *, StringAlignment> eintraege[]
            = {{"Oben", StringAlignmentNear},
               {"Mitte", StringAlignmentCenter},
               {"Unten", StringAlignmentFar}};
        // The alignment value travels as item data; SetInfos selects by it and OnChange reads it
        // back, independent of the row order.
        for (const auto &[text, wert] : eintraege)
            CBAlignmentV->Items().AddObject(QString::fromUtf8(text),
                                            reinterpret_cast<void *>(intptr_t(wert)));
    }
    // OnChange is assigned further down, so this first selection reports nothing.
    CBAlignmentV->SetItemIndex(0);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Half a second without a further edit ends the pause; EditorChanged restarts it at each
    // change.
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);

    // --- events ---
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // textChanged also fires when only the formatting changes, so tool bar actions reach the field
    // this way without storing the text themselves.
    connect(REText, &QTextEdit::textChanged, this, [this] { EditorChanged(); });
    REText->FOnSelectionChange = [this] {
        UpdateButtons();
    };
    // Shifts the ruler with the box, so its marks stay above the text they belong to.
    connect(SBEditor->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int Wert) { RichParaFormat1->SetOffset(Wert); });
    // When clicked arrives the button has already changed its state, so the handlers read the
    // wanted state from it.
    connect(BtnFett, &QToolButton::clicked, this, [this] { ToggleStyle(rfsBold, BtnFett); });
    connect(BtnKursiv, &QToolButton::clicked, this, [this] { ToggleStyle(rfsItalic, BtnKursiv); });
    connect(BtnUnterstrichen, &QToolButton::clicked, this,
            [this] { ToggleStyle(rfsUnderline, BtnUnterstrichen); });
    connect(BtnSchriftfarbe, &QToolButton::clicked, this, [this] { SchriftfarbeClick(false); });
    connect(BtnHervorheben, &QToolButton::clicked, this, [this] { SchriftfarbeClick(true); });
    connect(BtnSchrift, &QToolButton::clicked, this, [this] { SchriftClick(); });
    connect(BtnSonderzeichen, &QToolButton::clicked, this, [this] { SonderzeichenClick(false); });
    connect(BtnSymbol, &QToolButton::clicked, this, [this] { SonderzeichenClick(true); });
    // The box also reports an entry when it merely loses the focus: only another size counts.
    connect(CBSchriftgrad, &QComboBox::activated, this, [this](int) {
        if (CBSchriftgrad->currentText() != FGradAngezeigt)
            SetSize();
    });
    // The return key applies the size even if it equals the one shown.
    connect(CBSchriftgrad->lineEdit(), &QLineEdit::returnPressed, this, [this] { SetSize(); });
    const std::pair<QToolButton *, TParaAlignment> ausrichtungen[] = {{BtnLinks, paaLeft},
                                                                      {BtnZentriert, paaCenter},
                                                                      {BtnRechts, paaRight},
                                                                      {BtnBlocksatz, paaJustify}};
    for (const auto &[button, ausrichtung] : ausrichtungen)
        connect(button, &QToolButton::clicked, this,
                [this, ausrichtung = ausrichtung] { SetAlignment(ausrichtung); });
    connect(BtnAufzaehlung, &QToolButton::clicked, this,
            [this] { SetNumbering(nusBullet, BtnAufzaehlung); });
    connect(BtnNummerierung, &QToolButton::clicked, this,
            [this] { SetNumbering(nusNumbers, BtnNummerierung); });
    CBAlignmentV->OnChange = [this](QObject *) {
        // Values set by SetInfos, or while the surrounding panel is changing, are not user input
        // and must not go back to the field.
        if (FUpdating || !FFeld || CBAlignmentV->ItemIndex() < 0 || PanelChanging())
            return;
        FFeld->SetAlignmentV(StringAlignment(CBAlignmentV->Value()));
        // The text written before belongs to this report.
        Timer1->stop();
        if (OnTextChanged)
            OnTextChanged(this);
    };
}

void TFraObjMengentext::SetInfos(TFeldMengenText *Feld)
{
    // A change not yet reported belongs to the field it was made in.
    CommitPending();
    FFeld = Feld;
    // The previous state is restored at the end instead of false, so a call made during another
    // update does not end that one early.
    const bool updating = FUpdating;
    FUpdating = true;
    REText->Paragraph().SetRightIndent(1);
    if (Feld) {
        // FUpdating is already set, so loading the text does not make EditorChanged write it
        // straight back or start the timer.
        REText->SetFormatedText(Feld->MengenText());
        REText->moveCursor(QTextCursor::Start);
        // Needs FFeld to be the new field, because the width is taken from it.
        Umbruch();
        CBAlignmentV->SetValue(int32_t(Feld->AlignmentV()));
    } else {
        REText->SetFormatedText(QByteArray());
    }
    UpdateButtons();
    FUpdating = updating;
}

void TFraObjMengentext::CommitPending()
{
    // Clearing the flag through Umbruch also makes an event still in the queue harmless: it then
    // finds nothing open. The delayed report is made afterwards through the timer's own handler.
    if (FUmbruchOffen)
        Umbruch();
    if (Timer1->isActive())
        Timer1Timer();
}

void TFraObjMengentext::Umbruch()
{
    // Cleared before the field is checked, so a request that arrives without a field does not stay
    // open.
    FUmbruchOffen = false;
    if (!FFeld)
        return;
    // The inner width in tenths of a millimetre; the editor counts in millimetres.
    REText->ChangeClientWidth(int32_t(Round(double(FFeld->InnerWidth()) / 10)));
    // Keeps the width just set and holds the editor at its fixed height.
    REText->resize(REText->width(), MengeEditorHeight);
    // The ruler and the box's content depend on the new width, so both follow only after the
    // editor has been resized.
    RichParaFormat1->SetTextWidth(REText->TextAreaWidth());
    UpdateContentSize();
}

void TFraObjMengentext::UpdateContentSize()
{
    // The content is made just large enough for the editor, so the box can tell whether scroll
    // bars are needed.
    if (QWidget *inhalt = SBEditor->Content())
        inhalt->resize(REText->x() + REText->width(), REText->y() + REText->height());
    SBEditor->UpdateScrollBars();
}

void TFraObjMengentext::customEvent(QEvent *Event)
{
    if (Event->type() == QEvent::Type(MengenTextUmbruchEvent)) {
        // CommitPending or an earlier event may already have done the work; the flag avoids doing
        // it twice.
        if (FUmbruchOffen)
            Umbruch();
        return;
    }
    QWidget::customEvent(Event);
}

// Walks up the parents to the nearest TFraEigenschaften and asks whether it is changing. A frame
// used without such a panel counts as not changing.
bool TFraObjMengentext::PanelChanging() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *panel = dynamic_cast<TFraEigenschaften *>(w))
            return panel->Changing();
    return false;
}

void TFraObjMengentext::EditorChanged()
{
    if (FUpdating || !FFeld || PanelChanging())
        return;
    // The field gets the text at each edit; only the report waits. Anyone who reads the field
    // during the pause already sees the current text.
    FFeld->SetMengenText(REText->FormatedText());
    Timer1->stop();
    Timer1->start();
}

void TFraObjMengentext::Timer1Timer()
{
    // CommitPending calls this directly while the timer is still running; stopping it prevents a
    // second report.
    Timer1->stop();
    if (FFeld && OnTextChanged)
        OnTextChanged(this);
}

// Stores and reports at once, for changes made through a dialog. Edits during the dialog may have
// started the timer, and stopping it makes this the only report.
void TFraObjMengentext::TakeOverNow()
{
    if (!FFeld || FUpdating)
        return;
    FFeld->SetMengenText(REText->FormatedText());
    Timer1->stop();
    UpdateButtons();
    if (OnTextChanged)
        OnTextChanged(this);
}

// Brings the tool bar in line with the selection. A style button is pressed only if the whole
// selection agrees on that style, so text that is partly bold shows the button released.
void TFraObjMengentext::UpdateButtons()
{
    TTextAttributes2 &attribute = REText->SelAttributes();
    const TConsistentAttributes2 gleich = attribute.ConsistentAttributes();
    const TREFontStyles stil = attribute.Style();
    BtnFett->setChecked(gleich.Contains(isBold) && stil.Contains(rfsBold));
    BtnKursiv->setChecked(gleich.Contains(isItalic) && stil.Contains(rfsItalic));
    BtnUnterstrichen->setChecked(gleich.Contains(isUnderline) && stil.Contains(rfsUnderline));
    // While the user is typing a size, the box is left alone; otherwise each update would
    // overwrite the entry.
    if (!CBSchriftgrad->lineEdit()->hasFocus()) {
        CBSchriftgrad->setCurrentIndex(-1);
        // Mixed sizes show an empty box. The shown text is remembered so that the activated
        // handler can tell a new size from the old one.
        FGradAngezeigt = gleich.Contains(isSize) ? QString::number(attribute.Size()) : QString();
        CBSchriftgrad->setEditText(FGradAngezeigt);
        // Marks the text as not typed, so leaving the box does not apply it through eventFilter.
        CBSchriftgrad->lineEdit()->setModified(false);
    }
    // Light text is shown on dark grey.
    const uint32_t farbe = attribute.Color();
    // A result above 200 counts as light; the automatic text colour never does. The test uses the
    // one colour reported for the selection and does not check whether it is mixed.
    const bool hell
        = farbe != RichEditWindowText && ColorMaxComponent(AttributFarbeZuColor(farbe)) > 200;
    QPalette palette = REText->palette();
    palette.setColor(QPalette::Base,
                     hell ? QColor::fromRgb(DunklerHintergrund) : QColor(Qt::white));
    REText->setPalette(palette);

    TParaAttributes2 &absatz = REText->Paragraph();
    const TSameParaAttributes absatzGleich = absatz.SameParaAttributes();
    // With differing alignments in the selection, all four alignment buttons stay released.
    const bool ausrichtung = absatzGleich.Contains(isAlignment);
    const TParaAlignment wert = absatz.Alignment();
    BtnLinks->setChecked(ausrichtung && wert == paaLeft);
    BtnZentriert->setChecked(ausrichtung && wert == paaCenter);
    BtnRechts->setChecked(ausrichtung && wert == paaRight);
    BtnBlocksatz->setChecked(ausrichtung && wert == paaJustify);
    const bool nummern = absatzGleich.Contains(isNumbering);
    const TNumbStyle nummerierung = absatz.Numbering();
    BtnAufzaehlung->setChecked(nummern && nummerierung == nusBullet);
    BtnNummerierung->setChecked(nummern && nummerierung == nusNumbers);
    CaretIntoView();
}

// Scrolls the outer box to the caret, since the editor lies inside it at full width. An axis is
// left alone if the editor is completely visible along it.
void TFraObjMengentext::CaretIntoView()
{
    const QRect caret = REText->cursorRect();
    // The caret in the editor's coordinates, and where the editor stands in the box's content.
    const QPoint punkt = REText->viewport()->mapTo(REText, caret.topLeft());
    // Both sums are positions in the box's content, the same scale the scroll bar values use.
    const int32_t x = REText->x() + punkt.x();
    const int32_t y = REText->y() + punkt.y();
    // Pixels per inch, used as the unit for the margins; at least 1, so the margins never become
    // negative.
    const int32_t zollX = std::max(REText->logicalDpiX(), 1);
    const int32_t zollY = std::max(REText->logicalDpiY(), 1);
    const int32_t rand = 2 * REText->frameWidth();
    QScrollBar *horz = SBEditor->horizontalScrollBar();
    QScrollBar *vert = SBEditor->verticalScrollBar();
    const QSize sichtbar = SBEditor->viewport()->size();

    const bool ganzBreit = REText->x() - horz->value() >= 0
        && REText->x() + REText->width() - horz->value() <= sichtbar.width();
    if (!ganzBreit) {
        // The caret may move freely until it is within half an inch of the visible edge. At 96 dpi
        // with the bar at 0, a visible width of 388 and rand = 2, that is from 48 to 338.
        const int32_t links = horz->value() + zollX / 2;
        const int32_t rechts = horz->value() + sichtbar.width() - rand - zollX / 2;
        if (x < links || x > rechts) {
            // Puts the caret an inch and a half from the left edge: at 96 dpi a caret at 400 sets
            // the bar to 256. The bar limits the value to its range, so the ruler takes the value
            // read back.
            horz->setValue(x - zollX * 3 / 2);
            RichParaFormat1->SetOffset(horz->value());
        }
    }
    const bool ganzHoch = REText->y() - vert->value() >= 0
        && REText->y() + REText->height() - vert->value() <= sichtbar.height();
    if (!ganzHoch) {
        const int32_t oben = vert->value() + zollY / 2;
        const int32_t unten = vert->value() + sichtbar.height() - rand - zollY / 2;
        // Vertically the caret ends up half an inch below the top edge.
        if (y < oben || y > unten)
            vert->setValue(y - zollY / 2);
    }
}

void TFraObjMengentext::ToggleStyle(TREFontStyle Style, QToolButton *Button)
{
    TTextAttributes2 &attribute = REText->SelAttributes();
    TREFontStyles stil = attribute.Style();
    // Changes just this one style in the set read from the selection and writes the set back.
    stil.Set(Style, Button->isChecked());
    attribute.SetStyle(stil);
    REText->setFocus();
}

// Applies the size in the box to the selection. It is reached by choosing from the list, by the
// return key and by leaving the box after typing.
void TFraObjMengentext::SetSize()
{
    bool zahl = false;
    int32_t grad = CBSchriftgrad->currentText().toInt(&zahl);
    // A size of nothing (or of no points) is the smallest listed size but one.
    if (!zahl || grad <= 0)
        grad = 8;
    // Must be cleared before the focus moves: setFocus takes it from the box, and eventFilter
    // would otherwise call this method again.
    CBSchriftgrad->lineEdit()->setModified(false);
    FGradAngezeigt = QString::number(grad);
    CBSchriftgrad->setEditText(FGradAngezeigt);
    REText->SelAttributes().SetSize(grad);
    REText->setFocus();
    // Comes after setFocus, because UpdateButtons skips the size box as long as that has the
    // focus.
    UpdateButtons();
}

bool TFraObjMengentext::eventFilter(QObject *Watched, QEvent *Event)
{
    // Leaving the size box takes what was typed there; a box left untouched changes nothing.
    if (Watched == CBSchriftgrad->lineEdit() && Event->type() == QEvent::FocusOut
        && CBSchriftgrad->lineEdit()->isModified())
        SetSize();
    // The event is passed on, so the line edit still handles the loss of focus itself.
    return QWidget::eventFilter(Watched, Event);
}

// Serves text colour and highlight alike. The colour is converted to the dialog's byte order and
// back again when stored; if the dialog is cancelled, the selection stays as it was.
void TFraObjMengentext::SchriftfarbeClick(bool Hervorheben)
{
    TTextAttributes2 &attribute = REText->SelAttributes();
    TColor farbe = AttributFarbeZuColor(Hervorheben ? attribute.BkColor() : attribute.Color());
    if (!TDlgColors::Execute(farbe, Hervorheben))
        return;
    if (Hervorheben)
        attribute.SetBkColor(ColorZuAttributFarbe(farbe));
    else
        attribute.SetColor(ColorZuAttributFarbe(farbe));
    UpdateButtons();
    REText->setFocus();
}

void TFraObjMengentext::SchriftClick()
{
    const TStrings &namen = FontNameList();
    QStringList schriften;
    schriften.reserve(namen.Count());
    for (int32_t i = 0; i < namen.Count(); ++i)
        schriften.append(namen.Strings(i));
    // The dialog writes face, size and the styles it determined into the selection.
    if (DlgRichEditFont().Execute(REText->SelAttributes(), REText->SelText(), schriften))
        TakeOverNow();
    REText->setFocus();
}

void TFraObjMengentext::SonderzeichenClick(bool Symbole)
{
    const int ergebnis = DlgSonderzeichen().Execute(*REText, Symbole);
    // Only these two results count as a change of the text; after any other the field is neither
    // written nor reported.
    if (ergebnis == TDlgSonderzeichen::mrInsert || ergebnis == TDlgSonderzeichen::mrFontTaken)
        TakeOverNow();
    REText->setFocus();
}

void TFraObjMengentext::SetAlignment(TParaAlignment Alignment)
{
    REText->Paragraph().SetAlignment(Alignment);
    // Needed because the alignment buttons toggle one by one: clicking the pressed one releases
    // it, and this presses it again and releases the others.
    UpdateButtons();
    REText->setFocus();
}

void TFraObjMengentext::SetNumbering(TNumbStyle Numbering, QToolButton *Button)
{
    // A released button removes the numbering. A pressed one replaces the other style, and
    // UpdateButtons then releases the other button.
    REText->Paragraph().SetNumbering(Button->isChecked() ? Numbering : nusNone);
    UpdateButtons();
    REText->setFocus();
}

} // namespace opv
