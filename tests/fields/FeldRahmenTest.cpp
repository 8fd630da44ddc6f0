#include "fields/FeldRahmen.h"

#include "ShapeFieldsTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "controls/GPMusterBox.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "graphics/GPTextures.h"
#include "pictures/OPV_Bilder.h"
#include "shapes/Fuellungen.h"
#include "support/Colours.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace opv {
namespace rahmen_test {

using test::Painted;
using test::Place;
using test::ReadFrom;
using test::Written;

constexpr QRgb Weiss = test::White;

std::unique_ptr<TFeldRahmen> Rahmen(float Breite = 1000, float Hoehe = 600)
{
    auto rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    Place(*rahmen, Breite, Hoehe);
    return rahmen;
}

// The record as the field collection hands it to the reader: without the tag (5 bytes).
QByteArray Record(const TFeldRahmen &Feld)
{
    return Written([&](TWriter &w) { Feld._Write(w); }).mid(5);
}

std::unique_ptr<TFeldRahmen> ReadAt(int32_t Lv, int32_t Fv, const QByteArray &Bytes)
{
    const TLeseVersionScope scope(Lv, Fv);
    const test::TFlaechenLayoutScope layout;
    auto rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    const qint64 rest = ReadFrom(Bytes, [&](TReader &r) { rahmen->_Read(r); });
    EXPECT_EQ(rest, 0) << "Lv " << Lv << ", Fv " << Fv;
    return rahmen;
}

// 400 x 300 pixels, red.
QImage BildVierDrittel()
{
    QImage bild(400, 300, QImage::Format_RGB32);
    bild.fill(Qt::red);
    return bild;
}

// The program-wide texture pool with one texture "Leinen" for the frames' band textures.
class TTexturPool
{
public:
    TTexturPool()
    {
        CreateGPTextures();
        QImage kachel(8, 8, QImage::Format_ARGB32);
        kachel.fill(0xFF804020u);
        kachel.save(FOrdner.filePath(QStringLiteral("Leinen.png")));
        LoadTextures(FOrdner.path() + QLatin1Char('/'), {QStringLiteral("png")});
        GPTextures()->WaitForLoad();
    }
    ~TTexturPool() { FreeGPTextures(); }
    TTexturPool(const TTexturPool &) = delete;
    TTexturPool &operator=(const TTexturPool &) = delete;

private:
    QTemporaryDir FOrdner;
};

TEST(FeldRahmenTest, ANewFrameHasThreeBlueRedBlueLinesAndTheDocumentedDefaultsOfEveryKind)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    EXPECT_EQ(rahmen.FeldType(), ftDynRahmen);
    EXPECT_TRUE(rahmen.FCanRotate);
    EXPECT_EQ(rahmen.RahmenType(), rtLinien);
    EXPECT_FALSE(rahmen.FuellungInnen());
    EXPECT_EQ(rahmen.HBildAusr(), halCenter);
    EXPECT_EQ(rahmen.VBildAusr(), valCenter);
    EXPECT_FALSE(rahmen.ZeigeBild());
    EXPECT_FALSE(rahmen.RahmenAnBild());
    EXPECT_FALSE(rahmen.HasFilling());
    const auto *verlauf = dynamic_cast<const TFillBlending *>(rahmen.InnerFill().FillBG());
    ASSERT_NE(verlauf, nullptr);
    EXPECT_EQ(verlauf->BlendInfo().Fill, bfVert);
    EXPECT_EQ(verlauf->BlendInfo().Color1, 0xFFFFFF00u);
    EXPECT_EQ(verlauf->BlendInfo().Color2, 0xFF008000u);
    EXPECT_TRUE(rahmen.Bild().Empty());
    const TRLinienInfos linien {{0xFF0000, 255, 2, 5, rltEckig, 20},
                                {0x0000FF, 255, 4, 5, rltEckig, 20},
                                {0xFF0000, 255, 2, 5, rltEckig, 20}};
    EXPECT_EQ(rahmen.LinienInfos(), linien);
    EXPECT_EQ(rahmen.BilderRahmenBreite(), 50);
    EXPECT_EQ(rahmen.BilderRahmenType(), brtErhoben);
    EXPECT_EQ(rahmen.BilderRahmenFuellung(), fueVerlauf);
    EXPECT_EQ(rahmen.BilderRahmenFarbe(), 0xC0C0C0);
    EXPECT_TRUE(rahmen.BilderRahmenName().isEmpty());
    EXPECT_EQ(rahmen.BilderRahmenImage(), nullptr);
    EXPECT_EQ(rahmen.SFontChar(), (TRSFontChar {QStringLiteral("Wingdings"), 20, 0, 33}));
    EXPECT_EQ(rahmen.SMetaInfoH(), nullptr);
    EXPECT_EQ(rahmen.SMetaInfoV(), nullptr);
    EXPECT_TRUE(rahmen.SSpiegeln());
    EXPECT_EQ(rahmen.SymbolArt(), rsaTTFont);
    EXPECT_EQ(rahmen.SMinAbstand(), 5);
    EXPECT_FALSE(rahmen.SFixAbstand());
    EXPECT_EQ(rahmen.SVarGroesse(), rsvGleich);
    EXPECT_EQ(rahmen.SMinGroesse(), 50);
    ASSERT_EQ(rahmen.MusterInfos().size(), 1u);
    const TRMusterInfo &welle = rahmen.MusterInfos().front();
    EXPECT_EQ(welle.rmiType, rmType1);
    EXPECT_EQ(welle.rmiFarbe, 0x008000);
    EXPECT_EQ(welle.rmiDicke, 2);
    EXPECT_EQ(welle.rmiAbstand, 50);
    EXPECT_FALSE(welle.rmiDynamisch);
    EXPECT_EQ(welle.rmiHoeheO, 25);
    EXPECT_EQ(welle.rmiHoeheU, 25);
    EXPECT_EQ(welle.rmiLaenge, 100);
    const std::vector<int32_t> abschnitte {
        welle.rmiAbschnittA, welle.rmiAbschnittB, welle.rmiAbschnittC,
        welle.rmiAbschnittD, welle.rmiAbschnittE, welle.rmiAbschnittF,
        welle.rmiAbschnittG, welle.rmiAbschnittH, welle.rmiAbschnittI};
    EXPECT_EQ(abschnitte, (std::vector<int32_t> {12, 0, 25, 0, 25, 0, 25, 0, 13}));
    for (int32_t steigung :
         {welle.rmiSteigungB, welle.rmiSteigungD, welle.rmiSteigungF, welle.rmiSteigungH})
        EXPECT_EQ(steigung, rstTypeA);
    EXPECT_FALSE(welle.rmiColored);
    EXPECT_TRUE(welle.rmiOszilated);
    EXPECT_EQ(welle.rmiColors, (TColors {0x0000FF, 0x00FFFF, 0x008000}));
    EXPECT_EQ(welle.rmiColorWidth, 100);
}

