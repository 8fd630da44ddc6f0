/*
 * Checks the tab-separated export of appointments in stages: the text with its column choices, its
 * encoding, the writing of the file, and the form that starts it all. The text tests build
 * appointments with Termin and hand bare pointers to Export, so the owning pointers have to
 * outlive that call. The round trip fills the shared collection from Erzeuge, exports it, reads
 * the bytes back through the import and exports the result again. The form tests set a callback
 * that supplies the file name before they click the button, then look at the bytes written or at
 * the message shown.
 */
#include "dialogs/data/OPV_TextExport.h"

#include "DatenDlgTestSupport.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/OrvControls.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"
#include "dialogs/data/OPV_TextExportDlg.h"
#include "dialogs/data/OPV_TextImport.h"
#include "support/VollerOrdner.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

// The appointment belongs to the returned pointer and is not added to the collection here; a
// caller that wants it there has to release it, as the round trip does.
std::unique_ptr<TETerminInfo> Termin(const QString &Text,
                                     TDateTime Beginn,
                                     TDateTime Ende,
                                     bool Ganztaegig = false,
                                     bool EndeOffen = false)
{
    auto termin = std::make_unique<TETerminInfo>(StandardGruppe());
    termin->FText = Text;
    termin->FBeginn = Beginn;
    termin->FEnde = Ende;
    termin->FGanztaegig = Ganztaegig;
    termin->FEndeOffen = EndeOffen;
    return termin;
}

// Lets a test write the appointments and the settings as braced lists: {} as the second argument
// means default settings, {} as the first means no appointments.
QString Export(const std::vector<const TETerminInfo *> &Termine, const TTextExportEinstellung &E)
{
    return TextExportText(Termine, E);
}

// With the form's defaults: the names line, text, date and time of begin and end, and the
// all-day column in "Ein / Aus"; CR LF after every line.
TEST(TextExport, DefaultColumns)
{
    const auto arzt = Termin(QStringLiteral("Arzt"), Am(2027, 3, 3, 10), Am(2027, 3, 3, 11, 30));
    EXPECT_EQ(Export({arzt.get()}, {}),
              QStringLiteral("Text\tBeginnt am\tBeginnt um\tEndet am\tEndet um\tGanztägig\r\n"
                             "Arzt\t03.03.2027\t10:00:00\t03.03.2027\t11:30:00\tAus\r\n"));
}

