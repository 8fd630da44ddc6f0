/*
 * Gathers appointments into one shared list and draws that list as a time bar. SammleTermine fills
 * it for a range of days, SammleTagesTermine for a single day with times cut to that day; both
 * clear it first, sort it at the end and return whether it holds anything. ZeichneTerminLeiste
 * takes no list but draws what was gathered last, and it expects times as fractions of a day from
 * 0 to 1, so SammleTagesTermine has to run before it.
 */
#include "calendar/OPV_Termine.h"

#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Markers of the day list's Termin field.
const void *const EinzelMarke = reinterpret_cast<const void *>(1);

// Entries with an empty Termin come first. In a day list those are the recurring appointments; in
// a range list with wiederkehrendeEinmal they are the single ones.
bool VorEintrag(const TTerminEintrag &a, const TTerminEintrag &b)
{
    if ((a.Termin == nullptr) != (b.Termin == nullptr))
        return a.Termin == nullptr;
    // The day counts only where Termin is empty, because entries with Termin set carry a mere time
    // of day.
    if (a.Termin == nullptr && std::floor(a.Beginn) != std::floor(b.Beginn))
        return std::floor(a.Beginn) < std::floor(b.Beginn);
    if (a.Ganztaegig != b.Ganztaegig)
        return a.Ganztaegig;
    if (!a.Ganztaegig && Uhrzeit(a.Beginn) != Uhrzeit(b.Beginn))
        return Uhrzeit(a.Beginn) < Uhrzeit(b.Beginn);
    return QString::localeAwareCompare(a.Text.toLower(), b.Text.toLower()) < 0;
}

void Sortiere()
{
    // The stable sort leaves entries that compare equal in the order they were gathered.
    std::stable_sort(TerminListe().begin(), TerminListe().end(), VorEintrag);
}

} // namespace

// One list serves the whole program: the next gathering call replaces its content, so callers must
// use or copy the entries before that.
std::vector<TTerminEintrag> &TerminListe()
{
    static std::vector<TTerminEintrag> list;
    return list;
}

// Both end days are included. The recurring days are taken as WTermine last computed them, so the
// caller must have them computed beforehand; gruppe filters only the single appointments here.
bool SammleTermine(const TTerminGruppe *gruppe,
                   bool mitWiederkehrenden,
                   bool mitEinzelnen,
                   bool wiederkehrendeEinmal,
                   TDateTime vonDatum,
                   TDateTime bisDatum)
{
    std::vector<TTerminEintrag> &list = TerminListe();
    list.clear();
    const double von = std::floor(vonDatum);
    const double bis = std::floor(bisDatum);
    if (mitWiederkehrenden) {
        for (const TWBerechTag &entry : WTermine().BerechTage()) {
            const TWTerminInfo *info = entry.Termin;
            const double day = std::floor(entry.Datum);
            if (!info->FMarkieren || day < von || day > bis)
                continue;
            // With wiederkehrendeEinmal a recurring appointment is listed once, however many of
            // its days lie in the range; its info pointer in Termin serves as the key.
            if (wiederkehrendeEinmal
                && std::any_of(list.begin(), list.end(),
                               [info](const TTerminEintrag &e) { return e.Termin == info; }))
                continue;
            TTerminEintrag e;
            e.Ganztaegig = info->FGanztaegig;
            e.EndeOffen = info->FEndeOffen;
            e.Farbe = info->FFarbe;
            e.Muster = info->FMuster;
            e.Text = info->FText;
            if (wiederkehrendeEinmal) {
                e.Termin = info;
                e.Beginn = Uhrzeit(info->FBeginn);
                e.Ende = Uhrzeit(info->FEnde);
            } else {
                // The time is moved onto the computed day: day 46000 with a begin at 0.5 gives
                // 46000.5.
                e.Beginn = day + Uhrzeit(info->FBeginn);
                e.Ende = day + Uhrzeit(info->FEnde);
            }
            list.push_back(e);
        }
    }
    if (mitEinzelnen) {
        for (int32_t i = 0; i < ETermine().Count(); ++i) {
            const TETerminInfo *info = ETermine().GetInfo(i);
            const double day = std::floor(info->FBeginn);
            // The start day alone decides here: an appointment that began before von is left out
            // even if it lasts into the range.
            if (!info->FAnzeigen || info->FGruppe != gruppe || day < von || day > bis)
                continue;
            TTerminEintrag e;
            e.Beginn = info->FBeginn;
            e.Ende = info->FEnde;
            e.Ganztaegig = info->FGanztaegig;
            e.EndeOffen = info->FEndeOffen;
            // An unmarked single appointment stays in the list with colour 0, whereas an unmarked
            // recurring one was skipped above.
            e.Farbe = info->FMarkieren ? info->FFarbe : 0;
            e.Muster = info->FMuster;
            e.Text = info->FText;
            list.push_back(e);
        }
    }
    Sortiere();
    return !list.empty();
}

