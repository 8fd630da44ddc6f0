/*
 * Implements a rich text control on top of QTextEdit, with helper objects over it for character
 * format, paragraph format and lines, and with loading, saving and drawing of RTF. The helpers
 * hold no text of their own: they read and write through the control's cursor and document, and
 * keep twips, charset, pitch and protection as custom properties of Qt's formats. Edits by key,
 * input method, paste, drop or line change ask ChangeAllowed first, which lets a protected range
 * change only if the handler agrees. Loading reads the whole stream through a converter, takes it
 * as RTF or plain text, then clears the undo history and the modified flag. DrawRichText fills,
 * draws and empties one shared hidden control.
 */
#include "text/MyRichEdit.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "text/RTFStuff.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QIODevice>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace opv {

namespace {

// boolProperty gives false for a missing property, so text that was never marked counts as
// unprotected.
bool RichEditIsProtected(const QTextCharFormat &Format)
{
    return Format.boolProperty(repProtected);
}

// The pitch is stored as a number: 1 is fixed, 2 is variable, and 0, a missing property or
// anything else reads as default. SetRichEditPitch writes the same codes, so the two must change
// together.
TFontPitch RichEditPitchOf(const QTextCharFormat &Format)
{
    switch (Format.intProperty(repPitch)) {
    case 1:
        return fpFixed;
    case 2:
        return fpVariable;
    default:
        return fpDefault;
    }
}

// Qt's own flag only tells fixed from not fixed, so the three-way value goes into the custom
// property beside it. Both are written for the default pitch too, so a merge takes back an earlier
// fixed pitch.
void SetRichEditPitch(QTextCharFormat &Format, TFontPitch Pitch)
{
    Format.setProperty(repPitch, Pitch == fpFixed ? 1 : Pitch == fpVariable ? 2 : 0);
    Format.setFontFixedPitch(Pitch == fpFixed);
}

// The styles a font or a text format brings.
TREFontStyles RichEditFontStyles(bool Bold, bool Italic, bool StrikeOut, bool Underline)
{
    TREFontStyles styles;
    styles.Set(rfsBold, Bold);
    styles.Set(rfsItalic, Italic);
    styles.Set(rfsStrikeOut, StrikeOut);
    styles.Set(rfsUnderline, Underline);
    return styles;
}

[[noreturn]] void RaiseLoadError()
{
    throw EOutOfResources(QStringLiteral("Stream konnte nicht geladen werden"));
}

[[noreturn]] void RaiseSaveError()
{
    throw EOutOfResources(QStringLiteral("Stream konnte nicht gespeichert werden"));
}

// Extension is compared with the lowered suffix of a file name, so it must be in lower case and
// without a dot. ConversionClass is a factory that is called anew for each file.
struct TConversionFormat
{
    QString Extension;
    TConversionClass ConversionClass;
};

// A function-local static is built on first use, so formats can be registered from any point of
// the program's start. New entries go to the back, and of two usable entries for one extension
// ConverterForFile takes the earlier.
std::vector<TConversionFormat> &ConversionFormats()
{
    static std::vector<TConversionFormat> formats {
        {QStringLiteral("txt"), ConversionClassOf<TConversion>()},
        {QStringLiteral("rtf"), ConversionClassOf<TConversion>()},
    };
    return formats;
}

// The converter of a file: the format of its extension, else the "txt" format.
std::unique_ptr<TConversion> ConverterForFile(const QString &FileName)
{
    // suffix() takes what follows the last dot: "Report.v2.RTF" gives "rtf". A name without a dot
    // gives an empty string, which matches neither built-in entry.
    const QString extension = QFileInfo(FileName).suffix().toLower();
    const TConversionFormat *text = nullptr;
    for (const TConversionFormat &format : ConversionFormats()) {
        if (format.Extension == extension && format.ConversionClass)
            return format.ConversionClass();
        if (!text && format.Extension == QLatin1String("txt"))
            text = &format;
    }
    // A "txt" entry without a factory still yields a converter here: the plain TConversion, which
    // passes the bytes through unchanged.
    return text && text->ConversionClass ? text->ConversionClass()
                                         : std::make_unique<TConversion>();
}

} // namespace

// --- conversion formats ---

TConversion::~TConversion() = default;

// Hands on the device's result: the number of bytes read, 0 when there are no more, or a negative
// value on error. LoadFromStream relies on these meanings, so a converter that returns 0 early
// ends the load there.
int64_t TConversion::ConvertReadStream(QIODevice &Stream, char *Buffer, int64_t BufSize)
{
    return Stream.read(Buffer, BufSize);
}

// SaveToStream compares the result with BufSize and takes a short count as a failed save. A
// converter that changes the length of the data on its way must still return BufSize when it
// succeeds.
int64_t TConversion::ConvertWriteStream(QIODevice &Stream, const char *Buffer, int64_t BufSize)
{
    return Stream.write(Buffer, BufSize);
}

void RegisterConversionFormat(const QString &Extension, TConversionClass ConversionClass)
{
    ConversionFormats().push_back({Extension.toLower(), std::move(ConversionClass)});
}

// --- character attributes ---

TTextAttributes2::TTextAttributes2(TCustomRichEdit2 *RichEdit, TAttributeType Type)
    : FRichEdit(RichEdit)
    , FType(Type)
{
}

// For default text this is the format the next typed character takes; for selected text it is read
// at the cursor. In a selection it therefore describes a single character, and
// ConsistentAttributes tells whether the others agree with it.
QTextCharFormat TTextAttributes2::Format() const
{
    if (FType == atDefaultText)
        return FRichEdit->currentCharFormat();
    return FRichEdit->textCursor().charFormat();
}

// Only the properties present in Format change, so each setter can build a format with just its
// own property and leave the others alone. With a selection the change reaches the selected text,
// without one the text typed next.
void TTextAttributes2::Merge(const QTextCharFormat &Format)
{
    if (FType == atSelected && FRichEdit->textCursor().hasSelection())
        FRichEdit->textCursor().mergeCharFormat(Format);
    FRichEdit->mergeCurrentCharFormat(Format);
}

// Single and dotted underline share one Qt property, and so do subscript and superscript, so the
// result holds at most one of each pair. Weights from QFont::Bold upwards all count as bold.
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

// A style missing from Value is switched off. Where Value names both of a pair, underline wins
// over dotted and superscript over subscript: bold, underline and dotted together give bold text
// with a single underline.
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

