/*
 * Writes a layout with one embedded object to memory, stores the bytes in a file, clears the
 * document and opens that file again. The object's data must end the byte stream, come back
 * unchanged and give the same bytes when written once more. The document is reached through editor
 * globals, which are set before the layout object exists and reset after it is gone.
 */
#include "app/LayoutDatei.h"

#include "base/MemoryStream.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "fields/FeldObjekt.h"
#include "fields/OleSpeicher.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace opv {
namespace {

class TObjektTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// An embedded object stands after every typed value of the layout file and comes back byte for
// byte, also through the copy of the open document that a failed open falls back on.
TEST(LayoutDateiObjekt, ObjectsFollowTheTypedValuesAndReadBackUnchanged)
{
    CreateGPTextures();
    CreateStrukturen();
    // The reader needs this registration to create the object field from the file.
    RegisterFeldObjekt();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TObjektTestDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    // A failed read says so here rather than in a message box.
    std::vector<TLayoutMeldung> meldungen;
    SetLayoutMeldungHook([&](const TLayoutMeldung &m) { meldungen.push_back(m); });
    {
        TLayoutDatei datei(kalender, felder);
        datei.NeuesLayout();
        TKalenderSeite *seite = kalender.GetKalenderSeite(0);
        ASSERT_NE(seite, nullptr);
        TOleObjekt ole;
        // A compound file with a single stream of 700 bytes serves as the object's content.
        ole.SetSpeicher(1, BaueCompoundFile({{QStringLiteral("\u0001Ole"), QByteArray(700, 'o')}}));
        auto feld = std::make_unique<TFeldObjekt>(seite->Bereich1(), nullptr, 100, 100);
        feld->SetObjekt(ole);
        // The collection owns the field, while the layer receives the pointer that Add returns.
        seite->Layers()->GetLayer(0)->AddFeld(felder.Add(std::move(feld)));

        TMemoryStream stream;
        datei.Write(stream, false);
        const QByteArray bytes = stream.Bytes();
        EXPECT_TRUE(bytes.endsWith(ole.Daten()));

        QTemporaryDir ordner;
        const QString pfad = ordner.path() + QStringLiteral("/objekt.pvl");
        QFile ausgabe(pfad);
        ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly));
        ausgabe.write(bytes);
        ausgabe.close();
        // Emptying the document first makes sure the one field counted below comes from the file.
        datei.ClearLayout();
        ASSERT_EQ(felder.Count(), 0);
        ASSERT_TRUE(datei.ReadLayout(pfad, true));
        EXPECT_TRUE(meldungen.empty());
        ASSERT_EQ(felder.Count(), 1);
        const auto *gelesen = dynamic_cast<const TFeldObjekt *>(felder.Items(0));
        ASSERT_NE(gelesen, nullptr);
        EXPECT_EQ(gelesen->Objekt().Daten(), ole.Daten());
        TMemoryStream wieder;
        datei.Write(wieder, false);
        EXPECT_EQ(wieder.Bytes(), bytes);
        datei.ClearLayout();
    }
    SetLayoutMeldungHook({});
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

} // namespace
} // namespace opv
