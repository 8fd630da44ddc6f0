/*
 * Checks the cursor table by registering the cursors, rendering each picture and inspecting its
 * pixels, so no reference images are needed. Both tests put their work between RegisterCursors and
 * FreeCursors, because the registered set is reached through free functions and not through an
 * object a test owns. The second test paints the whole table onto one sheet for viewing by eye,
 * and is skipped when no artifacts folder is set.
 */
#include "controls/OrvCursors.h"

#include "base/ProgIdentity.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>

using namespace opv;

TEST(OrvCursors, EveryTableCursorIsDrawnAndTheFieldCursorsDiffer)
{
    RegisterCursors(0, 400);
    std::set<QByteArray> pictures;
    for (const TCursorEntry &entry : CursorTable()) {
        const QImage picture = CursorPicture(entry.Number);
        ASSERT_FALSE(picture.isNull()) << entry.Number;
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) != 0;
        EXPECT_GT(drawn, 20) << entry.Number;
        // Equal byte strings collapse in the set, so two field cursors that look alike leave it
        // smaller than the number of field cursors.
        if (entry.Number >= crFeldText)
            pictures.insert(QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                       picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), size_t(crFeldVarText - crFeldText + 1));
    EXPECT_FALSE(CursorRegistered(200));
    EXPECT_EQ(ScreenCursor(200).shape(), Qt::ArrowCursor);
    const QCursor zoom = ScreenCursor(crZoomIn);
    EXPECT_EQ(zoom.shape(), Qt::BitmapCursor);
    EXPECT_EQ(zoom.hotSpot(), QPoint(12, 12));
    FreeCursors();
    EXPECT_FALSE(CursorRegistered(crZoomIn));
}

TEST(CursorArtifacts, CursorSheet)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    RegisterCursors(0, 400);
    // Ten cells of 40 pixels in each of four rows: entry 13 lands in column 3, row 1, at (124,
    // 44).
    QImage sheet(10 * 40, 4 * 40, QImage::Format_ARGB32);
    sheet.fill(QColor(200, 210, 230));
    QPainter painter(&sheet);
    int index = 0;
    for (const TCursorEntry &entry : CursorTable()) {
        painter.drawImage((index % 10) * 40 + 4, (index / 10) * 40 + 4,
                          CursorPicture(entry.Number));
        ++index;
    }
    painter.end();
    FreeCursors();
    QDir().mkpath(folder);
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("cursors.png"))));
}