// Changes only the styles named in Members, while Value tells whether each goes on or off. With
// bold alone in Members and an empty Value, bold is removed and italic stays as each character has
// it.
void TTextAttributes2::SetStyle(TREFontStyles Value, TREFontStyles Members)
{
    QTextCharFormat format;
    if (Members.Contains(rfsBold))
        format.setFontWeight(Value.Contains(rfsBold) ? QFont::Bold : QFont::Normal);
    if (Members.Contains(rfsItalic))
        format.setFontItalic(Value.Contains(rfsItalic));
    if (Members.Contains(rfsStrikeOut))
        format.setFontStrikeOut(Value.Contains(rfsStrikeOut));
    // Both styles live in one underline property, so writing one of them also decides the other.
    // The property is therefore touched only when Members names the two together; subscript and
    // superscript below follow the same rule.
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

// Text without a foreground brush has no colour of its own and reports RichEditWindowText.
// Otherwise the alpha byte is masked off, so an opaque red of 0xFFFF0000 reads as 0xFF0000.
uint32_t TTextAttributes2::Color() const
{
    const QTextCharFormat format = Format();
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return RichEditWindowText;
    return format.foreground().color().rgb() & 0xFFFFFFu;
}

// The window text colour is stored as no foreground at all, so such text goes on following the
// palette. A merge can add or change a property but not take one away, which is why this case goes
// through ClearProperty.
void TTextAttributes2::SetColor(uint32_t Value)
{
    if (Value == RichEditWindowText) {
        ClearProperty(QTextFormat::ForegroundBrush);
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
        ClearProperty(QTextFormat::BackgroundBrush);
        return;
    }
    QTextCharFormat format;
    format.setBackground(QColor::fromRgb(Value & 0xFFFFFFu));
    Merge(format);
}

// Removes one property while each character keeps the rest of its format. The first pass collects
// the affected pieces with their cleaned formats and the second writes them, because changing
// formats during the walk would split and join the fragments under the iterator.
void TTextAttributes2::ClearProperty(int32_t Property)
{
    const QTextCursor selection = FRichEdit->textCursor();
    if (!selection.hasSelection()) {
        // Without a selection only the format for the next typed text changes.
        // setCurrentCharFormat replaces that format as a whole, so the property is really gone,
        // where a merge would keep it.
        QTextCharFormat typing = FRichEdit->currentCharFormat();
        typing.clearProperty(Property);
        FRichEdit->setCurrentCharFormat(typing);
        return;
    }
    struct TPiece
    {
        int From;
        int To;
        QTextCharFormat Format;
    };
    std::vector<TPiece> pieces;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QTextDocument *document = FRichEdit->document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment to the selection. With a selection from 5 to 12, a fragment at 3
            // of length 6 gives the piece 5 to 9; one that ends at 5 gives 5 to 5 and is skipped.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to && fragment.charFormat().hasProperty(Property)) {
                QTextCharFormat format = fragment.charFormat();
                format.clearProperty(Property);
                pieces.push_back({from, to, format});
            }
        }
    }
    QTextCursor cursor(document);
    // The edit block makes all pieces one undo step. Setting formats moves no text, so the
    // collected positions stay right from piece to piece.
    cursor.beginEditBlock();
    for (const TPiece &piece : pieces) {
        cursor.setPosition(piece.From);
        cursor.setPosition(piece.To, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.Format);
    }
    cursor.endEditBlock();
}

QString TTextAttributes2::Name() const
{
    const QStringList families = Format().fontFamilies().toStringList();
    return families.isEmpty() ? FRichEdit->document()->defaultFont().family() : families.first();
}

