/*
 * Draws text whose letters are placed one by one as shapes of a graphic font. LayoutText turns the
 * text into positioned characters, which PaintGraphicText keeps in FTextChars together with the
 * rectangle they were made for and reuses until that rectangle changes or ResetTextChars drops
 * them. The outlines gathered along the way in FCharBounds serve the focus display. A separate
 * group of methods edits the curve the text runs along: DrawEditTextPath sets FTextRect, which the
 * mouse methods then work with, so it has to run before them.
 */
#include "fields/FeldGrafikText.h"

#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "pictures/BildSchalter.h"
#include "text/TextInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace opv {

namespace {

// The size the base gives a new field made by a click.
constexpr float NeueFeldGroesse = 500;

// Created on first use, so it can be set from any start-up code regardless of the order in which
// static objects are built. It starts empty, which _Read tests before calling it.
TGrafikSchriftErsatz &Ersatz()
{
    static TGrafikSchriftErsatz ersatz;
    return ersatz;
}

// Gives the numbers CreateTextChars takes: 0 for near, 1 for centre, 2 for far. Values outside the
// enumeration count as near.
int32_t AlignmentOrdinal(StringAlignment Alignment)
{
    switch (Alignment) {
    case StringAlignmentCenter:
        return 1;
    case StringAlignmentFar:
        return 2;
    default:
        return 0;
    }
}

// ToIndex is the entry's place in the finished list: moving 1 to 3 in A B C D gives A C D B. The
// entry is copied before erase destroys it, and indices outside the list change nothing.
template<class T> void MoveEntry(std::vector<T> &List, int32_t FromIndex, int32_t ToIndex)
{
    const auto n = int32_t(List.size());
    if (FromIndex < 0 || FromIndex >= n || ToIndex < 0 || ToIndex >= n || FromIndex == ToIndex)
        return;
    T entry = List[size_t(FromIndex)];
    List.erase(List.begin() + FromIndex);
    List.insert(List.begin() + ToIndex, entry);
}

template<class T> void DeleteEntry(std::vector<T> &List, int32_t Index)
{
    if (Index >= 0 && Index < int32_t(List.size()))
        List.erase(List.begin() + Index);
}

// An index out of range is pulled to the nearer end: in a list of three, -1 inserts at the front
// and 9 appends.
template<class T> void InsertEntry(std::vector<T> &List, int32_t Index, const T &Entry)
{
    const auto at = std::clamp<int32_t>(Index, 0, int32_t(List.size()));
    List.insert(List.begin() + at, Entry);
}

// One pen serves all fields. The second static exists for its initialiser, which sets the dash
// style once; the pen must be declared before it because the lambda uses it.
TGPPen &EditorFramePen()
{
    static TGPPen pen(0xFF808080u, 0);
    static const bool dashed = [] {
        pen.SetDashStyle(DashStyleDash);
        return true;
    }();
    (void)dashed;
    return pen;
}

} // namespace

// Has to be set before documents are read, since _Read asks for a replacement at the moment it
// misses a font.
void SetGrafikSchriftErsatz(TGrafikSchriftErsatz Value)
{
    Ersatz() = std::move(Value);
}

// The pool's first font may be missing, so painting and measuring test FGraphicFont. FTextInfo and
// FCharBounds, in contrast, are created in both constructors and used without a test.
TFeldGrafikText::TFeldGrafikText(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftGrafikText, Bereich, PosX, PosY, Preview)
    , FGraphicFont(GraphicsFontsPool().First())
    , FTextInfo(std::make_unique<TTextInfo>())
    , FCharBounds(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    FCanRotate = true;
}

