/*
 * Drives the picture dialog on small generated pictures and checks what it shows and what it
 * stores. A test prepares settings and passes them with a callback to DialogOeffne; the callback
 * works the controls while the dialog runs modally and closes it, and the settings are compared
 * afterwards. The functions for value mapping, hit testing, moving a part and painting are called
 * directly, mostly with tables. The clipboard and the open-file hook belong to the whole process,
 * so tests that set them reset them before checking the dialog's result.
 */
#include "fields/BilderDlg.h"

#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "fields/BilderBasis.h"
#include "fields/OrvSaveDialog.h"
#include "gdiplus/MyGDIPOBJ.h"
#include "pictures/BildInfo.h"
#include "pictures/ExtClipbrd.h"
#include "pictures/BilderPool.h"
#include "support/MeldungsWaechter.h"
#include "support/MouseEvents.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QLabel>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace opv {
namespace {

// 200 x 100 pixels: the left half red, the right half blue, the top ten rows green.
QImage DialogBild()
{
    QImage bild(200, 100, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    QPainter p(&bild);
    // Order matters: red covers the left of the blue ground, then green covers the top rows of
    // both halves. Samples taken at row 50 therefore see pure red or pure blue.
    p.fillRect(0, 0, 100, 100, Qt::red);
    p.fillRect(0, 0, 200, 10, Qt::green);
    return bild;
}

// PNG loses nothing, so the tests can compare exact colours after the picture has been stored and
// decoded.
QByteArray DialogPng(const QImage &Bild)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    Bild.save(&puffer, "PNG");
    return bytes;
}

// Runs the dialog on the settings; Handlung drives it once it is shown and decides how it ends.
bool DialogOeffne(TDlgBilder &Dialog, TBild &Bild, std::function<void(TDlgBilder &)> Handlung)
{
    // The timer cannot fire before Execute runs its event loop, which is how the callback meets an
    // open dialog. Handlung is copied into the timer's function; the dialog is the context object,
    // so the call is dropped if the dialog is gone first. Handlung has to close the dialog, or
    // Execute does not return.
    QTimer::singleShot(0, &Dialog, [&Dialog, Handlung] { Handlung(Dialog); });
    return Dialog.Execute(Bild, true);
}

// Measures the red notice that views without a picture show, as painted text cannot be read back.
// Only exact red counts, so smoothed edges of the letters are left out. On a dialog showing the
// red and blue test picture the number would say nothing about the notice.
int DialogRotePixel(QWidget *Widget)
{
    const QImage bild = Widget->grab().toImage();
    int rote = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) == qRgb(255, 0, 0))
                ++rote;
    return rote;
}

class DlgBilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded from bytes in memory, so the settings hold a picture but no file name. Later
        // tests rely on the name being empty.
        bild.LoadBitmap(DialogPng(DialogBild()));
        ASSERT_FALSE(bild.Empty());
    }

    TDlgBilder dialog;
    TBildInfo bild;
};

// ----- the values the controls store -----

struct ReglerFall
{
    // The slider's object name, used to find it among the dialog's children.
    const char *Regler;
    int Position;
    // A pointer to member lets one test body read whichever field the slider is stored in.
    int32_t TBild::*Wert;
    int32_t Erwartet;
};

class DlgBilderRegler : public DlgBilderTest, public ::testing::WithParamInterface<ReglerFall>
{
};

