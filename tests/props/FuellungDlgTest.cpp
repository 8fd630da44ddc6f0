#include "props/FuellungDlg.h"
#include "../shapes/FillTestSupport.h"

#include "../controls/ExtDlgAnswers.h"
#include "base/ProgIdentity.h"
#include "controls/DrawGrid.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "graphics/Strukturen.h"
#include "props/Frame_Fuellung.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_SchriftEffekte.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTiles.h"
#include "shapes/PatternTypes.h"
#include "shapes/catalogue/ShapeCatalogue.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

QByteArray Bytes(const TFillInfo &Fill)
{
    return Written([&](TWriter &w) { Fill.Write(w); });
}

// The editor shown modally; Steps runs inside its loop and must close it.
bool ExecuteWith(TFillInfo &Fill, const std::function<void(TDlgFuellung &)> &Steps)
{
    TDlgFuellung *dialog = DlgFuellung();
    QTimer::singleShot(0, dialog, [dialog, Steps] { Steps(*dialog); });
    // A test that goes wrong must not hang on an editor nobody closes.
    QTimer::singleShot(20000, dialog, [dialog] { dialog->reject(); });
    return DlgFuellungExecute(Fill, nullptr);
}

class DlgFuellungTest : public ::testing::Test
{
protected:
    DlgFuellungTest() { RegisterPatternKinds(); }
    ~DlgFuellungTest() override { FreeDlgFuellung(); }

    // A fill with something in every part: a blue background, a star pattern with a hatched
    // pattern fill, the structure switched on.
    void FillEverything(TFillInfo &Fill)
    {
        Fill.SetBGColor(0xFF336699u);
        Fill.ChangePFTo(TFillPtr(new TFillHatch(3, 0xFF000000u, 0xFFFFFFFFu)));
        const TPatternStar star;
        Fill.SetPattern(&star);
        Fill.SetDrawStructure(true);
        Fill.SetStructure(Pools.Structure);
    }

    TPoolsScope Pools;
};

