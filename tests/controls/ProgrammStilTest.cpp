#include "controls/ProgrammStil.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

using namespace opv;

namespace {

QImage Bild(const QIcon &Icon, int Size)
{
    return Icon.pixmap(QSize(Size, Size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Every standard picture looks as the platform style's: the overflow pictures, read late, too.
TEST(ProgrammStil, StandardPicturesAreThePlatformStylesOwn)
{
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(QStringLiteral("Fusion")));
    TProgrammStil stil;
    stil.setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap bild :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowDown})
        for (const int size : {8, 16, 32}) {
            const QImage erwartet = Bild(platform->standardIcon(bild), size);
            ASSERT_FALSE(erwartet.isNull()) << bild << " " << size;
            EXPECT_EQ(Bild(stil.standardIcon(bild), size), erwartet) << bild << " " << size;
        }
}

// Copies of a picture not yet read show it too; one whose style is gone shows nothing.
TEST(ProgrammStil, OverflowPictureFollowsItsCopiesAndItsStyle)
{
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage erwartet
        = Bild(platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16);
    auto stil = std::make_unique<TProgrammStil>();
    stil->setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon bild = stil->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon kopie = bild;
    QIcon zweite = bild;
    EXPECT_FALSE(zweite.isNull());
    EXPECT_EQ(Bild(kopie, 16), erwartet);
    EXPECT_EQ(Bild(bild, 16), erwartet);
    const QIcon verwaist = stil->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton);
    stil.reset();
    EXPECT_TRUE(verwaist.pixmap(QSize(16, 16)).isNull());
    EXPECT_EQ(Bild(zweite, 16), erwartet);
}
