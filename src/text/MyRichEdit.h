#pragma once
#include "base/Sets.h"
#include "controls/OrvPanel.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTextEdit>
#include <QTextFormat>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QIODevice;
class QMenu;
class QMimeData;
class QPainter;
class QTextDocument;

namespace opv {

struct TRTFDocument;

enum TRichEditUnits { reuTwips, reuPixel, reuMM };
enum TREFontStyle {
    rfsBold,
    rfsItalic,
    rfsUnderline,
    rfsStrikeOut,
    rfsDotted,
    rfsSubScript,
    rfsSuperScript
};
using TREFontStyles = TSet<TREFontStyle>;
enum TConsistentAttribute2 {
    isBold,
    isBackColor,
    isColor,
    isFace,
    isItalic,
    isSize,
    isStrikeOut,
    isSubScript,
    isSuperScript,
    isUnderline,
    isProtected
};
using TConsistentAttributes2 = TSet<TConsistentAttribute2>;
enum TParaAlignment { paaLeft, paaRight, paaCenter, paaJustify };
enum TNumbStyle { nusNone, nusBullet, nusNumbers };
enum TSameParaAttribute {
    isAlignment,
    isFirstIndent,
    isLeftIndent,
    isRightIndent,
    isNumbering,
    isTabs
};
using TSameParaAttributes = TSet<TSameParaAttribute>;
enum TTabJustify { tjLeft, tjCenter, tjRight, tjDecimal, tjLine };
enum TTabFiller { tfNone, tfDotted, tfDashed, tfUnderline, tfThickLine, tfDoubleLine };
enum TAttributeType { atSelected, atDefaultText };
enum TFontPitch { fpDefault, fpVariable, fpFixed };
// The encodings of plain text in streams: the ANSI code page, UTF-8, UTF-16 little and big endian.
enum TRichEditEncoding { reeAnsi, reeUTF8, reeUTF16LE, reeUTF16BE };

// One tab stop in the control's units.
struct TRETabInfo
{
    int32_t Pos = 0;
    TTabJustify Justify = tjLeft;
    TTabFiller Filler = tfNone;
};

// The automatic text colour and the transparent background of the attributes.
inline constexpr uint32_t RichEditWindowText = 0xFF000008u;
inline constexpr uint32_t RichEditTransparent = 0x10FFFFFFu;

// Properties of the formats that carry what the text layout has no place for: lengths in twips
// and tab leaders, so that what was read is written back unchanged whatever the screen resolution
// makes of the indents, and the character set of the font.
enum TRichEditProperty : int {
    repFirstTwips = QTextFormat::UserProperty + 1,
    repLeftTwips,
    repRightTwips,
    repTabWords,
    repCharset,
    // Protected text: edits that would change it are refused unless OnProtectChange allows them.
    repProtected,
    // The font's pitch as the font table gives it: 0 default, 1 fixed, 2 variable.
    repPitch,
};
// Pixels of the document's layout per twip.
inline constexpr double RichEditPixelsPerTwip = 96.0 / 1440.0;

// The tab stop words of a paragraph, and setting them with the layout's tab positions.
QList<uint32_t> RichEditTabWords(const QTextBlockFormat &Format);
void SetRichEditTabWords(QTextBlockFormat &Format, const QList<uint32_t> &Words);
// One of the three indents (repFirstTwips, repLeftTwips, repRightTwips) in twips.
void SetRichEditIndent(QTextBlockFormat &Format, TRichEditProperty Indent, int32_t Twips);

// The tab stop word of a paragraph format: position in twips (bits 0 to 23), alignment (24 to
// 27), leader (28 to 31).
uint32_t RichEditTabWord(int32_t PosTwips, TTabJustify Justify, TTabFiller Filler);

class TCustomRichEdit2;

// The paragraph format shared by the paragraphs of a selection, lengths in twips: the start
// indent of the first line, the offset of the following lines from it, the right indent and the
// tab stop words. A mask bit is missing when the paragraphs differ in that value (the first
// paragraph's value is kept then); writing changes only the values whose bits are set.
enum TParaFormatMask : uint32_t {
    pfmStartIndent = 1u << 0,
    pfmRightIndent = 1u << 1,
    pfmOffset = 1u << 2,
    pfmTabStops = 1u << 4,
};
struct TParaFormat2
{
    uint32_t Mask = 0;
    int32_t StartIndent = 0;
    int32_t RightIndent = 0;
    int32_t Offset = 0;
    int16_t TabCount = 0;
    std::array<uint32_t, 32> Tabs {};

