// Pictures and lists of the calendar field's main frame for review: the sheets of several kinds,
// and the month the frame names for every current month of a year and many offsets.
#include "dialogs/fields/OPV_Frame_ObjKalender.h"

#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "document/KalZellTeile.h"
#include "document/OPV_KalPlanerStuff.h"
#include "graphics/GPBlendFills.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace opv {
namespace {

class KalenderFramesArtifactTest : public ::testing::Test
{
protected:
    void SetUp() override { FAltesDatum = CurrentDate(); }
    void TearDown() override { CurrentDate() = FAltesDatum; }
    TCurrentDate FAltesDatum;
};

// Every current month of 2027 with offsets within and far beyond the input's range (stored in
// the field as a file may hold them): the frame names the month a calendar moved so far shows.
TEST_F(KalenderFramesArtifactTest, CalendarMonthOffsetsArtifact)
{
    std::vector<int32_t> offsets {-40, -13};
    for (int32_t o = -12; o <= 24; ++o)
        offsets.push_back(o);
    offsets.push_back(60);
    TFraObjKalender frame;
    frame.show();
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    QString liste;
    QTextStream out(&liste);
    for (int32_t monat = 1; monat <= 12; ++monat) {
        CurrentDate().Month = monat;
        CurrentDate().Year = 2027;
        for (int32_t offset : offsets) {
            feld.FMonatOffset = offset;
            frame.SetInfos(&feld);
            const QString text = frame.TxtEntspricht->text();
            // The month counted independently of the frame.
            const QDate erwartet = QDate(2027, monat, 1).addMonths(offset);
            EXPECT_EQ(text, MonatName(erwartet.month()) + QStringLiteral(" %1").arg(erwartet.year()))
                << monat << " " << offset;
            EXPECT_EQ(feld.FMonatOffset, offset);
            out << monat << ' ' << offset << ' ' << text << '\n';
        }
    }
    out.flush();
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QFile datei(folder + QStringLiteral("/calendar-month-offsets.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(liste.toUtf8());
}

// The main frame on the sheets of eight kinds, the design sheet with the 5 x 5 design and the
// year in the fields D, E, I and J; below, "Tagesfeld" on the holidays and the rows frame of the
// person schedule.
TEST_F(KalenderFramesArtifactTest, CalendarFramesArtifact)
{
    CurrentDate().Month = 3;
    CurrentDate().Year = 2027;
    TFraObjKalender frame;
    frame.show();
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FDesignart = daBlock_5x5;
    feld.FDK5x5JahrPos = d5jpInnen;
    const TKalenderType arten[] = {ktMonatBlock1, ktMonatBlock2, ktMonatSpalte2, ktMonateBlock1,
                                   ktHalberMonat, ktFamPlaner,   ktMonPlaner,    ktDesign};
    std::vector<QImage> bilder;
    for (TKalenderType art : arten) {
        feld.FKalenderType = art;
        frame.SetInfos(&feld);
        QApplication::processEvents();
        bilder.push_back(frame.grab().toImage());
        ASSERT_FALSE(bilder.back().isNull());
    }
    // The design sheet shows the groups of its design kind and year position.
    EXPECT_FALSE(frame.GBJahreszahl->isHidden());
    EXPECT_TRUE(frame.GB5x5JahrFont->isHidden());
    EXPECT_FALSE(frame.GBFillEmpty->isHidden());
    EXPECT_EQ(frame.CBJahrPos5x5->currentText(), QStringLiteral("In den Feldern D, E, I und J"));

    // "Tagesfeld" on the holidays, and the rows frame of the person schedule.
    TFraKalFeldInhalt tagesfeld;
    tagesfeld.InitFrame(kfttTagesfeld, nullptr);
    tagesfeld.show();
    feld.FKalenderType = ktMonatBlock1;
    tagesfeld.SetInfos(&feld);
    tagesfeld.CLBInhalte->setCurrentRow(TagInhaltPosition(tiFeiertag));
    QApplication::processEvents();
    EXPECT_EQ(tagesfeld.CLBInhalte->currentItem()->text(), QStringLiteral("Feiertage"));
    const QImage tagesBild = tagesfeld.grab().toImage();
    TFraKalPlaZeile zeilen;
    zeilen.show();
    feld.FKalenderType = ktEinsatzplan;
    feld.KalPlaInfos().FKalPlanerInh = kpiPersZeitplan;
    zeilen.SetInfos(&feld);
    zeilen.ChangeKalPlanerInh(zeilen.AktKPZeile());
    QApplication::processEvents();
    const QImage zeilenBild = zeilen.grab().toImage();

    const int32_t spalten = 4;
    const int32_t w = bilder[0].width();
    const int32_t h = bilder[0].height();
    const int32_t unten = std::max(tagesBild.height(), zeilenBild.height());
    QImage bild(std::max(w * spalten, tagesBild.width() + zeilenBild.width() + 8), h * 2 + unten + 8,
                QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        for (size_t i = 0; i < bilder.size(); ++i)
            painter.drawImage(int32_t(i % spalten) * w, int32_t(i / spalten) * h, bilder[i]);
        painter.drawImage(0, h * 2 + 8, tagesBild);
        painter.drawImage(tagesBild.width() + 8, h * 2 + 8, zeilenBild);
    }
    // Each tile shows its own sheet: neighbouring tiles differ.
    EXPECT_NE(bilder[0], bilder[1]);
    EXPECT_NE(bilder[6], bilder[7]);
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/calendar-frames.png")));
}

// The main frame of a month planner and of the 5 x 5 year, each beside its whole sheet: the fill
// previews with their buttons (month row, row heads, date head, the column fills by day kind;
// the empty fields A to M) show the fills of the field.
TEST_F(KalenderFramesArtifactTest, CalendarFrameFillsArtifact)
{
    CurrentDate().Month = 3;
    CurrentDate().Year = 2027;
    TFraObjKalender frame;
    frame.show();

    TFeldKalender planer(nullptr, 0, 0, nullptr);
    planer.FKalenderType = ktMonPlaner;
    TKalPlanerInfos &kp = planer.KalPlaInfos();
    kp.FZeigeMonat = true;
    kp.MonFuellung().Reset(bfVert, 0xFFFFE080u, 0xFFE06000u, true);
    kp.ZeKFuellung().Reset(3, 0xFF204080u, 0xFFC0D8F0u, true);
    kp.DaKFuellung().Reset(0xFF80C080u, true);
    kp.FSpaFuellen = true;
    kp.SpaFuellung().FuellArt = zfaWieAngegeben;
    kp.SpaFuellung().FuellungNo().Reset(0xFFF0F0F0u, true);
    kp.SpaFuellung().FuellungSa().Reset(0xFFC0E0FFu, true);
    kp.SpaFuellung().FuellungSo().Reset(0xFFFFC0C0u, true);
    kp.SpaFuellung().FuellungFe().Reset(bfHorz, 0xFFFFFF00u, 0xFFFF4040u, true);
    frame.SetInfos(&planer);
    QApplication::processEvents();
    const QImage planerFrame = frame.grab().toImage();
    auto *planerBox = frame.findChild<QScrollArea *>(QStringLiteral("SBKalPlaner"));
    ASSERT_NE(planerBox, nullptr);
    const QImage planerSheet = planerBox->widget()->grab().toImage();

    TFeldKalender jahr(nullptr, 0, 0, nullptr);
    jahr.FKalenderType = ktDesign;
    jahr.FDesignart = daBlock_5x5;
    jahr.FDK5x5JahrPos = d5jpMitte;
    jahr.FDK5x5FillEmpty = true;
    std::vector<QColor> farben;
    for (int32_t k = 0; k < 13; ++k) {
        farben.push_back(QColor::fromHsv(k * 360 / 13, 160, 240));
        jahr.DK5x5EmptyFill(k).Reset(ARGB(farben.back().rgb()), true);
    }
    frame.SetInfos(&jahr);
    QApplication::processEvents();
    // Each field's preview shows its own fill.
    for (int32_t k = 0; k < 13; ++k) {
        auto *vorschau = frame.findChild<QWidget *>(
            QStringLiteral("PB5x5EmptyFill%1").arg(QChar(char16_t(u'A' + k))));
        ASSERT_NE(vorschau, nullptr) << k;
        EXPECT_TRUE(vorschau->isVisible()) << k;
        const QImage bild = vorschau->grab().toImage();
        EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() / 2) | 0xFF000000u,
                  farben[size_t(k)].rgb())
            << k;
    }
    EXPECT_TRUE(frame.Btn5x5JahrFont->isVisible());
    const QImage jahrFrame = frame.grab().toImage();
    auto *jahrBox = frame.findChild<QScrollArea *>(QStringLiteral("SCDesign"));
    ASSERT_NE(jahrBox, nullptr);
    const QImage jahrSheet = jahrBox->widget()->grab().toImage();

    const std::vector<QImage> teile {planerFrame, planerSheet, jahrFrame, jahrSheet};
    int32_t breite = 0;
    int32_t hoehe = 0;
    for (const QImage &teil : teile) {
        breite += teil.width() + 12;
        hoehe = std::max(hoehe, teil.height());
    }
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        int32_t x = 0;
        for (const QImage &teil : teile) {
            painter.drawImage(x, 0, teil);
            x += teil.width() + 12;
        }
    }
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/calendar-frame-fills.png")));
}

} // namespace
} // namespace opv
