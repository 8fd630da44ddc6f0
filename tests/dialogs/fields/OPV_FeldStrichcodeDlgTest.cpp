// The barcode dialog: one redraw after quick typing, distances in whole tenths, the symbology's
// options page, the position tab for fields with an area, restoring on "Verwerfen", undo entries.
#include "dialogs/fields/OPV_FeldStrichcodeDlg.h"

#include "FeldFrameTestSupport.h"
#include "TagListeTestSupport.h"
#include "editing/EditTestSupport.h"

#include "base/Optionen.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/Preview.h"
#include "dialogs/fields/SonderFeldDialoge.h"
#include "fields/OPV_FeldStrichcode.h"
#include "fields/SeitenFelder.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

class StrichcodeDlgTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterSonderFeldDialoge();
        FAutoUpdate = Optionen().DlgAutoUpdate;
        Optionen().DlgAutoUpdate = true;
    }
    void TearDown() override
    {
        Optionen().DlgAutoUpdate = FAutoUpdate;
        UnregisterSonderFeldDialoge();
        test::EditFixture::TearDown();
    }
    template<class T> T *Neu(bool MitBereich)
    {
        auto feld = std::make_unique<T>(MitBereich ? Bereich(1, 1) : nullptr, &FPreview, 100, 100);
        feld->SetWidth(800);
        feld->SetHeight(400);
        feld->EndChanging();
        feld->FIstNeu = false;
        T *roh = feld.get();
        if (MitBereich)
            AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        else
            FOhne.push_back(std::move(feld));
        return roh;
    }
    template<class D>
    bool Oeffne(TFeldBasis *Feld, int32_t Tab, const std::function<void(D &)> &Antwort)
    {
        D &dlg = D::Instance();
        test::WennOben(&dlg, [&dlg, Antwort] {
            Antwort(dlg);
            if (dlg.isVisible())
                dlg.done(DlgResultNo);
        });
        return FeldDialogExecute(Feld, &FPreview, Tab);
    }

    TPreview FPreview;
    std::vector<std::unique_ptr<TFeldBasis>> FOhne;
    bool FAutoUpdate = false;
};

// Typing a number quickly stores every key at once but redraws the page once, half a second
// after the last key.
TEST_F(StrichcodeDlgTest, QuickTypingRedrawsOnce)
{
    auto *feld = Neu<TFeldStrichcode>(true);
    FPreview.resize(200, 200);
    FPreview.show();
    int32_t bilder = 0;
    FPreview.OnPaint = [&](QObject *) {
        ++bilder;
    };
    int32_t vorDerPause = -1;
    QString gespeichert;
    Oeffne<TDlgFeldStrichcode>(feld, 0, [&](TDlgFeldStrichcode &D) {
        D.EdtText->setFocus();
        D.EdtText->selectAll();
        QTest::qWait(50);
        bilder = 0;
        for (const QChar zeichen : QStringLiteral("4006381333931")) {
            QTest::keyClick(D.EdtText, zeichen.toLatin1());
            QTest::qWait(20);
        }
        gespeichert = feld->Text();
        QTest::qWait(100);
        vorDerPause = bilder;
        QTest::qWait(700);
        D.FraDlgButtons->BtnUebernehmen->Click();
    });
    EXPECT_EQ(gespeichert, QStringLiteral("4006381333931"));
    EXPECT_EQ(vorDerPause, 0);
    EXPECT_EQ(bilder, 1);
    FPreview.OnPaint = {};
}

// Distances in whole tenths (2,3 mm are 23), a stored 17 shows as 1,7; "EAN-Code 8" shows the
// EAN page and keeps the plain text settings; "Verwerfen" restores everything, the text too.
TEST_F(StrichcodeDlgTest, DistancesSymbologyAndRestore)
{
    auto *feld = Neu<TFeldStrichcode>(true);
    feld->SetBarcodeType(btC39N);
    feld->SetVertAbstand(17);
    feld->SetText(QStringLiteral("ABC"));
    feld->SetTextOben(true);
    double vert = 0;
    float horz = 0;
    int32_t seite = -1;
    QString trenner;
    EXPECT_FALSE(Oeffne<TDlgFeldStrichcode>(feld, 0, [&](TDlgFeldStrichcode &D) {
        vert = D.FIVertAbstand->Value();
        test::Tippe(D.FIHorzAbstand, QStringLiteral("2,3"));
        horz = feld->HorzAbstand();
        D.CBBarcodeType->SetItemIndex(btEAN8);
        emit D.CBBarcodeType->activated(btEAN8);
        seite = D.Notebook1->currentIndex();
        D.EdtOhneTrenner->setFocus();
        QTest::keyClicks(D.EdtOhneTrenner, QStringLiteral("  -/ "));
        trenner = feld->OhneTrenner();
        D.EdtText->setText(QStringLiteral("XYZ"));
        D.FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_DOUBLE_EQ(vert, 1.7);
    EXPECT_FLOAT_EQ(horz, 23.0f);
    EXPECT_EQ(seite, int32_t(TDlgFeldStrichcode::SeiteEAN));
    EXPECT_EQ(trenner, QStringLiteral("-/"));
    EXPECT_EQ(feld->BarcodeType(), btC39N);
    EXPECT_EQ(feld->Text(), QStringLiteral("ABC"));
    EXPECT_FLOAT_EQ(feld->HorzAbstand(), 25.0f);
    EXPECT_TRUE(feld->TextOben());
}

// The position tab hides for a field without an area and shows again for the next one with an
// area; a requested position tab becomes the first for the former.
TEST_F(StrichcodeDlgTest, PositionTabReturnsForAFieldWithAnArea)
{
    auto *ohne = Neu<TFeldStrichcode>(false);
    auto *mit = Neu<TFeldStrichcode>(true);
    bool versteckt = false;
    int32_t aktiv = -1;
    Oeffne<TDlgFeldStrichcode>(ohne, TDlgFeldStrichcode::TabLage, [&](TDlgFeldStrichcode &D) {
        versteckt = D.TabHidden(TDlgFeldStrichcode::TabLage);
        aktiv = D.PageControl1->currentIndex();
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_TRUE(versteckt);
    EXPECT_EQ(aktiv, 0);
    Oeffne<TDlgFeldStrichcode>(mit, TDlgFeldStrichcode::TabLage, [&](TDlgFeldStrichcode &D) {
        versteckt = D.TabHidden(TDlgFeldStrichcode::TabLage);
        aktiv = D.PageControl1->currentIndex();
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_FALSE(versteckt);
    EXPECT_EQ(aktiv, int32_t(TDlgFeldStrichcode::TabLage));
}

// Taking over records "neu" for a new barcode field and "geändert" for another.
TEST_F(StrichcodeDlgTest, TakingOverRecordsAnUndoEntry)
{
    auto *feld = Neu<TFeldStrichcode>(true);
    feld->FIstNeu = true;
    EXPECT_TRUE(Oeffne<TDlgFeldStrichcode>(
        feld, 0, [](TDlgFeldStrichcode &D) { D.FraDlgButtons->BtnUebernehmen->Click(); }));
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" neu")));
    EXPECT_TRUE(Oeffne<TDlgFeldStrichcode>(feld, 0, [](TDlgFeldStrichcode &D) {
        D.CBBarcodeType->SetItemIndex(btC39N);
        emit D.CBBarcodeType->activated(btC39N);
        D.FraDlgButtons->BtnUebernehmen->Click();
    }));
    ASSERT_EQ(undo.UndoCount(), 2);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" geändert")));
}

} // namespace
} // namespace opv
