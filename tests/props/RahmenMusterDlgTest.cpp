// The editor of a pattern frame's wave line: the section rule, the section diagram, the slope
// shapes and the copy that only "Übernehmen" writes back.
#include "props/RahmenMusterDlg.h"

#include "FrameTestSupport.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace opv {
namespace rahmenmuster_test {
namespace {

TRMusterInfo Beispiel()
{
    TRMusterInfo m;
    m.rmiType = rmType1;
    m.rmiFarbe = 0x0000FF;
    m.rmiDicke = 5;
    m.rmiLaenge = 100;
    m.rmiHoeheO = 20;
    m.rmiHoeheU = 20;
    m.rmiAbschnittA = 12;
    m.rmiAbschnittC = 25;
    m.rmiAbschnittE = 25;
    m.rmiAbschnittG = 25;
    return m;
}

// The user types Text over the input's value and leaves it.
void Tippe(TCustomInput &Input, const QString &Text)
{
    Input.Edit()->setFocus();
    Input.Edit()->setText(Text);
    Input.EditExit();
}

// Runs Execute with the dialog driven by Drive, then closed by the named button (none: Drive
// closes it).
bool Ausfuehren(TRMusterInfo &Muster,
                const std::function<void(TDlgRahmenMuster &)> &Drive,
                const char *Button)
{
    TDlgRahmenMuster::OnShowHook = [&Drive, Button](TDlgRahmenMuster *Dialog) {
        QTimer::singleShot(0, Dialog, [Dialog, &Drive, Button] {
            Drive(*Dialog);
            if (Button)
                Dialog->findChild<TImgButton *>(QString::fromLatin1(Button))->click();
        });
        QTimer::singleShot(20000, Dialog, [Dialog] { Dialog->reject(); });
    };
    const bool ergebnis = TDlgRahmenMuster::Execute(Muster);
    TDlgRahmenMuster::OnShowHook = nullptr;
    return ergebnis;
}

struct RegelFall
{
    int32_t Index;
    int32_t Wert;
    bool Erlaubt;
};

TEST(RahmenMusterRegel, SumOfTheEightSectionsMustLieAboveFiveAndAtMostHundred)
{
    const TRMusterInfo m = Beispiel(); // 87 in all
    for (const RegelFall &fall :
         {RegelFall {1, 13, true}, RegelFall {1, 14, false}, RegelFall {1, 20, false},
          RegelFall {0, 0, true}, RegelFall {2, -57, false}, RegelFall {2, -56, true},
          RegelFall {7, -82, false}, RegelFall {7, -81, true}, RegelFall {8, 0, false},
          RegelFall {-1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << fall.Index << " := " << fall.Wert);
        EXPECT_EQ(MusterAbschnittErlaubt(m, fall.Index, fall.Wert), fall.Erlaubt);
    }
    EXPECT_EQ(MusterAbschnittI(m), 13);
}

TEST(RahmenMusterDlg, SectionInputsFollowTheRuleAndSectionIShowsTheRest)
{
    TDlgRahmenMuster dialog(Beispiel());
    auto *lblI = dialog.findChild<QLabel *>(QStringLiteral("LblAbschnittI"));
    auto *b = dialog.findChild<TIntInput *>(QStringLiteral("NIAbschnittB"));
    ASSERT_NE(lblI, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(lblI->text(), QStringLiteral("13"));

    // 107 in all: refused, the input goes back.
    Tippe(*b, QStringLiteral("20"));
    EXPECT_EQ(dialog.Muster().rmiAbschnittB, 0);
    EXPECT_EQ(b->Value(), 0);
    EXPECT_EQ(lblI->text(), QStringLiteral("13"));
    Tippe(*b, QStringLiteral("10"));
    EXPECT_EQ(dialog.Muster().rmiAbschnittB, 10);
    EXPECT_EQ(lblI->text(), QStringLiteral("3"));
    Tippe(*b, QStringLiteral("0"));

    // Emptying every section: the last step would leave 0 and is refused.
    for (const char *name : {"NIAbschnittA", "NIAbschnittC", "NIAbschnittE"}) {
        auto *input = dialog.findChild<TIntInput *>(QString::fromLatin1(name));
        Tippe(*input, QStringLiteral("0"));
        EXPECT_EQ(input->Value(), 0) << name;
    }
    auto *g = dialog.findChild<TIntInput *>(QStringLiteral("NIAbschnittG"));
    Tippe(*g, QStringLiteral("0"));
    EXPECT_EQ(dialog.Muster().rmiAbschnittG, 25);
    EXPECT_EQ(g->Value(), 25);
    EXPECT_EQ(lblI->text(), QStringLiteral("75"));
}

TEST(RahmenMusterDlg, OnlyUebernehmenWritesTheCopyBack)
{
    const TRMusterInfo vorher = Beispiel();
    const auto aendern = [](TDlgRahmenMuster &Dialog) {
        test::ChooseFrameEntry(*Dialog.CBMusterTyp, rmType3);
        Tippe(*Dialog.FIMusterLaenge, QStringLiteral("12,5"));
        Tippe(*Dialog.FIHoeheO, QStringLiteral("3,5"));
        Dialog.CBDynamisch->setChecked(true);
        test::ChooseFrameEntry(*Dialog.CBSteigung[2], rstTypeJ);
        Tippe(*Dialog.NIAbschnitt[3], QStringLiteral("5"));
    };

    TRMusterInfo muster = vorher;
    EXPECT_FALSE(Ausfuehren(muster, aendern, "BtnVerwerfen"));
    EXPECT_EQ(muster, vorher);

    ASSERT_TRUE(Ausfuehren(muster, aendern, "BtnUebernehmen"));
    TRMusterInfo erwartet = vorher;
    erwartet.rmiType = rmType3;
    erwartet.rmiLaenge = 125;
    erwartet.rmiHoeheO = 35;
    erwartet.rmiDynamisch = true;
    erwartet.rmiSteigungF = rstTypeJ;
    erwartet.rmiAbschnittD = 5;
    EXPECT_EQ(muster, erwartet);
}

// A section beyond its input's range is answered by the message of the range, and not taken.
TEST(RahmenMusterDlg, ValuesBeyondTheRangeShowTheRangeMessage)
{
    TDlgRahmenMuster dialog(Beispiel());
    dialog.show();
    auto *meldung = dialog.findChild<TExtDialog *>(QStringLiteral("MsgRangeError"));
    ASSERT_NE(meldung, nullptr);
    QString titel;
    QString text;
    test::Answer(*meldung, [&](TExtDlgWindow &Window) {
        titel = Window.windowTitle();
        text = Window.ShownText;
        Window.done(mrOk);
    });
    Tippe(*dialog.NIAbschnitt[2], QStringLiteral("80"));
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen -50 und 70 liegen!"))) << text.toStdString();
    EXPECT_EQ(dialog.Muster().rmiAbschnittC, 25);
}

// "Übernehmen" by its key while the length is still being typed takes the typed length.
TEST(RahmenMusterDlg, TakingOverCommitsTheNumberBeingTyped)
{
    TRMusterInfo muster = Beispiel();
    ASSERT_TRUE(Ausfuehren(
        muster,
        [](TDlgRahmenMuster &Dialog) {
            Dialog.activateWindow();
            Dialog.FIMusterLaenge->Edit()->setFocus();
            Dialog.FIMusterLaenge->Edit()->selectAll();
            QTest::keyClicks(Dialog.FIMusterLaenge->Edit(), QStringLiteral("7,5"));
            Dialog.done(mrYes);
        },
        nullptr));
    EXPECT_EQ(muster.rmiLaenge, 75);
}

// A record from a damaged file: values beyond the inputs' ranges and unknown kinds are shown
// held, and taking the dialog over untouched changes nothing.
TEST(RahmenMusterDlg, LoadingWritesNothingEvenForValuesOutsideTheRanges)
{
    TRMusterInfo fremd = Beispiel();
    fremd.rmiType = 9;
    fremd.rmiLaenge = 7000;
    fremd.rmiHoeheO = -40;
    fremd.rmiAbschnittA = 60;
    fremd.rmiSteigungB = 30;
    TRMusterInfo muster = fremd;
    ASSERT_TRUE(Ausfuehren(
        muster,
        [](TDlgRahmenMuster &Dialog) {
            EXPECT_EQ(Dialog.CBMusterTyp->currentIndex(), -1);
            EXPECT_EQ(Dialog.CBSteigung[0]->currentIndex(), -1);
            EXPECT_DOUBLE_EQ(Dialog.FIMusterLaenge->Value(), 50.0);
            EXPECT_EQ(Dialog.NIAbschnitt[0]->Value(), 50);
        },
        "BtnUebernehmen"));
    EXPECT_EQ(muster, fremd);
}

// Nothing to draw (no length, no thickness, no sections) paints and ends.
TEST(RahmenMusterDlg, AnEmptyRecordPaintsWithoutHanging)
{
    TDlgRahmenMuster dialog(TRMusterInfo {});
    dialog.resize(dialog.size());
    const QImage bild = dialog.grab().toImage();
    EXPECT_FALSE(bild.isNull());
}

// ----- the slopes -----

std::vector<QPointF> Punkte(const QPainterPath &Pfad)
{
    std::vector<QPointF> punkte;
    for (int i = 0; i < Pfad.elementCount(); ++i)
        punkte.emplace_back(Pfad.elementAt(i).x, Pfad.elementAt(i).y);
    return punkte;
}

struct SteigungsFall
{
    int32_t Art;
    bool Zurueck;
    std::vector<QPointF> Erwartet; // after the start (0, 0), in the box to (1, 1)
};

TEST(RahmenMusterSteigung, AwayAsTabledBackAsTheHalfTurn)
{
    for (const SteigungsFall &fall :
         {SteigungsFall {rstTypeA, false, {{1, 1}}},
          SteigungsFall {rstTypeB, false, {{0, 0.5}, {0.5, 1}, {1, 1}}},
          SteigungsFall {rstTypeB, true, {{0.5, 0}, {1, 0.5}, {1, 1}}},
          SteigungsFall {rstTypeC, false, {{0, 0.5}, {0.5, 0.5}, {0.5, 1}, {1, 1}}},
          SteigungsFall {rstTypeC, true, {{0.5, 0}, {0.5, 0.5}, {1, 0.5}, {1, 1}}},
          SteigungsFall {rstTypeD, false, {{0, 0.5}, {0.5, 1}, {1, 1}}},
          SteigungsFall {rstTypeD, true, {{0.5, 0}, {1, 0.5}, {1, 1}}},
          SteigungsFall {rstTypeF, true, {{1, 0}, {1, 0}, {1, 1}}},
          SteigungsFall {rstTypeJ, false, {{0, 2}, {1, -1}, {1, 1}}},
          SteigungsFall {rstTypeK, false, {{2, 0}, {-1, 1}, {1, 1}}},
          SteigungsFall {99, true, {{1, 1}}}}) {
        SCOPED_TRACE(testing::Message() << fall.Art << (fall.Zurueck ? " back" : " away"));
        QPainterPath pfad(QPointF(0, 0));
        AddSteigung(pfad, fall.Art, QPointF(0, 0), QPointF(1, 1), fall.Zurueck);
        std::vector<QPointF> erwartet {{0, 0}};
        erwartet.insert(erwartet.end(), fall.Erwartet.begin(), fall.Erwartet.end());
        EXPECT_EQ(Punkte(pfad), erwartet);
    }
}

TEST(RahmenMusterSteigung, TheTypeGivesEachSlopeItsDirection)
{
    EXPECT_EQ(SteigRichtung(rmType1, 0), srAufwaerts);
    EXPECT_EQ(SteigRichtung(rmType1, 1), srZurueckVonOben);
    EXPECT_EQ(SteigRichtung(rmType1, 2), srAbwaerts);
    EXPECT_EQ(SteigRichtung(rmType1, 3), srZurueckVonUnten);
    EXPECT_EQ(SteigRichtung(rmType2, 0), srAbwaerts);
    EXPECT_EQ(SteigRichtung(rmType2, 2), srAufwaerts);
    EXPECT_EQ(SteigRichtung(rmType3, 2), srAufwaerts);
    EXPECT_EQ(SteigRichtung(rmType4, 0), srAbwaerts);
    EXPECT_EQ(SteigRichtung(rmType4, 3), srZurueckVonUnten);
}

// ----- the section diagram -----

bool Schwarz(const QImage &Bild, int X, int Y)
{
    const QRgb p = Bild.pixel(X, Y);
    return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
}

QImage Diagramm(int32_t Typ)
{
    TRMusterInfo m = Beispiel();
    m.rmiType = Typ;
    QImage bild(456, 120, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::gray);
    QPainter painter(&bild);
    PaintMusterAbschnitte(painter, bild.rect(), m);
    return bild;
}

TEST(RahmenMusterDiagramm, LevelsAndMarksInPixels)
{
    const QImage bild = Diagramm(rmType1);
    EXPECT_EQ(bild.pixel(5, 5), qRgb(255, 255, 255));
    // Blue guides at 37, 60 and 83 where the line is not; red marks every 48 from 12 to 444.
    for (const int y : {37, 83})
        EXPECT_EQ(bild.pixel(5, y), qRgb(0, 0, 255)) << y;
    for (const int x : {12, 60, 108, 444})
        EXPECT_EQ(bild.pixel(x, 5), qRgb(255, 0, 0)) << x;
    EXPECT_EQ(bild.pixel(460 - 10, 5), qRgb(255, 255, 255));
}

struct DiagrammFall
{
    int32_t Typ;
    int ErsterBuckel;
    int ZweiterBuckel;
};

TEST(RahmenMusterDiagramm, TheBumpsGoWhereTheTypeSays)
{
    for (const DiagrammFall &fall :
         {DiagrammFall {rmType1, 37, 83}, DiagrammFall {rmType2, 83, 37},
          DiagrammFall {rmType3, 37, 37}, DiagrammFall {rmType4, 83, 83}}) {
        SCOPED_TRACE(fall.Typ);
        const QImage bild = Diagramm(fall.Typ);
        EXPECT_TRUE(Schwarz(bild, 36, 60)); // A
        EXPECT_TRUE(Schwarz(bild, 132, fall.ErsterBuckel)); // C
        EXPECT_FALSE(Schwarz(bild, 132, 60));
        EXPECT_TRUE(Schwarz(bild, 228, 60)); // E
        EXPECT_TRUE(Schwarz(bild, 324, fall.ZweiterBuckel)); // G
        EXPECT_TRUE(Schwarz(bild, 420, 60)); // I
        // Slope B, kind A: halfway up its box.
        EXPECT_TRUE(Schwarz(bild, 84, (60 + fall.ErsterBuckel) / 2));
    }
}

} // namespace
} // namespace rahmenmuster_test
} // namespace opv