TEST(TextExport, ColumnChoicesWordPairsAndSplitTexts)
{
    const auto arzt = Termin(QStringLiteral("Arzt"), Am(2027, 3, 3, 10), Am(2027, 3, 3, 11, 30));
    // Runs past midnight, so the begin and end dates differ and a swapped date column would show.
    const auto verein = Termin(QStringLiteral("Treffen / Verein"), Am(2027, 3, 4, 18, 0),
                               Am(2027, 3, 5, 1, 15), false, true);
    const auto feiertag = Termin(QStringLiteral("Feiertag"), Am(2027, 3, 6), Am(2027, 3, 6), true);
    // As the export ends with CR LF, the split leaves an empty last element: a names line and one
    // appointment give three elements.
    const auto zeilen = [](const QString &text) {
        return text.split(QStringLiteral("\r\n"));
    };
    // Was names the case in a failure message. The pointer does not own its appointment, which
    // lives in the test body.
    struct Fall
    {
        const char *Was;
        TTextExportEinstellung E;
        const TETerminInfo *Termin;
        const char *Zeile;
    };
    // Pair 6 writes nothing for "no", so the line of a timed appointment ends in a tab with an
    // empty last column.
    TTextExportEinstellung ok;
    ok.GanztaegigPaar = 6;
    TTextExportEinstellung teilen;
    teilen.TextTeilen = true;
    // Date and time share one column here, and a time of 00:00 is left out: the holiday shows just
    // 06.03.2027. Pair 5 gives On and Off for the open end, while the all-day column keeps its own
    // default pair, Ein and Aus.
    TTextExportEinstellung einFeld;
    einFeld.BeginnZwei = false;
    einFeld.EndeZwei = false;
    einFeld.EndeOffen = true;
    einFeld.EndeOffenPaar = 5;
    TTextExportEinstellung ohneEnde;
    ohneEnde.Ende = false;
    ohneEnde.Ganztaegig = false;
    ohneEnde.Feldnamen = false;
    // Copied after TextTeilen was set, so splitting is still requested. The expected line
    // nevertheless has a single text column: a separator of nothing but a blank turns the split
    // off, although the text contains blanks.
    TTextExportEinstellung leererTrenner = teilen;
    leererTrenner.Trenner = QStringLiteral(" ");
    const Fall faelle[] = {
        {"OK / (nichts)", ok, arzt.get(), "Arzt\t03.03.2027\t10:00:00\t03.03.2027\t11:30:00\t"},
        {"split", teilen, verein.get(),
         "Treffen\tVerein\t04.03.2027\t18:00:00\t05.03.2027\t01:15:00\tAus"},
        {"split without separator", teilen, arzt.get(),
         "Arzt\t\t03.03.2027\t10:00:00\t03.03.2027\t11:30:00\tAus"},
        {"blank separator", leererTrenner, verein.get(),
         "Treffen / Verein\t04.03.2027\t18:00:00\t05.03.2027\t01:15:00\tAus"},
        {"one field", einFeld, verein.get(),
         "Treffen / Verein\t04.03.2027 18:00:00\t05.03.2027 01:15:00\tAus\tOn"},
        {"midnight alone", einFeld, feiertag.get(), "Feiertag\t06.03.2027\t06.03.2027\tEin\tOff"},
        {"no end", ohneEnde, arzt.get(), "Arzt\t03.03.2027\t10:00:00"},
    };
    for (const Fall &fall : faelle) {
        const QStringList text = zeilen(Export({fall.Termin}, fall.E));
        // The names line, if there is one, takes index 0 and moves the appointment to index 1.
        const int zeile = fall.E.Feldnamen ? 1 : 0;
        // Guards the index used next and asks for the empty element behind the last CR LF: with
        // names the size must exceed 2, without them 1.
        ASSERT_GT(text.size(), zeile + 1) << fall.Was;
        EXPECT_EQ(text[zeile], QString::fromUtf8(fall.Zeile)) << fall.Was;
        EXPECT_TRUE(text.last().isEmpty()) << fall.Was; // CR LF after the last line too
    }
    // With no appointments the names line is still written, and its columns follow the settings:
    // splitting turns Text into Text1 and Text2.
    EXPECT_EQ(
        zeilen(Export({}, teilen)).first(),
        QStringLiteral("Text1\tText2\tBeginnt am\tBeginnt um\tEndet am\tEndet um\tGanztägig"));
    EXPECT_EQ(zeilen(Export({}, einFeld)).first(),
              QStringLiteral("Text\tBeginn\tEnde\tGanztägig\tEnde offen"));
}

// A tab, CR or LF inside a text would shift the columns: each is written as a blank.
TEST(TextExport, BreaksAndTabsInsideATextBecomeBlanks)
{
    // CR and LF are replaced one by one, not as a pair, so the break in the middle becomes two
    // blanks and the final LF leaves one blank before the column's tab.
    const auto termin
        = Termin(QStringLiteral("Zeile 1\r\nZeile\t2\n"), Am(2027, 3, 3, 10), Am(2027, 3, 3, 11));
    TTextExportEinstellung e;
    e.Feldnamen = false;
    const QString text = Export({termin.get()}, e);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zeile 1  Zeile 2 \t03.03.2027")));
    // Six columns need five tabs; a sixth would be the one from inside the text.
    EXPECT_EQ(text.count(QLatin1Char('\t')), 5);
}

