#include "platform/Twain32.h"

#include "Twain32TestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sane/sane.h>

using namespace opv;
using opv::test::TScanDevice;

TEST(Twain32Test, CreatingOpensNothingAndSelectsNoScanner)
{
    TTwain32 twain(QStringLiteral("Orvak's Plenvo 5.07"));
    EXPECT_EQ(twain.ProductName(), QStringLiteral("Orvak's Plenvo 5.07"));
    EXPECT_FALSE(twain.SourceManagerLoaded());
    EXPECT_EQ(twain.ScannerIndex(), -1);
    EXPECT_EQ(twain.MainWindow(), nullptr);
}

TEST(Twain32Test, WithoutTheLibraryStartedNoScannerIsSelected)
{
    TTwain32 twain(QStringLiteral("x"));
    twain.SetScannerIndex(0);
    twain.SetScannerIndex(-2);
    EXPECT_EQ(twain.ScannerIndex(), -1);
    EXPECT_FALSE(twain.SourceManagerLoaded());
}

TEST(Twain32Test, TheProgramWideInstanceLivesBetweenCreateAndFree)
{
    EXPECT_EQ(Twain32(), nullptr);
    CreateTwain32(QStringLiteral("Orvak's Plenvo 5.07"));
    ASSERT_NE(Twain32(), nullptr);
    EXPECT_FALSE(Twain32()->SourceManagerLoaded());
    FreeTwain32();
    EXPECT_EQ(Twain32(), nullptr);
}

struct ConditionCase
{
    uint16_t code;
    const char *text;
};

class TwainConditionTextTest : public ::testing::TestWithParam<ConditionCase>
{
};

