#include "fields/OPV_FeldStrichcode.h"

#include "BarcodeLeser.h"
#include "ShapeFieldsTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "support/Colours.h"
#include "support/ImagePixels.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace opv {
namespace strichcode_test {

using test::Place;
using test::ReadFrom;
using test::Written;

std::unique_ptr<TFeldStrichcode> Feld(float Breite, float Hoehe)
{
    auto feld = std::make_unique<TFeldStrichcode>(nullptr, nullptr, 0, 0);
    Place(*feld, Breite, Hoehe);
    return feld;
}

QByteArray Bytes(const TFeldStrichcode &Feld)
{
    return Written([&](TWriter &w) { Feld._Write(w); });
}

// The record after its tag, read into a new field at the given versions.
std::unique_ptr<TFeldStrichcode> ReadAt(int32_t Lv, int32_t Fv, const QByteArray &Record)
{
    const TLeseVersionScope scope(Lv, Fv);
    const test::TFlaechenLayoutScope layout;
    auto feld = std::make_unique<TFeldStrichcode>(nullptr, nullptr, 0, 0);
    ReadFrom(Record, [&](TReader &r) { feld->_Read(r); });
    return feld;
}

// Every value away from what a new field has.
std::unique_ptr<TFeldStrichcode> JederWertGeaendert()
{
    auto feld = Feld(600, 300);
    feld->SetID(7);
    feld->SetText(QStringLiteral("Orvak's Plenvo"));
    feld->SetBarcodeType(bt128B);
    feld->SetEANNormHoehe(false);
    feld->SetEANVertLage(tlBottom);
    feld->SetOhneBlanks(true);
    feld->SetOhneTrenner(QStringLiteral("-/"));
    feld->SetHorzAbstand(12.5f);
    feld->SetVertAbstand(7.25f);
    feld->SetTextZeigen(false);
    feld->SetTextOben(true);
    feld->SetTextAbstand(3.5f);
    feld->SetTextHorzAusr(taRightJustify);
    feld->SetBarColor(0xC0123456);
    feld->SetBackColor(0x80FEDCBA);
    TFontInfo font;
    font.SetName(QStringLiteral("DejaVu Serif"));
    font.SetSize(14.5f);
    font.SetBold(true);
    font.SetColor(0xFF0000FF);
    feld->SetTextFont(font);
    feld->SetUseParentFont(false);
    return feld;
}

// Kind, EAN place, caption alignment and bar colour as a record stores them, whatever they are.
struct TGespeichert
{
    int32_t Typ, Lage, Ausr;
    int64_t Farbe;
};

// A current record after the tag with the base values of Basis, the code "123", the stored
// values and the horizontal margin given.
QByteArray Aktuell(const TFeldStrichcode &Basis, const TGespeichert &W, double Laenge = 25)
{
    return Written([&](TWriter &w) {
        static_cast<const TFeldBasis &>(Basis).TFeldBasis::_Write(w);
        w.WriteString(QStringLiteral("123"));
        w.WriteInteger(W.Typ);
        w.WriteBoolean(true);
        w.WriteInteger(W.Lage);
        w.WriteBoolean(false);
        w.WriteString(QString());
        w.WriteFloat(Laenge);
        w.WriteFloat(25);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteFloat(25);
        w.WriteInteger(W.Ausr);
        w.WriteInteger(W.Farbe);
        w.WriteInteger(int64_t(0xFFFFFFFF));
        TFontInfo().Write(w);
        w.WriteBoolean(true);
    });
}

// The field painted as printing paints it, a pixel per unit, on white.
QImage Bild(TFeldStrichcode &Feld, int Breite, int Hoehe)
{
    return test::Painted(Feld, Breite, Hoehe);
}

TEST(FeldStrichcodeTest, ANewFieldIsAnEAN13OnWhiteWithTheAreasFont)
{
    const test::TFlaechenLayoutScope layout;
    TFeldStrichcode feld(test::Flaeche(), nullptr, 0, 0);
    EXPECT_EQ(feld.FeldType(), ftStrichCode);
    EXPECT_EQ(feld.GetTypeName(), QStringLiteral("Strichcode"));
    EXPECT_TRUE(feld.IsSpecial());
    EXPECT_TRUE(feld.FCanRotate);
    EXPECT_EQ(feld.Text(), QString());
    EXPECT_EQ(feld.BarcodeType(), btEAN13);
    EXPECT_TRUE(feld.EANNormHoehe());
    EXPECT_EQ(feld.EANVertLage(), tlCenter);
    EXPECT_FALSE(feld.OhneBlanks());
    EXPECT_EQ(feld.OhneTrenner(), QString());
    EXPECT_FLOAT_EQ(feld.HorzAbstand(), 25);
    EXPECT_FLOAT_EQ(feld.VertAbstand(), 25);
    EXPECT_TRUE(feld.TextZeigen());
    EXPECT_FALSE(feld.TextOben());
    EXPECT_FLOAT_EQ(feld.TextAbstand(), 25);
    EXPECT_EQ(feld.TextHorzAusr(), taCenter);
    EXPECT_EQ(feld.BarColor(), 0xFF000000u);
    EXPECT_EQ(feld.BackColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(feld.UseParentFont());

    // The own font starts as the area's current font; the text font follows the switch.
    const TFontInfo &bereich = test::Flaeche()->GetCurrentFontInfo();
    EXPECT_EQ(feld.DefinedFont().Name(), bereich.Name());
    EXPECT_FLOAT_EQ(feld.DefinedFont().Size(), bereich.Size());
    EXPECT_EQ(&feld.ParentFont(), &bereich);
    EXPECT_EQ(&feld.TextFont(), &bereich);
    TFontInfo eigen;
    eigen.SetName(QStringLiteral("DejaVu Serif"));
    feld.SetTextFont(eigen);
    EXPECT_EQ(feld.DefinedFont().Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(&feld.TextFont(), &bereich);
    feld.SetUseParentFont(false);
    EXPECT_EQ(&feld.TextFont(), &feld.DefinedFont());
}

TEST(FeldStrichcodeTest, TheRecordReadsBackToTheSameBytesAndTheCollectionClonesAndCopiesIt)
{
    RegisterFeldStrichcode();
    const auto feld = JederWertGeaendert();
    const QByteArray bytes = Bytes(*feld);
    EXPECT_TRUE(bytes.startsWith(Written([](TWriter &w) { w.WriteInteger(0xFF0E); })));
    const auto read = ReadAt(ProgLayoutVersion, ProgDateiVersion, bytes.mid(5));
    EXPECT_EQ(Bytes(*read), bytes);
    EXPECT_EQ(read->ID(), 7);
    EXPECT_EQ(read->Text(), QStringLiteral("Orvak's Plenvo"));
    EXPECT_EQ(read->BarcodeType(), bt128B);
    EXPECT_EQ(read->EANVertLage(), tlBottom);
    EXPECT_EQ(read->OhneTrenner(), QStringLiteral("-/"));
    EXPECT_FLOAT_EQ(read->VertAbstand(), 7.25f);
    EXPECT_EQ(read->TextHorzAusr(), taRightJustify);
    EXPECT_EQ(read->BarColor(), 0xC0123456u);
    EXPECT_EQ(read->BackColor(), 0x80FEDCBAu);
    EXPECT_EQ(read->DefinedFont().Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(read->DefinedFont().Bold());
    EXPECT_FALSE(read->UseParentFont());

    const TFeldKlasse *klasse = FeldKlasse(ftStrichCode);
    ASSERT_NE(klasse, nullptr);
    const std::unique_ptr<TFeldBasis> neu = klasse->Create(nullptr);
    EXPECT_EQ(neu->FeldType(), ftStrichCode);
    const std::unique_ptr<TFeldBasis> clone = klasse->Clone(*read);
    EXPECT_EQ(Written([&](TWriter &w) { clone->_Write(w); }), bytes);
    const std::unique_ptr<TFeldBasis> copy = klasse->Copy(*read, 10, 20);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), read->PosX() + 10);
    EXPECT_FLOAT_EQ(copy->PosY(), read->PosY() + 20);
    const auto &kopie = static_cast<const TFeldStrichcode &>(*copy);
    EXPECT_EQ(kopie.Text(), read->Text());
    EXPECT_EQ(kopie.BackColor(), 0x80FEDCBAu);
    EXPECT_EQ(kopie.DefinedFont().Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_NE(&kopie.DefinedFont(), &read->DefinedFont()) << "a font of its own";

    // CopyValues takes the same values onto an existing field.
    auto ziel = Feld(100, 100);
    ziel->CopyValues(*read);
    EXPECT_EQ(ziel->BarColor(), 0xC0123456u);
    EXPECT_FLOAT_EQ(ziel->TextAbstand(), 3.5f);
    EXPECT_FALSE(ziel->UseParentFont());
}

// The shared part of a record of file version 12: area index, whole-number place and size,
// flags and anchoring, the turn and the fill's turn.
void WriteBasisV12(TWriter &W)
{
    W.WriteInteger(0);
    for (int32_t v : {10, 20, 700, 300})
        W.WriteInteger(v);
    W.WriteBoolean(false);
    W.WriteBoolean(false);
    W.WriteInteger(0);
    W.WriteInteger(0);
    W.WriteFloat(0);
    W.WriteBoolean(true);
}

// The values of the barcode field as layouts before version 13 hold them.
struct TAlteWerte
{
    int32_t Typ = int32_t(btC39E);
    int32_t VertLage = int32_t(tlTop);
    int32_t Horz = 30, Vert = 40, TextAbstand = 15;
    int32_t Ausrichtung = int32_t(taLeftJustify);
    int32_t Balken = 0x0000FF; // GDI red
    int32_t Hintergrund = 0x1FFFFFFF; // no colour
};

QByteArray AlterDatensatz(const TAlteWerte &W)
{
    return Written([&](TWriter &w) {
        WriteBasisV12(w);
        w.WriteString(QStringLiteral("Plenvo-2027!"));
        w.WriteInteger(W.Typ);
        w.WriteBoolean(false);
        w.WriteInteger(W.VertLage);
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("-"));
        w.WriteInteger(W.Horz);
        w.WriteInteger(W.Vert);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteInteger(W.TextAbstand);
        w.WriteInteger(W.Ausrichtung);
        w.WriteInteger(W.Balken);
        w.WriteInteger(W.Hintergrund);
        // The older font: name, whole points, GDI colour, style.
        w.WriteString(QStringLiteral("DejaVu Sans Mono"));
        w.WriteInteger(12);
        w.WriteInteger(0x00FF00);
        WriteFontStyle(w, TFontStyles {fsItalic});
        w.WriteBoolean(false);
    });
}

TEST(FeldStrichcodeTest, ALayoutOfVersion12HoldsWholeMarginsGdiColoursAndTheOlderFont)
{
    const auto read = ReadAt(12, 12, AlterDatensatz(TAlteWerte {}));
    EXPECT_FLOAT_EQ(read->Width(), 700);
    EXPECT_EQ(read->Text(), QStringLiteral("Plenvo-2027!"));
    EXPECT_EQ(read->BarcodeType(), btC39E);
    EXPECT_FALSE(read->EANNormHoehe());
    EXPECT_EQ(read->EANVertLage(), tlTop);
    EXPECT_TRUE(read->OhneBlanks());
    EXPECT_EQ(read->OhneTrenner(), QStringLiteral("-"));
    EXPECT_FLOAT_EQ(read->HorzAbstand(), 30);
    EXPECT_FLOAT_EQ(read->VertAbstand(), 40);
    EXPECT_FALSE(read->TextZeigen());
    EXPECT_TRUE(read->TextOben());
    EXPECT_FLOAT_EQ(read->TextAbstand(), 15);
    EXPECT_EQ(read->TextHorzAusr(), taLeftJustify);
    EXPECT_EQ(read->BarColor(), 0xFFFF0000u) << "GDI red made opaque ARGB";
    EXPECT_EQ(read->BackColor(), 0u) << "no colour is fully transparent";
    EXPECT_EQ(read->DefinedFont().Name(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_FLOAT_EQ(read->DefinedFont().Size(), 12);
    EXPECT_EQ(read->DefinedFont().Color(), 0xFF00FF00u);
    EXPECT_TRUE(read->DefinedFont().Italic());
    EXPECT_FALSE(read->UseParentFont());

    // Written again, the record takes the current form and reads back as itself.
    const QByteArray neu = Bytes(*read);
    EXPECT_EQ(Bytes(*ReadAt(ProgLayoutVersion, ProgDateiVersion, neu.mid(5))), neu);

    // The other transparent value and a system colour of the older form.
    TAlteWerte w;
    w.Balken = 0x10FFFFFF;
    w.Hintergrund = 0x00FFFFFF;
    const auto zweite = ReadAt(12, 12, AlterDatensatz(w));
    EXPECT_EQ(zweite->BarColor(), 0u);
    EXPECT_EQ(zweite->BackColor(), 0xFFFFFFFFu);
}

TEST(FeldStrichcodeTest, DamagedRecordsRaiseTheReadErrorAndChangeNothing)
{
    const auto quelle = JederWertGeaendert();
    const QByteArray record = Bytes(*quelle).mid(5);
    const auto unveraendert = [](const TFeldStrichcode &Feld) {
        EXPECT_EQ(Feld.Text(), QString());
        EXPECT_EQ(Feld.BarcodeType(), btEAN13);
        EXPECT_FLOAT_EQ(Feld.HorzAbstand(), 25);
        EXPECT_EQ(Feld.BarColor(), 0xFF000000u);
        EXPECT_TRUE(Feld.UseParentFont());
    };
    const auto liest = [](const QByteArray &Bytes, int32_t Lv, TFeldStrichcode &Ziel) {
        const TLeseVersionScope scope(Lv, Lv >= 13 ? ProgDateiVersion : Lv);
        const test::TFlaechenLayoutScope layout;
        ReadFrom(Bytes, [&](TReader &r) { Ziel._Read(r); });
    };
    // Every truncation of a current and of an old record.
    for (const auto &[bytes, lv] : {std::pair {record, ProgLayoutVersion},
                                    std::pair {AlterDatensatz(TAlteWerte {}), 12}}) {
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            auto ziel = Feld(100, 100);
            EXPECT_THROW(liest(bytes.left(n), lv, *ziel), EReadError) << lv << ": " << n;
            unveraendert(*ziel);
        }
    }
    // Lengths not finite or beyond any sheet.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double laenge : {nan, 1e12}) {
        auto ziel = Feld(100, 100);
        EXPECT_THROW(liest(Aktuell(*quelle, {0, 1, 2, 0}, laenge), ProgLayoutVersion, *ziel),
                     EReadError);
        unveraendert(*ziel);
    }
    TAlteWerte riesig;
    riesig.Horz = 2'000'000'000;
    auto ziel = Feld(100, 100);
    EXPECT_THROW(liest(AlterDatensatz(riesig), 12, *ziel), EReadError);
    unveraendert(*ziel);
}

// A kind, an alignment or a colour no barcode field offers comes only from a damaged file: the
// field keeps it and writes it back as read, and paints the nearest value that exists.
TEST(FeldStrichcodeTest, ValuesOutOfRangeAreKeptWrittenBackAndPaintedAsTheNearest)
{
    const auto quelle = JederWertGeaendert();
    const struct
    {
        TGespeichert Gespeichert, Naechster;
    } faelle[] = {
        {{9, 1, 2, 0xFF000000}, {8, 1, 2, 0xFF000000}},
        {{-1, 1, 2, 0xFF000000}, {0, 1, 2, 0xFF000000}},
        {{1000, 1, 2, 0xFF000000}, {8, 1, 2, 0xFF000000}},
        {{0, 3, 2, 0xFF000000}, {0, 2, 2, 0xFF000000}},
        {{1, -4, 2, 0xFF000000}, {1, 0, 2, 0xFF000000}},
        {{6, 1, 3, 0xFF000000}, {6, 1, 2, 0xFF000000}},
        {{6, 1, -1, 0xFF000000}, {6, 1, 0, 0xFF000000}},
        {{6, 1, 2, -1}, {6, 1, 2, 0}},
        {{6, 1, 2, 0x1FF0000FF}, {6, 1, 2, 0xFFFFFFFF}},
    };
    for (const auto &f : faelle) {
        const QByteArray bytes = Aktuell(*quelle, f.Gespeichert);
        std::unique_ptr<TFeldStrichcode> gelesen;
        ASSERT_NO_THROW(gelesen = ReadAt(ProgLayoutVersion, ProgDateiVersion, bytes))
            << f.Gespeichert.Typ;
        EXPECT_EQ(Bytes(*gelesen).mid(5), bytes) << f.Gespeichert.Typ;
        const auto naechster = ReadAt(ProgLayoutVersion, ProgDateiVersion, Aktuell(*quelle, f.Naechster));
        EXPECT_EQ(gelesen->BarcodeType(), naechster->BarcodeType());
        EXPECT_EQ(gelesen->BarColor(), naechster->BarColor());
        EXPECT_EQ(Bild(*gelesen, 600, 300), Bild(*naechster, 600, 300))
            << f.Gespeichert.Typ << " " << f.Gespeichert.Lage << " " << f.Gespeichert.Ausr;
    }
}

// A flipped byte either still forms a record, which then writes back as it reads, or raises the
// read error; nothing else escapes and nothing reads outside the bytes (under the sanitizers).
TEST(FeldStrichcodeTest, FlippedBytesGiveTheReadErrorOrAFieldThatWritesAsItReads)
{
    const QByteArray record = Bytes(*JederWertGeaendert()).mid(5);
    int fehler = 0;
    for (qsizetype at = 0; at < record.size(); ++at) {
        QByteArray damaged = record;
        damaged[at] = char(damaged[at] ^ 0xFF);
        try {
            const auto read = ReadAt(ProgLayoutVersion, ProgDateiVersion, damaged);
            const QByteArray einmal = Bytes(*read);
            EXPECT_EQ(Bytes(*ReadAt(ProgLayoutVersion, ProgDateiVersion, einmal.mid(5))), einmal)
                << at;
        } catch (const EReadError &) {
            ++fehler;
        }
    }
    EXPECT_GT(fehler, 0);
}

TEST(FeldStrichcodeTest, TheCodeDropsSpacesAndSeparatorsAndChoosesTheCode128Set)
{
    struct Fall
    {
        const char *text;
        bool ohneBlanks;
        const char *trenner;
        TBarcodeType typ;
        const char *code;
        bool setC;
    };
    for (const Fall &f : {
             Fall {"4-006381-33393-1", false, "-", btEAN13, "4006381333931", false},
             Fall {"12 34 5", true, "", bt128Auto, "12345", true},
             Fall {"12 34 5", false, "", bt128Auto, "12 34 5", false},
             Fall {"12A45", false, "", bt128Auto, "12A45", false},
             Fall {"", false, "", bt128Auto, "", true},
             Fall {"1/2-3 4", true, "/-", bt128C, "1234", true},
             Fall {"12345", false, "", bt128B, "12345", false},
         }) {
        auto feld = Feld(400, 200);
        feld->SetText(QString::fromUtf8(f.text));
        feld->SetOhneBlanks(f.ohneBlanks);
        feld->SetOhneTrenner(QString::fromUtf8(f.trenner));
        feld->SetBarcodeType(f.typ);
        EXPECT_EQ(feld->Code(), QString::fromUtf8(f.code)) << f.text;
        EXPECT_EQ(feld->UsesSet128C(), f.setC) << f.text;
        EXPECT_EQ(feld->Text(), QString::fromUtf8(f.text)) << "the caption stays as written";
    }
}

// ----- painting -----

// The rows that hold dark pixels in column x.
std::pair<int, int> DunkleZeilen(const QImage &Bild, int X)
{
    int oben = -1, unten = -1;
    for (int y = 0; y < Bild.height(); ++y)
        if (qGray(Bild.pixel(X, y)) < 128) {
            if (oben < 0)
                oben = y;
            unten = y;
        }
    return {oben, unten};
}

// The first column with a dark pixel in row y, or -1.
int ErsteDunkleSpalte(const QImage &Bild, int Y)
{
    for (int x = 0; x < Bild.width(); ++x)
        if (qGray(Bild.pixel(x, Y)) < 128)
            return x;
    return -1;
}

TEST(FeldStrichcodeTest, AnEAN13WithSeparatorsRemovedIsDrawnFromItsThirteenDigits)
{
    auto feld = Feld(700, 550);
    feld->SetText(QStringLiteral("4-006381-33393-1"));
    feld->SetOhneTrenner(QStringLiteral("-"));
    const QImage bild = Bild(*feld, 700, 550);
    EXPECT_EQ(test::LeseStrichcodes(bild),
              (std::vector<test::TGelesenerCode> {{QStringLiteral("EAN-13"),
                                                   QStringLiteral("4006381333931")}}));
    // The caption settings do not reach an EAN symbol: it writes its digits itself.
    feld->SetTextOben(true);
    feld->SetTextAbstand(80);
    feld->SetTextHorzAusr(taLeftJustify);
    EXPECT_EQ(Bild(*feld, 700, 550), bild);
    feld->SetTextZeigen(false);
    EXPECT_EQ(Bild(*feld, 700, 550), bild);
    // Without the separators removed, the code is wrong and the error picture shows in red.
    feld->SetOhneTrenner(QString());
    const QImage fehler = Bild(*feld, 700, 550);
    EXPECT_TRUE(test::LeseStrichcodes(fehler).empty());
    bool rot = false;
    for (int y = 0; y < fehler.height(); ++y)
        rot = rot || test::RowColours(fehler, y).count(test::Red) > 0;
    EXPECT_TRUE(rot) << "the red crossed frame";
}

TEST(FeldStrichcodeTest, TheNormHeightFollowsTheWidthAndSitsWhereTheVerticalPlaceSays)
{
    // A field 700 wide: the margin rectangle is 650 wide, the symbol 650 × 0.6948 = 451.6 high
    // in a margin rectangle 550 high, its bars starting at its top.
    struct Fall
    {
        TTextLayout lage;
        double oben;
    };
    for (const Fall &f : {Fall {tlTop, 25}, Fall {tlCenter, 25 + (550 - 451.6) / 2},
                          Fall {tlBottom, 25 + 550 - 451.6}}) {
        auto feld = Feld(700, 600);
        feld->SetText(QStringLiteral("4006381333931"));
        feld->SetEANVertLage(f.lage);
        const QImage bild = Bild(*feld, 700, 600);
        // The first bar of the start guard, right of the quiet zone.
        const int x = ErsteDunkleSpalte(bild, 300);
        ASSERT_GT(x, 60);
        const auto [oben, unten] = DunkleZeilen(bild, x + 1);
        EXPECT_NEAR(oben, f.oben, 1.5) << f.lage;
        EXPECT_LT(unten, f.oben + 451.6 + 1) << f.lage;
        EXPECT_GT(unten, f.oben + 451.6 - 40) << f.lage;
        EXPECT_EQ(test::LeseStrichcodes(bild).size(), 1u) << f.lage;
    }
    // Without the norm height the symbol takes the margin rectangle's height (the drawer's
    // proportion allows more).
    auto feld = Feld(700, 300);
    feld->SetText(QStringLiteral("4006381333931"));
    feld->SetEANNormHoehe(false);
    const QImage bild = Bild(*feld, 700, 300);
    const int x = ErsteDunkleSpalte(bild, 150);
    ASSERT_GT(x, 60);
    const auto [oben, unten] = DunkleZeilen(bild, x + 1);
    EXPECT_NEAR(oben, 25, 1);
    EXPECT_GT(unten, 275 - 40);
    EXPECT_LT(unten, 276);
    EXPECT_EQ(test::LeseStrichcodes(bild).size(), 1u);
}

TEST(FeldStrichcodeTest, Code128AutoTakesSetCForDigitsOnlyAndSetBOtherwise)
{
    struct Fall
    {
        const char *text;
        TBarcodeType gleich;
        const char *gelesen;
    };
    for (const Fall &f : {Fall {"12345", bt128C, "012345"}, Fall {"12A45", bt128B, "12A45"}}) {
        auto feld = Feld(800, 300);
        feld->SetText(QString::fromUtf8(f.text));
        feld->SetBarcodeType(bt128Auto);
        feld->SetTextZeigen(false);
        const QImage bild = Bild(*feld, 800, 300);
        EXPECT_EQ(test::LeseStrichcodes(bild),
                  (std::vector<test::TGelesenerCode> {
                      {QStringLiteral("CODE-128"), QString::fromUtf8(f.gelesen)}}))
            << f.text;
        feld->SetBarcodeType(f.gleich);
        EXPECT_EQ(Bild(*feld, 800, 300), bild) << f.text;
    }
}

TEST(FeldStrichcodeTest, ACaptionTakesItsHeightAndTheGapFromTheBars)
{
    const auto feld = [](bool Zeigen, bool Oben) {
        auto f = Feld(800, 400);
        f->SetText(QStringLiteral("CODE 39"));
        f->SetBarcodeType(btC39N);
        f->SetTextZeigen(Zeigen);
        f->SetTextOben(Oben);
        f->SetTextAbstand(30);
        f->SetUseParentFont(false);
        TFontInfo font;
        font.SetSize(20);
        font.SetColor(test::Blue);
        f->SetTextFont(font);
        return f;
    };
    // The first bar of the start character stands at the left margin.
    const auto balken = [](const QImage &Bild) {
        const int x = ErsteDunkleSpalte(Bild, 200);
        return DunkleZeilen(Bild, x + 1);
    };
    const QImage ohne = Bild(*feld(false, false), 800, 400);
    const auto [oben0, unten0] = balken(ohne);
    EXPECT_NEAR(oben0, 25, 1);
    EXPECT_NEAR(unten0, 374, 1);
    ASSERT_EQ(test::LeseStrichcodes(ohne).size(), 1u);

    const QImage unter = Bild(*feld(true, false), 800, 400);
    const QImage ueber = Bild(*feld(true, true), 800, 400);
    const auto [obenU, untenU] = balken(unter);
    const auto [obenO, untenO] = balken(ueber);
    EXPECT_NEAR(obenU, 25, 1);
    EXPECT_NEAR(untenO, 374, 1);
    // Both lose the same height: the caption's and the gap of 30.
    const int verlust = unten0 - untenU;
    EXPECT_NEAR(obenO - oben0, verlust, 1);
    // The caption of 20 points (about 70 units) in blue, between its bars and the margin.
    EXPECT_GT(verlust, 30 + 40);
    EXPECT_LT(verlust, 30 + 100);
    const auto blau = [](const QImage &Bild, int Von, int Bis) {
        int zeilen = 0;
        for (int y = Von; y < Bis; ++y)
            zeilen += test::RowColours(Bild, y).count(test::Blue) ? 1 : 0;
        return zeilen;
    };
    EXPECT_GT(blau(unter, untenU + 30, 376), 10);
    EXPECT_EQ(blau(unter, 0, untenU + 25), 0);
    EXPECT_GT(blau(ueber, 24, obenO - 30), 10);
    EXPECT_EQ(blau(ueber, obenO - 25, 400), 0);
    EXPECT_EQ(test::LeseStrichcodes(ueber),
              (std::vector<test::TGelesenerCode> {
                  {QStringLiteral("CODE-39"), QStringLiteral("CODE 39")}}));
}

// The caption is aligned within the symbol's own rectangle: for Code 128 that leaves out the
// quiet zones of ten modules on either side, so its edges line up with the first and last bar.
// The height of the rows holding dark pixels from a row on.
int TintenHoehe(const QImage &Bild, int AbZeile)
{
    int oben = -1;
    int unten = -1;
    for (int y = AbZeile; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            if (qGray(Bild.pixel(x, y)) < 128) {
                oben = oben < 0 ? y : oben;
                unten = y;
                break;
            }
    return oben < 0 ? 0 : unten - oben + 1;
}

TEST(FeldStrichcodeTest, CaptionAndDigitsKeepTheirSizeOnAScreenViewInPixels)
{
    // The page view paints on its pixels (96 dpi) with sheet units scaled onto them; a sheet
    // paints a pixel per unit. Caption and EAN digits must come out the same size on both.
    const test::TFlaechenLayoutScope layout;
    constexpr float Skala = 96.0f / 254.0f;
    for (const TBarcodeType typ : {bt128B, btEAN13}) {
        auto feld = Feld(700, 550);
        feld->SetBarcodeType(typ);
        feld->SetText(typ == bt128B ? QStringLiteral("HHHH") : QStringLiteral("400638133393?"));
        feld->SetUseParentFont(false);
        // Bars left out, so that only the text is dark.
        feld->SetBarColor(0x00FFFFFF);
        const QImage blatt = Bild(*feld, 700, 550);
        QImage ansicht(int(700 * Skala), int(550 * Skala), QImage::Format_ARGB32_Premultiplied);
        ansicht.fill(Qt::white);
        {
            QPainter painter(&ansicht);
            TMyGraphics graphics(&painter, false, true);
            graphics.ScaleTransform(Skala, Skala);
            feld->Paint(&graphics);
        }
        const int aufBlatt = TintenHoehe(blatt, 0);
        const int inAnsicht = TintenHoehe(ansicht, 0);
        ASSERT_GT(aufBlatt, 10) << typ;
        EXPECT_NEAR(inAnsicht / Skala, aufBlatt, 4 / Skala) << typ;
    }
}

TEST(FeldStrichcodeTest, TheCaptionAlignsWithinTheSymbolWithoutItsQuietZones)
{
    struct Fall
    {
        TAlignment ausr;
        const char *name;
    };
    int ersterBalken = -1, letzterBalken = -1;
    for (const Fall &f : {Fall {taLeftJustify, "left"}, Fall {taRightJustify, "right"},
                          Fall {taCenter, "centre"}}) {
        auto feld = Feld(800, 300);
        feld->SetText(QStringLiteral("ABC"));
        feld->SetBarcodeType(bt128B);
        feld->SetTextHorzAusr(f.ausr);
        feld->SetUseParentFont(false);
        TFontInfo font;
        font.SetSize(20);
        font.SetColor(test::Blue);
        feld->SetTextFont(font);
        const QImage bild = Bild(*feld, 800, 300);
        ASSERT_EQ(test::LeseStrichcodes(bild).size(), 1u) << f.name;
        // The bars span 750 units less 10 modules of 750 / 88 on each side.
        ersterBalken = ErsteDunkleSpalte(bild, 100);
        letzterBalken = -1;
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, 100)) < 128)
                letzterBalken = x;
        EXPECT_NEAR(ersterBalken, 25 + 750.0 * 10 / 88, 1.5) << f.name;
        EXPECT_NEAR(letzterBalken, 775 - 750.0 * 10 / 88, 1.5) << f.name;
        int links = bild.width(), rechts = -1;
        for (int y = 150; y < 300; ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) == test::Blue) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                }
        ASSERT_GE(rechts, 0) << f.name;
        // The layout keeps a sixth of the font's em (about 12 units here) free at either end, as
        // the surface's string layout does; the glyphs add their side bearings.
        switch (f.ausr) {
        case taLeftJustify:
            EXPECT_GE(links, ersterBalken) << f.name;
            EXPECT_LE(links, ersterBalken + 20) << f.name;
            break;
        case taRightJustify:
            EXPECT_LE(rechts, letzterBalken) << f.name;
            EXPECT_GE(rechts, letzterBalken - 20) << f.name;
            break;
        case taCenter:
            EXPECT_NEAR((links + rechts) / 2.0, 400, 5) << f.name;
            break;
        }
    }
}