    bool operator==(const TParaFormat2 &) const = default;
};
// The format of the paragraphs in the editor's selection, and writing one into all of them.
TParaFormat2 GetRichEditParaFormat(const TCustomRichEdit2 &RichEdit);
void SetRichEditParaFormat(TCustomRichEdit2 &RichEdit, const TParaFormat2 &Format);

// The character attributes of the selection or of the text typed next.
class TTextAttributes2
{
public:
    TTextAttributes2(TCustomRichEdit2 *RichEdit, TAttributeType Type);

    TREFontStyles Style() const;
    void SetStyle(TREFontStyles Value);
    // Writes only the members named in Members; the others stay as each character has them.
    // Underline and dotted share one setting, as do subscript and superscript: a shared setting
    // is written only when both of its members are named.
    void SetStyle(TREFontStyles Value, TREFontStyles Members);
    // RGB as 0x00RRGGBB, or RichEditWindowText for the automatic colour.
    uint32_t Color() const;
    void SetColor(uint32_t Value);
    // RGB as 0x00RRGGBB, or RichEditTransparent for no background.
    uint32_t BkColor() const;
    void SetBkColor(uint32_t Value);
    QString Name() const;
    // Symbol fonts keep the symbol character set; any other face gets the default set.
    void SetName(const QString &Value);
    int32_t Charset() const;
    void SetCharset(int32_t Value);
    int32_t Size() const;
    void SetSize(int32_t Points);
    int32_t Height() const;
    void SetHeight(int32_t Pixels);
    // A fixed pitch asks for a fixed-pitch face where the named one is missing.
    TFontPitch Pitch() const;
    void SetPitch(TFontPitch Value);
    bool Protected() const;
    void SetProtected(bool Value);
    // The attributes that are the same over the whole selection; empty for the default attributes.
    TConsistentAttributes2 ConsistentAttributes() const;

    // Colour, name, character set, size, pitch and style. A font has neither colour nor character
    // set: those stay (the character set follows the name); a font or a text format brings bold,
    // italic, strike-out and underline, other attributes their whole style.
    void Assign(const QFont &Source);
    void Assign(const QTextCharFormat &Source);
    void Assign(const TTextAttributes2 &Source);
    void AssignTo(QFont &Target) const;
    void AssignTo(QTextCharFormat &Target) const;

private:
    QTextCharFormat Format() const;
    void Merge(const QTextCharFormat &Format);
    // Removes a property from the format of each character (not only the first one's format
    // over the whole selection) and from the format typed next.
    void ClearProperty(int32_t Property);

    TCustomRichEdit2 *FRichEdit;
    TAttributeType FType;
};

// The paragraph attributes of the paragraphs in the selection.
class TParaAttributes2
{
public:
    explicit TParaAttributes2(TCustomRichEdit2 *RichEdit);

    TParaAlignment Alignment() const;
    void SetAlignment(TParaAlignment Value);
    int32_t FirstIndent() const;
    void SetFirstIndent(int32_t Value);
    int32_t LeftIndent() const;
    void SetLeftIndent(int32_t Value);
    int32_t RightIndent() const;
    void SetRightIndent(int32_t Value);
    TNumbStyle Numbering() const;
    void SetNumbering(TNumbStyle Value);
    int32_t TabCount() const;
    TRETabInfo GetTab(int32_t Index) const;
    // Sets stop Index and keeps the others; an index past the end appends.
    void SetTab(int32_t Index, const TRETabInfo &Info);
    TSameParaAttributes SameParaAttributes() const;

private:
    QTextBlockFormat Format() const;
    void Merge(const QTextBlockFormat &Format);

