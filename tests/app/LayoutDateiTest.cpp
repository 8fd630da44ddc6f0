/*
 * Tests the way of a layout file through saving, opening, refusing and backing up, and the naming
 * rules around it. The fixture owns one calendar, one field collection and the layout object that
 * works on both, and connects them to the editor's globals; messages land in a list instead of a
 * window. Most checks compare bytes: of files on disk, or of the open document written to memory
 * before and after an operation. Damaged and older files are put together by hand from typed
 * values, so their order must follow the reader's.
 */
#include "app/LayoutDatei.h"

#include "app/PreviewImage.h"
#include "base/Clock.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ColorDlg.h"
#include "document/EditorState.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "support/StreamBytes.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace opv {
namespace {

// Stands in for a printer and stays landscape, so saved bytes do not depend on the machine.
class TDateiTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The program's one document and field collection, a data folder of its own, and messages
// caught by the hook.
class LayoutDateiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        CreateGPTextures();
        CreateStrukturen();
        // Both kinds of field in the sample layout must be registered before a file containing
        // them is read.
        RegisterFeldKalender();
        RegisterFeldText();
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        FAltOptionen = Optionen();
        Optionen().RootPath = FOrdner.path() + QStringLiteral("/");
        // An empty history lets the tests compare it with exactly the paths they saved.
        Optionen().History.clear();
        // Backups are off unless a test asks for them, so a plain save leaves no ".pvbak".
        Optionen().BackupFile = false;
        QDir().mkpath(LayoutsFolder());
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        // The lookup by day points into the days just freed.
        FTHFeiertage().Clear();
        FeierBilder().Clear();
        SetLayoutMeldungHook([this](const TLayoutMeldung &m) { FMeldungen.push_back(m); });
    }
    void TearDown() override
    {
        // The hook refers to this fixture, so it goes before the members do.
        SetLayoutMeldungHook({});
        // The fields are cleared while the globals still point at the calendar and the collection.
        FDatei.ClearLayout();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        Optionen() = FAltOptionen;
        // The change flag is shared by the process and would otherwise carry over into the next
        // test.
        SetLayoutGeaendert(false);
    }

    // Three calendar pages (one design per month of a quarter), the title page: a month grid
    // on page 0, a text field on the title page, a second layer on page 1.
    void BaueLayout()
    {
        FKalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout3));
        FKalender.Zeitraum().FAnfangJahr = 2027;
        // The end of the period is derived from its start, so it is updated after the year is set.
        FKalender.Zeitraum().UpdateKalenderEnde();
        TKalenderSeite *seite0 = FKalender.GetKalenderSeite(0);
        ASSERT_NE(seite0, nullptr);
        auto gitter = std::make_unique<TFeldKalender>(seite0->Bereich1(), 100, 300, nullptr);
        gitter->FKalenderType = ktMonatBlock1;
        // Runs after the calendar type is set and before the size, so the width and height below
        // are the ones that stay.
        gitter->StandardWerte();
        gitter->SetWidth(2700);
        gitter->SetHeight(1500);
        gitter->EndChanging();
        seite0->Layers()->GetLayer(0)->AddFeld(FFelder.Add(std::move(gitter)));
        TKalenderSeite *titel = FKalender.Titelseite();
        auto text = std::make_unique<TFeldText>(titel->Bereich1(), nullptr, 400, 200);
        text->SetWidth(1800);
        text->SetHeight(300);
        text->SetText(QStringLiteral("Wandkalender 2027"));
        text->EndChanging();
        titel->Layers()->GetLayer(0)->AddFeld(FFelder.Add(std::move(text)));
        TKalenderSeite *seite1 = FKalender.GetKalenderSeite(1);
        ASSERT_NE(seite1, nullptr);
        seite1->Layers()->AddNewLayer(seite1->Layers()->GetNextID(), QStringLiteral("Oben"));
        // Two panel entries with different states, so that reading them back can be told from an
        // empty list.
        FDatei.PanelZustand.Listen[2]
            = {{QStringLiteral("FraLageGroesse"), true}, {QStringLiteral("FraSchatten"), false}};
    }

    // The open document as a file without preview: what must not change.
    QByteArray Dokument() const
    {
        TMemoryStream stream;
        FDatei.Write(stream, false);
        return stream.Bytes();
    }

    // Gives the name as passed: SaveLayout wants it without an extension, ReadLayout with one.
    QString Pfad(const QString &name) const { return FOrdner.path() + QLatin1Char('/') + name; }

    QTemporaryDir FOrdner;
    TLayoutKalender FKalender {nullptr, kfDIN_A4_Querformat, std::make_shared<TDateiTestDrucker>()};
    TOPVFelder FFelder {nullptr};
    // Built from the calendar and the collection, so it has to be declared after them.
    TLayoutDatei FDatei {FKalender, FFelder};
    std::vector<TLayoutMeldung> FMeldungen;
    TOptionen FAltOptionen;
};

