/*
 * Checks that a calendar document survives its binary form: written and read back byte for byte,
 * read from older forms built value by value, and turned back into a new document when a value or
 * the bytes are bad. The fixture installs a picture maker and field classes, and hands its
 * documents one common printer stand. Tests usually fill a source document, serialise it with
 * Record or Dokument, and read it into a second one under a TLeseVersionScope, which carries the
 * layout and file version for the read. The current layout, field list and layers are process-wide
 * pointers, so they are set before fields are made or read and cleared again in TearDown.
 */
#include "document/LayoutKalender.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "document/ColorScheme.h"
#include "document/FeldGruppe.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GPBlendFills.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"

#include <gtest/gtest.h>

#include <random>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// Offers every paper size and remembers the orientation.
class TRecordTestDrucker : public TKalenderDrucker
{
public:
    // The answer depends on no installed device, so a size is never ruled out on one machine and
    // allowed on another.
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value) override { FOrientation = Value; }
    TPrinterOrientation FOrientation = poPortrait;
};

// Picture settings reduced to a path and a colour, as a string and an Int64.
class TRecordTestBild : public TFillPicture
{
public:
    // The read order must mirror _Write: path first, then colour. The same two values also close
    // every area record that SchreibeAltenBereich builds, so a change here has to be made there as
    // well.
    void _Read(TReader &Reader, int32_t, bool) override
    {
        FPfad = Reader.ReadString();
        // An opaque colour such as 0xFF123456 is 4279383126 and does not fit a signed 32-bit
        // value, hence the Int64. The casts keep its lower 32 bits.
        FFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    }
    void _Write(TWriter &Writer, bool) const override
    {
        Writer.WriteString(FPfad);
        Writer.WriteInteger(int64_t(FFarbe));
    }
    // The cast is on a reference, so a source of another picture class throws std::bad_cast
    // instead of being copied in part.
    void Assign(const TFillPicture &Source) override
    {
        const auto &other = dynamic_cast<const TRecordTestBild &>(Source);
        FPfad = other.FPfad;
        FFarbe = other.FFarbe;
    }
    // Keeps the name without opening anything, so no picture file has to exist.
    void LoadFromFile(const QString &Filename) override { FPfad = Filename; }
    void Paint(TMyGraphics *, const TGPRectF &, bool, bool) override { }
    QString Pfad() const override { return FPfad; }
    void SetPfad(const QString &Value) override { FPfad = Value; }

    QString FPfad;
    ARGB FFarbe = 0;
};

// The area field, registered so that the collection can make it again from its kind.
class TRecordTestFlaeche : public TFeldFlaeche
{
public:
    // Starts without an area or a position. The first function registered below uses it where only
    // the field's kind is known.
    TRecordTestFlaeche()
        : TFeldFlaeche(nullptr, 0, 0, nullptr)
    {
    }
    TRecordTestFlaeche(TLayoutBereich *Bereich, float X, float Y)
        : TFeldFlaeche(Bereich, X, Y, nullptr)
    {
    }
    TRecordTestFlaeche(const TRecordTestFlaeche &Source, TCopyKind Kind, float DX, float DY)
        : TFeldFlaeche(Source, Kind, DX, DY)
    {
    }
};

// Registers three ways to make an area field: empty, as a clone at the same place, and as a copy
// moved by dx and dy. The clone passes an offset of 0, 0 and the kind ckClone, the copy its own
// offset and ckCopy.
void RegisterRecordTestFlaeche()
{
    RegisterFeldKlasse(
        ftFlaeche,
        {[](TPreview *) { return std::make_unique<TRecordTestFlaeche>(); },
         [](const TFeldBasis &s) -> std::unique_ptr<TFeldBasis> {
             // The static_cast relies on each field of kind ftFlaeche being a TRecordTestFlaeche,
             // which holds as long as the tests create no other class of that kind.
             return std::make_unique<TRecordTestFlaeche>(static_cast<const TRecordTestFlaeche &>(s),
                                                         TFeldBasis::ckClone, 0, 0);
         },
         [](const TFeldBasis &s, float dx, float dy) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TRecordTestFlaeche>(static_cast<const TRecordTestFlaeche &>(s),
                                                         TFeldBasis::ckCopy, dx, dy);
         },
         {}});
}

