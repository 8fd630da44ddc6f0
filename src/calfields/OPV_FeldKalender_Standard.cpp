// The standard values of the grid field's kinds: how a day cell is divided into units and which
// contents it shows where, set when the user picks a kind.
#include "calfields/FeldKalenderTeile.h"
#include "calfields/OPV_FeldKalender.h"

#include "base/SortList.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/TagInhalte.h"
#include "document/ColorScheme.h"
#include "document/KalZellTeile.h"
#include "document/LayoutKalender.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "shapes/Fuellungen.h"
#include "text/TextInfo.h"

namespace opv {

namespace {

// The values are single bits, so entries can be joined with | and StandardSetze can test each with
// &; a new line kind needs the next free bit, 4. Only right and bottom lines can be asked for.
enum TStandardLinie : int { slKeine = 0, slRechts = 1, slUnten = 2 };

// One row of a kind's table: what StandardSetze writes into one content's TTagInhaltInfo. The four
// helpers below build the four combinations of shown or hidden with or without alignment, so
// tables need not spell out the flags.
struct TStandardInhalt
{
    TTagInhalt Inhalt;
    bool Anzeigen;
    // In units of the day cell, counted from 0, with both corners included.
    QRect Zelle;
    // Without alignment only the place is set.
    bool MitAusrichtung;
    StringAlignment H;
    StringAlignment V;
    // A combination of TStandardLinie bits, looked at only when MitAusrichtung is set.
    int Linien;
};

constexpr StringAlignment saN = StringAlignmentNear;
constexpr StringAlignment saC = StringAlignmentCenter;
constexpr StringAlignment saF = StringAlignmentFar;

// The two-point constructor of QRect takes both corners as inclusive, whereas the one with four
// integers would read the last two as width and height. So (2, 2, 4, 4) covers units 2 to 4, three
// by three, and (3, 3, 3, 3) is a single unit.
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

// The complete division of a day cell for one kind. StandardWerte first hides every content at
// Platz and then applies Inhalte, so a content missing from the list ends up hidden there.
struct TStandardArt
{
    // Units per day cell; the rectangles count from 0, so 7 units go up to index 6.
    int Horz, Vert;
    QRect Platz; // of the hidden entries
    std::vector<TStandardInhalt> Inhalte;
};

// Returns the table of a kind, or null for the kinds that StandardWeitere handles in code. The
// tables are local statics, built together on the first call and kept until the program ends, so
// the pointer stays valid and must not be deleted.
const TStandardArt *StandardArtFuer(TKalenderType Typ)
{
    // The date takes the middle three by three units and the holiday the whole bottom row. The
    // hidden entries still get a place of their own, so that a content switched on later appears
    // there and not across the whole cell.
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
    // A single row of 8 units without gaps: date 0 to 1, weekday 2 to 3, holiday 4 to 7. The date
    // is aligned right against the line on its right edge, the weekday starts left of its own
    // area.
    static const TStandardArt spalte1 {
        8,
        1,
        StandardZelle(0, 0, 7, 0),
        {StandardOrt(tiKomplett, StandardZelle(0, 0, 7, 0)),
         StandardZeige(tiDatum, StandardZelle(0, 0, 1, 0), saF, saC, slRechts),
         StandardZeige(tiWoTag, StandardZelle(2, 0, 3, 0), saN, saC),
         StandardZeige(tiFeiertag, StandardZelle(4, 0, 7, 0), saN, saC),
         StandardPlatz(tiSZeichen, StandardZelle(0, 0, 0, 0))}};
    // The 12 units are shared out completely: date 0 to 1, weekday 2 to 3, tiMPhasen 4, holiday 5
    // to 9, week number 10 to 11. Moving one border means moving its neighbour too. The bottom
    // line runs under units 4 to 11, since three adjoining contents each draw their part.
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
    // Shared by ktMonatZeile2 and ktMonatZeile3, so a change here affects both. Compared with
    // zeile1 the holiday is shown and the weekday hidden at the same places.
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
    // The counterpart of horz1: the date is shown in units 1 to 2, where horz1 shows the weekday,
    // and the weekday is hidden.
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
    // The hidden date lies in units 2 to 3, inside the area of the holiday; the two overlap once
    // the date is switched on.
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
    // Reached by the half month, the planners and the design; null is what sends StandardWerte on
    // to StandardWeitere.
    default:
        return nullptr;
    }
}

// Writes one table row into the content it names, in place through the reference. Flag and place
// are set in every case, the rest only for rows with alignment.
void StandardSetze(TTagInhaltInfos &Infos, const TStandardInhalt &Wert)
{
    TTagInhaltInfo &info = Infos.Items(Wert.Inhalt);
    info.Anzeigen = Wert.Anzeigen;
    info.Zelle = Wert.Zelle;
    // A row without alignment leaves alignment, angle and lines as the previous kind or the user
    // set them.
    if (!Wert.MitAusrichtung)
        return;
    info.AlignmentH = Wert.H;
    info.AlignmentV = Wert.V;
    // Angle and all four lines are reset as well, so that a rotation or line from the previous
    // kind does not survive the change.
    info.Angle = 0;
    info.LinieLinks.Zeigen = false;
    info.LinieOben.Zeigen = false;
    // With slRechts (1) the first test gives 1 and the second 0, so only the right line is shown;
    // slKeine switches both off.
    info.LinieRechts.Zeigen = (Wert.Linien & slRechts) != 0;
    info.LinieUnten.Zeigen = (Wert.Linien & slUnten) != 0;
}

// The clean start for a kind. It must run before StandardSetze, because it would hide again
// whatever was shown earlier. The loop relies on the TTagInhalt values running from 0 to
// TagInhaltAnzahl - 1 without gaps.
void StandardAlleVerdeckt(TTagInhaltInfos &Infos, const QRect &Platz)
{
    for (int i = 0; i < TagInhaltAnzahl; ++i) {
        TTagInhaltInfo &info = Infos.Items(TTagInhalt(i));
        info.Anzeigen = false;
        info.Zelle = Platz;
    }
}

// One colour per German state, in the order of the states, for the school holiday overview.
constexpr std::array<ARGB, 16> StandardLandFarben {
    0xFFE6194Bu, 0xFF3CB44Bu, 0xFFFFE119u, 0xFF4363D8u, 0xFFF58231u, 0xFF911EB4u,
    0xFF46F0F0u, 0xFFF032E6u, 0xFFBCF60Cu, 0xFFFABEBEu, 0xFF008080u, 0xFFE6BEFFu,
    0xFF9A6324u, 0xFFFFFAC8u, 0xFF800000u, 0xFFAAFFC3u};

// ktMonPlaner also comes here through StandardPlaner and gets kpiLeer from the default branch.
TKalPlanerInh StandardPlanerInhalt(TKalenderType Typ)
{
    switch (Typ) {
    case ktEinsatzplan:
        return kpiPersZeitplan;
    case ktPersBelegung:
        return kpiPersResBeleg;
    case ktResBelegung:
        return kpiResBelgung;
    case ktSchulferien:
        return kpiSchulfereien;
    default:
        return kpiLeer;
    }
}

} // namespace