    TCustomRichEdit2 *FRichEdit;
};

class TRichEditStrings;
class TRichParaFormat;

// Converts between a file's bytes and what the control reads and writes; the base converter passes
// them through unchanged.
class TConversion
{
public:
    virtual ~TConversion();
    // Reads at most BufSize bytes of Stream into Buffer: the count read, 0 at the end, -1 when the
    // stream cannot be read.
    virtual int64_t ConvertReadStream(QIODevice &Stream, char *Buffer, int64_t BufSize);
    // Writes the BufSize bytes of Buffer into Stream: the count written, -1 when it cannot.
    virtual int64_t ConvertWriteStream(QIODevice &Stream, const char *Buffer, int64_t BufSize);
};
// Makes a converter: the class of a conversion format.
using TConversionClass = std::function<std::unique_ptr<TConversion>()>;
template<class T> TConversionClass ConversionClassOf()
{
    return [] {
        return std::unique_ptr<TConversion>(std::make_unique<T>());
    };
}
// Appends a file extension (kept in lower case, without its dot) with the converter of its files
// to the program's conversion formats, which begin with "txt" and "rtf" on the base converter.
void RegisterConversionFormat(const QString &Extension, TConversionClass ConversionClass);

// The rich text editor on a text edit: character and paragraph formats as the program's RTF
// knows them, with lengths in twips, pixels or screen millimetres.
class TCustomRichEdit2 : public QTextEdit
{
public:
    explicit TCustomRichEdit2(QWidget *Parent = nullptr);
    ~TCustomRichEdit2() override;

    TTextAttributes2 &SelAttributes() { return *FSelAttributes; }
    TTextAttributes2 &DefAttributes() { return *FDefAttributes; }
    TParaAttributes2 &Paragraph() { return *FParagraph; }
    TRichEditStrings &Lines() { return *FRichEditStrings; }

    TRichEditUnits FUnits = reuMM;
    int32_t FScreenLogPixels = 96;
    // The converter of streams when the lines have none of their own.
    TConversionClass FDefaultConverter;
    std::function<void()> FOnSelectionChange;
    // The size the text needs, in the client area's pixels, whenever the laid out text changes it.
    std::function<void(const QRect &Rect)> FOnResizeRequest;
    // Asked before an edit changes protected text; the edit happens only when AllowChange is set.
    std::function<void(int32_t StartPos, int32_t EndPos, bool &AllowChange)> FOnProtectChange;
    // Asked when the control goes while the clipboard holds what was copied from it; clearing
    // SaveClipboard empties the clipboard.
    std::function<void(int32_t NumObjects, int32_t NumChars, bool &SaveClipboard)> FOnSaveClipboard;

    int32_t TwipsToUnits(int32_t Twips) const;
    int32_t UnitsToTwips(int32_t Value) const;
    void ChangeClientWidth(int32_t Width);

    int32_t SelStart() const;
    void SetSelStart(int32_t Value);
    int32_t SelLength() const;
    void SetSelLength(int32_t Value);
    QString SelText() const;
    // The position found from StartPos over Length characters, or -1.
    int32_t FindText(const QString &SearchStr,
                     int32_t StartPos,
                     int32_t Length,
                     bool WholeWord,
                     bool MatchCase) const;
    // Copies the selected text (line ends CR LF) into Buffer: at most BufSize - 1 characters and a
    // terminating zero; the number of characters copied.
    int32_t GetSelTextBuf(QChar *Buffer, int32_t BufSize) const;
    // The caret's top left in the client area's pixels; setting it puts the caret at the
    // character nearest to the point.
    QPoint CaretPos() const;
    void SetCaretPos(const QPoint &Value);
    void Clear();
    bool Modified() const;

    // Without the focus the selection is not shown.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // Scroll bars the text does not need are hidden; else they stay (those not switched off).
    bool HideScrollBars() const { return FHideScrollBars; }
    void SetHideScrollBars(bool Value);

    // True when the text from StartPos to EndPos may change: it holds no protected character
    // (a paragraph end counts with the character before it), or OnProtectChange allows it. An
    // empty range is an insertion, refused when the text inserted there would be protected.
    bool ChangeAllowed(int32_t StartPos, int32_t EndPos);

protected:
    virtual void SelectionChange();
    virtual void RequestSize(const QRect &Rect);
    // Asks OnProtectChange; without a handler the change is refused.
    virtual bool ProtectChange(int32_t StartPos, int32_t EndPos);
    // What pasting and dropping insert, after the protection of the place was asked.
    virtual void InsertMimeData(const QMimeData *Source);
    bool SelectionChangeAllowed();
    void insertFromMimeData(const QMimeData *Source) final;
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    // True when a character from StartPos to EndPos, or the text inserted at StartPos, is
    // protected.
    bool IsProtectedRange(int32_t StartPos, int32_t EndPos) const;
    // The text a key would change, or nothing for keys that change no text.
    std::optional<std::pair<int32_t, int32_t>> KeyEditRange(QKeyEvent *Event) const;
    void PaintWithoutSelection(const QRect &Rect);

