// Reading and saving a layout in the main window: a large picture pool shows its progress in the
// status window, and clicks and keys on the page view are ignored while a layout is read, since
// the document the view shows is half replaced then.
#include "FensterHeim.h"

#include "app/LayoutDatei.h"
#include "app/OPV_Main.h"
#include "base/TypedStream.h"
#include "controls/LayoutWindow.h"
#include "controls/OrvControls.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "fields/FeldBild.h"
#include "pictures/BilderPool.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QRandomGenerator>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

// A photo as a camera leaves it: large, full of detail, so that its JPEG is big.
QString KameraBild(const QString &Ordner, int Nummer)
{
    QImage bild(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator zufall(quint32(1000 + Nummer));
    for (int y = 0; y < bild.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            zeile[x] = qRgb(int(zufall.bounded(256)), (x + Nummer * 20) % 256, y % 256);
    }
    const QString pfad = QDir(Ordner).filePath(QStringLiteral("IMG_%1.JPG").arg(Nummer));
    EXPECT_TRUE(bild.save(pfad, "JPEG", 92));
    return pfad;
}

class LayoutLadenTest : public test::TFensterTest
{
protected:
    void TearDown() override
    {
        FrmStatus = nullptr;
        FStatus.reset();
        test::TFensterTest::TearDown();
    }

    TFeldBasis *LegeBildAuf(const QString &Datei, float X, float Y)
    {
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        auto neu = std::make_unique<TFeldBild>(bereich, FFenster->Preview()->Preview(), X, Y);
        EXPECT_TRUE(neu->LoadFromFile(Datei));
        neu->SetWidth(400);
        neu->SetHeight(300);
        neu->FIstNeu = false;
        neu->CalcRects();
        TFeldBasis *feld = FFenster->Felder().Add(std::move(neu));
        FFenster->AktKalenderSeite()->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }

    // The program's status window, each new percentage of its bar recorded.
    void MitStatusfenster()
    {
        FStatus = std::make_unique<TFrmStatus>();
        FrmStatus = FStatus.get();
        QObject::connect(FStatus.get(), &TFrmStatus::ProzentGeaendert, [this](int32_t Prozent) {
            FProzente.push_back(Prozent);
            FTexte.append(FStatus->TxtMsg->Caption());
        });
    }

    QString FotoPfad() const { return QDir(FOrdner.path()).filePath(QStringLiteral("Fotos")); }

    std::unique_ptr<TFrmStatus> FStatus;
    std::vector<int32_t> FProzente;
    QStringList FTexte;
};

// Rising percentages up to the whole, at least one for each of the twelve pictures.
void PruefeFortschritt(const std::vector<int32_t> &Prozente, const char *Was)
{
    SCOPED_TRACE(Was);
    ASSERT_GE(Prozente.size(), 12u);
    for (size_t i = 1; i < Prozente.size(); ++i)
        EXPECT_GT(Prozente[i], Prozente[i - 1]) << i;
    EXPECT_GE(Prozente.back(), 95);
}

// A calendar of twelve camera pictures: saving steps the bar on with every picture written,
// opening moves it along the file with every picture read; the window is hidden afterwards.
TEST_F(LayoutLadenTest, ATwelvePhotoCalendarShowsItsProgressWhenSavedAndOpened)
{
    for (int i = 0; i < 12; ++i)
        LegeBildAuf(KameraBild(FOrdner.path(), i), float(100 + (i % 4) * 450),
                    float(100 + (i / 4) * 350));
    ASSERT_EQ(MemBilder().Count(), 12);
    MitStatusfenster();

    ASSERT_TRUE(FFenster->Datei().SaveLayout(FotoPfad()));
    PruefeFortschritt(FProzente, "saving");
    ASSERT_FALSE(FTexte.isEmpty());
    EXPECT_EQ(FTexte[0], QStringLiteral("\"Fotos\" wird gespeichert ..."));
    EXPECT_FALSE(FStatus->isVisible());

    FProzente.clear();
    FTexte.clear();
    ASSERT_TRUE(FFenster->Datei().ReadLayout(FotoPfad() + QStringLiteral(".pvl"), false));
    PruefeFortschritt(FProzente, "opening");
    ASSERT_FALSE(FTexte.isEmpty());
    EXPECT_EQ(FTexte[0], QStringLiteral("\"Fotos\" wird geladen ..."));
    EXPECT_FALSE(FStatus->isVisible());
    EXPECT_EQ(FFenster->Felder().Count(), 12);
}

// A click on a field and Delete while the layout is read change nothing: no field becomes
// current, none is deleted; the layout read has its field.
TEST_F(LayoutLadenTest, ClicksAndKeysWhileALayoutIsReadAreIgnored)
{
    TFeldBasis *feld = LegeBildAuf(KameraBild(FOrdner.path(), 1), 500, 500);
    ASSERT_TRUE(FFenster->Datei().SaveLayout(FotoPfad()));
    FFenster->Repaint();
    QApplication::processEvents();
    const int32_t x = int32_t(feld->WinRect().X + feld->WinRect().Width / 2);
    const int32_t y = int32_t(feld->WinRect().Y + feld->WinRect().Height / 2);
    SetAktFeld(nullptr);

    TLayoutDatei &datei = FFenster->Datei();
    const auto poolLesen = datei.BilderPool.Read;
    bool gelesen = false;
    TFeldBasis *aktNachKlick = nullptr;
    int32_t felderNachTaste = -1;
    datei.BilderPool.Read = [&](TReader &Reader) {
        // The user clicks the field and presses Delete while the file is read.
        TLayoutWindow *ansicht = FFenster->Preview();
        ansicht->OnLayoutMouseMove(ansicht, TShiftState {}, x, y);
        ansicht->OnLayoutMouseDown(ansicht, mbLeft, TShiftState {ssLeft}, x, y);
        ansicht->OnLayoutMouseUp(ansicht, mbLeft, TShiftState {}, x, y);
        ansicht->OnLayoutDblClick(ansicht);
        aktNachKlick = AktFeld();
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(FFenster.get(), &druck);
        QApplication::sendEvent(FFenster.get(), &los);
        felderNachTaste = FFenster->Felder().Count();
        gelesen = true;
        poolLesen(Reader);
    };
    const bool ok = datei.ReadLayout(FotoPfad() + QStringLiteral(".pvl"), false);
    datei.BilderPool.Read = poolLesen;
    ASSERT_TRUE(ok);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(aktNachKlick, nullptr);
    EXPECT_EQ(felderNachTaste, 1);
    EXPECT_EQ(FFenster->Felder().Count(), 1);
    EXPECT_FALSE(datei.Loading());
}

} // namespace
} // namespace opv
