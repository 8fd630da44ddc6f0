/*
 * Tests printing from the sheet tables up to finished pages. The tables, device mode bytes and
 * page mapping are checked on their own. TPrinter then runs against FakeBackend, which turns a
 * device mode into device measures and hands out a picture as the page; the finished pictures land
 * in a FakeSpool that test and back end share, where the tests probe single pixels. The last part
 * prints through a private CUPS server: a parent test starts the server and a child process does
 * the printing, since Qt's print support reads the server once.
 */
#include "graphics/OrvPrinters.h"
#include "support/PrivateCups.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

using namespace opv;

namespace {

// ---- Sheet table -----------------------------------------------------------------------------

struct SheetRow
{
    // Used as the index into SheetSizeNames, SheetSizes and SheetPaperCodes.
    TSheetSize Size;
    const char *Name;
    // Width and height are tenths of a millimetre for the upright sheet, so A4 is 2100 by 2970.
    int32_t Width;
    int32_t Height;
    int16_t Code;
};

class SheetTableTest : public ::testing::TestWithParam<SheetRow>
{
};

TEST_P(SheetTableTest, HoldsTheTabledNameSizeAndCode)
{
    const SheetRow &row = GetParam();
    EXPECT_STREQ(SheetSizeNames[row.Size], row.Name);
    EXPECT_EQ(SheetSizes[row.Size].Width, row.Width);
    EXPECT_EQ(SheetSizes[row.Size].Height, row.Height);
    EXPECT_EQ(SheetPaperCodes[row.Size], row.Code);
}

// Sheets without a named paper code carry 256 and are told apart by their measures alone. The
// unknown sheet has no measures but carries code 9, the same as A4, so a code of 9 by itself does
// not prove that A4 was meant.
INSTANTIATE_TEST_SUITE_P(AllSheets,
                         SheetTableTest,
                         ::testing::Values(SheetRow {ssUnknown, "unbekannt", 0, 0, 9},
                                           SheetRow {ssDIN_A5, "DIN A5", 1480, 2100, 11},
                                           SheetRow {ssDIN_A4, "DIN A4", 2100, 2970, 9},
                                           SheetRow {ssDIN_A3, "DIN A3", 2970, 4200, 8},
                                           SheetRow {ssDIN_A2, "DIN A2", 4200, 5940, 66},
                                           SheetRow {ssDIN_A1, "DIN A1", 5940, 8410, 256},
                                           SheetRow {ssDIN_A0, "DIN A0", 8410, 11890, 256},
                                           SheetRow {ssDIN_RA4, "DIN R A4", 2150, 3050, 256},
                                           SheetRow {ssDIN_RA3, "DIN R A3", 3050, 4300, 256},
                                           SheetRow {ssDIN_RA2, "DIN R A2", 4300, 6100, 256},
                                           SheetRow {ssDIN_RA1, "DIN R A1", 6100, 8600, 256},
                                           SheetRow {ssDIN_RA0, "DIN R A0", 8600, 12200, 256},
                                           SheetRow {ssDIN_SRA4, "DIN SR A4", 2250, 3200, 256},
                                           SheetRow {ssDIN_SRA3, "DIN SR A3", 3200, 4500, 256},
                                           SheetRow {ssDIN_SRA2, "DIN SR A2", 4500, 6400, 256},
                                           SheetRow {ssDIN_SRA1, "DIN SR A1", 6400, 9000, 256},
                                           SheetRow {ssDIN_SRA0, "DIN SR A0", 9000, 12800, 256},
                                           SheetRow {ssDIN_A3P, "DIN A3+", 3050, 4570, 256}));

TEST(SheetTable, OrderRunsFromTheSmallestToTheLargestSheet)
{
    const std::array<TSheetSize, SheetSizeCount> expected
        = {ssUnknown, ssDIN_A5,  ssDIN_A4,   ssDIN_RA4, ssDIN_SRA4, ssDIN_A3,
           ssDIN_A3P, ssDIN_RA3, ssDIN_SRA3, ssDIN_A2,  ssDIN_RA2,  ssDIN_SRA2,
           ssDIN_A1,  ssDIN_RA1, ssDIN_SRA1, ssDIN_A0,  ssDIN_RA0,  ssDIN_SRA0};
    EXPECT_EQ(SheetSizeOrder, expected);
}

TEST(SheetTable, OrientationNamesAndCodes)
{
    EXPECT_STREQ(OrientationNames[poPortrait], "Hochformat");
    EXPECT_STREQ(OrientationNames[poLandscape], "Querformat");
    EXPECT_EQ(OrientationCodes[poPortrait], 1);
    EXPECT_EQ(OrientationCodes[poLandscape], 2);
}

// Compares the sheet table with Qt's own page sizes and takes each code there and back, so a wrong
// entry in either conversion shows.
TEST(SheetTable, NamedPaperCodesHaveTheSizesOfQtsPageSizes)
{
    for (TSheetSize size : {ssDIN_A5, ssDIN_A4, ssDIN_A3, ssDIN_A2}) {
        const int id = PageSizeIdOfPaperCode(SheetPaperCodes[size]);
        // A code without a Qt page size gives a negative id, which must not reach the cast below.
        ASSERT_GE(id, 0);
        const QSizeF mm
            = QPageSize(static_cast<QPageSize::PageSizeId>(id)).size(QPageSize::Millimeter);
        // Qt gives millimetres as floating point; adding 0.5 before the cut to int rounds to the
        // nearest tenth, so a 148 mm wide A5 becomes 1480.
        EXPECT_EQ(int(mm.width() * 10 + 0.5), SheetSizes[size].Width);
        EXPECT_EQ(int(mm.height() * 10 + 0.5), SheetSizes[size].Height);
        EXPECT_EQ(PaperCodeOfPageSizeId(id), SheetPaperCodes[size]);
    }
    EXPECT_EQ(PageSizeIdOfPaperCode(1), int(QPageSize::Letter));
    // Going the other way, a page size without a code of its own falls back to the user paper
    // code.
    EXPECT_EQ(PaperCodeOfPageSizeId(QPageSize::Custom), UserPaperCode);
}

struct MatchCase
{
    int32_t Width;
    int32_t Length;
    TSheetSize Expected;
};

class MatchSheetSizeTest : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(MatchSheetSizeTest, RecognisesWithinTwoTenths)
{
    EXPECT_EQ(MatchSheetSize(GetParam().Width, GetParam().Length), GetParam().Expected);
}

// The tolerance is two tenths on each side, both ends included. 2098 by 2972 is off by two on both
// sides and still A4, while 2097 or 2973 is off by three and unknown. A turned sheet, 2970 by
// 2100, is not recognised, so callers have to pass the upright measures.
INSTANTIATE_TEST_SUITE_P(Tolerance,
                         MatchSheetSizeTest,
                         ::testing::Values(MatchCase {2100, 2971, ssDIN_A4},
                                           MatchCase {2100, 2973, ssUnknown},
                                           MatchCase {2098, 2972, ssDIN_A4},
                                           MatchCase {2097, 2970, ssUnknown},
                                           MatchCase {2970, 2100, ssUnknown},
                                           MatchCase {1480, 2100, ssDIN_A5},
                                           MatchCase {6400, 9000, ssDIN_SRA1},
                                           MatchCase {3052, 4568, ssDIN_A3P},
                                           MatchCase {0, 0, ssUnknown}));

// The caption divides the tabled tenths by ten, so 3050 by 4570 reads 305 × 457 mm. The unknown
// sheet has no measures to show and gives its bare name.
TEST(SheetTable, CaptionFillsNameAndMillimetres)
{
    EXPECT_EQ(SheetSizeCaption(ssDIN_A3P), QStringLiteral("DIN A3+ (Blatt: 305 × 457 mm)"));
    EXPECT_EQ(SheetSizeCaption(ssDIN_A4), QStringLiteral("DIN A4 (Blatt: 210 × 297 mm)"));
    EXPECT_EQ(SheetSizeCaption(ssUnknown), QStringLiteral("unbekannt"));
}

// ---- Device mode bytes -----------------------------------------------------------------------

TEST(DeviceModeBytes, RoundTripsAndRefusesDamagedForms)
{
    TDeviceMode mode;
    mode.dmDeviceName = QStringLiteral("Büro-Drucker");
    mode.dmFields = 0x2009F0F;
    mode.dmOrientation = 2;
    mode.dmPaperSize = 256;
    mode.dmPaperLength = 9000;
    mode.dmPaperWidth = 6400;
    mode.dmCopies = 3;
    mode.dmDuplex = 3;
    mode.dmMediaType = 257;
    const QByteArray bytes = mode.ToBytes();
    EXPECT_EQ(bytes.left(5), QByteArray("OPDM\x01", 5));
    // Seven bytes of header, two for each of the name's 12 UTF-16 units, then 30 bytes of fixed
    // size: 61 in all. Adding a stored field changes this sum.
    EXPECT_EQ(bytes.size(), 7 + 2 * 12 + 4 + 22 + 4);

    TDeviceMode read;
    ASSERT_TRUE(TDeviceMode::FromBytes(bytes, read));
    EXPECT_EQ(read, mode);

    // One target serves all the refused forms; it must still equal a default mode at the end, so
    // FromBytes may write to its output only after the whole form has been accepted.
    TDeviceMode untouched;
    // One byte short, one byte too many, the bare mark without anything after it, and a wrong
    // mark. The last needs its length spelled out because the literal holds zero bytes.
    for (const QByteArray &damaged : {bytes.left(bytes.size() - 1), bytes + "x", QByteArray("OPDM"),
                                      QByteArray("XPDM\x01\x00\x00", 7)})
        EXPECT_FALSE(TDeviceMode::FromBytes(damaged, untouched));
    // Bytes 5 and 6 hold the length of the name. Set to 0xFFFF they claim 65535 characters, far
    // more than the form contains, and reading must stop there instead of running past the end.
    QByteArray hugeName = bytes;
    hugeName[5] = char(0xFF);
    hugeName[6] = char(0xFF);
    EXPECT_FALSE(TDeviceMode::FromBytes(hugeName, untouched));
    EXPECT_EQ(untouched, TDeviceMode {});
}

// ---- Page mapping ----------------------------------------------------------------------------

struct OrvPrintersMappingCase
{
    // Logical units per inch: 254 for tenths of a millimetre, 2540 for hundredths.
    int32_t Scale;
    int32_t Dpi;
    int32_t WindowExt;
    int32_t ViewportExt;
};

class PageMappingTest : public ::testing::TestWithParam<OrvPrintersMappingCase>
{
};

// Window and viewport extents together express units per inch over dots per inch. The same
// resolution goes in for both axes, so X and Y must come out alike.
TEST_P(PageMappingTest, KeepsTheRatioWithinSixteenBits)
{
    const OrvPrintersMappingCase &c = GetParam();
    const TPageMapping mapping = PageMappingFor(true, c.Scale, c.Dpi, c.Dpi);
    EXPECT_EQ(mapping.WindowExtX, c.WindowExt);
    EXPECT_EQ(mapping.ViewportExtX, c.ViewportExt);
    EXPECT_EQ(mapping.WindowExtY, c.WindowExt);
    EXPECT_EQ(mapping.ViewportExtY, c.ViewportExt);
}

// The pair starts as ten times scale and resolution: 254 at 600 dpi gives 2540 to 6000. At 4000
// dpi the viewport would be 40000, above the signed 16-bit limit of 32767, so both numbers are
// halved to 1270 and 20000 and the ratio stays the same.
INSTANTIATE_TEST_SUITE_P(Resolutions,
                         PageMappingTest,
                         ::testing::Values(OrvPrintersMappingCase {254, 600, 2540, 6000},
                                           OrvPrintersMappingCase {254, 4000, 1270, 20000},
                                           OrvPrintersMappingCase {254, 300, 2540, 3000},
                                           OrvPrintersMappingCase {2540, 1200, 25400, 12000},
                                           OrvPrintersMappingCase {2540, 4000, 12700, 20000}));

TEST(PageMapping, UnscaledIsOneToOne)
{
    // Checks equality only, not the numbers themselves: any equal pair maps one logical unit to
    // one device pixel.
    const TPageMapping mapping = PageMappingFor(false, 1, 600, 600);
    EXPECT_EQ(mapping.WindowExtX, mapping.ViewportExtX);
    EXPECT_EQ(mapping.WindowExtY, mapping.ViewportExtY);
}

// ---- A printer on pictures -------------------------------------------------------------------

struct FakeQueue
{
    // Serves both axes; CreateContext turns millimetres into pixels with it.
    int32_t Dpi = 300;
    // Unprintable edges in device pixels, for a portrait sheet.
    int32_t Left = 50, Top = 60, Right = 40, Bottom = 70;
    std::vector<TPaperInfo> Papers;
    std::vector<TMediaInfo> Media;
    // When false, DocumentProperties sets the duplex value back to 1, as a driver does that cannot
    // print on both sides.
    bool CanDuplex = false;
    // When false, DocumentProperties fails before it touches its output.
    bool HasDevMode = true;
};

// State shared between a test and the back end inside its printer. The test keeps its pointer
// after the back end has moved into TPrinter, so it can change a queue in mid-test and look at the
// pages afterwards.
struct FakeSpool
{
    std::map<QString, FakeQueue> Queues;
    QString Default;
    // Pages of the latest job only; StartDoc and AbortDoc clear the list.
    std::vector<QImage> Pages;
    QString LastTitle;
};

// The print system of these tests: queues with fixed resolutions and edges whose pages are
// pictures of the printable area.
class FakeBackend : public TPrintBackend
{
public:
    explicit FakeBackend(std::shared_ptr<FakeSpool> spool)
        : FSpool(std::move(spool))
    {
    }