// Holds what the record tests share: the printer, the helpers that write and read a record, and a
// setter that moves a document away from its defaults.
class LayoutKalenderStreamTest : public ::testing::Test
{
protected:
    // Runs before each test creates a document, so fills and fields already find their makers when
    // a record is read.
    void SetUp() override
    {
        SetFillPictureMaker([](bool) { return std::make_unique<TRecordTestBild>(); });
        RegisterRecordTestFlaeche();
        RegisterFeldGruppe();
    }
    // Runs after the locals of the test body are destroyed. The pointers set to a test's document
    // and field list would then point at dead objects, so they are cleared before the next test
    // starts.
    void TearDown() override
    {
        SetFillPictureMaker({});
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    // Each call gives an independent document but passes the same printer object, so an
    // orientation set through one document is seen by the others. Tests also use a fresh document
    // as the yardstick for what a failed read must leave behind.
    std::unique_ptr<TLayoutKalender> NeuesDokument() const
    {
        return std::make_unique<TLayoutKalender>(nullptr, kfDIN_A4_Querformat, FDrucker);
    }
    // The bytes serve as the measure of equality: two documents count as equal here when their
    // records match.
    static QByteArray Record(const TLayoutKalender &Kalender)
    {
        return Written([&](TWriter &w) { Kalender._Write(w); });
    }
    // Reads the record under the given versions; the bytes left are checked by the caller.
    static bool LeseRecord(TLayoutKalender &Kalender,
                           const QByteArray &Bytes,
                           int32_t lv = 23,
                           int32_t fv = 32,
                           qint64 *Rest = nullptr)
    {
        // The versions hold only while this object lives, so it has to be declared before the read
        // and outlast it. The defaults 23 and 32 are the ones under which the tests read what
        // _Write produces.
        const TLeseVersionScope Versionen(lv, fv);
        bool ok = false;
        // ReadFrom gives back how many bytes were left over. A rest of 0 shows that the reader
        // took exactly the values the form contains.
        const qint64 left = ReadFrom(Bytes, [&](TReader &r) { ok = Kalender._Read(r); });
        if (Rest)
            *Rest = left;
        return ok;
    }

    // Every value of the record away from what a new document has.
    void SetzeAllesAnders(TLayoutKalender &K)
    {
        TKalenderZeitraum &Z = K.Zeitraum();
        Z.FKalenderArt = kaBuchKalender;
        // The share 0.4 belongs to the document. The pages below get 0.3 of their own, so a test
        // can tell which of the two was used.
        K.SetFormat(kfDIN_A5_Hochformat, 0.4f);
        // The selected and the current layout get different values, so that exchanging the two in
        // the record would show.
        K.FSelLayout = LayoutVorlagen().GetVorlage(ltLayout3);
        K.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout2));
        Z.FSeitenZeitraum = sz2Monate;
        Z.FVerwTitelseite = false;
        Z.FVerwSonderseite = true;
        Z.FJahresanfang = false;
        Z.FAnfangJahr = 2031;
        Z.FAnfangMonat = 4;
        Z.FAnfangWoche = 17;
        Z.FZeitraumMonate = 18;
        Z.FZeitraumWochen = 40;
        Z.FSonderLage = slAnfang;
        Z.FHeftKalType = hktMitte;
        // The period fields above were written directly, so the pages are built from them only
        // here. This has to come before GetKalenderSeite(1) is asked for below.
        K.CreateSeiten();
        // The group goes into the global list and the document only points to it. A second call in
        // one test adds another group, and FGruppe then refers to the latest.
        FGruppe = TerminGruppen().AddGruppe(QStringLiteral("Familie"));
        K.FTerminGruppe = FGruppe;
        K.FSchulferien = false;
        K.FBundesland = DE_BY;
        TLHFeiertagInfo &Auswahl = K.Feiertage().GetInfo(1);
        Auswahl.FAnzStaat = st_AT;
        Auswahl.FNatName = true;
        Auswahl.FNurOrgEinh = true;
        Auswahl.FAndereOE = true;
        Auswahl.FAnzOrgEinh = AT_KN;
        Auswahl.FAnzAndere = true;
        Auswahl.FFuelStaat->Reset(bfVert, 0xFF112233u, 0xFF445566u, true);
        K.TagSprachen = {3, {2, 3, 5, 0, 0, 0, 0, 0}, 2, QStringLiteral(" · ")};
        // Two languages count, yet the eighth slot holds a 1. The round trip checks that slot, so
        // all eight have to be stored whatever the count says.
        K.MonSprachen = {2, {4, 0, 7, 0, 0, 0, 0, 1}, 1, QStringLiteral(" | ")};
        K.FarbSchema().SetUseScheme(true);
        K.FAnschnitte = true;
        // Four different numbers, so that two exchanged sides would not go unnoticed.
        K.FAnschnLinks = 30;
        K.FAnschnRechts = 40;
        K.FAnschnOben = 20;
        K.FAnschnUnten = 10;
        K.FAddAnschnitte = false;
        K.FAvailSheetSizes = false;
        K.FSelDrucker = QStringLiteral("Testdrucker");
        K.SetSelBlattFormat(ssDIN_A3);
        K.FSchnittmarken = false;
        K.FSchnittmFarbe = 0xFF102030u;
        K.FontInfo().SetName(QStringLiteral("Courier New"));
        K.FontInfo().SetSize(14);
        // Title page, special page and calendar page 1 get the same changes. Calendar page 0 is
        // not touched, so the record also contains a page without them.
        for (TKalenderSeite *Seite : {K.Titelseite(), K.Sonderseite(), K.GetKalenderSeite(1)}) {
            Seite->Fuellung()->Reset(bfHorz, 0xFFAA0000u, 0xFF00AA00u, true);
            Seite->FUseParentFont = false;
            Seite->FontInfo().SetName(QStringLiteral("Times New Roman"));
            // The page is switched to its own share before the share is set, so that 0.3 applies
            // to this page while the document keeps 0.4.
            Seite->SetProzSeite(true);
            Seite->SetProzHoehe1(0.3f);
            TLayoutBereich *Bereich = Seite->Bereich2();
            Bereich->FRndLinks = 12;
            Bereich->FRndUnten = 34;
            Bereich->FGedreht = true;
            Bereich->FRueckseite = true;
            Bereich->FUseParentFont = false;
            Bereich->Fuellung()->Reset(bfVertM, 0xFF0000AAu, 0xFFAAAA00u, true);
            Seite->Gitter()->FGitterX = 25;
            Seite->Gitter()->FEinrasten = true;
            Seite->FLinien()->NeueLinie(0, 100, 200);
        }
    }

    // Shared ownership lets several documents of one test use the printer and keeps it alive for
    // all of them.
    std::shared_ptr<TRecordTestDrucker> FDrucker = std::make_shared<TRecordTestDrucker>();
    // Not owned here; the entry belongs to the global list of groups. Null until SetzeAllesAnders
    // has run.
    TTerminGruppe *FGruppe = nullptr;
};

// ----- Round trips -----

TEST_F(LayoutKalenderStreamTest, EverySettingWrittenAndReadBackGivesTheSameBytes)
{
    // Writes a document full of unusual values, reads it into a new one and writes that again.
    // Equal bytes show that nothing in the record was dropped or changed on the way.
    auto Quelle = NeuesDokument();
    SetzeAllesAnders(*Quelle);
    const QByteArray Bytes = Record(*Quelle);
    // Without this difference the test would prove little, because a reader that ignored its input
    // would also leave a matching document.
    ASSERT_NE(Bytes, Record(*NeuesDokument()));

    auto Ziel = NeuesDokument();
    // Starts at -1 so that the 0 expected below can only come from the read.
    qint64 Rest = -1;
    ASSERT_TRUE(LeseRecord(*Ziel, Bytes, 23, 32, &Rest)) << Ziel->LeseFehler().toStdString();
    EXPECT_EQ(Rest, 0);
    EXPECT_EQ(Record(*Ziel), Bytes);

    // The values themselves, not only their bytes.
    EXPECT_EQ(Ziel->Zeitraum().FKalenderArt, kaBuchKalender);
    EXPECT_EQ(Ziel->KalenderFormat(), kfDIN_A5_Hochformat);
    EXPECT_EQ(Ziel->AktLayout()->LayoutType(), ltLayout2);
    EXPECT_EQ(Ziel->FSelLayout->LayoutType(), ltLayout3);
    EXPECT_EQ(Ziel->GetBlatt(0)->AnzSeiten(), 2);
    EXPECT_EQ(Ziel->Zeitraum().FZeitraumMonate, 18);
    EXPECT_EQ(Ziel->Zeitraum().FAnfangWoche, 17);
    // Compares pointers, not names: the read has to find the entry that is already in the global
    // list and must not make a second one.
    EXPECT_EQ(Ziel->FTerminGruppe, FGruppe);
    EXPECT_EQ(Ziel->FBundesland, DE_BY);
    EXPECT_EQ(Ziel->Feiertage().GetInfo(1).FAnzOrgEinh, AT_KN);
    EXPECT_EQ(Ziel->TagSprachen.siSprachen, 3);
    EXPECT_EQ(Ziel->MonSprachen.siSprache[7], 1);
    EXPECT_EQ(Ziel->TagSprachen.siTrenner, QStringLiteral(" · "));
    EXPECT_TRUE(Ziel->FarbSchema().UseScheme());
    EXPECT_EQ(Ziel->FSelBlattFormat, ssDIN_A3);
    EXPECT_EQ(Ziel->GetKalenderSeite(1)->Gitter()->FGitterX, 25);
    EXPECT_EQ(Ziel->Titelseite()->Bereich2()->FRndUnten, 34);
    // The document still has its own 0.4, although the title page divides its width by 0.3.
    EXPECT_FLOAT_EQ(Ziel->ProzHoehe1(), 0.4f);
    // The areas follow the page's own split of a book calendar: left and right.
    EXPECT_FLOAT_EQ(Ziel->Titelseite()->Bereich1()->FBreite, 0.3f * Ziel->FBreite);
}