TEST(FeldRahmenTest, TheNameFollowsTheKindAndEveryKindReportsItsSymbolFont)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    struct Fall
    {
        int32_t art;
        const char *name;
    };
    for (const Fall &f : {Fall {rtLinien, "Linien-Rahmen"}, Fall {rtBild, "Bilder-Rahmen"},
                          Fall {rtSymbol, "Symbol-Rahmen"}, Fall {rtMuster, "Muster-Rahmen"},
                          Fall {rtSchmuck, "Schmuck-Rahmen"}}) {
        rahmen.SetRahmenType(f.art);
        EXPECT_EQ(rahmen.GetTypeName(), QString::fromUtf8(f.name));
        EXPECT_EQ(rahmen.GetUsedFonts(), QStringList {QStringLiteral("Wingdings")});
    }
    rahmen.SFontChar().rsfName = QStringLiteral("DejaVu Sans");
    EXPECT_EQ(rahmen.GetUsedFonts(), QStringList {QStringLiteral("DejaVu Sans")});
}

// Every own value off its default; only the values of Art are written.
void AllesAnders(TFeldRahmen &Feld, int32_t Art)
{
    Feld.SetID(7);
    Feld.SetRahmenType(Art);
    Feld.SetFuellungInnen(true);
    Feld.InnerFill().ChangeBGTo(bfDiagTL, 0xFF112233u, 0x80445566u);
    Feld.InnerFill().SetDoFill(true);
    Feld.Bild().FPicSize = ppFullWidth;
    Feld.Bild().FRahmen = true;
    Feld.Bild().FRahmenDicke = 12.5f;
    Feld.Bild().FDatei = QStringLiteral("Rahmenbild.png");
    Feld.SetZeigeBild(true);
    Feld.SetRahmenAnBild(true);
    Feld.SetHBildAusr(halRight);
    Feld.SetVBildAusr(valBottom);
    Feld.LinienInfos() = {{0x00ABCDEF, 128, 30, 7, rltKonkavRund6, 45},
                          {0x00010203, 0, -4, 300, rltSchraeg, -1}};
    TRMusterInfo welle;
    welle.rmiType = rmType3;
    welle.rmiFarbe = 0x00FF00FF;
    welle.rmiDicke = 7;
    welle.rmiAbstand = 33;
    welle.rmiDynamisch = true;
    welle.rmiHoeheO = 11;
    welle.rmiHoeheU = 12;
    welle.rmiLaenge = 250;
    welle.rmiAbschnittA = 1;
    welle.rmiAbschnittB = 2;
    welle.rmiAbschnittC = 3;
    welle.rmiAbschnittD = 4;
    welle.rmiAbschnittE = 5;
    welle.rmiAbschnittF = 6;
    welle.rmiAbschnittG = 7;
    welle.rmiAbschnittH = 8;
    welle.rmiAbschnittI = 64;
    welle.rmiSteigungB = rstTypeK;
    welle.rmiSteigungD = rstTypeC;
    welle.rmiSteigungF = 40; // unknown to this version: kept
    welle.rmiSteigungH = rstTypeE;
    welle.rmiColored = true;
    welle.rmiOszilated = false;
    welle.rmiColors = {0x000001, 0x7FFFFFFF, -1, 0x123456};
    welle.rmiColorWidth = 80000;
    TRMusterInfo zweite = welle;
    zweite.rmiColors.clear();
    zweite.rmiType = 99;
    Feld.MusterInfos() = {welle, zweite};
    Feld.SetBilderRahmenType(brtVertieft);
    Feld.SetBilderRahmenBreite(77);
    Feld.SetBilderRahmenFuellung(fueMuster);
    Feld.SetBilderRahmenFarbe(0x00102030);
    Feld.SetBilderRahmenName(QStringLiteral("Leinen"));
    Feld.SetSymbolArt(rsaEMFImage);
    Feld.SFontChar() = TRSFontChar {QStringLiteral("DejaVu Sans"), 33, 0x0000FF, u'\u20AC'};
    Feld.CreateMetaInfoH(QByteArray(100, 'h'), 40, 30);
    Feld.CreateMetaInfoV(QByteArray(300, '\xF0'), 30, 40);
    Feld.SetSSpiegeln(false);
    Feld.SetSMinAbstand(9);
    Feld.SetSFixAbstand(true);
    Feld.SetSVarGroesse(rsvGroesser);
    Feld.SetSMinGroesse(70);
}

