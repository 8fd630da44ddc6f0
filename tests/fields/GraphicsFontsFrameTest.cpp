#include "fields/GraphicsFontsFrame.h"

#include "GraphicFontsTestSupport.h"

#include "../controls/ExtDlgAnswers.h"
#include "../support/MouseEvents.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

QString WritePng(
    const QTemporaryDir &Dir, const QString &Name, int Width, int Height, QColor Colour = Qt::red)
{
    const QString path = Dir.filePath(Name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::PlainPng(Width, Height, Colour));
    return path;
}

TEST(GraphicsFontsFrame, ANewlyLoadedPictureHasItsMarkersAtTheEdgesAndGivesZeroPercent)
{
    QTemporaryDir dir;
    TFraGraphicsFonts frame;
    frame.SetZeichen(QStringLiteral("A"));
    EXPECT_FALSE(frame.BtnEntfernen->isEnabled());
    ASSERT_TRUE(frame.LoadImage(WritePng(dir, QStringLiteral("a.png"), 50, 100)));
    EXPECT_TRUE(frame.Changed());
    EXPECT_TRUE(frame.BtnEntfernen->isEnabled());
    // The picture keeps its aspect inside the drawing area.
    EXPECT_EQ(frame.ImgRect().Height(), frame.OutRect().Height());
    EXPECT_NEAR(frame.ImgRect().Width() * 2, frame.ImgRect().Height(), 2);
    EXPECT_EQ(frame.BLine(), frame.ImgRect().Bottom);
    EXPECT_EQ(frame.LLine(), frame.ImgRect().Left);
    EXPECT_EQ(frame.RLine(), frame.ImgRect().Right);
    std::unique_ptr<TGFCharInfo> info;
    frame.GetCharInfo(info);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FBaseLine, 0);
    EXPECT_EQ(info->FLOffset, 0);
    EXPECT_EQ(info->FROffset, 0);
    EXPECT_TRUE(info->FChanged);
    EXPECT_EQ(info->Stream(), test::PlainPng(50, 100));
    EXPECT_FALSE(frame.LoadImage(dir.filePath(QStringLiteral("fehlt.png"))));
    EXPECT_EQ(frame.Stream(), test::PlainPng(50, 100));
}