TEST_F(LayoutDateiTest, WriteReadWriteGivesTheSameBytes)
{
    BaueLayout();
    const QString erster = Pfad(QStringLiteral("Erster"));
    ASSERT_TRUE(FDatei.SaveLayout(erster));
    const QByteArray bytes = test::ReadFile(erster + QStringLiteral(".pvl"));

    // The frame's head read by the value reader alone.
    test::ReadFrom(bytes, [](TReader &r) {
        EXPECT_EQ(r.ReadString(), QStringLiteral("@@OPV-PVL@@"));
        EXPECT_EQ(r.ReadInteger(), 23);
        EXPECT_EQ(r.ReadInteger(), 32);
        EXPECT_TRUE(r.ReadBoolean());
        // The preview follows its flag as one binary value; only its kind is looked at here.
        EXPECT_EQ(r.NextValue(), vaBinary);
    });

    // Starts from an empty document, so the counts after reading can only come from the file.
    FDatei.NeuesLayout();
    ASSERT_EQ(FFelder.Count(), 0);
    ASSERT_TRUE(FDatei.ReadLayout(erster + QStringLiteral(".pvl"), false));
    EXPECT_TRUE(FMeldungen.empty());
    EXPECT_EQ(FFelder.Count(), 2);
    EXPECT_EQ(FKalender.GetBlatt(0)->AnzSeiten(), 3);
    EXPECT_EQ(FKalender.GetKalenderSeite(1)->Layers()->Count(), 2);
    EXPECT_EQ(FDatei.LayoutName, QStringLiteral("Erster"));
    EXPECT_EQ(FDatei.PanelZustand.Listen[2].size(), 2u);

    const QString zweiter = Pfad(QStringLiteral("Zweiter"));
    ASSERT_TRUE(FDatei.SaveLayout(zweiter));
    // The two files were saved under different names and at different moments, yet must be equal;
    // nothing of either may enter the bytes.
    EXPECT_EQ(test::ReadFile(zweiter + QStringLiteral(".pvl")), bytes);
    // The save writes to a ".~pvl" file beside the target, which must be gone once the save is
    // done.
    EXPECT_FALSE(QFileInfo::exists(zweiter + QStringLiteral(".~pvl")));
}