TEST(FeldRahmenTest, EachKindReadsBackToTheSameBytesKeepingOnlyItsOwnValues)
{
    const TTexturPool pool;
    RegisterFeldRahmen();
    const TFeldKlasse *klasse = FeldKlasse(ftDynRahmen);
    ASSERT_NE(klasse, nullptr);
    // Kinds this version does not know round-trip and store nothing of their own.
    for (int32_t art : {int32_t(rtLinien), int32_t(rtBild), int32_t(rtSymbol), int32_t(rtMuster),
                        int32_t(rtSchmuck), 5, -2}) {
        SCOPED_TRACE(art);
        auto quelle = Rahmen();
        AllesAnders(*quelle, art);
        ASSERT_EQ(quelle->BilderRahmenName(), QStringLiteral("Leinen"));
        const QByteArray satz = Written([&](TWriter &w) { quelle->_Write(w); });
        EXPECT_TRUE(satz.startsWith(Written([](TWriter &w) { w.WriteInteger(0xFF09); })));
        const auto gelesen = ReadAt(ProgLayoutVersion, ProgDateiVersion, satz.mid(5));
        EXPECT_EQ(Written([&](TWriter &w) { gelesen->_Write(w); }), satz);
        EXPECT_EQ(gelesen->ID(), 7);
        EXPECT_EQ(gelesen->RahmenType(), art);
        EXPECT_TRUE(gelesen->FuellungInnen());
        EXPECT_TRUE(gelesen->HasFilling());
        EXPECT_TRUE(gelesen->ZeigeBild());
        EXPECT_TRUE(gelesen->RahmenAnBild());
        EXPECT_EQ(gelesen->HBildAusr(), halRight);
        EXPECT_EQ(gelesen->VBildAusr(), valBottom);
        EXPECT_EQ(gelesen->Bild().FPicSize, ppFullWidth);
        EXPECT_FLOAT_EQ(gelesen->Bild().FRahmenDicke, 12.5f);

        const TFeldRahmen standard(nullptr, nullptr, 0, 0);
        EXPECT_EQ(gelesen->LinienInfos() == quelle->LinienInfos(), art == rtLinien);
        EXPECT_EQ(gelesen->MusterInfos() == quelle->MusterInfos(), art == rtMuster);
        EXPECT_EQ(gelesen->BilderRahmenBreite(), art == rtBild ? 77 : 50);
        EXPECT_EQ(gelesen->BilderRahmenType(), art == rtBild ? brtVertieft : brtErhoben);
        EXPECT_EQ(gelesen->BilderRahmenFuellung(), art == rtBild ? fueMuster : fueVerlauf);
        EXPECT_EQ(gelesen->BilderRahmenFarbe(), art == rtBild ? 0x00102030 : 0xC0C0C0);
        EXPECT_EQ(gelesen->BilderRahmenImage() != nullptr, art == rtBild);
        EXPECT_EQ(gelesen->SFontChar() == quelle->SFontChar(), art == rtSymbol);
        EXPECT_EQ(gelesen->SMetaInfoH() != nullptr, art == rtSymbol);
        if (art == rtSymbol) {
            ASSERT_NE(gelesen->SMetaInfoV(), nullptr);
            EXPECT_EQ(gelesen->SMetaInfoH()->EMF(), QByteArray(100, 'h'));
            EXPECT_EQ(gelesen->SMetaInfoH()->Width(), 40);
            EXPECT_EQ(gelesen->SMetaInfoH()->Height(), 30);
            EXPECT_EQ(gelesen->SMetaInfoV()->EMF(), QByteArray(300, '\xF0'));
            EXPECT_EQ(gelesen->SMinGroesse(), 70);
            EXPECT_EQ(gelesen->SVarGroesse(), rsvGroesser);
            EXPECT_FALSE(gelesen->SSpiegeln());
            EXPECT_TRUE(gelesen->SFixAbstand());
        } else {
            EXPECT_EQ(gelesen->SFontChar(), standard.SFontChar());
            EXPECT_EQ(gelesen->SMinGroesse(), 50);
        }

        // The collection's clone writes the same bytes, its copy starts without identifier.
        const std::unique_ptr<TFeldBasis> clone = klasse->Clone(*gelesen);
        EXPECT_EQ(Written([&](TWriter &w) { clone->_Write(w); }), satz);
        const std::unique_ptr<TFeldBasis> kopie = klasse->Copy(*gelesen, 10, 20);
        EXPECT_EQ(kopie->ID(), 0);
        const auto &kopiert = static_cast<const TFeldRahmen &>(*kopie);
        EXPECT_FLOAT_EQ(kopiert.PosX(), 10);
        EXPECT_EQ(kopiert.RahmenType(), art);
        EXPECT_EQ(kopiert.LinienInfos(), gelesen->LinienInfos());
        EXPECT_EQ(kopiert.MusterInfos(), gelesen->MusterInfos());
        EXPECT_EQ(kopiert.SFontChar(), gelesen->SFontChar());
        EXPECT_EQ(kopiert.BilderRahmenName(), gelesen->BilderRahmenName());
        EXPECT_EQ(kopiert.BilderRahmenImage(), gelesen->BilderRahmenImage());
        EXPECT_EQ(kopiert.SMetaInfoH() != nullptr, gelesen->SMetaInfoH() != nullptr);
    }
}

