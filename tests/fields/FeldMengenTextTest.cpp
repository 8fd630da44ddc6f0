/*
 * Checks the rich text field: its starting values, its record, its painting, the conversion of an
 * older text field into it and the fonts it reports. The tests take a field of a given extent from
 * MengenText, change it and either write and read it through memory or paint it and judge where
 * the ink lies. GrosserText is the shared document for painting and for the older records.
 * Whatever reads a record first needs a version scope, because the same stored number can be valid
 * in one file version and refused in the next.
 */
#include "fields/FeldMengenText.h"

#include "ShapeFieldsTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "calfields/OPV_FeldText.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/LineStuff.h"
#include "document/OPV_Felder.h"
#include "shapes/Fuellungen.h"
#include "support/Colours.h"
#include "support/ImagePixels.h"
#include "support/StreamBytes.h"
#include "text/TextInfo.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace opv {
namespace mengentext_test {

using test::Painted;
using test::Place;
using test::ReadFrom;
using test::Written;

// Black capitals 50 points high, taller than a sixth of the 600 units of the test field.
const QByteArray GrosserText = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}"
                               "\\pard\\f0\\fs100 HHH\\par}";

// The field belongs to no area and starts at position 0, 0; Place then gives it its extent. Tests
// that read a record into it pass 10 by 10, so that an extent taken from the record is plainly
// different.
std::unique_ptr<TFeldMengenText> MengenText(float Breite, float Hoehe)
{
    auto feld = std::make_unique<TFeldMengenText>(nullptr, nullptr, 0, 0);
    Place(*feld, Breite, Hoehe);
    return feld;
}

TEST(FeldMengenTextTest, ANewFieldHoldsAnEmptyDocumentAndShowsNothing)
{
    auto feld = MengenText(400, 300);
    EXPECT_EQ(feld->FeldType(), ftMengenText);
    EXPECT_EQ(feld->GetTypeName(), QStringLiteral("Mengentextfeld"));
    EXPECT_EQ(feld->MengenText(), QByteArray(MengenTextLeer));
    EXPECT_EQ(feld->AlignmentV(), StringAlignmentNear);
    EXPECT_FLOAT_EQ(feld->FAbstand, 0);
    EXPECT_FALSE(feld->FDoOuterFill);
    EXPECT_FALSE(feld->InnerFill().DoFill());
    const QImage bild = Painted(*feld, 400, 300, true, true);
    EXPECT_TRUE(test::InkBounds(bild, 250).isEmpty());
}

TEST(FeldMengenTextTest, TheRecordReadsBackToTheSameBytesAndTheCollectionCopiesIt)
{
    // Without the registration the lookup by FeldKlasse further down would have no class to find.
    RegisterFeldMengenText();
    auto feld = MengenText(400, 300);
    feld->SetID(12);
    // An escaped umlaut, an escaped sharp s and the raw byte E4 stand side by side: the document
    // has to come back byte for byte, neither decoded nor converted.
    feld->SetMengenText("{\\rtf1\\ansi Gr\\'f6\\'dfe \xe4}");
    feld->FAbstand = 15;
    feld->SetAlignmentV(StringAlignmentFar);
    feld->FDoOuterFill = true;
    const QByteArray bytes = Written([&](TWriter &w) { feld->_Write(w); });
    // The tag in front of the record takes 5 bytes. _Read begins behind it, hence the mid(5) when
    // the record is read back.
    EXPECT_TRUE(bytes.startsWith(Written([](TWriter &w) { w.WriteInteger(0xFF11); })));
    auto read = MengenText(10, 10);
    {
        const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
        const test::TFlaechenLayoutScope layout;
        ReadFrom(bytes.mid(5), [&](TReader &r) { read->_Read(r); });
    }
    // Writing the read field once more compares the whole record at once, including values that
    // have no check of their own here.
    EXPECT_EQ(Written([&](TWriter &w) { read->_Write(w); }), bytes);
    EXPECT_EQ(read->MengenText(), feld->MengenText());
    EXPECT_EQ(read->AlignmentV(), StringAlignmentFar);

    const TFeldKlasse *klasse = FeldKlasse(ftMengenText);
    ASSERT_NE(klasse, nullptr);
    // A clone has to write the very same record, whereas a copy comes out with ID 0 and still
    // carries the distance and the document.
    EXPECT_EQ(Written([&](TWriter &w) { klasse->Clone(*read)->_Write(w); }), bytes);
    const std::unique_ptr<TFeldBasis> copy = klasse->Copy(*read, 1, 1);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->FAbstand, 15);
    EXPECT_EQ(static_cast<TFeldMengenText &>(*copy).MengenText(), feld->MengenText());
}

