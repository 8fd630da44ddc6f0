// The contents of the week calendar's day cells: texts, fills, moon phases with times, edge
// lines, holiday bars, and the record the field stores for each date row and column.
#include "calfields/OPV_ZellInhalte.h"

#include "base/DateTime.h"
#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_Moonstuff.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "calendar/TagRaster.h"
#include "calfields/OPV_FeldKalBasis.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "document/KalZellTeile.h"
#include "document/LayoutKalender.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace opv {

namespace {

// The first of holiday, special day and festival found on the day decides.
bool zellInhalteHervorgehoben(uint16_t Jahr, uint16_t Monat, uint16_t Tag)
{
    // Must come first: FeiertagAm and SondertagAm get no year, so they answer for whichever year
    // was refreshed last.
    AktualisiereFeiertage(Jahr, false);
    if (const TFeiertagInfo *feiertag = FeiertagAm(Tag, Monat))
        return feiertag->FHervorheben;
    if (const TFeiertagInfo *sondertag = SondertagAm(Tag, Monat))
        return sondertag->FHervorheben;
    // Festivals are looked up by appointment group and with the year passed in, unlike the two
    // lookups above.
    if (const TFesttagInfo *festtag = FesttagAm(KalTextUmgebung().TerminGruppe, Tag, Monat, Jahr))
        return festtag->FHervorheben;
    return false;
}

// Weekdays count from Monday as 0, so 5 is Saturday and 6 is Sunday. Highlighting is tested first,
// so a highlighted holiday on a Sunday gives ftFeiertag, not ftSonntag.
TSchemeDayKind zellInhalteTagArt(int WoTag, bool Hervorgehoben)
{
    if (Hervorgehoben)
        return ftFeiertag;
    if (WoTag == 5)
        return ftSamstag;
    if (WoTag == 6)
        return ftSonntag;
    return ftNormal;
}

// Picks the most specific fill that is in use, falling back step by step. A highlighted Saturday
// whose holiday fill is not in use still gets the Saturday fill, and failing that the normal one.
// The result is null when no fill applies.
TFillInfo *zellInhalteTagFuellung(const TTagInhaltInfo &Info, int WoTag, bool Hervorgehoben)
{
    TFillInfo *fuellung = Info.FuellungNo().Verwenden() ? Info.FuellungNo().Fuellung() : nullptr;
    if (Hervorgehoben && Info.FuellungFe().Verwenden())
        return Info.FuellungFe().Fuellung();
    if (WoTag == 5 && Info.FuellungSa().Verwenden())
        return Info.FuellungSa().Fuellung();
    if (WoTag == 6 && Info.FuellungSo().Verwenden())
        return Info.FuellungSo().Fuellung();
    return fuellung;
}

// Accepts null, so callers can pass the result of zellInhalteTagFuellung straight on; an empty
// rectangle is skipped as well.
void zellInhalteFuelle(TMyGraphics *Graphics, TFillInfo *Fuellung, const TGPRectF &Rect)
{
    if (Fuellung && Rect.Width > 0 && Rect.Height > 0)
        Fuellung->Fill(Graphics, Rect, false);
}

// The field font with the entry's face and size; style and colour by the day's kind where the
// entry sets them, else its normal ones.
TFontInfo zellInhalteFont(const TTagInhaltInfo &Info,
                          const TGPFontInfo &KalFont,
                          TSchemeDayKind Art,
                          ARGB Colour)
{
    TFontInfo font;
    // The steps below build up in layers and each later one overrides the earlier: field font, the
    // entry's own settings, the day kind's settings, then Colour. Their order is therefore part of
    // the result.
    font.Assign(KalFont);
    if (Info.SArtEigen)
        font.SetName(Info.SArt);
    if (Info.SGroesseEigen)
        font.SetSize(Info.SGroesse);
    if (Info.SStyleEigen[ftNormal])
        font.SetStyle(Info.SStyle[ftNormal]);
    if (Info.SFarbeEigen[ftNormal])
        font.SetColor(Info.SFarbe[ftNormal]);
    // Where the entry sets nothing for this kind of day, the normal style or colour applied above
    // stays in force.
    if (Art != ftNormal) {
        if (Info.SStyleEigen[Art])
            font.SetStyle(Info.SStyle[Art]);
        if (Info.SFarbeEigen[Art])
            font.SetColor(Info.SFarbe[Art]);
    }
    // A Colour of 0 means that the caller forces no colour; any other value beats the entry's
    // colours, those for weekends and holidays included.
    if (Colour != 0)
        font.SetColor(Colour);
    return font;
}

// Callers test the result with isValid() to drop grid positions that are no real day, such as 30
// February or day 0, before any calendar lookup runs.
QDate zellInhalteDatum(uint16_t Jahr, uint16_t Monat, uint16_t Tag)
{
    return QDate(Jahr, Monat, Tag);
}

} // namespace