TEST_F(LayoutDateiTest, ADamagedFileLeavesTheOpenDocumentAndSaysWhy)
{
    BaueLayout();
    const QString quelle = Pfad(QStringLiteral("Quelle"));
    ASSERT_TRUE(FDatei.SaveLayout(quelle));
    const QByteArray gut = test::ReadFile(quelle + QStringLiteral(".pvl"));
    const QByteArray vorher = Dokument();
    const QStringList history = Optionen().History;

    QByteArray fremd = gut;
    // One changed byte inside the leading marker is enough to make the file a foreign one.
    fremd[3] = 'X';
    const QByteArray kopf
        = test::Written([](TWriter &w) { w.WriteString(QStringLiteral("@@OPV-PVL@@")); });
    // One above the layout version that this program writes, 23, with a valid file version behind
    // it.
    const QByteArray neuerLv
        = kopf + test::Written([](TWriter &w) { w.WriteInteger(24), w.WriteInteger(32); });
    // Here the layout version fits and the file version is one too high, 33 against 32, so both
    // numbers have to be checked.
    const QByteArray neuerFv
        = kopf + test::Written([](TWriter &w) { w.WriteInteger(23), w.WriteInteger(33); });
    struct TFall
    {
        const char *Name;
        QByteArray Bytes;
        QString Titel;
        QString ImText;
    };
    const QString layoutTitel = QStringLiteral("Falsche Layout-Version");
    const QString lesenTitel = QStringLiteral("Fehler beim Lesen der Layout-Datei:");
    std::vector<TFall> faelle = {
        {"leer", QByteArray(), layoutTitel,
         QStringLiteral("Die angegeben Datei ist keine Plenvo-Layoutdatei!")},
        {"fremd", fremd, layoutTitel,
         QStringLiteral("Die angegeben Datei ist keine Plenvo-Layoutdatei!")},
        {"lv24", neuerLv, layoutTitel,
         QStringLiteral("Die Datei wurde von einer höheren Programmversion erzeugt!")},
        {"fv33", neuerFv, layoutTitel,
         QStringLiteral("Die Datei wurde von einer höheren Programmversion erzeugt!")},
    };
    // Cut in the preview, in the pools, in the document's record and in the fields.
    for (const qsizetype laenge : {qsizetype(30), gut.size() / 3, gut.size() / 2,
                                   gut.size() * 3 / 4, gut.size() - 40, gut.size() - 1}) {
        // No title is given, because the place of the cut decides which of the two errors is
        // reported.
        faelle.push_back({"gekuerzt", gut.left(laenge), QString(), QString()});
    }
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.Name) + " " + std::to_string(fall.Bytes.size()));
        const QString pfad = Pfad(QStringLiteral("Kaputt.pvl"));
        test::WriteFile(pfad, fall.Bytes);
        FMeldungen.clear();
        EXPECT_FALSE(FDatei.ReadLayout(pfad, false));
        // One message for each refused file: neither silence nor a second one from a fallback.
        ASSERT_EQ(FMeldungen.size(), 1u);
        if (!fall.Titel.isEmpty()) {
            EXPECT_EQ(FMeldungen[0].Titel, fall.Titel);
            EXPECT_TRUE(FMeldungen[0].Text.startsWith(
                QStringLiteral("Die angegebene Datei kann nicht verarbeitet werden!\n\nGrund: ")
                + fall.ImText))
                << FMeldungen[0].Text.toStdString();
        } else {
            // A short file may fail in the version check or later in the contents; either title is
            // accepted.
            EXPECT_TRUE(FMeldungen[0].Titel == layoutTitel || FMeldungen[0].Titel == lesenTitel)
                << FMeldungen[0].Titel.toStdString();
        }
        EXPECT_TRUE(FMeldungen[0].Text.endsWith(
            QStringLiteral("Das geöffnete Layout bleibt unverändert.")));
        // Compares the whole document, since a cut near the end is only noticed after much of the
        // file has been read.
        EXPECT_EQ(Dokument(), vorher);
        EXPECT_EQ(FFelder.Count(), 2);
        // Name and history still belong to the layout saved above, not to the file that failed.
        EXPECT_EQ(FDatei.LayoutName, QStringLiteral("Quelle"));
        EXPECT_EQ(Optionen().History, history);
    }

    // A file that cannot be opened says nothing.
    FMeldungen.clear();
    EXPECT_FALSE(FDatei.ReadLayout(Pfad(QStringLiteral("fehlt.pvl")), false));
    EXPECT_TRUE(FMeldungen.empty());
    // The silent case can still be told apart by the caller through this result.
    EXPECT_EQ(FDatei.LetztesErgebnis(), leNichtGeoeffnet);
    EXPECT_EQ(Dokument(), vorher);
}

