#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "app/OPV_PaintingStuff.h"
#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "controls/ScrollBar95.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/ZoomThread.h"
#include "editing/OPV_EditStuff.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/BildSchalter.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRectF>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace opv {
namespace {

class FrmMainZoomTest : public test::TFensterTest
{
protected:
    void TearDown() override
    {
        ZoomThread().Verzoegerung = std::chrono::milliseconds(1000);
        test::TFensterTest::TearDown();
    }

    TLayoutWindow *Ansicht() const
    {
        return FFenster->findChild<TLayoutWindow *>(QStringLiteral("LWPreview"));
    }

    // A field of a kind laid on the shown page's area, relative to its top left corner.
    TFeldBasis *Lege(TFeldType Typ, TLayoutBereich *Bereich, float X, float Y, float B, float H)
    {
        std::unique_ptr<TFeldBasis> neu = FeldKlasse(Typ)->Create(Ansicht()->Preview());
        neu->SetBereich(Bereich);
        neu->SetPosX(X);
        neu->SetPosY(Y);
        neu->SetWidth(B);
        neu->SetHeight(H);
        neu->FIstNeu = false;
        neu->CalcRects();
        TFeldBasis *feld = FFenster->Felder().Add(std::move(neu));
        FFenster->AktKalenderSeite()->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }

    // The item of the view menu, as the user chooses it.
    void WaehleAnzeige(const QString &Text) { test::WaehleAnzeige(*FFenster, Text); }