ARGB SchulferienLandFarbe(int32_t Land)
{
    // Valid indices are 0 to 15. The 0 returned otherwise has alpha 0 and so differs from every
    // colour in the table, which are all opaque.
    if (Land < 0 || size_t(Land) >= StandardLandFarben.size())
        return 0;
    return StandardLandFarben[size_t(Land)];
}

// Hides all contents, then shows those of the kind. Unlike the table kinds, these keep the unit
// counts they find, apart from the horizontal count of ktFamPlaner, and StandardWerte does not
// touch their heading flags.
void TFeldKalender::StandardWeitere()
{
    TTagInhaltInfos &infos = FTeile->TagInhaltInfos;
    // The weekday of this kind lies in columns 7 to 9, which need 10 units across.
    if (FKalenderType == ktFamPlaner)
        FHorzEinheiten = 10;
    // Has to come before the switch, whose branches show single contents again.
    StandardAlleVerdeckt(infos, StandardZelle(0, 5, 6, 6));
    switch (FKalenderType) {
    case ktHalberMonat:
        StandardSetze(infos, StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)));
        StandardSetze(infos, StandardZeige(tiDatum, StandardZelle(0, 0, 6, 2)));
        StandardSetze(infos, StandardZeige(tiWoTag, StandardZelle(0, 4, 6, 6)));
        // Grid lines and frame are switched off only for this kind. No other kind's standard
        // values switch them on again, so they stay off when the user moves on to another kind.
        FHGitter->Anzeigen = false;
        FVGitter->Anzeigen = false;
        FRaZeigen = false;
        break;
    case ktFamPlaner:
        StandardSetze(infos, StandardOrt(tiKomplett, StandardZelle(0, 0, 9, 9)));
        StandardSetze(infos, StandardZeige(tiDatum, StandardZelle(0, 0, 1, 6), saF, saN));
        StandardSetze(infos, StandardZeige(tiWoTag, StandardZelle(7, 0, 9, 6), saN, saC));
        StandardSetze(infos, StandardZeige(tiFeiertag, StandardZelle(0, 4, 6, 6), saN, saC));
        // Weekday and holiday get sizes of their own, 12 and 7; the flag and the number are set
        // together for each.
        infos.Items(tiWoTag).SGroesseEigen = true;
        infos.Items(tiWoTag).SGroesse = 12;
        infos.Items(tiFeiertag).SGroesseEigen = true;
        infos.Items(tiFeiertag).SGroesse = 7;
        FTeile->FamPlaInfos.FDatGroesse = szgFest;
        break;
    case ktMonPlaner:
    case ktEinsatzplan:
    case ktPersBelegung:
    case ktResBelegung:
    case ktSchulferien:
        // One routine for all five planner kinds; it looks at FKalenderType again to tell them
        // apart.
        StandardPlaner();
        break;
    case ktDesign:
        // The date fills the whole cell whatever its division. The corner is inclusive, hence the
        // - 1: with 7 by 7 units it is (6, 6), with 8 by 1 left over from a column kind it is (7,
        // 0).
        StandardSetze(
            infos,
            StandardZeige(tiDatum, StandardZelle(0, 0, FHorzEinheiten - 1, FVertEinheiten - 1)));
        StandardDesign();
        break;
    default:
        break;
    }
}