// dynamic_cast yields null both for a missing layout and for one of another type, so both cases
// end with the standard languages.
TSprachenInfo ZellInhaltTagSprachen()
{
    if (const auto *layout = dynamic_cast<const TLayoutKalender *>(FeldLayout()))
        return layout->TagSprachen;
    return StandardSprachenInfo();
}

// The four owned parts are created here and the pointers are not replaced in this code; Assign and
// Read change their contents. That is why the methods dereference them without a null test.
TZellInhalte::TZellInhalte()
    : FGitterLinien(std::make_unique<TTagGitterLinien>())
    , FInhaltInfos(std::make_unique<TWKInhaltInfos>())
    , FFerienInfos(std::make_unique<TTagFerienInfos>())
    , FSchulFerien(std::make_unique<TTagFerienInfo>())
{
}

// Defined here because unique_ptr can delete its object only where the type is complete.
TZellInhalte::~TZellInhalte() = default;

// A deep copy: the owned parts take over the contents of the source's parts, so the two objects
// share nothing through these pointers. A newly added field must be copied here too, or Read will
// lose it, since it hands over its result through this method.
void TZellInhalte::Assign(const TZellInhalte &Source)
{
    if (&Source == this)
        return;
    FHorzEinheiten = Source.FHorzEinheiten;
    FVertEinheiten = Source.FVertEinheiten;
    // The computed unit sizes are copied along with the settings, so the target then measures with
    // the source's cell size until UpdateSize is called again.
    FEinhBreite = Source.FEinhBreite;
    FEinhHoehe = Source.FEinhHoehe;
    FGitterLinien->Assign(*Source.FGitterLinien);
    FInhaltInfos->Assign(*Source.FInhaltInfos);
    FFerienInfos->Assign(*Source.FFerienInfos);
    FSchulFerien->Assign(*Source.FSchulFerien);
    FTageBisJahresEnde = Source.FTageBisJahresEnde;
    FKWFormat = Source.FKWFormat;
    FKWAnzWoTag = Source.FKWAnzWoTag;
    FMonatName = Source.FMonatName;
    FMonatFormat = Source.FMonatFormat;
    FMonatGrossBst = Source.FMonatGrossBst;
    FTagDaFormat = Source.FTagDaFormat;
    FTagDaMonat = Source.FTagDaMonat;
    FWoTagName = Source.FWoTagName;
    FWoTagGrossBst = Source.FWoTagGrossBst;
    CopyNTInfos(Source);
}

// Kept apart from Assign because Read also needs just these four settings when the stream does not
// hold them.
void TZellInhalte::CopyNTInfos(const TZellInhalte &Source)
{
    FNTArten = Source.FNTArten;
    FNTReihenfolge = Source.FNTReihenfolge;
    FNTAlphabetisch = Source.FNTAlphabetisch;
    FNTDieErsten = Source.FNTDieErsten;
}

// Must run whenever the cell size or the unit settings change, since InhaltRect multiplies by
// these stored sizes. With 10 units across, a cell 200 wide gives a unit width of 20. Height comes
// before width in the parameters, and swapped arguments would compile unnoticed.
void TZellInhalte::UpdateSize(float CellHeight, float CellWidth)
{
    FEinhBreite = CellWidth / float(ZellEinheiten(FHorzEinheiten));
    FEinhHoehe = CellHeight / float(ZellEinheiten(FVertEinheiten));
}