// Where the picture pool stands: before the holidays from file version 21 on, after the holiday
// pictures at file version 20, nowhere before layout version 17. The pool's owner reads a marker
// there; the document after it is left out, so every file ends in a read error.
TEST_F(LayoutDateiTest, ThePicturePoolStandsWhereTheVersionsPutIt)
{
    struct TFall
    {
        int32_t Lv;
        int32_t Fv;
        bool PoolVorFeiertagen;
        bool PoolNachBildern;
    };
    // Covers both sides of each limit: 21 is the first file version with the pool before the
    // holidays, 20 the last with it after the pictures, and 16 has no pool.
    const TFall faelle[] = {{23, 32, true, false},
                            {23, 21, true, false},
                            {23, 20, false, true},
                            {16, 16, false, false}};
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.Lv) + "/" + std::to_string(fall.Fv));
        const QByteArray bytes = test::Written([&](TWriter &w) {
            w.WriteString(QStringLiteral("@@OPV-PVL@@"));
            w.WriteInteger(fall.Lv);
            // Before layout version 17 the file carries a single version number, so the case 16/16
            // writes only one 16.
            if (fall.Lv >= 17)
                w.WriteInteger(fall.Fv);
            // No preview, so the next section follows at once.
            w.WriteBoolean(false);
            // Each section appears from its own file version on. For 23/21 only the textures come
            // before the pool marker, as 21 lies below 25, 28 and 29.
            if (fall.Fv >= 29)
                WriteUsedColors(w);
            if (fall.Fv >= 28)
                FDatei.PanelZustand.Write(w);
            GPTextures()->Write(w);
            if (fall.Fv >= 25)
                Strukturen()->Write(w);
            if (fall.PoolVorFeiertagen)
                w.WriteString(QStringLiteral("POOL"));
            if (fall.Lv >= 17) {
                Feiertage().WriteLayout(w);
                FeierBilder().Write(w);
            }
            if (fall.PoolNachBildern)
                w.WriteString(QStringLiteral("POOL"));
            // Stands where the document would begin and makes the read fail after the part under
            // test.
            w.WriteInteger(-1);
        });
        const QString pfad = Pfad(QStringLiteral("Pool.pvl"));
        test::WriteFile(pfad, bytes);
        QStringList gelesen;
        // Replaces the pool's own reader with one that takes a single string. Called at the wrong
        // place, it would meet another value and the list would not match. It is set in each round
        // because it refers to that round's list.
        FDatei.BilderPool.Read = [&](TReader &r) {
            gelesen << r.ReadString();
        };
        FMeldungen.clear();
        EXPECT_FALSE(FDatei.ReadLayout(pfad, false));
        // The read error shows that the versions were accepted and the reader got as far as the
        // contents.
        EXPECT_EQ(FDatei.LetztesErgebnis(), leLesefehler);
        if (fall.PoolVorFeiertagen || fall.PoolNachBildern)
            EXPECT_EQ(gelesen, QStringList({QStringLiteral("POOL")}));
        else
            EXPECT_TRUE(gelesen.isEmpty());
    }
}