    // The map sorts its keys, so the queues come in order of their names and not of their
    // insertion: Buero before Fein.
    QStringList EnumPrinters() override
    {
        QStringList names;
        for (const auto &[name, queue] : FSpool->Queues)
            names.append(name);
        return names;
    }
    QString DefaultPrinter() override { return FSpool->Default; }
    bool OpenPrinter(const QString &device) override { return FSpool->Queues.count(device) > 0; }
    // Plays the driver's part of merging settings: it starts from the input, or from a default
    // mode when there is none, corrects what the queue cannot do and returns the result. The
    // output is assigned at the very end, so a refusal leaves it as it was. The queue must exist,
    // since at() throws for an unknown name.
    bool DocumentProperties(const QString &device,
                            const TDeviceMode *input,
                            TDeviceMode &output) override
    {
        const FakeQueue &queue = FSpool->Queues.at(device);
        if (!queue.HasDevMode)
            return false;
        TDeviceMode mode = input ? *input : TDeviceMode {};
        // Replaces the caller's field mask: the queue reports orientation, paper size and copies
        // as its supported fields, whatever was asked.
        mode.dmFields
            = DeviceModeField::Orientation | DeviceModeField::PaperSize | DeviceModeField::Copies;
        // A code that Qt knows decides the measures, so code 9 gives 2100 by 2970 whatever the
        // caller had set. A code without a page size keeps the caller's width and length, which is
        // how a sheet known only by its measures, such as 6400 by 9000, comes through.
        if (const int id = PageSizeIdOfPaperCode(mode.dmPaperSize); id >= 0) {
            const QSizeF mm
                = QPageSize(static_cast<QPageSize::PageSizeId>(id)).size(QPageSize::Millimeter);
            mode.dmPaperWidth = int16_t(mm.width() * 10 + 0.5);
            mode.dmPaperLength = int16_t(mm.height() * 10 + 0.5);
        }
        if (!queue.CanDuplex)
            mode.dmDuplex = 1;
        output = mode;
        return true;
    }
    int32_t LandscapeRotation(const QString &) override { return 90; }
    std::vector<TBinInfo> Bins(const QString &) override { return {}; }
    std::vector<TPaperInfo> Papers(const QString &device) override
    {
        return FSpool->Queues.at(device).Papers;
    }
    std::vector<TMediaInfo> MediaTypes(const QString &device) override
    {
        return FSpool->Queues.at(device).Media;
    }
    QStringList FontNames(const QString &) override { return {QStringLiteral("Liberation Sans")}; }
    // Derives the device measures from the mode. An upright A4 sheet at 300 dpi is 210 / 25.4 *
    // 300 = 2480 pixels wide and 3508 high after rounding. Less the edges of 50 and 40, and of 60
    // and 70, that leaves a printable area of 2390 by 3378 pixels.
    bool
    CreateContext(const QString &device, const TDeviceMode &mode, bool, TDeviceCaps &caps) override
    {
        const FakeQueue &queue = FSpool->Queues.at(device);
        // The mode keeps its paper measures upright in both orientations; only here do width and
        // length change places.
        const bool landscape = mode.dmOrientation == 2;
        const double widthMM = (landscape ? mode.dmPaperLength : mode.dmPaperWidth) / 10.0;
        const double heightMM = (landscape ? mode.dmPaperWidth : mode.dmPaperLength) / 10.0;
        caps.LogPixelsX = caps.LogPixelsY = queue.Dpi;
        caps.PhysWidth = int32_t(widthMM / 25.4 * queue.Dpi + 0.5);
        caps.PhysHeight = int32_t(heightMM / 25.4 * queue.Dpi + 0.5);
        caps.PhysOffsetX = queue.Left;
        caps.PhysOffsetY = queue.Top;
        caps.HorzRes = caps.PhysWidth - queue.Left - queue.Right;
        caps.VertRes = caps.PhysHeight - queue.Top - queue.Bottom;
        // Kept for StartDoc, which sizes the page picture from it, so a context has to be created
        // before a job starts.
        FCaps = caps;
        return true;
    }
    // FCaps stays filled, so the measures of the last context remain available.
    void DeleteContext() override { }
    QPaintDevice *StartDoc(const QString &title) override
    {
        FSpool->LastTitle = title;
        FSpool->Pages.clear();
        // The picture covers the printable area and not the sheet: its pixel 0,0 is the first
        // printable dot, which is why the tests below subtract the left and top edge from their
        // positions.
        FPage = QImage(FCaps.HorzRes, FCaps.VertRes, QImage::Format_RGB32);
        FPage.fill(Qt::white);
        // Gives the picture the queue's resolution, 300 dpi being 11811 dots per metre, so that Qt
        // scales fonts measured in points to the device.
        FPage.setDotsPerMeterX(int(FCaps.LogPixelsX / 0.0254 + 0.5));
        FPage.setDotsPerMeterY(int(FCaps.LogPixelsY / 0.0254 + 0.5));
        // Points into this object, so the back end must outlive any painter opened on the page.
        return &FPage;
    }
    // Files the finished page and wipes the picture for the next one. The painter stays open on
    // the same picture throughout, so the device never changes during a job.
    bool NewPage(QPainter &painter) override
    {
        // A deep copy: the painter goes on drawing into FPage, and the filed page must not change
        // with it.
        FSpool->Pages.push_back(FPage.copy());
        painter.save();
        // The wipe has to reach the whole picture in device pixels. Without the reset the caller's
        // mapping would shift and scale the rectangle, and a clip still in force would leave old
        // ink outside it. Saving and restoring around it hands the caller's state back.
        painter.resetTransform();
        painter.setClipping(false);
        painter.fillRect(FPage.rect(), Qt::white);
        painter.restore();
        return true;
    }
    bool EndDoc() override
    {
        // The last page is filed here and not by NewPage, so a job leaves one picture more than it
        // had calls of NewPage.
        FSpool->Pages.push_back(FPage.copy());
        return true;
    }
    void AbortDoc() override { FSpool->Pages.clear(); }

private:
    std::shared_ptr<FakeSpool> FSpool;
    TDeviceCaps FCaps;
    QImage FPage;
};

// The codes stand out of order, 9, 1, 8, 256, 11, so the test of FillPaperSizes can see that the
// printer sorts them. Letter is the one paper here outside the DIN formats.
std::vector<TPaperInfo> OfficePapers()
{
    return {{9, QStringLiteral("A4"), 2100, 2970},
            {1, QStringLiteral("Letter"), 2159, 2794},
            {8, QStringLiteral("A3"), 2970, 4200},
            {256, QStringLiteral("SRA1"), 6400, 9000},
            {11, QStringLiteral("A5"), 1480, 2100}};
}

// Gives each test a printer of its own on two queues. Buero has 300 dpi, unprintable edges and
// media types; Fein has 600 dpi, no edges and no media types, so a change of queue is visible in
// several values.
class PrinterOnPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Spool = std::make_shared<FakeSpool>();
        FakeQueue office;
        office.Papers = OfficePapers();
        office.Media = {{QStringLiteral("Normalpapier"), 256}, {QStringLiteral("Foto"), 257}};
        Spool->Queues[QStringLiteral("Buero")] = office;
        FakeQueue fine;
        fine.Dpi = 600;
        fine.Left = fine.Top = fine.Right = fine.Bottom = 0;
        fine.Papers = {{9, QStringLiteral("A4"), 2100, 2970}};
        Spool->Queues[QStringLiteral("Fein")] = fine;
        Spool->Default = QStringLiteral("Buero");
        // Comes last because the constructor already picks a queue and reads its settings; without
        // a queue it throws.
        Printer = std::make_unique<TPrinter>(std::make_unique<FakeBackend>(Spool));
    }

    // The threshold in the middle of the grey scale lets softened edge pixels count as either dark
    // or light.
    static bool IsDark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

    std::shared_ptr<FakeSpool> Spool;
    std::unique_ptr<TPrinter> Printer;
};

