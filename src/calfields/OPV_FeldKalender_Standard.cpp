// The standard values of the grid field's kinds: how a day cell is divided into units and which
// contents it shows where, set when the user picks a kind.
#include "calfields/OPV_FeldKalender.h"

#include "calendar/TagInhalte.h"
#include "document/KalZellTeile.h"
#include "text/TextInfo.h"

namespace opv {

namespace {

enum TStandardLinie : int { slKeine = 0, slRechts = 1, slUnten = 2 };

struct TStandardInhalt
{
    TTagInhalt Inhalt;
    bool Anzeigen;
    QRect Zelle;
    // Without alignment only the place is set.
    bool MitAusrichtung;
    StringAlignment H;
    StringAlignment V;
    int Linien;
};

constexpr StringAlignment saN = StringAlignmentNear;
constexpr StringAlignment saC = StringAlignmentCenter;
constexpr StringAlignment saF = StringAlignmentFar;

QRect StandardZelle(int Left, int Top, int Right, int Bottom)
{
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// Shown with alignment.
TStandardInhalt StandardZeige(TTagInhalt Inhalt,
                              QRect Zelle,
                              StringAlignment H = saC,
                              StringAlignment V = saC,
                              int Linien = slKeine)
{
    return {Inhalt, true, Zelle, true, H, V, Linien};
}

// Shown at a place, keeping its alignment.
TStandardInhalt StandardOrt(TTagInhalt Inhalt, QRect Zelle)
{
    return {Inhalt, true, Zelle, false, saC, saC, slKeine};
}

// Hidden with alignment.
TStandardInhalt
StandardVerdeckt(TTagInhalt Inhalt, QRect Zelle, StringAlignment H, StringAlignment V)
{
    return {Inhalt, false, Zelle, true, H, V, slKeine};
}

// Hidden at a place of its own.
TStandardInhalt StandardPlatz(TTagInhalt Inhalt, QRect Zelle)
{
    return {Inhalt, false, Zelle, false, saC, saC, slKeine};
}

struct TStandardArt
{
    int Horz, Vert;
    QRect Platz; // of the hidden entries
    std::vector<TStandardInhalt> Inhalte;
};

const TStandardArt *StandardArtFuer(TKalenderType Typ)
{
    static const TStandardArt block1 {7,
                                      7,
                                      StandardZelle(0, 0, 6, 6),
                                      {StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)),
                                       StandardZeige(tiDatum, StandardZelle(2, 2, 4, 4)),
                                       StandardZeige(tiFeiertag, StandardZelle(0, 6, 6, 6)),
                                       StandardPlatz(tiWoTag, StandardZelle(3, 3, 3, 3)),
                                       StandardPlatz(tiMPhasen, StandardZelle(4, 0, 6, 1)),
                                       StandardPlatz(tiSZeichen, StandardZelle(0, 0, 6, 0)),
                                       StandardPlatz(tiNotiz, StandardZelle(0, 0, 6, 0)),
                                       StandardPlatz(tiBild, StandardZelle(0, 0, 2, 2)),
                                       StandardPlatz(tiFesttag, StandardZelle(0, 0, 2, 3)),
                                       StandardPlatz(tiFesttagBild, StandardZelle(4, 0, 6, 3))}};
    static const TStandardArt block2 {7,
                                      7,
                                      StandardZelle(0, 0, 6, 6),
                                      {StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)),
                                       StandardZeige(tiDatum, StandardZelle(2, 2, 4, 4)),
                                       StandardZeige(tiFeiertag, StandardZelle(0, 6, 6, 6)),
                                       StandardPlatz(tiWoTag, StandardZelle(3, 3, 3, 3)),
                                       StandardPlatz(tiMPhasen, StandardZelle(4, 0, 6, 1)),
                                       StandardPlatz(tiSZeichen, StandardZelle(0, 0, 6, 0))}};
    static const TStandardArt spalte1 {
        8,
        1,
        StandardZelle(0, 0, 7, 0),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 7, 0)),
         StandardZeige(tiDatum, StandardZelle(0, 0, 1, 0), saF, saC, slRechts),
         StandardZeige(tiWoTag, StandardZelle(2, 0, 3, 0), saN, saC),
         StandardZeige(tiFeiertag, StandardZelle(4, 0, 7, 0), saN, saC),
         StandardPlatz(tiSZeichen, StandardZelle(0, 0, 0, 0))}};
    static const TStandardArt spalte2 {
        12,
        1,
        StandardZelle(0, 0, 11, 0),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 11, 0)),
         StandardZeige(tiDatum, StandardZelle(0, 0, 1, 0), saN, saC),
         StandardZeige(tiWoTag, StandardZelle(2, 0, 3, 0), saN, saC),
         StandardZeige(tiFeiertag, StandardZelle(5, 0, 9, 0), saC, saC, slUnten),
         StandardZeige(tiMPhasen, StandardZelle(4, 0, 4, 0), saN, saC, slUnten),
         StandardZeige(tiKalWoche, StandardZelle(10, 0, 11, 0), saF, saC, slUnten),
         StandardPlatz(tiSZeichen, StandardZelle(0, 0, 0, 0))}};
    static const TStandardArt zeile1 {
        7,
        7,
        StandardZelle(0, 0, 6, 6),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)),
         StandardZeige(tiDatum, StandardZelle(0, 3, 6, 5)),
         StandardZeige(tiWoTag, StandardZelle(0, 0, 6, 1)),
         StandardVerdeckt(tiFeiertag, StandardZelle(0, 6, 6, 6), saC, saC),
         StandardPlatz(tiMPhasen, StandardZelle(4, 0, 6, 1)),
         StandardPlatz(tiSZeichen, StandardZelle(0, 0, 0, 6))}};
    static const TStandardArt zeile23 {
        7,
        7,
        StandardZelle(0, 0, 6, 6),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)),
         StandardZeige(tiDatum, StandardZelle(0, 3, 6, 5)),
         StandardZeige(tiFeiertag, StandardZelle(0, 6, 6, 6)),
         StandardVerdeckt(tiWoTag, StandardZelle(0, 0, 6, 1), saC, saC),
         StandardPlatz(tiSZeichen, StandardZelle(0, 0, 0, 6))}};
    static const TStandardArt horz1 {
        7,
        7,
        StandardZelle(0, 0, 6, 6),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)),
         StandardZeige(tiWoTag, StandardZelle(0, 1, 6, 2)),
         StandardZeige(tiKalWoche, StandardZelle(0, 5, 6, 6)),
         StandardVerdeckt(tiDatum, StandardZelle(0, 4, 6, 4), saC, saF),
         StandardVerdeckt(tiFeiertag, StandardZelle(0, 6, 6, 6), saC, saC),
         StandardPlatz(tiSZeichen, StandardZelle(0, 0, 0, 6))}};
    static const TStandardArt horz2 {
        7,
        7,
        StandardZelle(0, 0, 6, 6),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)),
         StandardZeige(tiDatum, StandardZelle(0, 1, 6, 2)),
         StandardZeige(tiKalWoche, StandardZelle(0, 5, 6, 6)),
         StandardVerdeckt(tiWoTag, StandardZelle(0, 2, 6, 4), saC, saF),
         StandardVerdeckt(tiFeiertag, StandardZelle(0, 6, 6, 6), saC, saC),
         StandardPlatz(tiSZeichen, StandardZelle(0, 0, 0, 6))}};
    static const TStandardArt vert1 {
        8,
        1,
        StandardZelle(0, 0, 7, 0),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 7, 0)),
         StandardZeige(tiWoTag, StandardZelle(0, 0, 1, 0), saF, saC, slRechts),
         StandardZeige(tiFeiertag, StandardZelle(2, 0, 7, 0), saN, saC),
         StandardVerdeckt(tiDatum, StandardZelle(2, 0, 3, 0), saN, saC)}};
    static const TStandardArt vert2 {
        8,
        1,
        StandardZelle(0, 0, 7, 0),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 7, 0)),
         StandardZeige(tiDatum, StandardZelle(0, 0, 1, 0), saF, saC),
         StandardZeige(tiFeiertag, StandardZelle(2, 0, 7, 0), saF, saC),
         StandardVerdeckt(tiWoTag, StandardZelle(2, 0, 3, 0), saN, saC)}};
    static const TStandardArt jahr {
        7,
        7,
        StandardZelle(0, 0, 7, 0),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)),
         StandardZeige(tiDatum, StandardZelle(0, 0, 6, 6), saF, saC),
         StandardZeige(tiKalWoche, StandardZelle(0, 0, 6, 6), saF, saC)}};
    switch (Typ) {
    case ktMonatBlock1:
        return &block1;
    case ktMonatBlock2:
        return &block2;
    case ktMonatSpalte1:
        return &spalte1;
    case ktMonatSpalte2:
        return &spalte2;
    case ktMonatZeile1:
        return &zeile1;
    case ktMonatZeile2:
    case ktMonatZeile3:
        return &zeile23;
    case ktMonateHorz1:
        return &horz1;
    case ktMonateHorz2:
        return &horz2;
    case ktMonateVert1:
        return &vert1;
    case ktMonateVert2:
        return &vert2;
    case ktMonateBlock1:
        return &jahr;
    default:
        return nullptr;
    }
}