// Ways a save can fail; each leaves the previous file and no temporary file.
TEST_F(LayoutDateiTest, AFailedSaveKeepsThePreviousFile)
{
    BaueLayout();
    const QString pfad = Pfad(QStringLiteral("Bleibt"));
    ASSERT_TRUE(FDatei.SaveLayout(pfad));
    const QByteArray alt = test::ReadFile(pfad + QStringLiteral(".pvl"));
    // The document now differs from the file, so a save that went through by mistake would show in
    // the bytes.
    FKalender.GetKalenderSeite(2)->Layers()->AddNewLayer(7, QStringLiteral("Neu"));

    // The disk refuses more than a few bytes (as a full disk would).
    {
        SetLayoutGeaendert(true);
        Optionen().History.clear();
        FMeldungen.clear();
        // Writing past the size limit raises this signal, which ends the process by default;
        // ignored, the write returns an error instead.
        const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit altesLimit {};
        getrlimit(RLIMIT_FSIZE, &altesLimit);
        rlimit limit = altesLimit;
        // Only the soft limit is lowered, to 1000 bytes, so the old value can be restored
        // afterwards.
        limit.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool gespeichert = FDatei.SaveLayout(pfad);
        // Limit and signal are put back before the checks, so that nothing the test framework
        // writes is cut off.
        setrlimit(RLIMIT_FSIZE, &altesLimit);
        std::signal(SIGXFSZ, altesSignal);
        EXPECT_FALSE(gespeichert);
        ASSERT_EQ(FMeldungen.size(), 1u);
        EXPECT_EQ(FMeldungen[0].Titel, QStringLiteral("Fehler beim Speichern der Layout-Datei:"));
        EXPECT_TRUE(FMeldungen[0].Text.startsWith(
            QStringLiteral("Beim Speichern der Datei \"Bleibt\" trat ein Fehler auf!")));
        EXPECT_EQ(test::ReadFile(pfad + QStringLiteral(".pvl")), alt);
        EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral(".~pvl")));
        // A failed save must leave the document marked as changed, or closing could lose the work,
        // and must not enter the path in the history.
        EXPECT_TRUE(LayoutGeaendert());
        EXPECT_TRUE(Optionen().History.isEmpty());
    }
    // The backup cannot be made: the old ".pvbak" is a folder with content.
    {
        Optionen().BackupFile = true;
        // The inner folder keeps the backup name from being deleted as an empty folder or replaced
        // by a file.
        QDir().mkpath(pfad + QStringLiteral(".pvbak/belegt"));
        FMeldungen.clear();
        EXPECT_FALSE(FDatei.SaveLayout(pfad));
        EXPECT_EQ(FMeldungen.size(), 1u);
        EXPECT_EQ(test::ReadFile(pfad + QStringLiteral(".pvl")), alt);
        EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral(".~pvl")));
        Optionen().BackupFile = false;
    }
    // The replace itself fails: the target is a folder with content.
    {
        const QString ordner = Pfad(QStringLiteral("Ordner"));
        // The temporary file can be written here, and only the last step, putting it in place, is
        // blocked.
        QDir().mkpath(ordner + QStringLiteral(".pvl/inhalt"));
        FMeldungen.clear();
        EXPECT_FALSE(FDatei.SaveLayout(ordner));
        EXPECT_EQ(FMeldungen.size(), 1u);
        EXPECT_TRUE(QFileInfo(ordner + QStringLiteral(".pvl/inhalt")).isDir());
        EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral(".~pvl")));
    }
    // The temporary file cannot be made: its name is taken by a folder, which stays.
    {
        const QString belegt = Pfad(QStringLiteral("Belegt"));
        // The folder stands under the temporary name, so the save fails before there is any
        // content to put in place.
        QDir().mkpath(belegt + QStringLiteral(".~pvl"));
        FMeldungen.clear();
        EXPECT_FALSE(FDatei.SaveLayout(belegt));
        EXPECT_EQ(FMeldungen.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(belegt + QStringLiteral(".pvl")));
    }
    // And the same document saves when nothing is in the way.
    EXPECT_TRUE(FDatei.SaveLayout(pfad));
    // Success is what clears the flag the failed attempts had to leave set.
    EXPECT_FALSE(LayoutGeaendert());
    EXPECT_NE(test::ReadFile(pfad + QStringLiteral(".pvl")), alt);
}