// A record of file version 21 or 22: the shared part of those versions, outline and fill of the
// current form, the document, the distance and the stored alignment.
QByteArray AlterRecord(int32_t Ausrichtung)
{
    // The record is positional: the values must be written in exactly the order in which _Read
    // takes them, since one value too many or too few shifts all that follow. No tag is written,
    // so the bytes can go straight to _Read.
    return Written([&](TWriter &w) {
        w.WriteInteger(-1); // no area
        // The last of the four is the height, which the reading test expects back as 600.
        for (double v : {10.0, 20.0, 400.0, 600.0})
            w.WriteFloat(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteFloat(0);
        w.WriteBoolean(true);
        TFeldSchatten().Write(w);
        w.WriteBoolean(false); // fixed
        w.WriteBoolean(false); // outline
        w.WriteBoolean(false); // fill
        TLineInfo(bfVert, 0xFF00FFFFu, 0xFF0000FFu, 5).Write(w);
        TFillInfo(bfVert, 0xFF0000FFu, 0xFF00FFFFu, false, frtNone).Write(w);
        w.WriteString(QString::fromLatin1(GrosserText));
        w.WriteFloat(0);
        // The alignment comes last, so a value that is refused is met only after the document has
        // been read.
        w.WriteInteger(Ausrichtung);
    });
}

TEST(FeldMengenTextTest, OlderFilesStoreTheAlignmentAsATextLayout)
{
    struct Case
    {
        int32_t fv, gespeichert;
        StringAlignment erwartet;
    };
    // Version 21 also accepts the alignment with 128 added: 128 + 2 = 130 is read as 2, the far
    // edge. Version 22 refuses the same 130, as the second loop shows.
    const Case cases[] = {
        {21, 0, StringAlignmentNear}, {21, 1, StringAlignmentCenter},
        {21, 2, StringAlignmentFar},  {21, 128 + 2, StringAlignmentFar},
        {22, 2, StringAlignmentFar},  {22, 1, StringAlignmentCenter},
    };
    for (const Case &c : cases) {
        auto feld = MengenText(10, 10);
        // The second number is the file version that decides how the alignment is understood; the
        // scope has to be alive while _Read runs.
        const TLeseVersionScope scope(23, c.fv);
        ReadFrom(AlterRecord(c.gespeichert), [&](TReader &r) { feld->_Read(r); });
        EXPECT_EQ(feld->AlignmentV(), c.erwartet) << c.fv << " " << c.gespeichert;
        EXPECT_EQ(feld->MengenText(), GrosserText);
        EXPECT_FLOAT_EQ(feld->Height(), 600);
    }
    // Values outside 0 to 2 are a read error in both versions, and so is a negative one.
    for (auto [fv, gespeichert] : {std::pair {21, 3}, {21, -1}, {22, 3}, {22, 130}}) {
        auto feld = MengenText(10, 10);
        const TLeseVersionScope scope(23, fv);
        EXPECT_THROW(ReadFrom(AlterRecord(gespeichert), [&](TReader &r) { feld->_Read(r); }),
                     EReadError)
            << fv << " " << gespeichert;
        // The record held GrosserText in front of the bad alignment, yet the field still has its
        // empty document: a failed read must not leave the new text behind.
        EXPECT_EQ(feld->MengenText(), QByteArray(MengenTextLeer));
    }
}

TEST(FeldMengenTextTest, TheTextLiesAtTheTopOrTheBottomOfTheArea)
{
    for (StringAlignment ausrichtung : {StringAlignmentNear, StringAlignmentFar}) {
        auto feld = MengenText(1000, 600);
        feld->SetMengenText(GrosserText);
        feld->SetAlignmentV(ausrichtung);
        feld->FAbstand = 20;
        // The distance of 20 holds at the edges: ink starts no higher than 20 and ends no lower
        // than 600 - 20 = 580. The middle at 300 tells the two alignments apart, because the one
        // line of text fits into either half.
        const QRect tinte = test::InkBounds(Painted(*feld, 1000, 600, true, true));
        ASSERT_FALSE(tinte.isEmpty());
        EXPECT_GE(tinte.left(), 20);
        if (ausrichtung == StringAlignmentNear) {
            EXPECT_GE(tinte.top(), 20);
            EXPECT_LT(tinte.bottom(), 300);
        } else {
            EXPECT_GT(tinte.top(), 300);
            EXPECT_LE(tinte.bottom(), 580);
        }
    }
}

TEST(FeldMengenTextTest, FieldsWithoutExtentPaintNothing)
{
    // The third case has an extent, but a distance of 400 at top and bottom takes 800 from a
    // height of 600, while 200 of the width would remain.
    for (auto [breite, hoehe, abstand] :
         {std::tuple {0.0f, 600.0f, 0.0f}, {1000.0f, 0.0f, 0.0f}, {1000.0f, 600.0f, 400.0f}}) {
        auto feld = MengenText(breite, hoehe);
        feld->SetMengenText(GrosserText);
        feld->FAbstand = abstand;
        // The picture is 1000 by 600 in each case, larger than the empty fields, so text that
        // spills out of the field would be found as well.
        EXPECT_TRUE(test::InkBounds(Painted(*feld, 1000, 600, true, true)).isEmpty())
            << breite << " " << hoehe << " " << abstand;
    }
}

TEST(FeldMengenTextTest, AnOldTextFieldOfRichTextBecomesAQuantityTextField)
{
    RegisterFeldMengenText();
    auto text = std::make_unique<TFeldText>(test::Flaeche(), nullptr, 100, 200);
    text->SetWidth(400);
    text->SetHeight(300);
    text->SetID(7);
    // The kind of text decides about the conversion; the field at the end of the test keeps its
    // default kind and is left alone.
    text->FTextType = ttMenge;
    text->FMengenText = QString::fromLatin1(GrosserText);
    text->TextInfo().FAlignmentV = StringAlignmentCenter;
    text->FDoOuterFill = true;
    text->CalcRects();

    TOPVFelder felder(nullptr);
    std::unique_ptr<TFeldBasis> feld = std::move(text);
    // The pointer is passed by reference and may hold a different object afterwards, so everything
    // below is checked through feld.
    felder.ConvertReadFeld(feld);
    const auto *mengenText = dynamic_cast<const TFeldMengenText *>(feld.get());
    ASSERT_NE(mengenText, nullptr);
    EXPECT_EQ(mengenText->FeldType(), ftMengenText);
    EXPECT_EQ(mengenText->ID(), 7);
    EXPECT_EQ(mengenText->Bereich(), test::Flaeche());
    EXPECT_FLOAT_EQ(mengenText->PosX(), 100);
    EXPECT_FLOAT_EQ(mengenText->Height(), 300);
    EXPECT_TRUE(mengenText->FDoOuterFill);
    EXPECT_EQ(mengenText->MengenText(), GrosserText);
    EXPECT_EQ(mengenText->AlignmentV(), StringAlignmentCenter);
    EXPECT_FLOAT_EQ(mengenText->FAbstand, 0);

    // A text field of another kind stays.
    auto fest = std::make_unique<TFeldText>(test::Flaeche(), nullptr, 0, 0);
    // The address identifies the object: if it is unchanged, the field was not replaced. Assigning
    // to feld destroys the converted field, so mengenText must not be used from here on.
    TFeldBasis *vorher = fest.get();
    feld = std::move(fest);
    felder.ConvertReadFeld(feld);
    EXPECT_EQ(feld.get(), vorher);
}

// A print package needs the fonts the rich text selects, not the field's own: each once, in the
// order the text takes them; an empty document, or a distance that leaves no room, lays nothing
// out and needs none.
TEST(FeldMengenTextTest, ReportsTheFontsItsRichTextSelects)
{
    // The text takes f1, then f0, then f1 again, and f2 stands only in the font table. Expected
    // are therefore DejaVu Serif and Liberation Mono in this order, and no Liberation Sans.
    const QByteArray zwei = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Liberation Mono;}"
                            "{\\f1\\fnil DejaVu Serif;}{\\f2\\fnil Liberation Sans;}}"
                            "\\pard\\f1 eins \\f0 zwei \\f1 drei\\par}";
    struct Fall
    {
        float Abstand;
        QByteArray Text;
        QStringList Schriften;
    };
    // In the last case a distance of 300 on both sides uses up the whole width: 600 - 2 * 300 = 0.
    const Fall faelle[] = {
        {0, zwei, {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Mono")}},
        {0, QByteArray(MengenTextLeer), {}},
        {300, zwei, {}},
    };
    for (const Fall &fall : faelle) {
        auto feld = MengenText(600, 400);
        feld->FAbstand = fall.Abstand;
        feld->SetMengenText(fall.Text);
        EXPECT_EQ(feld->GetUsedFonts(), fall.Schriften) << fall.Text.constData();
    }
}

} // namespace mengentext_test
} // namespace opv