TEST_F(LayoutKalenderStreamTest, ThePrintFormIsTheFileForm)
{
    auto Quelle = NeuesDokument();
    SetzeAllesAnders(*Quelle);
    const QByteArray Druck = Written([&](TWriter &w) { Quelle->_WritePrint(w); });
    EXPECT_EQ(Druck, Record(*Quelle));
    auto Ziel = NeuesDokument();
    // _ReadPrint is called directly here, so the versions that LeseRecord would set have to be set
    // by hand.
    const TLeseVersionScope Versionen(23, 32);
    bool ok = false;
    ReadFrom(Druck, [&](TReader &r) { ok = Ziel->_ReadPrint(r); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Record(*Ziel), Druck);
}

TEST_F(LayoutKalenderStreamTest, ReservedValuesAreWrittenEmptyWhateverWasRead)
{
    // The three reserved values stand right after the two language records.
    auto K = NeuesDokument();
    const QByteArray Bytes = Record(*K);
    // Rebuilds the bytes of the two language records as a landmark. Two empty strings and a zero
    // alone could also match at some other place in the record.
    const QByteArray Sprachen = Written([&](TWriter &w) {
        for (const TSprachenInfo *Info : {&K->TagSprachen, &K->MonSprachen}) {
            w.WriteInteger(Info->siSprachen);
            for (uint8_t s : Info->siSprache)
                w.WriteInteger(int32_t(s));
            w.WriteInteger(Info->siZeilen);
            w.WriteString(Info->siTrenner);
        }
    });
    const QByteArray Leer = Written([](TWriter &w) {
        w.WriteString(QString());
        w.WriteString(QString());
        w.WriteFloat(0);
    });
    const qsizetype at = Bytes.indexOf(Sprachen + Leer);
    // indexOf gives -1 when the landmark is missing. Stopping here keeps the replacement below
    // from working on a wrong offset.
    ASSERT_GE(at, 0);
    const QByteArray Gefuellt = Written([](TWriter &w) {
        w.WriteString(QStringLiteral("alt"));
        w.WriteString(QStringLiteral("auch alt"));
        w.WriteFloat(2.5);
    });
    QByteArray Veraendert = Bytes;
    // Skips the language bytes and exchanges only the three values behind them. The new strings
    // are longer, so all later bytes move, and the reader has to go on value by value instead of
    // by fixed offsets.
    Veraendert.replace(at + Sprachen.size(), Leer.size(), Gefuellt);
    auto Ziel = NeuesDokument();
    ASSERT_TRUE(LeseRecord(*Ziel, Veraendert));
    // The target's record equals the one from before the change, so the filled values were read
    // past and written empty again.
    EXPECT_EQ(Record(*Ziel), Bytes);
}

// ----- Values beyond what the program writes -----

struct TUngueltigFall
{
    // Becomes the last part of the test's name, so it has to be unique within the list and made of
    // letters and digits.
    const char *Name;
    // Spoils a single value of an otherwise valid document.
    std::function<void(TLayoutKalender &)> Setze;
};

class RecordValuesTest : public LayoutKalenderStreamTest,
                         public ::testing::WithParamInterface<TUngueltigFall>
{
};

// One bad value has to fail the whole read, with the message for invalid values, and leave nothing
// of the earlier state or of the part already read.
TEST_P(RecordValuesTest, RaiseTheInvalidValueAndLeaveANewDocument)
{
    auto Quelle = NeuesDokument();
    SetzeAllesAnders(*Quelle);
    // Comes after SetzeAllesAnders, which would otherwise overwrite the bad value.
    GetParam().Setze(*Quelle);
    const QByteArray Bytes = Record(*Quelle);
    auto Ziel = NeuesDokument();
    // The target is filled as well, so that the comparison with a new document proves a real
    // reset. An untouched new document would pass even if the failed read did nothing.
    SetzeAllesAnders(*Ziel);
    EXPECT_FALSE(LeseRecord(*Ziel, Bytes));
    EXPECT_EQ(Ziel->LeseFehler(), QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    EXPECT_EQ(Record(*Ziel), Record(*NeuesDokument()));
}

// Each case assigns the field directly, or casts a number to the enumeration, so the bad value
// reaches the record without passing a setter. The writer stores it as it is and the reader has to
// refuse it.
INSTANTIATE_TEST_SUITE_P(
    Limits,
    RecordValuesTest,
    ::testing::Values(TUngueltigFall {"Art",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FKalenderArt = TKalenderArt(4);
                                      }},
                      TUngueltigFall {"Format",
                                      [](TLayoutKalender &k) {
                                          // One past kfSonder, which has the value 17 and is still
                                          // accepted.
                                          k.FKalenderFormat = TKalenderFormat(18);
                                      }},
                      TUngueltigFall {"Zeitraum",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FSeitenZeitraum = TSeitenZeitraum(17);
                                      }},
                      TUngueltigFall {"KeinMonat",
                                      [](TLayoutKalender &k) {
                                          // Months and weeks are tested at both ends: 0 is too
                                          // few, 25 months and 55 weeks are too many.
                                          k.Zeitraum().FZeitraumMonate = 0;
                                      }},
                      TUngueltigFall {"Monate25",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FZeitraumMonate = 25;
                                      }},
                      TUngueltigFall {"Wochen55",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FZeitraumWochen = 55;
                                      }},
                      TUngueltigFall {"KeineWoche",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FZeitraumWochen = 0;
                                      }},
                      TUngueltigFall {"Monat13",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FAnfangMonat = 13;
                                      }},
                      TUngueltigFall {"Woche54",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FAnfangWoche = 54;
                                      }},
                      TUngueltigFall {"Lage",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FSonderLage = TSonderLage(2);
                                      }},
                      TUngueltigFall {"Heft",
                                      [](TLayoutKalender &k) {
                                          k.Zeitraum().FHeftKalType = THeftKalType(3);
                                      }},
                      TUngueltigFall {"Blatt",
                                      [](TLayoutKalender &k) {
                                          k.FSelBlattFormat = TSheetSize(18);
                                      }},
                      TUngueltigFall {"AktBlatt",
                                      [](TLayoutKalender &k) {
                                          // A negative number, so that a check against the upper
                                          // limit alone would not be enough.
                                          k.FAktBlattFormat = TSheetSize(-1);
                                      }},
                      TUngueltigFall {"Sprachen",
                                      [](TLayoutKalender &k) {
                                          // The array has eight slots, so a count of 9 would lead
                                          // past its end.
                                          k.TagSprachen.siSprachen = 9;
                                      }},
                      TUngueltigFall {"Sprache",
                                      [](TLayoutKalender &k) {
                                          // The month record uses only two languages, so slot 3 is
                                          // beyond the count. It is refused all the same, as the
                                          // check covers unused slots too.
                                          k.MonSprachen.siSprache[3] = 43;
                                      }},
                      TUngueltigFall {"Zeilen",
                                      [](TLayoutKalender &k) {
                                          k.MonSprachen.siZeilen = 100000;
                                      }},
                      TUngueltigFall {"Land",
                                      [](TLayoutKalender &k) {
                                          // The enumeration has a name for this value, and yet it
                                          // is not allowed in a record.
                                          k.FBundesland = OE_XY;
                                      }}),
    [](const ::testing::TestParamInfo<TUngueltigFall> &info) {
        return std::string(info.param.Name);
    });

