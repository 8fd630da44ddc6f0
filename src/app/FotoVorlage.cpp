/*
 * Paints a landscape for a month purely in code and builds a photo wall calendar from such
 * pictures. VorlagenFoto takes the month's colours from MotivVon and paints from back to front, so
 * a later step covers an earlier one and the order of the steps is part of the picture. LadeFoto
 * sends the result as JPEG bytes through a memory stream into a picture field.
 * BaueFotoKalenderVorlage starts the document with BeginneVorlage and then fills the title page
 * and the first calendar page; finished fields are moved into the TFelder collection, and the
 * pointer it returns goes to layer 0 of the page.
 */
#include "app/FotoVorlage.h"

#include "app/VorlagenSchreiber.h"

#include "base/MemoryStream.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/LayoutVorlagen.h"
#include "document/OPV_Felder.h"
#include "fields/FeldBild.h"
#include "fields/OPV_FeldKalBilder.h"
#include "pictures/BildInfo.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace opv {

namespace {

// Sky from top to horizon, three hill layers from far to near, and the sun's colour.
struct TMotiv
{
    // MotivVon fills this struct by position, so the order of the members must match its lists:
    // sky top, sky bottom, three hills, sun, scattering.
    QColor HimmelOben, HimmelUnten;
    std::array<QColor, 3> Huegel;
    QColor Sonne;
    // Snow, blossoms, leaves or nothing sprinkled over the scene.
    enum { Nichts, Schnee, Blueten, Blaetter, Sterne } Streu;
};

// Expects a month already brought into 1..12, as VorlagenFoto does. December has no case of its
// own: it is the default branch, the one with stars.
TMotiv MotivVon(int32_t Monat)
{
    switch (Monat) {
    case 1:
        return {QColor(40, 70, 130),
                QColor(200, 220, 240),
                {QColor(170, 185, 210), QColor(220, 230, 245), QColor(250, 252, 255)},
                QColor(255, 240, 200),
                TMotiv::Schnee};
    case 2:
        return {QColor(90, 110, 160),
                QColor(230, 220, 235),
                {QColor(150, 160, 190), QColor(200, 205, 225), QColor(240, 240, 250)},
                QColor(255, 220, 220),
                TMotiv::Schnee};
    case 3:
        return {QColor(80, 150, 220),
                QColor(210, 235, 250),
                {QColor(120, 150, 110), QColor(140, 180, 100), QColor(170, 210, 110)},
                QColor(255, 250, 210),
                TMotiv::Nichts};
    case 4:
        return {QColor(60, 140, 230),
                QColor(220, 240, 255),
                {QColor(100, 160, 120), QColor(120, 200, 110), QColor(150, 225, 120)},
                QColor(255, 255, 220),
                TMotiv::Blueten};
    case 5:
        return {QColor(30, 120, 220),
                QColor(200, 235, 255),
                {QColor(70, 140, 90), QColor(90, 180, 80), QColor(200, 220, 60)},
                QColor(255, 250, 180),
                TMotiv::Blueten};
    case 6:
        return {QColor(10, 100, 210),
                QColor(170, 220, 255),
                {QColor(60, 120, 80), QColor(60, 160, 60), QColor(110, 190, 50)},
                QColor(255, 240, 120),
                TMotiv::Nichts};
    case 7:
        return {QColor(0, 90, 200),
                QColor(150, 210, 250),
                {QColor(90, 130, 90), QColor(190, 170, 70), QColor(230, 200, 80)},
                QColor(255, 230, 90),
                TMotiv::Nichts};
    case 8:
        return {QColor(240, 120, 60),
                QColor(255, 220, 140),
                {QColor(120, 80, 90), QColor(170, 110, 70), QColor(220, 170, 60)},
                QColor(255, 180, 60),
                TMotiv::Nichts};
    case 9:
        return {QColor(70, 130, 190),
                QColor(235, 225, 190),
                {QColor(110, 120, 80), QColor(180, 150, 60), QColor(210, 130, 40)},
                QColor(255, 220, 150),
                TMotiv::Blaetter};
    case 10:
        return {QColor(120, 120, 150),
                QColor(240, 200, 160),
                {QColor(120, 70, 50), QColor(190, 90, 30), QColor(230, 140, 30)},
                QColor(255, 200, 130),
                TMotiv::Blaetter};
    case 11:
        return {QColor(90, 95, 110),
                QColor(190, 190, 195),
                {QColor(80, 80, 85), QColor(110, 100, 90), QColor(140, 120, 100)},
                QColor(230, 230, 225),
                TMotiv::Nichts};
    default:
        return {QColor(10, 15, 50),
                QColor(40, 60, 120),
                {QColor(60, 70, 110), QColor(170, 180, 210), QColor(235, 240, 255)},
                QColor(250, 250, 230),
                TMotiv::Sterne};
    }
}

// A hill line across the picture: the sum of two waves whose phases move with the month.
QPainterPath Huegel(int32_t Monat, int32_t Lage, double B, double H)
{
    // The outline starts in the lower left corner and ends in the lower right one, so that closing
    // it along the bottom edge makes an area that can be filled.
    QPainterPath path;
    // y grows downwards, so a nearer layer lies lower and is flatter: the base lines are at 0.55,
    // 0.68 and 0.81 of the height, the wave heights 0.10, 0.08 and 0.06. The two sines together
    // reach at most 1.5 times the wave height, so the far layer's crest stays at or below 0.55 -
    // 0.15 = 0.40 of the height.
    const double basis = H * (0.55 + 0.13 * Lage);
    const double hoehe = H * (0.10 - 0.02 * Lage);
    const double phase = Monat * 0.7 + Lage * 1.9;
    path.moveTo(0, H);
    for (int i = 0; i <= 200; ++i) {
        const double x = B * i / 200;
        // The wave's argument depends on the share of the width and not on pixels, so the hills
        // keep their shape at every picture size.
        const double t = x / B * 2 * M_PI;
        const double y = basis
            - hoehe
                * (std::sin(t * (1.3 + 0.4 * Lage) + phase)
                   + 0.5 * std::sin(t * (3.1 + Lage) - phase * 1.7));
        path.lineTo(x, y);
    }
    path.lineTo(B, H);
    path.closeSubpath();
    return path;
}

// The same scattering at every size and on every machine: a linear congruential sequence.
class TStreuung
{
public:
    // The start value fixes the whole sequence; the same start gives the same numbers again.
    explicit TStreuung(uint32_t Start)
        : FWert(Start)
    {
    }
    // The next number from 0 up to below 1.
    double Naechste()
    {
        // The product may overflow: unsigned arithmetic wraps modulo 2^32, which the sequence
        // relies on. A signed type would make the overflow undefined.
        FWert = FWert * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat after short periods in such a
        // sequence. The remaining 24 bits are divided by 2^24, so the largest result is (2^24 - 1)
        // / 2^24, just below 1.
        return (FWert >> 8) / double(1u << 24);
    }

private:
    uint32_t FWert;
};

} // namespace