// Nothing is selected by hand here: the constructor alone must find the default queue, read its
// mode and load its five papers.
TEST_F(PrinterOnPictures, SelectsTheDefaultPrinterAndReadsItsSheet)
{
    EXPECT_EQ(Printer->PrinterName(), QStringLiteral("Buero"));
    EXPECT_EQ(Printer->SheetSize(), ssDIN_A4);
    EXPECT_EQ(Printer->SheetWidth(), 2100);
    EXPECT_EQ(Printer->SheetHeight(), 2970);
    EXPECT_EQ(Printer->PaperSizes().Count(), 5);
    EXPECT_EQ(Printer->FindPaperSize(int16_t(8))->psSheetSize, ssDIN_A3);
    // An unknown code gives a null pointer, so callers must check before using the result.
    EXPECT_EQ(Printer->FindPaperSize(int16_t(99)), nullptr);
}

struct UnitCase
{
    TCanvasScaling Scaling;
    int32_t Dpi;
    // The four edges are in device pixels and go straight into the FakeQueue.
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
};

class TenthMillimetreMapping : public ::testing::TestWithParam<UnitCase>
{
};

// Recomputes the page measures from the resolution and compares them with the printer's. A printer
// built on its own queue is used, since the fixture's resolutions are fixed.
TEST_P(TenthMillimetreMapping, PrintableRectAndPageSizeFollowTheResolution)
{
    const UnitCase &c = GetParam();
    auto spool = std::make_shared<FakeSpool>();
    FakeQueue queue;
    queue.Dpi = c.Dpi;
    queue.Left = c.Left;
    queue.Top = c.Top;
    queue.Right = c.Right;
    queue.Bottom = c.Bottom;
    spool->Queues[QStringLiteral("Q")] = queue;
    TPrinter printer(std::make_unique<FakeBackend>(spool));
    printer.SetScaling(c.Scaling);
    // Logical units per inch of each scaling; the remaining one, cscMil, counts thousandths of an
    // inch.
    const int32_t perInch = c.Scaling == cscMM10 ? 254 : c.Scaling == cscMM100 ? 2540 : 1000;
    const int32_t physWidth = int32_t(210.0 / 25.4 * c.Dpi + 0.5);
    const int32_t physHeight = int32_t(297.0 / 25.4 * c.Dpi + 0.5);
    // Integer division cuts the fraction off: 2480 pixels at 300 dpi give 2480 * 254 / 300 = 2099
    // units, one less than the sheet's 2100. Page size and sheet size are therefore not
    // interchangeable.
    EXPECT_EQ(printer.PageWidth(), int64_t(physWidth) * perInch / c.Dpi);
    EXPECT_EQ(printer.PageHeight(), int64_t(physHeight) * perInch / c.Dpi);
    // Edges are rounded to the nearest unit, unlike the page size, which is cut off. At 300 dpi in
    // tenths, 50 dots are 42.33 and become 42, and 60 dots are 50.8 and become 51.
    auto units = [&](int32_t dots) {
        return int32_t(std::nearbyint(double(dots) / c.Dpi * perInch));
    };
    // Right and bottom are measured back from the sheet's 2100 by 2970. Those figures are tenths
    // of a millimetre, so the comparison below holds for cscMM10 alone.
    const TRect expected
        = Rect(units(c.Left), units(c.Top), 2100 - units(c.Right), 2970 - units(c.Bottom));
    if (c.Scaling == cscMM10) {
        EXPECT_EQ(printer.PrintableRect(), expected);
    }
    EXPECT_EQ(printer.LogOffsetLeft(), units(c.Left));
    EXPECT_EQ(printer.LogOffsetBottom(), units(c.Bottom));

    // A logical point lands where its physical distance from the sheet's corner says.
    const QPointF device = printer.PageTransform().map(QPointF(perInch, 2 * perInch));
    // One inch in logical units is c.Dpi pixels from the sheet's edge, less the unprintable part:
    // with 300 dpi and an edge of 50 the point lands on pixel 250.
    EXPECT_NEAR(device.x(), c.Dpi - c.Left, 1e-6);
    EXPECT_NEAR(device.y(), 2 * c.Dpi - c.Top, 1e-6);
    // And back: device pixels to logical units.
    EXPECT_EQ(printer.DotsToUnitsX(c.Dpi), perInch);
    EXPECT_DOUBLE_EQ(printer.DotValY(perInch), c.Dpi);
}