TEST(FeldRahmenTest, AFrameSwitchedToAnotherKindLosesItsLinesOnReading)
{
    auto rahmen = Rahmen();
    rahmen->LinienInfos() = {{0x123456, 10, 1, 2, rltRund, 3}};
    rahmen->SetRahmenType(rtBild);
    const auto gelesen = ReadAt(ProgLayoutVersion, ProgDateiVersion, Record(*rahmen));
    EXPECT_EQ(gelesen->RahmenType(), rtBild);
    EXPECT_EQ(gelesen->LinienInfos(), TFeldRahmen(nullptr, nullptr, 0, 0).LinienInfos());
}

// ----- the form of file versions below 13 -----

// The shared part of a record of file version 12 and older: area index, whole-number place and
// size, flags and anchoring, the turn from 8 and the fill's turn from 9.
void WriteAlteBasis(TWriter &W, int32_t Fv)
{
    W.WriteInteger(0);
    for (int32_t v : {10, 20, 1000, 600})
        W.WriteInteger(v);
    W.WriteBoolean(false);
    W.WriteBoolean(false);
    W.WriteInteger(0);
    W.WriteInteger(0);
    if (Fv >= 8)
        W.WriteFloat(0);
    if (Fv >= 9)
        W.WriteBoolean(true);
}

// Picture settings of file versions 8 to 12 without a picture, fitted by width.
void WriteAltesBild(TWriter &W)
{
    W.WriteBoolean(false); // not kept in the layout
    W.WriteString(QString());
    W.WriteString(QString());
    W.WriteInteger(int32_t(ppFullWidth));
    W.WriteBoolean(false);
    W.WriteInteger(0);
    W.WriteBoolean(false);
    for (int32_t v : {10, 0})
        W.WriteInteger(v);
    W.WriteBoolean(false);
    W.WriteInteger(0xFFFFFF);
    W.WriteBoolean(true);
    for (int32_t v : {0, 0, 0, 0})
        W.WriteInteger(v);
    W.WriteBoolean(false);
    W.WriteBoolean(true);
    W.WriteInteger(0);
    W.WriteInteger(0); // effect
    W.WriteInteger(50);
}

struct TAlterKopf
{
    int32_t lv, fv;
    int32_t art;
    int32_t fuellArt; // 1 blend, 2 texture, 3 picture, 4 hatch, 0 none
};

// Base, kind, old fill, picture settings, picture flags (from layout version 8) and the inner
// flag; the kind's part follows.
void WriteAlterKopf(TWriter &W, const TAlterKopf &K)
{
    WriteAlteBasis(W, K.fv);
    W.WriteInteger(K.art);
    W.WriteInteger(K.fuellArt);
    // Colour information: red to blue, vertical.
    if (K.fv >= 10) {
        for (int32_t v : {0x0000FF, 0xFF0000, 255, 128, int32_t(bfVert)})
            W.WriteInteger(v);
    } else {
        for (int32_t v : {0x0000FF, 0xFF0000, int32_t(bfVert)})
            W.WriteInteger(v);
    }
    W.WriteString(QStringLiteral("Leinen"));
    if (K.fv > 9) {
        for (int32_t v : {int32_t(HatchStyleCross), 0x00FF00, 255, 0xFFFFFF, 200})
            W.WriteInteger(v);
    }
    WriteAltesBild(W);
    if (K.lv > 7) {
        W.WriteBoolean(true);
        W.WriteBoolean(true);
        W.WriteInteger(int32_t(halLeft));
        W.WriteInteger(int32_t(valBottom));
    }
    W.WriteBoolean(true); // inner fill inside the frame
}

TEST(FeldRahmenTest, LineFramesOfOlderFilesGetTheirCornersFromVersion9AndOpacityFrom10)
{
    for (int32_t fv : {8, 9, 10, 12}) {
        SCOPED_TRACE(fv);
        const QByteArray satz = Written([&](TWriter &w) {
            WriteAlterKopf(w, {12, fv, rtLinien, 1});
            w.WriteInteger(2);
            for (int32_t linie = 0; linie < 2; ++linie) {
                w.WriteInteger(linie == 0 ? 0x0000FF : 0x00FF00);
                w.WriteInteger(3 + linie);
                w.WriteInteger(6 + linie);
                if (fv >= 9) {
                    w.WriteInteger(int32_t(rltKonkavKreis90));
                    w.WriteInteger(44);
                }
                if (fv >= 10)
                    w.WriteInteger(100);
            }
        });
        const auto gelesen = ReadAt(12, fv, satz);
        const int32_t typ = fv >= 9 ? int32_t(rltKonkavKreis90) : int32_t(rltEckig);
        const int32_t ecke = fv >= 9 ? 44 : 20;
        const uint8_t alpha = fv >= 10 ? 100 : 255;
        EXPECT_EQ(gelesen->LinienInfos(),
                  (TRLinienInfos {{0x0000FF, alpha, 3, 6, typ, ecke},
                                  {0x00FF00, alpha, 4, 7, typ, ecke}}));
        EXPECT_FLOAT_EQ(gelesen->Width(), 1000);
        EXPECT_TRUE(gelesen->FuellungInnen());
        EXPECT_TRUE(gelesen->ZeigeBild());
        EXPECT_TRUE(gelesen->RahmenAnBild());
        EXPECT_EQ(gelesen->HBildAusr(), halLeft);
        EXPECT_EQ(gelesen->VBildAusr(), valBottom);
        EXPECT_EQ(gelesen->Bild().FPicSize, ppFullWidth);
        EXPECT_TRUE(gelesen->HasFilling());
        const auto *verlauf = dynamic_cast<const TFillBlending *>(gelesen->InnerFill().FillBG());
        ASSERT_NE(verlauf, nullptr);
        EXPECT_EQ(verlauf->BlendInfo().Fill, bfVert);
        // The older forms hold GDI colours: red first.
        EXPECT_EQ(verlauf->BlendInfo().Color1, 0xFFFF0000u);
        // Written in the current form, the frame reads back the same.
        const QByteArray neu = Record(*gelesen);
        EXPECT_EQ(Record(*ReadAt(ProgLayoutVersion, ProgDateiVersion, neu)), neu);
    }
}

