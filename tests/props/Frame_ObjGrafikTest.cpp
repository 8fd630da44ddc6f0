/*
 * Checks how the picture frame brings a metafile into a TFeldGrafik, from a file or from the
 * clipboard, and how it sets the stretching. A static hook takes the place of the file dialog and
 * the application's clipboard is filled directly, so no user is needed. Each test loads the field
 * with SetInfos, clicks a button and compares the stored bytes, name and folder with the number of
 * changes reported.
 */
#include "props/Frame_ObjGrafik.h"

#include "FrameTestSupport.h"

#include "controls/ImgButtons.h"
#include "fields/FeldGrafik.h"
#include "pictures/ExtClipbrd.h"
#include "support/WmfWriter.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Builds a small metafile in memory with a blue rectangle that reaches past the 100 by 50 window
// on all sides. Each call gives the same bytes, so tests compare the stored picture with a fresh
// call.
QByteArray BlauesWmf()
{
    test::TWmfWriter w;
    w.Placeable(0, 0, 100, 50, 96)
        .WindowOrg(0, 0)
        .WindowExt(100, 50)
        .Brush(0, test::WmfRgb(0, 0, 255))
        .Select(0)
        .Pen(5, 0, 0)
        .Select(1)
        .Rectangle(-1, -1, 102, 52);
    return w.Bytes();
}