// Turns a rectangle in grid units into drawing coordinates. Only the corner of CellRect is used;
// the size comes from the last UpdateSize. With 10 units of width 20, left 2 and right 4 give an X
// offset of 40 and a width of 60.
TGPRectF TZellInhalte::InhaltRect(const TGPRectF &CellRect, const QRect &Zelle) const
{
    const int32_t horz = ZellEinheiten(FHorzEinheiten);
    const int32_t vert = ZellEinheiten(FVertEinheiten);
    const int32_t links = std::clamp(Zelle.left(), 0, horz);
    const int32_t oben = std::clamp(Zelle.top(), 0, vert);
    // Held to the grid first, so stored extremes cannot overflow the width below.
    const int32_t rechts = std::clamp(Zelle.right(), -1, horz);
    const int32_t unten = std::clamp(Zelle.bottom(), -1, vert);
    // QRect's right and bottom are inclusive, hence the + 1. A default QRect has left 0 and right
    // -1, which gives 0 - that is why the clamps above allow -1. Reversed edges are held at 0, so
    // callers need only test for a size above 0.
    return TGPRectF {CellRect.X + FEinhBreite * float(links), CellRect.Y + FEinhHoehe * float(oben),
                     FEinhBreite * float(std::max(0, rechts - links + 1)),
                     FEinhHoehe * float(std::max(0, unten - oben + 1))};
}

TGPRectF TZellInhalte::GetInhRect(const TGPRectF &OutRect, const QRect &Zelle) const
{
    return InhaltRect(OutRect, Zelle);
}

// Uses the position stored for this content, whether or not the content is set to be shown.
TGPRectF TZellInhalte::GetInhRect(const TGPRectF &OutRect, TWKInhalt Inhalt) const
{
    return InhaltRect(OutRect, (*FInhaltInfos)[Inhalt].Zelle);
}

// Changes just visibility and position; fonts, fills, alignment and edge lines of the entry keep
// their values.
void TZellInhalte::SetInhaltInfo(TWKInhalt Inhalt, bool Anzeigen, const QRect &Zelle)
{
    TTagInhaltInfo &info = (*FInhaltInfos)[Inhalt];
    info.Anzeigen = Anzeigen;
    info.Zelle = Zelle;
}

// Linien is a bit mask: 1 left, 2 top, 4 right, 8 bottom. A value of 5 shows the left and right
// edges and hides the other two. Colour and thickness of the lines stay as they were, while any
// text angle is reset to 0.
void TZellInhalte::SetInhaltInfo(TWKInhalt Inhalt,
                                 bool Anzeigen,
                                 int32_t Linien,
                                 StringAlignment AlignmentV,
                                 StringAlignment AlignmentH,
                                 const QRect &Zelle)
{
    SetInhaltInfo(Inhalt, Anzeigen, Zelle);
    TTagInhaltInfo &info = (*FInhaltInfos)[Inhalt];
    info.AlignmentV = AlignmentV;
    info.AlignmentH = AlignmentH;
    info.Angle = 0;
    info.LinieLinks.Zeigen = (Linien & 1) != 0;
    info.LinieOben.Zeigen = (Linien & 2) != 0;
    info.LinieRechts.Zeigen = (Linien & 4) != 0;
    info.LinieUnten.Zeigen = (Linien & 8) != 0;
}

// Takes a size in grid units, not pixels. The corners are inclusive, so a width of 10 is stored as
// 0 to 9, which InhaltRect turns back into 10 units.
void TZellInhalte::SetKomplett(int32_t Width, int32_t Height)
{
    (*FInhaltInfos)[wkiKomplett].Zelle = QRect(QPoint(0, 0), QPoint(Width - 1, Height - 1));
}