void TTextAttributes2::SetName(const QString &Value)
{
    QTextCharFormat format;
    // A longer name is cut to its first 31 characters, so Name can return less than was set here.
    format.setFontFamilies({Value.left(31)});
    // Only a symbol font numbers its characters by its own table; any other face with the
    // symbol set would lose every character outside it.
    const bool symbol = Value.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0
        || Value.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
    // The charset is written along with the name, so a change from Wingdings to Arial sets it back
    // to 0. A caller that wants another charset must call SetCharset after SetName, as the Assign
    // methods do.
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

// Gives whole points; in the default rounding mode halves go to the even number, so 10.5 gives 10
// and 11.5 gives 12. A format without a size reports 0, and the document's default font stands in
// for it.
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

// At 96 pixels per inch, 16 pixels give 1152 / 96 = 12 points. The quotient is cut to whole
// points, SetSize lifts anything below 1 to 1, and std::max keeps a zero resolution from dividing
// by zero.
void TTextAttributes2::SetHeight(int32_t Pixels)
{
    SetSize(Pixels * 72 / std::max(FRichEdit->FScreenLogPixels, 1));
}

TFontPitch TTextAttributes2::Pitch() const
{
    return RichEditPitchOf(Format());
}

void TTextAttributes2::SetPitch(TFontPitch Value)
{
    QTextCharFormat format;
    SetRichEditPitch(format, Value);
    Merge(format);
}

bool TTextAttributes2::Protected() const
{
    return RichEditIsProtected(Format());
}

// False is written as an explicit value, because a property left out of the merge would leave
// protected text protected.
void TTextAttributes2::SetProtected(bool Value)
{
    QTextCharFormat format;
    format.setProperty(repProtected, Value);
    Merge(format);
}

// The extra cursor opens an edit block on the same document, so that the setters become one undo
// step. A font brings no colour, so the text keeps its own, and the charset is the one SetName
// chooses.
void TTextAttributes2::Assign(const QFont &Source)
{
    QTextCursor group(FRichEdit->document());
    group.beginEditBlock();
    SetName(Source.family());
    // pointSizeF is negative for a font sized in pixels. The pixel size is then converted: 16
    // pixels at 96 per inch give 16 * 72 / 96 = 12 points.
    const double points = Source.pointSizeF() > 0
        ? Source.pointSizeF()
        : double(std::max(Source.pixelSize(), 1)) * 72.0 / std::max(FRichEdit->FScreenLogPixels, 1);
    SetSize(int32_t(std::nearbyint(points)));
    SetPitch(Source.fixedPitch() ? fpFixed : fpDefault);
    SetStyle(RichEditFontStyles(Source.weight() >= QFont::Bold, Source.italic(), Source.strikeOut(),
                                Source.underline()));
    group.endEditBlock();
}

// What Source leaves open is filled from the defaults: window text colour, the document's font and
// size, default pitch. The result so doesn't depend on what the text had before, except for
// background and protection, which are not touched.
void TTextAttributes2::Assign(const QTextCharFormat &Source)
{
    QTextCursor group(FRichEdit->document());
    group.beginEditBlock();
    SetColor(Source.hasProperty(QTextFormat::ForegroundBrush)
                 ? Source.foreground().color().rgb() & 0xFFFFFFu
                 : RichEditWindowText);
    const QStringList families = Source.fontFamilies().toStringList();
    SetName(families.isEmpty() ? FRichEdit->document()->defaultFont().family() : families.first());
    if (Source.hasProperty(repCharset))
        SetCharset(Source.intProperty(repCharset));
    const double points = Source.fontPointSize();
    SetSize(int32_t(
        std::nearbyint(points > 0 ? points : FRichEdit->document()->defaultFont().pointSizeF())));
    // The custom property comes first because it can also say variable; a format made without it
    // has just Qt's fixed flag to go by.
    SetPitch(Source.hasProperty(repPitch)  ? RichEditPitchOf(Source)
                 : Source.fontFixedPitch() ? fpFixed
                                           : fpDefault);
    SetStyle(RichEditFontStyles(Source.fontWeight() >= QFont::Bold, Source.fontItalic(),
                                Source.fontStrikeOut(), Source.fontUnderline()));
    group.endEditBlock();
}

void TTextAttributes2::Assign(const TTextAttributes2 &Source)
{
    if (&Source == this)
        return;
    // Read everything first: Source may be these very characters.
    const uint32_t color = Source.Color();
    const QString name = Source.Name();
    const int32_t charset = Source.Charset();
    const int32_t size = Source.Size();
    const TFontPitch pitch = Source.Pitch();
    const TREFontStyles style = Source.Style();
    QTextCursor group(FRichEdit->document());
    group.beginEditBlock();
    SetColor(color);
    SetName(name);
    SetCharset(charset);
    SetSize(size);
    SetPitch(pitch);
    SetStyle(style);
    group.endEditBlock();
}

// Colour, dotted underline, subscript and superscript have no counterpart set here, so a font
// passed through this method and back through Assign loses them.
void TTextAttributes2::AssignTo(QFont &Target) const
{
    Target.setFamily(Name());
    Target.setPointSize(Size());
    Target.setFixedPitch(Pitch() == fpFixed);
    const TREFontStyles style = Style();
    Target.setBold(style.Contains(rfsBold));
    Target.setItalic(style.Contains(rfsItalic));
    Target.setStrikeOut(style.Contains(rfsStrikeOut));
    Target.setUnderline(style.Contains(rfsUnderline));
}

// Overwrites the listed properties and leaves others of Target, such as background and protection,
// alone. The window text colour removes the foreground instead of storing a colour, so Assign
// reads it back as RichEditWindowText.
void TTextAttributes2::AssignTo(QTextCharFormat &Target) const
{
    const uint32_t color = Color();
    if (color == RichEditWindowText)
        Target.clearForeground();
    else
        Target.setForeground(QColor::fromRgb(color));
    Target.setFontFamilies({Name()});
    Target.setProperty(repCharset, Charset());
    Target.setFontPointSize(Size());
    SetRichEditPitch(Target, Pitch());
    const TREFontStyles style = Style();
    Target.setFontWeight(style.Contains(rfsBold) ? QFont::Bold : QFont::Normal);
    Target.setFontItalic(style.Contains(rfsItalic));
    Target.setFontStrikeOut(style.Contains(rfsStrikeOut));
    Target.setUnderlineStyle(style.Contains(rfsUnderline) ? QTextCharFormat::SingleUnderline
                                                          : QTextCharFormat::NoUnderline);
}

// Compares the characters of the selection with its first one and drops each attribute that
// differs, so what remains has one value throughout. A bare caret gives the full set, and default
// text, which has no range, an empty one. The cost grows with the length of the selection.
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
    // charFormat describes the character before the position, or at the start of a paragraph the
    // one after it. So the first selected character is probed at start + 1 and the last at end: a
    // selection from 4 to 7 is read at 5, 6 and 7.
    probe.setPosition(start + 1);
    const QTextCharFormat first = probe.charFormat();
    for (int position = start + 2; position <= end; ++position) {
        probe.setPosition(position);
        const QTextCharFormat other = probe.charFormat();
        const auto differ = [&](TConsistentAttribute2 member, bool equal) {
            if (!equal)
                same.Exclude(member);
        };
        // Bold is compared by the same threshold as in Style, so two different bold weights agree.
        // Underline compares the whole style, so a single line against a dotted one differs.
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
        differ(isProtected, RichEditIsProtected(first) == RichEditIsProtected(other));
    }
    return same;
}

// --- paragraph attributes ---

TParaAttributes2::TParaAttributes2(TCustomRichEdit2 *RichEdit)
    : FRichEdit(RichEdit)
{
}

// In a selection over several paragraphs this is the format of just the one that holds the cursor
// position; SameParaAttributes tells whether the others agree.
QTextBlockFormat TParaAttributes2::Format() const
{
    return FRichEdit->textCursor().blockFormat();
}

// textCursor() returns a copy, but the copy edits the control's own document. The merge reaches
// each paragraph the selection touches.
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
    // Read from the stored twips and not from Qt's own text indent; a paragraph without the
    // property reads as 0.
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

// Any list that isn't decimal counts as a bullet, so one with letters or Roman numerals would also
// read as nusBullet.
TNumbStyle TParaAttributes2::Numbering() const
{
    const QTextList *list = FRichEdit->textCursor().currentList();
    if (!list)
        return nusNone;
    return list->format().style() == QTextListFormat::ListDecimal ? nusNumbers : nusBullet;
}