TEST(FeldRahmenTest, OlderFillKindsBecomeTheInnerFillsBackgroundAndAnOldPictureFillShowsThePicture)
{
    const TTexturPool pool;
    struct Fall
    {
        int32_t lv, fv, fuellArt;
        TFillType hintergrund;
        bool zeigeBild;
    };
    const Fall faelle[] = {
        {12, 12, 2, ftTexture, true}, {12, 10, 4, ftHatched, true}, {7, 9, 1, ftBlending, false},
        {7, 9, 3, ftNone, true},      {7, 8, 0, ftNone, false},     {12, 11, 3, ftNone, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.lv << " " << f.fv << " " << f.fuellArt);
        const QByteArray satz = Written([&](TWriter &w) {
            WriteAlterKopf(w, {f.lv, f.fv, rtSchmuck, f.fuellArt});
        });
        const auto gelesen = ReadAt(f.lv, f.fv, satz);
        EXPECT_EQ(gelesen->InnerFill().FillBG()->FillType(), f.hintergrund);
        EXPECT_EQ(gelesen->HasFilling(), f.hintergrund != ftNone);
        EXPECT_EQ(gelesen->ZeigeBild(), f.zeigeBild);
        EXPECT_EQ(gelesen->RahmenAnBild(), f.lv > 7);
        EXPECT_EQ(gelesen->HBildAusr(), f.lv > 7 ? halLeft : halCenter);
        if (f.hintergrund == ftTexture) {
            const auto *textur = dynamic_cast<const TFillTexture *>(gelesen->InnerFill().FillBG());
            ASSERT_NE(textur, nullptr);
            EXPECT_EQ(textur->MusterName(), QStringLiteral("Leinen"));
        }
    }
}

TEST(FeldRahmenTest, OldSymbolAndPatternFramesReadTheirPartFromVersion9AndKeepTheDefaultsBefore)
{
    const TFeldRahmen standard(nullptr, nullptr, 0, 0);
    // Version 8: nothing of the kind is stored.
    for (int32_t art : {int32_t(rtSymbol), int32_t(rtMuster)}) {
        const auto gelesen
            = ReadAt(12, 8, Written([&](TWriter &w) { WriteAlterKopf(w, {12, 8, art, 0}); }));
        EXPECT_EQ(gelesen->SFontChar(), standard.SFontChar());
        EXPECT_EQ(gelesen->MusterInfos(), standard.MusterInfos());
    }
    // Version 9: the current form of the part.
    const QByteArray symbol = Written([&](TWriter &w) {
        WriteAlterKopf(w, {12, 9, rtSymbol, 0});
        w.WriteInteger(int32_t(rsaTTFont));
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("DejaVu Sans"));
        w.WriteInteger(14);
        w.WriteInteger(0x00FF00);
        w.WriteString(QStringLiteral("*"));
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(3);
        w.WriteBoolean(true);
        w.WriteInteger(int32_t(rsvIKleiner));
        w.WriteInteger(40);
    });
    const auto gelesen = ReadAt(12, 9, symbol);
    EXPECT_EQ(gelesen->SFontChar(), (TRSFontChar {QStringLiteral("DejaVu Sans"), 14, 0x00FF00, u'*'}));
    EXPECT_FALSE(gelesen->SSpiegeln());
    EXPECT_EQ(gelesen->SMinAbstand(), 3);
    EXPECT_TRUE(gelesen->SFixAbstand());
    EXPECT_EQ(gelesen->SVarGroesse(), rsvIKleiner);
    EXPECT_EQ(gelesen->SMinGroesse(), 40);

    TFeldRahmen muster(nullptr, nullptr, 0, 0);
    muster.MusterInfos().front().rmiColors = {1, 2};
    muster.MusterInfos().front().rmiType = rmType4;
    const QByteArray wellen = Written([&](TWriter &w) {
        WriteAlterKopf(w, {12, 9, rtMuster, 0});
        // The part in the current form, as the frame writes it.
        muster.SetRahmenType(rtMuster);
        const QByteArray ganz = Record(muster);
        const QByteArray teil = Written([&](TWriter &t) {
            muster.SetRahmenType(rtSchmuck);
            muster._Write(t);
        });
        w.Write(ganz.constData() + teil.size() - 5, ganz.size() - (teil.size() - 5));
    });
    EXPECT_EQ(ReadAt(12, 9, wellen)->MusterInfos(), muster.MusterInfos());
}

// ----- damaged records -----

