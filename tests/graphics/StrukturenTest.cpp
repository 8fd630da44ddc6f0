#include "graphics/Strukturen.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include "PoolTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace opv;
using namespace opv::test;

namespace {

QByteArray SolidTile(QRgb colour, const char *format = "PNG")
{
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(colour);
    return EncodedPicture(tile, format);
}

QByteArray Record(const QByteArray &picture)
{
    TMemoryStream stream(picture);
    TMemoryStream record;
    {
        TWriter writer(record, 256);
        writer.WriteBoolean(true);
        writer.WriteInteger(int64_t(StreamWordSum(stream)));
        writer.WriteInteger(int64_t(picture.size()));
        writer.Write(picture.constData(), picture.size());
    }
    return record.Bytes();
}

class StructurePoolFolder : public PoolFolder
{
};

} // namespace

TEST_F(StructurePoolFolder, LoadsTheFolderItselfWithSuffixesOfAnyCase)
{
    WriteFile(FFolder + "Grain.BMP", SolidTile(qRgb(200, 100, 0), "BMP"));
    WriteFile(FFolder + "Paper.png", SolidTile(qRgb(0, 100, 200)));
    WriteFile(FFolder + "sub/Inner.png", SolidTile(qRgb(1, 1, 1)));
    WriteFile(FFolder + "Broken.png", "not a picture at all");
    TStrukturen pool;
    pool.Load(FFolder, {"bmp", "jpg", "png", "gif"});
    ASSERT_EQ(pool.Count(), 2);
    const std::vector<TStruktur *> byName = pool.ItemsByName();
    EXPECT_EQ(byName[0]->Name, QString("Grain.BMP"));
    EXPECT_EQ(byName[1]->Name, QString("Paper.png"));
}

TEST_F(StructurePoolFolder, PoolBlockRoundTripsByteForByteAndAddsNoSecondEntry)
{
    WriteFile(FFolder + "A.png", SolidTile(qRgb(200, 100, 0)));
    WriteFile(FFolder + "B.bmp", SolidTile(qRgb(0, 100, 200), "BMP"));
    WriteFile(FFolder + "C.png", SolidTile(qRgb(5, 6, 7)));
    TStrukturen written;
    written.Load(FFolder, {"bmp", "png"});
    ASSERT_EQ(written.Count(), 3);
    written.ResetUsed();
    for (TStruktur *s : written.ItemsByName())
        s->Used = s->Name != "C.png";
    const QByteArray first = PoolBlock(written);

    // The block is the two records in identity order and a closing false, independent of names.
    std::vector<TStruktur *> used;
    for (int32_t i = 0; i < written.Count(); ++i)
        if (written.Items(i)->Used)
            used.push_back(written.Items(i));
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(first,
              Record(used[0]->Bytes().Bytes()) + Record(used[1]->Bytes().Bytes())
                  + QByteArray(1, char(vaFalse)));

    TStrukturen elsewhere;
    ReadBlock(elsewhere, first);
    ASSERT_EQ(elsewhere.Count(), 2);
    for (int32_t i = 0; i < elsewhere.Count(); ++i) {
        EXPECT_TRUE(elsewhere.Items(i)->Name.isEmpty());
        elsewhere.Items(i)->Used = true;
    }
    EXPECT_EQ(PoolBlock(elsewhere), first);

    ReadBlock(written, first);
    EXPECT_EQ(written.Count(), 3);
}

TEST(StructurePool, IdentitiesWithAZeroPartGiveTheEmptyStructure)
{
    TStrukturen pool;
    ReadBlock(pool, Record(SolidTile(qRgb(1, 2, 3))) + QByteArray(1, char(vaFalse)));
    ASSERT_EQ(pool.Count(), 1);
    TStruktur *held = pool.Items(0);
    EXPECT_EQ(pool.GetItem(held->Hash, held->Size()), held);
    EXPECT_EQ(pool.GetItem(held->Hash, 0), pool.Empty());
    EXPECT_EQ(pool.GetItem(0, held->Size()), pool.Empty());
    EXPECT_EQ(pool.GetItem(held->Hash, held->Size() + 1), pool.Empty());

    TMemoryStream ident;
    {
        TWriter writer(ident, 64);
        pool.Empty()->WriteIdent(writer);
        held->WriteIdent(writer);
    }
    EXPECT_EQ(ident.Bytes().left(4), QByteArray("\x02\x00\x02\x00", 4));
    ident.SetPosition(0);
    TReader reader(ident, 64);
    EXPECT_EQ(pool.GetItem(reader), pool.Empty());
    EXPECT_EQ(pool.GetItem(reader), held);
}

TEST(StructurePool, TheEmptyStructureLeavesTheAreaAndATileFillsIt)
{
    TStrukturen pool;
    const QImage untouched = Filled(16, [&](TGPGraphics &g) {
        pool.Empty()->Fill(&g, TGPRectF {0, 0, 16, 16}, false);
        TGPGraphicsPath path;
        path.AddEllipse(TGPRectF {0, 0, 16, 16});
        pool.Empty()->Fill(&g, &path, true);
    });
    EXPECT_EQ(untouched.pixel(8, 8), qRgb(10, 20, 30));

    ReadBlock(pool, Record(SolidTile(qRgb(0, 200, 0))) + QByteArray(1, char(vaFalse)));
    const QImage filled = Filled(16, [&](TGPGraphics &g) {
        pool.Items(0)->Fill(&g, TGPRectF {0, 0, 16, 16}, true);
    });
    EXPECT_EQ(filled.pixel(8, 8), qRgb(0, 200, 0));
    EXPECT_EQ(filled.pixel(15, 0), qRgb(0, 200, 0));
}

TEST(StructurePool, ADamagedPictureInADocumentIsRefusedAndLeavesThePool)
{
    TStrukturen pool;
    const QByteArray good = Record(SolidTile(qRgb(1, 2, 3)));
    const QByteArray bad = Record("no picture here");
    EXPECT_THROW(ReadBlock(pool, good + bad + QByteArray(1, char(vaFalse))), EReadError);
    EXPECT_EQ(pool.Count(), 1);
}
