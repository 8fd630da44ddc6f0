#pragma once
// Exported pictures read back by ImageMagick, never by the codecs that wrote them: size,
// resolution, channels and alpha, and the pixels as a plain PPM/PAM decoded by the tool.
#include "app/VorlagenSchreiber.h"
#include "calfields/OPV_FeldText.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/PrivateCups.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace opv::test {

struct TBildInfo
{
    int Breite = 0;
    int Hoehe = 0;
    double DpiX = 0;
    double DpiY = 0;
    // ImageMagick's channel names ("srgb", "srgba", "gray", ...), its alpha flag and format.
    QString Kanaele;
    QString Alpha;
    QString Format;
};

inline TBildInfo LiesBildInfo(const QString &Datei)
{
    TBildInfo info;
    const QString identify = FindTool("identify");
    EXPECT_FALSE(identify.isEmpty()) << "ImageMagick is missing";
    QString ausgabe;
    EXPECT_TRUE(RunTool(
        identify,
        {QStringLiteral("-format"), QStringLiteral("%w|%h|%x|%y|%U|%[channels]|%A|%m\\n"), Datei},
        ausgabe))
        << ausgabe.toStdString();
    const QStringList teile = ausgabe.split(QLatin1Char('\n')).value(0).split(QLatin1Char('|'));
    if (teile.size() < 8)
        return info;
    info.Breite = teile[0].toInt();
    info.Hoehe = teile[1].toInt();
    const double faktor = teile[4] == QLatin1String("PixelsPerCentimeter") ? 2.54 : 1.0;
    info.DpiX = teile[2].toDouble() * faktor;
    info.DpiY = teile[3].toDouble() * faktor;
    info.Kanaele = teile[5].trimmed();
    info.Alpha = teile[6].trimmed();
    info.Format = teile[7].trimmed();
    return info;
}

// The picture's pixels as ImageMagick decodes them (PAM keeps the alpha).
inline QImage DekodiereMitWerkzeug(const QString &Datei)
{
    QProcess convert;
    convert.start(FindTool("convert"),
                  {Datei + QStringLiteral("[0]"), QStringLiteral("-depth"), QStringLiteral("8"),
                   QStringLiteral("PAM:-")});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
        return {};
    const QByteArray pam = convert.readAllStandardOutput();
    // PAM header: WIDTH, HEIGHT, DEPTH, MAXVAL, TUPLTYPE, ENDHDR.
    const qsizetype ende = pam.indexOf("ENDHDR\n");
    if (!pam.startsWith("P7\n") || ende < 0)
        return {};
    int breite = 0, hoehe = 0, tiefe = 0;
    for (const QByteArray &zeile : pam.left(ende).split('\n')) {
        const QList<QByteArray> w = zeile.split(' ');
        if (w.size() < 2)
            continue;
        if (w[0] == "WIDTH")
            breite = w[1].toInt();
        else if (w[0] == "HEIGHT")
            hoehe = w[1].toInt();
        else if (w[0] == "DEPTH")
            tiefe = w[1].toInt();
    }
    const char *daten = pam.constData() + ende + 7;
    if (breite <= 0 || hoehe <= 0 || tiefe < 1
        || pam.size() - (ende + 7) < qsizetype(breite) * hoehe * tiefe)
        return {};
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            const auto *p
                = reinterpret_cast<const uchar *>(daten) + (qsizetype(y) * breite + x) * tiefe;
            const int r = p[0];
            const int g = tiefe >= 3 ? p[1] : r;
            const int b = tiefe >= 3 ? p[2] : r;
            const int a = tiefe == 4 ? p[3] : (tiefe == 2 ? p[1] : 255);
            bild.setPixel(x, y, qRgba(r, g, b, a));
        }
    return bild;
}

// A field filled in one colour: where a page part lands in a picture shows by its colour.
class TFarbFeld : public TFeldFlaeche
{
public:
    TFarbFeld(TLayoutBereich *Bereich, const TGPRectF &Lage, uint32_t Farbe)
        : TFeldFlaeche(Bereich, Lage.X, Lage.Y, nullptr)
        , FFarbe(Farbe)
    {
        SetWidth(Lage.Width);
        SetHeight(Lage.Height);
        EndChanging();
    }
    void Paint(TMyGraphics *Graphics) override
    {
        TGPSolidBrush pinsel(FFarbe);
        Graphics->FillRectangle(&pinsel, OrgRect());
    }

private:
    uint32_t FFarbe;
};

inline void
SetzeFarbFeld(TFelder &Felder, TKalenderSeite &Seite, const TGPRectF &Lage, uint32_t Farbe)
{
    TFeldBasis *feld = Felder.Add(std::make_unique<TFarbFeld>(Seite.Bereich1(), Lage, Farbe));
    Seite.Layers()->GetLayer(0)->AddFeld(feld);
}

// A 2027 booklet on A4 portrait: the wall template's start with the special page, each page's
// upper half red and lower half blue in its left quarter, the title page green top left and
// yellow bottom left so that its turned half shows.
inline void BaueHeftkalender(TLayoutKalender &Kalender, TFelder &Felder)
{
    BeginneVorlage(Kalender, Felder, kfDIN_A4_Hochformat);
    Kalender.Zeitraum().FKalenderArt = kaHeftKalender;
    Kalender.Zeitraum().FVerwSonderseite = true;
    Kalender.Zeitraum().UpdateKalenderEnde();
    const float b = Kalender.FBreite;
    const float h = Kalender.FHoehe;
    if (TKalenderSeite *titel = Kalender.Titelseite()) {
        SetzeFarbFeld(Felder, *titel, {100, 100, b / 4, h / 2 - 200}, 0xFF00A000u);
        SetzeFarbFeld(Felder, *titel, {100, h / 2 + 100, b / 4, h / 2 - 200}, 0xFFFFD000u);
    }
    for (TKalenderSeite *seite : {Kalender.GetKalenderSeite(0), Kalender.Sonderseite()})
        if (seite) {
            SetzeFarbFeld(Felder, *seite, {100, 100, b / 4, h / 2 - 200}, 0xFFD00000u);
            SetzeFarbFeld(Felder, *seite, {100, h / 2 + 100, b / 4, h / 2 - 200}, 0xFF0000D0u);
        }
}

// Whether the pixel is near the colour (anti-aliasing and JPEG blur aside).
inline bool FarbeNahe(QRgb Pixel, uint32_t Farbe, int Abstand = 48)
{
    return std::abs(qRed(Pixel) - int((Farbe >> 16) & 0xFF)) <= Abstand
        && std::abs(qGreen(Pixel) - int((Farbe >> 8) & 0xFF)) <= Abstand
        && std::abs(qBlue(Pixel) - int(Farbe & 0xFF)) <= Abstand;
}

} // namespace opv::test
