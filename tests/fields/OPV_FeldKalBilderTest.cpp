/*
 * Exercises a calendar field that keeps twelve month slots, numbered from 0, each empty or holding
 * a picture or metafile field. The fixture sets up a layout, registers the field classes and makes
 * small image files; the tests then fill slots from files or by hand and check the result as a
 * string of twelve letters. Records go out through _Write and come back through _Read, once in the
 * form of file version 16. Which month is shown depends on the global current month plus the
 * field's offset, so tests change that month and the fixture puts it back.
 */
#include "fields/OPV_FeldKalBilder.h"

#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "base/MemoryStream.h"
#include "document/Felder.h"
#include "document/LineStuff.h"
#include "fields/FeldBild.h"
#include "fields/FeldGrafik.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/BildInfo.h"
#include "pictures/BildSchalter.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"

#include "document/DocumentTestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

namespace opv {
namespace {

// Appends Wert with the low byte first on any host, as EMF needs: the signature 0x464D4520 becomes
// the bytes 20 45 4D 46.
void Put32(QByteArray &Bytes, uint32_t Wert)
{
    char roh[4];
    qToLittleEndian(Wert, roh);
    Bytes.append(roh, 4);
}

// A small EMF by the documented record layout: header, a rectangle, end of file.
QByteArray KleinesEmf()
{
    // The body is built before the header because the header stores the size of the whole file: 88
    // bytes of its own plus 24 and 20 here, 132 in all.
    QByteArray koerper;
    for (uint32_t wort : {43u, 24u, 2u, 2u, 30u, 20u})
        Put32(koerper, wort);
    // The end record repeats its own size, 20, as its last word.
    for (uint32_t wort : {14u, 20u, 0u, 16u, 20u})
        Put32(koerper, wort);
    QByteArray kopf;
    // These 22 words make exactly the 88 bytes that the second one states. The frame follows from
    // the 40 x 30 pixel bounds and the device size: 40 pixels of 508 mm / 1920 are 10.58 mm,
    // stored as 1058 hundredths, and 30 of 286 mm / 1080 give 794. The 3 counts the records,
    // header included, so a further record in the body must raise it.
    for (uint32_t wort : {1u, 88u, 0u, 0u, 39u, 29u, 0u, 0u, 1058u, 794u, 0x464D4520u, 0x10000u,
                          uint32_t(88 + koerper.size()), 3u, 1u, 0u, 0u, 0u, 1920u, 1080u, 508u,
                          286u})
        Put32(kopf, wort);
    return kopf + koerper;
}

class FeldKalBilderTest : public ::testing::Test
{
protected:
    // The members, among them the read version scope, already exist when this body runs. The month
    // is saved here because tests overwrite the global date.
    FeldKalBilderTest()
    {
        SetFeldLayout(&layout);
        seite = layout.AddPage(0);
        RegisterFeldBild();
        RegisterFeldKalBilder();
        alterMonat = CurrentDate().Month;
    }
    // Runs before the members are destroyed, so the global layout pointer is cleared while layout
    // still exists.
    ~FeldKalBilderTest() override
    {
        CurrentDate().Month = alterMonat;
        SetFeldLayout(nullptr);
    }

    // A small picture file of one colour; the extension chooses the format.
    QString Datei(const QString &Name, QColor Farbe = Qt::darkGreen)
    {
        const QString pfad = ordner.filePath(Name);
        const QString endung = Name.section(QLatin1Char('.'), -1).toLower();
        // These endings bypass QImage: Qt writes no GIF, and the 64 equal bytes put into gif and
        // txt files form no picture. Tests use both as files that fail to load.
        if (endung == QLatin1String("emf") || endung == QLatin1String("gif")
            || endung == QLatin1String("txt")) {
            QFile f(pfad);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(endung == QLatin1String("emf") ? KleinesEmf() : QByteArray(64, '\1'));
        } else {
            QImage bild(40, 30, QImage::Format_RGB32);
            bild.fill(Farbe);
            EXPECT_TRUE(bild.save(pfad));
        }
        return pfad;
    }

    // Which months hold a field, and of which kind: "-" empty, "B" picture, "G" metafile.
    static QString Belegung(const TFeldKalBilder &Feld)
    {
        QString s;
        for (int32_t i = 0; i < TFeldKalBilder::AnzBilder; ++i) {
            const TFeldBasis *f = Feld.Bilder(i);
            // The kind is told by FeldType alone, so a picture field without an image still counts
            // as "B", and whatever is neither empty nor ftBild shows as "G".
            s += !f ? QLatin1Char('-') : f->FeldType() == ftBild ? QLatin1Char('B') : QLatin1Char('G');
        }
        return s;
    }