// Switching on restyles the list the paragraph is already in, or makes a new one if it is in none.
// Restyling acts on the list as a whole, so its other items change their marker too.
void TParaAttributes2::SetNumbering(TNumbStyle Value)
{
    QTextCursor cursor = FRichEdit->textCursor();
    if (Value == nusNone) {
        SetLeftIndent(0);
        if (QTextList *list = cursor.currentList())
            list->remove(cursor.block());
        // QTextList::remove hands the list's indent on to the paragraph, so the indent level is
        // cleared after the removal and not before.
        QTextBlockFormat plain;
        plain.setIndent(0);
        cursor.mergeBlockFormat(plain);
    } else {
        // The marker needs room in front of the text, so a left indent below 360 twips, a quarter
        // of an inch, is raised to that and a larger one is kept. The conversion is needed because
        // SetLeftIndent takes the control's units.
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

// An Index outside the list gives a default TRETabInfo instead of an error.
TRETabInfo TParaAttributes2::GetTab(int32_t Index) const
{
    const QList<uint32_t> words = RichEditTabWords(Format());
    if (Index < 0 || Index >= words.size())
        return {};
    // A stop is packed into one word: the low 24 bits hold the position in twips, the next 4 the
    // alignment, the top 4 the filler. 0x310005A0 is a stop at 1440 twips with alignment 1 and
    // filler 3. Values beyond the last enumerator are capped to it.
    const uint32_t word = words[Index];
    return {FRichEdit->TwipsToUnits(int32_t(word & 0xFFFFFF)),
            TTabJustify(std::min<uint32_t>(word >> 24 & 0xF, tjLine)),
            TTabFiller(std::min<uint32_t>(word >> 28 & 0xF, tfDoubleLine))};
}

// Replaces the stop at Index, or appends one when Index lies past the end, so no gaps arise: with
// two stops, an Index of 2 or more adds a third. The sort that follows can move the stop to
// another index than the one given.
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
    // Only the position bits are compared, since alignment and filler sit above them and would
    // outweigh it. paintEvent relies on this order when it takes the first stop beyond a tab.
    std::sort(words.begin(), words.end(),
              [](uint32_t a, uint32_t b) { return (a & 0xFFFFFF) < (b & 0xFFFFFF); });
    QTextBlockFormat format;
    SetRichEditTabWords(format, words);
    Merge(format);
}

// Starts with the full set and removes each attribute in which a later paragraph of the selection
// differs from the first. With a bare caret the first and last paragraph are the same, so the set
// stays full.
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
    // Pasted and dropped content thus arrives as plain text; formats come in through RTF and the
    // attribute objects.
    setAcceptRichText(false);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        FScreenLogPixels = int32_t(std::nearbyint(screen->logicalDotsPerInchY()));
    document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    FDefaultConverter = ConversionClassOf<TConversion>();
    // One step of the caret can raise both signals, so a handler must bear being called twice for
    // the same change.
    connect(this, &QTextEdit::selectionChanged, this, [this] { SelectionChange(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    // The connection hangs on the layout object that the document has now; a new document or
    // layout would have to be connected again. Sizes are rounded up so that a host which follows
    // them doesn't cut off a partial pixel.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF &Size) {
                RequestSize(
                    QRect(0, 0, int(std::ceil(Size.width())), int(std::ceil(Size.height()))));
            });
}

TCustomRichEdit2::~TCustomRichEdit2()
{
    // What was copied from the control stays on the clipboard after it, unless the handler
    // says otherwise.
    if (!FClipboardData || !QCoreApplication::instance())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The remembered data may have gone into a drag, or something else may have been copied since,
    // so it is compared with what the clipboard holds now. Otherwise content from elsewhere could
    // be cleared.
    if (clipboard->mimeData() != FClipboardData.data())
        return;
    bool save = true;
    if (FOnSaveClipboard)
        FOnSaveClipboard(0, FClipboardChars, save);
    if (!save)
        clipboard->clear();
}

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
    // width() minus the viewport's width is what frame and scroll bar take. With a widget of 200,
    // a viewport of 180 and 300 pixels asked for, the new width is 300 + 20 + 2 = 322.
    resize(pixels + width() - viewport()->width() + 2, height());
}

int32_t TCustomRichEdit2::SelStart() const
{
    return textCursor().selectionStart();
}

void TCustomRichEdit2::SetSelStart(int32_t Value)
{
    QTextCursor cursor = textCursor();
    // characterCount includes the end of the last paragraph, so the last valid position is one
    // less; an empty document has a count of 1 and allows just 0. Setting the position without
    // KeepAnchor drops the selection.
    cursor.setPosition(std::clamp(Value, 0, int32_t(document()->characterCount() - 1)));
    setTextCursor(cursor);
}

int32_t TCustomRichEdit2::SelLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

// Counts from the start of the present selection, so SetSelStart has to come first. The end is
// kept within the text: start 8 and length 100 in a text of 10 characters select 8 to 10.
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

// selectedText marks paragraph ends with U+2029. Each becomes CR LF, so the result can be longer
// than SelLength, which counts one position per paragraph end.
QString TCustomRichEdit2::SelText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return text;
}

// BufSize counts characters including the closing zero: with 5 and the text "abcdefg" the buffer
// gets "abcd" and a zero, and 4 is returned. A null buffer or a size below 1 leaves everything
// unwritten.
int32_t TCustomRichEdit2::GetSelTextBuf(QChar *Buffer, int32_t BufSize) const
{
    if (!Buffer || BufSize <= 0)
        return 0;
    const QString text = SelText();
    const int32_t count = int32_t(std::min<qsizetype>(BufSize - 1, text.size()));
    std::copy_n(text.constData(), count, Buffer);
    Buffer[count] = QChar(0);
    return count;
}

QPoint TCustomRichEdit2::CaretPos() const
{
    return cursorRect().topLeft();
}

// Takes viewport pixels, as CaretPos returns them, not a line and column.
void TCustomRichEdit2::SetCaretPos(const QPoint &Value)
{
    setTextCursor(cursorForPosition(Value));
}

void TCustomRichEdit2::SetHideSelection(bool Value)
{
    FHideSelection = Value;
    viewport()->update();
}

// True shows the bars only when they are needed, false keeps them visible. A bar that is switched
// off altogether stays off in both cases.
void TCustomRichEdit2::SetHideScrollBars(bool Value)
{
    FHideScrollBars = Value;
    const Qt::ScrollBarPolicy policy = Value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        setVerticalScrollBarPolicy(policy);
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        setHorizontalScrollBarPolicy(policy);
}

// --- protected text ---

bool TCustomRichEdit2::IsProtectedRange(int32_t StartPos, int32_t EndPos) const
{
    // Looks at StartPos up to but not including EndPos; an empty range asks about text that would
    // be inserted there. StartPos must not be greater than EndPos, which ChangeAllowed sees to.
    const QTextDocument *document = this->document();
    if (StartPos == EndPos) {
        // The text typed at the caret takes the format the control holds for it; elsewhere the
        // format of the character it joins.
        const QTextCursor caret = textCursor();
        if (!caret.hasSelection() && caret.position() == StartPos)
            return RichEditIsProtected(caret.charFormat());
        QTextCursor place(const_cast<QTextDocument *>(document));
        place.setPosition(std::clamp(StartPos, 0, document->characterCount() - 1));
        return RichEditIsProtected(place.charFormat());
    }
    for (QTextBlock block = document->findBlock(StartPos);
         block.isValid() && block.position() < EndPos; block = block.next()) {
        // An empty paragraph has no fragments, so its own character format is the start value by
        // which its end is judged below.
        QTextCharFormat last = block.charFormat();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            last = fragment.charFormat();
            if (fragment.position() < EndPos && fragment.position() + fragment.length() > StartPos
                && RichEditIsProtected(last))
                return true;
        }
        // The paragraph's end goes with its last character.
        const int end = block.position() + block.length() - 1;
        if (end >= StartPos && end < EndPos && RichEditIsProtected(last))
            return true;
    }
    return false;
}