// The copy gets its own text info and path object, so editing its curve leaves the source alone.
// FCharBounds starts empty and is filled by the first painting.
TFeldGrafikText::TFeldGrafikText(const TFeldGrafikText &Source,
                                 TCopyKind Kind,
                                 float OffsetX,
                                 float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
    , FTextInfo(std::make_unique<TTextInfo>())
    , FCharBounds(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    AssignGrafikTextValues(Source);
}

TFeldGrafikText::~TFeldGrafikText() = default;

// The laid-out characters are not copied but dropped: they follow from the values above and are
// made again at the next painting.
void TFeldGrafikText::AssignGrafikTextValues(const TFeldGrafikText &Source)
{
    FText = Source.FText;
    FGraphicFont = Source.FGraphicFont;
    FFontSize = Source.FFontSize;
    FLineSpace = Source.FLineSpace;
    FTextInfo->Assign(*Source.FTextInfo);
    FCharRotate = Source.FCharRotate;
    FCharMaxRotate = Source.FCharMaxRotate;
    FCharRotates = Source.FCharRotates;
    FCharOffset = Source.FCharOffset;
    FCharMaxOffsetX = Source.FCharMaxOffsetX;
    FCharMaxOffsetY = Source.FCharMaxOffsetY;
    FCharOffsets = Source.FCharOffsets;
    FTextChars.reset();
}

void TFeldGrafikText::EndChanging(bool DoOffset)
{
    // The base gives a field of no size made by a click its default size, in which the default
    // text at its default height does not fit: such a field is made as large as its text. A
    // drag up or to the left gives a negative size, which is no click.
    if (FChanging && FIstNeu && std::abs(FWinRect.Width) <= 20 && std::abs(FWinRect.Height) <= 20) {
        // The size is set before the base ends the change, so that the base meets a field which
        // already has one. Text measuring 620 by 180 gives a field of 620 by 500. Without text or
        // font the measure is zero and the base's default applies.
        const TGPSizeF text = TextGroesse();
        if (text.Width > 0 && text.Height > 0) {
            FWinRect.Width = std::max(NeueFeldGroesse, text.Width);
            FWinRect.Height = std::max(NeueFeldGroesse, text.Height);
        }
    }
    TFeldFlaeche::EndChanging(DoOffset);
}

// Returns a zero size when there is no font, no visible text or no character laid out; EndChanging
// takes that as nothing to fit.
TGPSizeF TFeldGrafikText::TextGroesse() const
{
    if (!FGraphicFont || FText.trimmed().isEmpty())
        return {};
    // Laid out as one block in a rectangle of room enough, from its top left corner.
    const TGPRectF platz {0, 0, 1e6f, 1e6f};
    const std::unique_ptr<TGraphicTextChars> zeichen
        = FGraphicFont->CreateTextChars(platz, FText, FLineSpace, 0, 0, FFontSize);
    if (!zeichen || zeichen->empty())
        return {};
    // The minima start at the far edge of the room and the maxima at zero, so the first corner
    // replaces the starting values.
    float links = platz.Width;
    float oben = platz.Height;
    float rechts = 0;
    float unten = 0;
    for (const auto &c : *zeichen)
        for (const TGPPointF &ecke : c->Corners(platz)) {
            links = std::min(links, ecke.X);
            oben = std::min(oben, ecke.Y);
            rechts = std::max(rechts, ecke.X);
            unten = std::max(unten, ecke.Y);
        }
    // The text keeps its place on both sides: as much room again as it starts from the left,
    // the distance and the outline all round.
    TGPRectF innen {0, 0, 1000, 1000};
    AdjustInnerRect(innen);
    // The 1000 square is a probe for what AdjustInnerRect takes away. If it shrinks to 980 and
    // FAbstand is 15, the margin is 20 + 30 = 50. PaintGraphicText subtracts the same two amounts,
    // so the text fits again.
    const float rand = std::max(0.0f, 1000 - innen.Width) + 2 * std::max(0.0f, FAbstand);
    // Letters reaching from 10 to 400 need 410, and with a margin of 50 the field becomes 460
    // wide.
    return {std::ceil(rechts + links) + rand, std::ceil(unten + oben) + rand};
}

void TFeldGrafikText::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *text = dynamic_cast<const TFeldGrafikText *>(&Source))
        AssignGrafikTextValues(*text);
    // Needed for a source of another kind too, since the base values just copied can alter the
    // picture. AssignGrafikTextValues drops the characters but not the show bitmap.
    ResetTextChars();
}

// ----- stream -----

