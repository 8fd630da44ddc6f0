#include "text/MyRichEdit.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "text/RTFStuff.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIODevice>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace opv {

// --- character attributes ---

TTextAttributes2::TTextAttributes2(TCustomRichEdit2 *RichEdit, TAttributeType Type)
    : FRichEdit(RichEdit)
    , FType(Type)
{
}

QTextCharFormat TTextAttributes2::Format() const
{
    if (FType == atDefaultText)
        return FRichEdit->currentCharFormat();
    return FRichEdit->textCursor().charFormat();
}

void TTextAttributes2::Merge(const QTextCharFormat &Format)
{
    if (FType == atSelected && FRichEdit->textCursor().hasSelection())
        FRichEdit->textCursor().mergeCharFormat(Format);
    FRichEdit->mergeCurrentCharFormat(Format);
}

TREFontStyles TTextAttributes2::Style() const
{
    const QTextCharFormat format = Format();
    TREFontStyles styles;
    styles.Set(rfsBold, format.fontWeight() >= QFont::Bold);
    styles.Set(rfsItalic, format.fontItalic());
    styles.Set(rfsStrikeOut, format.fontStrikeOut());
    styles.Set(rfsUnderline, format.underlineStyle() == QTextCharFormat::SingleUnderline);
    styles.Set(rfsDotted, format.underlineStyle() == QTextCharFormat::DotLine);
    styles.Set(rfsSubScript, format.verticalAlignment() == QTextCharFormat::AlignSubScript);
    styles.Set(rfsSuperScript, format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    return styles;
}

void TTextAttributes2::SetStyle(TREFontStyles Value)
{
    QTextCharFormat format;
    format.setFontWeight(Value.Contains(rfsBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(Value.Contains(rfsItalic));
    format.setFontStrikeOut(Value.Contains(rfsStrikeOut));
    format.setUnderlineStyle(Value.Contains(rfsUnderline)    ? QTextCharFormat::SingleUnderline
                                 : Value.Contains(rfsDotted) ? QTextCharFormat::DotLine
                                                             : QTextCharFormat::NoUnderline);
    format.setVerticalAlignment(Value.Contains(rfsSuperScript) ? QTextCharFormat::AlignSuperScript
                                    : Value.Contains(rfsSubScript) ? QTextCharFormat::AlignSubScript
                                                                   : QTextCharFormat::AlignNormal);
    Merge(format);
}

void TTextAttributes2::SetStyle(TREFontStyles Value, TREFontStyles Members)
{
    QTextCharFormat format;
    if (Members.Contains(rfsBold))
        format.setFontWeight(Value.Contains(rfsBold) ? QFont::Bold : QFont::Normal);
    if (Members.Contains(rfsItalic))
        format.setFontItalic(Value.Contains(rfsItalic));
    if (Members.Contains(rfsStrikeOut))
        format.setFontStrikeOut(Value.Contains(rfsStrikeOut));
    if (Members.Contains(rfsUnderline) && Members.Contains(rfsDotted))
        format.setUnderlineStyle(Value.Contains(rfsUnderline)    ? QTextCharFormat::SingleUnderline
                                 : Value.Contains(rfsDotted) ? QTextCharFormat::DotLine
                                                             : QTextCharFormat::NoUnderline);
    if (Members.Contains(rfsSubScript) && Members.Contains(rfsSuperScript))
        format.setVerticalAlignment(Value.Contains(rfsSuperScript) ? QTextCharFormat::AlignSuperScript
                                    : Value.Contains(rfsSubScript) ? QTextCharFormat::AlignSubScript
                                                                   : QTextCharFormat::AlignNormal);
    if (!format.properties().isEmpty())
        Merge(format);
}

uint32_t TTextAttributes2::Color() const
{
    const QTextCharFormat format = Format();
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return RichEditWindowText;
    return format.foreground().color().rgb() & 0xFFFFFFu;
}

void TTextAttributes2::SetColor(uint32_t Value)
{
    if (Value == RichEditWindowText) {
        QTextCursor cursor = FRichEdit->textCursor();
        QTextCharFormat format = Format();
        format.clearForeground();
        if (FType == atSelected && cursor.hasSelection())
            cursor.setCharFormat(format);
        FRichEdit->setCurrentCharFormat(format);
        return;
    }
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(Value & 0xFFFFFFu));
    Merge(format);
}

uint32_t TTextAttributes2::BkColor() const
{
    const QTextCharFormat format = Format();
    if (!format.hasProperty(QTextFormat::BackgroundBrush))
        return RichEditTransparent;
    return format.background().color().rgb() & 0xFFFFFFu;
}

void TTextAttributes2::SetBkColor(uint32_t Value)
{
    if (Value == RichEditTransparent) {
        QTextCursor cursor = FRichEdit->textCursor();
        QTextCharFormat format = Format();
        format.clearBackground();
        if (FType == atSelected && cursor.hasSelection())
            cursor.setCharFormat(format);
        FRichEdit->setCurrentCharFormat(format);
        return;
    }
    QTextCharFormat format;
    format.setBackground(QColor::fromRgb(Value & 0xFFFFFFu));
    Merge(format);
}

QString TTextAttributes2::Name() const
{
    const QStringList families = Format().fontFamilies().toStringList();
    return families.isEmpty() ? FRichEdit->document()->defaultFont().family() : families.first();
}

void TTextAttributes2::SetName(const QString &Value)
{
    QTextCharFormat format;
    format.setFontFamilies({Value.left(31)});
    // Only a symbol font numbers its characters by its own table; any other face with the
    // symbol set would lose every character outside it.
    const bool symbol = Value.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0
        || Value.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
    format.setProperty(repCharset, symbol ? RTFSymbolCharset : 0);
    Merge(format);
}

int32_t TTextAttributes2::Charset() const
{
    return Format().intProperty(repCharset);
}

void TTextAttributes2::SetCharset(int32_t Value)
{
    QTextCharFormat format;
    format.setProperty(repCharset, Value);
    Merge(format);
}

int32_t TTextAttributes2::Size() const
{
    const double size = Format().fontPointSize();
    return int32_t(
        std::nearbyint(size > 0 ? size : FRichEdit->document()->defaultFont().pointSizeF()));
}

void TTextAttributes2::SetSize(int32_t Points)
{
    QTextCharFormat format;
    format.setFontPointSize(std::clamp(double(Points), 1.0, 1638.0));
    Merge(format);
}

int32_t TTextAttributes2::Height() const
{
    return Size() * FRichEdit->FScreenLogPixels / 72;
}

void TTextAttributes2::SetHeight(int32_t Pixels)
{
    SetSize(Pixels * 72 / std::max(FRichEdit->FScreenLogPixels, 1));
}

TConsistentAttributes2 TTextAttributes2::ConsistentAttributes() const
{
    if (FType == atDefaultText)
        return {};
    const QTextCursor selection = FRichEdit->textCursor();
    TConsistentAttributes2 same {isBold,        isBackColor, isColor,     isFace,
                                 isItalic,      isSize,      isStrikeOut, isSubScript,
                                 isSuperScript, isUnderline, isProtected};
    if (!selection.hasSelection())
        return same;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QTextCursor probe(FRichEdit->document());
    probe.setPosition(start + 1);
    const QTextCharFormat first = probe.charFormat();
    for (int position = start + 2; position <= end; ++position) {
        probe.setPosition(position);
        const QTextCharFormat other = probe.charFormat();
        const auto differ = [&](TConsistentAttribute2 member, bool equal) {
            if (!equal)
                same.Exclude(member);
        };
        differ(isBold, (first.fontWeight() >= QFont::Bold) == (other.fontWeight() >= QFont::Bold));
        differ(isItalic, first.fontItalic() == other.fontItalic());
        differ(isStrikeOut, first.fontStrikeOut() == other.fontStrikeOut());
        differ(isUnderline, first.underlineStyle() == other.underlineStyle());
        differ(isColor, first.foreground() == other.foreground());
        differ(isBackColor, first.background() == other.background());
        differ(isFace, first.fontFamilies() == other.fontFamilies());
        differ(isSize, first.fontPointSize() == other.fontPointSize());
        differ(isSubScript,
               (first.verticalAlignment() == QTextCharFormat::AlignSubScript)
                   == (other.verticalAlignment() == QTextCharFormat::AlignSubScript));
        differ(isSuperScript,
               (first.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                   == (other.verticalAlignment() == QTextCharFormat::AlignSuperScript));
    }
    return same;
}

// --- paragraph attributes ---

TParaAttributes2::TParaAttributes2(TCustomRichEdit2 *RichEdit)
    : FRichEdit(RichEdit)
{
}

QTextBlockFormat TParaAttributes2::Format() const
{
    return FRichEdit->textCursor().blockFormat();
}

void TParaAttributes2::Merge(const QTextBlockFormat &Format)
{
    FRichEdit->textCursor().mergeBlockFormat(Format);
}

TParaAlignment TParaAttributes2::Alignment() const
{
    const Qt::Alignment alignment = Format().alignment();
    if (alignment & Qt::AlignRight)
        return paaRight;
    if (alignment & Qt::AlignHCenter)
        return paaCenter;
    if (alignment & Qt::AlignJustify)
        return paaJustify;
    return paaLeft;
}

void TParaAttributes2::SetAlignment(TParaAlignment Value)
{
    QTextBlockFormat format;
    format.setAlignment(Value == paaRight         ? Qt::AlignRight
                            : Value == paaCenter  ? Qt::AlignHCenter
                            : Value == paaJustify ? Qt::AlignJustify
                                                  : Qt::AlignLeft);
    Merge(format);
}

int32_t TParaAttributes2::FirstIndent() const
{
    return FRichEdit->TwipsToUnits(Format().intProperty(repFirstTwips));
}

void TParaAttributes2::SetFirstIndent(int32_t Value)
{
    QTextBlockFormat format;
    SetRichEditIndent(format, repFirstTwips, FRichEdit->UnitsToTwips(Value));
    Merge(format);
}

int32_t TParaAttributes2::LeftIndent() const
{
    return FRichEdit->TwipsToUnits(Format().intProperty(repLeftTwips));
}

void TParaAttributes2::SetLeftIndent(int32_t Value)
{
    QTextBlockFormat format;
    SetRichEditIndent(format, repLeftTwips, FRichEdit->UnitsToTwips(Value));
    Merge(format);
}

int32_t TParaAttributes2::RightIndent() const
{
    return FRichEdit->TwipsToUnits(Format().intProperty(repRightTwips));
}

void TParaAttributes2::SetRightIndent(int32_t Value)
{
    QTextBlockFormat format;
    SetRichEditIndent(format, repRightTwips, FRichEdit->UnitsToTwips(Value));
    Merge(format);
}

TNumbStyle TParaAttributes2::Numbering() const
{
    const QTextList *list = FRichEdit->textCursor().currentList();
    if (!list)
        return nusNone;
    return list->format().style() == QTextListFormat::ListDecimal ? nusNumbers : nusBullet;
}

void TParaAttributes2::SetNumbering(TNumbStyle Value)
{
    QTextCursor cursor = FRichEdit->textCursor();
    if (Value == nusNone) {
        SetLeftIndent(0);
        if (QTextList *list = cursor.currentList())
            list->remove(cursor.block());
        QTextBlockFormat plain;
        plain.setIndent(0);
        cursor.mergeBlockFormat(plain);
    } else {
        if (Format().intProperty(repLeftTwips) < 360)
            SetLeftIndent(FRichEdit->TwipsToUnits(360));
        QTextListFormat format;
        format.setStyle(Value == nusNumbers ? QTextListFormat::ListDecimal
                                            : QTextListFormat::ListDisc);
        format.setIndent(0);
        if (QTextList *list = cursor.currentList())
            list->setFormat(format);
        else
            cursor.createList(format);
        // The marker stands in the hanging first-line indent, so the first line starts at the
        // left indent as the others do.
        QTextBlockFormat hanging;
        hanging.setTextIndent(0);
        cursor.mergeBlockFormat(hanging);
    }
    FRichEdit->viewport()->update();
    // The indents changed under the caret: the ruler shows them anew.
    if (auto *edit = dynamic_cast<TMyRichEdit *>(FRichEdit); edit && edit->RichParaFormat())
        edit->RichParaFormat()->Refresh();
}

int32_t TParaAttributes2::TabCount() const
{
    return int32_t(RichEditTabWords(Format()).size());
}

TRETabInfo TParaAttributes2::GetTab(int32_t Index) const
{
    const QList<uint32_t> words = RichEditTabWords(Format());
    if (Index < 0 || Index >= words.size())
        return {};
    const uint32_t word = words[Index];
    return {FRichEdit->TwipsToUnits(int32_t(word & 0xFFFFFF)),
            TTabJustify(std::min<uint32_t>(word >> 24 & 0xF, tjLine)),
            TTabFiller(std::min<uint32_t>(word >> 28 & 0xF, tfDoubleLine))};
}

void TParaAttributes2::SetTab(int32_t Index, const TRETabInfo &Info)
{
    if (Index < 0 || Index >= RTFMaxTabStops)
        return;
    QList<uint32_t> words = RichEditTabWords(Format());
    const uint32_t word
        = RichEditTabWord(FRichEdit->UnitsToTwips(Info.Pos), Info.Justify, Info.Filler);
    if (Index < words.size())
        words[Index] = word;
    else
        words.append(word);
    std::sort(words.begin(), words.end(),
              [](uint32_t a, uint32_t b) { return (a & 0xFFFFFF) < (b & 0xFFFFFF); });
    QTextBlockFormat format;
    SetRichEditTabWords(format, words);
    Merge(format);
}

TSameParaAttributes TParaAttributes2::SameParaAttributes() const
{
    TSameParaAttributes same {isAlignment,   isFirstIndent, isLeftIndent,
                              isRightIndent, isNumbering,   isTabs};
    const QTextCursor cursor = FRichEdit->textCursor();
    QTextBlock block = FRichEdit->document()->findBlock(cursor.selectionStart());
    const QTextBlock last = FRichEdit->document()->findBlock(cursor.selectionEnd());
    const QTextBlockFormat first = block.blockFormat();
    const QTextList *firstList = block.textList();
    for (block = block.next(); block.isValid() && block.blockNumber() <= last.blockNumber();
         block = block.next()) {
        const QTextBlockFormat other = block.blockFormat();
        if (first.alignment() != other.alignment())
            same.Exclude(isAlignment);
        if (first.property(repFirstTwips) != other.property(repFirstTwips))
            same.Exclude(isFirstIndent);
        if (first.property(repLeftTwips) != other.property(repLeftTwips))
            same.Exclude(isLeftIndent);
        if (first.property(repRightTwips) != other.property(repRightTwips))
            same.Exclude(isRightIndent);
        if ((firstList == nullptr) != (block.textList() == nullptr))
            same.Exclude(isNumbering);
        if (first.property(repTabWords) != other.property(repTabWords))
            same.Exclude(isTabs);
    }
    return same;
}

// --- the control ---

TCustomRichEdit2::TCustomRichEdit2(QWidget *Parent)
    : QTextEdit(Parent)
    , FSelAttributes(std::make_unique<TTextAttributes2>(this, atSelected))
    , FDefAttributes(std::make_unique<TTextAttributes2>(this, atDefaultText))
    , FParagraph(std::make_unique<TParaAttributes2>(this))
    , FRichEditStrings(std::make_unique<TRichEditStrings>(this))
{
    resize(185, 89);
    setAcceptRichText(false);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        FScreenLogPixels = int32_t(std::nearbyint(screen->logicalDotsPerInchY()));
    document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    connect(this, &QTextEdit::selectionChanged, this, [this] { SelectionChange(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
}

TCustomRichEdit2::~TCustomRichEdit2() = default;

int32_t TCustomRichEdit2::TwipsToUnits(int32_t Twips) const
{
    switch (FUnits) {
    case reuTwips:
        return Twips;
    case reuPixel:
        return Twips / 20;
    case reuMM:
        return int32_t(std::nearbyint(double(Twips) / 1440.0 * FScreenLogPixels));
    }
    return Twips;
}

int32_t TCustomRichEdit2::UnitsToTwips(int32_t Value) const
{
    switch (FUnits) {
    case reuTwips:
        return Value;
    case reuPixel:
        return Value * 20;
    case reuMM:
        return int32_t(std::nearbyint(double(Value) / std::max(FScreenLogPixels, 1) * 1440.0));
    }
    return Value;
}

void TCustomRichEdit2::ChangeClientWidth(int32_t Width)
{
    int32_t pixels = Width;
    if (FUnits == reuTwips)
        pixels = Width / 20;
    else if (FUnits == reuMM)
        pixels = int32_t(std::ceil(double(Width) * FScreenLogPixels / 25.4));
    resize(pixels + width() - viewport()->width() + 2, height());
}

int32_t TCustomRichEdit2::SelStart() const
{
    return textCursor().selectionStart();
}

void TCustomRichEdit2::SetSelStart(int32_t Value)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(Value, 0, int32_t(document()->characterCount() - 1)));
    setTextCursor(cursor);
}

int32_t TCustomRichEdit2::SelLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

void TCustomRichEdit2::SetSelLength(int32_t Value)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + Value, 0, int32_t(document()->characterCount() - 1)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QString TCustomRichEdit2::SelText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return text;
}

int32_t TCustomRichEdit2::FindText(const QString &SearchStr,
                                   int32_t StartPos,
                                   int32_t Length,
                                   bool WholeWord,
                                   bool MatchCase) const
{
    QTextDocument::FindFlags flags;
    if (WholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (MatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    const QTextCursor found = document()->find(SearchStr, StartPos, flags);
    if (found.isNull() || found.selectionEnd() > qint64(StartPos) + Length)
        return -1;
    return found.selectionStart();
}

void TCustomRichEdit2::Clear()
{
    clear();
    document()->setModified(false);
}

bool TCustomRichEdit2::Modified() const
{
    return document()->isModified();
}

void TCustomRichEdit2::SelectionChange()
{
    if (FOnSelectionChange)
        FOnSelectionChange();
}

// Tab leaders are no feature of the text layout: they are painted over the gap each tab leaves.
void TCustomRichEdit2::paintEvent(QPaintEvent *Event)
{
    QTextEdit::paintEvent(Event);
    QPainter painter(viewport());
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QList<uint32_t> words = RichEditTabWords(block.blockFormat());
        if (words.isEmpty() || !block.text().contains(QLatin1Char('\t')))
            continue;
        const QTextLayout *layout = block.layout();
        const QPointF origin
            = document()->documentLayout()->blockBoundingRect(block).topLeft() + offset;
        const QString text = block.text();
        for (int position = 0; position < text.size(); ++position) {
            if (text.at(position) != QLatin1Char('\t'))
                continue;
            const QTextLine line = layout->lineForTextPosition(position);
            if (!line.isValid())
                continue;
            const double left = line.cursorToX(position);
            const double right = line.cursorToX(position + 1);
            // The stop a tab goes to is the first beyond where it starts, whatever its kind
            // makes of the gap.
            uint32_t leader = 0;
            for (uint32_t word : words) {
                if (double(word & 0xFFFFFF) * RichEditPixelsPerTwip > left + 0.5) {
                    leader = word >> 28 & 0xF;
                    break;
                }
            }
            if (leader == 0 || right - left < 4)
                continue;
            static const char LeaderChars[] = " .-__=";
            const QString fill(int((right - left)
                                   / painter.fontMetrics().horizontalAdvance(
                                       QLatin1Char(LeaderChars[std::min<uint32_t>(leader, 5)])))
                                   - 1,
                               QLatin1Char(LeaderChars[std::min<uint32_t>(leader, 5)]));
            painter.setFont(block.charFormat().font());
            painter.drawText(
                QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height()),
                Qt::AlignRight | Qt::AlignVCenter, fill);
        }
    }
}

// --- the program's control ---

TMyRichEdit::TMyRichEdit(QWidget *Parent)
    : TCustomRichEdit2(Parent)
{
    FDefaultPopup = new QMenu(this);
    FDefaultPopup->setObjectName(QStringLiteral("RichEditDefaultPopup"));
    FMIUndo = FDefaultPopup->addAction(QStringLiteral("&Rückgängig"), this, [this] { undo(); });
    FDefaultPopup->addSeparator();
    FMICut = FDefaultPopup->addAction(QStringLiteral("&Auschneiden"), this, [this] { cut(); });
    FMICopy = FDefaultPopup->addAction(QStringLiteral("&Kopieren"), this, [this] { copy(); });
    FMIPaste = FDefaultPopup->addAction(QStringLiteral("&Einfügen"), this, [this] { paste(); });
    FMIDelete = FDefaultPopup->addAction(QStringLiteral("&Löschen"), this,
                                         [this] { textCursor().removeSelectedText(); });
    FDefaultPopup->addSeparator();
    FMISelAll = FDefaultPopup->addAction(QStringLiteral("Alles &markieren"), this,
                                         [this] { selectAll(); });
}

TMyRichEdit::~TMyRichEdit()
{
    if (FRichParaFormat)
        FRichParaFormat->SetAssociate(nullptr);
}

QByteArray TMyRichEdit::FormatedText() const
{
    return RichEditDocumentToRTF(*document());
}

void TMyRichEdit::SetFormatedText(const QByteArray &Value)
{
    RTFToRichEditDocument(ParseRTF(Value), *document());
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

void TMyRichEdit::UpdatePopup()
{
    const bool selected = textCursor().hasSelection();
    FMIUndo->setEnabled(document()->isUndoAvailable());
    FMICut->setEnabled(selected);
    FMICopy->setEnabled(selected);
    FMIDelete->setEnabled(selected);
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    FMIPaste->setEnabled(clipboard && clipboard->hasText());
    FMISelAll->setEnabled(!document()->isEmpty());
}

void TMyRichEdit::keyPressEvent(QKeyEvent *Event)
{
    if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_Minus) {
        textCursor().insertText(QString(QChar(0x00AD)));
        return;
    }
    TCustomRichEdit2::keyPressEvent(Event);
}

void TMyRichEdit::contextMenuEvent(QContextMenuEvent *Event)
{
    UpdatePopup();
    FDefaultPopup->popup(Event->globalPos());
}

// --- lines ---

int32_t TRichEditStrings::Count() const
{
    const QTextDocument *document = FRichEdit->document();
    int32_t count = document->blockCount();
    if (document->lastBlock().text().isEmpty())
        --count;
    return count;
}

QString TRichEditStrings::Get(int32_t Index) const
{
    const QTextBlock block = FRichEdit->document()->findBlockByNumber(Index);
    return block.isValid() ? block.text() : QString();
}

void TRichEditStrings::Put(int32_t Index, const QString &Text)
{
    const QTextBlock block = FRichEdit->document()->findBlockByNumber(Index);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(Text);
}

void TRichEditStrings::Delete(int32_t Index)
{
    const QTextBlock block = FRichEdit->document()->findBlockByNumber(Index);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    if (block.next().isValid()) {
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else {
        if (block.previous().isValid())
            cursor.setPosition(block.previous().position() + block.previous().length() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

void TRichEditStrings::Insert(int32_t Index, const QString &Text)
{
    QTextDocument *document = FRichEdit->document();
    const QTextBlock block = document->findBlockByNumber(Index);
    QTextCursor cursor(document);
    if (block.isValid() && Index < Count()) {
        cursor.setPosition(block.position());
        cursor.insertText(Text);
        cursor.insertBlock();
    } else {
        cursor.movePosition(QTextCursor::End);
        if (!document->lastBlock().text().isEmpty())
            cursor.insertBlock();
        cursor.insertText(Text);
        cursor.insertBlock();
    }
}

void TRichEditStrings::LoadFromStream(QIODevice &Stream)
{
    const QByteArray bytes = Stream.readAll();
    auto *edit = static_cast<TMyRichEdit *>(FRichEdit);
    if (!PlainText && bytes.startsWith("{\\rtf")) {
        edit->SetFormatedText(bytes);
        return;
    }
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
        || bytes.startsWith("\xEF\xBB\xBF")) {
        auto decoder = QStringDecoder::decoderForHtml(bytes);
        text = decoder.decode(bytes);
        if (decoder.hasError())
            throw EOutOfResources(QStringLiteral("Stream konnte nicht geladen werden"));
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = AnsiToString(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FRichEdit->setPlainText(text);
    FRichEdit->document()->clearUndoRedoStacks();
}

void TRichEditStrings::SaveToStream(QIODevice &Stream) const
{
    QByteArray bytes;
    if (PlainText) {
        QString text = FRichEdit->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        bytes = StringToAnsi(text);
    } else {
        bytes = static_cast<const TMyRichEdit *>(FRichEdit)->FormatedText();
    }
    if (Stream.write(bytes) != bytes.size())
        throw EOutOfResources(QStringLiteral("Stream konnte nicht gespeichert werden"));
}

// --- the hidden control and drawing ---

TMyRichEdit *GetHiddenRichEdit()
{
    static TMyRichEdit *hidden = nullptr;
    if (!hidden) {
        hidden = new TMyRichEdit();
        hidden->setObjectName(QStringLiteral("HiddenRichEdit"));
        hidden->hide();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete hidden;
            hidden = nullptr;
        });
    }
    return hidden;
}

int32_t DrawRichText(
    QPainter *Canvas, const QByteArray &Text, const QRect &Rect, int32_t Resolution, int32_t VAlign)
{
    if (!Canvas || !Canvas->device())
        return 0;
    TMyRichEdit *edit = GetHiddenRichEdit();
    edit->SetFormatedText(Text);
    QTextDocument *document = edit->document();
    const double deviceDpi = Canvas->device()->logicalDpiY();
    const double dpi = Resolution > 0 ? double(Resolution) : deviceDpi;
    // The document lays out at 96 pixels per inch; the canvas draws at dpi.
    const double scale = dpi / 96.0;
    document->setDocumentMargin(0);
    document->setTextWidth(double(Rect.width()) / scale);
    const double height = document->size().height() * scale;
    double top = Rect.top();
    if (VAlign == 1)
        top = std::trunc((double(Rect.top()) + Rect.bottom() - height) / 2);
    else if (VAlign == 2)
        top = Rect.bottom() - height;
    Canvas->save();
    Canvas->translate(Rect.left(), top);
    Canvas->scale(scale, scale);
    document->drawContents(Canvas);
    Canvas->restore();
    edit->Clear();
    return int32_t(std::nearbyint(height));
}

} // namespace opv