// The pixels follow from the month and the size alone, apart from the font the system supplies for
// the number. Positions are shares of width and height, so a smaller picture shows the same scene.
QImage VorlagenFoto(int32_t Monat, int32_t Breite, int32_t Hoehe)
{
    // Wraps months outside 1..12 round the year; the added 12 is for the negative remainder C++
    // gives. Month 13 becomes 1, and month 0 goes through -1 and 11 to 12.
    Monat = ((Monat - 1) % 12 + 12) % 12 + 1;
    const TMotiv motiv = MotivVon(Monat);
    QImage bild(Breite, Hoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const double B = Breite, H = Hoehe;
    // Sizes of small things are drawn for 2000 rows and follow the picture's height.
    const double k = H / 2000;
    // The seed comes from the month, so months differ in their scattering while repeated calls for
    // one month agree.
    TStreuung zufall(uint32_t(Monat) * 7919u);

    QLinearGradient himmel(0, 0, 0, H * 0.7);
    himmel.setColorAt(0, motiv.HimmelOben);
    himmel.setColorAt(1, motiv.HimmelUnten);
    p.fillRect(bild.rect(), himmel);

    // The sun wanders across the sky through the year, highest in summer.
    const double sx = B * (0.12 + 0.07 * (Monat - 1));
    // In January the sine is about 0.13 and the sun stands at 0.39 of the height; in June and July
    // it is about 0.99, which lifts the sun to 0.17.
    const double sy = H * (0.42 - 0.25 * std::sin(M_PI * (Monat - 0.5) / 12));
    const double sr = H * 0.08;
    // The glow reaches three times the sun's radius and fades to alpha 0 at its rim, so no edge
    // shows against the sky. The solid disc is painted over it afterwards.
    QRadialGradient schein(sx, sy, sr * 3);
    QColor hof = motiv.Sonne;
    hof.setAlpha(120);
    schein.setColorAt(0, hof);
    hof.setAlpha(0);
    schein.setColorAt(1, hof);
    p.setPen(Qt::NoPen);
    p.setBrush(schein);
    p.drawEllipse(QPointF(sx, sy), sr * 3, sr * 3);
    p.setBrush(motiv.Sonne);
    p.drawEllipse(QPointF(sx, sy), sr, sr);

    // The stars come before the hills, which hide those that fall behind a crest.
    if (motiv.Streu == TMotiv::Sterne) {
        p.setBrush(QColor(255, 255, 240));
        for (int i = 0; i < 160; ++i) {
            // x and y are drawn in two statements because C++ leaves the order of evaluating call
            // arguments open; drawn inside the call, the two could swap between compilers.
            const double x = zufall.Naechste() * B;
            const double y = zufall.Naechste() * H * 0.5;
            const double r = (3 + i % 4) * k;
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }

    for (int32_t lage = 0; lage < 3; ++lage) {
        // The gradient begins at 0.4 of the height, where the highest possible crest of the far
        // layer lies, and is shared by the three layers.
        QLinearGradient farbe(0, H * 0.4, 0, H);
        farbe.setColorAt(0, motiv.Huegel[size_t(lage)].lighter(115));
        farbe.setColorAt(1, motiv.Huegel[size_t(lage)].darker(130));
        p.setBrush(farbe);
        p.drawPath(Huegel(Monat, lage, B, H));
    }

    // A lake in the summer months, a row of trees in the others.
    if (Monat >= 6 && Monat <= 8) {
        // The sky's colours upside down, with the horizon colour at the far shore, make the water
        // look like a reflection.
        QLinearGradient see(0, H * 0.82, 0, H);
        see.setColorAt(0, motiv.HimmelUnten);
        see.setColorAt(1, motiv.HimmelOben);
        p.setBrush(see);
        p.drawEllipse(QPointF(B * 0.62, H * 0.9), B * 0.25, H * 0.06);
    } else {
        for (int i = 0; i < 7; ++i) {
            // The row shifts to the right with the month: the first tree stands at 0.09 of the
            // width in January, the last one at 0.98 in December.
            const double x = B * (0.08 + 0.13 * i + 0.01 * Monat);
            const double y = H * (0.86 + 0.02 * ((i + Monat) % 3));
            const double h = H * (0.12 + 0.015 * ((i * 5 + Monat) % 4));
            p.setBrush(QColor(90, 60, 40));
            // The trunk reaches up to 0.3 of the tree's height and the crown down to 0.25, so they
            // overlap and no gap shows between them.
            p.drawRect(QRectF(x - 10 * k, y - h * 0.3, 20 * k, h * 0.3));
            QPolygonF krone;
            krone << QPointF(x, y - h) << QPointF(x - h * 0.28, y - h * 0.25)
                  << QPointF(x + h * 0.28, y - h * 0.25);
            p.setBrush(Monat <= 2 || Monat == 12 ? QColor(235, 240, 250)
                                                 : motiv.Huegel[0].darker(160));
            p.drawPolygon(krone);
        }
    }

    if (motiv.Streu == TMotiv::Schnee || motiv.Streu == TMotiv::Blueten
        || motiv.Streu == TMotiv::Blaetter) {
        const int anzahl = motiv.Streu == TMotiv::Schnee ? 250 : 400;
        for (int i = 0; i < anzahl; ++i) {
            const double x = zufall.Naechste() * B;
            // Snow falls over the whole picture, while blossoms and leaves stay on the ground in
            // the lower 38 percent.
            const double y = motiv.Streu == TMotiv::Schnee ? zufall.Naechste() * H
                                                           : H * (0.62 + 0.38 * zufall.Naechste());
            // 37 and 360 share no factor, so the blossoms run through 360 different hues before
            // one returns. The leaves step through five hues, 15, 22, 29, 36 and 43.
            QColor c = motiv.Streu == TMotiv::Schnee ? QColor(255, 255, 255, 220)
                : motiv.Streu == TMotiv::Blueten     ? QColor::fromHsv((i * 37) % 360, 120, 255)
                                                     : QColor::fromHsv(15 + (i * 7) % 35, 230, 220);
            p.setBrush(c);
            const double r
                = (motiv.Streu == TMotiv::Schnee ? 3 + (i % 4) * 2 : 4 + (i % 5) * 2) * k;
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }

    // The month's number in the top right corner.
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setBold(true);
    schrift.setPixelSize(int(H * 0.22));
    QPainterPath zahl;
    zahl.addText(0, 0, schrift, QString::number(Monat));
    // The path is laid out from the baseline, so its box has to be measured before it can be
    // placed. Its right edge goes to 0.95 of the width and its top to 0.06 of the height;
    // two-digit months thus grow to the left and stay inside the picture.
    const QRectF r = zahl.boundingRect();
    zahl.translate(B * 0.95 - r.right(), H * 0.06 - r.top());
    p.setPen(QPen(QColor(0, 0, 0, 140), H * 0.006));
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawPath(zahl);
    p.end();
    return bild;
}

// The buffer writes straight into the byte array, which is returned once the picture is encoded.
QByteArray VorlagenFotoJpeg(int32_t Monat, int32_t Breite, int32_t Hoehe)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    VorlagenFoto(Monat, Breite, Hoehe).save(&puffer, "JPEG", 88);
    return bytes;
}

namespace {

const QString FotoSchrift = QStringLiteral("Liberation Sans");

// Makes a bold text field in the photo font, gives it to the collection and enters it in layer 0
// of the page. The collection owns the field from then on; the returned pointer is for setting the
// text and must not be deleted.
TFeldText *FotoText(TFelder &Felder, TKalenderSeite &Seite, const TGPRectF &Lage, float Groesse)
{
    auto text = std::make_unique<TFeldText>(Seite.Bereich1(), nullptr, Lage.X, Lage.Y);
    text->SetWidth(Lage.Width);
    text->SetHeight(Lage.Height);
    text->SetUseParentFont(false);
    text->DefinedFontInfo().SetName(FotoSchrift);
    text->DefinedFontInfo().SetSize(Groesse);
    text->DefinedFontInfo().SetBold(true);
    // The cast holds because the object just moved in was made as a TFeldText.
    auto *feld = static_cast<TFeldText *>(Felder.Add(std::move(text)));
    Seite.Layers()->GetLayer(0)->AddFeld(feld);
    return feld;
}

// The field takes the picture from JPEG data in memory, so no file is needed. The file name is
// only a label, with the month padded to two digits: month 3 gives "Monatsbild 03.jpg".
void LadeFoto(TFeldBild &Feld, int32_t Monat, int32_t Breite, int32_t Hoehe)
{
    TMemoryStream stream(VorlagenFotoJpeg(Monat, Breite, Hoehe));
    Feld.Bild().LoadBitmap(&stream);
    Feld.Bild().FDatei = QStringLiteral("Monatsbild %1.jpg").arg(Monat, 2, 10, QLatin1Char('0'));
}

} // namespace

void BaueFotoKalenderVorlage(TLayoutKalender &Kalender,
                             TFelder &Felder,
                             int32_t FotoBreite,
                             int32_t FotoHoehe)
{
    // Must come before the page size is read below, as it is given the format.
    BeginneVorlage(Kalender, Felder, kfDIN_A4_Hochformat);
    const float breite = Kalender.FBreite;
    const float hoehe = Kalender.FHoehe;
    // The photos keep their 3 : 2 across the page's width less the margins.
    const float rand = 100;
    const float fotoBreite = breite - 2 * rand;
    const float fotoHoehe = fotoBreite * 2 / 3;

    if (TKalenderSeite *titel = Kalender.Titelseite()) {
        auto foto = std::make_unique<TFeldBild>(titel->Bereich1(), nullptr, rand, 400);
        foto->SetWidth(fotoBreite);
        foto->SetHeight(fotoHoehe);
        // The names differ by case alone: FotoBreite and FotoHoehe are the pixels of the picture
        // made, fotoBreite and fotoHoehe the field's size on the page.
        LadeFoto(*foto, 1, FotoBreite, FotoHoehe);
        foto->Bild().SetPicSize(ppFullSize);
        foto->FIstNeu = false;
        titel->Layers()->GetLayer(0)->AddFeld(Felder.Add(std::move(foto)));
        TFeldText *name
            = FotoText(Felder, *titel, TGPRectF {rand, 400 + fotoHoehe + 150, fotoBreite, 300}, 40);
        name->SetText(QStringLiteral("Foto-Wandkalender"));
        TFeldText *jahr
            = FotoText(Felder, *titel, TGPRectF {rand, 400 + fotoHoehe + 500, fotoBreite, 250}, 32);
        // The year is not written as text; the field is switched to a variable, as is the month
        // heading further down.
        jahr->FTextType = ttVar;
        jahr->FVarText = vtJahr;
    }
    if (TKalenderSeite *monat = Kalender.GetKalenderSeite(0)) {
        auto bilder = std::make_unique<TFeldKalBilder>(monat->Bereich1(), nullptr, rand, rand);
        bilder->SetWidth(fotoBreite);
        bilder->SetHeight(fotoHoehe);
        for (int32_t m = 1; m <= TFeldKalBilder::AnzBilder; ++m) {
            // These picture fields belong to the collecting field and not to the document's
            // collection, so they get no area and no position of their own. Month m goes into slot
            // m - 1.
            auto foto = std::make_unique<TFeldBild>(nullptr, nullptr, 0, 0);
            LadeFoto(*foto, m, FotoBreite, FotoHoehe);
            foto->Bild().SetPicSize(ppFullSize);
            foto->FIstNeu = false;
            bilder->SetBild(m - 1, std::move(foto));
        }
        bilder->FIstNeu = false;
        monat->Layers()->GetLayer(0)->AddFeld(Felder.Add(std::move(bilder)));

        // Heading and grid are stacked below the photo. With a page of 2100 by 2970 units the
        // photo is 1900 by 1266.7, the heading starts at 1426.7, the grid at 1656.7, and 1213.3
        // units are left for the grid above the lower margin.
        const float kopfY = rand + fotoHoehe + 60;
        TFeldText *kopf = FotoText(Felder, *monat, TGPRectF {rand, kopfY, fotoBreite, 200}, 26);
        kopf->FTextType = ttVar;
        kopf->FVarText = vtMonatJahr;
        const float gitterY = kopfY + 230;
        auto gitter = std::make_unique<TFeldKalender>(monat->Bereich1(), rand, gitterY, nullptr);
        gitter->FKalenderType = ktMonatBlock1;
        // Called before the sizes, fonts and day contents are set, so nothing it writes can
        // overwrite them.
        gitter->StandardWerte();
        gitter->SetWidth(fotoBreite);
        gitter->SetHeight(hoehe - gitterY - rand);
        gitter->SetUseParentFont(false);
        gitter->DefinedFontInfo().SetName(FotoSchrift);
        gitter->DefinedFontInfo().SetSize(9);
        gitter->WoTagFontInfo().SetSize(11);
        gitter->WoTagFontInfo().SetUseSize(true);
        gitter->KWFontInfo().SetSize(8);
        gitter->KWFontInfo().SetUseSize(true);
        gitter->FZeKopf = true;
        TTagInhaltInfos &infos = gitter->TagInhaltInfos();
        infos[tiDatum].Anzeigen = true;
        infos[tiDatum].SGroesseEigen = true;
        infos[tiDatum].SGroesse = 16;
        infos[tiFeiertag].Anzeigen = true;
        infos[tiFeiertag].SGroesseEigen = true;
        infos[tiFeiertag].SGroesse = 7;
        gitter->EndChanging();
        monat->Layers()->GetLayer(0)->AddFeld(Felder.Add(std::move(gitter)));
    }
}

} // namespace opv