// Edges of 99 and 101 dots at 600 dpi lie on either side of a rounding step: in tenths they become
// 42 and 43. The row with zero edges leaves no offset to hide a mistake in the scale, and 720 dpi
// in thousandths gives whole numbers, 36 dots being 50 units.
INSTANTIATE_TEST_SUITE_P(Resolutions,
                         TenthMillimetreMapping,
                         ::testing::Values(UnitCase {cscMM10, 300, 50, 60, 40, 70},
                                           UnitCase {cscMM10, 600, 100, 100, 99, 101},
                                           UnitCase {cscMM10, 1200, 0, 0, 0, 0},
                                           UnitCase {cscMM10, 4000, 333, 250, 250, 333},
                                           UnitCase {cscMM100, 600, 100, 100, 99, 101},
                                           UnitCase {cscMil, 720, 36, 36, 36, 72}));

TEST_F(PrinterOnPictures, ALineInTenthsOfAMillimetreLandsOnItsPixels)
{
    Printer->SetScaling(cscMM10);
    Printer->BeginDoc();
    // 25.4 mm from the sheet's left edge is 300 pixels, 50 of them unprintable.
    Printer->PrintVLine(254, 500, 1000, 3, 0, psSolid);
    Printer->EndDoc();
    ASSERT_EQ(Spool->Pages.size(), 1u);
    const QImage &page = Spool->Pages[0];
    // Halfway down the line, at 750 tenths: 885 pixels from the sheet's top, less the 60
    // unprintable ones, is row 825.
    const int y = int(750 / 254.0 * 300) - 60;
    EXPECT_TRUE(IsDark(page, 250, y));
    EXPECT_FALSE(IsDark(page, 245, y));
    EXPECT_FALSE(IsDark(page, 255, y));
}