TEST_P(DlgBilderRegler, AcceptingStoresTheSlidersValue)
{
    const ReglerFall fall = GetParam();
    const bool ok = DialogOeffne(dialog, bild, [fall](TDlgBilder &d) {
        auto *regler = d.findChild<QSlider *>(QString::fromLatin1(fall.Regler));
        ASSERT_NE(regler, nullptr);
        regler->setValue(fall.Position);
        d.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(bild.*fall.Wert, fall.Erwartet) << fall.Regler << " " << fall.Position;
}

// Shares are scaled by 256/100 and lose their fraction: 50 gives 128, and -33 gives -84.48, stored
// as -84. Saturation is shifted first, so (-100 + 100) gives 0, the middle gives 256 and the right
// end 512. Coverage is scaled by 255/100 and cut off, so 50 gives 127.5, stored as 127. The
// threshold is stored as it stands.
INSTANTIATE_TEST_SUITE_P(
    Tabelle,
    DlgBilderRegler,
    ::testing::Values(ReglerFall {"TBHelligkeit", 50, &TBild::FHelligkeit, 128},
                      ReglerFall {"TBHelligkeit", -100, &TBild::FHelligkeit, -256},
                      ReglerFall {"TBKontrast", -33, &TBild::FKontrast, -84},
                      ReglerFall {"TBRot", 100, &TBild::FAnteilRot, 256},
                      ReglerFall {"TBSaettigung", -100, &TBild::FSaettigung, 0},
                      ReglerFall {"TBSaettigung", 0, &TBild::FSaettigung, 256},
                      ReglerFall {"TBSaettigung", 100, &TBild::FSaettigung, 512},
                      ReglerFall {"TBDeckung", 50, &TBild::FDeckungsgrad, 127},
                      ReglerFall {"TBSchwelle", 200, &TBild::FTransSchwelle, 200}));

// One stored number with the three readings it has as a share, as a saturation and as a coverage.
struct WertFall
{
    int32_t Gespeichert;
    int32_t Anteil;
    int32_t Saettigung;
    int32_t Deckung;
};

// Stored values are shown by the reverse mapping; a stored value shown and accepted unchanged
// comes back as the control's value maps it.
TEST(DlgBilderWerte, StoredValuesShowAsTheTableSays)
{
    using namespace BilderWerte;
    // For 128 the share is 128 * 100 / 256 = 50, the saturation is the same less 100, so -50, and
    // the coverage is 128 * 100 / 255 = 50.2, shown as 50. The coverage is rounded to the nearest
    // number, as 512 gives 200.8 and shows 201. Results beyond a percentage's range, such as 201
    // or -200, are passed on without being limited.
    const WertFall faelle[] = {{0, 0, -100, 0}, {128, 50, -50, 50}, {256, 100, 0, 100},
                               {512, 200, 100, 201}, {-256, -100, -200, -100}};
    for (const WertFall &f : faelle) {
        EXPECT_EQ(ReglerAusAnteil(f.Gespeichert), f.Anteil) << f.Gespeichert;
        EXPECT_EQ(ReglerAusSaettigung(f.Gespeichert), f.Saettigung) << f.Gespeichert;
        EXPECT_EQ(ProzentAusDeckung(f.Gespeichert), f.Deckung) << f.Gespeichert;
    }
    // Thickness: millimetres with one decimal, rounded halves to even.
    EXPECT_EQ(RahmenDickeAusMM(2.5), 25.0f);
    // 0.25 mm is 2.5 tenths, a tie that goes to the even 2. 1.26 mm is 12.6 tenths, no tie, and
    // goes up to 13.
    EXPECT_EQ(RahmenDickeAusMM(0.25), 2.0f);
    EXPECT_EQ(RahmenDickeAusMM(1.26), 13.0f);
    EXPECT_DOUBLE_EQ(MMAusRahmenDicke(25.0f), 2.5);
}

TEST_F(DlgBilderTest, OpeningShowsTheStoredValuesAndAcceptingKeepsThem)
{
    // The values are chosen to survive the way to the controls and back: 128 shows as 50 and 50
    // stores 128; 255 shows as 100 and 100 stores 255. A coverage of 128 would not do, since it
    // shows as 50 and 50 stores 127.
    bild.FHelligkeit = 128;
    bild.FSaettigung = 0;
    bild.FDeckungsgrad = 255;
    bild.FRahmen = true;
    bild.FRahmenDicke = 25;
    bild.FPicSize = ppFullWidth;
    bild.FBildEffekt = beEmboss;
    const bool ok = DialogOeffne(dialog, bild, [](TDlgBilder &d) {
        EXPECT_EQ(d.TBHelligkeit->value(), 50);
        EXPECT_EQ(d.TBSaettigung->value(), -100);
        EXPECT_EQ(d.TBDeckung->value(), 100);
        EXPECT_EQ(d.IIDeckung->Value(), 100);
        EXPECT_EQ(d.FormatGruppe->checkedId(), int(ppFullWidth));
        EXPECT_TRUE(d.RBRahmen->isChecked());
        // The frame's thickness is stored in tenths of a millimetre and shown in millimetres, so
        // 25 reads 2.5.
        EXPECT_DOUBLE_EQ(d.FIRahmenDicke->Value(), 2.5);
        EXPECT_TRUE(d.GBRahmen->isEnabled());
        // Relief has no strength.
        EXPECT_FALSE(d.IIStaerke->isEnabled());
        d.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(bild.FHelligkeit, 128);
    EXPECT_EQ(bild.FSaettigung, 0);
    EXPECT_EQ(bild.FDeckungsgrad, 255);
    EXPECT_EQ(bild.FRahmenDicke, 25.0f);
    EXPECT_EQ(bild.FPicSize, int32_t(ppFullWidth));
    EXPECT_EQ(bild.FBildEffekt, int32_t(beEmboss));
}

TEST_F(DlgBilderTest, CancellingChangesNothing)
{
    bild.FHelligkeit = 0;
    const bool ok = DialogOeffne(dialog, bild, [](TDlgBilder &d) {
        // One slider and one checkbox are changed, so that both kinds of control are shown to
        // leave the settings alone until OK.
        d.TBHelligkeit->setValue(80);
        d.CBTransparent->setChecked(true);
        d.BtnCancel->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(bild.FHelligkeit, 0);
    EXPECT_FALSE(bild.FTransparent);
}

// The parameter says how writing fails: either the disk has no room left, or the file would pass a
// size limit. The two cases differ in the reason the message gives.
class DlgBilderVoll : public DlgBilderTest, public ::testing::WithParamInterface<test::TVollArt>
{
};

// "Speichern unter ..." of a pasted picture onto a full disk: the file there keeps its older
// picture whole, nothing else is left, and the message says why the picture was not saved.
TEST_P(DlgBilderVoll, SavingThePictureOntoAFullDiskKeepsTheOlderFile)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    for (const char *name : {"bild.png", "bild.jpg"}) {
        SCOPED_TRACE(name);
        const QString datei = ordner.Pfad(QString::fromLatin1(name));
        // Created anew for each file name, so the count of messages below starts at zero.
        test::TMeldungsWaechter waechter;
        const test::TSchreibVersuch versuch = ordner.SchreibeVoll(
            QString::fromLatin1(name), DialogPng(QImage(4, 4, QImage::Format_RGB32)), [&] {
                DialogOeffne(dialog, bild, [&datei](TDlgBilder &d) {
                    QImage eingefuegt(40, 30, QImage::Format_RGB32);
                    eingefuegt.fill(Qt::yellow);
                    QApplication::clipboard()->setImage(eingefuegt);
                    d.BtnEinfuegen->click();
                    // The dialog holds its own working picture by now and can still save it with
                    // the clipboard empty.
                    QApplication::clipboard()->clear();
                    EXPECT_TRUE(d.BtnSpeichern->isEnabled());
                    // Queued before the click on the save button, because the file dialog runs
                    // inside that click. The call then picks the target file and accepts from
                    // within.
                    QTimer::singleShot(0, d.SaveDialog, [&d, &datei] {
                        d.SaveDialog->selectFile(datei);
                        // QFileDialog declares done() protected, while QDialog has it public. As
                        // the function is virtual, the call through the base still reaches the
                        // derived one.
                        static_cast<QDialog *>(d.SaveDialog)->done(QDialog::Accepted);
                    });
                    d.BtnSpeichern->click();
                    // Cancelling leaves the settings as they were, so the second file name starts
                    // from the same picture.
                    d.BtnCancel->click();
                });
                // Tells SchreibeVoll how the attempt looked to the user: no message would mean
                // that saving seemed to work.
                return waechter.Texte.isEmpty();
            });
        EXPECT_TRUE(versuch.Gemeldet);
        ASSERT_EQ(waechter.Texte.size(), 1);
        EXPECT_EQ(waechter.Texte[0].toStdString(),
                  (QStringLiteral("Das Bild konnte nicht gespeichert werden:\n") + datei
                   + QStringLiteral("\nGrund: ")
                   + (GetParam() == test::TVollArt::Tmpfs
                          ? QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")
                          : QStringLiteral("Die Datei wird größer, als sie werden darf."))
                   + QLatin1Char('\n'))
                      .toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         DlgBilderVoll,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST_F(DlgBilderTest, TransparencySwitchesAFillingPictureToTheBestFit)
{
    bild.FPicSize = ppFullSize;
    const bool ok = DialogOeffne(dialog, bild, [](TDlgBilder &d) {
        EXPECT_EQ(d.FormatGruppe->checkedId(), int(ppFullSize));
        EXPECT_FALSE(d.PnTransparent->isEnabled());
        // The format changes with the click and not on accepting, so the dialog already shows the
        // format that OK will store.
        d.CBTransparent->setChecked(true);
        EXPECT_EQ(d.FormatGruppe->checkedId(), int(ppMaxSize));
        EXPECT_TRUE(d.PnTransparent->isEnabled());
        d.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(bild.FTransparent);
    EXPECT_EQ(bild.FPicSize, int32_t(ppMaxSize));
}

// ----- the preview -----

TEST_F(DlgBilderTest, ThePreviewFollowsTheSlidersAtTheSizeShown)
{
    DialogOeffne(dialog, bild, [](TDlgBilder &d) {
        TGPBitmap *vorschau = d.OutBitmap();
        ASSERT_NE(vorschau, nullptr);
        // A copy of the preview's size, not of the picture's: 320 x 160 for 200 x 100 would
        // be larger than the picture, so it keeps the picture's own size.
        EXPECT_EQ(vorschau->GetWidth(), 200u);
        ARGB farbe = 0;
        // Column 50, row 50 lies in the red half, below the green rows.
        vorschau->GetPixel(50, 50, farbe);
        EXPECT_EQ(farbe, 0xFFFF0000u);
        d.TBSaettigung->setValue(-100);
        // The preview is asked for again after the change, and the pointer fetched before it is
        // not used any more.
        ASSERT_NE(d.OutBitmap(), nullptr);
        d.OutBitmap()->GetPixel(50, 50, farbe);
        // Saturation -100 stores 0, which leaves no colour: the three channels have to be equal.
        // The grey's brightness is left open.
        EXPECT_EQ(GPColorRed(farbe), GPColorGreen(farbe)) << std::hex << farbe;
        EXPECT_EQ(GPColorGreen(farbe), GPColorBlue(farbe)) << std::hex << farbe;
        d.BtnCancel->click();
    });
}

TEST_F(DlgBilderTest, NewAdjustmentsOnPooledSettingsSelectANewSharedCopy)
{
    // Brings the settings to an adjusted copy before the dialog opens, so there is something to
    // compare the later copy with.
    bild.UpdateImage();
    const TMemImage *vorher = bild.MemImage();
    ASSERT_NE(vorher, nullptr);
    const TMemBild *master = bild.MemBild();
    const bool ok = DialogOeffne(dialog, bild, [](TDlgBilder &d) {
        d.TBHelligkeit->setValue(50);
        d.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    // The adjustment leaves the decoded original shared as before; only the adjusted copy made
    // from it is another one. That copy carries the brightness it was made with, 128 for slider
    // position 50.
    EXPECT_EQ(bild.MemBild(), master);
    ASSERT_NE(bild.MemImage(), nullptr);
    EXPECT_NE(bild.MemImage(), vorher);
    EXPECT_EQ(bild.MemImage()->FHelligkeit, 128);
}

TEST_F(DlgBilderTest, WithoutAPictureEveryViewSaysSoAndAcceptingKeepsNone)
{
    TBildInfo leer;
    const bool ok = DialogOeffne(dialog, leer, [](TDlgBilder &d) {
        EXPECT_EQ(d.OrgBitmap(), nullptr);
        // Two of these views lie on pages that are not in front. grab() paints a widget even while
        // it is hidden, so no page has to be switched.
        for (QWidget *view : {d.PBVorschau, d.PBOriginal, d.PBTransparent})
            EXPECT_GT(DialogRotePixel(view), 20) << view->objectName().toStdString();
        d.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(leer.Empty());
}

TEST(PaintBoxPicture, FitsThePictureOnTheCheckerboardAndAnswersTheScale)
{
    // 100 x 50 with a transparent right half, into a box of 220 x 200.
    TGPBitmap bitmap(100, 50, PixelFormat32bppARGB);
    {
        TGPGraphics g(&bitmap);
        // Clears to full transparency. The red rectangle covers columns 0 to 49, and the right
        // half stays clear for the checkerboard to show through.
        g.Clear(0);
        const TGPSolidBrush rot(0xFFFF0000);
        g.FillRectangle(&rot, TGPRect {0, 0, 50, 50});
    }
    QImage box(220, 200, QImage::Format_ARGB32);
    TPaintBoxErgebnis ergebnis;
    {
        // The painter lives in its own block, so it has finished with the image before pixels are
        // read.
        QPainter maler(&box);
        ergebnis = PaintBoxPicture(maler, box.size(), &bitmap, 0xFFFFFFFF);
    }
    // The smaller of 220 / 100 = 2.2 and 200 / 50 = 4 decides. At 2.2 the picture becomes 220 x
    // 110, fills the width and is centred in the height: (200 - 110) / 2 = 45.
    EXPECT_DOUBLE_EQ(ergebnis.Scale, 2.2);
    EXPECT_EQ(ergebnis.Rect.X, 0);
    EXPECT_EQ(ergebnis.Rect.Y, 45);
    EXPECT_EQ(ergebnis.Rect.Width, 220);
    EXPECT_EQ(ergebnis.Rect.Height, 110);
    EXPECT_EQ(box.pixel(50, 100), qRgb(255, 0, 0));
    // Above the picture the box's own colour, in its transparent half the two greys.
    EXPECT_EQ(box.pixel(150, 20), qRgb(255, 255, 255));
    // Column 180 is picture column 81, in the transparent half. Which grey appears depends on the
    // square that is hit, so either is accepted.
    const QRgb karo = box.pixel(180, 100);
    EXPECT_TRUE(karo == qRgb(0xC0, 0xC0, 0xC0) || karo == qRgb(0xA9, 0xA9, 0xA9)) << std::hex
                                                                                   << karo;
}

// The pipette shows the colour under the mouse, none outside the picture, and takes the colour
// shown when the left button is released.
TEST_F(DlgBilderTest, ThePipetteTakesTheColourUnderTheMouseAsTheKey)
{
    bild.FTransparent = true;
    // Starts with the automatic key, so that the pipette has to switch to the fixed colour itself.
    bild.FTransAuto = true;
    const bool ok = DialogOeffne(dialog, bild, [](TDlgBilder &d) {
        d.PCBild->setCurrentWidget(d.TSTransparent);
        QApplication::processEvents();
        d.BtnPipette->setChecked(true);
        QWidget &ansicht = *d.PBTransparent;
        // 200 x 100 pixels in a view of 204 x 104: fitted at 204 x 102 from row 1 on.
        ASSERT_EQ(ansicht.size(), QSize(204, 104));
        // Paints the view once before the mouse moves over it.
        ansicht.grab();
        test::MoveTo(ansicht, QPoint(150, 60));
        // TColor keeps red in the lowest byte and blue in the third, so 0xFF0000 is blue here.
        // Column 150 of 204 is picture column 147, in the blue half.
        EXPECT_EQ(d.CBTransFarbe->InnerColor(), TColor(0xFF0000)) << "blue";
        // The picture covers rows 1 to 102, so row 103 is the first one below it.
        test::MoveTo(ansicht, QPoint(100, 103));
        EXPECT_EQ(d.CBTransFarbe->InnerColor(), clOrvTransparent) << "outside";
        test::MoveTo(ansicht, QPoint(50, 60));
        EXPECT_EQ(d.CBTransFarbe->InnerColor(), TColor(0x0000FF)) << "red";
        // The release ends the picking: the pipette button comes up and the fixed colour becomes
        // the chosen kind of key.
        test::SendMouse(ansicht, QEvent::MouseButtonRelease, QPoint(50, 60), Qt::LeftButton,
                        Qt::NoButton);
        EXPECT_FALSE(d.BtnPipette->isChecked());
        EXPECT_TRUE(d.RBTransFest->isChecked());
        d.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    EXPECT_FALSE(bild.FTransAuto);
    // The stored key is ARGB with full opacity, so red sits in the other byte order than in the
    // TColor above.
    EXPECT_EQ(bild.FTransColor, 0xFFFF0000u);
}

// ----- the part -----

struct TeilFall
{
    // What the mouse holds: an edge, a corner, the whole part or nothing. The movement that
    // follows is in picture pixels.
    TBildHitArea Area;
    int Dx;
    int Dy;
    TBildTeil Erwartet;
};

// A part of 50 .. 150 x 20 .. 80 of a 200 x 100 picture moved by the mouse.
TEST(DlgBilderTeil, EdgesStopAtTheBoundsAndTheWholePartMovesOnlyInside)
{
    const TBildTeil teil {50, 20, 150, 80};
    // A dragged edge is held at its bound: 1 on the left and top, and 5 beyond the picture on the
    // right and bottom, so 205 and 105. A single edge ignores the other axis, as with 30, 99 on
    // the left edge. The whole part is not held at the bound but refuses the step on that axis:
    // 150 + 55 = 205 is allowed, while 56 would give 206 and leaves the part where it was.
    const TeilFall faelle[] = {
        {haLinks, -500, 0, {1, 20, 150, 80}},
        {haLinks, 30, 99, {80, 20, 150, 80}},
        {haOben, 0, -500, {50, 1, 150, 80}},
        {haRechts, 500, 0, {50, 20, 205, 80}},
        {haUnten, 0, 500, {50, 20, 150, 105}},
        {haLinksOben, -10, -10, {40, 10, 150, 80}},
        {haRechtsUnten, 10, 10, {50, 20, 160, 90}},
        {haInnen, 20, 10, {70, 30, 170, 90}},
        // Past the left bound the part stays on its axis but still moves on the other.
        {haInnen, -60, 10, {50, 30, 150, 90}},
        {haInnen, 55, 25, {105, 45, 205, 105}},
        {haInnen, 56, 26, {50, 20, 150, 80}},
        {haKeine, 10, 10, {50, 20, 150, 80}},
    };
    for (const TeilFall &f : faelle)
        EXPECT_EQ(VerschiebeTeil(teil, f.Area, f.Dx, f.Dy, 200, 100), f.Erwartet)
            << int(f.Area) << " " << f.Dx << " " << f.Dy;
    // Corners given in reverse are sorted, so that left is below right and top below bottom.
    EXPECT_EQ(NormalisiereTeil({150, 80, 50, 20}), teil);
}

TEST(DlgBilderTeil, TheOutlineHasAToleranceOfFivePixels)
{
    // The outline's edges count as 100 and 200 across and 100 and 150 down. Five pixels off still
    // hits, six misses: 95 is the left edge, 94 is nothing. A point near two edges is the corner,
    // so 195, 145 gives the lower right one and not the inside.
    const QRect rahmen(100, 100, 100, 50);
    const std::pair<QPoint, TBildHitArea> faelle[] = {
        {{100, 100}, haLinksOben}, {{205, 155}, haRechtsUnten}, {{94, 120}, haKeine},
        {{95, 120}, haLinks},      {{150, 104}, haOben},        {{150, 151}, haUnten},
        {{203, 120}, haRechts},    {{150, 120}, haInnen},       {{195, 145}, haRechtsUnten},
        {{200, 97}, haRechtsOben}, {{97, 152}, haLinksUnten},   {{150, 156}, haKeine}};
    for (const auto &[punkt, erwartet] : faelle)
        EXPECT_EQ(TrefferBereich(rahmen, punkt), erwartet) << punkt.x() << "," << punkt.y();
}

TEST_F(DlgBilderTest, DraggingThePartsLeftEdgeBeyondThePictureStopsAtPixelOne)
{
    const bool ok = DialogOeffne(dialog, bild, [](TDlgBilder &d) {
        d.PCBild->setCurrentWidget(d.TSOriginal);
        QApplication::processEvents();
        const QRect bildRect = d.PicRect();
        // With fewer screen pixels than picture pixels, neighbouring picture pixels could share a
        // screen point and the exact numbers below would not hold.
        ASSERT_GE(bildRect.width(), 200);
        QWidget &ansicht = *d.PBOriginal;
        // The view shows the picture at least at its own size, so a screen point at a picture
        // pixel maps back to that pixel.
        const auto schirm = [bildRect](int X, int Y) {
            return QPoint(bildRect.x() + int(std::lround(X * bildRect.width() / 200.0)),
                          bildRect.y() + int(std::lround(Y * bildRect.height() / 100.0)));
        };
        // A new part with the right button from a quarter to three quarters of the picture.
        const QPoint von = schirm(50, 25);
        const QPoint bis = schirm(150, 75);
        // The last two arguments are the button that changed and the buttons held. A move changes
        // none but still reports the held one, and after the release none is held.
        test::SendMouse(ansicht, QEvent::MouseButtonPress, von, Qt::RightButton, Qt::RightButton);
        test::SendMouse(ansicht, QEvent::MouseMove, bis, Qt::NoButton, Qt::RightButton);
        test::SendMouse(ansicht, QEvent::MouseButtonRelease, bis, Qt::RightButton, Qt::NoButton);
        EXPECT_TRUE(d.RBBereich->isChecked());
        EXPECT_EQ(d.BmpRect(), (TBildTeil {50, 25, 150, 75}));
        // Its left edge with the left button far beyond the picture's left side.
        const QPoint kante(d.PicFrame().left(), d.PicFrame().center().y());
        const QPoint weit(bildRect.left() - 60, kante.y());
        test::SendMouse(ansicht, QEvent::MouseButtonPress, kante, Qt::LeftButton, Qt::LeftButton);
        test::SendMouse(ansicht, QEvent::MouseMove, weit, Qt::NoButton, Qt::LeftButton);
        test::SendMouse(ansicht, QEvent::MouseButtonRelease, weit, Qt::LeftButton, Qt::NoButton);
        // The left edge stops at 1, not at 0, and the other three sides stay put.
        EXPECT_EQ(d.BmpRect(), (TBildTeil {1, 25, 150, 75}));
        // The preview shows the part only: 149 x 50 pixels.
        ASSERT_NE(d.OutBitmap(), nullptr);
        // Right and bottom are not part of the area: 150 - 1 = 149 and 75 - 25 = 50.
        EXPECT_EQ(d.OutBitmap()->GetWidth(), 149u);
        EXPECT_EQ(d.OutBitmap()->GetHeight(), 50u);
        d.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    EXPECT_FALSE(bild.FPicFull);
    EXPECT_EQ(bild.FPicPart[0], 1);
    EXPECT_EQ(bild.FPicPart[1], 25);
    EXPECT_EQ(bild.FPicPart[2], 150);
    EXPECT_EQ(bild.FPicPart[3], 75);
}

TEST_F(DlgBilderTest, APartBegunBesideThePictureStartsAtPixelOne)
{
    // Upright, so that the view shows room beside it.
    TBildInfo hoch;
    // scaled() ignores the proportions unless told otherwise, so the wide picture becomes exactly
    // 100 x 200.
    ASSERT_TRUE(hoch.LoadBitmap(DialogPng(DialogBild().scaled(100, 200))));
    DialogOeffne(dialog, hoch, [](TDlgBilder &d) {
        d.PCBild->setCurrentWidget(d.TSOriginal);
        QApplication::processEvents();
        const QRect r = d.PicRect();
        ASSERT_GE(r.height(), 200);
        // The drag starts 30 points left of the picture, so there has to be that much room in the
        // view.
        ASSERT_GE(r.x(), 30);
        const auto schirm = [r](int X, int Y) {
            return QPoint(r.x() + int(std::lround(X * r.width() / 100.0)),
                          r.y() + int(std::lround(Y * r.height() / 200.0)));
        };
        const QPoint von(r.x() - 30, schirm(0, 50).y());
        const QPoint bis = schirm(50, 100);
        QWidget &ansicht = *d.PBOriginal;
        test::SendMouse(ansicht, QEvent::MouseButtonPress, von, Qt::RightButton, Qt::RightButton);
        test::SendMouse(ansicht, QEvent::MouseMove, bis, Qt::NoButton, Qt::RightButton);
        test::SendMouse(ansicht, QEvent::MouseButtonRelease, bis, Qt::RightButton, Qt::NoButton);
        // The start beside the picture is brought to column 1, the same lower bound that holds for
        // a dragged edge. Row 50 and the end point are taken as they are.
        EXPECT_EQ(d.BmpRect(), (TBildTeil {1, 50, 50, 100}));
        d.BtnCancel->click();
    });
}

// ----- choosing a picture -----

TEST_F(DlgBilderTest, APastedBitmapBecomesTheWorkingPictureKeptInMemory)
{
    // An empty clipboard at the start makes the button's first state known: disabled.
    QApplication::clipboard()->clear();
    QImage neu(40, 30, QImage::Format_RGB32);
    neu.fill(Qt::yellow);
    const bool ok = DialogOeffne(dialog, bild, [neu](TDlgBilder &d) {
        EXPECT_FALSE(d.BtnEinfuegen->isEnabled());
        // The button follows the clipboard while the dialog is open.
        QApplication::clipboard()->setImage(neu);
        EXPECT_TRUE(d.BtnEinfuegen->isEnabled());
        d.BtnEinfuegen->click();
        ASSERT_NE(d.OrgBitmap(), nullptr);
        EXPECT_EQ(d.OrgBitmap()->GetWidth(), 40u);
        EXPECT_EQ(d.PCBild->currentWidget(), d.TSOriginal);
        EXPECT_EQ(d.LbDatei->text(), QStringLiteral("(über Zwischenablage)"));
        d.BtnOK->click();
    });
    // Cleared before the assertion, which would leave the function on failure and pass the picture
    // on to later tests.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(ok);
    EXPECT_EQ(bild.FDatei, QStringLiteral("(über Zwischenablage)"));
    EXPECT_TRUE(bild.FPfad.isEmpty());
    ASSERT_NE(bild.MemBild(), nullptr);
    // No file stands behind a pasted picture, so the settings themselves have to hold it.
    EXPECT_EQ(bild.MemBild()->PixelSize(), QSize(40, 30));
}

// A picture file copied in the file manager is taken like a chosen file; addresses of other
// machines are not files.
TEST_F(DlgBilderTest, ACopiedPictureFileIsTakenLikeAChosenFile)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("kopiert.png"));
    ASSERT_TRUE(DialogBild().scaled(60, 30).save(datei));
    auto *daten = new QMimeData();
    // The address of the other machine comes first on purpose: it has to be passed over, and not
    // end the search for a usable file. The clipboard takes ownership of the data in setMimeData.
    daten->setUrls({QUrl(QStringLiteral("https://example.org/fremd.png")),
                    QUrl::fromLocalFile(datei)});
    QApplication::clipboard()->setMimeData(daten);
    const bool ok = DialogOeffne(dialog, bild, [&datei](TDlgBilder &d) {
        ASSERT_TRUE(d.BtnEinfuegen->isEnabled());
        d.BtnEinfuegen->click();
        ASSERT_NE(d.OrgBitmap(), nullptr);
        EXPECT_EQ(d.OrgBitmap()->GetWidth(), 60u);
        EXPECT_EQ(d.LbDatei->text(), datei);
        d.BtnOK->click();
    });
    QApplication::clipboard()->clear();
    ASSERT_TRUE(ok);
    // Folder and name are stored apart, and the folder keeps its closing separator, so joining the
    // two gives the full path again.
    EXPECT_EQ(bild.FPfad + bild.FDatei, datei);
    ASSERT_NE(bild.MemBild(), nullptr);
    EXPECT_EQ(bild.MemBild()->PixelSize(), QSize(60, 30));
}

// A folder whose name differs from the standard pictures folder only in case is another folder
// on Linux; only the standard folder itself is stored as the empty folder.
TEST_F(DlgBilderTest, OnlyTheStandardPicturesFolderItselfIsStoredEmpty)
{
    const QString standard = BilderOrdner();
    QDir standardOrdner(standard);
    ASSERT_TRUE(standardOrdner.mkpath(QStringLiteral(".")));
    const QString name = QDir(standard).dirName();
    // Builds a neighbour of the standard folder that differs in case alone. A name with capitals
    // is turned to lower case, so "Bilder" gives "bilder"; one already in lower case is turned to
    // capitals. The closing slash is needed because file names are appended directly below.
    const QString anders = QDir::cleanPath(standard + QStringLiteral("/..")) + QLatin1Char('/')
        + (name.toLower() == name ? name.toUpper() : name.toLower()) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(anders));
    const QByteArray png = DialogPng(DialogBild());
    for (const QString &ordner : {standard, anders}) {
        QFile datei(ordner + QStringLiteral("ordnertest.png"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(png);
    }
    // The folder chosen, and the folder the settings should hold afterwards.
    const std::pair<QString, QString> faelle[] = {{standard, QString()}, {anders, anders}};
    for (const auto &[ordner, gespeichert] : faelle) {
        // The hook answers in place of the file dialog. The folder is copied under a new name
        // because C++17 does not allow a lambda to capture a structured binding.
        TDlgBilder::OnOpenFileHook = [o = ordner](const QString &) {
            return o + QStringLiteral("ordnertest.png");
        };
        TBildInfo ziel;
        const bool ok = DialogOeffne(dialog, ziel, [](TDlgBilder &d) {
            d.BtnLaden->click();
            EXPECT_NE(d.OrgBitmap(), nullptr);
            d.BtnOK->click();
        });
        // The hook is static and would still answer in later tests, so it is taken back before an
        // assertion can leave the function.
        TDlgBilder::OnOpenFileHook = nullptr;
        ASSERT_TRUE(ok);
        EXPECT_EQ(ziel.FPfad, gespeichert) << ordner.toStdString();
        EXPECT_EQ(ziel.FDatei, QStringLiteral("ordnertest.png"));
        EXPECT_FALSE(ziel.Empty()) << ordner.toStdString();
    }
    // The neighbour folder was made for this test and goes as a whole. The standard folder may
    // hold other files, so just the one written here is removed.
    QDir(anders).removeRecursively();
    QFile::remove(standard + QStringLiteral("ordnertest.png"));
}

// The files that hold no picture to take, and the reason the message gives for each.
struct TKaputtFall
{
    const char *Name;
    QByteArray Bytes;
    // UTF-8 text that has to appear in the message directly after the file's name.
    const char *Grund;
};

std::vector<TKaputtFall> KaputteDateien()
{
    const QByteArray jpeg = test::SmallJpeg(64, 48);
    // The header alone is enough here, since the size it states is what gets refused: 30000 x
    // 30000 is 900 megapixels, above the limit of 268. The JPEG further down is a real one cut to
    // six tenths, so it begins properly and breaks off in its data.
    return {{"riesig.png", test::PngHeaderOnly(30000, 30000),
             "zu groß (30000 × 30000 Pixel, höchstens 268 Megapixel)"},
            {"zufall.png", test::Noise(4096, 57), "kein Bild bzw. unbekanntes Bildformat"},
            {"halb.jpg", jpeg.left(jpeg.size() * 6 / 10), "beschädigt oder unvollständig"},
            // A screen of no width, which Qt's decoder takes from the frame.
            {"gefunden.gif",
             test::ReadFile(test::FixturePath(QStringLiteral("fuzz/picture-gif-screen-of-no-width.bin"))),
             "Bildfläche von 64008 × 1801 Pixel, die 44 Byte der Datei füllen höchstens 0 Megapixel"}};
}

// A file chosen or pasted that holds no picture to take is named with its reason; the dialog
// keeps the picture it shows, its part and its name, and accepting keeps the settings' picture.
TEST_F(DlgBilderTest, AFileThatCannotBeTakenIsNamedWithItsReasonAndChangesNothing)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // The address is kept to show that accepting leaves the very same picture in the settings, not
    // an equal one loaded again.
    TMemBild *master = bild.MemBild();
    for (const TKaputtFall &fall : KaputteDateien()) {
        for (const bool einfuegen : {false, true}) {
            SCOPED_TRACE(std::string(fall.Name) + (einfuegen ? " eingefügt" : " gewählt"));
            const QString datei = ordner.filePath(QString::fromLatin1(fall.Name));
            // The clipboard offers files of its picture kinds only (no GIF).
            if (einfuegen
                && !ExtClipboard().GraphicExts().contains(QLatin1Char('.') + QFileInfo(datei).suffix()))
                continue;
            test::WriteFile(datei, fall.Bytes);
            if (einfuegen) {
                auto *daten = new QMimeData();
                daten->setUrls({QUrl::fromLocalFile(datei)});
                QApplication::clipboard()->setMimeData(daten);
            } else {
                TDlgBilder::OnOpenFileHook = [datei](const QString &) {
                    return datei;
                };
            }
            // Lives for one pass, so exactly one message is expected each time.
            test::TMeldungsWaechter meldungen;
            const bool ok = DialogOeffne(dialog, bild, [einfuegen](TDlgBilder &d) {
                TImgButton *knopf = einfuegen ? d.BtnEinfuegen : d.BtnLaden;
                ASSERT_TRUE(knopf->isEnabled());
                knopf->click();
                ASSERT_NE(d.OrgBitmap(), nullptr);
                EXPECT_EQ(d.OrgBitmap()->GetWidth(), 200u);
                // The whole picture counts from 0, unlike a part drawn with the mouse, which
                // starts at 1 at the earliest.
                EXPECT_EQ(d.BmpRect(), (TBildTeil {0, 0, 200, 100}));
                EXPECT_TRUE(d.LbDatei->text().isEmpty());
                d.BtnOK->click();
            });
            // Both sources are emptied after each pass, so the next one cannot pick up the
            // previous file by the other way.
            TDlgBilder::OnOpenFileHook = nullptr;
            QApplication::clipboard()->clear();
            ASSERT_TRUE(ok);
            ASSERT_EQ(meldungen.Texte.size(), 1);
            const QString text = meldungen.Texte.first();
            EXPECT_TRUE(text.contains(
                QStringLiteral("„%1“: %2")
                    .arg(QString::fromLatin1(fall.Name), QString::fromUtf8(fall.Grund))))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Das bisherige Bild bleibt erhalten.")));
            EXPECT_EQ(bild.MemBild(), master);
            EXPECT_TRUE(bild.FDatei.isEmpty());
        }
    }
}

// Without a picture a file that fails leaves none: the views say "Kein Bild verfügbar!", the part
// stays empty and accepting keeps the settings without a picture.
TEST_F(DlgBilderTest, WithoutAPictureAFileThatFailsLeavesNone)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString kaputt = ordner.filePath(QStringLiteral("kaputt.png"));
    // Begins with the proper PNG signature but continues with plain text, so the name and first
    // bytes promise a picture that cannot be decoded.
    test::WriteFile(kaputt, QByteArray("\x89PNG\r\n\x1a\n kein Bild"));
    TDlgBilder::OnOpenFileHook = [kaputt](const QString &) { return kaputt; };
    test::TMeldungsWaechter meldungen;
    TBildInfo leer;
    const bool ok = DialogOeffne(dialog, leer, [](TDlgBilder &d) {
        d.BtnLaden->click();
        EXPECT_EQ(d.OrgBitmap(), nullptr);
        EXPECT_TRUE(d.BmpRect().Empty());
        EXPECT_GT(DialogRotePixel(d.PBVorschau), 20);
        d.BtnOK->click();
    });
    TDlgBilder::OnOpenFileHook = nullptr;
    ASSERT_TRUE(ok);
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte.first().contains(QStringLiteral("„kaputt.png“: ")));
    // The sentence about the earlier picture being kept must be missing, as there was none.
    EXPECT_FALSE(meldungen.Texte.first().contains(QStringLiteral("bisherige")));
    EXPECT_TRUE(leer.Empty());
}

// Settings whose picture is kept but does not decode open with the reason below "Kein Bild
// verfügbar!" in the views.
TEST_F(DlgBilderTest, AStoredPictureThatDoesNotDecodeShowsWhy)
{
    TBildInfo defekt;
    // Loading succeeds although the bytes are noise: they are kept as they are, and the failure
    // shows up when the dialog wants a picture to display.
    ASSERT_TRUE(defekt.LoadBitmap(test::Noise(4096, 5)));
    TBildInfo leer;
    int ohneGrund = 0;
    // The first run measures the notice without a reason. The second uses the same dialog, so the
    // two counts can be compared, and the extra red has to come from the added line.
    DialogOeffne(dialog, leer, [&ohneGrund](TDlgBilder &d) {
        EXPECT_TRUE(d.KeinBildGrund().isEmpty());
        ohneGrund = DialogRotePixel(d.PBVorschau);
        d.BtnCancel->click();
    });
    DialogOeffne(dialog, defekt, [ohneGrund](TDlgBilder &d) {
        EXPECT_EQ(d.OrgBitmap(), nullptr);
        EXPECT_EQ(d.KeinBildGrund(), QStringLiteral("kein Bild bzw. unbekanntes Bildformat"));
        // The reason's line adds red to the notice.
        EXPECT_GT(DialogRotePixel(d.PBVorschau), ohneGrund + 20);
        d.BtnCancel->click();
    });
}

} // namespace
} // namespace opv