// An empty result means there is nothing to show, and PaintInhalt then leaves the cell part
// untouched. Contents that are not plain text, such as the fills or the moon phase with its time,
// end in the default branch and give an empty text.
QString TZellInhalte::InhaltText(TWKInhalt Inhalt,
                                 const TInfoTrenner &Trenner,
                                 uint16_t Jahr,
                                 uint16_t Monat,
                                 uint16_t Tag) const
{
    if (!zellInhalteDatum(Jahr, Monat, Tag).isValid())
        return QString();
    switch (Inhalt) {
    case wkiDatum: {
        QString text = TagText(Tag, FTagDaFormat);
        if (FTagDaMonat)
            // The month text brings its own point.
            text += QStringLiteral(".") + MonatZahlText(Monat, FTagDaFormat);
        return text;
    }
    case wkiWoTag:
        // Weekday names take their languages from the layout, month names below take theirs from
        // the text environment.
        return WoTagText(WochentagAbMontag(Tag, Monat, Jahr), ZellInhaltTagSprachen(), FWoTagName,
                         FWoTagGrossBst);
    case wkiMonat:
        return MonatText(Monat, KalTextUmgebung().MonSprachen, FMonatFormat, FMonatGrossBst,
                         FMonatName);
    case wkiFeiertag:
        // FeiertagText gets no year, so the tables must first be brought to the year of this day.
        // The same holds for SondertagText below.
        AktualisiereFeiertage(Jahr, false);
        return FeiertagText(Tag, Monat, Trenner.FeiertageTrenner);
    case wkiSondertag:
        AktualisiereFeiertage(Jahr, false);
        return SondertagText(Tag, Monat, Trenner.SondertageTrenner);
    case wkiFesttag:
        return FesttagText(KalTextUmgebung().TerminGruppe, Tag, Monat, Jahr,
                           Trenner.FesttageTrenner);
    case wkiKalWoche:
        // The week number appears on one chosen weekday and stays empty on the others. FKWAnzWoTag
        // is compared with WochentagIndex, not with the WochentagAbMontag used for fills, so it
        // must follow that function's numbering.
        if (WochentagIndex(Tag, Monat, Jahr) != FKWAnzWoTag)
            return QString();
        return KalenderWocheText(Tag, Monat, Jahr, FKWFormat);
    case wkiJahresTag: {
        // With FTageBisJahresEnde the days left follow after a slash: day 61 of a leap year gives
        // 61/305, and the last day of a year ends in /0.
        const int nummer = TagDesJahres(Jahr, Monat, Tag);
        QString text = QString::number(nummer);
        if (FTageBisJahresEnde)
            text += QStringLiteral("/")
                + QString::number((IstSchaltjahr(Jahr) ? 366 : 365) - nummer);
        return text;
    }
    case wkiMPhasen: {
        const QChar phase = MondphaseAm(Tag, Monat, Jahr);
        // A null character must become an empty string here: a QString built from it would have
        // length 1 and count as text to be painted.
        return phase.isNull() ? QString() : QString(phase);
    }
    case wkiMAufUnter:
        return MondAufUntergang(Tag, Monat, Jahr);
    case wkiSAufUnter:
        return SonnenAufUntergang(Tag, Monat, Jahr);
    case wkiNamenstag:
        return Namenstage().GetText(Tag, Monat, FNTArten, FNTReihenfolge, FNTAlphabetisch,
                                    FNTDieErsten);
    default:
        return QString();
    }
}

// Each shown edge gets its own pen, as colour and thickness are set per edge. Where lines meet in
// a corner, the one drawn later lies on top, in the order left, top, right, bottom.
void TZellInhalte::PaintKanten(TMyGraphics *Graphics,
                               const TTagInhaltInfo &Info,
                               const TGPRectF &Rect) const
{
    const float rechts = Rect.X + Rect.Width;
    const float unten = Rect.Y + Rect.Height;
    const auto linie = [&](const TRahmenLinie &Linie, float X1, float Y1, float X2, float Y2) {
        if (!Linie.Zeigen)
            return;
        TGPExtPen pen(Linie.Farbe, Linie.Dicke);
        Graphics->DrawLine(&pen, X1, Y1, X2, Y2);
    };
    linie(Info.LinieLinks, Rect.X, Rect.Y, Rect.X, unten);
    linie(Info.LinieOben, Rect.X, Rect.Y, rechts, Rect.Y);
    linie(Info.LinieRechts, rechts, Rect.Y, rechts, unten);
    linie(Info.LinieUnten, Rect.X, unten, rechts, unten);
}