// Asks the handler only when the range holds protected text; other ranges pass at once. The
// positions may come in either order, and two equal ones stand for an insertion at that place.
bool TCustomRichEdit2::ChangeAllowed(int32_t StartPos, int32_t EndPos)
{
    if (StartPos > EndPos)
        std::swap(StartPos, EndPos);
    return !IsProtectedRange(StartPos, EndPos) || ProtectChange(StartPos, EndPos);
}

bool TCustomRichEdit2::SelectionChangeAllowed()
{
    const QTextCursor cursor = textCursor();
    return ChangeAllowed(cursor.selectionStart(), cursor.selectionEnd());
}

// The answer starts as no, so protected text stays as it is unless a handler is set and allows the
// change.
bool TCustomRichEdit2::ProtectChange(int32_t StartPos, int32_t EndPos)
{
    bool allow = false;
    if (FOnProtectChange)
        FOnProtectChange(StartPos, EndPos, allow);
    return allow;
}

// Works out which characters QTextEdit would remove for this key, or where it would insert, so
// that keyPressEvent can ask about just that range before anything happens. No value means there
// is nothing to ask. The branches follow QTextEdit's own key handling and must stay in step with
// it.
std::optional<std::pair<int32_t, int32_t>> TCustomRichEdit2::KeyEditRange(QKeyEvent *Event) const
{
    if (isReadOnly())
        return std::nullopt;
    const QTextCursor cursor = textCursor();
    const std::pair<int32_t, int32_t> selection {cursor.selectionStart(), cursor.selectionEnd()};
    // The selection, or what the move takes from the caret.
    const auto selectionOr = [&](QTextCursor::MoveOperation Move) {
        if (cursor.hasSelection())
            return selection;
        QTextCursor moved = cursor;
        moved.movePosition(Move, QTextCursor::KeepAnchor);
        return std::pair<int32_t, int32_t> {moved.selectionStart(), moved.selectionEnd()};
    };
    // In overwrite mode a typed character replaces the one behind the caret, so a caret at 7 gives
    // the range 7 to 8. At the end of a paragraph there is nothing to replace and the character is
    // inserted.
    const auto insertion = [&] {
        if (!cursor.hasSelection() && overwriteMode() && !cursor.atBlockEnd())
            return std::pair<int32_t, int32_t> {cursor.position(), cursor.position() + 1};
        return selection;
    };
    if (Event->matches(QKeySequence::SelectAll) || Event->matches(QKeySequence::Copy)
        || Event->matches(QKeySequence::Undo) || Event->matches(QKeySequence::Redo)
        || Event->matches(QKeySequence::Paste)) // what is pasted is asked where it goes in
        return std::nullopt;
    if (Event->matches(QKeySequence::Cut))
        return selection;
    const bool plainBackspace = Event->key() == Qt::Key_Backspace
        && !(Event->modifiers() & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier));
    if (plainBackspace || Event->matches(QKeySequence::Backspace)) {
        // At the start of a list item or an indented paragraph the key changes only its format.
        if (plainBackspace && !cursor.hasSelection() && cursor.atBlockStart()
            && (cursor.currentList() || cursor.blockFormat().indent() > 0))
            return std::nullopt;
        return selectionOr(QTextCursor::PreviousCharacter);
    }
    if (Event->matches(QKeySequence::Delete))
        return selectionOr(QTextCursor::NextCharacter);
    if (Event->matches(QKeySequence::DeleteEndOfWord))
        return selectionOr(QTextCursor::NextWord);
    if (Event->matches(QKeySequence::DeleteStartOfWord))
        return selectionOr(QTextCursor::PreviousWord);
    if (Event->matches(QKeySequence::DeleteEndOfLine)) {
        QTextCursor moved = cursor;
        const QTextBlock block = moved.block();
        // length() counts the paragraph's end too. For a paragraph at 10 with 5 characters it is
        // 6, so position 14 is the one just before the last character, where a single step right
        // is enough.
        moved.movePosition(moved.position() == block.position() + block.length() - 2
                               ? QTextCursor::Right
                               : QTextCursor::EndOfBlock,
                           QTextCursor::KeepAnchor);
        return std::pair<int32_t, int32_t> {moved.selectionStart(), moved.selectionEnd()};
    }
    if (Event->matches(QKeySequence::DeleteCompleteLine)) {
        QTextCursor line = cursor;
        line.select(QTextCursor::BlockUnderCursor);
        return std::pair<int32_t, int32_t> {std::min(line.selectionStart(), selection.first),
                                            std::max(line.selectionEnd(), selection.second)};
    }
    if (Event->matches(QKeySequence::InsertParagraphSeparator)
        || Event->matches(QKeySequence::InsertLineSeparator))
        return insertion();
    const QString text = Event->text();
    // Only text that begins with a printable character, a tab or a format character, such as a
    // joiner, counts as input. Control characters, as many Ctrl combinations give, end in no
    // value.
    if (!text.isEmpty()
        && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t')
            || text.at(0).category() == QChar::Other_Format))
        return insertion();
    return std::nullopt;
}

void TCustomRichEdit2::keyPressEvent(QKeyEvent *Event)
{
    if (const auto range = KeyEditRange(Event);
        range && !ChangeAllowed(range->first, range->second)) {
        // Accepting the refused key keeps it from travelling on to a parent widget.
        Event->accept();
        return;
    }
    QTextEdit::keyPressEvent(Event);
}

void TCustomRichEdit2::inputMethodEvent(QInputMethodEvent *Event)
{
    // Only a commit string or a replacement changes the document; a mere preedit passes without a
    // question.
    if ((!Event->commitString().isEmpty() || Event->replacementLength() != 0) && !isReadOnly()
        && !SelectionChangeAllowed()) {
        // The composition goes on; only what it would commit is refused.
        QInputMethodEvent preedit(Event->preeditString(), Event->attributes());
        QTextEdit::inputMethodEvent(&preedit);
        return;
    }
    QTextEdit::inputMethodEvent(Event);
}

