// The day cell contents frame as pictures and lists to look at: the "Rahmen" preview with three
// lines, and both forms of the content list with the kind each tick sets.
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"

#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "calfields/OPV_ZellInhalte.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTextStream>

#include <functional>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The kinds by ordinal, as the data names them.
const char *const TagInhaltNamen[TagInhaltAnzahl]
    = {"tiKomplett", "tiDatum",     "tiWoTag",      "tiFeiertag",    "tiSondertag", "tiFesttag",
       "tiKalWoche", "tiJahresTag", "tiMPhasen",    "tiMPhasenZeit", "tiMAufUnter", "tiSAufUnter",
       "tiWTermin",  "tiETermin",   "tiSZeichen",   "tiNotiz",       "tiBild",      "tiFesttagBild",
       "tiZTermin",  "tiFeierBild", "tiSonderBild", "tiNamenstag"};
// The position in this array is the ordinal cast to the kind, so a new kind has to be entered at
// its enum place. Because the size comes from the enum, a name left off at the end compiles and
// leaves a null pointer.
const char *const WKInhaltNamen[WKInhaltAnzahl]
    = {"wkiKomplett",    "wkiDatum",      "wkiWoTag",     "wkiMonat",     "wkiFeiertag",
       "wkiSondertag",   "wkiFesttag",    "wkiKalWoche",  "wkiJahresTag", "wkiMPhasen",
       "wkiMPhasenZeit", "wkiMAufUnter",  "wkiSAufUnter", "wkiTermine",   "wkiFuellungSa",
       "wkiFuellungSo",  "wkiFuellungFe", "wkiZTermine",  "wkiNamenstag"};