void TFeldGrafikText::_Write(TWriter &Writer) const
{
    // The order of the values below is the file format and must match _Read step by step; the tag
    // is consumed before _Read is called.
    Writer.WriteInteger(FeldTag(ftGrafikText));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteString(FText);
    // The font is stored by its file name. Without a font an empty name is written, and _Read then
    // keeps the font the field already has.
    Writer.WriteString(FGraphicFont ? FGraphicFont->Filename() : QString());
    Writer.WriteFloat(FFontSize);
    Writer.WriteFloat(FLineSpace);
    FTextInfo->Write(Writer);
    Writer.WriteBoolean(FCharRotate);
    Writer.WriteFloat(FCharMaxRotate);
    WriteSingleArray(Writer, FCharRotates);
    Writer.WriteBoolean(FCharOffset);
    Writer.WriteFloat(FCharMaxOffsetX);
    Writer.WriteFloat(FCharMaxOffsetY);
    WritePointFArray(Writer, FCharOffsets);
}

void TFeldGrafikText::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FText = Reader.ReadString();
    const QString fontName = Reader.ReadString();
    FFontSize = ReadFeldLaenge(Reader);
    FLineSpace = float(Reader.ReadFloat());
    FTextInfo->Read(Reader);
    FCharRotate = Reader.ReadBoolean();
    FCharMaxRotate = float(Reader.ReadFloat());
    ReadSingleArray(Reader, FCharRotates);
    FCharOffset = Reader.ReadBoolean();
    FCharMaxOffsetX = float(Reader.ReadFloat());
    FCharMaxOffsetY = float(Reader.ReadFloat());
    ReadPointFArray(Reader, FCharOffsets);
    // The name is only looked up among the loaded fonts, never taken as a file.
    if (!fontName.isEmpty()) {
        // First the font itself, then the registered replacement, which gets the text as well, and
        // last the pool's first font. The result may be null; painting then leaves the text out.
        if (TGraphicFont *font = GraphicsFontsPool().FindFont(fontName))
            FGraphicFont = font;
        else if (Ersatz())
            FGraphicFont = Ersatz()(fontName, FText);
        else
            FGraphicFont = GraphicsFontsPool().First();
    }
    ResetTextChars();
}

// ----- values -----

QString TFeldGrafikText::GetText(int32_t, int32_t) const
{
    // Both arguments are ignored, as the field has a single text.
    return FText;
}

// An unchanged text returns early, which keeps the layout and the bitmap and spares updating the
// inspector.
void TFeldGrafikText::SetText(const QString &Value)
{
    if (Value == FText)
        return;
    FText = Value;
    ResetTextChars();
    UpdateInspektorNode();
}

// Null is allowed. LayoutText does not test for it, so its callers have to.
void TFeldGrafikText::SetGraphicFont(TGraphicFont *Value)
{
    FGraphicFont = Value;
    ResetTextChars();
}

void TFeldGrafikText::SetFontSize(float Value)
{
    FFontSize = Value;
    ResetTextChars();
}

void TFeldGrafikText::SetLineSpace(float Value)
{
    FLineSpace = Value;
    ResetTextChars();
}

void TFeldGrafikText::SetCharRotate(bool Value)
{
    FCharRotate = Value;
    ResetTextChars();
}

void TFeldGrafikText::SetCharRotates(const std::vector<float> &Value)
{
    FCharRotates = Value;
    ResetTextChars();
}

void TFeldGrafikText::SetCharOffset(bool Value)
{
    FCharOffset = Value;
    ResetTextChars();
}

void TFeldGrafikText::SetCharOffsets(const std::vector<TGPPointF> &Value)
{
    FCharOffsets = Value;
    ResetTextChars();
}

void TFeldGrafikText::CharOffsetsAdd(const TGPPointF &Offset)
{
    FCharOffsets.push_back(Offset);
}

// A negative count empties the list. Added entries are zero offsets, which leave their characters
// in place.
void TFeldGrafikText::CharOffsetsAnzahl(int32_t Anzahl)
{
    FCharOffsets.resize(size_t(std::max(Anzahl, 0)), TGPPointF {0, 0});
}

void TFeldGrafikText::CharOffsetsDelete(int32_t Index)
{
    DeleteEntry(FCharOffsets, Index);
}

void TFeldGrafikText::CharOffsetsInsert(const TGPPointF &Offset, int32_t Index)
{
    InsertEntry(FCharOffsets, Index, Offset);
}