bool SammleTagesTermine(TStaat staat,
                        TOrgEinheit orgEinh,
                        const TTerminGruppe *gruppe,
                        bool mitEinzelnen,
                        bool mitWiederkehrenden,
                        uint16_t tag,
                        uint16_t monat,
                        uint16_t jahr)
{
    std::vector<TTerminEintrag> &list = TerminListe();
    list.clear();
    const QDate date(jahr, monat, tag);
    // The list is already cleared at this point, so a refused date leaves no entries of an earlier
    // day behind.
    if (!date.isValid() || jahr > 9997)
        return false;
    const double d = DateToDateTime(date);
    if (mitEinzelnen) {
        for (int32_t i = 0; i < ETermine().Count(); ++i) {
            const TETerminInfo *info = ETermine().GetInfo(i);
            const double begin = std::floor(info->FBeginn);
            const double end = std::floor(info->FEnde);
            // Any overlap with the day counts, unlike in SammleTermine: an appointment from the
            // 10th to the 12th is found on all three days.
            if (!info->FAnzeigen || info->FGruppe != gruppe || begin > d || end < d)
                continue;
            TTerminEintrag e;
            // The marker is only compared with nullptr and must not be dereferenced; it sorts the
            // entry behind the recurring ones and selects the font for single appointments.
            e.Termin = EinzelMarke;
            e.Farbe = info->FFarbe;
            e.Muster = info->FMuster;
            e.Text = info->FText;
            e.EndeOffen = info->FEndeOffen;
            // Cuts the appointment to day d. One from the 10th at 18:00 to the 12th at 09:00 gives
            // 0.75 to 1 on the 10th, an all-day entry on the 11th and 0 to 0.375 on the 12th.
            if (info->FGanztaegig || (d > begin && d < end)) {
                e.Ganztaegig = true;
                e.Beginn = 0;
                e.Ende = 1;
            } else if (info->FEndeOffen || d < end) {
                e.Beginn = d > begin ? 0 : Uhrzeit(info->FBeginn);
                e.Ende = 1;
            } else {
                e.Beginn = d > begin ? 0 : Uhrzeit(info->FBeginn);
                e.Ende = Uhrzeit(info->FEnde);
            }
            list.push_back(e);
        }
    }
    if (mitWiederkehrenden) {
        // The days must be computed for this group and year before BerechTage is read.
        WTermine().BerechneFuerJahr(staat, orgEinh, gruppe, jahr, false);
        for (const TWBerechTag &entry : WTermine().BerechTage()) {
            const TWTerminInfo *info = entry.Termin;
            // Entries flagged FolgeTag are left out even when their date matches.
            if (entry.FolgeTag || std::floor(entry.Datum) != d || !info->FAnzeigen)
                continue;
            TTerminEintrag e;
            e.Termin = nullptr;
            e.Ganztaegig = info->FGanztaegig;
            e.EndeOffen = info->FEndeOffen;
            e.Farbe = info->FFarbe;
            e.Muster = info->FMuster;
            e.Text = info->FText;
            e.Beginn = info->FGanztaegig ? 0 : Uhrzeit(info->FBeginn);
            e.Ende = info->FGanztaegig || info->FEndeOffen ? 1 : Uhrzeit(info->FEnde);
            list.push_back(e);
        }
    }
    Sortiere();
    return !list.empty();
}

namespace {

// Expects times cut to one day, where a begin of 0 means the entry runs from the start of the day.
QString LeistenText(const TTerminEintrag &entry)
{
    if (entry.Ganztaegig)
        return entry.Text + QStringLiteral(" (ganztägig)");
    if (entry.Beginn == 0)
        return QStringLiteral("bis ") + FormatTime(entry.Ende) + QLatin1Char(' ') + entry.Text;
    // An end of exactly 1 stands for an open end or one on a later day, so no end time is printed.
    // The exact comparison works because the gathering code assigns the constant 1.
    if (entry.Ende != 1)
        return FormatTime(entry.Beginn) + QStringLiteral(" - ") + FormatTime(entry.Ende)
            + QLatin1Char(' ') + entry.Text;
    return FormatTime(entry.Beginn) + QStringLiteral(" -> ???") + QLatin1Char(' ') + entry.Text;
}

} // namespace

