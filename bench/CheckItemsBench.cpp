// The main window's check of its commands after a change of selection: 200 fields on the page,
// 50 of them selected.
#include "StartVorbereitung.h"

#include "app/OPV_Main.h"
#include "base/Optionen.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/EditStuff.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

void BM_CheckItems200Felder50Gewaehlt(benchmark::State &state)
{
    // A home of its own, so that the window's options go nowhere else; put back afterwards.
    QTemporaryDir home;
    const char *namen[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    std::map<const char *, QByteArray> vorher;
    for (const char *name : namen) {
        vorher[name] = qgetenv(name);
        qputenv(name, (home.path() + QLatin1Char('/') + QString::fromLatin1(name)).toLocal8Bit());
    }
    opv::InitCurrentDate();
    opv::CreateGPTextures();
    opv::CreateStrukturen();
    opv::RegisterFeldKalender();
    opv::RegisterFeldText();
    StartVorbereiten();
    {
        auto fenster = std::make_unique<opv::TFrmMain>(QStringList {QStringLiteral("opv")});
        QElapsedTimer uhr;
        uhr.start();
        while (!fenster->Gestartet() && uhr.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        opv::TKalenderSeite *seite = fenster->AktKalenderSeite();
        opv::TEditHelper *edit = opv::EditHelper();
        if (!fenster->Gestartet() || !seite || !edit) {
            state.SkipWithError("window did not start");
        } else {
            for (int32_t i = 0; i < 200; ++i) {
                auto feld = std::make_unique<opv::TFeldFlaeche>(
                    seite->Bereich1(), float(10 + (i % 20) * 40), float(10 + (i / 20) * 40),
                    fenster->Felder().Preview());
                feld->SetWidth(30);
                feld->SetHeight(30);
                feld->EndChanging();
                opv::TFeldBasis *neu = fenster->Felder().Add(std::move(feld));
                seite->Layers()->AktLayer()->AddFeld(neu);
                if (i % 4 == 0) {
                    edit->AddSelBuffer(neu, i == 0);
                    if (i == 0)
                        opv::SetAktFeld(neu);
                }
            }
            for (auto _ : state)
                fenster->CheckItems();
        }
        opv::SetLayoutGeaendert(false);
    }
    for (const char *name : namen)
        qputenv(name, vorher[name]);
}
BENCHMARK(BM_CheckItems200Felder50Gewaehlt)->Unit(benchmark::kMicrosecond);

} // namespace