// A share out of range does not fail the read the way the values above do. It is moved to the
// nearer limit: -3.0 becomes 0 and 7.5 becomes 1.
TEST_F(LayoutKalenderStreamTest, ShareOutsideZeroToOneIsClamped)
{
    auto K = NeuesDokument();
    const QByteArray Bytes = Record(*K);
    // The share is the first Float of the record.
    const QByteArray Eins = Written([](TWriter &w) { w.WriteFloat(1.0); });
    // Works because a new document has the share 1.0, so the first match for that number is the
    // share itself.
    const qsizetype at = Bytes.indexOf(Eins);
    ASSERT_GE(at, 0);
    for (const double Wert : {-3.0, 7.5}) {
        QByteArray Veraendert = Bytes;
        // Each round changes a fresh copy of the record at the same offset, so the second value
        // does not build on the first.
        Veraendert.replace(at, Eins.size(), Written([&](TWriter &w) { w.WriteFloat(Wert); }));
        auto Ziel = NeuesDokument();
        ASSERT_TRUE(LeseRecord(*Ziel, Veraendert));
        EXPECT_EQ(Ziel->ProzHoehe1(), Wert < 0 ? 0.0f : 1.0f);
    }
}

// ----- Older forms, built value by value -----

void SchreibeFuellung(TWriter &w, ARGB Farbe)
{
    // Both colours of the blend are the same, so a test can recognise the fill later by its first
    // colour alone.
    TFillInfo Fill(false, frtReadFirst);
    Fill.Reset(bfVert, Farbe, Farbe, true);
    Fill.Write(w);
}

void SchreibeSchrift(TWriter &w, const QString &Name)
{
    TFontInfo Font;
    Font.SetName(Name);
    Font.Write(w);
}

// A page record of the tables without grid and guide lines (file versions below 28).
void SchreibeSeiteOhneGitter(TWriter &w, ARGB Farbe)
{
    SchreibeFuellung(w, Farbe);
    SchreibeSchrift(w, QStringLiteral("Arial"));
    w.WriteBoolean(true);
    // Both areas get the same values: four measures, two flags, four margins, a flag, then fill
    // and font. The reader takes them by position, so the order and the kind of each call are part
    // of the form.
    for (int Bereich = 0; Bereich < 2; ++Bereich) {
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(0);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        // Four different margins show whether the sides arrive in order. The last one is the lower
        // margin, which a test expects to be 44.
        for (const float Rand : {11.0f, 22.0f, 33.0f, 44.0f})
            w.WriteFloat(Rand);
        w.WriteBoolean(true);
        SchreibeFuellung(w, Farbe);
        SchreibeSchrift(w, QStringLiteral("Arial"));
    }
    w.WriteBoolean(false);
    w.WriteFloat(1.0);
}

void SchreibeSprachen(TWriter &w, int32_t Sprache, const QString &Trenner)
{
    // One language in use, but eight slots follow in any case: the given language first, then
    // seven zeros.
    w.WriteInteger(1);
    w.WriteInteger(Sprache);
    for (int i = 1; i < 8; ++i)
        w.WriteInteger(0);
    w.WriteInteger(1);
    w.WriteString(Trenner);
}

// The document part from A11 to A24.
void SchreibeZeitraum(TWriter &w, bool MitSonderLage)
{
    w.WriteInteger(int32_t(sz1Monat));
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteBoolean(true);
    // From here: year 2025, month 1, week 1, a length of 12 months and one of 53 weeks. These stay
    // inside the limits that RecordValuesTest checks.
    w.WriteInteger(2025);
    w.WriteInteger(1);
    w.WriteInteger(1);
    w.WriteInteger(12);
    w.WriteInteger(53);
    // An additional value in the middle of the sequence. If it were written for a form without it,
    // each value behind it would be read one place too early.
    if (MitSonderLage)
        w.WriteInteger(int32_t(slAnfang));
    w.WriteInteger(int32_t(hktAnfang));
    w.WriteInteger(0);
    w.WriteBoolean(true);
    w.WriteInteger(int32_t(DE_NW));
}