// A record in the current form whose kind's part is given.
QByteArray AktuellerSatz(int32_t Art, const std::function<void(TWriter &)> &Teil)
{
    TFeldRahmen feld(nullptr, nullptr, 0, 0);
    return Written([&](TWriter &w) {
        feld.TFeldBasis::_Write(w);
        w.WriteInteger(Art);
        feld.InnerFill().Write(w);
        feld.Bild()._Write(w, false);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(int32_t(halCenter));
        w.WriteInteger(int32_t(valCenter));
        w.WriteBoolean(false);
        Teil(w);
    });
}

// The frame's own values as written, after the shared part.
QByteArray EigenerTeil(const TFeldRahmen &Feld)
{
    const qsizetype basis = Written([&](TWriter &w) { Feld.TFeldBasis::_Write(w); }).size();
    return Record(Feld).mid(basis);
}

void SchreibeSymbolRest(TWriter &W)
{
    W.WriteBoolean(true);
    W.WriteInteger(5);
    W.WriteBoolean(false);
    W.WriteInteger(0);
    W.WriteInteger(50);
}

TEST(FeldRahmenTest, DamagedCountsAndCharactersRaiseTheReadErrorAndChangeNothing)
{
    struct Fall
    {
        const char *name;
        QByteArray satz;
    };
    const auto linien = [](int32_t Anzahl) {
        return AktuellerSatz(rtLinien, [=](TWriter &w) {
            w.WriteInteger(Anzahl);
            for (int32_t v : {0xFF, 2, 5, 0, 20, 255})
                w.WriteInteger(v);
        });
    };
    const auto farben = [](int32_t Anzahl) {
        TFeldRahmen muster(nullptr, nullptr, 0, 0);
        return AktuellerSatz(rtMuster, [&](TWriter &w) {
            w.WriteInteger(1);
            for (int32_t v : {0, 0x8000, 2, 50})
                w.WriteInteger(v);
            w.WriteBoolean(false);
            for (int32_t v = 0; v < 12; ++v)
                w.WriteInteger(v);
            for (int32_t v = 0; v < 4; ++v)
                w.WriteInteger(0);
            w.WriteBoolean(true);
            w.WriteBoolean(true);
            w.WriteInteger(Anzahl);
            w.WriteInteger(0x0000FF);
            w.WriteInteger(100);
        });
    };
    const auto zeichen = [](const QString &Text) {
        return AktuellerSatz(rtSymbol, [=](TWriter &w) {
            w.WriteInteger(0);
            w.WriteBoolean(true);
            w.WriteString(QStringLiteral("Wingdings"));
            w.WriteInteger(20);
            w.WriteInteger(0);
            w.WriteString(Text);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            SchreibeSymbolRest(w);
        });
    };
    const auto grafik = [](const std::function<void(TWriter &)> &Block) {
        return AktuellerSatz(rtSymbol, [=](TWriter &w) {
            w.WriteInteger(int32_t(rsaEMFImage));
            w.WriteBoolean(false);
            w.WriteBoolean(true);
            Block(w);
            w.WriteInteger(30);
            w.WriteInteger(40);
            w.WriteBoolean(false);
            SchreibeSymbolRest(w);
        });
    };
    // The good forms first: they read.
    EXPECT_EQ(ReadAt(ProgLayoutVersion, ProgDateiVersion, linien(1))->LinienInfos().size(), 1u);
    EXPECT_EQ(ReadAt(ProgLayoutVersion, ProgDateiVersion, farben(1))
                  ->MusterInfos()
                  .front()
                  .rmiColors,
              TColors {0x0000FF});
    EXPECT_EQ(ReadAt(ProgLayoutVersion, ProgDateiVersion, zeichen(QString()))->SFontChar().rsfChar,
              0);
    const auto binaer = [](int32_t Groesse, int32_t Bytes) {
        return [=](TWriter &w) {
            const uint8_t typ = vaBinary;
            w.Write(&typ, 1);
            w.Write(&Groesse, 4);
            w.Write(QByteArray(Bytes, 'e').constData(), Bytes);
        };
    };
    const auto gut = ReadAt(ProgLayoutVersion, ProgDateiVersion, grafik(binaer(6, 6)));
    ASSERT_NE(gut->SMetaInfoH(), nullptr);
    EXPECT_EQ(gut->SMetaInfoH()->EMF(), QByteArray(6, 'e'));

    const Fall faelle[] = {
        {"negative line count", linien(-1)},
        {"more lines than bytes", linien(INT32_MAX)},
        {"negative colour count", farben(-1)},
        {"more colours than bytes", farben(1 << 30)},
        {"two characters", zeichen(QStringLiteral("ab"))},
        {"picture without binary value", grafik([](TWriter &w) { w.WriteInteger(6); })},
        {"negative picture size", grafik(binaer(-1, 0))},
        {"picture longer than the record", grafik(binaer(5000, 6))},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        auto ziel = Rahmen();
        const QByteArray vorher = EigenerTeil(*ziel);
        const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
        EXPECT_THROW(ReadFrom(f.satz, [&](TReader &r) { ziel->_Read(r); }), EReadError);
        EXPECT_EQ(EigenerTeil(*ziel), vorher);
        EXPECT_EQ(ziel->LinienInfos().size(), 3u);
    }
}

