// A layout to open in the program (make artifacts, then "Datei" in make run): the wall calendar
// template with a frame of every kind and a picture field on its month page and the twelve barcode
// fields of the barcode samples on its title page, saved through the layout file writer as
// fields-sample.pvl, read back, and its month page painted.
#include "app/FotoVorlage.h"
#include "app/LayoutDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "fields/FeldBild.h"
#include "fields/FeldRahmen.h"
#include "fields/OPV_FeldStrichcode.h"
#include "fields/SeitenFelder.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "graphics/Strukturen.h"
#include "pictures/BildInfo.h"
#include "support/BarcodeMuster.h"
#include "support/SeitenBild.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace opv {
namespace {

class TMusterDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

class FieldsSampleArtifact : public ::testing::Test
{
protected:
    FieldsSampleArtifact()
    {
        CreateGPTextures();
        CreateStrukturen();
        RegisterFeldKalender();
        RegisterFeldText();
        RegisterSeitenFelder();
        Optionen().BackupFile = false;
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
    }
    ~FieldsSampleArtifact() override
    {
        datei.ClearLayout();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    template<class T> T *Neu(std::unique_ptr<T> Feld, float X, float Y, float B, float H)
    {
        Feld->SetWidth(B);
        Feld->SetHeight(H);
        Feld->SetPosX(X);
        Feld->SetPosY(Y);
        Feld->FIstNeu = false;
        Feld->EndChanging();
        T *feld = Feld.get();
        seite->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(Feld)));
        return feld;
    }

    void RahmenArt(int32_t Art, float X, float Y)
    {
        auto rahmen = std::make_unique<TFeldRahmen>(seite->Bereich1(), nullptr, X, Y);
        rahmen->SetRahmenType(Art);
        Neu(std::move(rahmen), X, Y, 500, 380);
    }

    // The month page as the page view draws it at 100 % and brought to a pixel per millimetre.
    QImage Seite() { return test::SeitenBild(kalender, *kalender.GetKalenderSeite(0)); }

    QTemporaryDir ordner;
    TLayoutKalender kalender {nullptr, kfDIN_A4_Querformat, std::make_shared<TMusterDrucker>()};
    TOPVFelder felder {nullptr};
    TLayoutDatei datei {kalender, felder};
    TKalenderSeite *seite = nullptr;
};

