// The quantity text frame taking a keystroke in a text of 10,000 characters (the text written
// into the field at once, as on every change): goal under 2 ms. The shape frame's first
// thumbnail grid, the thumbnails not made yet (filling the grid and painting it): goal under
// 30 ms. One core.
#include "fields/FeldMengenText.h"
#include "fields/FeldShape.h"
#include "props/Frame_ObjMengentext.h"
#include "props/Frame_ObjShape.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QKeyEvent>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace opv;

void MengentextKeystrokeIn10000Characters(benchmark::State &state)
{
    // 100 paragraphs of 99 characters and a break: 10,000 characters in Arial 10.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 ";
    for (int absatz = 0; absatz < 100; ++absatz) {
        rtf += QByteArray(99, char('a' + absatz % 26));
        rtf += "\\par ";
    }
    rtf += "}";
    TFeldMengenText feld(nullptr, nullptr, 0, 0);
    feld.SetWidth(1500);
    feld.SetHeight(1000);
    feld.SetMengenText(rtf);
    TFraObjMengentext frame;
    frame.show();
    frame.SetInfos(&feld);
    frame.REText->moveCursor(QTextCursor::Start);
    QApplication::processEvents();
    bool einfuegen = true;
    for (auto _ : state) {
        // Typing and taking back alternate, so that the text keeps its length.
        QKeyEvent druck(QEvent::KeyPress, einfuegen ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                        einfuegen ? QStringLiteral("x") : QString());
        QApplication::sendEvent(frame.REText, &druck);
        einfuegen = !einfuegen;
        benchmark::DoNotOptimize(feld.MengenText().size());
    }
    frame.CommitPending();
}
BENCHMARK(MengentextKeystrokeIn10000Characters)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ShapeFrameFirstThumbnailGrid(benchmark::State &state)
{
    static const bool registriert = [] {
        RegisterShapeCatalogue();
        if (!PolygonBitmaps())
            ShapeUnitStartUp();
        return true;
    }();
    (void)registriert;
    TFeldShape feld(nullptr, nullptr, 0, 0);
    feld.SetWidth(400);
    feld.SetHeight(300);
    feld.SetOuterForm(esfRoundRect);
    for (auto _ : state) {
        state.PauseTiming();
        PolygonBitmaps()->CreateBitmaps();
        auto frame = std::make_unique<TFraObjShape>();
        frame->show();
        QApplication::processEvents();
        state.ResumeTiming();
        frame->SetInfos(&feld);
        const QImage bild = frame->grab().toImage();
        benchmark::DoNotOptimize(bild.constBits());
        state.PauseTiming();
        frame.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ShapeFrameFirstThumbnailGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