// QTextEdit sends pasted content through here, which is why KeyEditRange leaves the paste key
// alone: the question comes here, for the selection that would be replaced.
void TCustomRichEdit2::insertFromMimeData(const QMimeData *Source)
{
    if (SelectionChangeAllowed())
        InsertMimeData(Source);
}

void TCustomRichEdit2::InsertMimeData(const QMimeData *Source)
{
    QTextEdit::insertFromMimeData(Source);
}

void TCustomRichEdit2::dropEvent(QDropEvent *Event)
{
    if (!isReadOnly()) {
        // A move inside the control takes the selection away first.
        if (Event->source() == this && Event->dropAction() == Qt::MoveAction
            && !SelectionChangeAllowed()) {
            Event->ignore();
            return;
        }
        // A question about the place where the text would land, apart from the one about the
        // selection that a move would take away. The equal positions make it a question about an
        // insertion.
        const int32_t place = cursorForPosition(Event->position().toPoint()).position();
        if (!ChangeAllowed(place, place)) {
            Event->ignore();
            return;
        }
    }
    QTextEdit::dropEvent(Event);
}

// Notes whether the press lands inside a selection with protected text, since a drag begins that
// way. This has to happen before QTextEdit handles the press, which can change the selection.
void TCustomRichEdit2::mousePressEvent(QMouseEvent *Event)
{
    const QTextCursor cursor = textCursor();
    const int32_t place = cursorForPosition(Event->position().toPoint()).position();
    FPressOnProtected = Event->button() == Qt::LeftButton && cursor.hasSelection()
        && place >= cursor.selectionStart() && place < cursor.selectionEnd()
        && IsProtectedRange(cursor.selectionStart(), cursor.selectionEnd());
    QTextEdit::mousePressEvent(Event);
}

void TCustomRichEdit2::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FPressOnProtected || !(Event->buttons() & Qt::LeftButton) || isReadOnly()) {
        QTextEdit::mouseMoveEvent(Event);
        return;
    }
    // Protected text dragged from here is only copied: a move would delete it here.
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    // QTextEdit offers a move only while the text is editable, so that flag is taken away around
    // the base call and put back after it. A drag started here runs inside that call, so the
    // control is read-only until the drag ends.
    setTextInteractionFlags(flags & ~Qt::TextEditable);
    QTextEdit::mouseMoveEvent(Event);
    setTextInteractionFlags(flags);
}

// QTextEdit calls this for copying, cutting and dragging, and the caller gets ownership of the
// data. The control just remembers the object and the selection's length for its destructor, which
// has to settle what stays on the clipboard.
QMimeData *TCustomRichEdit2::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    FClipboardData = data;
    FClipboardChars = SelLength();
    return data;
}

void TCustomRichEdit2::RequestSize(const QRect &Rect)
{
    if (FOnResizeRequest)
        FOnResizeRequest(Rect);
}

// With FHideSelection the selection is drawn only while the control has the focus, so gaining and
// losing it both need a repaint.
void TCustomRichEdit2::focusInEvent(QFocusEvent *Event)
{
    QTextEdit::focusInEvent(Event);
    if (FHideSelection)
        viewport()->update();
}

void TCustomRichEdit2::focusOutEvent(QFocusEvent *Event)
{
    QTextEdit::focusOutEvent(Event);
    if (FHideSelection)
        viewport()->update();
}

// Gives the start of the first match from StartPos on, or -1 if there is none or it ends beyond
// StartPos + Length: from 10 with length 20, a match from 28 to 31 doesn't count. The sum is done
// in 64 bits, so a very large Length can stand for the whole rest of the text.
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

// The text as the text edit draws it, without the selection and without the caret.
void TCustomRichEdit2::PaintWithoutSelection(const QRect &Rect)
{
    QPainter painter(viewport());
    const QScrollBar *horizontal = horizontalScrollBar();
    // In a right-to-left layout the scroll bar runs the other way, so the offset is counted from
    // its maximum.
    const int x
        = isRightToLeft() ? horizontal->maximum() - horizontal->value() : horizontal->value();
    const int y = verticalScrollBar()->value();
    painter.translate(-x, -y);
    // The event's rectangle is in viewport pixels, while the painter and the layout now work in
    // document coordinates, so the clip has to move by the scroll offset.
    const QRect clip = Rect.translated(x, y);
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = clip;
    context.cursorPosition = -1;
    // Extra selections are still drawn; only the user's own selection is left out.
    for (const ExtraSelection &extra : extraSelections())
        context.selections.append({extra.cursor, extra.format});
    document()->documentLayout()->draw(&painter, context);
}

// Tab leaders are no feature of the text layout: they are painted over the gap each tab leaves.
void TCustomRichEdit2::paintEvent(QPaintEvent *Event)
{
    if (FHideSelection && !hasFocus() && textCursor().hasSelection())
        PaintWithoutSelection(Event->rect());
    else
        QTextEdit::paintEvent(Event);
    // Opened after the text has been drawn, because a widget takes one active painter at a time
    // and the leaders belong on top of the text.
    QPainter painter(viewport());
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QList<uint32_t> words = RichEditTabWords(block.blockFormat());
        // The loop runs over the whole document at each paint, so paragraphs that cannot have
        // leaders are left early.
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
                // Stops are held in twips and the line in pixels, hence the factor. The half pixel
                // of slack keeps a tab that begins on a stop, give or take rounding, from taking
                // that same stop as its goal.
                if (double(word & 0xFFFFFF) * RichEditPixelsPerTwip > left + 0.5) {
                    leader = word >> 28 & 0xF;
                    break;
                }
            }
            if (leader == 0 || right - left < 4)
                continue;
            static const char LeaderChars[] = " .-__=";
            // Takes as many characters as fit into the gap, less one: a gap of 100 pixels and a
            // character 4 wide give 25 - 1 = 24. If none or one fits, the string is empty. Leaders
            // above 5 are drawn like 5.
            const QString fill(int((right - left)
                                   / painter.fontMetrics().horizontalAdvance(
                                       QLatin1Char(LeaderChars[std::min<uint32_t>(leader, 5)])))
                                   - 1,
                               QLatin1Char(LeaderChars[std::min<uint32_t>(leader, 5)]));
            painter.setFont(block.charFormat().font());
            // Aligned to the right, so the leader ends at the text behind the tab and the spare
            // pixels fall after the text before it.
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
    // Cut and delete ask here because a menu action doesn't pass through KeyEditRange. Paste needs
    // no question at this place, as insertFromMimeData asks it.
    FMICut = FDefaultPopup->addAction(QStringLiteral("&Auschneiden"), this, [this] {
        if (SelectionChangeAllowed())
            cut();
    });
    FMICopy = FDefaultPopup->addAction(QStringLiteral("&Kopieren"), this, [this] { copy(); });
    FMIPaste = FDefaultPopup->addAction(QStringLiteral("&Einfügen"), this, [this] { paste(); });
    FMIDelete = FDefaultPopup->addAction(QStringLiteral("&Löschen"), this, [this] {
        if (SelectionChangeAllowed())
            textCursor().removeSelectedText();
    });
    FDefaultPopup->addSeparator();
    FMISelAll = FDefaultPopup->addAction(QStringLiteral("Alles &markieren"), this,
                                         [this] { selectAll(); });
}

