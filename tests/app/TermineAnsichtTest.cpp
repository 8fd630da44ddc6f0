// The document's appointments on the page view: the recurring and the cyclic appointments of the
// data files show on every page of the calendar's three years, also where a day's appointment
// began in the year before and where a field only reads what the document computed.
#include "FensterHeim.h"

#include "app/OPV_Main.h"
#include "base/Basics.h"
#include "base/DateTime.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/LayoutWindow.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The two appointments' colours: no other part of the page paints them.
constexpr ARGB GruenZyklisch = 0xFF00C000u;
constexpr ARGB LilaWiederkehrend = 0xFFC000C0u;

bool IstGruen(QRgb Pixel)
{
    return qGreen(Pixel) > 150 && qRed(Pixel) < 70 && qBlue(Pixel) < 70;
}

bool IstLila(QRgb Pixel)
{
    return qRed(Pixel) > 150 && qBlue(Pixel) > 150 && qGreen(Pixel) < 70;
}

int64_t Zaehle(const QImage &Bild, const QRect &Teil, const std::function<bool(QRgb)> &Passt)
{
    int64_t anzahl = 0;
    const QRect r = Teil.intersected(Bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            anzahl += Passt(Bild.pixel(x, y)) ? 1 : 0;
    return anzahl;
}

// The field's place on the page view, in the view's pixels.
QRect FensterRect(TFrmMain &Fenster, const TFeldBasis &Feld)
{
    const TGPRectF r = Feld.WinRect();
    const TRect pixel = Fenster.Preview()->Preview()->SheetRectToWinRect(
        Rect(int32_t(r.X), int32_t(r.Y), int32_t(r.X + r.Width), int32_t(r.Y + r.Height)));
    return QRect(QPoint(pixel.Left, pixel.Top), QPoint(pixel.Right - 1, pixel.Bottom - 1));
}

class TermineAnsichtTest : public test::TFensterTest
{
protected:
    void SetUp() override
    {
        test::TFensterTest::SetUp();
        if (HasFatalFailure())
            return;
        // A calendar from December to November: its pages cross into the second year.
        TKalenderZeitraum &zeitraum = FFenster->Kalender().Zeitraum();
        zeitraum.FJahresanfang = false;
        zeitraum.FAnfangMonat = 12;
        zeitraum.UpdateKalenderEnde();
        FFenster->UpdateLayout();
        FStart = FFenster->Kalender().Zeitraum().StartJahr();

        // Every day from the start, in green.
        FZyklisch = new TZTerminInfo(StandardGruppe());
        FZyklisch->FText = QStringLiteral("Blumen gießen");
        FZyklisch->FArt = ztaAlleXTage;
        FZyklisch->FXValue = 1;
        FZyklisch->FStartDatum = EncodeDate(FStart, 1, 1);
        FZyklisch->FFarbe = GruenZyklisch;
        FZyklisch->FMuster = 53;
        ZTermine().AddInfo(FZyklisch);
        // Each New Year's Eve from 22:00 to 02:00, in purple: its night goes on into the
        // first day of the next year.
        FWiederkehrend = new TWTerminInfo(StandardGruppe());
        FWiederkehrend->FText = QStringLiteral("Silvesterdienst");
        FWiederkehrend->FArt = wtaAlleXMonate;
        FWiederkehrend->FXValue = 12;
        FWiederkehrend->FStartDatum = EncodeDate(FStart, 12, 31);
        FWiederkehrend->FGanztaegig = false;
        FWiederkehrend->FBeginn = 22.0 / 24;
        FWiederkehrend->FEnde = 2.0 / 24;
        FWiederkehrend->FMarkieren = true;
        FWiederkehrend->FFarbe = LilaWiederkehrend;
        FWiederkehrend->FMuster = 53;
        WTermine().AddInfo(FWiederkehrend);
        // As the appointment dialogs leave the collections after a change.
        WTermine().ResetBerechnung();
        ZTermine().ResetBerechnung();
    }

    void TearDown() override
    {
        if (FZyklisch)
            ZTermine().DeleteInfo(FZyklisch);
        if (FWiederkehrend)
            WTermine().DeleteInfo(FWiederkehrend);
        test::TFensterTest::TearDown();
    }

    TFeldBasis *LegeAuf(std::unique_ptr<TFeldBasis> Neu, float X, float Y, float W, float H)
    {
        Neu->SetBereich(FFenster->AktKalenderSeite()->Bereich1());
        Neu->SetPosX(X);
        Neu->SetPosY(Y);
        Neu->SetWidth(W);
        Neu->SetHeight(H);
        Neu->FIstNeu = false;
        Neu->CalcRects();
        TFeldBasis *feld = FFenster->Felder().Add(std::move(Neu));
        FFenster->AktKalenderSeite()->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }

    QImage Ansicht()
    {
        FFenster->Repaint();
        for (int i = 0; i < 10; ++i) {
            FFenster->Preview()->repaint();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return FFenster->Preview()->Preview()->grab().toImage();
    }

    int32_t FStart = 0;
    TZTerminInfo *FZyklisch = nullptr;
    TWTerminInfo *FWiederkehrend = nullptr;
};

// The page of January of the second year: the week calendar, which only reads the cyclic
// appointments the document computed, fills its days green; the month calendar shows the New
// Year's Eve night going on into the first of January as its purple bar.
TEST_F(TermineAnsichtTest, TheSecondYearsPageShowsTheCyclicAndTheContinuedRecurringOnes)
{
    FFenster->resize(1700, 1250);
    FFenster->SetAktDatum(1, FStart + 1);
    FFenster->ShowAktMonat();
    ASSERT_NE(FFenster->AktKalenderSeite(), nullptr);

    auto woche = std::make_unique<TFeldWochenKal>(nullptr, FFenster->Preview()->Preview(), 0, 0);
    woche->FDatOInhalte.SetInhaltInfo(wkiZTermine, true, QRect(QPoint(0, 0), QPoint(6, 6)));
    TFeldBasis *wochenFeld = LegeAuf(std::move(woche), 100, 100, 2700, 500);

    std::unique_ptr<TFeldBasis> neu
        = FeldKlasse(ftKalender)->Create(FFenster->Preview()->Preview());
    auto *monat = dynamic_cast<TFeldKalender *>(neu.get());
    ASSERT_NE(monat, nullptr);
    monat->FNurMonat = true;
    TTagInhaltInfo &termin = monat->TagInhaltInfos()[tiWTermin];
    termin.Anzeigen = true;
    termin.Zelle = QRect(QPoint(0, 4), QPoint(6, 6));
    TFeldBasis *monatsFeld = LegeAuf(std::move(neu), 100, 700, 2700, 1300);

    const QImage bild = Ansicht();
    if (const QString ordner = test::ArtifactsFolder(); !ordner.isEmpty())
        bild.save(QDir(ordner).filePath(QStringLiteral("main-window-appointments.png")));
    EXPECT_GT(Zaehle(bild, FensterRect(*FFenster, *wochenFeld), IstGruen), 200);
    EXPECT_GT(Zaehle(bild, FensterRect(*FFenster, *monatsFeld), IstLila), 20);
    // Nothing else on the page has either colour.
    EXPECT_EQ(Zaehle(bild, FensterRect(*FFenster, *monatsFeld), IstGruen), 0);
}

} // namespace
} // namespace opv