// Paints one content in the order fill, text, edge lines, and relies on UpdateSize having set the
// unit sizes. It returns true when the edge lines step was reached. False covers hidden contents,
// invalid dates, empty rectangles and days without text or phase, but also wkiZTermine, which may
// have drawn something.
bool TZellInhalte::PaintInhalt(TMyGraphics *Graphics,
                               TWKInhalt Inhalt,
                               const TInfoTrenner &Trenner,
                               ARGB Colour,
                               uint16_t Jahr,
                               uint16_t Monat,
                               uint16_t Tag,
                               const TGPFontInfo &KalFont,
                               const TGPRectF &CellRect) const
{
    const TTagInhaltInfo &info = (*FInhaltInfos)[Inhalt];
    if (!info.Anzeigen || !zellInhalteDatum(Jahr, Monat, Tag).isValid())
        return false;
    const TGPRectF rect = InhaltRect(CellRect, info.Zelle);
    // Written as a negated comparison so that a NaN size is turned away too.
    if (!(rect.Width > 0) || !(rect.Height > 0))
        return false;
    const int woTag = WochentagAbMontag(Tag, Monat, Jahr);
    switch (Inhalt) {
    case wkiKomplett:
        zellInhalteFuelle(
            Graphics,
            zellInhalteTagFuellung(info, woTag, zellInhalteHervorgehoben(Jahr, Monat, Tag)), rect);
        break;
    case wkiMPhasenZeit: {
        const std::optional<TMondphase> phase = FindeMondphase(Tag, Monat, Jahr);
        // Leaving before the fill means that a day without a moon phase gets neither background
        // nor edge lines.
        if (!phase)
            return false;
        zellInhalteFuelle(
            Graphics,
            zellInhalteTagFuellung(info, woTag, zellInhalteHervorgehoben(Jahr, Monat, Tag)), rect);
        TFontInfo symbolFont;
        symbolFont.Assign(KalFont);
        // The phase is drawn as a character of this symbol font, so the face is fixed and the
        // entry's own face applies to the time alone. The style is cleared for the same reason,
        // while size and colour still follow the entry.
        symbolFont.SetName(QStringLiteral("Orvak's Symbole"));
        symbolFont.SetStyle(TFontStyles());
        if (info.SGroesseEigen)
            symbolFont.SetSize(info.SGroesse);
        if (info.SFarbeEigen[ftNormal])
            symbolFont.SetColor(info.SFarbe[ftNormal]);
        if (Colour != 0)
            symbolFont.SetColor(Colour);
        // ftNormal is passed on purpose of the layering in zellInhalteFont: the time keeps its
        // normal style and colour on weekends and holidays.
        TFontInfo zeitFont = zellInhalteFont(info, KalFont, ftNormal, Colour);
        zeitFont.SetName(KalFont.Name());
        if (info.SArtEigen)
            zeitFont.SetName(info.SArt);
        // The time is a fraction of a day, so 0.5 gives 720 minutes and 12:00. Rounding can reach
        // a full day: 0.9997 becomes 1440, which the remainder turns into 0:00 instead of 24:00.
        // Hours are not padded but minutes are, as in 9:05.
        const int minuten = int(std::nearbyint(Uhrzeit(phase->FZeit) * 24 * 60)) % (24 * 60);
        const QString zeit = QStringLiteral(" ") + QString::number(minuten / 60)
            + QStringLiteral(":") + QStringLiteral("%1").arg(minuten % 60, 2, 10, QLatin1Char('0'));
        // The smart pointers keep both fonts alive until after the draw call, which is handed raw
        // pointers.
        std::unique_ptr<TGPFont> f1(symbolFont.CreateFont(Graphics));
        std::unique_ptr<TGPFont> f2(zeitFont.CreateFont(Graphics));
        // The margin is a tenth of a grid unit but at least 2: a unit of 30 gives 3, a unit of 15
        // gives 2. In a part too small for the margins the text is left out, while fill and edge
        // lines are still drawn.
        const float randX = std::max(FEinhBreite / 10, 2.0f);
        const float randY = std::max(FEinhHoehe / 10, 2.0f);
        const TGPRectF textRect {rect.X + randX, rect.Y + randY, rect.Width - 2 * randX,
                                 rect.Height - 2 * randY};
        if (textRect.Width > 0 && textRect.Height > 0)
            Graphics->DrawMultiFontText(textRect, {QString(phase->FArt), zeit},
                                        {f1.get(), f2.get()},
                                        {ARGB(symbolFont.Color()), ARGB(zeitFont.Color())},
                                        info.AlignmentH, info.AlignmentV);
        break;
    }
    case wkiFuellungSa:
    case wkiFuellungSo: {
        // The requested content, not the weekday, selects the fill here, and there is no fallback
        // to the normal fill.
        const TTagFuellung &fuellung
            = Inhalt == wkiFuellungSa ? info.FuellungSa() : info.FuellungSo();
        if (fuellung.Verwenden())
            zellInhalteFuelle(Graphics, fuellung.Fuellung(), rect);
        break;
    }
    case wkiFuellungFe:
        // Passing 0, a Monday, keeps the Saturday and Sunday fills out of the choice. What remains
        // is the holiday fill on highlighted days and otherwise the normal fill.
        zellInhalteFuelle(
            Graphics, zellInhalteTagFuellung(info, 0, zellInhalteHervorgehoben(Jahr, Monat, Tag)),
            rect);
        break;
    case wkiZTermine:
        // The cyclic appointments paint themselves for this date; returning at once skips the edge
        // lines.
        ZTermine().FillCellPart(*Graphics, rect, EncodeDate(Jahr, Monat, Tag));
        return false;
    case wkiTermine:
        return false;
    default: {
        const QString text = InhaltText(Inhalt, Trenner, Jahr, Monat, Tag);
        // Tested before filling, so an entry such as the holiday name leaves no coloured patch on
        // days that have none.
        if (text.isEmpty())
            return false;
        // Looked up once and used for both fill and font, so that the two agree on whether the day
        // is highlighted.
        const bool hervorgehoben = zellInhalteHervorgehoben(Jahr, Monat, Tag);
        zellInhalteFuelle(Graphics, zellInhalteTagFuellung(info, woTag, hervorgehoben), rect);
        const TFontInfo font
            = zellInhalteFont(info, KalFont, zellInhalteTagArt(woTag, hervorgehoben), Colour);
        // As in the grid field's day cells: holidays break at their marks, and numbers and names
        // stand whole.
        const std::unique_ptr<TGPFont> schrift(font.CreateFont(Graphics));
        PaintZellenText(*Graphics, text, schrift.get(), ARGB(font.Color()), rect, info.AlignmentH,
                        info.AlignmentV, info.Angle, true);
        break;
    }
    }
    // Drawn last so that neither fill nor text covers the lines.
    PaintKanten(Graphics, info, rect);
    return true;
}