// Sets up the day cell common to the planners, the weekday in rows 1 to 3 above the date in rows 4
// to 6, and then creates the planner's rows from the persons, the resources or the German states.
// ktMonPlaner takes none of these branches and keeps the rows it has.
void TFeldKalender::StandardPlaner()
{
    TTagInhaltInfos &infos = FTeile->TagInhaltInfos;
    StandardSetze(infos, StandardOrt(tiKomplett, StandardZelle(0, 0, 6, 6)));
    StandardSetze(infos, StandardZeige(tiDatum, StandardZelle(0, 4, 6, 6)));
    StandardSetze(infos, StandardZeige(tiWoTag, StandardZelle(0, 1, 6, 3)));
    TTagInhaltInfo &komplett = infos.Items(tiKomplett);
    // StandardDesign switches these three fills off, so they are set here explicitly and not
    // assumed to be on.
    komplett.FuellungSa().SetVerwenden(true);
    komplett.FuellungSo().SetVerwenden(true);
    komplett.FuellungFe().SetVerwenden(true);
    TKalPlanerInfos &planer = FTeile->KalPlaInfos;
    planer.FDaKMonat = true;
    planer.FDaKJahr = true;
    planer.FDatGroesse = szgFest;
    planer.FKalPlanerInh = StandardPlanerInhalt(FKalenderType);
    switch (FKalenderType) {
    case ktEinsatzplan:
    case ktPersBelegung: {
        // The list lives only in this block, while the rows keep the bare pointers taken from it.
        // The persons must therefore outlive the rows that refer to them. The cast is unchecked
        // and relies on FuelleListe storing TPersonInfo objects.
        TStrings personen;
        Personen().FuelleListe(personen, AktTerminGruppe());
        // The rows must exist before Zeile(i) is used. An empty list gives count 0 and the loop
        // does nothing.
        planer.SetCount(personen.Count());
        for (int32_t i = 0; i < personen.Count(); ++i)
            planer.Zeile(i).FPersonInfo = static_cast<TPersonInfo *>(personen.Objects(i));
        break;
    }
    case ktResBelegung: {
        // Same procedure as for the persons, with the same condition on lifetime and object type.
        TStrings ressourcen;
        Ressourcen().FuelleListe(ressourcen, AktTerminGruppe());
        planer.SetCount(ressourcen.Count());
        for (int32_t i = 0; i < ressourcen.Count(); ++i)
            planer.Zeile(i).FRessource = static_cast<TRessource *>(ressourcen.Objects(i));
        break;
    }
    case ktSchulferien:
        // The number of the state is also the index of its row, so the count has to be one more
        // than the last number.
        planer.SetCount(DE_TH + 1);
        for (int32_t land = DE_BW; land <= DE_TH; ++land) {
            TKalPlaZeile &zeile = planer.Zeile(land);
            // An alpha of 64 out of 255 makes the colour about a quarter opaque, so that what lies
            // beneath shows through.
            const ARGB farbe = GPColorSetAlpha(64, SchulferienLandFarbe(land));
            zeile.FBundesland = TOrgEinheit(land);
            // The heading fill and the row fill share one colour, so a row and its heading match.
            zeile.ZekFuellung().Reset(farbe, true);
            zeile.FFuellen = true;
            zeile.FFuellFarbe = farbe;
        }
        break;
    default:
        break;
    }
}