void Schreibe(const QString &Datei, const QByteArray &Bytes)
{
    // QFile creates the file but not its folder, so the folder has to exist before opening.
    QDir().mkpath(QFileInfo(Datei).absolutePath());
    QFile f(Datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

void SetzeZwischenablage(QMimeData *Daten)
{
    // The clipboard takes ownership of the data, so callers create it with new and never delete
    // it. The events are handled at once so that the frame can react before the test looks at its
    // button.
    QApplication::clipboard()->setMimeData(Daten);
    QApplication::processEvents();
}

class FraObjGrafikTest : public ::testing::Test
{
protected:
    void SetUp() override { Frame.OnGrafikChanged = Changes.Handler(); }
    void TearDown() override
    {
        // The hook is static and its lambda refers to local variables of the test, so it must not
        // stay set for the next one. The clipboard outlives the test as well.
        TFraObjGrafik::OnOpenFileHook = nullptr;
        QApplication::clipboard()->clear();
    }
    TFeldGrafik Feld {nullptr, nullptr, 0, 0};
    TFraObjGrafik Frame;
    test::TFrameEventCount Changes;
};

TEST_F(FraObjGrafikTest, AMetafileFromTheGraphicsFolderIsStoredWithoutPath)
{
    const QString datei = GrafikOrdner() + QStringLiteral("blau.wmf");
    Schreibe(datei, BlauesWmf());
    // A start value that is no folder, so the comparison below fails if the hook was not called.
    QString startOrdner = QStringLiteral("?");
    // Receives the folder and the file the dialog would open with, and returns the chosen path.
    TFraObjGrafik::OnOpenFileHook = [&](const QString &Ordner, const QString &Datei) {
        startOrdner = Ordner;
        EXPECT_TRUE(Datei.isEmpty());
        return datei;
    };
    Frame.SetInfos(&Feld);
    Frame.BtnDatei->click();
    EXPECT_EQ(startOrdner, GrafikOrdner());
    EXPECT_EQ(Feld.Datei(), QStringLiteral("blau.wmf"));
    // An empty folder marks a file from the graphics folder itself, so only the name is stored.
    EXPECT_TRUE(Feld.Pfad().isEmpty());
    EXPECT_EQ(Feld.Grafik(), BlauesWmf());
    EXPECT_EQ(Changes.Count, 1);

    // A file elsewhere keeps its folder, and the next dialog starts there with that file.
    QTemporaryDir anderer;
    const QString fremd = anderer.filePath(QStringLiteral("fremd.wmf"));
    Schreibe(fremd, BlauesWmf());
    TFraObjGrafik::OnOpenFileHook = [&](const QString &, const QString &) {
        return fremd;
    };
    Frame.BtnDatei->click();
    EXPECT_EQ(QDir::cleanPath(Feld.Pfad()), QDir::cleanPath(anderer.path()));
    QString start, name;
    TFraObjGrafik::OnOpenFileHook = [&](const QString &Ordner, const QString &Datei) {
        start = Ordner;
        name = Datei;
        // Returning no file stands for a cancelled dialog: the field keeps its picture and the
        // count stays at 2.
        return QString();
    };
    Frame.BtnDatei->click();
    EXPECT_EQ(QDir::cleanPath(start), QDir::cleanPath(anderer.path()));
    EXPECT_EQ(name, QStringLiteral("fremd.wmf"));
    EXPECT_EQ(Changes.Count, 2);
}

TEST_F(FraObjGrafikTest, PlainTextOnTheClipboardLeavesPasteDisabled)
{
    Frame.SetInfos(&Feld);
    auto *text = new QMimeData;
    text->setText(QStringLiteral("nur Text"));
    SetzeZwischenablage(text);
    EXPECT_FALSE(Frame.BtnZwischenablage->isEnabled());

    // The same bytes under the metafile type enable the button, and the click stores them
    // unchanged.
    auto *meta = new QMimeData;
    meta->setData(WmfMimeType, BlauesWmf());
    SetzeZwischenablage(meta);
    EXPECT_TRUE(Frame.BtnZwischenablage->isEnabled());
    Frame.BtnZwischenablage->click();
    EXPECT_EQ(Feld.Grafik(), BlauesWmf());
    // A picture from the clipboard has no file, so a fixed name takes its place.
    EXPECT_EQ(Feld.Datei(), GrafikAusZwischenablage);
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(FraObjGrafikTest, OnlyLocalMetafileFilesAreTakenFromTheClipboard)
{
    QTemporaryDir ordner;
    // The ending is in capitals to show that its case does not matter, and the name is stored as
    // written.
    const QString wmf = ordner.filePath(QStringLiteral("zwei.WMF"));
    const QString png = ordner.filePath(QStringLiteral("bild.png"));
    Schreibe(wmf, BlauesWmf());
    Schreibe(png, QByteArray("kein Metafile"));
    Frame.SetInfos(&Feld);

    // Refused are a web address, a file on another host, a local file of another kind and a file
    // address without a full path. In the last case one usable file among three is enough to
    // enable the button.
    const struct
    {
        QList<QUrl> Urls;
        bool Enabled;
    } faelle[] = {
        {{QUrl(QStringLiteral("https://example.invalid/x.wmf"))}, false},
        {{QUrl(QStringLiteral("file://fremd.invalid/teilen/x.emf"))}, false},
        {{QUrl::fromLocalFile(png)}, false},
        {{QUrl(QStringLiteral("file:zwei.WMF"))}, false},
        {{QUrl(QStringLiteral("ftp://example.invalid/x.emf")), QUrl::fromLocalFile(png),
          QUrl::fromLocalFile(wmf)},
         true},
    };
    for (const auto &fall : faelle) {
        auto *daten = new QMimeData;
        daten->setUrls(fall.Urls);
        SetzeZwischenablage(daten);
        EXPECT_EQ(Frame.BtnZwischenablage->isEnabled(), fall.Enabled)
            << fall.Urls.first().toString().toStdString();
    }
    // The clipboard still holds the last case, of which only the local metafile is left.
    EXPECT_EQ(MetafileDateienDerZwischenablage(), QStringList {wmf});
    Frame.BtnZwischenablage->click();
    EXPECT_EQ(Feld.Datei(), QStringLiteral("zwei.WMF"));
    EXPECT_EQ(Feld.Grafik(), BlauesWmf());
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(FraObjGrafikTest, StretchIsWrittenExceptWhileLoading)
{
    // Set before loading, so that loading has to check a radio button; that must not count as a
    // change, while the click below does.
    Feld.SetStretch(true);
    Frame.SetInfos(&Feld);
    EXPECT_TRUE(Frame.RBKomplett->isChecked());
    EXPECT_EQ(Changes.Count, 0);
    Frame.RBSeitenverhaeltnis->click();
    EXPECT_FALSE(Feld.Stretch());
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(FraObjGrafikTest, EveryControlCarriesItsName)
{
    const std::pair<const char *, QObject *> controls[] = {
        {"BtnDatei", Frame.BtnDatei},
        {"BtnZwischenablage", Frame.BtnZwischenablage},
        {"RBSeitenverhaeltnis", Frame.RBSeitenverhaeltnis},
        {"RBKomplett", Frame.RBKomplett},
    };
    for (const auto &[name, control] : controls) {
        // A null member would match a failed search by name, so it is ruled out first.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(Frame.findChild<QObject *>(QLatin1String(name)), control) << name;
    }
}

} // namespace
} // namespace opv
