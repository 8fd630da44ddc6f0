/*
 * Feeds the frame with embedded OLE objects built byte by byte and checks what it displays, which
 * buttons it enables and what it writes back. The helpers stack up: the byte writers make a
 * description stream, that stream and a one-pixel picture go into a compound file, and the file
 * becomes the stored object of a field. The tests hook up the frame's handlers before SetInfos, so
 * a notification raised by loading would be counted. The class name lookup is also tested on its
 * own, with missing and damaged descriptions.
 */
#include "props/Frame_ObjObjekt.h"

#include "FrameTestSupport.h"

#include "controls/ImgButtons.h"
#include "fields/FeldObjekt.h"
#include "fields/OleSpeicher.h"

#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QtEndian>

#include <gtest/gtest.h>

namespace opv {
namespace {

void Put32(QByteArray &B, uint32_t V)
{
    char raw[4];
    qToLittleEndian(V, raw);
    B.append(raw, 4);
}

// The length counts the closing zero: "Text" is written as 5, followed by five bytes.
void PutText(QByteArray &B, const QByteArray &Text)
{
    Put32(B, uint32_t(Text.size() + 1));
    B.append(Text).append('\0');
}

// The object's description of itself: head, type name, clipboard format, program identifier.
QByteArray CompObj(const QByteArray &TypName, const QByteArray &Programm)
{
    QByteArray b(28, '\0');
    PutText(b, TypName);
    PutText(b, QByteArray("Embed Source"));
    // A missing program identifier is a bare length of 0, without even the closing zero that
    // PutText would add.
    if (Programm.isEmpty())
        Put32(b, 0);
    else
        PutText(b, Programm);
    return b;
}

// A green DIB of one pixel (24 bits, the row padded to 4 bytes).
QByteArray GruenDib()
{
    QByteArray dib;
    Put32(dib, 40);
    Put32(dib, 1);
    Put32(dib, 1);
    dib.append(char(1)).append(char(0));
    dib.append(char(24)).append(char(0));
    // Six zero words complete the header: 12 + 4 + 24 bytes make the 40 announced in its first
    // field. The pixel follows as blue, green, red and one padding byte.
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    dib.append(QByteArray::fromHex("00ff0000"));
    return dib;
}

TOleObjekt Objekt(const QByteArray &CompObjBytes)
{
    TOlePraesentation p;
    p.Art = TOlePraesentation::paDib;
    p.Daten = GruenDib();
    TOleObjekt objekt;
    objekt.SetSpeicher(1,
                       BaueCompoundFile({{OlePraesentationName, BaueOlePraesentation(p)},
                                         {QStringLiteral("\u0001CompObj"), CompObjBytes}}));
    return objekt;
}

TEST(FraObjObjekt, ShowsTheStoredObjectsClassAndPictureAndCanOnlyRemoveIt)
{
    TFeldObjekt feld(nullptr, nullptr, 0, 0);
    feld.SetObjekt(Objekt(CompObj("Tabelle", "Tabelle.Blatt.3")));
    TFraObjObjekt frame;
    QString caption;
    frame.OnChangeCaption = [&caption](QObject *, const QString &Text) {
        caption = Text;
    };
    test::TFrameEventCount changes;
    frame.OnObjektChanged = changes.Handler();
    frame.SetInfos(&feld);
    EXPECT_EQ(caption, QStringLiteral("Informationen zum Objekt (OLE): Tabelle.Blatt.3"));
    EXPECT_FALSE(frame.BtnNeu->isEnabled());
    EXPECT_FALSE(frame.BtnEinfuegen->isEnabled());
    EXPECT_FALSE(frame.BtnBearbeiten->isEnabled());
    EXPECT_TRUE(frame.BtnEntfernen->isEnabled());
    EXPECT_EQ(changes.Count, 0);

    // The container shows the object's stored picture.
    const QImage bild = frame.OLEContainer->grab().toImage();
    const QColor mitte(bild.pixel(bild.width() / 2, bild.height() / 2));
    EXPECT_GT(mitte.green(), 200);
    EXPECT_LT(mitte.red(), 60);

    frame.BtnEntfernen->click();
    EXPECT_FALSE(feld.HasObject());
    EXPECT_FALSE(frame.BtnEntfernen->isEnabled());
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(frame.LbKlasse->text(), KeinObjektText);
}

TEST(FraObjObjekt, TheClassNameFallsBackToTheTypeNameAndSurvivesDamage)
{
    EXPECT_EQ(OleKlassenName(Objekt(CompObj("Zeichnung", QByteArray()))),
              QStringLiteral("Zeichnung"));
    EXPECT_EQ(OleKlassenName(TOleObjekt()), QString());
    // Lengths beyond the stream or absurdly long names give nothing, never a read past the end.
    QByteArray kaputt(28, '\0');
    // The type name claims 0x7FFFFFFF bytes while the stream ends right behind the length.
    Put32(kaputt, 0x7FFFFFFF);
    EXPECT_EQ(OleKlassenName(Objekt(kaputt)), QString());
    EXPECT_EQ(OleKlassenName(Objekt(QByteArray(10, 'x'))), QString());
    QByteArray abgeschnitten = CompObj("Text", "Prog.Id");
    // "Prog.Id" was written with length 8. Cutting 4 bytes leaves only half of it, so the
    // identifier is dropped and the intact type name "Text" is used.
    abgeschnitten.chop(4);
    EXPECT_EQ(OleKlassenName(Objekt(abgeschnitten)), QStringLiteral("Text"));
}

TEST(FraObjObjekt, StretchIsWrittenExceptWhileLoading)
{
    TFeldObjekt feld(nullptr, nullptr, 0, 0);
    feld.SetStretch(true);
    TFraObjObjekt frame;
    test::TFrameEventCount changes;
    frame.OnObjektChanged = changes.Handler();
    frame.SetInfos(&feld);
    EXPECT_TRUE(frame.RBKomplett->isChecked());
    EXPECT_FALSE(frame.BtnEntfernen->isEnabled());
    EXPECT_EQ(changes.Count, 0);
    // Choosing to keep the aspect ratio clears the stretch flag and counts as one change, whereas
    // loading with the flag set counted none.
    frame.RBSeitenverhaeltnis->click();
    EXPECT_FALSE(feld.Stretch());
    EXPECT_EQ(changes.Count, 1);
}

TEST(FraObjObjekt, EveryControlCarriesItsName)
{
    TFraObjObjekt frame;
    EXPECT_EQ(frame.objectName(), QStringLiteral("FraObjObjekt"));
    const std::pair<const char *, QObject *> controls[] = {
        {"OLEContainer", frame.OLEContainer},
        {"LbKlasse", frame.LbKlasse},
        {"BtnNeu", frame.BtnNeu},
        {"BtnEinfuegen", frame.BtnEinfuegen},
        {"BtnBearbeiten", frame.BtnBearbeiten},
        {"BtnEntfernen", frame.BtnEntfernen},
        {"RBSeitenverhaeltnis", frame.RBSeitenverhaeltnis},
        {"RBKomplett", frame.RBKomplett},
    };
    for (const auto &[name, control] : controls) {
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(frame.findChild<QObject *>(QLatin1String(name)), control) << name;
    }
}

} // namespace
} // namespace opv
