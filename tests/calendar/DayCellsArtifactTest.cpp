// make artifacts: a week of day cells put together from the dated user data.
#include "CalendarTestSupport.h"
#include "base/DateTime.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Moonstuff.h"
#include "calendar/OPV_Namenstage.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace opv;

// Fills the collections with data for one week, lets them compute their dates and then paints
// seven cells side by side into one image. The result is meant for the eye: apart from the saving
// of the file nothing is asserted.
TEST(DayCellsArtifact, WeekOfCells)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    // Needs a name: its destructor takes the layout away and clears the holidays, so a temporary
    // would be undone before the first cell is painted. No unit is given, so the holidays are not
    // limited to one state, while the calls below ask for DE_HE.
    const test::GermanHolidays holidays(2024);
    FreiSternzeichen();

    // Monday 21 to Sunday 27 October 2024: Waage gives way to Skorpion on the 24th.
    const TDateTime monday = EncodeDate(2024, 10, 21);
    TSchulferien ferien;
    auto *herbst = new TFerienInfo(DE_HE);
    herbst->FName = QStringLiteral("Herbst");
    // Starts a week before the first cell and ends on the Friday, so the strip is already running
    // at the left edge of the picture and the end falls inside it.
    herbst->SetStartDate(EncodeDate(2024, 10, 14));
    herbst->SetEndeDate(EncodeDate(2024, 10, 25));
    herbst->FBrutto = true;
    herbst->FFarbe = 0xFFF4A460u;
    herbst->UpdateStartEnde();
    ferien.AddInfo(herbst);
    auto *urlaub = new TUrlaubInfo(StandardGruppe(), ukUrlaub1);
    urlaub->FName = QStringLiteral("Ostsee");
    urlaub->SetStartDate(EncodeDate(2024, 10, 23));
    urlaub->SetEndeDate(EncodeDate(2024, 10, 25));
    urlaub->FFarbe = 0xFF87CEEBu;
    urlaub->UpdateStartEnde(st_DE, DE_HE);
    // Urlaube() is shared by the whole program, unlike the local ferien, so entries left by other
    // tests must go before this one is added.
    Urlaube().Clear();
    Urlaube().AddInfo(urlaub);

    TWTermine termine;
    auto *nacht = new TWTerminInfo(StandardGruppe());
    nacht->FText = QStringLiteral("Nachtdienst");
    // With a step of 2 from Monday the 21st the days are 21, 23, 25 and 27 October.
    nacht->FArt = wtaAlleXTage;
    nacht->FXValue = 2;
    nacht->FStartDatum = monday;
    nacht->FMarkieren = true;
    nacht->FFarbe = 0xFF4169E1u;
    // Times are fractions of a day. The end, 2:00, is smaller than the beginning, 22:00, which
    // makes this the case of an appointment running over midnight.
    nacht->FBeginn = 22.0 / 24;
    nacht->FEnde = 2.0 / 24;
    termine.AddInfo(nacht);
    auto *chor = new TWTerminInfo(StandardGruppe());
    chor->FText = QStringLiteral("Chor");
    chor->FArt = wtaJedenWoTag;
    chor->FXValue = 1;
    chor->FWTag = 3;
    chor->FStartDatum = monday;
    chor->FMarkieren = true;
    chor->FFarbe = 0xFF3CB371u;
    chor->FMuster = 21; // a hatch
    chor->FBeginn = 18.0 / 24;
    chor->FEnde = 20.0 / 24;
    chor->FEndeOffen = true;
    termine.AddInfo(chor);
    // Comes after both AddInfo calls and before the painting, because the dates are worked out
    // from the entries that are in the list at this moment.
    termine.BerechneTermine(st_DE, DE_HE, StandardGruppe(), 2024, 2026, true);

    // Cyclic appointments: two on Tuesdays share the strip.
    TZTermine zyklisch;
    // Start dates are whole days counted from Monday: + 1 is Tuesday the 22nd, + 4 is Friday the
    // 25th. The two-week cycle begins in this very week, so it meets the weekly one on the
    // Tuesday.
    const struct
    {
        const char *text;
        int weeks;
        TDateTime start;
        ARGB colour;
        int32_t hatch;
    } cycles[] = {{"Restmüll", 1, monday + 1, 0xFF696969u, 53},
                  {"Biotonne", 2, monday + 1, 0xFF8B4513u, 53},
                  {"Papier", 1, monday + 4, 0xFF1E90FFu, 38}};
    for (const auto &c : cycles) {
        auto *info = new TZTerminInfo(StandardGruppe());
        // The texts are narrow literals with an umlaut among them, so they have to be decoded as
        // UTF-8.
        info->FText = QString::fromUtf8(c.text);
        info->FArt = ztaAlleXWochen;
        info->FXValue = c.weeks;
        info->FStartDatum = c.start;
        info->FFarbe = c.colour;
        info->FMuster = c.hatch;
        zyklisch.AddInfo(info);
    }
    zyklisch.BerechneTermine(st_DE, DE_HE, StandardGruppe(), 2024, 2024);

    // A person's schedule from Tuesday 14:00 to Thursday 10:00 with an open end, another all
    // day on Saturday in its own hatched colour, and a booking of the car on Friday morning.
    TPersonInfo eva(StandardGruppe());
    eva.FAnzeige = QStringLiteral("Eva");
    eva.FFarbe = 0xFFDA70D6u;
    TTerminArt dienst(StandardGruppe());
    dienst.FName = QStringLiteral("Dienst");
    dienst.FFarbe = 0xFFFF8C00u;
    TPersZeitplan schicht(StandardGruppe());
    schicht.FPerson = &eva;
    schicht.FTerminArt = &dienst;
    // Day plus fraction: Monday + 1 + 14/24 is Tuesday 14:00. The schedule touches three cells,
    // Tuesday from 14:00, the whole of Wednesday and Thursday until 10:00.
    schicht.FBeginn = monday + 1 + 14.0 / 24;
    schicht.FEnde = monday + 3 + 10.0 / 24;
    schicht.FEndeOffen = true;
    TPersZeitplan frei(StandardGruppe());
    frei.FPerson = &eva;
    frei.FTerminArt = &dienst;
    frei.FBeginn = monday + 5;
    // Beginning and end are the same midnight, a span of length zero; it is FGanztaegig that makes
    // it a full day.
    frei.FEnde = monday + 5;
    frei.FGanztaegig = true;
    frei.FVerwFarbe = true;
    frei.FFarbe = 0xFF9ACD32u;
    frei.FVerwMuster = true;
    frei.FMuster = 4;
    // The underscore is there because auto is a keyword.
    TRessource auto_(StandardGruppe());
    auto_.FName = QStringLiteral("Auto");
    TResBelegung fahrt(StandardGruppe());
    fahrt.FRessource = &auto_;
    fahrt.FPerson = &eva;
    fahrt.FBeginn = monday + 4 + 7.0 / 24;
    fahrt.FEnde = monday + 4 + 13.0 / 24;

    TNamenstage namen;
    // One name for each day from the 21st to the 27th, so no cell of the week stays without one.
    const struct
    {
        uint16_t day;
        const char *name;
        bool female;
    } names[] = {{21, "Ursula", true},   {22, "Salome", true},   {23, "Johannes", false},
                 {24, "Anton", false},   {25, "Crispin", false}, {26, "Amandus", false},
                 {27, "Wolfhard", false}};
    for (const auto &n : names) {
        auto *item = new TNamenstag;
        item->FTag = n.day;
        item->FMonat = 10;
        item->FIndex = 1;
        item->FWeiblich = n.female;
        item->FName = QString::fromUtf8(n.name);
        namen.Add(item);
    }

    // Has to be a constant expression: the braces of the TGPRectF values below forbid narrowing an
    // int variable to float, but allow a constant that fits. That is also why x is cast
    // explicitly.
    constexpr int CellW = 180;
    constexpr int CellH = 256;
    // One pixel more than 7 * 180 by 256, so that the right and bottom frame lines at 1260 and 256
    // still fall inside the image.
    QImage image(7 * CellW + 1, CellH + 1, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the background must be filled before anything is
    // drawn.
    image.fill(0xFFFFFFFFu);
    {
        // The block makes sure that the painter, and the graphics and fonts that work with it, are
        // gone before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        TMyGraphics graphics(&painter, false, true);
        std::unique_ptr<TGPFont> font(
            graphics.CreateFont(QStringLiteral("Liberation Sans"), 9.0f, 0));
        std::unique_ptr<TGPFont> bold(
            graphics.CreateFont(QStringLiteral("Liberation Sans"), 11.0f, 1));
        TGPFontInfo barFont(QStringLiteral("Liberation Sans"), 7, 0xFFFFFFFFu);
        const TGPSolidBrush black(0xFF000000u);
        const TGPPen frame(0xFF000000u, 1.0f);
        const TGPPen tick(0xFF808080u, 1.0f);
        for (int i = 0; i < 7; ++i) {
            const TDateTime day = monday + i;
            const QDate date = DateTimeToDate(day);
            const uint16_t d = uint16_t(date.day()), m = uint16_t(date.month()),
                           y = uint16_t(date.year());
            const float x = float(i * CellW);
            // Zodiac fill behind the head, school holiday and vacation strips.
            ZeichneSternzeichenFuellung(graphics, TGPRectF {x, 0, CellW, 24}, d, m);
            ferien.PaintZeitraum(graphics, TGPRectF {x, 24, CellW, 8}, DE_HE, d, m, y, 0);
            Urlaube().PaintZeitraum(graphics, TGPRectF {x, 32, CellW, 8}, StandardGruppe(),
                                    ukUrlaub1, d, m, y, 0);
            // Qt counts Monday as 1 and Sunday as 7, the name function starts at 0. The heading is
            // drawn after the zodiac fill, which would otherwise cover it.
            graphics.DrawString(QStringLiteral("%1 %2")
                                    .arg(WoTagNameDeutsch(date.dayOfWeek() - 1))
                                    .arg(FormatDate(day)),
                                -1, bold.get(), TGPPointF {x + 4, 4}, &black);
            // The time line: a tick every three hours under the bars.
            const TGPRectF bars {x + 4, 48, CellW - 8, 18};
            for (int hour = 0; hour <= 24; hour += 3) {
                // The bar is 172 wide, so 3:00 lies 21.5 and noon 86 to the right of its left
                // edge. The ticks at 0, 12 and 24 hours are 6 long, the others 3.
                const float tx = bars.X + bars.Width * float(hour) / 24;
                graphics.DrawLine(&tick, tx, bars.Y + bars.Height, tx,
                                  bars.Y + bars.Height + (hour % 12 == 0 ? 6 : 3));
            }
            // Made anew for each cell: PaintZeitraum notes here where the texts of its bars belong
            // and PaintText then draws them. The two calls must keep this order, and rectangles of
            // the previous day must not be carried over.
            TTerminTextRects textRects;
            termine.PaintZeitraum(graphics, bars, false, day, textRects);
            termine.PaintText(graphics, barFont, StringAlignmentNear, StringAlignmentCenter, 0, d,
                              m, y, false, textRects);
            bool hat = false;
            graphics.DrawString(termine.GetTerminName(st_DE, DE_HE, StandardGruppe(), d, m, y,
                                                      QStringLiteral(", "), false, hat),
                                -1, font.get(), TGPPointF {x + 4, 76}, &black);
            graphics.DrawString(namen.GetText(d, m, ntaAlle, ntrWieListe, false, 0), -1, font.get(),
                                TGPPointF {x + 4, 94}, &black);
            // The drawing function takes a list of signs; a single day has one, and from the 24th
            // it is the next one.
            std::vector<PSternzeichen> signs {SternzeichenAm(d, m)};
            ZeichneSternzeichen(graphics, font.get(), 0xFF000000u,
                                TGPRectF {x + 4, 112, CellW - 8, 22}, nullptr, 0, 0, true, true,
                                false, true, true, true, true, signs);
            graphics.DrawString(SonnenAufUntergang(d, m, y), -1, font.get(), TGPPointF {x + 4, 140},
                                &black);
            graphics.DrawString(MondAufUntergang(d, m, y), -1, font.get(), TGPPointF {x + 4, 158},
                                &black);
            // A null character means that there is no phase to show for this day, and then the
            // caption is left out too.
            const QChar phase = MondphaseAm(d, m, y);
            if (!phase.isNull())
                graphics.DrawString(QStringLiteral("Mondphase %1").arg(phase), -1, font.get(),
                                    TGPPointF {x + 4, 176}, &black);
            // Cyclic parts, the person's schedule and the car's bookings under the texts.
            zyklisch.FillCellPart(graphics, TGPRectF {x + 4, 196, CellW - 8, 12}, day);
            // Both schedules share this row without covering each other, as one ends on Thursday
            // and the other lies on Saturday.
            const TGPRectF personBars {x + 4, 214, CellW - 8, 14};
            schicht.PaintZeitraum(graphics, personBars, false, day, &eva, 0);
            frei.PaintZeitraum(graphics, personBars, false, day, &eva, 0);
            fahrt.PaintZeitraum(graphics, TGPRectF {x + 4, 234, CellW - 8, 14}, false, day, &auto_,
                                0);
            // The tops of the person's and the car's rows, both 14 high. The ticks hang below at
            // 228 to 231 and 248 to 251, still inside the cell. Both rows have the same left edge
            // and width, so personBars serves for the two.
            for (const float rowY : {214.0f, 234.0f})
                for (int hour = 0; hour <= 24; hour += 6) {
                    const float tx = personBars.X + personBars.Width * float(hour) / 24;
                    graphics.DrawLine(&tick, tx, rowY + 14, tx, rowY + 17);
                }
            // Drawn last so that fills and strips do not cover the frame. The right edge of a cell
            // is the left edge of the next.
            graphics.DrawRectangle(&frame, TGPRectF {x, 0, CellW, CellH});
        }
    }
    // Stands before the assertion, which leaves the test on failure and would keep the vacation in
    // the shared collection.
    Urlaube().Clear();
    ASSERT_TRUE(image.save(folder + QStringLiteral("/day-cells.png")));
}