    // Gives the bare file name, without the folder, although Datei hands out full paths. An empty
    // month or one that holds no TFeldBild gives an empty string.
    static QString Name(const TFeldKalBilder &Feld, int32_t Monat)
    {
        const auto *bild = dynamic_cast<const TFeldBild *>(Feld.Bilder(Monat));
        return bild ? bild->Bild().Datei() : QString();
    }

    // Declared first, so the current versions are in force before the other members are built and
    // until they are gone.
    const TLeseVersionScope scope {ProgLayoutVersion, ProgDateiVersion};
    QTemporaryDir ordner;
    test::TTestLayout layout;
    test::TTestSeite *seite = nullptr;
    int32_t alterMonat = 0;
};

// The month shown for a current month and an offset; every stored offset gives a month of 1 to
// 12, far outside the editor's -12 to 23 too.
TEST_F(FeldKalBilderTest, TheMonthShownWrapsAnyOffsetIntoTheYear)
{
    struct TFall
    {
        int32_t Monat, Offset, Gezeigt;
    };
    // Counted from 0, the month is (Monat - 1 + Offset) modulo 12: 11 and 3 give 13, so 1, which
    // is February. A negative remainder has to be lifted by 12: 6 and -13 give -8, so 4, which is
    // May. With 12 and INT_MAX the plain sum would overflow 32 bits.
    const TFall faelle[] = {{11, 3, 2},       {1, -12, 1},      {1, 0, 1},
                            {12, 23, 11},     {12, 12, 12},     {6, -13, 5},
                            {3, 1200, 3},     {1, INT_MIN, 5},  {12, INT_MAX, 7}};
    for (const TFall &fall : faelle)
        EXPECT_EQ(TFeldKalBilder::GezeigterMonat(fall.Monat, fall.Offset), fall.Gezeigt)
            << fall.Monat << " + " << fall.Offset;
    TFeldKalBilder feld(seite->GetBereiche(0), nullptr, 0, 0);
    // December and 23 give 11 + 23 = 34, remainder 10, so November; AktMonat takes the month from
    // the global date.
    feld.SetMonOffset(23);
    CurrentDate().Month = 12;
    EXPECT_EQ(feld.AktMonat(), 11);
}

// A leading two-digit number picks the month, whatever place the file has in the list. Of two
// files for the same month the first listed stays, and the second does not move on to another
// month.
TEST_F(FeldKalBilderTest, FilesNamedByMonthFillTheirMonthsWhateverTheOrder)
{
    const QStringList dateien = {Datei(QStringLiteral("03-Berge.jpg")),
                                 Datei(QStringLiteral("01-See.png")),
                                 Datei(QStringLiteral("12-Schnee.bmp")),
                                 Datei(QStringLiteral("03-Zweite.png"))};
    auto feld = TFeldKalBilder::AusDateien(dateien, seite->GetBereiche(0), nullptr, 0, 0);
    EXPECT_EQ(Belegung(*feld), QStringLiteral("B-B--------B"));
    EXPECT_EQ(Name(*feld, 2), QStringLiteral("03-Berge.jpg"));
    // Filling a field from files ends its state as a new one.
    EXPECT_FALSE(feld->FIstNeu);

    // Without month numbers the files fill the months in order; a thirteenth is left out.
    QStringList ohne;
    for (int i = 0; i < 13; ++i)
        ohne << Datei(QStringLiteral("Bild%1.png").arg(i));
    auto folge = TFeldKalBilder::AusDateien(ohne, seite->GetBereiche(0), nullptr, 0, 0);
    EXPECT_EQ(Belegung(*folge), QStringLiteral("BBBBBBBBBBBB"));
    EXPECT_EQ(Name(*folge, 11), QStringLiteral("Bild11.png"));
}

// The result is the number of files that were loaded, not the number offered.
TEST_F(FeldKalBilderTest, LoadingFromFilesReplacesByMonthOrByTheListedMonths)
{
    TFeldKalBilder feld(seite->GetBereiche(0), nullptr, 0, 0);
    // May is occupied beforehand to show that a file that fails, 05-Wald.gif, leaves the old
    // picture in place.
    feld.SetBild(4, std::make_unique<TFeldBild>(nullptr, nullptr, 0, 0));
    EXPECT_EQ(feld.LoadFromFiles(
                  {Datei(QStringLiteral("12-Schnee.emf")), Datei(QStringLiteral("05-Wald.gif"))}),
              1);
    EXPECT_EQ(Belegung(feld), QStringLiteral("----B------G"));

    TFeldKalBilder liste(seite->GetBereiche(0), nullptr, 0, 0);
    // The months listed are slots counted from 0. A file that fails uses up no month: a.png goes
    // to 4, b.txt is passed over, c.jpg takes 9, and d.png finds no month left.
    EXPECT_EQ(liste.LoadFromFiles({Datei(QStringLiteral("a.png")), Datei(QStringLiteral("b.txt")),
                                   Datei(QStringLiteral("c.jpg")), Datei(QStringLiteral("d.png"))},
                                  {4, 9}),
              2);
    EXPECT_EQ(Belegung(liste), QStringLiteral("----B----B--"));
    EXPECT_EQ(Name(liste, 9), QStringLiteral("c.jpg"));
}

// Moving shifts the months in between, while exchanging touches just the two named, one of which
// may be empty.
TEST_F(FeldKalBilderTest, MonthsAreMovedExchangedAndListed)
{
    TFeldKalBilder feld(seite->GetBereiche(0), nullptr, 0, 0);
    for (int32_t i = 0; i < 5; ++i)
        feld.SetBild(i, TFeldBild::AusDatei(Datei(QStringLiteral("m%1.png").arg(i)), nullptr,
                                            nullptr, 0, 0));
    // Slot 0 is taken out and put in at 3, so m0 to m4 become m1, m2, m3, m0, m4. The opposite
    // move below restores the order.
    feld.MoveBilder(0, 3);
    EXPECT_EQ(Name(feld, 0), QStringLiteral("m1.png"));
    EXPECT_EQ(Name(feld, 2), QStringLiteral("m3.png"));
    EXPECT_EQ(Name(feld, 3), QStringLiteral("m0.png"));
    EXPECT_EQ(Name(feld, 4), QStringLiteral("m4.png"));
    feld.MoveBilder(3, 0);
    EXPECT_EQ(Name(feld, 0), QStringLiteral("m0.png"));
    EXPECT_EQ(Name(feld, 1), QStringLiteral("m1.png"));
    feld.ExchangeBilder(0, 7);
    EXPECT_EQ(Belegung(feld), QStringLiteral("-BBBB--B----"));

    std::vector<int32_t> frei;
    EXPECT_TRUE(feld.GetUnusedMonths(frei));
    EXPECT_EQ(frei, (std::vector<int32_t> {0, 5, 6, 8, 9, 10, 11}));
    // Takes the unused slots counted from 0 and lists the remaining months counted from 1: without
    // 0 and 1, that is 3 to 12.
    EXPECT_EQ(TFeldKalBilder::ShowUsed({0, 1}), QStringLiteral("3, 4, 5, 6, 7, 8, 9, 10, 11, 12"));
    // Only the file name counts, not its folder, and it must begin with two digits that name a
    // real month; 00 and a single 7 do not.
    EXPECT_TRUE(TFeldKalBilder::IsIndexed(QStringLiteral("/x/07-Juli.png")));
    EXPECT_FALSE(TFeldKalBilder::IsIndexed(QStringLiteral("00-Null.png")));
    EXPECT_FALSE(TFeldKalBilder::IsIndexed(QStringLiteral("7-Juli.png")));
}

// The record written and read again gives the same bytes; a month entry of an unknown value
// leaves that month empty and the rest is read on.
TEST_F(FeldKalBilderTest, RecordRoundTripsAndSkipsUnknownMonthEntries)
{
    TFeldKalBilder feld(seite->GetBereiche(0), nullptr, 100, 100);
    feld.SetWidth(1200);
    feld.SetHeight(800);
    feld.SetMonOffset(-3);
    feld.SetBild(1, TFeldBild::AusDatei(Datei(QStringLiteral("feb.png")), nullptr, nullptr, 0, 0));
    auto grafik = std::make_unique<TFeldGrafik>(nullptr, nullptr, 0, 0);
    // The length is given because the zero bytes would end a plain C string after the first
    // character.
    grafik->SetGrafik(QByteArray("\1\0\0\0metafile", 12));
    feld.SetBild(6, std::move(grafik));
    const QByteArray bytes = test::Written([&](TWriter &w) { feld._Write(w); });

    TFeldKalBilder gelesen(nullptr, nullptr, 0, 0);
    EXPECT_EQ(test::ReadFrom(bytes,
                             [&](TReader &r) {
                                 // _Write puts the tag in front, but _Read expects it to have been
                                 // consumed already, so the caller reads it first.
                                 EXPECT_EQ(r.ReadInteger(), 0xFF0B);
                                 gelesen._Read(r);
                             }),
              0);
    EXPECT_EQ(gelesen.MonOffset(), -3);
    EXPECT_EQ(Belegung(gelesen), QStringLiteral("-B----G-----"));
    EXPECT_EQ(test::Written([&](TWriter &w) { gelesen._Write(w); }), bytes);
    // A clone (as undo keeps it) holds the same months and writes the same record.
    const auto klon = FeldKlasse(ftKalBilder)->Clone(feld);
    EXPECT_EQ(test::Written([&](TWriter &w) { klon->_Write(w); }), bytes);

    // The same record with March's entry an unknown value.
    const QByteArray fremd = test::Written([&](TWriter &w) {
        w.WriteInteger(int32_t(0xFF0B));
        // The qualified call writes just the area part, since the calendar's own _Write would add
        // its months as well.
        feld.TFeldFlaeche::_Write(w);
        // This zero is the month offset; the next one is January's entry, where 0 means an empty
        // month.
        w.WriteInteger(int32_t(0));
        w.WriteInteger(int32_t(0));
        feld.Bilder(1)->_Write(w);
        // An unknown entry consists of this one integer. If the reader took more for it, the nine
        // zeros for April to December would no longer line up.
        w.WriteInteger(int32_t(0x1234));
        for (int i = 3; i < 12; ++i)
            w.WriteInteger(int32_t(0));
    });
    TFeldKalBilder teil(nullptr, nullptr, 0, 0);
    EXPECT_EQ(test::ReadFrom(fremd,
                             [&](TReader &r) {
                                 r.ReadInteger();
                                 teil._Read(r);
                             }),
              0);
    EXPECT_EQ(Belegung(teil), QStringLiteral("-B----------"));
}

// The shared and area values of a record of file version 16: no area, 600 x 400 at 0, 0, no
// outline and fill.
void SchreibeFlaecheV16(TWriter &W)
{
    // No tag is written, so the same values serve for the calendar itself and, after the tag
    // 0xFF07, for its metafile month.
    W.WriteInteger(int32_t(-1));
    for (double v : {0.0, 0.0, 600.0, 400.0})
        W.WriteFloat(v);
    W.WriteBoolean(false);
    W.WriteBoolean(false);
    W.WriteInteger(int32_t(0));
    W.WriteInteger(int32_t(0));
    W.WriteFloat(0.0);
    W.WriteBoolean(true);
    W.WriteBoolean(false);
    W.WriteBoolean(false);
    // A new area field lends its fills, so their bytes come from their own Write, the outer one
    // first.
    const TFeldFlaeche flaeche(nullptr, 0, 0, nullptr);
    flaeche.OuterFill().Write(W);
    flaeche.InnerFill().Write(W);
}

// Files of version 16 keep a metafile month's graphic as one binary value right after its
// record; the months after it read on.
TEST_F(FeldKalBilderTest, AVersion16MetafileMonthTakesItsGraphicAlong)
{
    const QByteArray emf = KleinesEmf();
    const QByteArray bytes = test::Written([&](TWriter &w) {
        SchreibeFlaecheV16(w);
        w.WriteInteger(int32_t(4)); // month offset
        w.WriteInteger(int32_t(0xFF07));
        SchreibeFlaecheV16(w);
        w.WriteBoolean(true); // kept inside
        w.WriteBoolean(false);
        w.WriteString(QStringLiteral("alt.emf"));
        w.WriteString(QString());
        w.WriteFloat(0.0);
        // The graphic has to stand directly behind the month's values and before February's entry;
        // otherwise the months that follow would be read from the wrong place.
        WriteBinaryBlock(w, [&](TMemoryStream &Stream) { Stream.write(emf); });
        for (int i = 1; i < 12; ++i)
            w.WriteInteger(int32_t(0));
    });
    // Overrides the fixture's current versions until the end of the test, so that _Read takes the
    // old form.
    const TLeseVersionScope alt(16, 16);
    TFeldKalBilder feld(nullptr, nullptr, 0, 0);
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { feld._Read(r); }), 0);
    EXPECT_EQ(feld.MonOffset(), 4);
    EXPECT_EQ(Belegung(feld), QStringLiteral("G-----------"));
    const auto *grafik = dynamic_cast<const TFeldGrafik *>(feld.Bilder(0));
    ASSERT_NE(grafik, nullptr);
    EXPECT_EQ(grafik->Grafik(), emf);
}

