#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"
#include "base/TypedStream.h"
#include "calendar/OPV_TagDaten.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <memory>

namespace opv {

class TFillInfo;
class TGPFontInfo;
class TMyGraphics;
class TReader;
class TStrings;
class TWriter;

// A calendar field's note for one day: a text with its own font values where set, and the fill
// of the day cell.
class TNotizInfo
{
public:
    TNotizInfo();
    explicit TNotizInfo(TReader &reader);
    explicit TNotizInfo(const TNotizInfo &source);
    ~TNotizInfo();
    TNotizInfo &operator=(const TNotizInfo &) = delete;

    // Every value, the fill by a deep copy.
    void Assign(const TNotizInfo &source);
    void FillCellPart(TMyGraphics &graphics, const TGPRectF &inhRect) const;
    // Draws FText (not outStr) in the field's font with the note's own values where set.
    void PaintText(TMyGraphics &graphics,
                   const TGPFontInfo &fontInfo,
                   const QString &outStr,
                   const TGPRectF &outRect,
                   StringAlignment alignmentH,
                   StringAlignment alignmentV,
                   float angle) const;
    // Takes the values over only when the whole record was read.
    void Read(TReader &reader);
    void Write(TWriter &writer) const;

    TDateTime FDatum = 0;
    QString FText;
    bool FSArtEigen = false;
    QString FSArt = QStringLiteral("Arial");
    bool FSGroesseEigen = false;
    float FSGroesse = 10;
    bool FSStyleEigen = false;
    TFontStyles FSStyle;
    bool FSFarbeEigen = false;
    ARGB FSFarbe = 0xFF0000FF;
    std::unique_ptr<TFillInfo> FFuellung; // owned

private:
    struct TLeer
    {
    };
    explicit TNotizInfo(TLeer);
};

// A calendar field's notes, one per day, by day. In the layout: Int count, then the notes.
class TNotizen : public TTagDaten<TNotizInfo>
{
public:
    TNotizen();

    void AddNotiz(TNotizInfo *notiz) { AddItem(notiz); }
    void DelNotiz(TNotizInfo *notiz) { DelItem(notiz); }
    void DelOldNotizen() { DelOld(); }
    void FillCellPart(TMyGraphics &graphics, const TGPRectF &inhRect, TDateTime datum) const;
    // The note of the whole day, or nullptr.
    TNotizInfo *FindNotiz(TDateTime datum) const { return FindItem(datum); }
    QString GetNotizText(uint16_t tag, uint16_t monat, uint16_t jahr) const;
    void PaintText(TMyGraphics &graphics,
                   const TGPFontInfo &fontInfo,
                   const QString &outStr,
                   const TGPRectF &outRect,
                   StringAlignment alignmentH,
                   StringAlignment alignmentV,
                   float angle,
                   uint16_t tag,
                   uint16_t monat,
                   uint16_t jahr) const;
    void Read(TReader &reader);
};

} // namespace opv