TEST_F(PrinterOnPictures, SwitchingToHundredthsMultipliesTheMarginsByTen)
{
    Printer->SetScaling(cscMM10);
    Printer->SetPrintBounds(100, 150, 200, 250);
    Printer->SetScaling(cscMM100);
    // Up to 10 hundredths, one old unit, may be lost to rounding in the change of scaling.
    EXPECT_NEAR(Printer->MarginLeft(), 1000, 10);
    EXPECT_NEAR(Printer->MarginTop(), 1500, 10);
    EXPECT_NEAR(Printer->MarginRight(), 2000, 10);
    EXPECT_NEAR(Printer->MarginBottom(), 2500, 10);
    EXPECT_EQ(Printer->PrintRight(), Printer->PageWidth() - Printer->MarginRight());
}

TEST_F(PrinterOnPictures, PrintBottomSetsOnlyTheBottomMargin)
{
    Printer->SetScaling(cscMM10);
    Printer->SetPrintBounds(100, 100, 120, 130);
    Printer->SetPrintBottom(2500);
    // The value passed is a position from the top, while the margin counts from the bottom: the
    // page is 2970 units high, so 2500 leaves a margin of 470.
    EXPECT_EQ(Printer->MarginBottom(), Printer->PageHeight() - 2500);
    EXPECT_EQ(Printer->MarginRight(), 120);
}

TEST_F(PrinterOnPictures, SheetSizesWriteTheirPaperCodes)
{
    Printer->SetSheetSize(ssDIN_A3);
    EXPECT_EQ(Printer->PaperSize(), 8);
    EXPECT_EQ(Printer->SheetSize(), ssDIN_A3);
    Printer->SetSheetSize(ssDIN_SRA1);
    // The queue has a paper of exactly that size, so its code is taken.
    EXPECT_EQ(Printer->PaperSize(), 256);
    // Code 256 does not name a size by itself, so the measures have to be in the device mode too.
    EXPECT_EQ(Printer->DevMode()->dmPaperLength, 9000);
    EXPECT_EQ(Printer->DevMode()->dmPaperWidth, 6400);
    EXPECT_EQ(Printer->SheetSize(), ssDIN_SRA1);
    Printer->SetSheetSize(ssDIN_A4);
    // Going back to a named sheet must replace the user code as well as the measures.
    EXPECT_EQ(Printer->PaperSize(), 9);
    Printer->SetOrientation(poLandscape);
    Printer->SetScaling(cscMM10);
    // Turning the paper swaps the reported sheet measures.
    EXPECT_EQ(Printer->SheetWidth(), 2970);
    EXPECT_EQ(Printer->SheetHeight(), 2100);
}

TEST_F(PrinterOnPictures, FillPaperSizesListsAllOrOnlyTheDinPapers)
{
    TStrings all;
    Printer->FillPaperSizes(all, false);
    EXPECT_EQ(all.Count(), 5);
    TStrings din;
    // Letter drops out, and the other four remain.
    Printer->FillPaperSizes(din, true);
    QStringList names;
    for (int32_t i = 0; i < din.Count(); ++i)
        names.append(din.Strings(i));
    // In the list's order, by paper code.
    EXPECT_EQ(names,
              (QStringList {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
                            QStringLiteral("SRA1")}));
}

TEST_F(PrinterOnPictures, SelectionByNameIndexAndMediaTypes)
{
    EXPECT_EQ(Printer->MediaTypes().Count(), 2);
    Printer->SetPrinterName(QStringLiteral("Fein"));
    EXPECT_EQ(Printer->PrinterName(), QStringLiteral("Fein"));
    // The lists belong to the selected queue and are replaced with it; Fein has no media types, so
    // entries left over from Buero would show.
    EXPECT_EQ(Printer->MediaTypes().Count(), 0);
    EXPECT_EQ(Printer->XResolution(), 600);
    // An unknown name raises no error but selects the default queue again. Code that needs a
    // certain queue has to compare PrinterName afterwards.
    Printer->SetPrinterName(QStringLiteral("Gibt es nicht"));
    EXPECT_EQ(Printer->PrinterName(), QStringLiteral("Buero"));
    try {
        // Two queues make 0 and 1 the valid indices, so 2 is the first one out of range. Unlike an
        // unknown name, a wrong index throws.
        Printer->SetPrinterIndex(2);
        // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
        FAIL() << "no error";
    } catch (const EPrinter &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs"));
    }
}

TEST_F(PrinterOnPictures, CanDuplexOnlyWhereTheDriverKeepsIt)
{
    EXPECT_FALSE(Printer->CanDuplex());
    EXPECT_EQ(Printer->Duplex(), pdCanDuplex); // code 1: simplex
    // Changes the queue behind the printer's back. The new answer below shows that CanDuplex asks
    // the driver again instead of remembering its first result.
    Spool->Queues[QStringLiteral("Buero")].CanDuplex = true;
    EXPECT_TRUE(Printer->CanDuplex());
    EXPECT_EQ(Printer->DevMode()->dmDuplex, 1); // the starting value is written back
}

TEST_F(PrinterOnPictures, OperationsRefuseTheWrongJobState)
{
    // Runs an operation and returns the message of its EPrinter. An empty string means that
    // nothing was thrown; an exception of another type is not caught and fails the test.
    auto message = [](auto &&operation) {
        try {
            operation();
        } catch (const EPrinter &error) {
            return error.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { Printer->PrintText(0, 0, QStringLiteral("x"), paLeft); }),
              QStringLiteral("Der Drucker druckt aktuell nicht"));
    // The canvas refuses by itself, so drawing directly on it outside a job gives the same error
    // as the printer's own methods.
    EXPECT_EQ(message([&] { Printer->Canvas().LineTo(10, 10); }),
              QStringLiteral("Der Drucker druckt aktuell nicht"));
    Printer->BeginDoc();
    // Settings that shape the page are locked while a job runs, and so is starting a second job.
    EXPECT_EQ(message([&] { Printer->SetOrientation(poLandscape); }),
              QStringLiteral("Druckvorgang läuft"));
    EXPECT_EQ(message([&] { Printer->BeginDoc(); }), QStringLiteral("Druckvorgang läuft"));
    Printer->EndDoc();
}

// The error comes out of the constructor, so no printer object exists afterwards.
TEST(PrinterWithoutQueues, NoPrinterGivesTheNoDefaultMessage)
{
    auto spool = std::make_shared<FakeSpool>();
    try {
        TPrinter printer(std::make_unique<FakeBackend>(spool));
        FAIL() << "no error";
    } catch (const EPrinter &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Aktuell ist kein Standarddrucker ausgewählt"));
    }
}