TEST(TextExport, Windows1252WhenEveryCharacterFitsElseUtf8WithMark)
{
    EXPECT_EQ(TextExportBytes(QStringLiteral("plain")), QByteArray("plain"));
    // FC is the ü and 80 the euro sign in Windows-1252. The hex escape ends before the r, which is
    // no hex digit.
    EXPECT_EQ(TextExportBytes(QStringLiteral("Jürgen zahlt 5 €")),
              QByteArray("J\xFCrgen zahlt 5 \x80"));
    EXPECT_EQ(TextExportBytes(QStringLiteral("Встреча")),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("Встреча").toUtf8());
    // "Ã¤" in Windows-1252 is C3 A4, the UTF-8 of "ä": the import would read that.
    EXPECT_EQ(TextExportBytes(QStringLiteral("Ã¤")),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ã¤").toUtf8());
    // Whichever encoding was chosen, the import's decoder has to recognise it from the bytes
    // alone.
    for (const QString &text : {QStringLiteral("Jürgen zahlt 5 €"), QStringLiteral("Встреча"),
                                QStringLiteral("Ã¤"), QStringLiteral("plain")})
        EXPECT_EQ(TextImportDekodieren(TextExportBytes(text)), text);
}

TEST(TextExport, AnUnwritableFileIsToldAndTheOldOneStays)
{
    QTemporaryDir ordner;
    // The subfolder "fehlt" is never created, so the path has no folder to write into.
    QString fehler;
    EXPECT_FALSE(TextExportSchreiben(ordner.filePath(QStringLiteral("fehlt/export.txt")),
                                     QByteArray("x"), fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("kann nicht geschrieben werden")));
    // A folder in the file's place: nothing is written, the folder stays.
    const QString platz = ordner.filePath(QStringLiteral("export.txt"));
    ASSERT_TRUE(QDir().mkpath(platz));
    EXPECT_FALSE(TextExportSchreiben(platz, QByteArray("x"), fehler));
    EXPECT_TRUE(QFileInfo(platz).isDir());
    const QString alt = ordner.filePath(QStringLiteral("alt.txt"));
    ASSERT_TRUE(TextExportSchreiben(alt, QByteArray("eins"), fehler));
    // The second write has to replace the first: appending would leave "einszwei".
    ASSERT_TRUE(TextExportSchreiben(alt, QByteArray("zwei"), fehler));
    QFile datei(alt);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("zwei"));
}

// Generated appointments: umlauts, the euro sign, Cyrillic, quotation marks, some texts in two
// parts, all-day and open-ended ones, at whole seconds.
std::vector<std::unique_ptr<TETerminInfo>> Erzeuge(int Anzahl, bool MitKyrillisch)
{
    static const char *const woerter[] = {"Arzt",  "Müller", "Straße", "€ 20",    "\"Zitat\"",
                                          "Übung", "Köln",   "Café",   "O'Brien", "Größe"};
    static const char *const kyrillisch[] = {"Встреча", "Берлин", "Офис"};
    std::vector<std::unique_ptr<TETerminInfo>> termine;
    // A fixed start value gives the same sequence of numbers on each run, so a failure can be
    // repeated. The unsigned multiplication wraps around at 32 bits, which is well defined.
    uint32_t zustand = 12345;
    const auto zufall = [&zustand](uint32_t bereich) {
        zustand = zustand * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short period, so they are shifted out
        // before the remainder is taken.
        return (zustand >> 8) % bereich;
    };
    for (int i = 0; i < Anzahl; ++i) {
        // The number keeps any two texts apart, so that the collection's order is one order.
        QString text = QString::fromUtf8(woerter[zufall(10)]) + QLatin1Char(' ')
            + QString::fromUtf8(woerter[zufall(10)]) + QLatin1Char(' ') + QString::number(i);
        // The flag is tested first, so without Cyrillic no number is drawn here and the two kinds
        // of list differ in more than the added words.
        if (MitKyrillisch && zufall(4) == 0)
            text += QLatin1Char(' ') + QString::fromUtf8(kyrillisch[zufall(3)]);
        if (zufall(3) == 0)
            text += QStringLiteral(" / ") + QString::fromUtf8(woerter[zufall(10)]);
        const TDateTime tag = Am(2027, 1, 1) + zufall(700);
        // A TDateTime counts in days, so one second is 1 / 86400; begin falls on a whole second of
        // its day.
        const TDateTime beginn = tag + zufall(86400) / 86400.0;
        // The extra second keeps the end after the begin even when 0 is drawn; the largest draw,
        // 259199, gives exactly three days.
        const TDateTime ende = beginn + zufall(3 * 86400) / 86400.0 + 1 / 86400.0;
        auto termin = Termin(text, beginn, ende, zufall(5) == 0, zufall(7) == 0);
        termine.push_back(std::move(termin));
    }
    return termine;
}

