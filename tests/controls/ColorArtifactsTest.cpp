/*
 * Renders the colour controls, the colour dialog's pages and the zoom bars into PNG files for a
 * person to look at; apart from the saving of these files nothing is asserted. A control is shown,
 * given time to handle its events, grabbed and placed on a sheet, and the finished sheet is saved
 * once. The dialog pages go straight to a file each, without a sheet. Every case skips itself when
 * test::ArtifactsFolder() is empty, so nothing is drawn or written without a target folder.
 */
#include "controls/ColorCtrls.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/ZoomTrackBar.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Lays grabbed widgets out on one sheet, row by row, with a caption above each.
class ColorArtifactSheet
{
public:
    explicit ColorArtifactSheet(QSize size)
        : FImage(size, QImage::Format_RGB32)
    {
        // QImage leaves its pixels uninitialised, so the background must be filled before anything
        // is painted.
        FImage.fill(0xFFF0F0F0u);
    }

    // Pending events are run between showing and grabbing, so that the widget has its final
    // layout. The grab is a copy: later changes to the widget do not reach the sheet.
    void Add(QWidget &widget, const QString &caption)
    {
        widget.show();
        QApplication::processEvents();
        Place(widget.grab().toImage(), caption);
    }

    // FX and FY mark the top left corner of the next caption. A picture that would cross the right
    // edge starts a new row first; five pictures 110 wide move FX from 10 to 630 and so share a
    // row on a sheet of 1100. Only the width is checked, so the caller has to choose a sheet high
    // enough for its rows.
    void Place(const QImage &picture, const QString &caption)
    {
        if (FX + picture.width() > FImage.width()) {
            FX = 10;
            FY += FRowHeight + 10;
            FRowHeight = 0;
        }
        QPainter painter(&FImage);
        painter.setPen(Qt::black);
        // drawText() takes the baseline, so the caption stands above the picture, which begins at
        // FY + 16.
        painter.drawText(FX, FY + 12, caption);
        painter.drawImage(FX, FY + 16, picture);
        // A narrow picture still takes 60 pixels, which leaves its caption some room before the
        // next one.
        FX += std::max(picture.width(), 60) + 14;
        // The tallest picture of a row decides where the next row starts; the 16 pixels are the
        // caption strip.
        FRowHeight = std::max(FRowHeight, picture.height() + 16);
    }

    void NewRow()
    {
        FX = 10;
        FY += FRowHeight + 10;
        FRowHeight = 0;
    }

    // QImage picks the file format from the suffix of the name. False means that the file could
    // not be written.
    bool Save(const QString &name) const
    {
        return FImage.save(QDir(test::ArtifactsFolder()).filePath(name));
    }

private:
    QImage FImage;
    int FX = 10;
    int FY = 10;
    int FRowHeight = 0;
};

} // namespace

