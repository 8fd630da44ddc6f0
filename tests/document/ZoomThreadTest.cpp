#include "document/ZoomThread.h"

#include "DocumentTestSupport.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "shapes/Fuellungen.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace opv {
namespace {

struct TZoomSplit : TSeitenAufteilung
{
    bool BuchKalender() const override { return false; }
    float ProzHoehe1() const override { return 0.5f; }
};

// An area field whose picture follows the view's resolution.
class TZoomFlaeche : public TFeldFlaeche
{
public:
    using TFeldFlaeche::TFeldFlaeche;
    bool HasImage() const override { return true; }
};

// Lets the event loop run until the condition holds or the time is up.
template<class F> bool RunUntil(F condition, int milliseconds = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

class ZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        for (int i = 0; i < 3; ++i)
            NewPage();
        renderer.Verzoegerung = std::chrono::milliseconds(100);
        renderer.Repaint = [this] {
            ++repaints;
        };
    }
    void TearDown() override
    {
        felder.ClearList();
        seiten.clear();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    TKalenderSeite *NewPage(int fields = 6)
    {
        seiten.push_back(std::make_unique<TKalenderSeite>(
            &split, &layout, nullptr, QStringLiteral("Seite"), 39, 37, 0, nullptr));
        TKalenderSeite *seite = seiten.back().get();
        for (int i = 0; i < fields; ++i) {
            auto feld
                = std::make_unique<TZoomFlaeche>(seite->Bereich1(), 100.0f + 120 * i, 100, nullptr);
            feld->SetWidth(100);
            feld->SetHeight(50);
            feld->EndChanging();
            if (i % 3 == 1)
                feld->SetFldAngle(30);
            feld->SetShowBitmap(feld->CreateBitmap(1, 1));
            seite->Layers()->AktLayer()->AddFeld(felder.Add(std::move(feld)));
        }
        return seite;
    }

    test::TTestLayout layout;
    TZoomSplit split;
    TFelder felder {nullptr};
    std::vector<std::unique_ptr<TKalenderSeite>> seiten;
    TZoomThread renderer;
    int repaints = 0;
};

TEST_F(ZoomThreadTest, ABurstOfZoomChangesRendersOnceAfterTheLast)
{
    TFeldBasis *withoutPicture = seiten[1]->Layers()->AktLayer()->Felder()[0];
    withoutPicture->FreeShowBitmap();
    QElapsedTimer clock;
    clock.start();
    for (float scale : {1.5f, 2.0f, 3.0f}) {
        renderer.ZoomChanged(scale, scale, seiten[2].get());
        RunUntil([] { return false; }, 30);
    }
    EXPECT_TRUE(renderer.Waiting());
    EXPECT_EQ(renderer.Pending(), 18);
    ASSERT_TRUE(RunUntil([&] { return repaints > 0; }));
    // Not before the delay after the last change.
    EXPECT_GE(clock.elapsed(), 60 + 100);
    ASSERT_TRUE(RunUntil([&] { return renderer.Pending() == 0 && !renderer.Rendering(); }));
    // One pass: at most a repaint for each field of the shown page and one at its end.
    const int pass = repaints;
    EXPECT_LE(pass, 7);
    RunUntil([] { return false; }, 150);
    EXPECT_EQ(repaints, pass);
    EXPECT_EQ(renderer.Pending(), 0);
    for (const auto &seite : seiten)
        for (TFeldBasis *feld : seite->Layers()->AktLayer()->Felder()) {
            if (feld == withoutPicture) {
                EXPECT_EQ(feld->ShowBitmap(), nullptr);
                continue;
            }
            ASSERT_NE(feld->ShowBitmap(), nullptr);
            EXPECT_EQ(feld->ShowBitmap()->GetWidth(),
                      uint32_t(std::nearbyint((feld->RotBounds().Width + 4) * 3)));
        }
}

// One field a slice: the view is repainted after each field of the shown page, so that it
// sharpens field by field, and once at the end of the pass, not for each field of the others.
TEST_F(ZoomThreadTest, TheShownPageRepaintsAsItsPicturesArrive)
{
    renderer.Verzoegerung = std::chrono::milliseconds(0);
    renderer.Scheibe = std::chrono::milliseconds(0);
    std::vector<int32_t> fertig;
    renderer.Repaint = [&] {
        int32_t n = 0;
        for (TFeldBasis *feld : seiten[1]->Layers()->AktLayer()->Felder())
            n += feld->ShowBitmap()->GetWidth()
                == uint32_t(std::nearbyint((feld->RotBounds().Width + 4) * 2));
        fertig.push_back(n);
    };
    renderer.ZoomChanged(2, 2, seiten[1].get());
    ASSERT_TRUE(RunUntil([&] { return renderer.Pending() == 0 && !renderer.Rendering(); }));
    EXPECT_EQ(fertig, (std::vector<int32_t> {1, 2, 3, 4, 5, 6, 6}));
}

TEST_F(ZoomThreadTest, FreedFieldsAndPagesLeaveTheQueue)
{
    renderer.ZoomChanged(2, 2, nullptr);
    ASSERT_EQ(renderer.Pending(), 18);
    felder.Delete(seiten[0]->Layers()->AktLayer()->Felder()[0]);
    EXPECT_EQ(renderer.Pending(), 17);
    seiten[1].reset();
    EXPECT_EQ(renderer.Pending(), 11);
    renderer.Clear();
    EXPECT_EQ(renderer.Pending(), 0);
    EXPECT_FALSE(renderer.Waiting());
    renderer.Terminate();
    renderer.ZoomChanged(2, 2, nullptr);
    EXPECT_EQ(renderer.Pending(), 0);
    // The fields of the freed page go with the document.
    felder.ClearList();
}

// Zoom bursts while fields are edited and deleted, pages freed and the document cleared, and a
// renderer ended in the middle of a pass. Run under the sanitizers (make sanitize, make tsan) a
// touch of a freed field is a failure.
TEST_F(ZoomThreadTest, StressOfZoomingWhileTheDocumentChanges)
{
    renderer.Verzoegerung = std::chrono::milliseconds(0);
    renderer.Scheibe = std::chrono::milliseconds(0);
    std::mt19937 random(125);
    const auto anyField = [&]() -> TFeldBasis * {
        return felder.Count() ? felder.Items(int32_t(random() % uint32_t(felder.Count())))
                              : nullptr;
    };
    for (int round = 0; round < 300; ++round) {
        const float scale = 0.5f + float(random() % 30) / 10;
        renderer.ZoomChanged(scale, scale, seiten.empty() ? nullptr : seiten.front().get());
        for (int step = 0, n = int(random() % 4); step < n; ++step) {
            QCoreApplication::processEvents();
            switch (random() % 6) {
            case 0:
                if (TFeldBasis *feld = anyField()) {
                    feld->SetWidth(50 + float(random() % 200));
                    feld->SetShowBitmap(feld->CreateBitmap(scale, scale));
                }
                break;
            case 1:
                if (TFeldBasis *feld = anyField())
                    felder.Delete(feld);
                break;
            case 2:
                if (!seiten.empty()) {
                    // The page goes first, its fields after it, as when the document drops it.
                    const size_t at = random() % seiten.size();
                    std::vector<TFeldBasis *> fields;
                    for (TFeldBasis *feld : seiten[at]->Layers()->AktLayer()->Felder())
                        fields.push_back(feld);
                    seiten.erase(seiten.begin() + std::ptrdiff_t(at));
                    for (TFeldBasis *feld : fields)
                        felder.Delete(feld);
                }
                break;
            case 3:
                NewPage(int(random() % 5));
                break;
            case 4:
                renderer.Clear();
                felder.ClearList();
                break;
            default:
                break;
            }
        }
    }
    // A renderer ended while it is in the middle of a pass.
    auto ending = std::make_unique<TZoomThread>();
    ending->Verzoegerung = std::chrono::milliseconds(0);
    ending->Scheibe = std::chrono::milliseconds(0);
    NewPage(20);
    ending->ZoomChanged(2, 2, nullptr);
    // On a busy machine the pass can be over between two looks; ending it then is still a case.
    ASSERT_TRUE(RunUntil([&] { return ending->Rendering() || ending->Pending() == 0; }, 10000));
    ending.reset();
    RunUntil([&] { return false; }, 50);
    ASSERT_TRUE(RunUntil([&] { return !renderer.Waiting() && !renderer.Rendering(); }, 10000));
    EXPECT_EQ(renderer.Pending(), 0);
}

} // namespace
} // namespace opv
