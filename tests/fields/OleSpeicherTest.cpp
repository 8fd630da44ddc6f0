#include "fields/OleSpeicher.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace opv {
namespace {

QByteArray Muster(int Laenge, int Saat)
{
    QByteArray b(Laenge, '\0');
    for (int i = 0; i < Laenge; ++i)
        b[i] = char((i * 31 + Saat) & 0xFF);
    return b;
}

uint32_t Le32(const QByteArray &B, qsizetype Pos)
{
    return qFromLittleEndian<uint32_t>(B.constData() + Pos);
}

void Setze32(QByteArray &B, qsizetype Pos, uint32_t Wert)
{
    qToLittleEndian<uint32_t>(Wert, B.data() + Pos);
}

// Where things stand in a file the builder wrote: header fields name the sectors.
qsizetype SektorPos(uint32_t Sektor)
{
    return (qsizetype(Sektor) + 1) * 512;
}

const std::vector<std::pair<QString, QByteArray>> &Streams()
{
    static const std::vector<std::pair<QString, QByteArray>> streams {
        {QStringLiteral("\u0002OlePres000"), Muster(300, 1)},
        {QStringLiteral("Gross"), Muster(9000, 2)},
        {QStringLiteral("\u0001Ole"), Muster(20, 3)},
    };
    return streams;
}

TEST(CompoundFile, StreamsOfBothSizesReadBackByName)
{
    TCompoundFile datei;
    ASSERT_TRUE(datei.Open(BaueCompoundFile(Streams())));
    EXPECT_EQ(datei.StreamNames(), (QStringList {QStringLiteral("\u0002OlePres000"),
                                                 QStringLiteral("Gross"),
                                                 QStringLiteral("\u0001Ole")}));
    for (const auto &[name, bytes] : Streams())
        EXPECT_EQ(datei.Stream(name), bytes) << name.toStdString();
    // Names compare without regard to case; a missing one gives none.
    EXPECT_EQ(datei.Stream(QStringLiteral("\u0002olepres000")), Streams()[0].second);
    EXPECT_FALSE(datei.Stream(QStringLiteral("Fehlt")).has_value());
}

// Every damage is refused, by Open or by the stream read, without reading out of bounds or
// looping.
TEST(CompoundFile, DamagedFilesAreRefused)
{
    const QByteArray gut = BaueCompoundFile(Streams());
    const uint32_t dirSektor = Le32(gut, 48);
    const uint32_t fatSektor = Le32(gut, 76);
    const qsizetype fat = SektorPos(fatSektor);
    const qsizetype dir = SektorPos(dirSektor);
    struct Fall
    {
        const char *Name;
        std::function<void(QByteArray &)> Beschaedige;
        // The stream still readable afterwards, if any.
        bool OeffnenGelingt;
    };
    const Fall faelle[] = {
        {"signatur", [](QByteArray &b) { b[0] = 'X'; }, false},
        {"sektorgroesse", [](QByteArray &b) { b[30] = 20; }, false},
        {"abgeschnitten", [](QByteArray &b) { b.truncate(600); }, false},
        {"zuvieleTabellen", [](QByteArray &b) { Setze32(b, 44, 0x7FFFFFFF); }, false},
        {"tabelleAusserhalb", [](QByteArray &b) { Setze32(b, 76, 0x00FFFFFF); }, false},
        {"verzeichnisSchleife",
         [=](QByteArray &b) { Setze32(b, fat + 4 * dirSektor, dirSektor); }, false},
        {"verzeichnisAusserhalb", [](QByteArray &b) { Setze32(b, 48, 0x00FFFFFF); }, false},
        {"wurzelFehlt", [=](QByteArray &b) { b[dir + 66] = 2; }, false},
        {"namenLaenge", [=](QByteArray &b) { b[dir + 128 + 64] = char(200); }, false},
        // The large stream's chain loops back on itself.
        {"stromSchleife",
         [=](QByteArray &b) {
             const uint32_t start = Le32(b, dir + 2 * 128 + 116);
             Setze32(b, fat + 4 * (start + 1), start);
         },
         true},
        {"stromZuLang", [=](QByteArray &b) { Setze32(b, dir + 2 * 128 + 120, 0x7FFFFFF0); },
         true},
        {"stromStartAusserhalb",
         [=](QByteArray &b) { Setze32(b, dir + 2 * 128 + 116, 0x00FFFFFF); }, true},
        // The siblings point at each other: the listing must still end.
        {"geschwisterKreis", [=](QByteArray &b) { Setze32(b, dir + 1 * 128 + 72, 3); }, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        QByteArray b = gut;
        fall.Beschaedige(b);
        TCompoundFile datei;
        QString fehler;
        const bool offen = datei.Open(b, &fehler);
        EXPECT_EQ(offen, fall.OeffnenGelingt);
        if (!offen) {
            EXPECT_EQ(fehler, QStringLiteral("Die Objektdaten sind beschädigt."));
            EXPECT_TRUE(datei.StreamNames().isEmpty());
            continue;
        }
        if (std::string(fall.Name) == "geschwisterKreis") {
            EXPECT_EQ(datei.StreamNames().size(), 3);
            continue;
        }
        EXPECT_FALSE(datei.Stream(QStringLiteral("Gross")).has_value());
        EXPECT_EQ(datei.Stream(QStringLiteral("\u0001Ole")), Streams()[2].second);
    }
}

TEST(OlePresentation, BuiltStreamsReadBackAndDamagedOnesGiveNone)
{
    for (const auto art :
         {TOlePraesentation::paWmf, TOlePraesentation::paEmf, TOlePraesentation::paDib}) {
        TOlePraesentation p;
        p.Art = art;
        p.Daten = Muster(100, int(art));
        p.Ausdehnung = QSizeF(4000, 2000);
        const TOlePraesentation q = LeseOlePraesentation(BaueOlePraesentation(p));
        EXPECT_EQ(q.Art, art);
        EXPECT_EQ(q.Daten, p.Daten);
        EXPECT_EQ(q.Ausdehnung, QSizeF(4000, 2000));
    }
    TOlePraesentation p;
    p.Art = TOlePraesentation::paDib;
    p.Daten = Muster(100, 9);
    const QByteArray gut = BaueOlePraesentation(p);
    QByteArray zuLang = gut;
    Setze32(zuLang, 36, 101); // the data's length beyond the stream
    QByteArray geraet = gut;
    Setze32(geraet, 8, 0x7FFFFFFF); // a target device beyond the stream
    QByteArray format = gut;
    Setze32(format, 4, 2); // a bitmap handle: nothing stored to draw
    for (const QByteArray &b : {zuLang, geraet, format, gut.left(20), QByteArray()})
        EXPECT_EQ(LeseOlePraesentation(b).Art, TOlePraesentation::paKeine);
}

TEST(OleObjekt, ContainerFormIsKeptByteForByteAndChecked)
{
    TOleObjekt objekt;
    objekt.SetSpeicher(1, BaueCompoundFile(Streams()));
    const QByteArray form = objekt.Daten();
    ASSERT_EQ(Le32(form, 0), 0x434F4442u);
    EXPECT_EQ(form.left(4), QByteArray("BDOC"));
    EXPECT_EQ(Le32(form, 4), 1u);
    EXPECT_EQ(Le32(form, 8), uint32_t(form.size() - 12));

    // Read from a stream with bytes behind it: exactly the form is taken, the rest stays.
    TMemoryStream stream(form + QByteArray("REST"));
    TOleObjekt gelesen;
    gelesen.Read(stream);
    EXPECT_EQ(gelesen.Daten(), form);
    EXPECT_EQ(stream.pos(), form.size());
    TMemoryStream aus;
    gelesen.Write(aus);
    EXPECT_EQ(aus.Bytes(), form);

    // A length beyond the bytes left, or a wrong head, is a read error; the object stays.
    QByteArray zuLang = form;
    Setze32(zuLang, 8, uint32_t(form.size()));
    QByteArray kopf = form;
    kopf[0] = 'X';
    for (const QByteArray &b : {zuLang, kopf, form.left(8)}) {
        TMemoryStream s(b);
        EXPECT_THROW(gelesen.Read(s), EReadError);
        EXPECT_EQ(gelesen.Daten(), form);
        EXPECT_FALSE(gelesen.SetDaten(b));
    }
}

} // namespace
} // namespace opv