TEST(FeldRahmenTest, EveryCutRecordRaisesTheReadErrorAndFlippedBytesReadOrRaiseIt)
{
    const TTexturPool pool;
    for (int32_t art : {int32_t(rtLinien), int32_t(rtBild), int32_t(rtSymbol), int32_t(rtMuster)}) {
        SCOPED_TRACE(art);
        auto quelle = Rahmen();
        AllesAnders(*quelle, art);
        const QByteArray satz = Record(*quelle);
        const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
        const test::TFlaechenLayoutScope layout;
        for (qsizetype laenge = 0; laenge < satz.size(); ++laenge) {
            TFeldRahmen ziel(nullptr, nullptr, 0, 0);
            EXPECT_THROW(ReadFrom(satz.left(laenge), [&](TReader &r) { ziel._Read(r); }),
                         EReadError)
                << laenge;
        }
        for (qsizetype stelle = 0; stelle < satz.size(); ++stelle) {
            QByteArray kaputt = satz;
            kaputt[stelle] = char(kaputt[stelle] ^ 0xFF);
            TFeldRahmen ziel(nullptr, nullptr, 0, 0);
            try {
                ReadFrom(kaputt, [&](TReader &r) { ziel._Read(r); });
            } catch (const EReadError &) {
            }
        }
    }
}

// ----- painting frame -----

TEST(FeldRahmenTest, TheSizeChangersGrowWithZeroedRecordsAndStopAtNone)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.ChangeLinienInfosSize(2);
    ASSERT_EQ(rahmen.LinienInfos().size(), 5u);
    EXPECT_EQ(rahmen.LinienInfos().back(), TRLinienInfo {});
    rahmen.ChangeLinienInfosSize(-7);
    EXPECT_TRUE(rahmen.LinienInfos().empty());
    rahmen.ChangeMusterInfosSize(-1);
    EXPECT_TRUE(rahmen.MusterInfos().empty());
    rahmen.ChangeMusterInfosSize(-1);
    EXPECT_TRUE(rahmen.MusterInfos().empty());
    rahmen.ChangeMusterInfosSize(1);
    EXPECT_EQ(rahmen.MusterInfos(), TRMusterInfos(1));

    // Metafile pictures only while there is none; without the vertical one none is left.
    rahmen.CreateMetaInfoH(QByteArray("eins"), 10, 20);
    rahmen.CreateMetaInfoH(QByteArray("zwei"), 30, 40);
    ASSERT_NE(rahmen.SMetaInfoH(), nullptr);
    EXPECT_EQ(rahmen.SMetaInfoH()->EMF(), QByteArray("eins"));
    rahmen.CreateMetaInfoV(QByteArray("drei"), 1, 2);
    ASSERT_NE(rahmen.SMetaInfoV(), nullptr);
    rahmen.FreeMetaInfoV();
    EXPECT_EQ(rahmen.SMetaInfoV(), nullptr);
    EXPECT_NE(rahmen.SMetaInfoH(), nullptr);
}

TEST(FeldRahmenTest, ATextureNameThePoolDoesNotHoldIsClearedAndLeavesNoPicture)
{
    const TTexturPool pool;
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.SetBilderRahmenName(QStringLiteral("Leinen"));
    EXPECT_EQ(rahmen.BilderRahmenImage(), FindTextureImage(QStringLiteral("Leinen")));
    EXPECT_NE(rahmen.BilderRahmenImage(), nullptr);
    rahmen.SetBilderRahmenName(QStringLiteral("Fehlt"));
    EXPECT_TRUE(rahmen.BilderRahmenName().isEmpty());
    EXPECT_EQ(rahmen.BilderRahmenImage(), nullptr);
    rahmen.SetBilderRahmenName(QStringLiteral("Leinen"));
    rahmen.SetBilderRahmenName(QString());
    EXPECT_EQ(rahmen.BilderRahmenImage(), nullptr);
}