void StandardSetze(TTagInhaltInfos &Infos, const TStandardInhalt &Wert)
{
    TTagInhaltInfo &info = Infos.Items(Wert.Inhalt);
    info.Anzeigen = Wert.Anzeigen;
    info.Zelle = Wert.Zelle;
    if (!Wert.MitAusrichtung)
        return;
    info.AlignmentH = Wert.H;
    info.AlignmentV = Wert.V;
    info.Angle = 0;
    info.LinieLinks.Zeigen = false;
    info.LinieOben.Zeigen = false;
    info.LinieRechts.Zeigen = (Wert.Linien & slRechts) != 0;
    info.LinieUnten.Zeigen = (Wert.Linien & slUnten) != 0;
}

void StandardAlleVerdeckt(TTagInhaltInfos &Infos, const QRect &Platz)
{
    for (int i = 0; i < TagInhaltAnzahl; ++i) {
        TTagInhaltInfo &info = Infos.Items(TTagInhalt(i));
        info.Anzeigen = false;
        info.Zelle = Platz;
    }
}

} // namespace

void TFeldKalender::StandardWeitere()
{
    StandardAlleVerdeckt(*FTagInhaltInfos, StandardZelle(0, 5, 6, 6));
}

void TFeldKalender::StandardWerte()
{
    if (const TStandardArt *art = StandardArtFuer(FKalenderType)) {
        FHorzEinheiten = art->Horz;
        FVertEinheiten = art->Vert;
        StandardAlleVerdeckt(*FTagInhaltInfos, art->Platz);
        for (const TStandardInhalt &wert : art->Inhalte)
            StandardSetze(*FTagInhaltInfos, wert);
        FSpKopf = HatSpKopf();
        FZeKopf = FKalenderType != ktMonatBlock1 && HatZeKopf();
        if (FKalenderType == ktMonateBlock1) {
            FSpKopfInfo->Groesse = kgFest;
            FSpKopfInfo->Fest = 50;
            FZeKopfInfo->Groesse = kgFest;
            FZeKopfInfo->Fest = 100;
            FZeAbstand = 100;
            FKWTextInfo->SetHorzAlignment(StringAlignmentFar);
            FWoTagTextInfo->SetHorzAlignment(StringAlignmentNear);
        }
        return;
    }
    StandardWeitere();
}

} // namespace opv