// Runs after StandardWeitere has placed the date. It switches off the field's own fills and
// colours, which would otherwise compete with those of the scheme.
void TFeldKalender::StandardDesign()
{
    // The design takes its colours from the document's scheme.
    if (auto *kalender = dynamic_cast<TLayoutKalender *>(FeldLayout())) {
        // This changes the document and not just the field, so it can affect other fields that
        // follow the scheme. With a layout of another type the cast gives null and the scheme is
        // left alone.
        kalender->FarbSchema().SetUseScheme(true);
        kalender->FarbSchema().FUseKomplFill = true;
    }
    TTagInhaltInfo &komplett = FTeile->TagInhaltInfos.Items(tiKomplett);
    komplett.FuellungNo().SetVerwenden(false);
    komplett.FuellungSa().SetVerwenden(false);
    komplett.FuellungSo().SetVerwenden(false);
    komplett.FuellungFe().SetVerwenden(false);
    FTeile->TagInhaltInfos.Items(tiDatum).SFarbeEigen = {false, false, false, false};
    // No other kind's standard values set these two again, so they stay off after a change from
    // the design to another kind.
    FWoTagSaColorUse = false;
    FWoTagSoColorUse = false;
}

// Expects FKalenderType to be set already. Kinds with a table are handled here completely, the
// others in StandardWeitere.
void TFeldKalender::StandardWerte()
{
    // A kind no list offers (from a damaged or newer file) has no standard values.
    if (FKalenderType < 0 || FKalenderType >= KalenderTypeAnzahl)
        return;
    if (const TStandardArt *art = StandardArtFuer(FKalenderType)) {
        FHorzEinheiten = art->Horz;
        FVertEinheiten = art->Vert;
        // Hiding first and applying the entries afterwards makes the result independent of which
        // contents the previous kind showed.
        StandardAlleVerdeckt(FTeile->TagInhaltInfos, art->Platz);
        for (const TStandardInhalt &wert : art->Inhalte)
            StandardSetze(FTeile->TagInhaltInfos, wert);
        // The headings are switched on where the kind has them. ktMonatBlock1 is the exception:
        // its row heading starts hidden and is left for the user to switch on.
        FSpKopf = HatSpKopf();
        FZeKopf = FKalenderType != ktMonatBlock1 && HatZeKopf();
        // Only the year block brings heading sizes, a row gap and text alignments; these values
        // remain when another kind is chosen later.
        if (FKalenderType == ktMonateBlock1) {
            FTeile->SpKopfInfo.Groesse = kgFest;
            FTeile->SpKopfInfo.Fest = 50;
            FTeile->ZeKopfInfo.Groesse = kgFest;
            FTeile->ZeKopfInfo.Fest = 100;
            FZeAbstand = 100;
            FTeile->KWTextInfo.SetHorzAlignment(StringAlignmentFar);
            FTeile->WoTagTextInfo.SetHorzAlignment(StringAlignmentNear);
        }
        // Going on to StandardWeitere would hide all contents again.
        return;
    }
    StandardWeitere();
}

} // namespace opv