// A field of 1000 x 600 with a 4:3 picture: relative to its centre, the picture fills the
// height and lies in the middle, 800 wide.
TEST(FeldRahmenTest, TheFrameFitsRoundThePictureByTheAlignmentsAndTheFillsPlace)
{
    struct Fall
    {
        const char *name;
        int32_t art;
        bool innen;
        int32_t h, v;
        float abstand;
        TGPRectF erwartet;
    };
    // Default lines: s = 7 + 9 + 7 = 23; the picture inside 954 x 554 is 738.67 wide.
    const float b23 = 554.0f * 4 / 3;
    const float b50 = 500.0f * 4 / 3; // picture band of 50
    const float b54 = 492.0f * 4 / 3; // pattern: 2 + (50 + 2)
    const Fall faelle[] = {
        {"outside: on the picture", rtLinien, false, halCenter, valCenter, 0,
         {-400, -300, 800, 600}},
        {"outside, left", rtLinien, false, halLeft, valCenter, 0, {-500, -300, 800, 600}},
        {"outside, right", rtLinien, false, halRight, valCenter, 0, {-300, -300, 800, 600}},
        {"inside: s round the picture", rtLinien, true, halCenter, valCenter, 0,
         {-b23 / 2 - 23, -300, b23 + 46, 600}},
        {"inside, left", rtLinien, true, halLeft, valTop, 0, {-500, -300, b23 + 46, 600}},
        {"inside, right", rtLinien, true, halRight, valBottom, 0,
         {500 - (b23 + 46), -300, b23 + 46, 600}},
        {"picture band", rtBild, true, halCenter, valCenter, 0,
         {-b50 / 2 - 50, -300, b50 + 100, 600}},
        {"pattern", rtMuster, true, halCenter, valCenter, 0, {-b54 / 2 - 54, -300, b54 + 108, 600}},
        {"ornament", rtSchmuck, true, halCenter, valCenter, 0, {-400, -300, 800, 600}},
        {"symbols are never fitted", rtSymbol, true, halLeft, valTop, 0, {-500, -300, 1000, 600}},
        {"unknown alignment: centred", rtLinien, false, 7, -1, 0, {-400, -300, 800, 600}},
        {"distance first", rtLinien, false, halCenter, valCenter, 50,
         {-333.3333f, -250, 666.6667f, 500}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        auto rahmen = Rahmen(1000, 600);
        ASSERT_TRUE(rahmen->Bild().LoadBitmap(BildVierDrittel()));
        rahmen->SetRahmenType(f.art);
        rahmen->SetFuellungInnen(f.innen);
        rahmen->SetZeigeBild(true);
        rahmen->SetRahmenAnBild(true);
        rahmen->SetHBildAusr(f.h);
        rahmen->SetVBildAusr(f.v);
        rahmen->FAbstand = f.abstand;
        const TGPRectF r = rahmen->RahmenRect(TGPRectF {-500, -300, 1000, 600});
        EXPECT_NEAR(r.X, f.erwartet.X, 0.01);
        EXPECT_NEAR(r.Y, f.erwartet.Y, 0.01);
        EXPECT_NEAR(r.Width, f.erwartet.Width, 0.01);
        EXPECT_NEAR(r.Height, f.erwartet.Height, 0.01);
    }
    // Not fitted, not shown, or no picture: only the distance counts.
    for (int32_t fall = 0; fall < 3; ++fall) {
        auto rahmen = Rahmen(1000, 600);
        if (fall != 2) {
            ASSERT_TRUE(rahmen->Bild().LoadBitmap(BildVierDrittel()));
        }
        rahmen->SetZeigeBild(fall != 1);
        rahmen->SetRahmenAnBild(fall != 0);
        rahmen->FAbstand = 10;
        const TGPRectF r = rahmen->RahmenRect(TGPRectF {-500, -300, 1000, 600});
        EXPECT_FLOAT_EQ(r.X, -490);
        EXPECT_FLOAT_EQ(r.Width, 980);
        EXPECT_FLOAT_EQ(r.Height, 580);
    }
}

bool GanzWeiss(const QImage &Bild)
{
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            if (Bild.pixel(x, y) != Weiss)
                return false;
    return true;
}

TEST(FeldRahmenTest, OrnamentsUnknownKindsAndFieldsWithoutExtentDrawNothing)
{
    struct Fall
    {
        const char *name;
        int32_t art;
        float breite, hoehe;
    };
    for (const Fall &f : {Fall {"ornament", rtSchmuck, 400, 300}, Fall {"unknown kind", 9, 400, 300},
                          Fall {"negative width", rtSchmuck, -400, 300},
                          Fall {"no height", rtLinien, 400, 0}}) {
        SCOPED_TRACE(f.name);
        auto rahmen = Rahmen(f.breite, f.hoehe);
        rahmen->SetRahmenType(f.art);
        rahmen->InnerFill().Reset(ARGB(0xFFFF0000u), true);
        ASSERT_TRUE(rahmen->Bild().LoadBitmap(BildVierDrittel()));
        rahmen->SetZeigeBild(true);
        EXPECT_TRUE(GanzWeiss(Painted(*rahmen, 400, 300)));
    }
    // The ornament leaves the inside area for the one who asks.
    auto rahmen = Rahmen(400, 300);
    rahmen->SetRahmenType(rtSchmuck);
    rahmen->FAbstand = 20;
    Painted(*rahmen, 400, 300);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().X, -180);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Width, 360);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Height, 260);
}

TEST(FeldRahmenTest, TheInsideIsTheFillThenThePictureCentred)
{
    auto rahmen = Rahmen(400, 300);
    rahmen->InnerFill().Reset(ARGB(0xFF0000FFu), true);
    ASSERT_TRUE(rahmen->Bild().LoadBitmap(BildVierDrittel()));
    QImage bild(400, 300, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    for (bool zeige : {false, true}) {
        rahmen->SetZeigeBild(zeige);
        {
            QPainter painter(&bild);
            TMyGraphics graphics(&painter, false, true);
            // 300 x 150: the picture 200 x 150 in its middle.
            rahmen->PaintInnen(&graphics, TGPRectF {50, 100, 300, 150});
        }
        EXPECT_EQ(bild.pixel(60, 175), test::Blue);
        EXPECT_EQ(bild.pixel(200, 175), zeige ? test::Red : test::Blue);
        EXPECT_EQ(bild.pixel(200, 90), Weiss);
        EXPECT_EQ(bild.pixel(200, 260), Weiss);
    }
}

TEST(FeldRahmenTest, InDraftViewTheFrameShowsOnlyItsNameOnTheDraftBox)
{
    auto rahmen = Rahmen(400, 300);
    rahmen->SetRahmenType(rtSchmuck);
    SetEntwurfZeichnen(true);
    const QImage schmuck = Painted(*rahmen, 400, 300, false);
    rahmen->SetRahmenType(rtMuster);
    const QImage muster = Painted(*rahmen, 400, 300, false);
    SetEntwurfZeichnen(false);
    // The silver box, its corners free of any frame.
    for (const QImage &bild : {schmuck, muster}) {
        EXPECT_EQ(bild.pixel(1, 1), 0xFFC0C0C0u);
        EXPECT_EQ(bild.pixel(398, 298), 0xFFC0C0C0u);
    }
    // Names of different lengths, in the draft text colour.
    EXPECT_NE(schmuck, muster);
    int blau = 0;
    for (int x = 0; x < 400; ++x)
        blau += schmuck.pixel(x, 150) != 0xFFC0C0C0u;
    EXPECT_GT(blau, 0);
}

} // namespace rahmen_test
} // namespace opv