// FRichParaFormat can outlive the control, so the association is taken back before the control is
// gone.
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
    // Makes the loaded text the new starting state: undo cannot lead back to the text before it,
    // and the control counts as unchanged.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

// Has to run before the menu opens, as contextMenuEvent does it, because the entries are not
// updated at other times. Paste needs content with a text form, since the control takes no rich
// text.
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

// Ctrl and minus insert U+00AD, the soft hyphen, which shows only where a line breaks at it. The
// key is used up here even when the text is read-only or the change is refused.
void TMyRichEdit::keyPressEvent(QKeyEvent *Event)
{
    if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_Minus) {
        if (!isReadOnly() && SelectionChangeAllowed())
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
    // An empty last paragraph isn't counted: "a", "b" and a closing line break make three
    // paragraphs but a count of 2, and an empty document has a count of 0.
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

// The replaced range stops before the paragraph's end, so the neighbouring lines stay apart. An
// Index outside the text or a refused change leaves everything as it is, without an error.
void TRichEditStrings::Put(int32_t Index, const QString &Text)
{
    const QTextBlock block = FRichEdit->document()->findBlockByNumber(Index);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (FRichEdit->ChangeAllowed(cursor.selectionStart(), cursor.selectionEnd()))
        cursor.insertText(Text);
}

// Removes the line with one paragraph end, so that no empty line is left: the end behind it or,
// for the last line, the one before it. If it is the only line, just its text goes.
void TRichEditStrings::Delete(int32_t Index)
{
    const QTextBlock block = FRichEdit->document()->findBlockByNumber(Index);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    if (block.next().isValid()) {
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else {
        // With "ab" at 0 and "cd" at 3, deleting the second line puts the anchor at 0 + 3 - 1 = 2,
        // behind "ab", and the caret at 3 + 3 - 1 = 5.
        if (block.previous().isValid())
            cursor.setPosition(block.previous().position() + block.previous().length() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    }
    if (FRichEdit->ChangeAllowed(cursor.selectionStart(), cursor.selectionEnd()))
        cursor.removeSelectedText();
}

void TRichEditStrings::Insert(int32_t Index, const QString &Text)
{
    QTextDocument *document = FRichEdit->document();
    const QTextBlock block = document->findBlockByNumber(Index);
    QTextCursor cursor(document);
    QString inserted = Text;
    // An Index among the counted lines inserts before that line, anything else appends. Appending
    // "x" to "a" inserts CR, x, CR: the first CR begins a new paragraph, and the last leaves an
    // empty one that Count doesn't include.
    if (block.isValid() && Index < Count()) {
        cursor.setPosition(block.position());
        inserted += QLatin1Char('\r');
    } else {
        cursor.movePosition(QTextCursor::End);
        if (!document->lastBlock().text().isEmpty())
            inserted.prepend(QLatin1Char('\r'));
        inserted += QLatin1Char('\r');
    }
    const int32_t place = cursor.position();
    // Raised when protection refuses the insertion and when the cursor hasn't moved by the length
    // that was inserted. Put and Delete, in contrast, pass over a refusal in silence.
    const auto fail = [] {
        throw EOutOfResources(QStringLiteral("Fehler beim Einfügen einer Zeile in RichEdit"));
    };
    if (!FRichEdit->ChangeAllowed(place, place))
        fail();
    cursor.insertText(inserted);
    // A CR LF pair makes one paragraph end.
    if (cursor.position() != place + inserted.size() - inserted.count(QStringLiteral("\r\n")))
        fail();
}

namespace {

QByteArray RichEditPreamble(TRichEditEncoding Encoding)
{
    switch (Encoding) {
    case reeUTF8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case reeUTF16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case reeUTF16BE:
        return QByteArrayLiteral("\xFE\xFF");
    case reeAnsi:
        break;
    }
    return {};
}

// The encoding a byte order mark names, else the ANSI code page.
TRichEditEncoding RichEditEncodingOf(const QByteArray &Bytes)
{
    // reeAnsi is left out of the list because its preamble is empty and would match any bytes.
    for (TRichEditEncoding encoding : {reeUTF8, reeUTF16LE, reeUTF16BE})
        if (Bytes.startsWith(RichEditPreamble(encoding)))
            return encoding;
    return reeAnsi;
}

std::optional<QStringConverter::Encoding> RichEditUnicode(TRichEditEncoding Encoding)
{
    switch (Encoding) {
    case reeUTF8:
        return QStringConverter::Utf8;
    case reeUTF16LE:
        return QStringConverter::Utf16LE;
    case reeUTF16BE:
        return QStringConverter::Utf16BE;
    case reeAnsi:
        break;
    }
    return std::nullopt;
}

// The text of Bytes in Encoding without its byte order mark; nothing when the bytes are no text
// in that encoding.
std::optional<QString> RichEditDecode(QByteArray Bytes, TRichEditEncoding Encoding)
{
    if (Bytes.startsWith(RichEditPreamble(Encoding)))
        Bytes.remove(0, RichEditPreamble(Encoding).size());
    const auto unicode = RichEditUnicode(Encoding);
    if (!unicode)
        return AnsiToString(Bytes);
    // UTF-16 uses two bytes per unit, so an odd number of bytes cannot be whole text.
    if (*unicode != QStringConverter::Utf8 && Bytes.size() % 2 != 0)
        return std::nullopt;
    // Stateless makes the decoder take the bytes as the complete text, so a sequence cut off at
    // the end counts as an error and isn't kept for a next call.
    QStringDecoder decoder(*unicode, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(Bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// A converter chosen for a file comes first, then the control's default, then the plain one. One
// that is made here is held by Own, so the caller must keep Own alive as long as it uses the
// reference.
TConversion &TRichEditStrings::Converter(std::unique_ptr<TConversion> &Own) const
{
    if (FConverter)
        return *FConverter;
    Own = FRichEdit->FDefaultConverter ? FRichEdit->FDefaultConverter()
                                       : std::make_unique<TConversion>();
    return *Own;
}

// The content decides the format, not the file name: bytes that begin with the RTF header are
// parsed as RTF unless PlainText is set. Other bytes are decoded in the given encoding, else in
// that of their byte order mark, else as ANSI.
void TRichEditStrings::LoadFromStream(QIODevice &Stream, std::optional<TRichEditEncoding> Encoding)
{
    std::unique_ptr<TConversion> own;
    TConversion *converter = &Converter(own);
    // Everything is read before the text changes, so a stream that fails leaves it whole.
    QByteArray bytes;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const int64_t count = converter->ConvertReadStream(Stream, chunk.data(), chunk.size());
        // A count larger than the buffer is taken as an error as well, since append would
        // otherwise read past the end of chunk.
        if (count < 0 || count > chunk.size())
            RaiseLoadError();
        if (count == 0)
            break;
        bytes.append(chunk.constData(), qsizetype(count));
    }
    const TRichEditEncoding encoding = Encoding ? *Encoding : RichEditEncodingOf(bytes);
    QTextDocument *document = FRichEdit->document();
    if (!PlainText && bytes.startsWith("{\\rtf")) {
        RTFToRichEditDocument(ParseRTF(bytes), *document);
    } else {
        std::optional<QString> text = RichEditDecode(bytes, encoding);
        if (!text)
            RaiseLoadError();
        // The pairs have to go first; if single CRs were replaced before them, each CR LF would
        // become two line ends.
        text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text->replace(QLatin1Char('\r'), QLatin1Char('\n'));
        FRichEdit->setPlainText(*text);
    }
    document->clearUndoRedoStacks();
    document->setModified(false);
    // Kept so that a later plain text save without a given encoding writes the same one. It is set
    // last, so a failed load leaves the old value.
    FEncoding = encoding;
}

// For plain text the caller's encoding comes first, then that of the last load, then ANSI; RTF
// output ignores it. The bytes are complete before the converter gets them in a single call.
void TRichEditStrings::SaveToStream(QIODevice &Stream,
                                    std::optional<TRichEditEncoding> Encoding) const
{
    QByteArray bytes;
    if (PlainText) {
        const TRichEditEncoding encoding = Encoding ? *Encoding : FEncoding.value_or(reeAnsi);
        QString text = FRichEdit->document()->toRawText();
        // toRawText leaves paragraph ends as U+2029 and line breaks inside a paragraph as U+2028.
        // Both become CR LF, so after reloading such a line break is a paragraph end.
        text.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
        text.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
        bytes = RichEditPreamble(encoding);
        if (const auto unicode = RichEditUnicode(encoding))
            bytes += QStringEncoder(*unicode, QStringConverter::Flag::Stateless).encode(text);
        else
            bytes += StringToAnsi(text);
    } else {
        bytes = RichEditDocumentToRTF(*FRichEdit->document());
    }
    std::unique_ptr<TConversion> own;
    TConversion *converter = &Converter(own);
    if (converter->ConvertWriteStream(Stream, bytes.constData(), bytes.size()) != bytes.size())
        RaiseSaveError();
}

void TRichEditStrings::LoadFromFile(const QString &FileName,
                                    std::optional<TRichEditEncoding> Encoding)
{
    // Each file is read by the converter of its own extension.
    FConverter = ConverterForFile(FileName);
    // After a successful load the converter stays in FConverter, where later stream calls find it.
    // After a failure it is dropped, and they go back to the control's default.
    try {
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly))
            RaiseLoadError();
        LoadFromStream(file, Encoding);
    } catch (...) {
        FConverter.reset();
        throw;
    }
}

void TRichEditStrings::SaveToFile(const QString &FileName,
                                  std::optional<TRichEditEncoding> Encoding)
{
    FConverter = ConverterForFile(FileName);
    try {
        // The output is gathered in memory, so a converter that fails does so before the file is
        // touched.
        TMemoryStream bytes;
        SaveToStream(bytes, Encoding);
        // Written beside the file and renamed over it: a failed save keeps the old file.
        if (!bytes.SaveToFile(FileName))
            RaiseSaveError();
    } catch (...) {
        FConverter.reset();
        throw;
    }
}

// --- the hidden control and drawing ---

TMyRichEdit *GetHiddenRichEdit()
{
    // Made on first use and shared by all callers, so what one leaves in it the next one finds. As
    // a widget it needs a running QApplication and belongs to the GUI thread.
    static TMyRichEdit *hidden = nullptr;
    if (!hidden) {
        hidden = new TMyRichEdit();
        hidden->setObjectName(QStringLiteral("HiddenRichEdit"));
        hidden->hide();
        // A widget must not outlive the application object, so it is deleted at aboutToQuit.
        // Resetting the pointer lets a later call make a new control instead of using the deleted
        // one.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete hidden;
            hidden = nullptr;
        });
    }
    return hidden;
}

// Wraps the text to the width of Rect, draws it and returns its height in canvas units. It doesn't
// clip, so a tall text runs beyond Rect. VAlign 1 centres, 2 sets the text at the bottom, anything
// else at the top; a Resolution of 0 or less takes that of the device. The hidden control's former
// content is lost.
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
    // Widths are divided by the scale on the way in and heights multiplied on the way out. At 288
    // dpi the scale is 3: a Rect 600 wide is laid out at 200, and a layout height of 50 counts as
    // 150.
    document->setTextWidth(double(Rect.width()) / scale);
    const double height = document->size().height() * scale;
    double top = Rect.top();
    // For a Rect from top 10 to bottom 109 and a height of 40, centring gives 79 / 2, cut to 39. A
    // text taller than Rect begins above it when centred or set at the bottom.
    if (VAlign == 1)
        top = std::trunc((double(Rect.top()) + Rect.bottom() - height) / 2);
    else if (VAlign == 2)
        top = Rect.bottom() - height;
    Canvas->save();
    Canvas->translate(Rect.left(), top);
    Canvas->scale(scale, scale);
    document->drawContents(Canvas);
    Canvas->restore();
    // Empties the shared control so that the drawn text isn't held until the next call.
    edit->Clear();
    return int32_t(std::nearbyint(height));
}

} // namespace opv