// Exported with every word pair, the text split or not, begin and end in one or two columns,
// and imported into an empty group: the same appointments (split texts joined by " / ");
// and what was imported exports to the very same bytes.
TEST(TextExport, RoundTripsThroughTheImport)
{
    test::TDatenDlgUmgebung umgebung;
    // With Cyrillic the export needs UTF-8 with the mark, without it everything fits Windows-1252,
    // so both ways of decoding are run.
    for (const bool kyrillisch : {true, false}) {
        for (std::unique_ptr<TETerminInfo> &termin : Erzeuge(500, kyrillisch))
            ETermine().AddInfo(termin.release());
        // Read back from the collection instead of kept in the order of generation, because the
        // imported appointments are compared with these by index.
        std::vector<const TETerminInfo *> alle;
        for (int32_t i = 0; i < ETermine().Count(); ++i)
            alle.push_back(ETermine().GetInfo(i));
        // Both yes/no columns use the same pair; 7 pairs, split or not, and one or two columns
        // make 28 exports per list.
        for (int32_t paar = 0; paar < 7; ++paar)
            for (const bool teilen : {false, true})
                for (const bool zwei : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "pair " << paar << " split " << teilen << " two " << zwei);
                    TTextExportEinstellung e;
                    e.TextTeilen = teilen;
                    e.BeginnZwei = zwei;
                    e.EndeZwei = zwei;
                    e.GanztaegigPaar = paar;
                    e.EndeOffen = true;
                    e.EndeOffenPaar = paar;
                    const QByteArray bytes = TextExportBytes(Export(alle, e));
                    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), kyrillisch);
                    TTerminGruppe *leer = TerminGruppen().AddGruppe(QStringLiteral("Leer"));
                    TTextImportFormat format;
                    const QStringList records
                        = TextImportRecords(TextImportDekodieren(bytes), format);
                    // The columns are assigned from the names line alone, with no choice made by
                    // hand, so this depends on Feldnamen being on by default. Each call needs the
                    // result of the one before, and all share the same format.
                    const TTextImportQuellen q
                        = TextImportVorwahl(TextImportFeldNamen(records, format));
                    ASSERT_EQ(TextImportParsen(records, format, q, leer), 500);
                    ASSERT_EQ(ETermineImport().Count(), 500);
                    std::vector<const TETerminInfo *> wieder;
                    for (int32_t i = 0; i < 500; ++i) {
                        const TETerminInfo &a = *alle[size_t(i)];
                        const TETerminInfo &b = *ETermineImport().GetInfo(i);
                        // Split texts come back joined by " / ", as they were made.
                        ASSERT_EQ(b.FText, a.FText) << i;
                        // 1e-8 days is just under a millisecond: enough for rounding in the sum of
                        // date and time, far too little to hide a wrong second. All-day
                        // appointments have to keep their times as well.
                        ASSERT_NEAR(b.FBeginn, a.FBeginn, 1e-8) << i;
                        ASSERT_NEAR(b.FEnde, a.FEnde, 1e-8) << i;
                        ASSERT_EQ(b.FGanztaegig, a.FGanztaegig) << i;
                        ASSERT_EQ(b.FEndeOffen, a.FEndeOffen) << i;
                        wieder.push_back(&b);
                    }
                    // wieder points into the import collection, so this export has to come before
                    // the Clear below. The collection is emptied before the group it was read into
                    // is deleted.
                    EXPECT_EQ(TextExportBytes(Export(wieder, e)), bytes);
                    ETermineImport().Clear();
                    TerminGruppen().DelGruppe(leer);
                }
        // Without this the second list would be added to the first and the counts of 500 would
        // fail.
        ETermine().Clear();
    }
}