// The queue can be opened, but DocumentProperties fails for it. The constructor needs the device
// mode and throws, with a message other than the one for a missing printer.
TEST(PrinterWithoutQueues, AQueueWithoutSettingsRefusesDeviceModeValues)
{
    auto spool = std::make_shared<FakeSpool>();
    FakeQueue fax;
    fax.HasDevMode = false;
    spool->Queues[QStringLiteral("Fax")] = fax;
    try {
        TPrinter printer(std::make_unique<FakeBackend>(spool));
        FAIL() << "no error";
    } catch (const EPrinter &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"));
    }
}

TEST_F(PrinterOnPictures, FontSizeInTenthsOfAMillimetre)
{
    Printer->SetScaling(cscMM10);
    Printer->BeginDoc();
    Printer->SetFontSize(12);
    // Twelve points are 12 / 72 of an inch, times 254 units 42.33, rounded to 42. The canvas font
    // holds it as a negative height, while GetFontHeight returns it positive. Ten points give
    // 35.28 and so 35.
    EXPECT_EQ(Printer->Canvas().Font.Height, -42);
    EXPECT_EQ(Printer->GetFontHeight(), 42);
    Printer->SetFontSize(10);
    EXPECT_EQ(Printer->GetFontHeight(), 35);
    Printer->EndDoc();
}

TEST_F(PrinterOnPictures, PendingPageBreaksNeverLeaveAnEmptyPage)
{
    Printer->SetScaling(cscMM10);
    Printer->BeginDoc();
    Printer->PrintLine(100, 500, 100, 5);
    // A break asked for with false is only noted, and the next drawing carries it out. The page
    // number already counts it, but a second request on the still empty page adds nothing, and
    // EndDoc drops a break that nothing was drawn after.
    Printer->NewPage(false);
    Printer->NewPage(false);
    EXPECT_EQ(Printer->PageNumber(), 2);
    Printer->EndDoc();
    EXPECT_EQ(Spool->Pages.size(), 1u);

    Printer->BeginDoc();
    // Moving the pen draws nothing, so it must survive the page break that the following LineTo
    // sets off.
    Printer->Canvas().MoveTo(300, 400);
    Printer->NewPage(false);
    Printer->Canvas().LineTo(900, 400);
    EXPECT_EQ(Printer->PageNumber(), 2);
    EXPECT_FALSE(Printer->PageIsEmpty());
    Printer->EndDoc();
    // StartDoc cleared the list, so the two pages both belong to this second job. The check has to
    // stop the test, because the indices below depend on it.
    ASSERT_EQ(Spool->Pages.size(), 2u);
    // The line starts on the new page, from where the pen was.
    const int y = int(400 / 254.0 * 300) - 60;
    // The middle of the line: 600 tenths are 708 pixels, less 50, so column 658; row 412 follows
    // from 400 tenths in the same way.
    const int x = int(600 / 254.0 * 300) - 50;
    EXPECT_FALSE(IsDark(Spool->Pages[0], x, y));
    EXPECT_TRUE(IsDark(Spool->Pages[1], x, y));
}

TEST_F(PrinterOnPictures, TabbedTextFollowsTheStops)
{
    Printer->SetScaling(cscMM10);
    Printer->BeginDoc();
    // Stops are widths of columns and add up regardless of sign: from 100 the second text's column
    // begins at 400 and the third at 600, so the printed text ends at 600 plus the width of C. A
    // list of strings and a string with tab characters must give the same end.
    TPrinter::SetTabs({300, -200});
    const int32_t widthC = Printer->Canvas().TextWidth(QStringLiteral("C"));
    EXPECT_EQ(Printer->PrintTabbedText(100, 200, QStringList {"A", "B", "C"}), 100 + 500 + widthC);
    EXPECT_EQ(Printer->PrintTabbedText(100, 300, QStringLiteral("A\tB\tC")), 100 + 500 + widthC);
    // The stops are static and shared by all printers, so a test that sets them has to clear them
    // again or later tests would print with them.
    TPrinter::SetTabs({});
    // For centred and right-aligned text the result is the position passed in, not the end of the
    // text.
    EXPECT_EQ(Printer->PrintText(0, 400, QStringLiteral("Mitte"), paCenter), 0);
    EXPECT_EQ(Printer->PrintText(900, 400, QStringLiteral("R"), paRight), 900);
    Printer->EndDoc();
}

TEST_F(PrinterOnPictures, DashedVerticalLinesAreDashed)
{
    Printer->SetScaling(cscMM10);
    Printer->BeginDoc();
    Printer->PrintVLine(254, 300, 1300, 2, 0, psDash);
    Printer->EndDoc();
    const QImage &page = Spool->Pages.at(0);
    int dark = 0, light = 0;
    // Walks down the line's column, 412 to 1356, staying 100 tenths away from both ends so that
    // paper beyond the line is not counted as a gap. A solid line would give no light rows and a
    // missing one no dark rows.
    for (int y = int(400 / 254.0 * 300) - 60; y < int(1200 / 254.0 * 300) - 60; ++y)
        (IsDark(page, 250, y) ? dark : light) += 1;
    EXPECT_GT(dark, 50);
    EXPECT_GT(light, 50);
}

TEST_F(PrinterOnPictures, RectTextStaysInsideItsColumn)
{
    Printer->SetScaling(cscMM10);
    Printer->BeginDoc();
    Printer->SetFontSize(12);
    TPrinter::SetTabs({400});
    // The column keeps the width of one n free at its right, so the text may use 400 less this
    // gap.
    const int32_t gap = Printer->Canvas().TextWidth(QStringLiteral("n"));
    const QString longText = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // The result is the column's right edge, 600, although the text itself is far wider than the
    // column and gets cut.
    EXPECT_EQ(Printer->PrintRectText(200, 300, QStringList {longText}, false), 200 + 400);
    TPrinter::SetTabs({});
    Printer->EndDoc();
    const QImage &page = Spool->Pages.at(0);
    // Device columns of the cell: from 20 mm to 60 mm less one gap, less the unprintable 50.
    const int cellRight = int((600 - gap) / 254.0 * 300) - 50;
    bool inside = false, beyond = false;
    for (int y = int(300 / 254.0 * 300) - 60; y < int(350 / 254.0 * 300) - 60; ++y) {
        for (int x = int(200 / 254.0 * 300) - 50; x < cellRight; ++x)
            inside = inside || IsDark(page, x, y);
        // Starts two pixels beyond the edge to allow for rounding, then searches 200 pixels, where
        // text that was not cut would show.
        for (int x = cellRight + 2; x < cellRight + 200; ++x)
            beyond = beyond || IsDark(page, x, y);
    }
    EXPECT_TRUE(inside);
    EXPECT_FALSE(beyond);
}