// Rect may be used only when the result is true. It stays untouched for hidden entries and invalid
// dates, but is already overwritten when the computed area turns out empty.
bool TZellInhalte::FerienRect(const TTagFerienInfo &Info,
                              const TGPRectF &CellRect,
                              uint16_t Jahr,
                              uint16_t Monat,
                              uint16_t Tag,
                              TGPRectF &Rect) const
{
    if (!Info.FAnzeigen || !zellInhalteDatum(Jahr, Monat, Tag).isValid())
        return false;
    const TRect &z = Info.FZelle;
    // Right and Bottom of the stored TRect are taken as inclusive, as in a QRect built from two
    // corner points.
    Rect = InhaltRect(CellRect, QRect(QPoint(z.Left, z.Top), QPoint(z.Right, z.Bottom)));
    return Rect.Width > 0 && Rect.Height > 0;
}

void TZellInhalte::PaintFerien(TMyGraphics *Graphics,
                               const TGPRectF &CellRect,
                               uint16_t Jahr,
                               uint16_t Monat,
                               uint16_t Tag) const
{
    TGPRectF rect {};
    if (!FerienRect(*FSchulFerien, CellRect, Jahr, Monat, Tag, rect))
        return;
    // School holidays depend on the federal state. A colour of 0 is passed when the entry sets
    // none of its own.
    Schulferien().PaintZeitraum(*Graphics, rect, KalTextUmgebung().Bundesland, Tag, Monat, Jahr,
                                FSchulFerien->FFarbeEigen ? FSchulFerien->FFarbe : 0);
}