// In this form printer, paper and marks stand before the period, and there are no holiday
// settings, no colour scheme and no grid. The test sets some of the lacking values beforehand to
// see what the read does with them.
TEST_F(LayoutKalenderStreamTest, FileVersion20ReadsPaperAndMarksFromTheDocumentPart)
{
    const QByteArray Bytes = Written([](TWriter &w) {
        w.WriteInteger(int32_t(kaKlappKalender));
        w.WriteInteger(int32_t(kfDIN_A4_Hochformat));
        w.WriteString(QStringLiteral("Alter Drucker"));
        // The selected and the current paper size, one after the other; both are expected as A3.
        w.WriteInteger(int32_t(ssDIN_A3));
        w.WriteInteger(int32_t(ssDIN_A3));
        w.WriteInteger(int32_t(ltLayout1));
        w.WriteInteger(int32_t(ltLayout1));
        w.WriteFloat(0.5);
        w.WriteBoolean(false);
        w.WriteInteger(int64_t(0xFF00FF00u));
        SchreibeZeitraum(w, true);
        SchreibeSprachen(w, 3, QStringLiteral(", "));
        SchreibeSprachen(w, 4, QStringLiteral("/"));
        w.WriteString(QString());
        w.WriteString(QString());
        w.WriteFloat(0);
        // The colours ending in 01, 02 and 03 mark the title page, the special page and calendar
        // page 0. The first two belong to the document part, the calendar page comes at the very
        // end.
        SchreibeSeiteOhneGitter(w, 0xFF010101u);
        SchreibeSeiteOhneGitter(w, 0xFF020202u);
        w.WriteFloat(2100);
        w.WriteFloat(2970);
        SchreibeSchrift(w, QStringLiteral("Verdana"));
        w.WriteBoolean(true);
        // Left, right, top, bottom: the last number, 34, has to end up in FAnschnUnten.
        for (const float Anschnitt : {31.0f, 32.0f, 33.0f, 34.0f})
            w.WriteFloat(Anschnitt);
        SchreibeSeiteOhneGitter(w, 0xFF030303u);
    });
    auto K = NeuesDokument();
    // What the form lacks stays as the document had it.
    K->Feiertage().GetInfo(2).FAnzStaat = st_FR;
    K->FAddAnschnitte = false;
    // The colour scheme does not follow that rule. It is switched on here and expected to be off
    // after the read, while the holiday setting and FAddAnschnitte keep their values.
    K->FarbSchema().SetUseScheme(true);
    qint64 Rest = -1;
    ASSERT_TRUE(LeseRecord(*K, Bytes, 20, 20, &Rest)) << K->LeseFehler().toStdString();
    EXPECT_EQ(Rest, 0);
    EXPECT_EQ(K->KalenderFormat(), kfDIN_A4_Hochformat);
    EXPECT_EQ(K->FSelDrucker, QStringLiteral("Alter Drucker"));
    EXPECT_EQ(K->FSelBlattFormat, ssDIN_A3);
    EXPECT_EQ(K->FAktBlattFormat, ssDIN_A3);
    EXPECT_FALSE(K->FSchnittmarken);
    EXPECT_EQ(K->FSchnittmFarbe, 0xFF00FF00u);
    EXPECT_EQ(K->Zeitraum().FSonderLage, slAnfang);
    EXPECT_EQ(K->Zeitraum().FAnfangJahr, 2025);
    EXPECT_EQ(K->Feiertage().GetInfo(2).FAnzStaat, st_FR);
    EXPECT_FALSE(K->FAddAnschnitte);
    EXPECT_TRUE(K->FAvailSheetSizes);
    EXPECT_FALSE(K->FarbSchema().UseScheme());
    EXPECT_TRUE(K->FAnschnitte);
    EXPECT_EQ(K->FAnschnUnten, 34);
    EXPECT_EQ(K->FBreite, 2100);
    EXPECT_EQ(K->FontInfo().Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(K->TagSprachen.siSprache[0], 3);
    EXPECT_FLOAT_EQ(K->ProzHoehe1(), 0.5f);
    // Gives 0 for a fill that is no blending, so a wrong kind of fill shows up as a wrong colour
    // and not as a crash.
    auto Farbe = [](const TLayoutBasisSeite *Seite) {
        const auto *Blend = dynamic_cast<const TFillBlending *>(Seite->Fuellung()->FillBG());
        return Blend ? Blend->BlendInfo().Color1 : 0u;
    };
    EXPECT_EQ(Farbe(K->Titelseite()), 0xFF010101u);
    EXPECT_EQ(Farbe(K->Sonderseite()), 0xFF020202u);
    EXPECT_EQ(Farbe(K->GetKalenderSeite(0)), 0xFF030303u);
    EXPECT_EQ(K->GetKalenderSeite(0)->Bereich1()->FRndUnten, 44);
}

// From version 20 to this form the holiday settings have been added, and printer, paper and marks
// have moved behind the bleeds. The test therefore checks values from both sides of that move.
TEST_F(LayoutKalenderStreamTest, FileVersion25HasNoPaperChoiceFlagAndReadsPaperFromTheBase)
{
    TLayoutFeiertage Feiertage;
    Feiertage.GetInfo(0).FAnzStaat = st_CH;
    const QByteArray Bytes = Written([&](TWriter &w) {
        w.WriteInteger(int32_t(kaHeftKalender));
        w.WriteInteger(int32_t(kfDIN_A5_Querformat));
        w.WriteInteger(int32_t(ltLayout1));
        w.WriteInteger(int32_t(ltLayout1));
        w.WriteFloat(0.25);
        SchreibeZeitraum(w, true);
        Feiertage.Write(w);
        SchreibeSprachen(w, 2, QStringLiteral(", "));
        SchreibeSprachen(w, 2, QStringLiteral("/"));
        w.WriteString(QString());
        w.WriteString(QString());
        w.WriteFloat(0);
        SchreibeSeiteOhneGitter(w, 0xFF010101u);
        SchreibeSeiteOhneGitter(w, 0xFF020202u);
        w.WriteFloat(2100);
        w.WriteFloat(1480);
        SchreibeSchrift(w, QStringLiteral("Arial"));
        w.WriteBoolean(false);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(50);
        // A single flag stands here. The form of version 27 further down has a second one behind
        // it, which is FAvailSheetSizes.
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("Neuer Drucker"));
        w.WriteInteger(int32_t(ssDIN_A4));
        w.WriteInteger(int32_t(ssDIN_A4));
        w.WriteBoolean(true);
        w.WriteInteger(int64_t(0xFF0000FFu));
        SchreibeSeiteOhneGitter(w, 0xFF030303u);
    });
    auto K = NeuesDokument();
    // The flag has to be true beforehand, otherwise the false expected after the read could be a
    // leftover.
    ASSERT_TRUE(K->FAvailSheetSizes);
    qint64 Rest = -1;
    ASSERT_TRUE(LeseRecord(*K, Bytes, 22, 25, &Rest)) << K->LeseFehler().toStdString();
    EXPECT_EQ(Rest, 0);
    // The form has no such flag, and the read sets it to false. In the version 20 test above it
    // stays true.
    EXPECT_FALSE(K->FAvailSheetSizes);
    EXPECT_EQ(K->FSelDrucker, QStringLiteral("Neuer Drucker"));
    EXPECT_EQ(K->FSelBlattFormat, ssDIN_A4);
    EXPECT_EQ(K->FSchnittmFarbe, 0xFF0000FFu);
    EXPECT_EQ(K->Zeitraum().FKalenderArt, kaHeftKalender);
    EXPECT_EQ(K->Feiertage().GetInfo(0).FAnzStaat, st_CH);
    EXPECT_EQ(K->FHoehe, 1480);
}

// Old area records (file versions 3 to 12); the colour form of version 10 from there on.
void SchreibeAltenBereich(
    TWriter &w, int32_t fv, float Breite, float Hoehe, int32_t Art, TColor Farbe, int32_t Rand)
{
    // The measures exist only from version 3 on. The versions compared in this function are the
    // layout versions that AltesDokument passes in.
    if (fv > 2) {
        w.WriteFloat(Breite);
        w.WriteFloat(Hoehe);
        w.WriteFloat(0);
        w.WriteFloat(0);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
    }
    // Margins are whole numbers here and count up from Rand. A start of 60 gives 60, 61, 62 and
    // 63, so the lower margin is 63.
    for (int i = 0; i < 4; ++i)
        w.WriteInteger(Rand + i);
    // Chooses the fill, as the version 12 test shows: 0 none, 1 blending, 2 texture, 3 picture, 4
    // hatch. Values for all of them follow regardless of the choice.
    w.WriteInteger(Art);
    // From version 10 two further numbers follow the colours. Before that there are only the
    // colours, and the version 7 test still expects an opaque result.
    if (fv >= 10) {
        w.WriteInteger(int32_t(Farbe));
        w.WriteInteger(int32_t(Farbe));
        w.WriteInteger(255);
        w.WriteInteger(255);
    } else {
        w.WriteInteger(int32_t(Farbe));
        w.WriteInteger(int32_t(Farbe));
    }
    w.WriteInteger(int32_t(bfColor1));
    w.WriteString(QString());
    w.WriteBoolean(false);
    // Five more numbers that exist from version 10 on; leaving them out would move the font and
    // the picture out of place.
    if (fv > 9)
        for (int i = 0; i < 5; ++i)
            w.WriteInteger(i == 0 ? 3 : 0);
    // The old font form: name, whole size, style, GDI colour, four use flags.
    w.WriteString(QStringLiteral("Arial"));
    w.WriteInteger(12);
    WriteFontStyle(w, TFontStyles());
    w.WriteInteger(0);
    for (int i = 0; i < 4; ++i)
        w.WriteBoolean(false);
    // The picture settings.
    w.WriteString(QStringLiteral("bild.jpg"));
    w.WriteInteger(int64_t(0xFF123456u));
}