// After an abort the printer is back in its idle state: Aborted does not stay set, the page number
// returns to 0 and the back end throws away what was drawn.
TEST_F(PrinterOnPictures, AbortEndsTheJobWithoutOutput)
{
    Printer->BeginDoc();
    Printer->PrintLine(100, 500, 100, 5);
    Printer->Abort();
    EXPECT_FALSE(Printer->Printing());
    EXPECT_FALSE(Printer->Aborted());
    EXPECT_EQ(Printer->PageNumber(), 0);
    EXPECT_TRUE(Spool->Pages.empty());
}

TEST_F(PrinterOnPictures, RestoringOneOfTwoClipsKeepsTheOuterClip)
{
    Printer->BeginDoc(); // device pixels; logical = device + unprintable edge
    // Less the edges of 50 and 60 this is the square from 100 to 400 in device pixels; the inner
    // clip below is the one from 200 to 300.
    Printer->SelectClipRect(Rect(150, 160, 450, 460));
    Printer->SelectClipRect(Rect(250, 260, 350, 360));
    Printer->RestoreClipRect();
    // The fill is far larger than either clip, so the black area shows exactly which clip is in
    // force.
    Printer->Canvas().Brush = QBrush(Qt::black);
    Printer->Canvas().FillRect(Rect(0, 0, 1000, 1000));
    // This call takes away the outer clip.
    Printer->RestoreClipRect();
    Printer->RestoreClipRect(); // nothing left: no effect
    Printer->EndDoc();
    const QImage &page = Spool->Pages.at(0);
    EXPECT_TRUE(IsDark(page, 120, 120)); // inside the outer clip, outside the inner one
    EXPECT_FALSE(IsDark(page, 90, 90)); // outside the outer clip
    EXPECT_FALSE(IsDark(page, 410, 410)); // beyond the outer clip's right
}