// The month shown aligns by its picture: a 400 x 300 picture in the middle of a 1000 x 300 field;
// a month without a picture aligns by the field.
TEST_F(FeldKalBilderTest, AlignmentsFollowThePictureOfTheMonthShown)
{
    TFeldKalBilder feld(seite->GetBereiche(0), nullptr, 100, 100);
    feld.SetWidth(1000);
    feld.SetHeight(300);
    QImage bild(400, 300, QImage::Format_RGB32);
    bild.fill(Qt::red);
    auto maerz = std::make_unique<TFeldBild>(nullptr, nullptr, 0, 0);
    ASSERT_TRUE(maerz->Bild().LoadBitmap(bild));
    feld.CalcRects();
    feld.SetBild(2, std::move(maerz));
    CurrentDate().Month = 3;
    // The picture keeps its 400 units, as its height fits the field exactly, and leaves (1000 -
    // 400) / 2 = 300 free on each side. Its left edge at 1000 therefore puts the field at 700.
    feld.SetAlignLeft(1000);
    feld.CalcRects();
    EXPECT_FLOAT_EQ(feld.WinRect().X, 700);
    EXPECT_FLOAT_EQ(feld.GetAlignLeft(), 1000);
    EXPECT_FLOAT_EQ(feld.GetAlignWidth(), 400);
    // Changing the date is enough: the alignment values are worked out for the month shown at the
    // time of the call.
    CurrentDate().Month = 4;
    EXPECT_FLOAT_EQ(feld.GetAlignLeft(), 700);
    feld.SetAlignLeft(1000);
    feld.CalcRects();
    EXPECT_FLOAT_EQ(feld.WinRect().X, 1000);
}