TEST_F(DlgFuellungTest, VerwerfenAndTheCloseBoxLeaveTheFillByteIdentical)
{
    const std::vector<std::function<void(TDlgFuellung &)>> schliessen {
        [](TDlgFuellung &d) { d.BtnCancel->click(); },
        [](TDlgFuellung &d) { d.close(); },
    };
    for (const auto &zu : schliessen) {
        TFillInfo fill(false, frtReadFirst);
        fill.SetDoFill(true);
        FillEverything(fill);
        const QByteArray vorher = Bytes(fill);
        const bool ok = ExecuteWith(fill, [&](TDlgFuellung &d) {
            d.PCMuster->setCurrentIndex(ptStripes);
            d.FraBGFuellung->RBSchraffur->click();
            d.PCFuellung->setCurrentWidget(d.TSBGFuellung);
            d.CPStruktur->CheckBox()->click();
            d.PCMuster->setCurrentIndex(ptNone);
            zu(d);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(Bytes(fill), vorher);
    }
}

TEST_F(DlgFuellungTest, OhneMusterStoresTheSharedNonePattern)
{
    TFillInfo fill(0xFF00FF00u, true, frtNone);
    FillEverything(fill);
    ASSERT_NE(fill.Pattern(), NoPattern());
    const bool ok = ExecuteWith(fill, [](TDlgFuellung &d) {
        EXPECT_EQ(d.PCMuster->currentIndex(), int(ptStar));
        d.PCMuster->setCurrentIndex(ptNone);
        d.BtnOK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(fill.Pattern(), NoPattern());
}

TEST_F(DlgFuellungTest, AnotherPageStoresItsKindWithDefaultsAndDropsTheFormerPattern)
{
    TFillInfo fill(0xFF00FF00u, true, frtNone);
    FillEverything(fill);
    ExecuteWith(fill, [](TDlgFuellung &d) {
        d.PCMuster->setCurrentIndex(ptFlower);
        d.BtnOK->click();
    });
    ASSERT_EQ(fill.Pattern()->PatternType(), ptFlower);
    const TPatternFlower vorgabe;
    EXPECT_EQ(Written([&](TWriter &w) { fill.Pattern()->Write(w); }),
              Written([&](TWriter &w) { vorgabe.Write(w); }));
    // Everything else comes back as it was.
    EXPECT_EQ(fill.FillBG()->FillType(), ftBlending);
    EXPECT_EQ(fill.FillPF()->FillType(), ftHatched);
    EXPECT_TRUE(fill.DrawStructure());
    EXPECT_EQ(fill.Structure(), Pools.Structure);
}

TEST_F(DlgFuellungTest, TheTileKindComesBackWithTheTilesPattern)
{
    TFillInfo fill(0xFF00FF00u, true, frtNone);
    const TPatternTiles kacheln(*TPatternTileBasic::Create(pttSechseck));
    fill.SetPattern(&kacheln);
    ExecuteWith(fill, [](TDlgFuellung &d) {
        EXPECT_EQ(d.PCMuster->currentIndex(), int(ptTiles));
        EXPECT_EQ(d.PCKacheln->currentIndex(), int(pttSechseck));
        EXPECT_EQ(d.property("HelpContext").toInt(), 1011);
        d.PCKacheln->setCurrentIndex(pttParkett);
        d.BtnOK->click();
    });
    const auto *tiles = dynamic_cast<const TPatternTiles *>(fill.Pattern());
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->Tile()->TileType(), pttParkett);
}

TEST_F(DlgFuellungTest, BothFillsAreWrittenBackEvenWhileTheirTabIsHidden)
{
    TFillInfo fill(0xFF00FF00u, true, frtNone);
    FillEverything(fill);
    ExecuteWith(fill, [](TDlgFuellung &d) {
        d.FraBGFuellung->RBKeine->click();
        d.PCFuellung->setCurrentWidget(d.TSMusterFuellung);
        d.FraPFFuellung->RBFarbe->click();
        // Stripes take no pattern fill: its tab goes, the background tab comes forward.
        d.PCMuster->setCurrentIndex(ptStripes);
        EXPECT_FALSE(d.PCFuellung->isTabVisible(d.PCFuellung->indexOf(d.TSMusterFuellung)));
        EXPECT_EQ(d.PCFuellung->currentWidget(), d.TSBGFuellung);
        d.PCMuster->setCurrentIndex(ptRays);
        EXPECT_TRUE(d.PCFuellung->isTabVisible(d.PCFuellung->indexOf(d.TSMusterFuellung)));
        d.PCMuster->setCurrentIndex(ptStripes);
        d.BtnOK->click();
    });
    EXPECT_EQ(fill.FillBG(), NoFill());
    EXPECT_EQ(fill.FillPF()->FillType(), ftBlending);
    EXPECT_EQ(fill.Pattern()->PatternType(), ptStripes);
}

TEST_F(DlgFuellungTest, AFillWithoutStructureShowsTheFirstOneChosenAndSwitchedOff)
{
    TFillInfo fill(0xFFFF0000u, true, frtNone);
    TDlgFuellung *d = DlgFuellung();
    d->Load(fill, nullptr);
    EXPECT_TRUE(d->SGStruktur->isVisibleTo(d));
    EXPECT_FALSE(d->TxtKeineStrukturen->isVisibleTo(d));
    EXPECT_EQ(d->SGStruktur->Col(), 0);
    EXPECT_FALSE(d->CPStruktur->Checked());
    // Switched off, the preview shows the plain red: no structure is laid over it.
    d->resize(d->size());
    const QImage bild = d->Preview->grab().toImage();
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(bild.pixel(200 + x, 100), qRgb(255, 0, 0)) << x;
    TFillInfo ziel(false, frtNone);
    d->WriteBack(ziel);
    EXPECT_EQ(ziel.Structure(), Pools.Structure);
    EXPECT_FALSE(ziel.DrawStructure());
    d->Unload();
}

TEST_F(DlgFuellungTest, ThePreviewShowsTheBackgroundOverTheCheckerboard)
{
    TDlgFuellung *d = DlgFuellung();
    TFillInfo leer(false, frtNone);
    d->Load(leer, nullptr);
    const QImage karo = d->Preview->grab().toImage();
    ASSERT_EQ(karo.size(), QSize(942, 242));
    QSet<QRgb> farben;
    for (int x = 0; x < 942; x += 3)
        farben.insert(karo.pixel(x, 120));
    EXPECT_TRUE(farben.contains(qRgb(0xC0, 0xC0, 0xC0)));
    EXPECT_TRUE(farben.contains(qRgb(0xA9, 0xA9, 0xA9)));
    d->Unload();

    TFillInfo rot(0xFFFF0000u, true, frtNone);
    d->Load(rot, nullptr);
    const QImage bild = d->Preview->grab().toImage();
    // The whole box, its edge pixels included.
    for (const QPoint p : {QPoint(0, 0), QPoint(941, 0), QPoint(0, 241), QPoint(941, 241),
                           QPoint(1, 1), QPoint(471, 121)})
        EXPECT_EQ(bild.pixel(p), qRgb(255, 0, 0)) << p.x() << "," << p.y();
    d->Unload();
}

// The box is opaque: what lay there before must not show through anywhere, whatever the kind.
TEST_F(DlgFuellungTest, ThePreviewPaintsEveryPixelOfItsBox)
{
    TDlgFuellung *d = DlgFuellung();
    TFillInfo fill(bfVert, 0xFFFFF0C0u, 0xFF80C0FFu, true, frtNone);
    d->Load(fill, nullptr);
    for (const TPatternType kind : {ptNone, ptStripes, ptShapes, ptRauten, ptXmasStar}) {
        d->PCMuster->setCurrentIndex(int(kind));
        QImage vorher[2];
        for (int i = 0; i < 2; ++i) {
            vorher[i] = QImage(d->Preview->size(), QImage::Format_ARGB32_Premultiplied);
            vorher[i].fill(i == 0 ? Qt::magenta : Qt::green);
            d->Preview->render(&vorher[i]);
        }
        int anders = 0;
        for (int y = 0; y < vorher[0].height(); ++y)
            for (int x = 0; x < vorher[0].width(); ++x)
                anders += vorher[0].pixel(x, y) != vorher[1].pixel(x, y) ? 1 : 0;
        EXPECT_EQ(anders, 0) << "kind " << int(kind);
    }
    d->Unload();
}

// One tenth of a millimetre is 0.4 pixel: a stripe 100 mm wide is 400 pixels wide.
TEST_F(DlgFuellungTest, ThePreviewShowsAHundredMillimetreStripeAsFourHundredPixels)
{
    TPatternStripes streifen;
    while (streifen.Count() > 0)
        streifen.DeleteStripe(0);
    auto stripe = std::make_unique<TPatternStripe>();
    stripe->FFill = std::make_unique<TPatternFill>(bfColor1, 0xFFFF0000u, 0xFFFF0000u);
    stripe->FSize = 1000;
    stripe->FGap = 1000;
    streifen.AddStripe(std::move(stripe));
    streifen.FAngle = 90;
    TFillInfo fill(0xFFFFFFFFu, true, frtNone);
    fill.SetPattern(&streifen);
    TDlgFuellung *d = DlgFuellung();
    d->Load(fill, nullptr);
    EXPECT_EQ(d->PCMuster->currentIndex(), int(ptStripes));
    const QImage bild = d->Preview->grab().toImage();
    int laengste = 0;
    int lauf = 0;
    for (int x = 0; x < bild.width(); ++x) {
        lauf = bild.pixel(x, 120) == qRgb(255, 0, 0) ? lauf + 1 : 0;
        laengste = std::max(laengste, lauf);
    }
    EXPECT_NEAR(laengste, 400, 1);
    d->Unload();
}

// How a picture differs from another of its size: the pixels that differ, by the largest
// difference in any channel.
struct TAbweichung
{
    std::array<int, 256> ProStufe {};

    int Pixel(int AbStufe = 1) const
    {
        int summe = 0;
        for (size_t i = size_t(AbStufe); i < ProStufe.size(); ++i)
            summe += ProStufe[i];
        return summe;
    }
    int Groesste() const
    {
        for (int i = 255; i > 0; --i)
            if (ProStufe[size_t(i)] > 0)
                return i;
        return 0;
    }
};

TAbweichung Vergleiche(const QImage &A, const QImage &B, QImage *Bild)
{
    TAbweichung abweichung;
    if (Bild) {
        *Bild = QImage(A.size(), QImage::Format_RGB32);
        Bild->fill(Qt::black);
    }
    for (int y = 0; y < A.height(); ++y) {
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y);
            const QRgb b = B.pixel(x, y);
            int stufe = 0;
            for (const int shift : {0, 8, 16, 24})
                stufe = std::max(stufe,
                                 std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            ++abweichung.ProStufe[size_t(stufe)];
            if (Bild && stufe > 0)
                Bild->setPixel(x, y, qRgb(std::min(255, 40 * stufe), 0, 0));
        }
    }
    return abweichung;
}

// The previews of the kinds whose drawing was made faster, held to the pictures the drawing
// made before, motif by motif through the graphics layer: a pattern with its defaults over a
// blend, as the editor shows it on its page. Stripes and stars (one fill each) are the same to
// the pixel. Shapes and rhombi are copies of one drawing each: where a fill and an outline (or
// two rhombi) share a smoothed edge pixel, the copy lays both on in one step instead of two, and
// the rounding of the colour channels may differ there by a few units, nowhere else.
TEST_F(DlgFuellungTest, ThePreviewsOfRepeatedMotifsAndStripesKeepTheirPictures)
{
    struct TFall
    {
        TPatternType Kind;
        const char *Datei;
        // The largest difference in a colour channel allowed, and the share of the pixels that
        // may differ by more than two units.
        int Groesste;
        double AnteilUeberZwei;
    };
    // The shapes as the program's start makes them (without, every kind is a rectangle).
    RegisterShapeCatalogue();
    TDlgFuellung *d = DlgFuellung();
    TFillInfo fill(bfVert, 0xFFFFF0C0u, 0xFF80C0FFu, true, frtNone);
    d->Load(fill, nullptr);
    for (const TFall &fall : {TFall {ptStripes, "fill-editor-preview-stripes.png", 0, 0},
                              TFall {ptShapes, "fill-editor-preview-shapes.png", 8, 0.015},
                              TFall {ptRauten, "fill-editor-preview-rhombi.png", 8, 0.015},
                              TFall {ptXmasStar, "fill-editor-preview-xmas-stars.png", 0, 0}}) {
        d->PCMuster->setCurrentIndex(int(fall.Kind));
        QImage bild(d->Preview->size(), QImage::Format_ARGB32_Premultiplied);
        // Twice: the second painting may take what the first one kept.
        for (int mal = 0; mal < 2; ++mal) {
            bild.fill(Qt::magenta);
            d->Preview->render(&bild);
            const QImage vorher(FixturePath(QStringLiteral("props/") + QLatin1String(fall.Datei)));
            ASSERT_EQ(vorher.size(), bild.size()) << fall.Datei;
            QImage unterschiede;
            const TAbweichung abweichung = Vergleiche(bild, vorher, &unterschiede);
            std::string stufen;
            for (int i = 1; i <= abweichung.Groesste(); ++i)
                stufen += " " + std::to_string(i) + ":"
                    + std::to_string(abweichung.ProStufe[size_t(i)]);
            const int erlaubt = int(fall.AnteilUeberZwei * bild.width() * bild.height());
            EXPECT_LE(abweichung.Groesste(), fall.Groesste)
                << fall.Datei << " painting " << mal << ", pixels by difference:" << stufen;
            EXPECT_LE(abweichung.Pixel(3), erlaubt)
                << fall.Datei << " painting " << mal << ", pixels by difference:" << stufen;
            const QString ordner = ArtifactsFolder();
            if (abweichung.Groesste() > fall.Groesste && !ordner.isEmpty()) {
                bild.save(QDir(ordner).filePath(QLatin1String(fall.Datei)));
                unterschiede.save(QDir(ordner).filePath(QStringLiteral("difference-")
                                                        + QLatin1String(fall.Datei)));
            }
        }
    }
    d->Unload();
}

class DlgFuellungStrukturTest : public ::testing::Test
{
protected:
    DlgFuellungStrukturTest()
    {
        RegisterPatternKinds();
        CreateStrukturen();
        QDir(StructuresFolder()).removeRecursively();
        QDir().mkpath(StructuresFolder());
    }
    ~DlgFuellungStrukturTest() override
    {
        TDlgFuellung::SetStrukturDateiWahl({});
        FreeDlgFuellung();
        FreeStrukturen();
        QDir(StructuresFolder()).removeRecursively();
    }

    // Picks File in the file dialog; a German message that comes is answered and kept.
    void Waehle(TDlgFuellung &d, const QString &File)
    {
        TDlgFuellung::SetStrukturDateiWahl([File](QWidget *) { return File; });
        Meldung.clear();
        Answer(*d.MsgStrukturFehler, [this](TExtDlgWindow &w) {
            Meldung = w.ShownText;
            w.done(mrOk);
        });
        // The panel's inputs work while it is ticked.
        if (!d.CPStruktur->Checked())
            d.CPStruktur->CheckBox()->click();
        ASSERT_TRUE(d.BtnStrukturAdd->isEnabled());
        d.BtnStrukturAdd->click();
    }

    QStringList Strukturdateien() const { return QDir(StructuresFolder()).entryList(QDir::Files); }

    QTemporaryDir Quelle;
    QString Meldung;
};

TEST_F(DlgFuellungStrukturTest, AnEmptyPoolHidesTheGridUntilAFileIsAdded)
{
    TFillInfo fill(0xFFFF0000u, true, frtNone);
    TDlgFuellung *d = DlgFuellung();
    d->Load(fill, nullptr);
    EXPECT_FALSE(d->SGStruktur->isVisibleTo(d));
    EXPECT_TRUE(d->TxtKeineStrukturen->isVisibleTo(d));
    EXPECT_EQ(d->TxtKeineStrukturen->text(),
              QStringLiteral("Es wurden keine Strukturen gefunden bzw. geladen!"));

    QImage kachel(4, 4, QImage::Format_ARGB32);
    kachel.fill(0x80000000u);
    const QString datei = Quelle.filePath(QStringLiteral("Rillen.png"));
    ASSERT_TRUE(kachel.save(datei));
    // A file of that name lies there already: the copy gets a free one.
    QFile(datei).copy(StructuresFolder() + QStringLiteral("Rillen.png"));
    Waehle(*d, datei);
    EXPECT_TRUE(Meldung.isEmpty()) << Meldung.toStdString();
    EXPECT_EQ(Strukturdateien(),
              QStringList({QStringLiteral("Rillen.png"), QStringLiteral("Rillen1.png")}));
    EXPECT_EQ(Strukturen()->Count(), 1);
    EXPECT_TRUE(d->SGStruktur->isVisibleTo(d));
    EXPECT_FALSE(d->TxtKeineStrukturen->isVisibleTo(d));
    TFillInfo ziel(false, frtNone);
    d->WriteBack(ziel);
    ASSERT_NE(ziel.Structure(), nullptr);
    EXPECT_FALSE(ziel.Structure()->IsEmpty());
    EXPECT_EQ(ziel.Structure(), Strukturen()->Items(0));
    EXPECT_TRUE(ziel.DrawStructure());
    d->Unload();
}

TEST_F(DlgFuellungStrukturTest, AFileWithoutAPictureIsRefusedAndItsCopyRemoved)
{
    QImage kachel(4, 4, QImage::Format_ARGB32);
    kachel.fill(0x80000000u);
    const QString gut = StructuresFolder() + QStringLiteral("Gut.png");
    ASSERT_TRUE(kachel.save(gut));
    TStruktur *vorhanden = Strukturen()->AddItem(gut);

    const QString kaputt = Quelle.filePath(QStringLiteral("Kaputt.png"));
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild, nur Text");
    }
    TFillInfo fill(0xFFFF0000u, true, frtNone);
    fill.SetStructure(vorhanden);
    TDlgFuellung *d = DlgFuellung();
    d->Load(fill, nullptr);
    Waehle(*d, kaputt);
    EXPECT_TRUE(Meldung.contains(QStringLiteral("Kaputt.png"))) << Meldung.toStdString();
    EXPECT_TRUE(Meldung.contains(QStringLiteral("kein Bild"))) << Meldung.toStdString();
    EXPECT_EQ(Strukturen()->Count(), 1);
    EXPECT_EQ(Strukturdateien(), QStringList({QStringLiteral("Gut.png")}));
    TFillInfo ziel(false, frtNone);
    d->WriteBack(ziel);
    EXPECT_EQ(ziel.Structure(), vorhanden);
    d->Unload();
}

// The copy does not fit on the disk: no structure is added, the file of that name in the folder
// stays as it was, and the message says why.
TEST_F(DlgFuellungStrukturTest, AFileThatDoesNotFitOnTheDiskIsRefusedWithTheReason)
{
    QImage kachel(4, 4, QImage::Format_ARGB32);
    kachel.fill(0x80000000u);
    const QString datei = Quelle.filePath(QStringLiteral("Rillen.png"));
    ASSERT_TRUE(kachel.save(datei));
    test::TVollerOrdner voll(test::TVollArt::Dateigrenze, 8, StructuresFolder());
    TFillInfo fill(0xFFFF0000u, true, frtNone);
    TDlgFuellung *d = DlgFuellung();
    d->Load(fill, nullptr);
    const test::TSchreibVersuch versuch
        = voll.SchreibeVoll(QStringLiteral("Rillen.png"), "Datei des Benutzers", [&] {
              Waehle(*d, datei);
              return Meldung.isEmpty();
          });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_TRUE(Meldung.contains(QStringLiteral("„Rillen.png“ konnte nicht in den Ordner der "
                                                "Strukturen")))
        << Meldung.toStdString();
    EXPECT_TRUE(
        Meldung.contains(QStringLiteral("Grund: Die Datei wird größer, als sie werden darf.")))
        << Meldung.toStdString();
    EXPECT_EQ(Strukturen()->Count(), 0);
    d->Unload();
}

TEST_F(DlgFuellungStrukturTest, AFileThatCannotBeCopiedIsRefused)
{
    QImage kachel(4, 4, QImage::Format_ARGB32);
    kachel.fill(0x80000000u);
    const QString datei = Quelle.filePath(QStringLiteral("Rillen.png"));
    ASSERT_TRUE(kachel.save(datei));
    // A plain file where the structures folder should be: nothing can be copied into it.
    QDir(StructuresFolder()).removeRecursively();
    QString ordner = StructuresFolder();
    ordner.chop(1);
    {
        QFile f(ordner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TFillInfo fill(0xFFFF0000u, true, frtNone);
    TDlgFuellung *d = DlgFuellung();
    d->Load(fill, nullptr);
    Waehle(*d, datei);
    QFile::remove(ordner);
    EXPECT_TRUE(Meldung.contains(QStringLiteral("Rillen.png"))) << Meldung.toStdString();
    EXPECT_TRUE(Meldung.contains(QStringLiteral("kopiert"))) << Meldung.toStdString();
    EXPECT_EQ(Strukturen()->Count(), 0);
    EXPECT_TRUE(d->TxtKeineStrukturen->isVisibleTo(d));
    TFillInfo ziel(false, frtNone);
    d->WriteBack(ziel);
    EXPECT_TRUE(ziel.Structure()->IsEmpty());
    d->Unload();
}

TEST_F(DlgFuellungStrukturTest, CancellingTheFileDialogChangesNothing)
{
    TFillInfo fill(0xFFFF0000u, true, frtNone);
    TDlgFuellung *d = DlgFuellung();
    d->Load(fill, nullptr);
    Waehle(*d, QString());
    EXPECT_TRUE(Meldung.isEmpty());
    EXPECT_EQ(Strukturen()->Count(), 0);
    EXPECT_TRUE(Strukturdateien().isEmpty());
    d->Unload();
}

// The compact fill frame opens the program's editor once it has been installed.
TEST_F(DlgFuellungTest, TheFillFramesOpenTheEditor)
{
    InstallDlgFuellung();
    // The other tests of this program run without the editor, also when this one fails.
    struct TOhneEditor
    {
        ~TOhneEditor()
        {
            TFraFuellung3::SetStandardDlgFuellungExecute({});
            TFraSchriftEffekte::SetStandardDlgFuellungExecute({});
        }
    } ohneEditor;
    TFillInfo fill(0xFFFF0000u, true, frtNone);
    TFraFuellung3 frame;
    frame.SetFillInfo(&fill, true, nullptr);
    ASSERT_TRUE(frame.BtnFuellung->isEnabled());
    QString titel;
    TDlgFuellung *d = DlgFuellung();
    QTimer::singleShot(0, d, [d, &titel] {
        titel = d->windowTitle();
        d->PCMuster->setCurrentIndex(ptCircles);
        d->BtnOK->click();
    });
    frame.BtnFuellung->Click();
    EXPECT_EQ(titel, QStringLiteral("Füllung bearbeiten:"));
    EXPECT_EQ(fill.Pattern()->PatternType(), ptCircles);
}

} // namespace