void TFeldGrafikText::CharOffsetsMove(int32_t FromIndex, int32_t ToIndex)
{
    MoveEntry(FCharOffsets, FromIndex, ToIndex);
}

void TFeldGrafikText::CharRotatesAdd(float Rotate)
{
    FCharRotates.push_back(Rotate);
}

void TFeldGrafikText::CharRotatesAnzahl(int32_t Anzahl)
{
    FCharRotates.resize(size_t(std::max(Anzahl, 0)), 0.0f);
}

void TFeldGrafikText::CharRotatesDelete(int32_t Index)
{
    DeleteEntry(FCharRotates, Index);
}

// The index comes first here but last in CharOffsetsInsert. Since int and float convert into each
// other silently, swapped arguments would still compile.
void TFeldGrafikText::CharRotatesInsert(int32_t Index, float Rotate)
{
    InsertEntry(FCharRotates, Index, Rotate);
}

void TFeldGrafikText::CharRotatesMove(int32_t FromIndex, int32_t ToIndex)
{
    MoveEntry(FCharRotates, FromIndex, ToIndex);
}

// Both caches have to go: with the bitmap left standing the old text would still be shown, and
// with the characters left standing a new bitmap would be drawn from the old layout. FCharBounds
// is renewed together with the next layout.
void TFeldGrafikText::ResetTextChars()
{
    FreeShowBitmap();
    FTextChars.reset();
}

bool TFeldGrafikText::CanEditTextPath() const
{
    return FTextInfo->CanEditTextPath();
}

void TFeldGrafikText::FreeMoveBitmap()
{
    // Noted before the base call, so the decision below does not depend on what the base does with
    // the flag.
    const bool sizeChanged = FSizeChanged;
    TFeldFlaeche::FreeMoveBitmap();
    if (sizeChanged)
        FreeShowBitmap();
}

// ----- alignment: with Shift the text follows the field -----