// Each marker dragged far past the middle stops there.
TEST(GraphicsFontsFrame, DraggedMarkersStopAtThePicturesMiddle)
{
    struct Case
    {
        TFGFSilder Slider;
        QPoint Far;
    };
    const Case cases[] = {
        {fgfsBaseL, QPoint(0, -500)},
        {fgfsBaseR, QPoint(0, -500)},
        {fgfsLeft, QPoint(500, 0)},
        {fgfsRight, QPoint(-500, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Slider));
        TFraGraphicsFonts frame;
        frame.SetCharInfo(test::PlainChar(80, 60).get());
        const TRect img = frame.ImgRect();
        QPoint handle;
        switch (c.Slider) {
        case fgfsBaseL:
            handle = QPoint(img.Left - 5, frame.BLine());
            break;
        case fgfsBaseR:
            handle = QPoint(img.Right + 5, frame.BLine());
            break;
        case fgfsLeft:
            handle = QPoint(frame.LLine(), img.Bottom + 5);
            break;
        default:
            handle = QPoint(frame.RLine(), img.Bottom + 5);
            break;
        }
        QWidget &box = *frame.PBZeichen;
        test::MoveTo(box, handle);
        EXPECT_EQ(frame.Slider(), c.Slider);
        test::SendMouse(box, QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
        test::SendMouse(box, QEvent::MouseMove, handle + c.Far, Qt::NoButton, Qt::LeftButton);
        test::SendMouse(box, QEvent::MouseButtonRelease, handle + c.Far, Qt::LeftButton,
                        Qt::NoButton);
        EXPECT_TRUE(frame.Changed());
        const int32_t midX = (img.Left + img.Right) / 2;
        const int32_t midY = (img.Top + img.Bottom) / 2;
        std::unique_ptr<TGFCharInfo> info;
        frame.GetCharInfo(info);
        ASSERT_NE(info, nullptr);
        switch (c.Slider) {
        case fgfsBaseL:
        case fgfsBaseR:
            EXPECT_EQ(frame.BLine(), midY);
            EXPECT_FLOAT_EQ(info->FBaseLine, float((img.Bottom - midY) * 100.0 / img.Height()));
            break;
        case fgfsLeft:
            EXPECT_EQ(frame.LLine(), midX);
            EXPECT_FLOAT_EQ(info->FLOffset, float((midX - img.Left) * 100.0 / img.Width()));
            break;
        default:
            EXPECT_EQ(frame.RLine(), midX);
            EXPECT_FLOAT_EQ(info->FROffset, float((img.Right - midX) * 100.0 / img.Width()));
            break;
        }
    }
}

// Taking a font's character into the frame and back must not move its markers by the rounding to
// the frame's pixels, nor keep the old picture when a new one was loaded.
TEST(GraphicsFontsFrame, GivesBackStoredPercentagesAndTheNewlyLoadedPicture)
{
    TFraGraphicsFonts frame;
    const auto stored = test::PlainChar(70, 90, 33.3F, 12.7F, 7.1F);
    frame.SetCharInfo(stored.get());
    std::unique_ptr<TGFCharInfo> info = std::make_unique<TGFCharInfo>(*stored);
    frame.GetCharInfo(info);
    EXPECT_EQ(info->FBaseLine, 33.3F);
    EXPECT_EQ(info->FLOffset, 12.7F);
    EXPECT_EQ(info->FROffset, 7.1F);

    // A frame too small to show the picture has nothing to measure.
    frame.PBZeichen->resize(0, 0);
    frame.UpdateImgRect();
    frame.GetCharInfo(info);
    EXPECT_EQ(info->FBaseLine, 33.3F);
    EXPECT_EQ(info->FROffset, 7.1F);
    frame.PBZeichen->resize(144, 121);
    frame.UpdateImgRect();

    QTemporaryDir dir;
    ASSERT_TRUE(frame.LoadImage(WritePng(dir, QStringLiteral("neu.png"), 30, 30, Qt::blue)));
    frame.GetCharInfo(info);
    EXPECT_EQ(info->Stream(), test::PlainPng(30, 30, Qt::blue));
    EXPECT_EQ(info->FBaseLine, 0);
}

TEST(GraphicsFontsFrame, AnEmptyPictureKeepsNameAndPercentagesAndRemovingFreesTheRecord)
{
    TFraGraphicsFonts frame;
    TGFCharInfo empty;
    empty.SetFilename(QStringLiteral("/nirgends/leer.png"));
    empty.FBaseLine = 20;
    empty.FLOffset = 5;
    frame.SetCharInfo(&empty);
    EXPECT_FALSE(frame.HasImage());
    EXPECT_EQ(frame.Filename(), QStringLiteral("/nirgends/leer.png"));
    EXPECT_EQ(frame.BaseLine(), 20);
    EXPECT_EQ(frame.LOffset(), 5);
    EXPECT_TRUE(frame.BtnEntfernen->isEnabled());

    frame.SetCharInfo(test::PlainChar(10, 10).get());
    ASSERT_TRUE(frame.HasImage());
    frame.RemoveImage();
    EXPECT_FALSE(frame.BtnEntfernen->isEnabled());
    auto info = test::PlainChar(10, 10);
    frame.GetCharInfo(info);
    EXPECT_EQ(info, nullptr);
}

// The delete button asks first; only Yes removes the picture.
TEST(GraphicsFontsFrame, TheDeleteButtonRemovesOnlyOnYes)
{
    for (const auto &[button, removed] : {std::pair {"Btn2", false}, std::pair {"Btn1", true}}) {
        SCOPED_TRACE(button);
        TFraGraphicsFonts frame;
        frame.SetZeichen(QStringLiteral("Q"));
        frame.SetCharInfo(test::PlainChar(10, 10).get());
        QString shown;
        test::Answer(DlgEntfernen(), [&, name = button](TExtDlgWindow &window) {
            shown = window.ShownText;
            test::ClickButton(window, name);
        });
        frame.BtnEntfernen->click();
        EXPECT_TRUE(shown.contains(QStringLiteral("Zeichen Q"))) << shown.toStdString();
        EXPECT_EQ(frame.HasImage(), !removed);
    }
}

TEST(GraphicsFontsFrame, TakesDroppedPictureFilesOnly)
{
    const std::pair<const char *, bool> cases[] = {
        {"a.png", true}, {"b.JPEG", true},     {"c.wmf", true},  {"d.emf", true},
        {"e.bmp", true}, {"f.tif", true},      {"g.jpg", true},  {"h.txt", false},
        {"png", false},  {"i.png.exe", false}, {"j.gif", false},
    };
    for (const auto &[name, allowed] : cases)
        EXPECT_EQ(TFraGraphicsFonts::DropAllowed(QString::fromLatin1(name)), allowed) << name;
}

} // namespace
} // namespace opv