QByteArray AltesDokument(int32_t lv, int32_t FormatCode)
{
    return Written([&](TWriter &w) {
        // The share is stored as a whole percentage; 75 is read as 0.75.
        w.WriteInteger(75);
        w.WriteInteger(FormatCode);
        // The language records and the three reserved values came with layout version 8. Version 7
        // goes straight on to the areas.
        if (lv >= 8) {
            SchreibeSprachen(w, 5, QStringLiteral("-"));
            SchreibeSprachen(w, 6, QStringLiteral("+"));
            w.WriteString(QString());
            w.WriteString(QString());
            w.WriteFloat(0);
        }
        // The sheet, then the two areas of page 0, of the title page, of the special page.
        SchreibeAltenBereich(w, lv, 2970, 2100, 1, 0x0000FF, 0);
        // The margins start at a different multiple of ten for each area, so a margin alone tells
        // which record an area was filled from.
        SchreibeAltenBereich(w, lv, 0, 0, 1, 0x00FF00, 10);
        SchreibeAltenBereich(w, lv, 0, 0, 3, 0, 20);
        SchreibeAltenBereich(w, lv, 0, 0, 4, 0, 30);
        SchreibeAltenBereich(w, lv, 0, 0, 0, 0, 40);
        SchreibeAltenBereich(w, lv, 0, 0, 2, 0, 50);
        SchreibeAltenBereich(w, lv, 0, 0, 1, 0xFF0000, 60);
    });
}

// A result of 0 means that the fill is no blending. It cannot be mistaken for one of the expected
// colours, since those are opaque.
ARGB BlendFarbe(const TFillInfo *Fill)
{
    const auto *Blend = dynamic_cast<const TFillBlending *>(Fill->FillBG());
    return Blend ? Blend->BlendInfo().Color1 : 0u;
}

// The six area records between them use each kind of fill, so the test covers the whole
// translation to the present fill classes. It also checks what the document gets for settings that
// the old form does not have.
TEST_F(LayoutKalenderStreamTest, LayoutVersion12HasTheOldDocumentFormWithPictures)
{
    auto K = NeuesDokument();
    // Moved away from one month per page, so that the sz1Monat expected below has to come from the
    // read.
    K->Zeitraum().FSeitenZeitraum = sz2Wochen;
    qint64 Rest = -1;
    ASSERT_TRUE(LeseRecord(*K, AltesDokument(12, 4), 12, 0, &Rest))
        << K->LeseFehler().toStdString();
    EXPECT_EQ(Rest, 0);
    EXPECT_EQ(K->KalenderFormat(), kfDIN_A4_Querformat);
    EXPECT_FLOAT_EQ(K->ProzHoehe1(), 0.75f);
    EXPECT_EQ(K->TagSprachen.siSprache[0], 5);
    EXPECT_EQ(K->MonSprachen.siTrenner, QStringLiteral("+"));
    EXPECT_EQ(K->AktLayout()->LayoutType(), ltLayout1);
    // The old form stores neither the period nor the special page's settings. The read gives them
    // fixed values: one month per page, and a special page in use at the end.
    EXPECT_EQ(K->Zeitraum().FSeitenZeitraum, sz1Monat);
    EXPECT_TRUE(K->Zeitraum().FVerwSonderseite);
    EXPECT_EQ(K->Zeitraum().FSonderLage, slEnde);
    EXPECT_EQ(K->FBreite, 2970);
    EXPECT_EQ(K->FHoehe, 2100);
    TKalenderSeite *Seite0 = K->GetKalenderSeite(0);
    // The sheet's record gives page 0 its fill: GDI red is opaque red.
    EXPECT_EQ(BlendFarbe(Seite0->Fuellung()), 0xFFFF0000u);
    EXPECT_EQ(BlendFarbe(Seite0->Bereich1()->Fuellung()), 0xFF00FF00u);
    EXPECT_EQ(Seite0->Bereich1()->FRndLinks, 10);
    const auto *Bild = dynamic_cast<const TFillImage *>(Seite0->Bereich2()->Fuellung()->FillBG());
    ASSERT_NE(Bild, nullptr);
    EXPECT_TRUE(Seite0->Bereich2()->Fuellung()->DoFill());
    EXPECT_NE(dynamic_cast<const TFillHatch *>(K->Titelseite()->Bereich1()->Fuellung()->FillBG()),
              nullptr);
    EXPECT_FALSE(K->Titelseite()->Bereich2()->Fuellung()->DoFill());
    EXPECT_NE(
        dynamic_cast<const TFillTexture *>(K->Sonderseite()->Bereich1()->Fuellung()->FillBG()),
        nullptr);
    // GDI colours keep red in the lowest byte, so 0xFF0000 is blue and becomes the ARGB value
    // 0xFF0000FF.
    EXPECT_EQ(BlendFarbe(K->Sonderseite()->Bereich2()->Fuellung()), 0xFF0000FFu);
    EXPECT_EQ(K->Sonderseite()->Bereich2()->FRndUnten, 63);
}

TEST_F(LayoutKalenderStreamTest, LayoutVersion7HasNoLanguagesAndResetsTheDocument)
{
    auto K = NeuesDokument();
    K->SetFormat(kfDIN_A5_Querformat, -1);
    // Four languages are set so that the single one expected later proves a reset and not merely
    // an untouched default.
    K->TagSprachen.siSprachen = 4;
    qint64 Rest = -1;
    ASSERT_TRUE(LeseRecord(*K, AltesDokument(7, 99), 7, 0, &Rest)) << K->LeseFehler().toStdString();
    EXPECT_EQ(Rest, 0);
    // An unknown format code keeps the format.
    EXPECT_EQ(K->KalenderFormat(), kfDIN_A5_Querformat);
    EXPECT_EQ(K->TagSprachen.siSprachen, 1);
    EXPECT_EQ(K->TagSprachen.siTrenner, QStringLiteral(", "));
    EXPECT_EQ(BlendFarbe(K->GetKalenderSeite(0)->Bereich1()->Fuellung()), 0xFF00FF00u);
}

// Old areas contain picture values whatever their fill, and only a picture object can read them.
// Without a maker the read has to fail with a message and leave a new document.
TEST_F(LayoutKalenderStreamTest, AnOldAreaFormNeedsThePictureCode)
{
    // Takes back the maker that SetUp has installed.
    SetFillPictureMaker({});
    auto K = NeuesDokument();
    EXPECT_FALSE(LeseRecord(*K, AltesDokument(12, 4), 12, 0));
    EXPECT_FALSE(K->LeseFehler().isEmpty());
    EXPECT_EQ(Record(*K), Record(*NeuesDokument()));
}