// Maps the times von to bis onto the height of rect. With von 0.25, bis 0.75 and a height of 200,
// an entry beginning at 0.5 starts 100 below the top edge.
void ZeichneTerminLeiste(TMyGraphics &graphics,
                         const TGPRectF &rect,
                         const TGPFontInfo &fontEinzeln,
                         bool pfeile,
                         bool ganztagGedreht,
                         bool dauerMarken,
                         const TGPFontInfo &fontWieder,
                         double bis,
                         double von)
{
    const double span = bis - von;
    // An empty or reversed range would divide by nothing or turn the line upside down.
    if (!(span > 0))
        return;
    TGPFont *created = nullptr;
    graphics.FontChangeOrCreate(created, const_cast<TGPFontInfo &>(fontEinzeln));
    const std::unique_ptr<TGPFont> einzeln(created);
    // Reset so that the second call starts without a font; the first font already belongs to
    // einzeln.
    created = nullptr;
    graphics.FontChangeOrCreate(created, const_cast<TGPFontInfo &>(fontWieder));
    const std::unique_ptr<TGPFont> wieder(created);
    TGPPen arrowPen(0xFF000000u, 1);
    arrowPen.SetEndCap(LineCapArrowAnchor);
    const float bottomR = rect.Y + rect.Height;
    const float centreX = rect.X + rect.Width / 2;
    const float centreY = rect.Y + rect.Height / 2;

    for (const TTerminEintrag &entry : TerminListe()) {
        // Cuts the entry to the visible times: one that began before von starts at the top edge.
        const double visibleBegin = std::max(entry.Beginn, von);
        const double visibleEnd = std::min(entry.Ende, bis);
        const float top = rect.Y + float((visibleBegin - von) / span) * rect.Height;
        const float bottom = rect.Y + float((visibleEnd - von) / span) * rect.Height;
        const bool isEinzeln = entry.Termin != nullptr;
        const TGPFont *font = isEinzeln ? einzeln.get() : wieder.get();
        const ARGB colour = isEinzeln ? fontEinzeln.Color() : fontWieder.Color();
        if (!font)
            continue;
        const QString text = LeistenText(entry);

        // A turned all-day entry uses the whole rectangle instead of a place on the time scale, so
        // the rest of the loop does not apply to it.
        if (entry.Ganztaegig && ganztagGedreht) {
            const TGPRectF drawn = graphics.DrawRotateTextRect(
                font, colour, text, rect, StringAlignmentNear, StringAlignmentCenter, 90);
            arrowPen.SetColor(colour);
            if (pfeile) {
                // The text's rectangle in the turned frame, turned back about R's centre.
                const float dx = drawn.X + drawn.Width / 2 - centreX;
                const float dy = drawn.Y + drawn.Height / 2 - centreY;
                // A quarter turn takes the offset (dx, dy) to (-dy, dx): text lying 20 above the
                // centre in the turned frame ends up 20 to its right.
                const float backCentreX = centreX - dy;
                const float backCentreY = centreY + dx;
                // After the turn the text's width is its vertical extent. The arrows run from its
                // two ends to the top and bottom edges of rect.
                const float textTop = backCentreY - drawn.Width / 2;
                const float textBottom = backCentreY + drawn.Width / 2;
                graphics.DrawLine(&arrowPen, backCentreX, textTop, backCentreX, rect.Y);
                graphics.DrawLine(&arrowPen, backCentreX, textBottom, backCentreX, bottomR);
            }
            continue;
        }

        const TGPRectF measured
            = graphics.TextRect(text, font, TGPRectF {0, 0, rect.Width, rect.Height}, false);
        const float textHeight = measured.Height;
        // An entry that starts at or below the lower edge, or lasts until bis or longer, has its
        // text set against that edge; text starting beyond it would otherwise fall outside rect.
        const bool atBottom = top >= bottomR || visibleEnd >= bis;
        const TGPRectF textRect {rect.X, atBottom ? bottomR - textHeight : top, rect.Width,
                                 textHeight};
        graphics.DrawRotateTextRect(font, colour, text, textRect, StringAlignmentNear,
                                    StringAlignmentNear, 0);
        // The pen is shared, so colour, style and width are set anew for each entry before its
        // lines are drawn.
        SetSharedPen(colour, DashStyleSolid, 2);
        if (!dauerMarken)
            continue;
        const float x = rect.X + 30;
        const float textBottom = textRect.Y + textRect.Height;
        // The line from the text down to the end time, closed by a crossbar, needs more than 5
        // units of room: with the text ending at 100, an end at 104 draws nothing.
        if (entry.Ende != 1 && bottom > textBottom + 5) {
            graphics.DrawLine(SharedPen(), x, textBottom, x, bottom);
            graphics.DrawLine(SharedPen(), x - 10, bottom, x + 10, bottom);
        } else if (entry.Ende == 1 && textBottom < bottomR - 5) {
            graphics.DrawLine(SharedPen(), x, textBottom, x, bottomR);
            const std::vector<TGPPointF> head {
                {x - 10, bottomR - 10}, {x, bottomR}, {x + 10, bottomR - 10}};
            graphics.DrawLinesF(SharedPen(), head);
        }
    }
}

} // namespace opv