// Looks at Anzahl points, the last being Von + Schritt * (Anzahl - 1), and all of them must lie
// inside the picture. From (100, 60) with step (1, 0) and 100 points, x runs from 100 to 199, the
// last column of a 200 pixel wide picture. Alpha is masked out on both sides, so a colour may be
// passed with or without it.
int ZaehlePunkte(const QImage &Bild, QRgb Farbe, QPoint Von, QPoint Schritt, int Anzahl)
{
    int n = 0;
    for (int i = 0; i < Anzahl; ++i) {
        const QPoint p = Von + Schritt * i;
        n += (Bild.pixel(p) & 0xFFFFFF) == (Farbe & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

TEST(KalFeldInhaltArtifact, TheFramePreviewWithThreeLines)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    // A reference into the field: the lines set through it are in place when SetInfos loads the
    // frame.
    TTagInhaltInfo &info = feld.TagInhaltInfos().Items(tiDatum);
    info.Anzeigen = true;
    info.LinieLinks = TRahmenLinie {true, 1.0f, 0xFFFF0000};
    info.LinieOben = TRahmenLinie {true, 5.0f, 0xFF00FF00};
    info.LinieRechts = TRahmenLinie {true, 10.0f, 0xFF0000FF};
    // Switched off but given a width and a colour of its own, so a preview that ignored the flag
    // would show up in the bottom pixels.
    info.LinieUnten = TRahmenLinie {false, 3.0f, 0xFF000000};
    TFraKalFeldInhalt frame;
    frame.InitFrame(kfttTagesfeld, nullptr);
    frame.show();
    frame.SetInfos(&feld);
    frame.PCFeldInhalt->setCurrentWidget(frame.TSTagRahmen);
    // The pixel positions below are fixed for this size; with another one they would miss the
    // lines, so the test stops here.
    ASSERT_EQ(frame.PnRahmenVorschau->size(), QSize(200, 120));
    const QImage bild = frame.PnRahmenVorschau->grab().toImage();
    // Inner rectangle from (15, 15) to (185, 105): one red pixel across the left side, five
    // green ones across the top, ten blue ones across the right, none at the bottom but the
    // silver guide line, and the 5 pixel margin around the white area.
    EXPECT_EQ(ZaehlePunkte(bild, 0xFF0000, {0, 60}, {1, 0}, 100), 1);
    // The scan ends at y = 59, above the bottom guide line at 105, and so meets the top side
    // alone.
    EXPECT_EQ(ZaehlePunkte(bild, 0x00FF00, {100, 0}, {0, 1}, 60), 5);
    EXPECT_EQ(ZaehlePunkte(bild, 0x0000FF, {100, 60}, {1, 0}, 100), 10);
    EXPECT_EQ(bild.pixel(100, 105) & 0xFFFFFF, 0xC0C0C0u);
    // Five pixels outside the guide line and still within the white area.
    EXPECT_EQ(bild.pixel(100, 110) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(bild.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bild.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    const QString folder = test::ArtifactsFolder();
    // The skip comes after the pixel checks, which therefore count even when no picture is
    // written.
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/calendar-frame-preview.png")));
}

// Ticks each item in turn and writes which kind's shown flag it set.
template<class TKind, class TInfos>
void Liste(QTextStream &Aus,
           TFraKalFeldInhalt &Frame,
           TInfos &Infos,
           int Anzahl,
           const char *const *Namen,
           const std::function<void()> &Laden)
{
    // All flags go off before loading, so that every box starts unticked: setting a check state an
    // item already has reports no change, and the flag found later could be an old one.
    for (int k = 0; k < Anzahl; ++k)
        Infos.Items(TKind(k)).Anzeigen = false;
    Laden();
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_EQ(Frame.CLBInhalte->count(), Anzahl);
    for (int pos = 0; pos < Anzahl; ++pos) {
        QListWidgetItem *item = Frame.CLBInhalte->item(pos);
        item->setCheckState(Qt::Checked);
        QStringList gesetzt;
        // Searches all kinds instead of expecting kind pos, since the list has its own order:
        // position 4 of the day cell list is tiFeierBild, whose ordinal is 19. The search also
        // reveals a tick that sets more than one flag.
        for (int k = 0; k < Anzahl; ++k)
            if (Infos.Items(TKind(k)).Anzeigen)
                gesetzt << QString::fromLatin1(Namen[k]);
        EXPECT_EQ(gesetzt.size(), 1) << pos;
        Aus << pos << '\t' << gesetzt.join(QLatin1Char(',')) << '\t' << item->text() << '\n';
        // Takes the flag back, so the next position again finds just its own.
        item->setCheckState(Qt::Unchecked);
    }
}

TEST(KalFeldInhaltArtifact, TheContentListsOfBothForms)
{
    QString text;
    QTextStream aus(&text);
    {
        // The frame is declared after the field it shows and is therefore destroyed before it; the
        // block ends both before the second form starts.
        TFeldKalender feld(nullptr, 0, 0, nullptr);
        TFraKalFeldInhalt frame;
        frame.InitFrame(kfttTagesfeld, nullptr);
        frame.show();
        aus << "# Tagesfeld (grid field): position, kind, caption\n";
        // The kind has to be named, as no parameter of Liste mentions it and it can't be deduced.
        Liste<TTagInhalt>(aus, frame, feld.TagInhaltInfos(), TagInhaltAnzahl, TagInhaltNamen,
                          [&] { frame.SetInfos(&feld); });
    }
    {
        TFeldWochenKal feld(nullptr, nullptr, 0, 0);
        TFraKalFeldInhalt frame;
        frame.InitFrame(kfttDatumOben, nullptr);
        frame.show();
        aus << "# Datumszeile (week calendar): position, kind, caption\n";
        // The flags are read from the same contents object that SetInfos receives as its second
        // argument; with another one the ticks would not be found.
        Liste<TWKInhalt>(aus, frame, feld.FDatOInhalte.InhaltInfos(), WKInhaltAnzahl, WKInhaltNamen,
                         [&] { frame.SetInfos(&feld, &feld.FDatOInhalte); });
    }
    // The text is read directly from here on, so whatever the stream still holds must be in it
    // first.
    aus.flush();
    EXPECT_TRUE(text.contains(QStringLiteral("4\ttiFeierBild\tBild zu Feiertag\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("3\twkiKalWoche\tKalenderwoche\n")));
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QFile datei(folder + QStringLiteral("/calendar-content-lists.txt"));
    // Opened without the text flag, so line ends stay a single \n on every platform and the files
    // compare equal.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(text.toUtf8());
}

} // namespace
} // namespace opv