TEST(FeldStrichcodeTest, TheBackgroundFillsTheFieldAndBarsHaveNoSmoothing)
{
    auto feld = Feld(600, 300);
    feld->SetText(QStringLiteral("12345"));
    feld->SetBarcodeType(bt2of5I);
    feld->SetTextZeigen(false);
    feld->SetBackColor(0xFFFFFF00);
    feld->SetBarColor(0xFF0000FF);
    const QImage bild = Bild(*feld, 640, 340);
    // Background over the whole field and the margins, nothing beyond the field.
    for (const auto &[x, y] : {std::pair {1, 1}, {598, 298}, {10, 150}, {300, 10}})
        EXPECT_EQ(bild.pixel(x, y), 0xFFFFFF00u) << x << "," << y;
    EXPECT_EQ(bild.pixel(620, 150), test::White);
    // Inside the field only the two colours: bar edges are not blended (the background's own
    // outer edge is, as any filled rectangle's).
    std::set<QRgb> farben;
    for (int y : {50, 150, 250})
        for (int x = 2; x < 598; ++x)
            farben.insert(bild.pixel(x, y));
    EXPECT_EQ(farben, (std::set<QRgb> {0xFFFFFF00u, 0xFF0000FFu}));
}

TEST(FeldStrichcodeTest, ATurnedFieldTurnsItsBackgroundAndSymbol)
{
    auto feld = Feld(600, 200);
    feld->SetText(QStringLiteral("20270501"));
    feld->SetBarcodeType(bt128C);
    feld->SetTextZeigen(false);
    feld->SetBackColor(0xFFFFFF00);
    feld->SetPosY(200);
    feld->SetFldAngle(90);
    feld->CalcRects();
    const QImage bild = Bild(*feld, 600, 600);
    // The field of 600 by 200 about its centre (300, 300) stands upright: 200 wide, 600 high.
    int links = bild.width(), rechts = -1;
    for (int x = 0; x < bild.width(); ++x)
        if (bild.pixel(x, 300) != test::White) {
            links = std::min(links, x);
            rechts = std::max(rechts, x);
        }
    EXPECT_NEAR(links, 200, 1);
    EXPECT_NEAR(rechts, 399, 1);
    // The bars now run across: down the middle they alternate, along a row they do not.
    const auto wechsel = [&](int X0, int Y0, int DX, int DY, int N) {
        int anzahl = 0;
        for (int i = 1; i < N; ++i)
            anzahl += (qGray(bild.pixel(X0 + DX * i, Y0 + DY * i)) < 128)
                    != (qGray(bild.pixel(X0 + DX * (i - 1), Y0 + DY * (i - 1))) < 128);
        return anzahl;
    };
    EXPECT_GT(wechsel(300, 0, 0, 1, 600), 30);
    EXPECT_LE(wechsel(200, 300, 1, 0, 200), 2);
    EXPECT_EQ(test::LeseStrichcodes(bild),
              (std::vector<test::TGelesenerCode> {
                  {QStringLiteral("CODE-128"), QStringLiteral("20270501")}}));
}

TEST(FeldStrichcodeTest, InDraftViewTheFieldShowsOnlyItsName)
{
    auto feld = Feld(600, 200);
    feld->SetText(QStringLiteral("12345"));
    feld->SetBarcodeType(bt128B);
    feld->SetBackColor(0xFFFFFF00);
    const bool vorher = EntwurfZeichnen();
    SetEntwurfZeichnen(true);
    const QImage bild = Bild(*feld, 600, 200);
    SetEntwurfZeichnen(vorher);
    EXPECT_EQ(test::RowColours(bild, 5).count(0xFFFFFF00u), 0u) << "no background";
    EXPECT_TRUE(test::LeseStrichcodes(bild).empty());
    EXPECT_FALSE(test::InkBounds(bild, 200).isEmpty()) << "the name";
}

} // namespace strichcode_test
} // namespace opv