TEST_F(LayoutDateiTest, BackupFileKeepsTheNextToLastState)
{
    BaueLayout();
    const QString pfad = Pfad(QStringLiteral("Sicher"));
    ASSERT_TRUE(FDatei.SaveLayout(pfad));
    // Backups are still off, and there was no earlier file to keep either.
    EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral(".pvbak")));
    const QByteArray erste = test::ReadFile(pfad + QStringLiteral(".pvl"));

    Optionen().BackupFile = true;
    FKalender.GetKalenderSeite(2)->Layers()->AddNewLayer(7, QStringLiteral("Zwei"));
    ASSERT_TRUE(FDatei.SaveLayout(pfad));
    const QByteArray zweite = test::ReadFile(pfad + QStringLiteral(".pvl"));
    EXPECT_NE(zweite, erste);
    // The backup takes the bytes that the save has just replaced: after the second save it holds
    // the first state.
    EXPECT_EQ(test::ReadFile(pfad + QStringLiteral(".pvbak")), erste);

    FKalender.GetKalenderSeite(1)->Layers()->AddNewLayer(8, QStringLiteral("Drei"));
    ASSERT_TRUE(FDatei.SaveLayout(pfad));
    // After the third save the backup has moved on to the second state; the first one is gone.
    EXPECT_EQ(test::ReadFile(pfad + QStringLiteral(".pvbak")), zweite);
    EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral(".~pvl")));

    // A backup opens as a layout; saving it writes ".pvl" beside it.
    ASSERT_TRUE(FDatei.ReadLayout(pfad + QStringLiteral(".pvbak"), false));
    // The path is kept without an extension, so the next save goes to ".pvl" and not into the
    // backup.
    EXPECT_EQ(FDatei.FullPath, pfad);
    // The page's own layer and "Zwei", as they were in the second state.
    EXPECT_EQ(FKalender.GetKalenderSeite(2)->Layers()->Count(), 2);
}

TEST_F(LayoutDateiTest, SavingClearsTheChangeFlagAndPutsThePathAtTheTop)
{
    BaueLayout();
    SetLayoutGeaendert(true);
    ASSERT_TRUE(FDatei.SaveLayout(LayoutsFolder() + QStringLiteral("Im Ordner")));
    EXPECT_FALSE(LayoutGeaendert());
    ASSERT_TRUE(FDatei.SaveLayout(Pfad(QStringLiteral("Draussen"))));
    // Newest first, without extensions; a layout in the "Layouts" folder is listed by its bare
    // name, one elsewhere by its full path.
    EXPECT_EQ(Optionen().History,
              QStringList({Pfad(QStringLiteral("Draussen")), QStringLiteral("Im Ordner")}));
    // A bare name opens from the "Layouts" folder and moves up.
    FDatei.NeuesLayout();
    ASSERT_TRUE(FDatei.OpenLayout(QStringLiteral("Im Ordner")));
    EXPECT_EQ(FFelder.Count(), 2);
    EXPECT_EQ(Optionen().History.first(), QStringLiteral("Im Ordner"));
    // The remembered folder has no slash at its end, while LayoutsFolder gives one.
    EXPECT_EQ(FDatei.LastLayoutFolder + QLatin1Char('/'), LayoutsFolder());
    // Reading a template leaves the history, and the name, alone.
    ASSERT_TRUE(FDatei.ReadVorlage(Pfad(QStringLiteral("Draussen.pvl"))));
    EXPECT_TRUE(FDatei.LayoutName.isEmpty());
    EXPECT_TRUE(FDatei.FullPath.isEmpty());
    EXPECT_EQ(Optionen().History.size(), 2);
    // A template starts in the year after the current one, whatever its file says: with a clock in
    // 2030 it opens for 2031, although 2027 was saved.
    EXPECT_EQ(FKalender.Zeitraum().FAnfangJahr, TClock::Today().year() + 1);
}