TEST_F(FieldsSampleArtifact, BarcodesFramesOfEveryKindAndAPictureSaveAndReadBack)
{
    BaueWandkalenderVorlage(kalender, felder);
    seite = kalender.GetKalenderSeite(0);
    ASSERT_NE(seite, nullptr);
    SetAktFelder(&felder);
    SetFeldLayout(&kalender);

    // The month grid moves down to the lower third to make room.
    for (int32_t i = 0; i < felder.Count(); ++i) {
        if (auto *kalenderFeld = dynamic_cast<TFeldKalender *>(felder.Items(i))) {
            kalenderFeld->SetPosY(1380);
            kalenderFeld->SetHeight(650);
            kalenderFeld->EndChanging();
        }
    }
    for (int32_t art = rtLinien; art <= rtSchmuck; ++art)
        RahmenArt(art, float(100 + 560 * art), 300);
    // A line frame round a photograph, the fill inside.
    auto amBild = std::make_unique<TFeldRahmen>(seite->Bereich1(), nullptr, 0, 0);
    ASSERT_TRUE(amBild->Bild().LoadBitmap(VorlagenFoto(5, 600, 400)));
    amBild->SetZeigeBild(true);
    amBild->SetRahmenAnBild(true);
    amBild->SetFuellungInnen(true);
    Neu(std::move(amBild), 100, 760, 700, 540);
    auto bild = std::make_unique<TFeldBild>(seite->Bereich1(), nullptr, 0, 0);
    ASSERT_TRUE(bild->Bild().LoadBitmap(VorlagenFoto(7, 600, 400)));
    Neu(std::move(bild), 880, 760, 600, 400);
    // The twelve barcode fields of the barcode samples on the title page, four across in three
    // rows round its two texts (the row with the turned EAN-13 at the top), each at 62 % of its
    // sample size.
    TKalenderSeite *codeSeite = kalender.Titelseite();
    ASSERT_NE(codeSeite, nullptr);
    const std::vector<test::TBarcodeMuster> &muster = test::BarcodeMuster();
    ASSERT_EQ(muster.size(), 12u);
    for (size_t i = 0; i < muster.size(); ++i) {
        const test::TBarcodeMuster &m = muster[i];
        auto code = std::make_unique<TFeldStrichcode>(codeSeite->Bereich1(), nullptr, 0, 0);
        code->SetBarcodeType(m.Typ);
        code->SetText(QString::fromLatin1(m.Text));
        code->SetOhneTrenner(QString::fromLatin1(m.OhneTrenner));
        code->SetFldAngle(m.Winkel);
        code->SetWidth(m.Breite * 6.2f);
        code->SetHeight(m.Hoehe * 6.2f);
        code->SetPosX(float(100 + 700 * int(i % 4)));
        const int reihe = int(i / 4);
        code->SetPosY(reihe == 2 ? 60.0f : float(1380 + 350 * reihe));
        code->FIstNeu = false;
        code->EndChanging();
        codeSeite->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(code)));
    }
    const int32_t anzahl = felder.Count();

    const QString pfad = ordner.filePath(QStringLiteral("fields-sample"));
    ASSERT_TRUE(datei.SaveLayout(pfad));
    datei.ClearLayout();
    ASSERT_TRUE(datei.ReadLayout(pfad + QStringLiteral(".pvl"), false));
    ASSERT_EQ(felder.Count(), anzahl);
    std::set<int32_t> arten;
    std::map<TFeldType, int> typen;
    std::vector<const TFeldStrichcode *> codes;
    for (int32_t i = 0; i < felder.Count(); ++i) {
        const TFeldBasis *feld = felder.Items(i);
        ++typen[feld->FeldType()];
        if (const auto *rahmen = dynamic_cast<const TFeldRahmen *>(feld))
            arten.insert(rahmen->RahmenType());
        if (const auto *code = dynamic_cast<const TFeldStrichcode *>(feld))
            codes.push_back(code);
    }
    EXPECT_EQ(arten, (std::set<int32_t> {rtLinien, rtBild, rtSymbol, rtMuster, rtSchmuck}));
    EXPECT_EQ(typen[ftDynRahmen], 6);
    EXPECT_EQ(typen[ftBild], 1);
    // The twelve barcode fields come back in their order, on the title page.
    ASSERT_EQ(codes.size(), test::BarcodeMuster().size());
    for (size_t i = 0; i < codes.size(); ++i) {
        const test::TBarcodeMuster &m = test::BarcodeMuster()[i];
        EXPECT_EQ(codes[i]->BarcodeType(), m.Typ) << m.Datei;
        EXPECT_EQ(codes[i]->Text(), QString::fromLatin1(m.Text)) << m.Datei;
        EXPECT_EQ(codes[i]->OhneTrenner(), QString::fromLatin1(m.OhneTrenner)) << m.Datei;
        EXPECT_FLOAT_EQ(codes[i]->FldAngle(), m.Winkel) << m.Datei;
        EXPECT_EQ(codes[i]->Seite(), kalender.Titelseite()) << m.Datei;
    }

    SetMonthYear(1, 2027, 0);
    const QImage seitenbild = Seite();
    // Every frame read back shows on the page, but the ornament, which draws nothing.
    constexpr float skala = 96.0f / 254.0f;
    for (int32_t i = 0; i < felder.Count(); ++i) {
        const auto *rahmen = dynamic_cast<const TFeldRahmen *>(felder.Items(i));
        if (!rahmen)
            continue;
        const TGPRectF &r = rahmen->WinRect();
        int gezeichnet = 0;
        for (int y = int(r.Y * skala); y < int((r.Y + r.Height) * skala); ++y)
            for (int x = int(r.X * skala); x < int((r.X + r.Width) * skala); ++x)
                gezeichnet += seitenbild.pixel(x, y) != 0xFFFFFFFFu;
        EXPECT_EQ(gezeichnet > 0, rahmen->RahmenType() != rtSchmuck) << rahmen->RahmenType();
    }
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        return;
    const QString ziel = QDir(artefakte).filePath(QStringLiteral("fields-sample"));
    QFile::remove(ziel + QStringLiteral(".pvl"));
    EXPECT_TRUE(datei.SaveLayout(ziel));
    EXPECT_TRUE(seitenbild.save(QDir(artefakte).filePath(QStringLiteral("fields-sample.png"))));
}

} // namespace
} // namespace opv