// The form writes only what its list shows checked.
TEST(TextExportForm, WritesTheCheckedEntriesOfTheList)
{
    test::TDatenDlgUmgebung umgebung;
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Vorbei"), Am(2026, 6, 1, 10),
                      Am(2026, 6, 1, 11));
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Bald"), Am(2026, 7, 1, 10),
                      Am(2026, 7, 1, 11));
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Später"), Am(2026, 8, 1, 10),
                      Am(2026, 8, 1, 11));
    TTerminGruppe *andere = TerminGruppen().AddGruppe(QStringLiteral("Andere"));
    test::NeuerTermin(andere, QStringLiteral("Fremd"), Am(2026, 7, 2, 10), Am(2026, 7, 2, 11));
    TFrmTextExport form;
    form.Lade(StandardGruppe());
    // Four appointments exist, but the one in the other group is not offered.
    EXPECT_EQ(form.FraTerminFilter->LBTermine->count(), 3);
    EXPECT_TRUE(form.BtnExport->isEnabled());
    // Past ones hidden by the conditions, one unchecked by hand.
    form.FraTerminFilter->RBNurTermine->click();
    ASSERT_EQ(form.FraTerminFilter->LBTermine->count(), 2);
    // Row 1 is "Später", which leaves "Bald" as the only checked entry.
    form.FraTerminFilter->LBTermine->item(1)->setCheckState(Qt::Unchecked);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("termine.txt"));
    // Answers in place of a file dialog, so the click below runs through without a user. It
    // returns datei by reference capture, which therefore has to live until after the click.
    SetDateiWahl([&](QWidget *, const TDateiAuswahl &auswahl) {
        EXPECT_EQ(auswahl.Titel, QStringLiteral("Export in Textdatei speichern ..."));
        EXPECT_TRUE(auswahl.Speichern);
        return datei;
    });
    form.BtnExport->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    // Compared as raw bytes: the names line carries the ä as E4, so this file is Windows-1252
    // without a mark.
    EXPECT_EQ(gelesen.readAll(),
              QByteArray("Text\tBeginnt am\tBeginnt um\tEndet am\tEndet um\tGanzt\xE4gig\r\n"
                         "Bald\t01.07.2026\t10:00:00\t01.07.2026\t11:00:00\tAus\r\n"));
    // With nothing checked there is nothing to export.
    form.FraTerminFilter->LBTermine->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(form.BtnExport->isEnabled());
}

class TextExportFormVoll : public ::testing::TestWithParam<test::TVollArt>
{
};

// "Exportieren" onto a full disk: the message says so and why, the form stays open and the
// previous export is kept whole.
TEST_P(TextExportFormVoll, AnExportThatCannotBeWrittenIsToldAndThePreviousFileStays)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    test::TDatenDlgUmgebung umgebung;
    test::TMeldungen meldungen;
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Bald"), Am(2026, 7, 1, 10),
                      Am(2026, 7, 1, 11));
    TFrmTextExport form;
    form.Lade(StandardGruppe());
    const QString datei = ordner.Pfad(QStringLiteral("termine.txt"));
    SetDateiWahl([&datei](QWidget *, const TDateiAuswahl &) { return datei; });
    // The callback makes the attempt and returns true if no message appeared, that is, if the form
    // treated the export as done. The text passed along is the previous export.
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("termine.txt"), "Text\r\nAltes\r\n", [&] {
              form.BtnExport->click();
              return meldungen.Texte.isEmpty();
          });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_NE(form.result(), QDialog::Accepted);
    // Exactly one message, and the check has to stop here if there is none, as the next line reads
    // the first.
    ASSERT_EQ(meldungen.Texte.size(), 1);
    // Only the start is compared, since the reason after "Grund: " may differ between the kinds of
    // full folder.
    EXPECT_TRUE(meldungen.Texte[0].startsWith(
        QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden!\nGrund: ").arg(datei)))
        << meldungen.Texte[0].toStdString();
}

// Runs the test above once for each of the two ways in which writing runs out of room.
INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         TextExportFormVoll,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

} // namespace
} // namespace opv