TEST_P(TwainConditionTextTest, NamesTheCondition)
{
    EXPECT_EQ(TwainConditionText(GetParam().code).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Codes,
    TwainConditionTextTest,
    ::testing::Values(
        ConditionCase {0, "Operation worked."},
        ConditionCase {2, "Not enough memory to complete operation."},
        ConditionCase {5,
                       "Source or Source Manager reported an error to the\ruser and handled the "
                       "error; no application action required."},
        ConditionCase {15,
                       "Capability has dependencies on other capabilities and \rcannot be "
                       "operated upon at this time."},
        ConditionCase {19, "Operation failed because directory is not empty."},
        ConditionCase {20, "Transfer failed because of a feeder error"},
        ConditionCase {21, "Transfer failed because of a feeder error"},
        ConditionCase {7, "Unknown Condition 0007"},
        ConditionCase {0x42, "Unknown Condition 0042"},
        ConditionCase {0xBEEF, "Unknown Condition beef"}));

struct StatusCase
{
    SANE_Status status;
    uint16_t condition;
};

class SaneStatusConditionTest : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(SaneStatusConditionTest, MapsOntoTheConditionCodes)
{
    EXPECT_EQ(SaneStatusCondition(GetParam().status), GetParam().condition);
}

INSTANTIATE_TEST_SUITE_P(Statuses,
                         SaneStatusConditionTest,
                         ::testing::Values(StatusCase {SANE_STATUS_GOOD, twccSuccess},
                                           StatusCase {SANE_STATUS_JAMMED, twccPaperJam},
                                           StatusCase {SANE_STATUS_NO_DOCS, twccPaperDoubleFeed},
                                           StatusCase {SANE_STATUS_NO_MEM, twccLowMemory},
                                           StatusCase {SANE_STATUS_DEVICE_BUSY, twccMaxConnections},
                                           StatusCase {SANE_STATUS_INVAL, twccBadValue},
                                           StatusCase {SANE_STATUS_UNSUPPORTED, twccCapUnsupported},
                                           StatusCase {SANE_STATUS_IO_ERROR, twccBummer},
                                           StatusCase {SANE_STATUS_COVER_OPEN, twccBummer}));

class Twain32DeviceTest : public ::testing::Test
{
protected:
    TScanDevice Device;
};

TEST_F(Twain32DeviceTest, TheFirstDeviceIsCurrentAndTheIndexFollowsTheChoice)
{
    Device.Configure({});
    TTwain32 twain(QStringLiteral("Test"));
    ASSERT_TRUE(twain.Exists());
    EXPECT_EQ(twain.Scanners(),
              QStringList({QStringLiteral("Noname frontend-tester"),
                           QStringLiteral("Noname frontend-tester")}));
    EXPECT_EQ(twain.ScannerDevices(),
              QStringList({QStringLiteral("test:0"), QStringLiteral("test:1")}));
    EXPECT_EQ(twain.ScannerIndex(), 0);
    EXPECT_EQ(twain.CurrentDevice(), QStringLiteral("test:0"));

    twain.SetScannerIndex(1);
    EXPECT_EQ(twain.ScannerIndex(), 1);
    EXPECT_EQ(twain.CurrentDevice(), QStringLiteral("test:1"));
    // Out of range counts as -1, and -1 finds the index again from the current scanner.
    for (const int32_t index : {2, -7, -1}) {
        twain.SetScannerIndex(index);
        EXPECT_EQ(twain.ScannerIndex(), 1) << index;
        EXPECT_EQ(twain.CurrentDevice(), QStringLiteral("test:1")) << index;
    }
}

TEST_F(Twain32DeviceTest, TheUserPicksTheScannerFromTheListOrKeepsIt)
{
    Device.Configure({});
    TTwain32 twain(QStringLiteral("Test"));
    ASSERT_EQ(twain.ScannerIndex(), -1);
    for (const bool choose : {true, false}) {
        QStringList offered;
        Device.WhenDialogOpens(
            [choose, &offered](QDialog &dialog) {
                auto *list = dialog.findChild<QComboBox *>();
                ASSERT_NE(list, nullptr);
                for (int i = 0; i < list->count(); ++i)
                    offered << list->itemText(i);
                // The current scanner is preset.
                EXPECT_EQ(list->currentIndex(), choose ? 0 : 1);
                list->setCurrentIndex(choose ? 1 : 0);
                if (choose)
                    dialog.accept();
                else
                    dialog.reject();
            },
            QStringLiteral("DlgScannerWahl"));
        EXPECT_TRUE(twain.SelectDeviceDialog());
        EXPECT_EQ(offered,
                  QStringList({QStringLiteral("Noname frontend-tester (test:0)"),
                               QStringLiteral("Noname frontend-tester (test:1)")}));
        EXPECT_EQ(twain.ScannerIndex(), 1);
        EXPECT_EQ(twain.CurrentDevice(), QStringLiteral("test:1"));
    }
}

TEST_F(Twain32DeviceTest, ThePictureIsTheDevicesBytes)
{
    // Against the scanner library's own command-line program reading the same device.
    struct Case
    {
        const char *mode;
        int32_t dpi;
        QList<std::pair<QString, QString>> options;
    };
    const Case cases[] = {
        {"Color", 50, {{"test-picture", "\"Color pattern\""}}},
        {"Gray", 75, {{"test-picture", "\"Color pattern\""}}},
        {"Gray", 50, {{"test-picture", "Grid"}, {"depth", "1"}}},
        {"Color",
         50,
         {{"test-picture", "\"Color pattern\""},
          {"three-pass", "true"},
          {"three-pass-order", "GBR"}}},
        {"Color", 75, {{"test-picture", "\"Color pattern\""}, {"hand-scanner", "true"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 dpi, %3 options")
                         .arg(QString::fromLatin1(c.mode))
                         .arg(c.dpi)
                         .arg(c.options.size())
                         .toStdString());
        Device.Configure(c.options);
        if (QStandardPaths::findExecutable(QStringLiteral("scanimage")).isEmpty())
            GTEST_SKIP() << "scanimage (sane-utils) is not installed";
        const QImage expected = Device.ScanWithCommandLine(QString::fromLatin1(c.mode), c.dpi);
        ASSERT_FALSE(expected.isNull());
        TTwain32 twain(QStringLiteral("Test"));
        QImage picture;
        bool ready = false;
        twain.OnTransferReady = [&ready] {
            ready = true;
        };
        Device.WhenDialogOpens([&c](QDialog &dialog) {
            test::ChooseScanSettings(dialog, QString::fromLatin1(c.mode), c.dpi);
            test::Click(dialog, "BtnScannen");
        });
        ASSERT_TRUE(twain.Import(picture));
        EXPECT_TRUE(ready);
        ASSERT_EQ(picture.size(), expected.size());
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
}

struct FailureCase
{
    const char *readStatus;
    const char *message; // empty: ends without a picture and without an error
};

class Twain32FailureTest : public ::testing::TestWithParam<FailureCase>
{
protected:
    TScanDevice Device;
};

TEST_P(Twain32FailureTest, EndsAsTheDeviceSays)
{
    // The test device's reader thread is cancelled asynchronously when a scan ends; caught while
    // it starts, it can leave the memory allocator locked (a fault of the scanner library). The
    // device's descriptor lets the scan wait until that thread delivers, and a picture larger
    // than its pipe keeps the thread waiting in a write when the scan is ended.
    Device.Configure({{"mode", "Color"},
                      {"select-fd", "true"},
                      {"read-status-code",
                       QStringLiteral("\"%1\"").arg(QString::fromLatin1(GetParam().readStatus))}});
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    const QImage before = picture;
    {
        TTwain32 twain(QStringLiteral("Test"));
        int aborts = 0;
        bool ready = false;
        twain.OnTransferAbort = [&aborts] {
            ++aborts;
        };
        twain.OnTransferReady = [&ready] {
            ready = true;
        };
        Device.WhenDialogOpens([](QDialog &dialog) { test::Click(dialog, "BtnScannen"); });
        const QString expected = QString::fromUtf8(GetParam().message);
        if (expected.isEmpty()) {
            EXPECT_FALSE(twain.Import(picture));
        } else {
            try {
                twain.Import(picture);
                ADD_FAILURE() << "no error";
            } catch (const ETwainError &error) {
                EXPECT_EQ(error.Message().toStdString(), expected.toStdString());
            }
        }
        EXPECT_EQ(aborts, 1);
        EXPECT_FALSE(ready);
        EXPECT_EQ(picture, before);
    }

    // The device is left at rest: the next scan works.
    Device.Configure({});
    TTwain32 again(QStringLiteral("Test"));
    Device.WhenDialogOpens([](QDialog &dialog) { test::Click(dialog, "BtnScannen"); });
    EXPECT_TRUE(again.Import(picture));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses,
    Twain32FailureTest,
    ::testing::Values(
        FailureCase {"SANE_STATUS_JAMMED",
                     "DS Fehler in Native Transfer:\rTransfer failed because of a feeder error"},
        FailureCase {"SANE_STATUS_NO_DOCS",
                     "DS Fehler in Native Transfer:\rTransfer failed because of a feeder error"},
        FailureCase {"SANE_STATUS_NO_MEM",
                     "DS Fehler in Native Transfer:\rNot enough memory to complete operation."},
        FailureCase {"SANE_STATUS_IO_ERROR",
                     "DS Fehler in Native Transfer:\rGeneral failure. Unload Source immediately."},
        FailureCase {"SANE_STATUS_CANCELLED", ""}));

TEST_F(Twain32DeviceTest, AnUnknownHeightIsReadOnlyUpToTheCap)
{
    // The device delivers slowly: the test backend's reader thread, cancelled while it computes
    // lines at full speed, can stop inside the memory allocator and leave its lock held, which
    // hangs the whole process (a fault of the backend, not of the reader here); while it waits to
    // deliver, the cancel reaches it safely.
    Device.Configure({{"hand-scanner", "true"},
                      {"test-picture", "\"Color pattern\""},
                      {"read-limit", "true"},
                      {"read-limit-size", "4096"},
                      {"read-delay", "true"},
                      {"read-delay-duration", "20000"}});
    TTwain32 twain(QStringLiteral("Test"));
    // 11 cm at 50 dpi in colour are 216 pixels of 3 bytes: the cap holds a few lines only.
    twain.SetMaxScanBytes(216 * 3 * 20);
    QImage picture;
    Device.WhenDialogOpens([](QDialog &dialog) {
        test::ChooseScanSettings(dialog, QStringLiteral("Color"), 50);
        test::Click(dialog, "BtnScannen");
    });
    try {
        twain.Import(picture);
        ADD_FAILURE() << "no error";
    } catch (const ETwainError &error) {
        EXPECT_EQ(error.Message().toStdString(),
                  "DS Fehler in Native Transfer:\rDas gescannte "
                  "Bild ist zu groß für den Arbeitsspeicher.");
    }
    EXPECT_TRUE(picture.isNull());
}

TEST_F(Twain32DeviceTest, CancellingEndsWithoutAPictureBeforeAndDuringTheScan)
{
    // A slow device: small reads, each buffer delayed, a large picture; read directly or after
    // waiting on the device's descriptor.
    struct Case
    {
        bool duringScan;
        bool selectFd;
    };
    for (const Case c : {Case {false, false}, Case {true, false}, Case {true, true}}) {
        const bool duringScan = c.duringScan;
        SCOPED_TRACE(duringScan ? "during the scan" : "before the scan");
        SCOPED_TRACE(c.selectFd ? "waiting on the descriptor" : "reading directly");
        Device.Configure({{"test-picture", "\"Color pattern\""},
                          {"read-limit", "true"},
                          {"read-limit-size", "4096"},
                          {"read-delay", "true"},
                          {"read-delay-duration", "20000"},
                          {"select-fd", c.selectFd ? "true" : "false"}});
        TTwain32 twain(QStringLiteral("Test"));
        int aborts = 0;
        twain.OnTransferAbort = [&aborts] {
            ++aborts;
        };
        QImage picture;
        bool sawProgress = false;
        Device.WhenDialogOpens([duringScan, &sawProgress](QDialog &dialog) {
            if (!duringScan) {
                test::Click(dialog, "BtnAbbrechen");
                return;
            }
            test::ChooseScanSettings(dialog, QStringLiteral("Color"), 600);
            test::Click(dialog, "BtnScannen");
            sawProgress = test::WaitForProgress(dialog);
            test::Click(dialog, "BtnAbbrechen");
        });
        EXPECT_FALSE(twain.Import(picture));
        EXPECT_EQ(duringScan, sawProgress);
        EXPECT_TRUE(picture.isNull());
        EXPECT_EQ(aborts, 1);
    }
}
