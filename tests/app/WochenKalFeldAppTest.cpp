// The week calendar field as a new user meets it in the main window: placed by the menu command on
// the title page of the wall calendar template, its dialog taken over, a further field added and
// the view zoomed in; placed on a calendar page, whose pages it turns into weeks, and the date
// buttons pressed. What the page shows is read from the window's pixels and the field's painted
// day cells, what the dialog says from its label.
#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "calfields/OPV_ZellInhalte.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "controls/NumInput.h"
#include "controls/NumUpDown.h"
#include "controls/Preview.h"
#include "dialogs/fields/OPV_FeldWochenKalDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/KalZellTeile.h"
#include "document/LayoutKalender.h"
#include "document/LayoutKalenderZeitraum.h"
#include "document/LayoutSeite.h"
#include "document/ZoomThread.h"
#include "editing/BefehlsEinstiege.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "output/OPV_Drucken.h"
#include "output/OPV_LayoutKalenderDlg.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace opv {
namespace {

// Text on the date cells: black, the weekend's colours or the holiday's; the cells themselves,
// their fill and their grid lines are white or light grey.
bool Tinte(QRgb Pixel)
{
    return std::min({qRed(Pixel), qGreen(Pixel), qBlue(Pixel)}) < 160;
}

// The runs of columns (Spalten) or rows of a part of the picture that hold ink, each run
// separated from the next by at least one column (row) without any.
std::vector<std::pair<int, int>> TintenLaeufe(const QImage &Bild, const QRect &Teil, bool Spalten)
{
    const QRect r = Teil & Bild.rect();
    std::vector<std::pair<int, int>> laeufe;
    bool drin = false;
    for (int i = Spalten ? r.left() : r.top(); i <= (Spalten ? r.right() : r.bottom()); ++i) {
        bool tinte = false;
        for (int j = Spalten ? r.top() : r.left();
             j <= (Spalten ? r.bottom() : r.right()) && !tinte; ++j)
            tinte = Tinte(Spalten ? Bild.pixel(i, j) : Bild.pixel(j, i));
        if (tinte && !drin)
            laeufe.push_back({i, i});
        if (tinte)
            laeufe.back().second = i;
        drin = tinte;
    }
    return laeufe;
}

// The ink of each line of text in a part of the picture, top to bottom: its width and height.
std::vector<QSize> Zeilen(const QImage &Bild, const QRect &Teil)
{
    std::vector<QSize> zeilen;
    for (const auto &[oben, unten] : TintenLaeufe(Bild, Teil, false)) {
        const auto spalten
            = TintenLaeufe(Bild, QRect(Teil.left(), oben, Teil.width(), unten - oben + 1), true);
        zeilen.push_back(
            QSize(spalten.back().second - spalten.front().first + 1, unten - oben + 1));
    }
    return zeilen;
}

// Text written by Qt's own drawing, independent of the program's text layout, in a font family
// at a pixel size.
QImage QtText(const QString &Text, const QString &Familie, int Pixel)
{
    QFont schrift(Familie);
    schrift.setPixelSize(Pixel);
    QImage bild(Pixel * int(Text.size() + 2), Pixel * 2, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setFont(schrift);
    maler.setPen(Qt::black);
    maler.drawText(Pixel / 2, Pixel * 3 / 2, Text);
    maler.end();
    return bild;
}

// How wide the ink of a whole text is when Qt writes it with ink as tall as Hoehe: a text cut
// short, or with a mark drawn, is narrower or wider for its height.
double ReferenzBreite(const QString &Text, const QString &Familie, int Hoehe)
{
    const QImage probe = QtText(Text, Familie, 100);
    const auto zeilen = TintenLaeufe(probe, probe.rect(), false);
    const auto spalten = TintenLaeufe(probe, probe.rect(), true);
    if (zeilen.empty())
        return 0;
    const int hoehe = zeilen.back().second - zeilen.front().first + 1;
    const int breite = spalten.back().second - spalten.front().first + 1;
    return double(breite) * Hoehe / hoehe;
}

// The ink of a line against the whole text written by Qt at the same height: within 6 %.
void ErwarteGanz(const QSize &Tinte, const QString &Text, const QString &Familie)
{
    const double soll = ReferenzBreite(Text, Familie, Tinte.height());
    EXPECT_NEAR(Tinte.width(), soll, soll * 0.06)
        << Text.toStdString() << ": " << Tinte.width() << " x " << Tinte.height();
}

class WochenKalFeldApp : public test::TFensterTest
{
protected:
    static void SetUpTestSuite()
    {
        test::TFensterTest::SetUpTestSuite();
        RegisterFeldWochenKal();
    }

    void SetUp() override
    {
        test::TFensterTest::SetUp();
        if (HasFatalFailure())
            return;
        // The program's own field dialogs, not the answers of the other window tests.
        LoescheEinstiege();
        RegisterFeldWochenKalDlg();
        FFenster->resize(1500, 1000);
        FFenster->show();
        QApplication::processEvents();
        FFenster->DateiDialog = [this](const TDateiDialogFrage &) {
            return Vorlage();
        };
        FFenster->Action("ACDateiVorlagen")->trigger();
        ASSERT_TRUE(Kalender().Zeitraum().BasisIstMonat());
        ASSERT_EQ(Kalender().Zeitraum().FAnfangJahr, 2027);
        // The tab "Titelseite".
        FFenster->TabWechsel(1);
        ASSERT_EQ(FFenster->AktKalenderSeite(), Kalender().Titelseite());
    }

    void TearDown() override
    {
        ZoomThread().Verzoegerung = std::chrono::milliseconds(1000);
        SetFeldDialogFuer(int32_t(ftWochenKal), {});
        test::TFensterTest::TearDown();
        test::SetzeTestEinstiege();
    }

    TLayoutKalender &Kalender() { return FFenster->Kalender(); }
    TPreview *Seite() { return FFenster->Preview()->Preview(); }

    // The window pixel of a point of the shown page's area.
    QPoint Pixel(float X, float Y)
    {
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        const TRect r = Seite()->SheetRectToWinRect(
            Rect(int32_t(bereich->FPaintRect.X + X), int32_t(bereich->FPaintRect.Y + Y),
                 int32_t(bereich->FPaintRect.X + X) + 1, int32_t(bereich->FPaintRect.Y + Y) + 1));
        return QPoint(r.Left, r.Top);
    }

    void Ziehe(QPoint Von, QPoint Nach)
    {
        QTest::mouseMove(Seite(), Von);
        QTest::mousePress(Seite(), Qt::LeftButton, {}, Von);
        for (int schritt = 1; schritt <= 8; ++schritt)
            QTest::mouseMove(Seite(), Von + (Nach - Von) * schritt / 8);
        QTest::mouseRelease(Seite(), Qt::LeftButton, {}, Nach);
        QApplication::processEvents();
    }

    // The user clicks the field: it becomes the current one.
    void Waehle(const TFeldBasis &Feld)
    {
        const TGPRectF &platz = Feld.WinRect();
        const QPoint mitte
            = Seite()
                  ->SheetTransform()
                  .map(QPointF(platz.X + platz.Width / 2, platz.Y + platz.Height / 2))
                  .toPoint();
        QTest::mouseMove(Seite(), mitte);
        QTest::mouseClick(Seite(), Qt::LeftButton, {}, mitte);
    }

    // Runs Antwort on the next field dialog that opens modally, then takes it over.
    void BeantworteDialog(std::function<void(QDialog &)> Antwort)
    {
        auto *uhr = new QTimer(FFenster.get());
        uhr->setInterval(10);
        QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, Antwort] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->findChild<TFraDlgButtons *>())
                return;
            uhr->stop();
            uhr->deleteLater();
            QApplication::processEvents();
            Antwort(*dialog);
            dialog->findChild<TFraDlgButtons *>()->BtnUebernehmen->Click();
        });
        uhr->start();
    }

    // The week the dialog's "dies entspricht:" names.
    static std::string Entspricht(QDialog &Dialog)
    {
        auto *label = Dialog.findChild<QLabel *>(QStringLiteral("TxtEntspricht"));
        return label ? label->text().toStdString() : std::string("(kein TxtEntspricht)");
    }

    // A new week calendar across the top of the title page, placed with "Neues
    // Wochenkalenderfeld" and a drag; its dialog is read and taken over. Its cells are narrow
    // enough that the day numbers, the longer weekday names and New Year's name hardly fit.
    TFeldWochenKal *LegeWochenKal(std::string &DialogText)
    {
        const int32_t felder = FFenster->Felder().Count();
        BeantworteDialog([&DialogText](QDialog &D) { DialogText = Entspricht(D); });
        FFenster->Action("AcFelderWochenKal")->trigger();
        Ziehe(Pixel(150, 120), Pixel(1550, 620));
        if (FFenster->Felder().Count() != felder + 1)
            return nullptr;
        return dynamic_cast<TFeldWochenKal *>(FFenster->Felder().Items(felder));
    }

    // A text field placed with "Neuer Text" and a drag below the template's texts; its dialog
    // is taken over as it opens.
    void LegeText()
    {
        BeantworteDialog([](QDialog &) {});
        FFenster->Action("AcFelderText")->trigger();
        Ziehe(Pixel(300, 1500), Pixel(1500, 1850));
    }

    // The page as the window shows it, once the zoom renderer has made the fields' pictures.
    QImage Gezeigt()
    {
        Seite()->repaint();
        QElapsedTimer uhr;
        uhr.start();
        while ((ZoomThread().Waiting() || ZoomThread().Rendering() || ZoomThread().Pending() > 0)
               && uhr.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        Seite()->repaint();
        QApplication::processEvents();
        return Seite()->Buffer().convertToFormat(QImage::Format_RGB32);
    }

    // The window pixels of a unit rectangle (inclusive unit indices) of the upper date cell of
    // the day in column Spalte, a little inside so that no line of the cell is in it.
    QRect DatumsTeil(const TFeldWochenKal &Feld, int Spalte, QRect Einheiten)
    {
        // Seven columns side by side inside the frame, the gaps between them equal.
        const TGPRectF &w = Feld.WinRect();
        const float innen = w.Width - 2 * Feld.FRaDicke;
        const float c = Feld.ZellenBreite();
        const float x0 = w.X + Feld.FRaDicke + float(Spalte) * (c + (innen - 7 * c) / 6);
        const float y0 = w.Y + Feld.FRaDicke;
        const float eb = c / float(Feld.FDatOInhalte.FHorzEinheiten);
        const float eh = Feld.FDatOZeile.AktHoehe() / float(Feld.FDatOInhalte.FVertEinheiten);
        const QRectF blatt(x0 + float(Einheiten.left()) * eb, y0 + float(Einheiten.top()) * eh,
                           float(Einheiten.width()) * eb, float(Einheiten.height()) * eh);
        return Seite()->SheetTransform().mapRect(blatt).toAlignedRect().adjusted(3, 3, -3, -3);
    }

    // The glyphs each day number of the seven cells shows: runs of inked columns in the part of
    // the cell the date stands in (units 0 to 2 across).
    std::vector<int> Ziffern(const QImage &Bild, const TFeldWochenKal &Feld)
    {
        std::vector<int> ziffern;
        for (int spalte = 0; spalte < 7; ++spalte)
            ziffern.push_back(
                int(TintenLaeufe(Bild, DatumsTeil(Feld, spalte, QRect(QPoint(0, 0), QPoint(2, 6))),
                                 true)
                        .size()));
        return ziffern;
    }

    // The columns with ink in the lower part of the holiday's place (units 3 to 6 across, 4 to 6
    // down), where no weekday name reaches.
    std::vector<int> Feiertage(const QImage &Bild, const TFeldWochenKal &Feld)
    {
        std::vector<int> spalten;
        for (int spalte = 0; spalte < 7; ++spalte)
            if (!TintenLaeufe(Bild, DatumsTeil(Feld, spalte, QRect(QPoint(3, 4), QPoint(6, 6))),
                              true)
                     .empty())
                spalten.push_back(spalte);
        return spalten;
    }

    test::TMeldungsWaechter FMeldungen;
};