void TFeldGrafikText::MoveLeft(bool Shift)
{
    TFeldFlaeche::MoveLeft(Shift);
    // The alignment is part of the layout, so changing it needs a reset. Without Shift the text
    // keeps its alignment within the field.
    if (Shift) {
        FTextInfo->SetHorzAlignment(StringAlignmentNear);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveHCenter(bool Shift)
{
    TFeldFlaeche::MoveHCenter(Shift);
    if (Shift) {
        FTextInfo->SetHorzAlignment(StringAlignmentCenter);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveRight(bool Shift)
{
    TFeldFlaeche::MoveRight(Shift);
    if (Shift) {
        FTextInfo->SetHorzAlignment(StringAlignmentFar);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveTop(bool Shift)
{
    TFeldFlaeche::MoveTop(Shift);
    if (Shift) {
        // LayoutText passes the vertical alignment to the block layout alone; text running along a
        // path does not use it.
        FTextInfo->FAlignmentV = StringAlignmentNear;
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveVCenter(bool Shift)
{
    TFeldFlaeche::MoveVCenter(Shift);
    if (Shift) {
        FTextInfo->FAlignmentV = StringAlignmentCenter;
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveBottom(bool Shift)
{
    TFeldFlaeche::MoveBottom(Shift);
    if (Shift) {
        FTextInfo->FAlignmentV = StringAlignmentFar;
        ResetTextChars();
    }
}

// ----- layout and painting -----

void TFeldGrafikText::AddDancing(TGraphicTextChars &Chars) const
{
    // A switched-on list without entries adds nothing.
    if (FCharRotate && !FCharRotates.empty())
        for (size_t i = 0; i < Chars.size(); ++i)
            Chars[i]->SetRotate(Chars[i]->Rotate() + FCharRotates[i % FCharRotates.size()]);
    // The list repeats over the text: with three entries the character at index 7 takes entry 7 %
    // 3 = 1. The test for an empty list also prevents a division by zero. Offsets are added to the
    // places the layout chose, so this must run once per layout.
    if (FCharOffset && !FCharOffsets.empty())
        for (size_t i = 0; i < Chars.size(); ++i) {
            const TGPPointF &offset = FCharOffsets[i % FCharOffsets.size()];
            Chars[i]->SetCenter(Chars[i]->CenterX() + offset.X, Chars[i]->CenterY() + offset.Y);
        }
}

// Places the text either along the curve or as a block in Rect. The caller makes sure that a font
// is set. WholeLineOnPath forces the curve even for text with line breaks; the curve editor needs
// this to show the text on the line being edited.
std::unique_ptr<TGraphicTextChars> TFeldGrafikText::LayoutText(const TGPRectF &Rect,
                                                               bool WholeLineOnPath)
{
    std::unique_ptr<TGraphicTextChars> chars;
    const int32_t alignH = AlignmentOrdinal(FTextInfo->AktAlignmentH());
    // Either kind of line break makes the text a block, and a block is laid out in rows even if a
    // curved or vertical direction is set.
    const bool block = FText.contains(QLatin1Char('\r')) || FText.contains(QLatin1Char('\n'));
    if (WholeLineOnPath || (!block && FTextInfo->FTextRichtung == trGeschwungen)) {
        const std::unique_ptr<TGPGraphicsPath> path = FTextInfo->CreatePath(Rect, FFontSize / 2);
        chars = FGraphicFont->CreateTextChars(*path, alignH, FTextInfo->FRotateChars, FFontSize,
                                              FText, Rect);
    } else {
        QString text = FText;
        // Vertical text is a block with one letter per row: "ABC" becomes "A\rB\rC".
        if (!block && FTextInfo->FTextRichtung == trSenkrecht) {
            QStringList letters;
            for (const QChar c : FText)
                letters << QString(c);
            text = letters.join(QLatin1Char('\r'));
        }
        chars = FGraphicFont->CreateTextChars(
            Rect, text, FLineSpace, AlignmentOrdinal(FTextInfo->FAlignmentV), alignH, FFontSize);
    }
    // Done after both branches, so the extra turns and offsets apply on a curve as well as in a
    // block.
    AddDancing(*chars);
    return chars;
}

void TFeldGrafikText::PaintGraphicText(TMyGraphics *Graphics, const TGPRectF &Rect)
{
    if (FText.trimmed().isEmpty() || !FGraphicFont)
        return;
    TGPRectF rect = Rect;
    AdjustInnerRect(rect);
    // The distance comes off on both sides: 500 wide with a distance of 20 leaves 460. If nothing
    // is left, the text is not drawn.
    if (FAbstand > 0) {
        rect.X += FAbstand;
        rect.Y += FAbstand;
        rect.Width -= 2 * FAbstand;
        rect.Height -= 2 * FAbstand;
    }
    if (!(rect.Width > 0) || !(rect.Height > 0))
        return;
    // The rectangle is the key of the cached layout, so a resized field is laid out again even if
    // nobody called ResetTextChars.
    if (!FTextChars || !SameGPRectF(rect, FCharsRect)) {
        FTextChars = LayoutText(rect, false);
        FCharsRect = rect;
        // Emptied first, or the outlines of the previous layout would remain in the focus display.
        FCharBounds->Reset();
        for (const std::unique_ptr<TGraphicTextChar> &c : *FTextChars)
            c->AddChar(*FCharBounds, rect);
    }
    TGPGraphicsStateKeeper keeper(*Graphics);
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    // The clip is set between the two rotations: it turns with the field but not with the text's
    // own angle, so slanted text is cut at the field's edges.
    Graphics->IntersectClip(rect);
    if (const float angle = FTextInfo->AktAngle(); angle != 0)
        Graphics->RotateTransform(-angle);
    for (const std::unique_ptr<TGraphicTextChar> &c : *FTextChars)
        c->DrawChar(Graphics, rect);
}

// The text is drawn directly for output, or while the field is selected without a show bitmap. The
// area fill comes first so that the letters lie on top.
void TFeldGrafikText::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv()) {
        PaintFlaeche(Graphics, FRelRect, FAngle);
        PaintGraphicText(Graphics, FRelRect);
    } else {
        PaintShowBitmap(Graphics);
    }
    Graphics->Restore(state);
}

void TFeldGrafikText::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintGraphicText(Graphics, FRelRect);
}

void TFeldGrafikText::DrawFocusRect(bool Scaling)
{
    if (!SelectedOrGroup())
        return;
    TFeldBasis::DrawFocusRect(Scaling);
    // The outlines exist once PaintGraphicText has laid out the text; until then the base's frame
    // is enough.
    if (FCharBounds->GetPointCount() == 0)
        return;
    // Transform changes the path itself, and FCharBounds must stay relative to the field's centre
    // for the next call.
    const std::unique_ptr<TGPGraphicsPath> path = FCharBounds->Clone();
    TGPMatrix matrix;
    // Moves the outlines to the field's centre: a field at 100, 200 of size 400 by 100 has it at
    // 300, 250. GDI+ puts later matrix steps in front by default, so the points are turned about
    // their own origin first and moved afterwards.
    matrix.Translate(FWinRect.X + FWinRect.Width / 2, FWinRect.Y + FWinRect.Height / 2);
    // Painting turns twice about the same centre, by the field's angle and then the text's, which
    // equals one turn by the sum.
    const float angle = FAngle + FTextInfo->AktAngle();
    if (angle != 0)
        matrix.Rotate(-angle);
    path->Transform(&matrix);
    DrawXorPath(*path);
}

// ----- text-path editing -----

void TFeldGrafikText::DrawEditTextPath(TMyGraphics *Graphics, bool ShowText, float Scale)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    // Kept in a member because the mouse methods measure against the rectangle drawn last.
    FTextRect = FRelRect;
    AdjustInnerRect(FTextRect);
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    if (ShowText && FGraphicFont && !FText.trimmed().isEmpty()) {
        // Ends with this block, so neither the clip nor the text's angle affects the frame and the
        // curve drawn below.
        TGPGraphicsStateKeeper keeper(*Graphics);
        Graphics->IntersectClip(FTextRect);
        // Laid out anew and not stored in FTextChars, since this layout on the curve can differ
        // from the one PaintGraphicText shows.
        const std::unique_ptr<TGraphicTextChars> chars = LayoutText(FTextRect, true);
        if (const float angle = FTextInfo->AktAngle(); angle != 0)
            Graphics->RotateTransform(-angle);
        for (const std::unique_ptr<TGraphicTextChar> &c : *chars)
            c->DrawChar(Graphics, FTextRect);
    }
    Graphics->DrawRectangle(&EditorFramePen(), FTextRect);
    // The size passed shrinks as the view is enlarged: a scale of 2 gives 25. A scale of zero or
    // less falls back to 50 instead of dividing by it.
    FTextInfo->DrawPath(Graphics, FTextRect, Scale > 0 ? 50 / Scale : 50);
    Graphics->Restore(state);
}

// Mouse positions are converted to field coordinates first, as FTextRect is given in them. The
// three mouse methods share FAktCtrlPoint, so pressing and dragging refer to the same point.
int32_t TFeldGrafikText::EditTextPathMouseMove(const TGPPointF &MousePos,
                                               bool AddPoint,
                                               bool DelPoint,
                                               float Scale)
{
    return TextPfadMausBewegung(*FTextInfo, FTextRect, PointToFieldCoords(MousePos), AddPoint,
                                DelPoint, Scale, FAktCtrlPoint);
}

// When the helper returns false, the layout and the view are left alone and the caller gets false
// too.
bool TFeldGrafikText::EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint)
{
    if (!TextPfadMausDruck(*FTextInfo, FTextRect, PointToFieldCoords(MousePos), AddPoint, DelPoint,
                           FAktCtrlPoint))
        return false;
    ResetTextChars();
    Invalidate();
    return true;
}

void TFeldGrafikText::EditTextPathPointMove(const TGPPointF &MousePos)
{
    if (!TextPfadPunktZiehen(*FTextInfo, FTextRect, PointToFieldCoords(MousePos), FAktCtrlPoint))
        return;
    // The layout goes first, then the repaint is requested, so that the next painting follows the
    // moved curve.
    ResetTextChars();
    Invalidate();
}

// No extra readers are needed, since this field's record holds everything as typed values.
void RegisterFeldGrafikText()
{
    RegisterFeldKlasse(ftGrafikText, StandardFeldKlasse<TFeldGrafikText>());
}

} // namespace opv
