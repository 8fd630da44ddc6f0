/*
 * Sends barcode and picture fields through a layout file and compares what comes back. Each test
 * fills the first page, writes the document to memory, stores the bytes in a temporary file,
 * clears the document, reads the file and writes again; both byte arrays must match. The hook
 * collects messages so that a read which complains fails the test. The first test uses ordinary
 * values, the second values outside their enumerations.
 */
#include "app/LayoutDatei.h"

#include "base/MemoryStream.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "fields/FeldBild.h"
#include "fields/OPV_FeldStrichcode.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace opv {
namespace {

// Fixed answers in place of a real printer keep the page format the same wherever the tests run.
class TStrichcodeTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// Barcode fields go through the layout file's field collection by their tag and come back with
// their values; the file written again is the same.
TEST(LayoutDateiStrichcode, BarcodeFieldsReadBackFromTheLayoutFile)
{
    CreateGPTextures();
    CreateStrukturen();
    // The field is looked up by its registered kind while reading, so this must come before
    // ReadLayout.
    RegisterFeldStrichcode();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat,
                             std::make_shared<TStrichcodeTestDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    std::vector<TLayoutMeldung> meldungen;
    SetLayoutMeldungHook([&](const TLayoutMeldung &m) { meldungen.push_back(m); });
    {
        TLayoutDatei datei(kalender, felder);
        datei.NeuesLayout();
        TKalenderSeite *seite = kalender.GetKalenderSeite(0);
        ASSERT_NE(seite, nullptr);
        // Kind, text and angle vary between the three fields; the other settings are shared.
        struct Fall
        {
            TBarcodeType typ;
            const char *text;
            float winkel;
        };
        float x = 100;
        for (const Fall &f : {Fall {btEAN13, "4-006381-33393-1", 0}, Fall {btC39E, "Plenvo-2027!", 30},
                              Fall {bt128Auto, "12345", -90}}) {
            auto feld = std::make_unique<TFeldStrichcode>(seite->Bereich1(), nullptr, x, 100);
            feld->SetWidth(700);
            feld->SetHeight(300);
            feld->SetBarcodeType(f.typ);
            feld->SetText(QString::fromLatin1(f.text));
            // Names the characters left out of the encoded content: "Plenvo-2027!" stays the text,
            // while Code gives "Plenvo2027!".
            feld->SetOhneTrenner(QStringLiteral("-"));
            feld->SetTextOben(true);
            feld->SetBarColor(0xFF102030);
            feld->SetFldAngle(f.winkel);
            feld->EndChanging();
            seite->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(feld)));
            // With a width of 700 the fields start at 100, 900 and 1700 and keep a gap of 100.
            x += 800;
        }

        TMemoryStream stream;
        datei.Write(stream, false);
        const QByteArray bytes = stream.Bytes();
        QTemporaryDir ordner;
        const QString pfad = ordner.path() + QStringLiteral("/strichcode.pvl");
        QFile ausgabe(pfad);
        ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly));
        ausgabe.write(bytes);
        ausgabe.close();
        datei.ClearLayout();
        // Shows that the fields checked below come from the file and are not left over.
        ASSERT_EQ(felder.Count(), 0);
        ASSERT_TRUE(datei.ReadLayout(pfad, true));
        EXPECT_TRUE(meldungen.empty());
        ASSERT_EQ(felder.Count(), 3);
        // The fields keep their order, so index 1 is the btC39E one.
        const auto *zweites = dynamic_cast<const TFeldStrichcode *>(felder.Items(1));
        ASSERT_NE(zweites, nullptr);
        EXPECT_EQ(zweites->BarcodeType(), btC39E);
        EXPECT_EQ(zweites->Text(), QStringLiteral("Plenvo-2027!"));
        EXPECT_EQ(zweites->Code(), QStringLiteral("Plenvo2027!"));
        EXPECT_TRUE(zweites->TextOben());
        EXPECT_EQ(zweites->BarColor(), 0xFF102030u);
        EXPECT_FLOAT_EQ(zweites->FldAngle(), 30);
        // The field must be tied to the area of the live page again, not merely carry equal
        // values.
        EXPECT_EQ(zweites->Bereich(), kalender.GetKalenderSeite(0)->Bereich1());
        TMemoryStream wieder;
        datei.Write(wieder, false);
        EXPECT_EQ(wieder.Bytes(), bytes);
        datei.ClearLayout();
    }
    SetLayoutMeldungHook({});
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