// The week of 1 January 2027: Monday 28 December 2026 to Sunday 3 January 2027, New Year on the
// Friday. Its day numbers have 2, 2, 2, 2, 1, 1 and 1 digits.
const std::vector<int> NeujahrsWocheZiffern {2, 2, 2, 2, 1, 1, 1};
const std::vector<int> NeujahrsWocheFeiertage {4};
const std::string NeujahrsWoche = "28.12.2026 - 03.01.2027";

// Placed on the title page of the 2027 template, the field shows the week its dialog names, the
// week of New Year; taking the dialog over turns the pages into weeks without moving it or the
// page, and a text field added afterwards leaves it where it is, on the page and in the dialog.
TEST_F(WochenKalFeldApp, PlacedOnTheTitlePageItKeepsTheWeekItsDialogNamesArtifact)
{
    std::string beimLegen;
    TFeldWochenKal *feld = LegeWochenKal(beimLegen);
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(beimLegen, NeujahrsWoche);
    EXPECT_EQ(Kalender().Zeitraum().FSeitenZeitraum, sz1Woche);
    ASSERT_FALSE(FMeldungen.Texte.isEmpty());
    EXPECT_TRUE(FMeldungen.Texte.last().contains(QStringLiteral("1 Woche")));
    EXPECT_EQ(FFenster->AktKalenderSeite(), Kalender().Titelseite());
    if (FFenster->AktKalenderSeite() != Kalender().Titelseite())
        FFenster->TabWechsel(1);
    const QImage gelegt = Gezeigt();
    EXPECT_EQ(Ziffern(gelegt, *feld), NeujahrsWocheZiffern);
    EXPECT_EQ(Feiertage(gelegt, *feld), NeujahrsWocheFeiertage);

    LegeText();
    ASSERT_EQ(AktFeld() ? AktFeld()->FeldType() : ftKeins, ftText);
    const QImage danach = Gezeigt();
    EXPECT_EQ(Ziffern(danach, *feld), NeujahrsWocheZiffern);
    EXPECT_EQ(Feiertage(danach, *feld), NeujahrsWocheFeiertage);

    // The user clicks the week calendar and asks for its properties.
    std::string spaeter;
    BeantworteDialog([&spaeter](QDialog &D) { spaeter = Entspricht(D); });
    Waehle(*feld);
    ASSERT_EQ(AktFeld(), feld);
    FFenster->Action("AcFelderEigenschaft")->trigger();
    EXPECT_EQ(spaeter, NeujahrsWoche);

    if (const QString ordner = test::ArtifactsFolder(); !ordner.isEmpty()) {
        QImage beide(gelegt.width() * 2 + 8, gelegt.height(), QImage::Format_RGB32);
        beide.fill(Qt::black);
        QPainter maler(&beide);
        maler.drawImage(0, 0, gelegt);
        maler.drawImage(gelegt.width() + 8, 0, danach);
        maler.end();
        EXPECT_TRUE(beide.save(QDir(ordner).filePath(QStringLiteral("week-field-placed.png"))));
        QFile text(QDir(ordner).filePath(QStringLiteral("week-field-placed.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write("links: die Titelseite, nachdem das Wochenkalenderfeld gelegt war;\n"
                   "  sein Dialog beim Legen: dies entspricht: "
                   + QByteArray::fromStdString(beimLegen)
                   + "\nrechts: dieselbe Seite, nachdem danach ein Textfeld gelegt war;\n"
                     "  der Dialog des Wochenkalenderfeldes danach: dies entspricht: "
                   + QByteArray::fromStdString(spaeter) + "\n");
    }
}

// At 400 % the day numbers stand whole, the weekday names whole, and New Year's name reads
// "Neu-" "jahr" on two lines where it does not fit on one, its break mark never drawn.
TEST_F(WochenKalFeldApp, DayNumbersNamesAndTheHolidayStandWholeAt400PercentArtifact)
{
    std::string dialog;
    TFeldWochenKal *feld = LegeWochenKal(dialog);
    ASSERT_NE(feld, nullptr);
    if (FFenster->AktKalenderSeite() != Kalender().Titelseite())
        FFenster->TabWechsel(1);
    ZoomThread().Verzoegerung = std::chrono::milliseconds(0);
    // Wide enough for the whole field at 400 %.
    FFenster->resize(4700, 1300);
    QApplication::processEvents();
    Waehle(*feld);
    ASSERT_EQ(AktFeld(), feld);
    test::WaehleAnzeige(*FFenster, QStringLiteral("Zoom: &400%"));
    ASSERT_EQ(FFenster->Preview()->Zoom(), 400);
    const QImage bild = Gezeigt();
    const TGPRectF &r = feld->WinRect();
    const QRect platz
        = Seite()->SheetTransform().mapRect(QRectF(r.X, r.Y, r.Width, r.Height)).toAlignedRect();
    ASSERT_TRUE(bild.rect().contains(platz));

    EXPECT_EQ(Ziffern(bild, *feld), NeujahrsWocheZiffern);

    // Each weekday name one whole line; Friday's cell also holds the holiday, looked at below.
    const QString familie = feld->TextFontInfo().Name();
    const QStringList namen {QStringLiteral("Montag"),   QStringLiteral("Dienstag"),
                             QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
                             QStringLiteral("Freitag"),  QStringLiteral("Samstag"),
                             QStringLiteral("Sonntag")};
    for (int spalte = 0; spalte < 7; ++spalte) {
        if (spalte == 4)
            continue;
        const auto zeilen
            = Zeilen(bild, DatumsTeil(*feld, spalte, QRect(QPoint(3, 0), QPoint(6, 6))));
        ASSERT_EQ(zeilen.size(), 1u) << namen[spalte].toStdString();
        ErwarteGanz(zeilen[0], namen[spalte], familie);
    }

    // New Year: "Neu-" above "jahr", or "Neujahr" on one line where it fits; never the mark.
    const auto zeilen = Zeilen(bild, DatumsTeil(*feld, 4, QRect(QPoint(3, 3), QPoint(6, 6))));
    ASSERT_TRUE(zeilen.size() == 1 || zeilen.size() == 2) << zeilen.size();
    if (zeilen.size() == 1) {
        ErwarteGanz(zeilen[0], QStringLiteral("Neujahr"), familie);
    } else {
        ErwarteGanz(zeilen[0], QStringLiteral("Neu-"), familie);
        ErwarteGanz(zeilen[1], QStringLiteral("jahr"), familie);
    }

    if (const QString ordner = test::ArtifactsFolder(); !ordner.isEmpty()) {
        EXPECT_TRUE(bild.copy(platz.adjusted(-20, -20, 20, 20) & bild.rect())
                        .save(QDir(ordner).filePath(QStringLiteral("week-field-400.png"))));
    }
}

// A month calendar that starts later in the year, set in "Layout" > "Kompletter Kalender ...":
// the start month, the number of months, then the week the first page of weeks shows and the
// calendar's period the dialog names afterwards.
struct TSpaeterAnfang
{
    int Monat;
    int Monate;
    int Woche;
    const char *ErsteWoche;
    const char *Zeitraum;
    int Wochen;
};

void PrintTo(const TSpaeterAnfang &Fall, std::ostream *Aus)
{
    *Aus << "Monat " << Fall.Monat << ", " << Fall.Monate << " Monate";
}

class WochenKalFeldSpaeterAnfang : public WochenKalFeldApp,
                                   public testing::WithParamInterface<TSpaeterAnfang>
{
protected:
    void SetUp() override
    {
        WochenKalFeldApp::SetUp();
        // The program's own layout dialog, worked through its controls, with a printer that
        // takes every paper.
        TFrmMain::SetLayoutDialog({});
        TDlgLayoutKalender::DruckerBietetAnHook = [](const QString &, TSheetSize) {
            return true;
        };
    }

    void TearDown() override
    {
        TDlgLayoutKalender::ShowModalHook = {};
        TDlgLayoutKalender::DruckerBietetAnHook = {};
        WochenKalFeldApp::TearDown();
        test::RichteFensterProzessEin();
    }

    // Opens "Kompletter Kalender ..."; Bediene works its controls and closes it or leaves
    // "&Übernehmen" to be pressed.
    void KompletterKalender(const std::function<void(TDlgLayoutKalender &)> &Bediene)
    {
        TDlgLayoutKalender::ShowModalHook = [Bediene](TDlgLayoutKalender &Dialog) {
            Dialog.setResult(0);
            Bediene(Dialog);
            if (Dialog.result() == 0) {
                EXPECT_TRUE(Dialog.BtnOK->isEnabled());
                Dialog.BtnOK->click();
            }
            return Dialog.result();
        };
        FFenster->Action("AcLayoutKalender")->trigger();
        TDlgLayoutKalender::ShowModalHook = {};
    }

    static void Gib(TDlgLayoutKalender &Dialog, const char *Name, int32_t Wert)
    {
        auto *eingabe = Dialog.findChild<TIntInput *>(QString::fromLatin1(Name));
        ASSERT_NE(eingabe, nullptr) << Name;
        eingabe->SetValue(Wert);
        if (eingabe->OnChangeValue)
            eingabe->OnChangeValue(eingabe);
    }

    template<class T> T *Kind(const char *Name)
    {
        return FFenster->findChild<T *>(QString::fromLatin1(Name));
    }
};

// Placing the first week calendar turns the pages into weeks; the calendar still starts with
// its first month, in the week that holds its first day, and covers its months in whole weeks.
TEST_P(WochenKalFeldSpaeterAnfang, TheFirstWeekCalendarKeepsTheCalendarsPeriod)
{
    const TSpaeterAnfang &fall = GetParam();
    KompletterKalender([&fall](TDlgLayoutKalender &D) {
        D.findChild<QRadioButton *>(QStringLiteral("RBMitDem"))->setChecked(true);
        D.findChild<QComboBox *>(QStringLiteral("CBStartMonat"))->setCurrentIndex(fall.Monat - 1);
        Gib(D, "NIMonate", fall.Monate);
    });
    ASSERT_TRUE(Kalender().Zeitraum().BasisIstMonat());
    ASSERT_EQ(Kalender().Zeitraum().StartDate(), QDate(2027, fall.Monat, 1));
    if (FFenster->AktKalenderSeite() != Kalender().Titelseite())
        FFenster->TabWechsel(1);

    std::string dialog;
    ASSERT_NE(LegeWochenKal(dialog), nullptr);
    ASSERT_FALSE(Kalender().Zeitraum().BasisIstMonat());

    // The week box shows the calendar's first week.
    ASSERT_TRUE(Kind<QWidget>("GBWoche")->isVisible());
    EXPECT_EQ(Kind<TNumUpDown>("EdWoche")->Value(), fall.Woche);
    EXPECT_EQ(Kind<TNumUpDown>("EdJahr")->Value(), 2027);
    EXPECT_EQ(Kind<QLabel>("TxtAktZeitraum")->text().toStdString(), fall.ErsteWoche);

    // The layout dialog names the calendar's period in weeks.
    QString zeitraum;
    int32_t wochen = 0;
    KompletterKalender([&zeitraum, &wochen](TDlgLayoutKalender &D) {
        zeitraum = D.findChild<QLabel *>(QStringLiteral("TxtZeitraum"))->text();
        wochen = D.findChild<TIntInput *>(QStringLiteral("NIWochen"))->Value();
        D.setResult(QDialog::Rejected);
    });
    EXPECT_EQ(zeitraum.toStdString(), fall.Zeitraum);
    EXPECT_EQ(wochen, fall.Wochen);
}

INSTANTIATE_TEST_SUITE_P(MaerzUndOktober,
                         WochenKalFeldSpaeterAnfang,
                         testing::Values(TSpaeterAnfang {3, 12, 9, "01.03.27 - 07.03.27",
                                                         "01.03.2027 - 05.03.2028", 53},
                                         TSpaeterAnfang {10, 6, 39, "27.09.27 - 03.10.27",
                                                         "27.09.2027 - 02.04.2028", 27}));

// ----- Pages of weeks -----

// The steps through pages of weeks, once a week calendar field has turned the pages into weeks.
// Today is 18 December 2026, so that a new layout is the calendar of 2027, as the user met it.
class WochenSeitenApp : public WochenKalFeldApp
{
protected:
    void SetUp() override
    {
        TClock::SetSource([] { return FHeute; });
        WochenKalFeldApp::SetUp();
    }

    void TearDown() override
    {
        WochenKalFeldApp::TearDown();
        TClock::SetSource({});
        FHeute = QDateTime(QDate(2026, 12, 18), QTime(12, 0));
    }

    template<class T> T *Kind(const char *Name)
    {
        return FFenster->findChild<T *>(QString::fromLatin1(Name));
    }

    void Druecke(const char *Knopf)
    {
        auto *knopf = Kind<QToolButton>(Knopf);
        ASSERT_NE(knopf, nullptr) << Knopf;
        EXPECT_TRUE(knopf->isEnabled()) << Knopf;
        knopf->click();
        QApplication::processEvents();
    }

    // The calendar page, its tab chosen as the user does.
    void ZurKalenderseite()
    {
        FFenster->TabWechsel(0);
        ASSERT_EQ(FFenster->AktKalenderSeite(), Kalender().GetKalenderSeite(0));
    }

    // The week calendar placed with "Neues Wochenkalenderfeld" and a drag from one point of
    // the page to another, its dialog taken over.
    TFeldWochenKal *LegeWochenKal(QPointF Von, QPointF Bis)
    {
        const int32_t felder = FFenster->Felder().Count();
        BeantworteDialog([](QDialog &) {});
        FFenster->Action("AcFelderWochenKal")->trigger();
        Ziehe(Pixel(float(Von.x()), float(Von.y())), Pixel(float(Bis.x()), float(Bis.y())));
        if (FFenster->Felder().Count() != felder + 1)
            return nullptr;
        return dynamic_cast<TFeldWochenKal *>(FFenster->Felder().Items(felder));
    }

    // A painted day cell of the week calendar: its date and the weekday name painted in it.
    struct TTag
    {
        QDate Datum;
        QString Name;
        QString Feiertag;
    };

    // The day cells of the field as the page view painted them last, left to right and top to
    // bottom.
    static std::vector<TTag> Tage(const TFeldWochenKal &Feld)
    {
        std::vector<TZellInfos::TZelle> zellen = Feld.ZellInfos().Zellen();
        std::stable_sort(zellen.begin(), zellen.end(), [](const auto &A, const auto &B) {
            return A.Left != B.Left ? A.Left < B.Left : A.Top < B.Top;
        });
        std::vector<TTag> tage;
        for (const auto &zelle : zellen) {
            const QDate d = DateTimeToDate(zelle.Date);
            const auto text = [&](TWKInhalt Inhalt) {
                return Feld.FDatOInhalte.InhaltText(Inhalt, Feld.InfoTrenner(), uint16_t(d.year()),
                                                    uint16_t(d.month()), uint16_t(d.day()));
            };
            tage.push_back({d, text(wkiWoTag), text(wkiFeiertag)});
        }
        return tage;
    }

    // The week box, its period text and the field's first and last painted day, after the page
    // view has painted: "box 53/2026 28.12.26 - 03.01.27; field Montag 28.12.2026 - Sonntag
    // 03.01.2027". Every day cell's name is checked against its date on the way, the days
    // against the seven of the box's week, and the program's current week against the box.
    std::string Woche(const TFeldWochenKal &Feld)
    {
        Gezeigt();
        const int32_t woche = Kind<TNumUpDown>("EdWoche")->Value();
        const int32_t jahr = Kind<TNumUpDown>("EdJahr")->Value();
        EXPECT_EQ(CurrentDate().Week, woche);
        EXPECT_EQ(CurrentDate().Year, jahr);
        const std::vector<TTag> tage = Tage(Feld);
        const QLocale deutsch(QLocale::German);
        QDate montag(jahr, 1, 4);
        montag = montag.addDays(1 - montag.dayOfWeek() + 7 * (woche - 1));
        EXPECT_EQ(tage.size(), 7u);
        for (size_t i = 0; i < tage.size(); ++i) {
            const std::string datum = tage[i].Datum.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(datum, montag.addDays(qint64(i)).toString(Qt::ISODate).toStdString());
            EXPECT_EQ(tage[i].Name, deutsch.dayName(tage[i].Datum.dayOfWeek())) << datum;
        }
        const auto tag = [](const TTag &T) {
            return T.Name + QLatin1Char(' ') + T.Datum.toString(QStringLiteral("dd.MM.yyyy"));
        };
        return QStringLiteral("box %1/%2 %3; field %4")
            .arg(woche)
            .arg(jahr)
            .arg(Kind<QLabel>("TxtAktZeitraum")->text(),
                 tage.empty() ? QStringLiteral("(keine Tage)")
                              : tag(tage.front()) + QStringLiteral(" - ") + tag(tage.back()))
            .toStdString();
    }

    // Which of "|<", "<", ">" and ">|" can be pressed: "|< < > >|", a disabled one as "-".
    std::string Knoepfe()
    {
        std::string text;
        for (const auto &[name, zeichen] :
             {std::pair {"BtnAnfang", "|<"}, std::pair {"BtnVorher", "<"},
              std::pair {"BtnNachher", ">"}, std::pair {"BtnEnde", ">|"}}) {
            if (!text.empty())
                text += ' ';
            text += Kind<QToolButton>(name)->isEnabled() ? zeichen : "-";
        }
        return text;
    }

    // The year text field of the title page: what it writes when the page is painted.
    QString TitelJahr()
    {
        TKalenderSeite *titel = Kalender().Titelseite();
        TFeldText *jahr = nullptr;
        for (int32_t i = 0; i < FFenster->Felder().Count(); ++i)
            if (auto *text = dynamic_cast<TFeldText *>(FFenster->Felder().Items(i)); text
                && text->Seite() == titel && text->FTextType == ttVar && text->FVarText == vtJahr)
                jahr = text;
        if (!jahr)
            return QStringLiteral("(kein Jahresfeld)");
        QImage bild(600, 420, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        {
            TMyGraphics g(&maler, false, false);
            g.SetFaktor(0.2f);
            g.SetPageScale(0.2f);
            PaintSeitenInhalt(g, *titel);
        }
        maler.end();
        return jahr->OutText();
    }

    static QDateTime FHeute;
};

QDateTime WochenSeitenApp::FHeute(QDate(2026, 12, 18), QTime(12, 0));

// A new DIN A4 layout of 2027 with a week calendar on its calendar page: the buttons step one
// week within the calendar's period, 28.12.2026 to 02.01.2028, "|<" and ">|" lead to its first
// and last week, and the box, its text, the page and the field show the same Monday to Sunday
// at every step. The steps the user met the faults with: ">" at week 53/2026, the box spun to
// 2/2027 and "<", ">|" at week 53/2026, "|<" from week 1/2027.
TEST_F(WochenSeitenApp, NewLayoutTheButtonsStepOneWeekWithinThePeriod)
{
    // The holidays of Baden-Württemberg, Epiphany among them, as the options name them.
    Optionen().FeierStaat = st_DE;
    Optionen().FeierOEinh = DE_BW;
    SetLayoutGeaendert(false);
    FFenster->Action("AcDateiNeu")->trigger();
    ASSERT_EQ(Kalender().Zeitraum().FAnfangJahr, 2027);
    ZurKalenderseite();
    TFeldWochenKal *feld = LegeWochenKal(QPointF(150, 300), QPointF(2500, 900));
    ASSERT_NE(feld, nullptr);
    ASSERT_FALSE(Kalender().Zeitraum().BasisIstMonat());
    ASSERT_EQ(Kalender().Zeitraum().FEndeDate, QDate(2028, 1, 2));
    ASSERT_EQ(FFenster->AktKalenderSeite(), Kalender().GetKalenderSeite(0));

    const std::string erste = "box 53/2026 28.12.26 - 03.01.27; field Montag 28.12.2026 - Sonntag "
                              "03.01.2027";
    const std::string eins = "box 1/2027 04.01.27 - 10.01.27; field Montag 04.01.2027 - Sonntag "
                             "10.01.2027";
    const std::string letzte = "box 52/2027 27.12.27 - 02.01.28; field Montag 27.12.2027 - Sonntag "
                               "02.01.2028";
    struct TSchritt
    {
        const char *Was;
        std::function<void()> Tue;
        std::string Woche;
        const char *Knoepfe;
    };
    const TSchritt schritte[] = {
        {"gelegt", [] {}, erste, "- - > >|"},
        {">", [this] { Druecke("BtnNachher"); }, eins, "|< < > >|"},
        {"Woche auf 2", [this] { Kind<TNumUpDown>("EdWoche")->UpDown()->ClickUp(); },
         "box 2/2027 11.01.27 - 17.01.27; field Montag 11.01.2027 - Sonntag 17.01.2027",
         "|< < > >|"},
        {"<", [this] { Druecke("BtnVorher"); }, eins, "|< < > >|"},
        {"|<", [this] { Druecke("BtnAnfang"); }, erste, "- - > >|"},
        {">|", [this] { Druecke("BtnEnde"); }, letzte, "|< < - -"},
        {"<", [this] { Druecke("BtnVorher"); },
         "box 51/2027 20.12.27 - 26.12.27; field Montag 20.12.2027 - Sonntag 26.12.2027",
         "|< < > >|"},
        {">", [this] { Druecke("BtnNachher"); }, letzte, "|< < - -"},
        {"|<", [this] { Druecke("BtnAnfang"); }, erste, "- - > >|"},
    };
    for (const TSchritt &schritt : schritte) {
        SCOPED_TRACE(schritt.Was);
        schritt.Tue();
        EXPECT_EQ(FFenster->AktKalenderSeite(), Kalender().GetKalenderSeite(0));
        EXPECT_EQ(Woche(*feld), schritt.Woche);
        EXPECT_EQ(Knoepfe(), schritt.Knoepfe);
    }

    // Week 1 of 2027 holds Epiphany on its Wednesday, the 6th, and no other holiday; the name
    // carries the mark where it may break.
    Druecke("BtnNachher");
    EXPECT_EQ(Woche(*feld), eins);
    QStringList feiertage;
    for (const TTag &tag : Tage(*feld))
        if (!tag.Feiertag.isEmpty())
            feiertage.append(tag.Name + QLatin1Char(' ') + QString::number(tag.Datum.day())
                             + QLatin1Char(' ') + QString(tag.Feiertag).remove(QChar(0xAC)));
    EXPECT_EQ(feiertage, QStringList {QStringLiteral("Mittwoch 6 Hl. 3 Könige")});
}

// "Heute" shows today's week, before the period its first week, after it its last.
TEST_F(WochenSeitenApp, TodayShowsTodaysWeekWithinThePeriod)
{
    SetLayoutGeaendert(false);
    FFenster->Action("AcDateiNeu")->trigger();
    ASSERT_EQ(Kalender().Zeitraum().FAnfangJahr, 2027);
    ZurKalenderseite();
    TFeldWochenKal *feld = LegeWochenKal(QPointF(150, 300), QPointF(2500, 900));
    ASSERT_NE(feld, nullptr);
    Druecke("BtnNachher");
    Druecke("BtnNachher");
    const struct
    {
        QDate Heute;
        const char *Box;
    } faelle[] = {
        {QDate(2027, 6, 16), "box 24/2027 14.06.27 - 20.06.27"},
        {QDate(2026, 12, 18), "box 53/2026 28.12.26 - 03.01.27"},
        {QDate(2028, 1, 2), "box 52/2027 27.12.27 - 02.01.28"},
        {QDate(2028, 5, 1), "box 52/2027 27.12.27 - 02.01.28"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.Heute.toString(Qt::ISODate).toStdString());
        FHeute = QDateTime(fall.Heute, QTime(12, 0));
        Druecke("BtnHeute");
        // The field's days are checked against the box's week on the way.
        const std::string woche = Woche(*feld);
        EXPECT_EQ(woche.substr(0, woche.find(';')), fall.Box);
    }
}

// The 2027 wall template with a week calendar on its calendar page, the month grid made smaller
// so that the field has room below it. Each button in turn; after each, the week box, the
// field's painted days and the title page's year. week-steps.txt has a line a step,
// week-steps.png the page after the three ">" and after ">|".
TEST_F(WochenSeitenApp, WallTemplateStepsThroughItsWeeksArtifact)
{
    ZurKalenderseite();
    TKalenderSeite *seite = Kalender().GetKalenderSeite(0);
    TFeldKalender *gitter = nullptr;
    for (int32_t i = 0; i < FFenster->Felder().Count(); ++i)
        if (auto *g = dynamic_cast<TFeldKalender *>(FFenster->Felder().Items(i));
            g && g->Seite() == seite)
            gitter = g;
    ASSERT_NE(gitter, nullptr);
    gitter->SetHeight(850);
    gitter->EndChanging();
    TFeldWochenKal *feld = LegeWochenKal(QPointF(100, 1280), QPointF(2870, 1990));
    ASSERT_NE(feld, nullptr);
    ASSERT_FALSE(Kalender().Zeitraum().BasisIstMonat());
    ASSERT_EQ(FFenster->AktKalenderSeite(), seite);

    // The title page as the user looks at it: the calendar's year, not that of its first week.
    FFenster->TabWechsel(1);
    ASSERT_EQ(FFenster->AktKalenderSeite(), Kalender().Titelseite());
    Gezeigt();
    TFeldText *titelJahr = nullptr;
    for (int32_t i = 0; i < FFenster->Felder().Count(); ++i)
        if (auto *text = dynamic_cast<TFeldText *>(FFenster->Felder().Items(i));
            text && text->Seite() == Kalender().Titelseite() && text->FVarText == vtJahr)
            titelJahr = text;
    ASSERT_NE(titelJahr, nullptr);
    EXPECT_EQ(titelJahr->OutText(), QStringLiteral("2027"));
    ZurKalenderseite();

    const struct
    {
        const char *Knopf;
        const char *Zeichen;
        const char *Zeile;
    } schritte[] = {
        {nullptr, "nothing",
         "box 53/2026 28.12.26 - 03.01.27; field Montag 28.12.2026 - Sonntag 03.01.2027"},
        {"BtnNachher", ">",
         "box 1/2027 04.01.27 - 10.01.27; field Montag 04.01.2027 - Sonntag 10.01.2027"},
        {"BtnNachher", ">",
         "box 2/2027 11.01.27 - 17.01.27; field Montag 11.01.2027 - Sonntag 17.01.2027"},
        {"BtnNachher", ">",
         "box 3/2027 18.01.27 - 24.01.27; field Montag 18.01.2027 - Sonntag 24.01.2027"},
        {"BtnVorher", "<",
         "box 2/2027 11.01.27 - 17.01.27; field Montag 11.01.2027 - Sonntag 17.01.2027"},
        {"BtnEnde", ">|",
         "box 52/2027 27.12.27 - 02.01.28; field Montag 27.12.2027 - Sonntag 02.01.2028"},
        {"BtnVorher", "<",
         "box 51/2027 20.12.27 - 26.12.27; field Montag 20.12.2027 - Sonntag 26.12.2027"},
        {"BtnAnfang", "|<",
         "box 53/2026 28.12.26 - 03.01.27; field Montag 28.12.2026 - Sonntag 03.01.2027"},
    };
    QStringList zeilen;
    std::vector<QImage> bilder;
    for (const auto &schritt : schritte) {
        SCOPED_TRACE(schritt.Zeichen);
        if (schritt.Knopf)
            Druecke(schritt.Knopf);
        EXPECT_EQ(FFenster->AktKalenderSeite(), seite);
        const std::string woche = Woche(*feld);
        EXPECT_EQ(woche, schritt.Zeile);
        const QString titel = TitelJahr();
        EXPECT_EQ(titel, QStringLiteral("2027"));
        zeilen.append(QString::fromLatin1(schritt.Zeichen) + QStringLiteral(": ")
                      + QString::fromStdString(woche) + QStringLiteral("; title ") + titel);
        // The sheet as the view shows it after the third ">" and after ">|".
        if ((zeilen.size() == 4) || qstrcmp(schritt.Zeichen, ">|") == 0)
            bilder.push_back(
                Gezeigt().copy(Seite()
                                   ->SheetTransform()
                                   .mapRect(QRectF(0, 0, Kalender().FBreite, Kalender().FHoehe))
                                   .toAlignedRect()));
    }

    if (const QString ordner = test::ArtifactsFolder(); !ordner.isEmpty()) {
        QFile text(QDir(ordner).filePath(QStringLiteral("week-steps.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write((zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        ASSERT_EQ(bilder.size(), 2u);
        QImage beide(bilder[0].width() * 2 + 8, bilder[0].height(), QImage::Format_RGB32);
        beide.fill(Qt::black);
        QPainter maler(&beide);
        maler.drawImage(0, 0, bilder[0]);
        maler.drawImage(bilder[0].width() + 8, 0, bilder[1]);
        maler.end();
        EXPECT_TRUE(beide.save(QDir(ordner).filePath(QStringLiteral("week-steps.png"))));
    }
}

} // namespace
} // namespace opv
