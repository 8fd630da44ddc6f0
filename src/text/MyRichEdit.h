#pragma once
#include "base/Sets.h"

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <QTextFormat>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QIODevice;
class QMenu;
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

// The character attributes of the selection or of the text typed next.
class TTextAttributes2
{
public:
    TTextAttributes2(TCustomRichEdit2 *RichEdit, TAttributeType Type);

    TREFontStyles Style() const;
    void SetStyle(TREFontStyles Value);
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
    // The attributes that are the same over the whole selection; empty for the default attributes.
    TConsistentAttributes2 ConsistentAttributes() const;

private:
    QTextCharFormat Format() const;
    void Merge(const QTextCharFormat &Format);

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
    std::function<void()> FOnSelectionChange;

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
    void Clear();
    bool Modified() const;

protected:
    virtual void SelectionChange();
    void paintEvent(QPaintEvent *Event) override;

private:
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

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;

private:
    void UpdatePopup();

    QMenu *FDefaultPopup = nullptr;
    QAction *FMIUndo = nullptr;
    QAction *FMICut = nullptr;
    QAction *FMICopy = nullptr;
    QAction *FMIPaste = nullptr;
    QAction *FMIDelete = nullptr;
    QAction *FMISelAll = nullptr;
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
    void Put(int32_t Index, const QString &Text);
    void Delete(int32_t Index);
    void Insert(int32_t Index, const QString &Text);
    void Add(const QString &Text) { Insert(Count(), Text); }
    // Reads RTF, or plain text (by its byte order mark, else Windows-1252) when the bytes are not
    // RTF or PlainText is set; "Stream konnte nicht geladen werden" when nothing can be read.
    void LoadFromStream(QIODevice &Stream);
    // "Stream konnte nicht gespeichert werden" when the stream takes not all bytes.
    void SaveToStream(QIODevice &Stream) const;

    bool PlainText = false;

private:
    TCustomRichEdit2 *FRichEdit;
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
