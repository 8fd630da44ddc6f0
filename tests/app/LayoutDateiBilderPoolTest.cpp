/*
 * Checks that picture masters in the shared pool survive the opening of a layout, that a failed
 * open takes its own masters back out, and that a save notices a master it cannot read. Each test
 * makes tiny PNG images, adds them to the pool, reads or saves a layout in a temporary folder and
 * compares pool and file afterwards. The fixture connects the editor's globals to its own document
 * and takes them away at the end.
 */
#include "app/LayoutDatei.h"

#include "base/Optionen.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "pictures/BilderPool.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class TPoolTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The pool finds masters by their bytes, so each master needs its own content: PoolPng(30) and
// PoolPng(40) give twelve pixels each that differ only in blue.
QByteArray PoolPng(int Blau)
{
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(qRgb(10, 20, Blau));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

// Masters held outside the document (an undo step, a copied field) while another layout opens.
class LayoutDateiBilderPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        CreateGPTextures();
        CreateStrukturen();
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        // Options are shared by the whole process; the full copy lets TearDown put back what the
        // next lines change.
        FAltOptionen = Optionen();
        Optionen().RootPath = FOrdner.path() + QStringLiteral("/");
        Optionen().BackupFile = false;
        QDir().mkpath(LayoutsFolder());
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        // The lookup by day points into the days just freed.
        FTHFeiertage().Clear();
        FeierBilder().Clear();
        SetLayoutMeldungHook([](const TLayoutMeldung &) {});
        // Every master lies in its temporary file while nobody holds it.
        TMemBilder::SetSchwelleFest(1);
    }
    void TearDown() override
    {
        SetLayoutMeldungHook({});
        // Document and pool are emptied while the globals and the fixed threshold still apply.
        FDatei.ClearLayout();
        MemBilder().Clear();
        TMemBilder::SetSchwelleFest(std::nullopt);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        Optionen() = FAltOptionen;
        SetLayoutGeaendert(false);
    }

    // A layout whose pool holds the master of these bytes (held while it is saved).
    QString LayoutMit(const QByteArray &Bytes)
    {
        FDatei.NeuesLayout();
        TMemBild *bild = MemBilder().AddBild(Bytes);
        // SaveLayout gets the name without an extension and adds ".pvl" itself; the counter keeps
        // names apart within a test.
        const QString pfad = FOrdner.filePath(QStringLiteral("Mit%1").arg(++FZaehler));
        EXPECT_TRUE(FDatei.SaveLayout(pfad));
        TMemBild::Release(bild);
        FDatei.ClearLayout();
        // The pool must have dropped the master by now, or a later read could find this one
        // instead of bringing in its own.
        EXPECT_EQ(MemBilder().FindBild(Bytes), nullptr);
        return pfad + QStringLiteral(".pvl");
    }

    QTemporaryDir FOrdner;
    TLayoutKalender FKalender {nullptr, kfDIN_A4_Querformat, std::make_shared<TPoolTestDrucker>()};
    TOPVFelder FFelder {nullptr};
    TLayoutDatei FDatei {FKalender, FFelder};
    TOptionen FAltOptionen;
    int FZaehler = 0;
};

TEST_F(LayoutDateiBilderPoolTest, OpeningALayoutKeepsMastersHeldOutsideIt)
{
    const QByteArray neu = PoolPng(30);
    const QString datei = LayoutMit(neu);
    // The PNG stands in the file as it is, so finding the bytes proves the master was saved.
    ASSERT_TRUE(test::ReadFile(datei).contains(neu));

    const QByteArray alt = PoolPng(40);
    TMemBild *gehalten = MemBilder().AddBild(alt);
    ASSERT_TRUE(FDatei.ReadLayout(datei, false));
    // Compares the pointer, not just the content: the holder's master must still be the one in the
    // pool.
    EXPECT_EQ(MemBilder().FindBild(alt), gehalten);
    EXPECT_EQ(gehalten->Bytes(), alt);
    TMemBild *gelesen = MemBilder().FindBild(neu);
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->Bytes(), neu);
    EXPECT_EQ(MemBilder().StagingCount(), 0);
    // Pairs with the single AddBild above.
    TMemBild::Release(gehalten);
}

TEST_F(LayoutDateiBilderPoolTest, ALayoutThatFailsLeavesNoneOfItsMasters)
{
    const QByteArray neu = PoolPng(50);
    QByteArray bytes = test::ReadFile(LayoutMit(neu));
    // The document after the pool ends too early.
    bytes.chop(40);
    const QString kaputt = FOrdner.filePath(QStringLiteral("Kaputt.pvl"));
    test::WriteFile(kaputt, bytes);

    const QByteArray alt = PoolPng(60);
    TMemBild *gehalten = MemBilder().AddBild(alt);
    EXPECT_FALSE(FDatei.ReadLayout(kaputt, false));
    // The pool part of the file is intact, so this master was readable before the error came; the
    // failed open must not leave it behind.
    EXPECT_EQ(MemBilder().FindBild(neu), nullptr);
    EXPECT_EQ(MemBilder().StagingCount(), 0);
    EXPECT_EQ(MemBilder().FindBild(alt), gehalten);
    EXPECT_EQ(gehalten->Bytes(), alt);
    TMemBild::Release(gehalten);
}

// A master whose temporary file cannot be read back fails the save; the previous file stays.
TEST_F(LayoutDateiBilderPoolTest, AMasterLostFromItsFileFailsTheSave)
{
    FDatei.NeuesLayout();
    const QByteArray bytes = PoolPng(70);
    TMemBild *bild = MemBilder().AddBild(bytes);
    // With the threshold at 1 the master already lies in its file although it is still referenced.
    ASSERT_TRUE(bild->SwappedOut());
    const QString pfad = FOrdner.filePath(QStringLiteral("Verloren"));
    ASSERT_TRUE(FDatei.SaveLayout(pfad));
    const QByteArray vorher = test::ReadFile(pfad + QStringLiteral(".pvl"));
    ASSERT_TRUE(vorher.contains(bytes));

    QFile datei(bild->Filename());
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    // Cuts the file to five bytes, so the master's PNG can no longer be read back whole.
    ASSERT_TRUE(datei.resize(5));
    datei.close();
    EXPECT_FALSE(FDatei.SaveLayout(pfad));
    // The same path was saved before, so equal bytes show that the failed save did not replace the
    // file.
    EXPECT_EQ(test::ReadFile(pfad + QStringLiteral(".pvl")), vorher);
    TMemBild::Release(bild);
}

} // namespace
} // namespace opv