TEST_F(PrinterOnPictures, BandedBitmapsCoverTheWholeDestination)
{
    QImage bitmap(100, 100, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    Printer->BeginDoc();
    // 1005 × 1003 device pixels: ten full tiles and a strip right and below.
    Printer->PrintBitmap(Rect(50, 60, 50 + 1005, 60 + 1003), bitmap, false);
    Printer->EndDoc();
    const QImage &page = Spool->Pages.at(0);
    // Counts light pixels over the whole target instead of probing a few, since a seam between two
    // tiles may be a single pixel wide.
    int light = 0;
    for (int y = 0; y < 1003; ++y)
        for (int x = 0; x < 1005; ++x)
            light += IsDark(page, x, y) ? 0 : 1;
    EXPECT_EQ(light, 0);
    // Just outside the target of 1005 by 1003: tiles at the border must not be drawn at full size
    // past it.
    EXPECT_FALSE(IsDark(page, 1006, 500));
    EXPECT_FALSE(IsDark(page, 500, 1004));
}

TEST_F(PrinterOnPictures, BandedBitmapKeepsTheSourceInPlace)
{
    // Left half black, right half white: the boundary must stay in the middle of the target.
    QImage bitmap(100, 100, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // The temporary painter ends with this statement, so the picture is finished before it is
    // printed.
    QPainter(&bitmap).fillRect(0, 0, 50, 100, Qt::black);
    Printer->BeginDoc();
    Printer->PrintBitmap(Rect(50, 60, 50 + 1000, 60 + 1000), bitmap, true);
    Printer->EndDoc();
    const QImage &page = Spool->Pages.at(0);
    // The picture is enlarged ten times, which puts the boundary at column 500. Ten pixels on
    // either side allow for smoothing, while a band that took the wrong part of the source would
    // miss by more.
    EXPECT_TRUE(IsDark(page, 490, 500));
    EXPECT_FALSE(IsDark(page, 510, 500));
    EXPECT_FALSE(IsDark(page, 995, 995));
}

// ---- A real queue ----------------------------------------------------------------------------

const char *const CupsQueue = "OpvTest";
// Printed by the child and searched for by the parent in the finished PDF, so both have to use
// this constant.
const char *const ProbeText = "Kalenderdruck Probeseite";

using test::FindTool;
using test::PrivateCups;
using test::RunTool;

TEST(PrivateCups, PrintsALandscapeA4PageThroughTheQueue)
{
    PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.Start(error)) << error.toStdString();
    const QString queue = QString::fromLatin1(CupsQueue);
    ASSERT_TRUE(cups.AddQueue(queue, true, error)) << error.toStdString();

    // Qt's print support reads the server once, so the printing runs in a child process that
    // sees only our daemon.
    QString childOutput;
    // The DISABLED_ prefix keeps the child half out of ordinary runs; it is started by name here,
    // with CUPS_SERVER pointing at the private daemon's socket. The parent must not touch Qt's
    // printers itself.
    ASSERT_TRUE(test::RunTestInChild(QStringLiteral("PrivateCupsChild.DISABLED_PrintsTheProbePage"),
                                     {{QStringLiteral("CUPS_SERVER"), cups.Socket}}, childOutput))
        << childOutput.toStdString();

    // The queue works on the job after the child has ended, so the PDF has to be awaited before it
    // is read.
    ASSERT_TRUE(cups.WaitForOutput(queue, error)) << error.toStdString();
    const QString outputPdf = cups.OutputPdf(queue);
    QString info;
    ASSERT_TRUE(RunTool(FindTool("pdfinfo"), {outputPdf}, info));
    // The sheet itself is A4 landscape, 297 × 210 mm, and not turned for showing.
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    const double width = size.captured(1).toDouble();
    const double height = size.captured(2).toDouble();
    EXPECT_GT(width, height) << info.toStdString();
    // A point is 1/72 inch: 297 mm are 841.9 points and 210 mm are 595.3.
    EXPECT_NEAR(width, 297 / 25.4 * 72, 1.0) << info.toStdString();
    EXPECT_NEAR(height, 210 / 25.4 * 72, 1.0) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page rot:\\s+0\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    QString text;
    ASSERT_TRUE(RunTool(FindTool("pdftotext"), {outputPdf, QStringLiteral("-")}, text));
    EXPECT_TRUE(text.contains(QString::fromLatin1(ProbeText))) << text.toStdString();

    // At 254 dots per inch a pixel is a tenth of a millimetre: the line must be 1000 long.
    const QString raster = QFileInfo(outputPdf).path() + QStringLiteral("/raster");
    QString output;
    // With -singlefile the name gets no page number, so the picture is found under the given name
    // plus .pgm.
    ASSERT_TRUE(RunTool(FindTool("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                         QStringLiteral("-singlefile"), outputPdf, raster},
                        output, 20000))
        << output.toStdString();
    const QImage page(raster + QStringLiteral(".pgm"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 2970, 2);
    EXPECT_NEAR(page.height(), 2100, 2);
    // The page arrives as drawn, so the 100 mm lines run across the sheet: the longest dark run
    // of a row must be 1000 pixels.
    int longest = 0;
    // Measures the longest unbroken dark run within a row; a light pixel sets the count back to 0.
    // On a page turned by a quarter the line would run down the sheet and the rectangle's 500-unit
    // side across, so rows would give about 500.
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    // Six pixels of tolerance leave room for line caps and for the outline's width.
    EXPECT_NEAR(longest, 1000, 6);
    cups.Stop();
}

// The printing half of the test above; runs only in the child that test starts.
TEST(PrivateCupsChild, DISABLED_PrintsTheProbePage)
{
    // Without the variable the job would go to the machine's own print server.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("CUPS_SERVER"));
    TPrinter printer;
    printer.SetPrinterName(QString::fromLatin1(CupsQueue));
    // Needed because an unknown name selects the default queue without an error.
    ASSERT_EQ(printer.PrinterName(), QString::fromLatin1(CupsQueue));
    printer.SetScaling(cscMM10);
    printer.SetSheetSize(ssDIN_A4);
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.SheetSize(), ssDIN_A4);
    EXPECT_NEAR(printer.SheetWidth(), 2970, 1);
    EXPECT_NEAR(printer.SheetHeight(), 2100, 1);
    EXPECT_TRUE(printer.SheetSizeAvailable(ssDIN_A4));

    // The setup dialog's printer sees the own settings and hands changes back.
    printer.PushPrinterToPlatform();
    EXPECT_EQ(printer.PlatformPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    // The queue's turned A4 carries the landscape job; it is no paper of its own in the list.
    EXPECT_EQ(printer.PlatformPrinter().pageLayout().pageSize().key().toStdString(), "A4Rotated");
    for (int32_t i = 0; i < printer.PaperSizes().Count(); ++i)
        EXPECT_NE(printer.PaperSizes()[i]->psPaperName.toStdString(), "A4 Rotated");
    // Stands for a change made in the dialog: it is set on Qt's printer and must reach the own
    // settings through the pull, with the orientation unharmed.
    printer.PlatformPrinter().setCopyCount(2);
    printer.PullPrinterFromPlatform();
    EXPECT_EQ(printer.Copies(), 2);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    // Back to one copy before the job starts, as the parent expects a PDF of a single page.
    printer.SetCopies(1);

    printer.SetTitle(QStringLiteral("OPV Probeseite"));
    printer.BeginDoc();
    // From 300 to 1300 the line is 1000 tenths long, the length the parent looks for in the
    // raster.
    printer.PrintLine(300, 1300, 400, 5);
    printer.SetFontSize(10);
    EXPECT_EQ(printer.GetFontHeight(), 35);
    printer.PrintText(300, 600, QString::fromLatin1(ProbeText), paLeft);
    TPrinterCanvas &canvas = printer.Canvas();
    canvas.Brush = QBrush(Qt::black, Qt::DiagCrossPattern);
    canvas.Pen = QPen(Qt::black, 3);
    // The outline's horizontal sides are 1000 tenths long too, while the cross pattern inside runs
    // diagonally and adds no long dark rows.
    canvas.Rectangle(Rect(300, 800, 1300, 1300));
    printer.EndDoc();
}

// The back end keeps what it measured of each mode: a printer that goes back and forth between
// modes measures each as a printer made for that mode alone does.
TEST(PrivateCups, APrinterMeasuresEveryModeAsAFreshOne)
{
    PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.Start(error)) << error.toStdString();
    ASSERT_TRUE(cups.AddQueue(QString::fromLatin1(CupsQueue), true, error)) << error.toStdString();
    QString childOutput;
    // An expectation rather than an assertion, so that the daemon is still stopped when the child
    // fails.
    EXPECT_TRUE(test::RunTestInChild(QStringLiteral("PrivateCupsChild.DISABLED_MeasuresEveryMode"),
                                     {{QStringLiteral("CUPS_SERVER"), cups.Socket}}, childOutput))
        << childOutput.toStdString();
    cups.Stop();
}

TEST(PrivateCupsChild, DISABLED_MeasuresEveryMode)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("CUPS_SERVER"));
    // Puts a printer into a mode and returns its measures as a list. Page width and height must
    // stay the first two, since the orientation check below reads them by index.
    const auto miss = [](TPrinter &Drucker, TPrinterOrientation Lage, TSheetSize Blatt) {
        Drucker.SetScaling(cscMM10);
        Drucker.SetSheetSize(Blatt);
        Drucker.SetOrientation(Lage);
        return std::vector<int32_t> {Drucker.PageWidth(),      Drucker.PageHeight(),
                                     Drucker.MinMarginLeft(),  Drucker.MinMarginTop(),
                                     Drucker.MinMarginRight(), Drucker.MinMarginBottom(),
                                     Drucker.SheetWidth(),     Drucker.SheetHeight()};
    };
    TPrinter einer;
    einer.SetPrinterName(QString::fromLatin1(CupsQueue));
    ASSERT_TRUE(einer.SheetSizeAvailable(ssDIN_A5));
    // A4 upright and A4 landscape both come up again after other modes, so measures kept from the
    // first visit get used and would show if they were mixed up with those of another mode.
    const std::pair<TPrinterOrientation, TSheetSize> modi[]
        = {{poPortrait, ssDIN_A4}, {poLandscape, ssDIN_A4}, {poPortrait, ssDIN_A5},
           {poPortrait, ssDIN_A4}, {poLandscape, ssDIN_A5}, {poLandscape, ssDIN_A4}};
    for (const auto &[lage, blatt] : modi) {
        // A new printer for each mode supplies the expected values; it has never been in any other
        // mode chosen here.
        TPrinter frisch;
        frisch.SetPrinterName(QString::fromLatin1(CupsQueue));
        const std::vector<int32_t> erwartet = miss(frisch, lage, blatt);
        EXPECT_EQ(miss(einer, lage, blatt), erwartet) << int(lage) << " " << int(blatt);
        // Landscape turns the page.
        EXPECT_EQ(erwartet[0] > erwartet[1], lage == poLandscape);
    }
}

// An empty temporary folder guarantees that the socket path leads nowhere, whatever is installed
// on the machine.
TEST(PrivateCups, WithoutAnyQueueTheSharedPrinterReportsNoDefault)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A server that does not exist: the print system has no queue at all.
    QString childOutput;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("PrivateCupsChild.DISABLED_NoQueueAtAll"),
        {{QStringLiteral("CUPS_SERVER"), folder.path() + QStringLiteral("/none.sock")}},
        childOutput))
        << childOutput.toStdString();
}

TEST(PrivateCupsChild, DISABLED_NoQueueAtAll)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("CUPS_SERVER"));
    // Asks twice because a failed first attempt must not leave a half-made shared printer behind:
    // the second call has to raise the same error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SharedPrinter();
            FAIL() << "no error";
        } catch (const EPrinter &error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Aktuell ist kein Standarddrucker ausgewählt"));
        }
    }
}

} // namespace