TEST(ColorControlsArtifact, ColourControls)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ColorArtifactSheet sheet(QSize(1100, 1400));
    struct BoxCase
    {
        TColor color;
        uint8_t alpha;
        bool enabled;
        const char *caption;
    };
    // TColor keeps red in its lowest byte, so 0x000000FF is red.
    const BoxCase boxes[] = {
        {0x00FFFFFF, 255, true, "weiß"},      {clOrvTransparent, 255, true, "Transparent"},
        {clNone, 255, true, "keine Farbe"},   {0x000000FF, 128, true, "Rot, Alpha 128"},
        {0x000000FF, 128, false, "gesperrt"},
    };
    std::vector<std::unique_ptr<TOrvColorBox>> keep;
    for (const BoxCase &c : boxes) {
        auto box = std::make_unique<TOrvColorBox>();
        box->resize(110, 30);
        box->SetInnerColor(c.color);
        box->SetInnerAlpha(c.alpha);
        box->SetEnabled(c.enabled);
        sheet.Add(*box, QString::fromUtf8(c.caption));
        keep.push_back(std::move(box));
    }
    sheet.NewRow();
    TColorBlend blend;
    blend.resize(300, 34);
    blend.SetAlpha2(128);
    blend.SetBlendFill(bfHorz);
    sheet.Add(blend, QStringLiteral("Verlauf"));
    blend.ComboBox()->showPopup();
    QApplication::processEvents();
    // The open list is a top-level window of its own and would be absent from a grab of the
    // control. It has to be grabbed before hidePopup().
    QWidget *popup = blend.ComboBox()->view()->window();
    sheet.Place(popup->grab().toImage(), QStringLiteral("Liste offen"));
    blend.ComboBox()->hidePopup();
    sheet.NewRow();
    std::vector<std::unique_ptr<TColorCircle>> wheels;
    for (const int hue : {0, 120, 240}) {
        auto wheel = std::make_unique<TColorCircle>();
        wheel->resize(220, 220);
        wheel->SetHue(hue);
        wheel->SetSaturation(70);
        wheel->SetValue(80);
        sheet.Add(*wheel, QStringLiteral("Farbkreis %1°").arg(hue));
        wheels.push_back(std::move(wheel));
    }
    sheet.NewRow();
    const std::pair<TColorSliderType, const char *> kinds[] = {{cstHue, "H"},
                                                               {cstSaturation, "S"},
                                                               {cstValue, "V"},
                                                               {cstRed, "R"},
                                                               {cstGreen, "G"},
                                                               {cstBlue, "B"},
                                                               {cstBrightness, "Helligkeit"}};
    std::vector<std::unique_ptr<TColorSlider>> sliders;
    for (const auto &[kind, caption] : kinds) {
        auto slider = std::make_unique<TColorSlider>();
        // Four sliders fill a row: the fourth runs from 796 to 1044, while a fifth would start at
        // 1058 and cross 1100, so Place() wraps.
        slider->resize(248, 24);
        slider->SetSliderType(kind);
        // One colour for all kinds, so the pictures differ only in the component they show.
        slider->SetGPColor(0xFF3C78B4u);
        sheet.Add(*slider, QString::fromUtf8(caption));
        sliders.push_back(std::move(slider));
    }
    EXPECT_TRUE(sheet.Save(QStringLiteral("colour-controls.png")));
}

TEST(ColorControlsArtifact, ColourDialogPages)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    // The used colours are global state, so they are reset to make the pictures independent of
    // earlier tests.
    UsedColors() = DefaultUsedColors();
    const std::tuple<int, int, const char *> pages[] = {
        {0, 0, "colour-dialog-standard.png"},
        {1, 2, "colour-dialog-erweitert.png"},
        {2, 2, "colour-dialog-farbkreis.png"},
    };
    for (const auto &[page, extra, name] : pages) {
        TDlgColors dialog;
        dialog.Open(page == 0 ? 0xFFDC143Cu : 0xB43C78B4u, extra);
        // Chosen after Open(), so that this page is grabbed whatever page the dialog opened on.
        dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(
            dialog.grab().save(QDir(test::ArtifactsFolder()).filePath(QString::fromLatin1(name))));
    }
}

TEST(ZoomTrackBarArtifact, ZoomBars)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    // One row is enough: the vertical bar ends at 558 + 70 = 628 and needs 10 + 16 + 250 = 276
    // pixels of height.
    ColorArtifactSheet sheet(QSize(700, 330));
    TZoomTrackBar zoom;
    zoom.resize(260, 48);
    zoom.SetMin(100);
    zoom.SetMax(400);
    zoom.SetFrequency(50);
    // One label for each tick: 100 to 400 in steps of 50 makes seven, and the empty strings leave
    // the half steps bare.
    zoom.SetLabels({"100", "", "200", "", "300", "", "400"});
    zoom.SetPosition(150);
    sheet.Add(zoom, QStringLiteral("Zoom 100–400 %"));
    TZoomTrackBar disabled;
    disabled.resize(260, 48);
    disabled.SetMax(100);
    disabled.SetFrequency(25);
    disabled.SetPosition(40);
    disabled.SetEnabled(false);
    sheet.Add(disabled, QStringLiteral("gesperrt"));
    TZoomTrackBar vertical;
    vertical.resize(70, 250);
    vertical.SetOrientation(trVertical);
    vertical.SetMax(100);
    vertical.SetFrequency(25);
    vertical.SetPosition(75);
    sheet.Add(vertical, QStringLiteral("senkrecht"));
    EXPECT_TRUE(sheet.Save(QStringLiteral("zoom-bars.png")));
}
