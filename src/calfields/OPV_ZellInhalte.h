#pragma once
// What a day cell of the week calendar shows: its unit grid, the lines inside it, one content
// entry per kind, school holiday and vacation bars, and the formats of the date texts. Lengths
// in tenths of a millimetre.
#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_Namenstage.h"
#include "calendar/TagInhalte.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

namespace opv {

class TGPFontInfo;
class TInfoTrenner;
class TMyGraphics;
class TTagGitterLinien;
class TTerminGruppe;

// The largest number of units a cell is divided into each way, as the dialogs allow.
inline constexpr int32_t ZellMaxEinheiten = 35;
// A stored number of units as painted.
inline int32_t ZellEinheiten(int32_t Value)
{
    return Value < 1 ? 1 : (Value > ZellMaxEinheiten ? ZellMaxEinheiten : Value);
}

class TZellInhalte
{
public:
    // The font argument of the design is not kept, so there is none.
    TZellInhalte();
    ~TZellInhalte();
    TZellInhalte(const TZellInhalte &) = delete;
    TZellInhalte &operator=(const TZellInhalte &) = delete;

    void Assign(const TZellInhalte &Source);
    void CopyNTInfos(const TZellInhalte &Source);
    void UpdateSize(float CellHeight, float CellWidth);

    TGPRectF GetInhRect(const TGPRectF &OutRect, const QRect &Zelle) const;
    TGPRectF GetInhRect(const TGPRectF &OutRect, TWKInhalt Inhalt) const;
    void SetInhaltInfo(TWKInhalt Inhalt, bool Anzeigen, const QRect &Zelle);
    // Linien: bit 0 left, 1 top, 2 right, 3 bottom.
    void SetInhaltInfo(TWKInhalt Inhalt,
                       bool Anzeigen,
                       int32_t Linien,
                       StringAlignment AlignmentV,
                       StringAlignment AlignmentH,
                       const QRect &Zelle);
    void SetKomplett(int32_t Width, int32_t Height);

    // The text an entry shows on a day; empty when it shows none.
    QString InhaltText(TWKInhalt Inhalt,
                       const TInfoTrenner &Trenner,
                       uint16_t Jahr,
                       uint16_t Monat,
                       uint16_t Tag) const;
    // Paints one entry into a day cell; true when it counts as painted. Colour 0 keeps the
    // entry's own colours.
    bool PaintInhalt(TMyGraphics *Graphics,
                     TWKInhalt Inhalt,
                     const TInfoTrenner &Trenner,
                     ARGB Colour,
                     uint16_t Jahr,
                     uint16_t Monat,
                     uint16_t Tag,
                     const TGPFontInfo &KalFont,
                     const TGPRectF &CellRect) const;
    void PaintFerien(TMyGraphics *Graphics,
                     const TGPRectF &CellRect,
                     uint16_t Jahr,
                     uint16_t Monat,
                     uint16_t Tag) const;
    void PaintUrlaub(TMyGraphics *Graphics,
                     TUKategorie Kategorie,
                     uint16_t Jahr,
                     uint16_t Monat,
                     uint16_t Tag,
                     const TGPRectF &CellRect) const;

    // Everything is read before any of it is taken; the name-day values come with layout
    // version 23.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    int32_t FHorzEinheiten = 7;
    int32_t FVertEinheiten = 7;
    float FEinhBreite = 0.0f;
    float FEinhHoehe = 0.0f;
    TTagGitterLinien &GitterLinien() const { return *FGitterLinien; }
    TWKInhaltInfos &InhaltInfos() const { return *FInhaltInfos; }
    TTagFerienInfos &FerienInfos() const { return *FFerienInfos; }
    TTagFerienInfo &SchulFerien() const { return *FSchulFerien; }
    bool FTageBisJahresEnde = false;
    TKWFormat FKWFormat = kwfKW;
    int32_t FKWAnzWoTag = 0;
    TMonatName FMonatName = mnKomplett;
    TMonatFormat FMonatFormat = mfName;
    bool FMonatGrossBst = false;
    TTagFormat FTagDaFormat = tfZahl;
    bool FTagDaMonat = false;
    TWoTagName FWoTagName = tnKurz2;
    bool FWoTagGrossBst = false;
    TNTArten FNTArten = ntaAlle;
    TNTReihenfolge FNTReihenfolge = ntrWieListe;
    bool FNTAlphabetisch = false;
    int32_t FNTDieErsten = 0;

private:
    TGPRectF InhaltRect(const TGPRectF &CellRect, const QRect &Zelle) const;
    // The unit rectangle of a period display in a cell; false when there is nothing to paint.
    bool FerienRect(const TTagFerienInfo &Info,
                    const TGPRectF &CellRect,
                    uint16_t Jahr,
                    uint16_t Monat,
                    uint16_t Tag,
                    TGPRectF &Rect) const;
    void PaintKanten(TMyGraphics *Graphics, const TTagInhaltInfo &Info, const TGPRectF &Rect) const;

    std::unique_ptr<TTagGitterLinien> FGitterLinien;
    std::unique_ptr<TWKInhaltInfos> FInhaltInfos;
    std::unique_ptr<TTagFerienInfos> FFerienInfos;
    std::unique_ptr<TTagFerienInfo> FSchulFerien;
};

// The weekday languages of the open calendar document, else the standard ones.
TSprachenInfo ZellInhaltTagSprachen();

} // namespace opv