// One damaged value must not cost the user the file: a barcode field with a kind and alignments
// no dialog offers and a picture field aligned beyond near, centre and far open without a
// message, and the layout saved again is the file that was opened, byte for byte.
TEST(LayoutDateiStrichcode, ValuesOutOfRangeOpenAndSaveUnchanged)
{
    CreateGPTextures();
    CreateStrukturen();
    RegisterFeldStrichcode();
    // The second field is a picture, which needs its own registration to be read.
    RegisterFeldBild();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat,
                             std::make_shared<TStrichcodeTestDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    std::vector<TLayoutMeldung> meldungen;
    SetLayoutMeldungHook([&](const TLayoutMeldung &m) { meldungen.push_back(m); });
    {
        TLayoutDatei datei(kalender, felder);
        datei.NeuesLayout();
        TKalenderSeite *seite = kalender.GetKalenderSeite(0);
        ASSERT_NE(seite, nullptr);
        auto code = std::make_unique<TFeldStrichcode>(seite->Bereich1(), nullptr, 100, 100);
        code->SetWidth(700);
        code->SetHeight(300);
        code->SetText(QStringLiteral("12345"));
        // Numbers outside the enumerations are forced in by casts, as a damaged file would bring
        // them.
        code->SetBarcodeType(TBarcodeType(200));
        code->SetEANVertLage(TTextLayout(3));
        code->SetTextHorzAusr(TAlignment(3));
        code->EndChanging();
        seite->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(code)));
        auto bild = std::make_unique<TFeldBild>(seite->Bereich1(), nullptr, 900, 100);
        bild->SetWidth(600);
        bild->SetHeight(400);
        // One value above the range and one below it, so both ends are covered.
        bild->SetHAlign(TRectAlign(7));
        bild->SetVAlign(TRectAlign(-2));
        bild->EndChanging();
        seite->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(bild)));

        TMemoryStream stream;
        datei.Write(stream, false);
        const QByteArray bytes = stream.Bytes();
        QTemporaryDir ordner;
        const QString pfad = ordner.path() + QStringLiteral("/beschaedigt.pvl");
        QFile ausgabe(pfad);
        ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly));
        ausgabe.write(bytes);
        ausgabe.close();
        datei.ClearLayout();
        ASSERT_TRUE(datei.ReadLayout(pfad, true));
        EXPECT_TRUE(meldungen.empty());
        ASSERT_EQ(felder.Count(), 2);
        const auto *gelesen = dynamic_cast<const TFeldStrichcode *>(felder.Items(0));
        ASSERT_NE(gelesen, nullptr);
        // The getters give a usable value for a number they do not know: 200 reads as bt128Auto
        // and alignment 3 as taCenter.
        EXPECT_EQ(gelesen->BarcodeType(), bt128Auto);
        EXPECT_EQ(gelesen->TextHorzAusr(), taCenter);
        const auto *bildGelesen = dynamic_cast<const TFeldBild *>(felder.Items(1));
        ASSERT_NE(bildGelesen, nullptr);
        // Values outside the range go to the nearer end: 7 gives raFar, -2 gives raNear.
        EXPECT_EQ(bildGelesen->HAlign(), raFar);
        EXPECT_EQ(bildGelesen->VAlign(), raNear);
        TMemoryStream wieder;
        datei.Write(wieder, false);
        // Whatever the getters show, the stored numbers must go out as they came in, so opening
        // and saving does not alter the file.
        EXPECT_EQ(wieder.Bytes(), bytes);
        datei.ClearLayout();
    }
    SetLayoutMeldungHook({});
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

} // namespace
} // namespace opv