    bool FHideSelection = true;
    bool FHideScrollBars = true;
    // The left button went down on a selection that holds protected text: a drag may follow.
    bool FPressOnProtected = false;
    // What was last copied from the control, while the clipboard or a drag holds it.
    mutable QPointer<QMimeData> FClipboardData;
    mutable int32_t FClipboardChars = 0;

    std::unique_ptr<TTextAttributes2> FSelAttributes;
    std::unique_ptr<TTextAttributes2> FDefAttributes;
    std::unique_ptr<TParaAttributes2> FParagraph;
    std::unique_ptr<TRichEditStrings> FRichEditStrings;
};

// The program's rich edit: its text as one RTF string, the soft hyphen key and the German
// context menu.
class TMyRichEdit : public TCustomRichEdit2
{
public:
    explicit TMyRichEdit(QWidget *Parent = nullptr);
    ~TMyRichEdit() override;

    // The text in the control's RTF dialect (Windows-1252 with \'hh and \uN?, formats restated
    // after every \pard); setting it loads it through the renderer's reader and clears undo.
    QByteArray FormatedText() const;
    void SetFormatedText(const QByteArray &Value);

    QMenu *DefaultPopup() const { return FDefaultPopup; }

    // The ruler that shows the paragraph format at the caret (not owned).
    TRichParaFormat *RichParaFormat() const { return FRichParaFormat; }
    // The width the text is laid out in: the client area less the document's margins.
    int32_t TextAreaWidth() const;
    // The guide line of a ruler drag, in pixels from the text's left edge (-1: none); drawn over
    // the text at the next paint.
    int32_t GuideLine() const { return FGuideLine; }
    void SetGuideLine(int32_t X);

protected:
    void SelectionChange() override;
    void keyPressEvent(QKeyEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    friend class TRichParaFormat;
    void UpdatePopup();

    TRichParaFormat *FRichParaFormat = nullptr;
    int32_t FGuideLine = -1;

    QMenu *FDefaultPopup = nullptr;
    QAction *FMIUndo = nullptr;
    QAction *FMICut = nullptr;
    QAction *FMICopy = nullptr;
    QAction *FMIPaste = nullptr;
    QAction *FMIDelete = nullptr;
    QAction *FMISelAll = nullptr;
};

enum TDownObj { doNone, doFirst, doNext, doLeft, doRight, doTabs };

// The ruler above a rich edit: a centimetre scale as wide as the editor's text, the indent
// handles of the paragraph at the caret and a strip of tab stops, all written into the editor's
// selection at once.
class TRichParaFormat : public TCustomOrvPanel
{
public:
    explicit TRichParaFormat(QWidget *Parent = nullptr);
    ~TRichParaFormat() override;

    TMyRichEdit *Associate() const { return FRichEdit; }
    void SetAssociate(TMyRichEdit *Value);
    // Reads as the drawing's width (the text width and the indents on both sides).
    int32_t TextWidth() const { return FBufferWidth; }
    void SetTextWidth(int32_t Value);
    int32_t Offset() const { return FOffset; }
    void SetOffset(int32_t Value);
    // Shows the paragraph format at the editor's caret anew.
    void Refresh();

    // Pixels per inch of the scale.
    int32_t FScreenLogPixels = 96;

    // A tab mark of the strip; Twips is the stop's position as read (-1 once added or moved),
    // by which a mark finds its stop word again.
    struct TTabMark
    {
        int32_t Pos = 0;
        TTabJustify Justify = tjLeft;
        TTabFiller Filler = tfNone;
        QRect Rect;
        int32_t Twips = -1;
    };

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void PaintContents(QPainter &Painter) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    int32_t PixelsToTwips(int32_t Pixels) const;
    int32_t TwipsToPixels(int32_t Twips) const;
    bool HasEditor() const;
    void UpdateGeometry();
    void ReadFormat();
    void UpdateRegions();
    void PaintBuffer();
    int32_t Snap(int32_t X) const;
    bool InTabStrip(const QPoint &Point) const;
    void SetLine(int32_t X);
    void WriteTabs();
    void WriteFormat();
    void ShowTabsPopup(const QPoint &At, TTabJustify Justify, TTabFiller Filler);
    void TabsPopupClick(int32_t Item);