TEST_F(LayoutDateiTest, ANewDocumentIsAnEmptyA4LandscapeCalendar)
{
    BaueLayout();
    // Name, path and flag are set on purpose, so that their being empty afterwards is the work of
    // NeuesLayout.
    FDatei.LayoutName = QStringLiteral("Alt");
    FDatei.FullPath = Pfad(QStringLiteral("Alt"));
    SetLayoutGeaendert(true);
    bool initialisiert = false;
    FDatei.OnInitNachLaden = [&](bool vorlage) {
        // Becomes true only if the callback runs and is told that no template was loaded.
        initialisiert = !vorlage;
    };
    FDatei.NeuesLayout();
    EXPECT_TRUE(initialisiert);
    EXPECT_EQ(FKalender.KalenderFormat(), kfDIN_A4_Querformat);
    EXPECT_EQ(FFelder.Count(), 0);
    EXPECT_TRUE(FDatei.LayoutName.isEmpty());
    EXPECT_FALSE(LayoutGeaendert());
    EXPECT_FALSE(FDatei.SaveLayout()); // no name yet
}

TEST_F(LayoutDateiTest, ThePreviewComesFromTheFilesStart)
{
    BaueLayout();
    const QString pfad = Pfad(QStringLiteral("Bild"));
    ASSERT_TRUE(FDatei.SaveLayout(pfad));
    TPreviewImage bild;
    QFile datei(pfad + QStringLiteral(".pvl"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    bild.LoadFromStream(datei);
    // Twice the sides of an A4 sheet in landscape, 297 by 210 millimetres.
    EXPECT_EQ(bild.width(), 594);
    EXPECT_EQ(bild.height(), 420);
    // The stream stands right behind the picture: the used colours follow.
    TReader leser(datei, LayoutStreamBufferSize);
    EXPECT_NO_THROW(ReadUsedColors(leser));
    EXPECT_EQ(PreviewImageDescription(QStringLiteral("PVL")), QStringLiteral("Orvak's Plenvo"));

    struct TFall
    {
        QByteArray Bytes;
        const char *Meldung;
    };
    const QByteArray kopf
        = test::Written([](TWriter &w) { w.WriteString(QStringLiteral("@@OPV-PVL@@")); });
    const TFall faelle[] = {
        {test::Written([](TWriter &w) { w.WriteString(QStringLiteral("anders")); }),
         "Unbekannter Inhalt"},
        {QByteArray("\x01\x02"), "Unbekannter Inhalt"},
        {kopf + test::Written([](TWriter &w) { w.WriteInteger(12); }), "Frühere Datei-Version"},
        {kopf + test::Written([](TWriter &w) {
             // A file of version 16 has no second number; the flag follows directly and says that
             // there is no picture.
             w.WriteInteger(16);
             w.WriteBoolean(false);
         }),
         "Kein Image vorhanden"},
        {kopf + test::Written([](TWriter &w) {
             w.WriteInteger(23);
             w.WriteInteger(32);
             w.WriteBoolean(true);
             // The flag promises a picture, but an integer stands where the binary value should
             // be.
             w.WriteInteger(5);
         }),
         "Fehler beim Lesen des Images"},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Meldung);
        TMemoryStream stream;
        stream.write(fall.Bytes);
        // Writing left the position at the end; the loader reads from where the stream stands.
        stream.seek(0);
        TPreviewImage leer;
        try {
            leer.LoadFromStream(stream);
            // Reached only when the loader accepts the bad input without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic &fehler) {
            EXPECT_EQ(fehler.Message(), QString::fromUtf8(fall.Meldung));
        }
        // The error must leave the image empty rather than half loaded.
        EXPECT_TRUE(leer.isNull());
    }
}

TEST(LayoutDateiNamen, HistoryKeepsEightMostRecentFirst)
{
    const QString layouts = QStringLiteral("/daten/Layouts/");
    QStringList history;
    // Nine paths for eight places: L9 ends up first, and L1, the oldest, drops out.
    for (int i = 1; i <= 9; ++i)
        AddToHistory(history, QStringLiteral("/anderswo/L%1").arg(i), layouts);
    ASSERT_EQ(history.size(), 8);
    EXPECT_EQ(history.first(), QStringLiteral("/anderswo/L9"));
    EXPECT_EQ(history.last(), QStringLiteral("/anderswo/L2"));
    // Reopening moves an entry up without a duplicate.
    AddToHistory(history, QStringLiteral("/anderswo/L5"), layouts);
    EXPECT_EQ(history.size(), 8);
    EXPECT_EQ(history.first(), QStringLiteral("/anderswo/L5"));
    EXPECT_EQ(history.count(QStringLiteral("/anderswo/L5")), 1);
    // Layouts in the data folder's "Layouts" folder are kept by name, whatever the case.
    AddToHistory(history, QStringLiteral("/Daten/layouts/Familie"), layouts);
    EXPECT_EQ(history.first(), QStringLiteral("Familie"));
    // The new name pushes out the oldest entry, L2, so the length stays at eight.
    EXPECT_EQ(history.size(), 8);
    AddToHistory(history, QStringLiteral("/daten/Layouts/alt/Tief"), layouts);
    // Only files directly in the folder are shortened; one in a subfolder keeps its full path.
    EXPECT_EQ(history.first(), QStringLiteral("/daten/Layouts/alt/Tief"));
    // The way back: a bare name gets the folder in front and ".pvl" behind.
    EXPECT_EQ(HistoryPfad(QStringLiteral("Familie"), layouts),
              QStringLiteral("/daten/Layouts/Familie.pvl"));
    // The extension is appended, not exchanged, so the ".2027" in the name survives.
    EXPECT_EQ(HistoryPfad(QStringLiteral("/x/Plan.2027"), layouts),
              QStringLiteral("/x/Plan.2027.pvl"));
}

TEST(LayoutDateiNamen, TheCommandLineNamesTheLayout)
{
    const QString layouts = QStringLiteral("/daten/Layouts/");
    struct TFall
    {
        QStringList Argumente;
        QString Pfad;
    };
    // The first entry is the program itself. Arguments starting with "-" are skipped and the first
    // other one counts, so "y" is ignored. With a folder in it, the path keeps its place and its
    // extension becomes ".pvl"; the dot in "/a.b/ohne" belongs to the folder and is no extension.
    // A bare name goes into the "Layouts" folder: "Name.PVL" gives "Name.pvl", while "Plan.2027"
    // keeps its dot and gets ".pvl" added.
    const TFall faelle[] = {
        {{QStringLiteral("opv")}, QString()},
        {{QStringLiteral("opv"), QStringLiteral("-a"), QStringLiteral("--b")}, QString()},
        {{QStringLiteral("opv"), QStringLiteral("Familie")},
         QStringLiteral("/daten/Layouts/Familie.pvl")},
        {{QStringLiteral("opv"), QStringLiteral("-a"), QStringLiteral("-b"),
          QStringLiteral("/tmp/x.pvl"), QStringLiteral("y")},
         QStringLiteral("/tmp/x.pvl")},
        {{QStringLiteral("opv"), QStringLiteral("./plan.pvbak")}, QStringLiteral("./plan.pvl")},
        {{QStringLiteral("opv"), QStringLiteral("/a.b/ohne")}, QStringLiteral("/a.b/ohne.pvl")},
        {{QStringLiteral("opv"), QStringLiteral("/a/zwei.punkte.txt")},
         QStringLiteral("/a/zwei.punkte.pvl")},
        {{QStringLiteral("opv"), QStringLiteral("Name.pvl")},
         QStringLiteral("/daten/Layouts/Name.pvl")},
        {{QStringLiteral("opv"), QStringLiteral("Name.PVL")},
         QStringLiteral("/daten/Layouts/Name.pvl")},
        {{QStringLiteral("opv"), QStringLiteral("Plan.2027")},
         QStringLiteral("/daten/Layouts/Plan.2027.pvl")},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Argumente.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(LayoutAusKommandozeile(fall.Argumente, layouts), fall.Pfad);
    }
}

} // namespace
} // namespace opv
