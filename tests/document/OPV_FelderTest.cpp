/*
 * Checks how fields survive copying and pasting, and how a document's used fonts are gathered. The
 * clipboard tests share a fixture with three fields on one layer and a further, empty layer that
 * is active. They turn fields into bytes, hand these back through the clipboard or straight to
 * PasteData, and look at what reaches the field list and the active layer. Layout, field list and
 * layers are also reached through program-wide pointers, so set-up installs them and tear-down
 * takes them back.
 */
#include "document/OPV_Felder.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Sternzeichen.h"
#include "document/EditorState.h"
#include "document/Layers.h"
#include "graphics/PrintFonts.h"
#include "pictures/BildFuellung.h"
#include "pictures/BildSchalter.h"
#include "shapes/Fuellungen.h"

#include <QFont>
#include <QImage>
#include <QTemporaryDir>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::TTestLayout;

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout.AddPage(0);
        layout.AddPage(0);
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        layers.ActivateLayer(layers.Empty());
        layers.Activate();
        for (int i = 0; i < 3; ++i) {
            auto feld = std::make_unique<TFeldFlaeche>(layout.GetBereich(0, 0, 0),
                                                       100.0f * float(i + 1), 100, nullptr);
            feld->SetWidth(80);
            feld->SetHeight(60);
            feld->EndChanging();
            // From here on the list owns the field; the layer and copied hold plain pointers, good
            // until ClearList runs in TearDown.
            TFeldBasis *raw = felder.Add(std::move(feld));
            layers.AktLayer()->AddFeld(raw);
            copied.push_back(raw);
        }
        // The target layer is made last and starts empty, so whatever a paste adds can be counted
        // there apart from the three originals.
        target = layers.AddNewLayer();
        layers.ActivateLayer(target);
    }
    void TearDown() override
    {
        // The fields go first, while the layer and layout pointers are still set. The pointers are
        // then reset because they name members of this fixture, which end with the test.
        felder.ClearList();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    // The clipboard takes ownership of the QMimeData, hence a new without a delete. Each call
    // replaces the earlier content, so just the one given format is on offer.
    void Offer(const QString &mimeType, const QByteArray &data)
    {
        auto *mime = new QMimeData;
        mime->setData(mimeType, data);
        QGuiApplication::clipboard()->setMimeData(mime);
    }

    TTestLayout layout;
    TOPVFelder felder {nullptr};
    TLayers layers {nullptr, nullptr, 1};
    std::vector<const TFeldBasis *> copied;
    TLayer *target = nullptr;
};

TEST_F(ClipboardTest, PastingTwiceGivesFreshFieldsOnTheActiveLayer)
{
    Offer(ClipboardPrintFieldMimeType(), TOPVFelder::ClipboardData(copied));
    TLayoutBereich *area2 = layout.GetBereich(0, 1, 1);
    // Cleared here so that the true seen below can come from the pastes alone.
    SetLayoutGeaendert(false);
    EXPECT_EQ(felder.ClipboardPaste(area2).size(), 3u);
    EXPECT_EQ(felder.ClipboardPaste(area2).size(), 3u);
    EXPECT_TRUE(LayoutGeaendert());
    // Three originals and two pastes of three make 9 in the list, while the target layer holds
    // just the 6 pasted ones.
    EXPECT_EQ(felder.Count(), 9);
    ASSERT_EQ(target->Count(), 6);
    std::set<int32_t> ids;
    for (TFeldBasis *feld : target->Felder()) {
        EXPECT_GT(feld->ID(), 3);
        EXPECT_EQ(feld->Bereich(), area2);
        EXPECT_EQ(feld->Layer(), target);
        EXPECT_EQ(felder.Find(feld->ID()), feld);
        ids.insert(feld->ID());
    }
    // A set drops duplicates, so 6 entries mean that two pastes of the same bytes share no ID.
    EXPECT_EQ(ids.size(), 6u);
}

