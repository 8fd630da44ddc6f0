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
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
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

TEST(DayCellsArtifact, WeekOfCells)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    const test::GermanHolidays holidays(2024);
    FreiSternzeichen();

    // Monday 21 to Sunday 27 October 2024: Waage gives way to Skorpion on the 24th.
    const TDateTime monday = EncodeDate(2024, 10, 21);
    TSchulferien ferien;
    auto *herbst = new TFerienInfo(DE_HE);
    herbst->FName = QStringLiteral("Herbst");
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
    Urlaube().Clear();
    Urlaube().AddInfo(urlaub);

    TWTermine termine;
    auto *nacht = new TWTerminInfo(StandardGruppe());
    nacht->FText = QStringLiteral("Nachtdienst");
    nacht->FArt = wtaAlleXTage;
    nacht->FXValue = 2;
    nacht->FStartDatum = monday;
    nacht->FMarkieren = true;
    nacht->FFarbe = 0xFF4169E1u;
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
    termine.BerechneTermine(st_DE, DE_HE, StandardGruppe(), 2024, 2026, true);

    TNamenstage namen;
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

    constexpr int CellW = 180;
    constexpr int CellH = 200;
    QImage image(7 * CellW + 1, CellH + 1, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    {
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
            graphics.DrawString(QStringLiteral("%1 %2")
                                    .arg(WoTagNameDeutsch(date.dayOfWeek() - 1))
                                    .arg(FormatDate(day)),
                                -1, bold.get(), TGPPointF {x + 4, 4}, &black);
            // The time line: a tick every three hours under the bars.
            const TGPRectF bars {x + 4, 48, CellW - 8, 18};
            for (int hour = 0; hour <= 24; hour += 3) {
                const float tx = bars.X + bars.Width * float(hour) / 24;
                graphics.DrawLine(&tick, tx, bars.Y + bars.Height, tx,
                                  bars.Y + bars.Height + (hour % 12 == 0 ? 6 : 3));
            }
            termine.PaintZeitraum(graphics, bars, false, day);
            termine.PaintText(graphics, barFont, StringAlignmentNear, StringAlignmentCenter, 0, d,
                              m, y, false);
            bool hat = false;
            graphics.DrawString(termine.GetTerminName(st_DE, DE_HE, StandardGruppe(), d, m, y,
                                                      QStringLiteral(", "), false, hat),
                                -1, font.get(), TGPPointF {x + 4, 76}, &black);
            graphics.DrawString(namen.GetText(d, m, ntaAlle, ntrWieListe, false, 0), -1, font.get(),
                                TGPPointF {x + 4, 94}, &black);
            std::vector<PSternzeichen> signs {SternzeichenAm(d, m)};
            ZeichneSternzeichen(graphics, font.get(), 0xFF000000u,
                                TGPRectF {x + 4, 112, CellW - 8, 22}, nullptr, 0, 0, true, true,
                                false, true, true, true, true, signs);
            graphics.DrawString(SonnenAufUntergang(d, m, y), -1, font.get(), TGPPointF {x + 4, 140},
                                &black);
            graphics.DrawString(MondAufUntergang(d, m, y), -1, font.get(), TGPPointF {x + 4, 158},
                                &black);
            const QChar phase = MondphaseAm(d, m, y);
            if (!phase.isNull())
                graphics.DrawString(QStringLiteral("Mondphase %1").arg(phase), -1, font.get(),
                                    TGPPointF {x + 4, 176}, &black);
            graphics.DrawRectangle(&frame, TGPRectF {x, 0, CellW, CellH});
        }
    }
    Urlaube().Clear();
    ASSERT_TRUE(image.save(folder + QStringLiteral("/day-cells.png")));
}