// Works like PaintFerien, but position and colour come from the entry for this category, and the
// periods are chosen by appointment group instead of federal state.
void TZellInhalte::PaintUrlaub(TMyGraphics *Graphics,
                               TUKategorie Kategorie,
                               uint16_t Jahr,
                               uint16_t Monat,
                               uint16_t Tag,
                               const TGPRectF &CellRect) const
{
    const TTagFerienInfo &info = FFerienInfos->GetItems(Kategorie);
    TGPRectF rect {};
    if (!FerienRect(info, CellRect, Jahr, Monat, Tag, rect))
        return;
    Urlaube().PaintZeitraum(*Graphics, rect, KalTextUmgebung().TerminGruppe, Kategorie, Tag, Monat,
                            Jahr, info.FFarbeEigen ? info.FFarbe : 0);
}

// Reads into a temporary object and takes it over at the end, so an exception halfway through
// leaves this object as it was. The sequence of reads must match Write exactly, because the stream
// is read purely by position.
void TZellInhalte::Read(TReader &Reader)
{
    TZellInhalte read;
    read.FHorzEinheiten = Reader.ReadInteger();
    read.FVertEinheiten = Reader.ReadInteger();
    read.FGitterLinien->Read(Reader);
    read.FInhaltInfos->Read(Reader);
    read.FFerienInfos->Read(Reader);
    read.FSchulFerien->Read(Reader);
    read.FTageBisJahresEnde = Reader.ReadBoolean();
    read.FKWFormat = ReadOrdinal(Reader, kwfZahl0KW);
    read.FKWAnzWoTag = Reader.ReadInteger();
    read.FMonatName = ReadOrdinal(Reader, mnKurz1);
    read.FMonatFormat = ReadOrdinal(Reader, mfRoemP);
    read.FMonatGrossBst = Reader.ReadBoolean();
    read.FTagDaFormat = ReadOrdinal(Reader, tfZahlR);
    read.FTagDaMonat = Reader.ReadBoolean();
    read.FWoTagName = ReadOrdinal(Reader, tnKurz1);
    read.FWoTagGrossBst = Reader.ReadBoolean();
    // Older layouts do not contain these four values, and reading them anyway would consume data
    // that belongs to whatever follows. The current settings are carried over instead.
    if (LeseLayoutVersion() >= 23) {
        read.FNTArten = ReadOrdinal(Reader, ntaWeibliche);
        read.FNTReihenfolge = ReadOrdinal(Reader, ntrMdannW);
        read.FNTAlphabetisch = Reader.ReadBoolean();
        read.FNTDieErsten = Reader.ReadInteger();
    } else {
        read.CopyNTInfos(*this);
    }
    // The unit sizes are not part of the stream. Without these two lines Assign would replace the
    // current ones with those of the temporary object.
    read.FEinhBreite = FEinhBreite;
    read.FEinhHoehe = FEinhHoehe;
    Assign(read);
}

// Any change to the fields or their order needs a matching change in Read, with a version test so
// that existing layouts stay readable. The enums are stored as plain numbers, so renumbering their
// values would change the meaning of saved layouts.
void TZellInhalte::Write(TWriter &Writer) const
{
    Writer.WriteInteger(FHorzEinheiten);
    Writer.WriteInteger(FVertEinheiten);
    FGitterLinien->Write(Writer);
    FInhaltInfos->Write(Writer);
    FFerienInfos->Write(Writer);
    FSchulFerien->Write(Writer);
    Writer.WriteBoolean(FTageBisJahresEnde);
    Writer.WriteInteger(int32_t(FKWFormat));
    Writer.WriteInteger(FKWAnzWoTag);
    Writer.WriteInteger(int32_t(FMonatName));
    Writer.WriteInteger(int32_t(FMonatFormat));
    Writer.WriteBoolean(FMonatGrossBst);
    Writer.WriteInteger(int32_t(FTagDaFormat));
    Writer.WriteBoolean(FTagDaMonat);
    Writer.WriteInteger(int32_t(FWoTagName));
    Writer.WriteBoolean(FWoTagGrossBst);
    // Written without a version test, whereas Read expects these four values only from layout
    // version 23 on.
    Writer.WriteInteger(int32_t(FNTArten));
    Writer.WriteInteger(int32_t(FNTReihenfolge));
    Writer.WriteBoolean(FNTAlphabetisch);
    Writer.WriteInteger(FNTDieErsten);
}

} // namespace opv