// Copied fields carry their pool pictures whole; pasting reads them whole again.
TEST_F(ClipboardTest, CopiedPictureFillsArriveWithTheirPictures)
{
    RegisterBildFuellung();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("fuellung.png"));
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    ASSERT_TRUE(bild.save(datei));
    TFeldFlaeche feld(layout.GetBereich(0, 0, 0), 100, 100, nullptr);
    feld.SetWidth(80);
    feld.SetHeight(60);
    feld.EndChanging();
    feld.InnerFill().ChangeBGToImage(datei);
    // Goes from the field to its background fill and on to that fill's picture. A different type
    // at any step gives nullptr, which the assertions below catch.
    auto bildVon = [](const TFeldBasis &Feld) -> const TBildInfo * {
        const auto *flaeche = dynamic_cast<const TFeldFlaeche *>(&Feld);
        const auto *fuellung
            = flaeche ? dynamic_cast<const TFillImage *>(flaeche->InnerFill().FillBG()) : nullptr;
        const auto *bild
            = fuellung ? dynamic_cast<const TBildFuellung *>(fuellung->Bild()) : nullptr;
        return bild ? &bild->Bild() : nullptr;
    };
    const TBildInfo *original = bildVon(feld);
    ASSERT_TRUE(original && !original->Empty());

    // The flag is program-wide, so it is on just while the bytes are written; the paste runs with
    // it off again.
    SetCopyFullPictures(true);
    const QByteArray daten = TOPVFelder::ClipboardData({&feld});
    SetCopyFullPictures(false);
    const std::vector<TFeldBasis *> pasted = felder.PasteData(daten, layout.GetBereich(0, 0, 0));
    ASSERT_EQ(pasted.size(), 1u);
    const TBildInfo *eingefuegt = bildVon(*pasted[0]);
    ASSERT_NE(eingefuegt, nullptr);
    EXPECT_EQ(eingefuegt->MemBild(), original->MemBild());
    EXPECT_FALSE(PasteFullPictures());
    // Leaves no picture maker set for the tests that follow.
    SetFillPictureMaker({});
}

TEST_F(ClipboardTest, TheFieldFormatAloneIsAccepted)
{
    Offer(ClipboardFieldMimeType(), TOPVFelder::ClipboardData(copied));
    const std::vector<TFeldBasis *> pasted = felder.ClipboardPaste(layout.GetBereich(0, 0, 0));
    EXPECT_EQ(target->Felder(), pasted);
}

// A foreign format counts as nothing to paste and gives an empty result, whereas unreadable bytes
// under the program's own format throw EReadError.
TEST_F(ClipboardTest, JunkAndOtherDataPasteNothing)
{
    Offer(QStringLiteral("text/plain"), QByteArray("Hallo"));
    EXPECT_TRUE(felder.ClipboardPaste(layout.GetBereich(0, 0, 0)).empty());
    QByteArray damaged = TOPVFelder::ClipboardData(copied);
    // Without its last 20 bytes the data starts out valid and fails later; the counts of 3 and 0
    // below show that no field read until then is kept.
    damaged.chop(20);
    for (const QByteArray &junk :
         {QByteArray("\x09\x02\x07", 3), QByteArray(1000, '\xFF'), damaged}) {
        Offer(ClipboardPrintFieldMimeType(), junk);
        EXPECT_THROW(felder.ClipboardPaste(layout.GetBereich(0, 0, 0)), EReadError);
        EXPECT_EQ(felder.Count(), 3);
        EXPECT_EQ(target->Count(), 0);
    }
}

// A field that draws with one named font.
class TSchriftFeld : public TFeldBasis
{
public:
    explicit TSchriftFeld(const QString &Schrift)
        : TFeldBasis(nullptr, 0, 0, nullptr)
        , FSchrift(Schrift)
    {
    }
    QStringList GetUsedFonts() const override { return {FSchrift}; }
    QString FSchrift;
};

// The used fonts are gathered anew each time: every field's, and the zodiac symbols' font, which
// calendar fields and texts draw their symbols with.
TEST(OPVFelderSchriftenTest, AreTheFieldsFontsAndTheZodiacSymbolFont)
{
    // SZSchriftart gives a reference to a program-wide setting, so the old value is kept and put
    // back at the end.
    const QString zodiac = SZSchriftart();
    SZSchriftart() = QStringLiteral("DejaVu Sans Mono");
    TOPVFelder felder(nullptr);
    // A leftover of an earlier gathering; it must be gone from the result.
    AddUsedFont(QFont(QStringLiteral("Vom letzten Mal")));
    felder.Add(std::make_unique<TSchriftFeld>(QStringLiteral("Liberation Serif")));
    felder.Add(std::make_unique<TSchriftFeld>(QStringLiteral("DejaVu Serif")));
    felder.GetUsedFonts();
    // The list comes in alphabetical order although Liberation Serif was added first, and it holds
    // the zodiac font although no field names it.
    EXPECT_EQ(UsedFonts(),
              QStringList({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif"),
                           QStringLiteral("Liberation Serif")}));
    SZSchriftart() = zodiac;
    ClearUsedFonts();
}

} // namespace
} // namespace opv