// An empty month shows its placeholder on the screen, nothing in print.
TEST_F(FeldKalBilderTest, AnEmptyMonthShowsThePlaceholderOnlyOnTheScreen)
{
    TFeldKalBilder feld(seite->GetBereiche(0), nullptr, 0, 0);
    const auto render = [&](bool Ausgabe) {
        QImage bild(600, 400, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        // The output switch is global, so it is set back to false after painting, or later
        // painting would still count as print.
        SetAusgabeAktiv(Ausgabe);
        {
            // The inner block ends the painter before the image is returned.
            QPainter painter(&bild);
            TMyGraphics g(&painter, false, true);
            feld.PaintKalBilder(&g, TGPRectF {0, 0, 600, 400}, 4);
        }
        SetAusgabeAktiv(false);
        return bild;
    };
    const QImage schirm = render(false);
    const QImage druck = render(true);
    // A point on the diagonal from the top left corner.
    EXPECT_EQ(schirm.pixel(60, 40) & 0xFFFFFF, 0x808080u);
    // The point lies on the diagonal because 60 / 600 equals 40 / 400. The mask drops the alpha
    // byte, and the white left here is the fill from render.
    EXPECT_EQ(druck.pixel(60, 40) & 0xFFFFFF, 0xFFFFFFu);
}

// With an empty month list, files without numbers go to the free slots in order, and the result
// tells whether anything was loaded.
TEST_F(FeldKalBilderTest, LoadingDroppedFilesFillsTheEmptyMonths)
{
    TFeldKalBilder feld(seite->GetBereiche(0), nullptr, 0, 0);
    // Set by hand so that the check below proves that loading clears it.
    feld.FIstNeu = true;
    EXPECT_TRUE(LadeFeldKalBilder(feld, {Datei(QStringLiteral("02-a.png"))}, {}));
    EXPECT_EQ(Belegung(feld), QStringLiteral("-B----------"));
    EXPECT_FALSE(feld.FIstNeu);
    // More files without numbers go onto the months still empty.
    EXPECT_TRUE(LadeFeldKalBilder(
        feld, {Datei(QStringLiteral("x.png")), Datei(QStringLiteral("y.png"))}, {}));
    // x.png takes slot 0 and y.png slot 2, since February in slot 1 is already filled and is kept.
    EXPECT_EQ(Belegung(feld), QStringLiteral("BBB---------"));
    EXPECT_FALSE(LadeFeldKalBilder(feld, {Datei(QStringLiteral("z.txt"))}, {}));
}

} // namespace
} // namespace opv