    TMyRichEdit *FRichEdit = nullptr;
    TParaFormat2 FParaFormat;
    QRect FRulerRect;
    QRect FTabRect;
    int32_t FIndent = 6;
    int32_t FOffset = 0;
    QImage FBuffer;
    int32_t FBufferWidth = 0;
    QRegion FRgnFirst;
    QRegion FRgnNext;
    QRegion FRgnLeft;
    QRegion FRgnRight;
    int32_t FPosFirst = 0;
    int32_t FPosLeft = 0;
    int32_t FPosRight = 0;
    std::vector<TTabMark> FTabInfos;
    std::vector<int32_t> FRaster;
    TDownObj FDownObj = doNone;
    int32_t FLinePos = 0;
    int32_t FTabIndex = -1;
    TTabJustify FNewJustify = tjLeft;
    TTabFiller FNewFiller = tfNone;
    QMenu *FTabsPopup = nullptr;
    std::array<QAction *, 10> FTabsPopupItems {};
};

// The control's text line by line.
class TRichEditStrings
{
public:
    explicit TRichEditStrings(TCustomRichEdit2 *RichEdit)
        : FRichEdit(RichEdit)
    {
    }

    int32_t Count() const;
    // The whole line, however long.
    QString Get(int32_t Index) const;
    // Put and Delete leave protected lines as they are; Insert raises "Fehler beim Einfügen einer
    // Zeile in RichEdit" when the line cannot go in.
    void Put(int32_t Index, const QString &Text);
    void Delete(int32_t Index);
    void Insert(int32_t Index, const QString &Text);
    void Add(const QString &Text) { Insert(Count(), Text); }
    // Reads RTF, or plain text when the bytes are not RTF or PlainText is set: in Encoding, else
    // in the encoding its byte order mark names, else in Windows-1252. The bytes come through
    // the lines' converter, else through a new one of the control's default converter. What
    // cannot be read raises "Stream konnte nicht geladen werden" and leaves the text as it was.
    void LoadFromStream(QIODevice &Stream, std::optional<TRichEditEncoding> Encoding = {});
    // Writes RTF, or in PlainText the text in Encoding (else in the encoding last read) after
    // its byte order mark, Windows-1252 without one; "Stream konnte nicht gespeichert werden"
    // when not all bytes go out.
    void SaveToStream(QIODevice &Stream, std::optional<TRichEditEncoding> Encoding = {}) const;
    // The same through a file, with the converter of the conversion format of the file's
    // extension ("txt" for any other). A failed save keeps the file that was there.
    void LoadFromFile(const QString &FileName, std::optional<TRichEditEncoding> Encoding = {});
    void SaveToFile(const QString &FileName, std::optional<TRichEditEncoding> Encoding = {});
    // The encoding of the text read last; nothing before anything was read.
    std::optional<TRichEditEncoding> Encoding() const { return FEncoding; }

    bool PlainText = false;

private:
    // The lines' converter, else a new one of the control's default converter kept in Own.
    TConversion &Converter(std::unique_ptr<TConversion> &Own) const;

    TCustomRichEdit2 *FRichEdit;
    std::unique_ptr<TConversion> FConverter;
    std::optional<TRichEditEncoding> FEncoding;
};

// The document of a rich edit from a parsed RTF text, and back in the control's dialect.
void RTFToRichEditDocument(const TRTFDocument &Source, QTextDocument &Document);
QByteArray RichEditDocumentToRTF(const QTextDocument &Document);

// The one hidden rich edit the font dialogs draw their previews through.
TMyRichEdit *GetHiddenRichEdit();

// Draws RTF into Rect of Canvas at Resolution dots per inch (0: the device's), aligned
// vertically at the top (0), centre (1) or bottom (2); the drawn height in pixels.
int32_t DrawRichText(QPainter *Canvas,
                     const QByteArray &Text,
                     const QRect &Rect,
                     int32_t Resolution,
                     int32_t VAlign);

} // namespace opv