    // Paints the view as the window does and gives what it shows.
    QImage Gezeigt()
    {
        TPreview *preview = Ansicht()->Preview();
        preview->repaint();
        QApplication::processEvents();
        return preview->Buffer().convertToFormat(QImage::Format_RGB32);
    }
};

// Grey levels of a picture, for the comparisons below.
std::vector<double> Grau(const QImage &Bild)
{
    std::vector<double> grau;
    grau.reserve(size_t(Bild.width()) * size_t(Bild.height()));
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            grau.push_back(qGray(Bild.pixel(x, y)));
    return grau;
}

// The energy of the steps in grey from pixel to pixel: an edge drawn sharp makes its step at
// once, a blurred one spreads it over several smaller steps, whose squares add up to less.
double Kantenstaerke(const QImage &Bild)
{
    const std::vector<double> g = Grau(Bild);
    const int w = Bild.width();
    double summe = 0;
    for (int y = 0; y + 1 < Bild.height(); ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const double p = g[size_t(y * w + x)];
            const double dx = g[size_t(y * w + x + 1)] - p;
            const double dy = g[size_t((y + 1) * w + x)] - p;
            summe += dx * dx + dy * dy;
        }
    return summe;
}

double MittlererUnterschied(const QImage &A, const QImage &B)
{
    const std::vector<double> a = Grau(A);
    const std::vector<double> b = Grau(B);
    double summe = 0;
    for (size_t i = 0; i < a.size(); ++i)
        summe += std::abs(a[i] - b[i]);
    return a.empty() ? 0 : summe / double(a.size());
}

// A month calendar painted at 100 % and then zoomed to 400 % through the view menu: once the
// renderer has made its pictures anew, which it does after the menu has returned, a day cell in
// the window is as sharp as the same cell drawn straight onto a picture at that zoom.
TEST_F(FrmMainZoomTest, AZoomedCalendarCellIsAsSharpAsOneDrawnDirectlyArtifact)
{
    ZoomThread().Verzoegerung = std::chrono::milliseconds(0);
    FFenster->resize(2200, 1500);
    QApplication::processEvents();
    TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
    TFeldBasis *feld = Lege(ftKalender, bereich, 100, 100, 900, 700);
    FFenster->Repaint();
    Gezeigt();
    ASSERT_NE(feld->ShowBitmap(), nullptr);

    WaehleAnzeige(QStringLiteral("Zoom: &400%"));
    EXPECT_EQ(Ansicht()->Zoom(), 400);
    // The pictures are made after the window is back in its event loop, not by the menu item
    // nor by the painting.
    Ansicht()->Preview()->repaint();
    EXPECT_TRUE(ZoomThread().Waiting() || ZoomThread().Rendering() || ZoomThread().Pending() > 0);
    QElapsedTimer uhr;
    uhr.start();
    while ((ZoomThread().Waiting() || ZoomThread().Rendering()) && uhr.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(ZoomThread().Waiting() || ZoomThread().Rendering());
    const QImage fenster = Gezeigt();

    // The same view drawn directly, as for print, on white.
    TPreview *preview = Ansicht()->Preview();
    QImage direkt(fenster.size(), QImage::Format_RGB32);
    direkt.fill(Qt::white);
    {
        QPainter canvas(&direkt);
        canvas.setTransform(preview->SheetTransform());
        TMyGraphics graphics(&canvas, true, false);
        SetAusgabeAktiv(true);
        feld->Paint(&graphics);
        SetAusgabeAktiv(false);
    }
    // A day cell of the grid: Friday of the second week, below the row of the weekdays' names.
    const TGPRectF &r = feld->WinRect();
    const QRectF zelle(r.X + r.Width * 4 / 7, r.Y + r.Height * 2 / 6, r.Width / 7, r.Height / 6);
    const QRect ausschnitt
        = preview->SheetTransform().mapRect(zelle).toAlignedRect() & fenster.rect();
    ASSERT_GT(ausschnitt.width(), 60);
    ASSERT_GT(ausschnitt.height(), 40);
    const QImage imFenster = fenster.copy(ausschnitt);
    const QImage gemalt = direkt.copy(ausschnitt);
    const double kantenFenster = Kantenstaerke(imFenster);
    const double kantenDirekt = Kantenstaerke(gemalt);
    ASSERT_GT(kantenDirekt, 0);
    EXPECT_GT(kantenFenster / kantenDirekt, 0.85) << kantenFenster << " / " << kantenDirekt;
    EXPECT_LT(MittlererUnterschied(imFenster, gemalt), 6.0);

    const QString artefakte = test::ArtifactsFolder();
    if (!artefakte.isEmpty()) {
        QImage nebeneinander(imFenster.width() * 2 + 8, imFenster.height(), QImage::Format_RGB32);
        nebeneinander.fill(Qt::darkGray);
        QPainter p(&nebeneinander);
        p.drawImage(0, 0, imFenster);
        p.drawImage(imFenster.width() + 8, 0, gemalt);
        p.end();
        EXPECT_TRUE(nebeneinander.save(
            QDir(artefakte).filePath(QStringLiteral("main-window-zoom-400.png"))));
    }
}

// The pixels of a field's rectangle in the view as it is scrolled now.
QRectF ImBild(const TPreview &Preview, const TFeldBasis &Feld)
{
    const TGPRectF &r = Feld.WinRect();
    return Preview.SheetTransform().mapRect(QRectF(r.X, r.Y, r.Width, r.Height));
}

// "zum aktuellen Objekt verschieben" brings the current field (here in the lower area of a
// divided page) into the middle of the view; zooming in with the current field in sight does
// the same.
TEST_F(FrmMainZoomTest, TheCurrentFieldIsScrolledIntoTheMiddleOfTheView)
{
    FFenster->resize(1400, 900);
    QApplication::processEvents();
    TKalenderSeite *seite = FFenster->AktKalenderSeite();
    seite->SetProzSeite(true);
    seite->SetProzHoehe1(0.5f);
    TLayoutBereich *unten = seite->Bereich2();
    ASSERT_GT(unten->FPaintRect.Height, 900);
    TFeldBasis *feld = Lege(ftFlaeche, unten, 2000, 400, 300, 200);
    const TPreview &preview = *Ansicht()->Preview();
    const QRectF ansicht(preview.rect());

    WaehleAnzeige(QStringLiteral("Zoom: &400%"));
    Gezeigt();
    ASSERT_FALSE(ansicht.intersects(ImBild(preview, *feld)));
    FFenster->ChangeFeld(feld, true, false, true);
    WaehleAnzeige(QStringLiteral("zum &aktuellen Objekt verschieben"));
    Gezeigt();
    EXPECT_NEAR(ImBild(preview, *feld).center().x(), ansicht.center().x(), 2);
    EXPECT_NEAR(ImBild(preview, *feld).center().y(), ansicht.center().y(), 2);

    WaehleAnzeige(QStringLiteral("&Normal (100% Zoom)"));
    WaehleAnzeige(QStringLiteral("Zoom: &300%"));
    Gezeigt();
    EXPECT_NEAR(ImBild(preview, *feld).center().x(), ansicht.center().x(), 2);
    EXPECT_NEAR(ImBild(preview, *feld).center().y(), ansicht.center().y(), 2);
}

// Moving the current field to the other area of the page: the field information names the
// area it is in now.
TEST_F(FrmMainZoomTest, TheFieldInformationFollowsTheFieldIntoTheOtherArea)
{
    TKalenderSeite *seite = FFenster->AktKalenderSeite();
    seite->SetProzSeite(true);
    seite->SetProzHoehe1(0.5f);
    TFeldBasis *feld = Lege(ftFlaeche, seite->Bereich1(), 200, 200, 300, 200);
    FFenster->ChangeFeld(feld, true, false, true);
    auto *bereich = FFenster->findChild<QLabel *>(QStringLiteral("TxtBereich"));
    ASSERT_NE(bereich, nullptr);
    EXPECT_EQ(bereich->text(), seite->Bereich1()->FName);
    QAction *nachUnten = FFenster->Action("AcPosBereich2");
    ASSERT_TRUE(nachUnten->isEnabled());
    nachUnten->trigger();
    ASSERT_EQ(feld->Bereich(), seite->Bereich2());
    EXPECT_EQ(bereich->text(), seite->Bereich2()->FName);
    QAction *nachOben = FFenster->Action("AcPosBereich1");
    ASSERT_TRUE(nachOben->isEnabled());
    nachOben->trigger();
    ASSERT_EQ(feld->Bereich(), seite->Bereich1());
    EXPECT_EQ(bereich->text(), seite->Bereich1()->FName);
}

} // namespace
} // namespace opv
