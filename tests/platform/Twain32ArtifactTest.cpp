// What the scan dialog takes from the scanner library's test device in colour at 50 dpi with its
// colour pattern: written to the artifacts folder when one is asked for (make artifacts).
#include "platform/Twain32.h"

#include "Twain32TestSupport.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

using namespace opv;

TEST(Twain32ArtifactTest, ColourPatternOfTheTestDevice)
{
    test::TScanDevice device;
    device.Configure({{QStringLiteral("test-picture"), QStringLiteral("\"Color pattern\"")}});
    TTwain32 twain(QStringLiteral("Test"));
    QImage picture;
    device.WhenDialogOpens([](QDialog &dialog) {
        test::ChooseScanSettings(dialog, QStringLiteral("Color"), 50);
        test::Click(dialog, "BtnScannen");
    });
    ASSERT_TRUE(twain.Import(picture));
    // The device's scan area is 80 mm by 100 mm: 157 by 196 whole pixels at 50 dpi.
    EXPECT_EQ(picture.size(), QSize(157, 196));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    EXPECT_TRUE(colours.contains(qRgb(255, 0, 0)));
    EXPECT_TRUE(colours.contains(qRgb(0, 255, 0)));
    EXPECT_TRUE(colours.contains(qRgb(0, 0, 255)));

    const QString folder = test::ArtifactsFolder();
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/scanner-color-pattern.png")));
    }
}