TEST_F(LayoutKalenderStreamTest, SheetKindsFillTheDocumentsKindsByPosition)
{
    auto K = NeuesDokument();
    const QByteArray Bytes = Record(*K);
    // The list names the special page's kind, the title page's, then the calendar pages' with
    // their page records; other numbers fill the same kinds, a fourth entry is one too many.
    auto Kopf = [](int32_t a, int32_t b, int32_t c) {
        // Three entries in a row, each a true followed by its number. For the first two kinds
        // nothing stands between one entry and the next.
        return Written([&](TWriter &w) {
            for (const int32_t Art : {a, b, c}) {
                w.WriteBoolean(true);
                w.WriteInteger(Art);
            }
        });
    };
    // Searches from the end, because the list stands near the end of the record and the same short
    // run of bytes might also occur earlier.
    const qsizetype at = Bytes.lastIndexOf(Kopf(2, 1, 0));
    ASSERT_GT(at, 0);
    QByteArray Umbenannt = Bytes;
    // The length taken out is that of the old entries, as the new numbers may need a different
    // number of bytes.
    Umbenannt.replace(at, Kopf(2, 1, 0).size(), Kopf(7, -5, 1));
    auto Ziel = NeuesDokument();
    EXPECT_TRUE(LeseRecord(*Ziel, Umbenannt)) << Ziel->LeseFehler().toStdString();
    // The numbers 7, -5 and 1 are gone again: the target writes its own 2, 1 and 0, so they were
    // used only by position.
    EXPECT_EQ(Record(*Ziel), Bytes);
    // The last byte is the false that ends the list. It is cut off so that a fourth entry can be
    // put in, and a new false closes the list again.
    QByteArray Zuviel = Bytes.left(Bytes.size() - 1);
    Zuviel += Written([](TWriter &w) {
        w.WriteBoolean(true);
        w.WriteInteger(3);
        w.WriteBoolean(false);
    });
    EXPECT_FALSE(LeseRecord(*Ziel, Zuviel));
    EXPECT_EQ(Ziel->LeseFehler(), QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// ----- The whole document: record, fields, layers -----

class DokumentStreamTest : public LayoutKalenderStreamTest
{
protected:
    // A document with fields on its calendar pages and the title page, two of each page's
    // fields in a group, and a second layer; the small one is a new document with two fields on
    // page 0 and on the title page.
    void Fuelle(TLayoutKalender &K, TFelder &Felder, bool Klein = false)
    {
        if (!Klein)
            SetzeAllesAnders(K);
        // Layout and field list have to be known before the first field is made, since the fields
        // created below belong to them.
        SetFeldLayout(&K);
        SetAktFelder(&Felder);
        // Runs on over all pages, so each field has its own top edge: 50, 51, 52 on the first page
        // of a full document, 53 onwards on the next.
        int32_t n = 0;
        std::vector<TKalenderSeite *> Seiten {K.GetKalenderSeite(0), K.Titelseite()};
        if (!Klein)
            Seiten.push_back(K.GetKalenderSeite(1));
        for (TKalenderSeite *Seite : Seiten) {
            TLayers *Layers = Seite->Layers();
            TLayer *Oben = Layers->AddNewLayer(Layers->GetNextID(), QStringLiteral("Oben"));
            std::vector<TFeldBasis *> Gruppe;
            // The second field goes to the upper layer, the others to layer 0, and the first two
            // form the group. Its members therefore come from two layers, and in a full document
            // the third field stays ungrouped.
            for (int i = 0; i < (Klein ? 2 : 3); ++i, ++n) {
                auto Feld = std::make_unique<TRecordTestFlaeche>(Seite->Bereich1(), 100.0f + 10 * i,
                                                                 50.0f + n);
                Feld->SetWidth(40);
                Feld->SetHeight(30);
                Feld->EndChanging();
                // The list takes over ownership. The raw pointer remains valid for the layer and
                // the group, which only refer to the field.
                TFeldBasis *raw = Felder.Add(std::move(Feld));
                (i == 1 ? Oben : Layers->GetLayer(0))->AddFeld(raw);
                if (i < 2)
                    Gruppe.push_back(raw);
            }
            auto G = std::make_unique<TFeldGruppe>(nullptr);
            G->SetBereich(Seite->Bereich1());
            // Members leave their layers, as grouping does.
            for (TFeldBasis *m : Gruppe) {
                // The field has to leave its layer first, otherwise it would be reachable through
                // both the layer and the group.
                m->Layer()->DelFeld(m);
                m->SetGruppe(G.get());
                G->AddFeld(m);
            }
            G->EndChanging();
            // The group is a field in the list too, next to its members. That makes four entries
            // per page in a full document, twelve in all, and three per page in the small one.
            Oben->AddFeld(Felder.Add(std::move(G)));
        }
    }
    static QByteArray Dokument(const TLayoutKalender &K, const TFelder &Felder)
    {
        return Written([&](TWriter &w) { K.WriteDokument(w, Felder); });
    }
    bool LeseDokument(TLayoutKalender &K, TFelder &Felder, const QByteArray &Bytes)
    {
        // The globals may still point to the document that was written, so they are turned to the
        // target before any field is read.
        SetFeldLayout(&K);
        SetAktFelder(&Felder);
        const TLeseVersionScope Versionen(23, 32);
        bool ok = false;
        ReadFrom(Bytes, [&](TReader &r) { ok = K.ReadDokument(r, Felder); });
        return ok;
    }
};

TEST_F(DokumentStreamTest, AWholeDocumentWrittenAndReadBackGivesTheSameBytes)
{
    auto K = NeuesDokument();
    TFelder Felder(nullptr);
    Fuelle(*K, Felder);
    const QByteArray Bytes = Dokument(*K, Felder);
    auto Ziel = NeuesDokument();
    TFelder Gelesen(nullptr);
    ASSERT_TRUE(LeseDokument(*Ziel, Gelesen, Bytes)) << Ziel->LeseFehler().toStdString();
    EXPECT_EQ(Gelesen.Count(), Felder.Count());
    // The layer each page starts with, and the one that Fuelle has added.
    EXPECT_EQ(Ziel->Titelseite()->Layers()->Count(), 2);
    EXPECT_EQ(Dokument(*Ziel, Gelesen), Bytes);
    // Each list is emptied while it is the current one, and before its document is destroyed. That
    // is why the current list is switched back in between.
    Gelesen.ClearList();
    SetAktFelder(&Felder);
    Felder.ClearList();
}

// Reads the document cut off at each possible length and then with 3000 single changed bytes. A
// read may succeed or fail, but a failure must leave no fields, no extra layers and the record of
// a new document.
TEST_F(DokumentStreamTest, EveryTruncationAndByteFlipLeavesANewDocumentOrAWholeOne)
{
    auto K = NeuesDokument();
    TFelder Felder(nullptr);
    // The small document keeps the number of reads down, since the first loop does one for each
    // byte.
    Fuelle(*K, Felder, true);
    const QByteArray Bytes = Dokument(*K, Felder);
    SetAktFelder(&Felder);
    Felder.ClearList();
    const QByteArray Neu = Record(*NeuesDokument());

    // One target serves for all reads, so remains of an earlier attempt would show up in a later
    // one.
    auto Ziel = NeuesDokument();
    TFelder Gelesen(nullptr);
    auto PruefeFehlschlag = [&](const QByteArray &Kaputt, const std::string &Wie) {
        if (LeseDokument(*Ziel, Gelesen, Kaputt)) {
            // A flip the reader cannot tell from a value: the document was read whole.
            Gelesen.ClearList();
            // Needed after a successful read, because the next failure is compared with a new
            // document and has to start from the same state.
            Ziel->Neu();
            return;
        }
        // The reader's own message of what it could not read, never an empty one.
        EXPECT_FALSE(Ziel->LeseFehler().isEmpty()) << Wie;
        EXPECT_EQ(Gelesen.Count(), 0) << Wie;
        EXPECT_EQ(Record(*Ziel), Neu) << Wie;
        // Layers are not part of the record compared above, so they are checked separately. One is
        // what a new page has.
        EXPECT_EQ(Ziel->Titelseite()->Layers()->Count(), 1) << Wie;
    };
    // Starts with empty input and ends one byte short, as the full length would be the valid
    // document.
    for (qsizetype Laenge = 0; Laenge < Bytes.size(); ++Laenge) {
        PruefeFehlschlag(Bytes.left(Laenge), "truncated at " + std::to_string(Laenge));
        // Stops at the first failure, as the rest of the loop would mostly repeat the same
        // message.
        if (HasFailure())
            return;
    }
    // A fixed seed gives the same flips on each run with the same standard library, so a failing
    // number can be found again.
    std::mt19937 Zufall(20261214);
    std::uniform_int_distribution<qsizetype> Stelle(0, Bytes.size() - 1);
    // The mask starts at 1 because an XOR with 0 would leave the byte as it was.
    std::uniform_int_distribution<int> Maske(1, 255);
    for (int i = 0; i < 3000; ++i) {
        QByteArray Kaputt = Bytes;
        const qsizetype at = Stelle(Zufall);
        Kaputt[at] = char(uint8_t(Kaputt[at]) ^ uint8_t(Maske(Zufall)));
        PruefeFehlschlag(Kaputt, "flip " + std::to_string(i) + " at " + std::to_string(at));
        if (HasFailure())
            return;
    }
}

// In the present form the members of a group stand in the field list; here they follow directly
// inside the group's own record. The read has to bring them into the flat list and still keep them
// in their group.
TEST_F(DokumentStreamTest, GroupsOfFileVersion27CarryTheirMembersInside)
{
    auto K = NeuesDokument();
    TFelder Felder(nullptr);
    // The record of file version 27: paper choice flag, no sheet kind list, no grid in pages.
    const QByteArray Bytes = Written([](TWriter &w) {
        w.WriteInteger(int32_t(kaKlappKalender));
        w.WriteInteger(int32_t(kfDIN_A4_Querformat));
        w.WriteInteger(int32_t(ltLayout1));
        w.WriteInteger(int32_t(ltLayout1));
        w.WriteFloat(1.0);
        SchreibeZeitraum(w, true);
        TLayoutFeiertage().Write(w);
        SchreibeSprachen(w, 2, QStringLiteral(", "));
        SchreibeSprachen(w, 2, QStringLiteral("/"));
        w.WriteString(QString());
        w.WriteString(QString());
        w.WriteFloat(0);
        SchreibeSeiteOhneGitter(w, 0xFF010101u);
        SchreibeSeiteOhneGitter(w, 0xFF020202u);
        TColorScheme().Write(w);
        w.WriteFloat(2970);
        w.WriteFloat(2100);
        SchreibeSchrift(w, QStringLiteral("Arial"));
        w.WriteBoolean(false);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(50);
        // Two flags, the second being FAvailSheetSizes. It is false, against the true of a new
        // document.
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteString(QStringLiteral("Drucker"));
        w.WriteInteger(int32_t(ssUnknown));
        w.WriteInteger(int32_t(ssDIN_A4));
        w.WriteBoolean(true);
        w.WriteInteger(int64_t(0xFFFF4500u));
        SchreibeSeiteOhneGitter(w, 0xFF030303u);
        // One group field holding two empty groups; fields carry no identifier before 28.
        auto Basis = [&w](float x) {
            // The fields all of these records begin with, in the order of version 27. Only the
            // first coordinate differs, so that the two inner groups lie apart.
            w.WriteInteger(0);
            w.WriteInteger(0);
            for (const float v : {x, 100.0f, 50.0f, 40.0f})
                w.WriteFloat(v);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(0);
            w.WriteInteger(0);
            w.WriteFloat(0);
            w.WriteBoolean(false);
            TFeldSchatten().Write(w);
            w.WriteBoolean(false);
        };
        // One field at the top level, a group with two members. Each member is a group that names
        // 0 members, which ends the nesting.
        w.WriteInteger(1);
        w.WriteInteger(FeldTag(ftGruppe));
        Basis(100);
        w.WriteInteger(2);
        for (const float x : {100.0f, 300.0f}) {
            w.WriteInteger(FeldTag(ftGruppe));
            Basis(x);
            w.WriteInteger(0);
        }
    });
    SetFeldLayout(K.get());
    SetAktFelder(&Felder);
    // LeseDokument leaves the current layers alone, so this test does its own setup. The fields
    // are to go to the layers of page 0.
    SetAktLayers(K->GetKalenderSeite(0)->Layers());
    const TLeseVersionScope Versionen(23, 27);
    bool ok = false;
    const qint64 Rest = ReadFrom(Bytes, [&](TReader &r) { ok = K->ReadDokument(r, Felder); });
    ASSERT_TRUE(ok) << K->LeseFehler().toStdString();
    EXPECT_EQ(Rest, 0);
    EXPECT_FALSE(K->FAvailSheetSizes);
    // The outer group and its two members all stand in the flat list, although only one field was
    // counted at the top level.
    ASSERT_EQ(Felder.Count(), 3);
    int32_t Gruppen = 0;
    for (int32_t i = 0; i < Felder.Count(); ++i)
        if (auto *G = dynamic_cast<TFeldGruppe *>(Felder.Items(i)); G && G->Count() == 2)
            ++Gruppen;
    // Exactly one of the three has two members. The inner groups are empty, so the nesting was
    // kept and not turned round or doubled.
    EXPECT_EQ(Gruppen, 1);
    // The layers are released as current ones before the fields are deleted, while the document
    // that owns them still exists.
    SetAktLayers(nullptr);
    Felder.ClearList();
}

} // namespace
} // namespace opv
