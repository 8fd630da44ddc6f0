/*
 * Builds the property pages on which a user edits the six kinds of tile pattern. A shared base
 * class creates labelled inputs and gives each one a small accessor that finds the edited field in
 * the current tile, so an input writes straight into the pattern. Laden goes the other way and
 * copies the tile's values into the controls. The hook Nachher rebuilds the tile texture and then
 * asks for a new preview. Laden relies on the controls its page's constructor has created, and the
 * scale factors in both must agree. A factory function at the end picks the page for a tile type.
 */
#include "props/FuellSeitenKacheln.h"

#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "props/ExpandBox.h"
#include "props/PatternFillFrm.h"
#include "shapes/PatternFills.h"

#include <QCheckBox>
#include <QLabel>

#include <array>
#include <vector>

namespace opv {

namespace {

// The two columns of a tile page and the pitch of its rows.
constexpr int32_t SpalteLinks = 4;
// Left edge of the right column. A labelled control in it starts at SpalteRechts + KachelFeldAb -
// SpalteLinks, which is 262 + 96 - 4 = 354.
constexpr int32_t SpalteRechts = 262;
// Left edge of the controls in the left column, measured from the page and not from the label.
// Subtracting SpalteLinks turns it into the distance from label to control, 92, which then works
// for either column.
constexpr int32_t KachelFeldAb = 96;
// Top edge of row I, counted from 0. Rows are 26 apart and start at 2, so row 4 lies at 2 + 4 * 26
// = 106. The tallest control placed with it is 25 high, so neighbouring rows do not overlap.
int32_t KachelZeile(int32_t I)
{
    return 2 + I * 26;
}

// What every tile page has: lengths in millimetres, the joint colour, the turn with its five
// buttons, and tile fills whose first extra box steps the colours row by row.
class TKachelSeitenBasis : public TFuellSeite
{
public:
    // Kind decides which tile Tile() fetches for the life of the page. A derived class must pass
    // the type that belongs to its alias K, because KachelAls casts without a check.
    TKachelSeitenBasis(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite, TPatternTileType Kind)
        : TFuellSeite(Umfeld, Seite)
        , FKind(Kind)
    {
        // The texture is built from the changed fields first and Vorschau is called second. The
        // other way round, the preview would be requested while the texture still held the old
        // values.
        Nachher = [this] {
            Tile()->CreateTexture();
            FUmfeld.Vorschau();
        };
    }

protected:
    // Asks the surroundings for the tile on each call and keeps no pointer. Handlers and Laden
    // therefore work on whichever tile FUmfeld returns at that moment, not on the one present when
    // the page was built.
    TPatternTileBasic *Tile() const { return FUmfeld.Kachel(FKind); }

    // Creates a label and a number input for a length from Min to 100 mm. Feld is a plain function
    // pointer, so it can hold no state and gets the tile as its argument; it returns the address
    // of the field to write. The field holds tenths of a millimetre: an entry of 12.5 is stored as
    // 125, and the page's Laden has to divide by 10 again.
    TFloatInput *Laenge(const char *Name,
                        const QString &Text,
                        int32_t X,
                        int32_t Row,
                        double Min,
                        float *(*Feld)(TPatternTileBasic *))
    {
        Label(FSeite, Text, X, KachelZeile(Row));
        return Float(FSeite, Name, {X + KachelFeldAb - SpalteLinks, KachelZeile(Row), 70, 22}, Min,
                     100, 1, 1, [this, Feld](double Value) { *Feld(Tile()) = float(Value * 10); });
    }

    // Follows the pattern of Laenge: the accessor is run when a colour is chosen, so it finds the
    // field in the tile of that moment. The colour is stored unchanged.
    TOrvColorBox *Fuge(const char *Name, int32_t X, int32_t Row, ARGB *(*Feld)(TPatternTileBasic *))
    {
        Label(FSeite, QStringLiteral("Fugenfarbe:"), X, KachelZeile(Row));
        return Farbe(FSeite, Name, {X + KachelFeldAb - SpalteLinks, KachelZeile(Row), 100, 24},
                     [this, Feld](ARGB Color) { *Feld(Tile()) = Color; });
    }

    // "Drehung:" at Row and its buttons in the row below; Names: input, then -90 to 90.
    TFloatInput *Drehung(const std::array<const char *, 6> &Names,
                         int32_t X,
                         int32_t Row,
                         float *(*Feld)(TPatternTileBasic *))
    {
        // The turn takes two rows: label and input at Row, the five buttons at Row + 1. Another
        // control in the same column must not be placed in either of them.
        Label(FSeite, QStringLiteral("Drehung:"), X, KachelZeile(Row));
        TFloatInput *input
            = Float(FSeite, Names[0], {X + KachelFeldAb - SpalteLinks, KachelZeile(Row), 70, 22},
                    -180, 180, 1, 1, [this, Feld](double Value) { *Feld(Tile()) = float(Value); });
        // The order must match Names from its second entry on: i = 0 pairs -90 with Names[1], and
        // i = 4 pairs 90 with Names[5].
        const std::array<int32_t, 5> winkel {-90, -45, 0, 45, 90};
        for (size_t i = 0; i < winkel.size(); ++i) {
            const int32_t angle = winkel[i];
            // Buttons stand 50 apart and are 48 wide, so in the right column the first starts at
            // 262 and the last ends at 462 + 48 = 510.
            Knopf(FSeite, Names[i + 1], QStringLiteral("%1°").arg(angle),
                  {X + int32_t(i) * 50, KachelZeile(Row + 1), 48, 23}, [this, input, angle, Feld] {
                      // The input is set to show the new angle, and the field is then written
                      // directly, so the stored angle does not depend on SetValue running the
                      // input's own handler.
                      input->SetValue(angle);
                      *Feld(Tile()) = float(angle);
                      // Called by hand after the field has its new angle, so that texture and
                      // preview are made from it.
                      Nachher();
                  });
        }
        // Handed back so that the page can keep the input and refresh it in Laden. The buttons are
        // not kept, as they only set a value and show none.
        return input;
    }

    // Tilt, when given, is the "um 90° drehen" box of a vertical stone: it can turn textures and
    // hatches only.
    TExpandBox *Fuellung(const char *Name,
                         const QString &Text,
                         int32_t X,
                         int32_t Y,
                         int32_t Width,
                         TPatternFill *(*Feld)(TPatternTileBasic *),
                         bool Random = true,
                         QCheckBox **Tilt = nullptr,
                         std::function<QString()> Reihen = {})
    {
        // The parquet page passes no text, because there one label serves several pickers.
        if (!Text.isEmpty())
            Label(FSeite, Text, X, Y);
        // The first flag offers colours in turn, the second random colours. A getter is stored
        // instead of a fill pointer, so the fill is looked up in the current tile when it is
        // needed.
        TMotivWahl wahl {[this, Feld] { return Feld(Tile()); }, true, Random, {}, {}, {}};
        // Feld and Reihen are copied into the lambda, because it can run after Fuellung has
        // returned. Reihen is called at each set-up, so a caption that depends on the tile is up
        // to date; without it the caption is fixed.
        wahl.Setup = [this, Feld, Reihen](TFrmPatternFill &Window) {
            QCheckBox *box = Window.CheckBox1();
            box->setText(Reihen ? Reihen() : QStringLiteral("Reihenweise"));
            box->setChecked(Feld(Tile())->FLineByLine);
            box->setEnabled(true);
            box->show();
        };
        // Tilt is the address of the page's member and not the box itself, since the pages create
        // the box only after this call. It is read when the fill changes. This needs a member that
        // starts as null and a page object that stays at its address while the handler can still
        // run.
        wahl.Changed = [this, Feld, Tilt](TFrmPatternFill &Window) {
            TPatternFill *fill = Feld(Tile());
            fill->FLineByLine = Window.CheckBox1()->isChecked();
            if (Tilt && *Tilt)
                (*Tilt)->setEnabled(fill->CanTilt());
        };
        // With a label at 262 the picker starts at 354. Without one, X is taken as it is.
        const int32_t x = Text.isEmpty() ? X : X + KachelFeldAb - SpalteLinks;
        return Motiv(FSeite, Name, {x, Y, Width, 25}, wahl);
    }

    // Picture buttons of one radio group; Store hears the index of the button that went down.
    std::vector<TImgSpeedBtn *> Knoepfe(const std::vector<std::pair<const char *, QString>> &Names,
                                        int32_t X,
                                        int32_t Y,
                                        int32_t Width,
                                        int32_t Group,
                                        std::function<void(int32_t Index)> Store)
    {
        std::vector<TImgSpeedBtn *> buttons;
        for (size_t i = 0; i < Names.size(); ++i) {
            // A copy for each pass, so that each button's handler keeps its own number. Capturing
            // the loop variable by reference would leave the handlers with a variable that no
            // longer exists.
            const auto index = int32_t(i);
            // Buttons stand Width + 2 apart: with X = 354 and Width = 34 the second one starts at
            // 390.
            TImgSpeedBtn *button = GruppenKnopf(FSeite, Names[i].first, Names[i].second,
                                                {X + index * (Width + 2), Y, Width, 23}, Group,
                                                [Store, index] { Store(index); });
            // Lets the group stand with no button down. That is the state ZeigeKnopf asks for when
            // its index matches none, as can happen on the parquet page with -1.
            button->SetAllowAllUp(true);
            buttons.push_back(button);
        }
        return buttons;
    }
    // Sets the down state of each button by comparing its position with Index, so at most one is
    // asked to be down. An Index of -1 or one past the end raises the whole group, and an empty
    // list does nothing.
    static void ZeigeKnopf(const std::vector<TImgSpeedBtn *> &Buttons, int32_t Index)
    {
        for (size_t i = 0; i < Buttons.size(); ++i)
            Buttons[i]->SetDown(int32_t(i) == Index);
    }

    TPatternTileType FKind;
};

// Downcast from the general tile to the page's own class, without a check at run time. It is valid
// only if the tile really is a T, which rests on the page passing the matching Kind to its base.
template<class T> T *KachelAls(TPatternTileBasic *Tile)
{
    return static_cast<T *>(Tile);
}

// ---------------------------------------------------------------------------------------------

class TSeiteRechteck : public TKachelSeitenBasis
{
    using K = TPatternTileRechteck;

public:
    TSeiteRechteck(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TKachelSeitenBasis(Umfeld, Seite, pttRechteck)
    {
        // A tile side starts at 5 mm, stored as 50, while the joint width two rows below may go
        // down to 0.
        FIBreite = Laenge("FITReKachelBreite", QStringLiteral("Kachelbreite:"), SpalteLinks, 0, 5,
                          [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FSizeX; });
        FIHoehe = Laenge("FITReKachelHoehe", QStringLiteral("Kachelhöhe:"), SpalteLinks, 1, 5,
                         [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FSizeY; });
        FIFuge = Laenge("FITReFugenBreite", QStringLiteral("Fugenbreite:"), SpalteLinks, 2, 0,
                        [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FSizeF; });
        CBFuge = Fuge("CBTReFugenFarbe", SpalteLinks, 3,
                      [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenFarbe; });
        CBFortlaufend
            = Check(Seite, "CBTReFortlaufend", QStringLiteral("Fortlaufend über mehrere Reihen"),
                    {SpalteLinks, KachelZeile(4), 250, 22},
                    [this](bool C) { KachelAls<K>(Tile())->FFortlaufend = C; });
        Label(Seite, QStringLiteral("Versatz:"), SpalteRechts, KachelZeile(0));
        // The button index is cast straight to the offset type, and Laden casts it back. The four
        // buttons must therefore stay in the order of the type's values 0 to 3; the button for ¼,
        // for example, has index 1.
        FVersatz = Knoepfe(
            {{"BtnTReVersatz0", QStringLiteral("0")},
             {"BtnTReVersatz25", QStringLiteral("¼")},
             {"BtnTReVersatz50", QStringLiteral("½")},
             {"BtnTReVersatz75", QStringLiteral("¾")}},
            SpalteRechts + KachelFeldAb - SpalteLinks, KachelZeile(0), 34, 11,
            [this](int32_t I) { KachelAls<K>(Tile())->FVersatz = TPatternTileRechteckVersatz(I); });
        Fuellung("EBTReKachelFuellung", QStringLiteral("Kachelfüllung:"), SpalteRechts,
                 KachelZeile(1), 150,
                 [](TPatternTileBasic *T) { return KachelAls<K>(T)->FKachelFuellung.get(); });
        FIDrehung = Drehung({"FITReDrehung", "BtnTReDrehungM90", "BtnTReDrehungM45",
                             "BtnTReDrehung0", "BtnTReDrehungP45", "BtnTReDrehungP90"},
                            SpalteRechts, 2,
                            [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FDrehung; });
    }

    // Reverses the handlers: tenths become millimetres, so an FSizeX of 125 shows as 12.5.
    // Dividing by 10.0 instead of 10 keeps the decimal place whatever number type the field has.
    void Laden() override
    {
        const K *k = KachelAls<K>(Tile());
        Zeige(FIBreite, k->FSizeX / 10.0);
        Zeige(FIHoehe, k->FSizeY / 10.0);
        Zeige(FIFuge, k->FSizeF / 10.0);
        // The turn is held in degrees just as entered, so unlike the lengths it is not divided.
        Zeige(FIDrehung, k->FDrehung);
        Zeige(CBFortlaufend, k->FFortlaufend);
        Zeige(CBFuge, k->FFugenFarbe);
        ZeigeKnopf(FVersatz, int32_t(k->FVersatz));
    }

private:
    TFloatInput *FIBreite;
    TFloatInput *FIHoehe;
    TFloatInput *FIFuge;
    TOrvColorBox *CBFuge;
    QCheckBox *CBFortlaufend;
    std::vector<TImgSpeedBtn *> FVersatz;
    TFloatInput *FIDrehung;
};

// Page for rhombus tiles. It has neither the offset buttons nor the running-on option of the
// rectangle page, so the fill moves up to row 0 and row 1 of the right column stays free.
class TSeiteRaute : public TKachelSeitenBasis
{
    using K = TPatternTileRaute;

public:
    TSeiteRaute(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TKachelSeitenBasis(Umfeld, Seite, pttRaute)
    {
        FIBreite = Laenge("FITRaRautenBreite", QStringLiteral("Rautenbreite:"), SpalteLinks, 0, 5,
                          [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FRautenBreite; });
        FIHoehe = Laenge("FITRaRautenHoehe", QStringLiteral("Rautenhöhe:"), SpalteLinks, 1, 5,
                         [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FRautenHoehe; });
        FIFuge = Laenge("FITRaFugenBreite", QStringLiteral("Fugenbreite:"), SpalteLinks, 2, 0,
                        [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenBreite; });
        CBFuge = Fuge("CBTRaFugenFarbe", SpalteLinks, 3,
                      [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenFarbe; });
        // The rhombi offer colours in turn, not random ones.
        Fuellung(
            "EBTRaRautenFuellung", QStringLiteral("Rautenfüllung:"), SpalteRechts, KachelZeile(0),
            150, [](TPatternTileBasic *T) { return KachelAls<K>(T)->FRautenFuellung.get(); },
            false);
        FIDrehung = Drehung({"FITRaDrehung", "BtnTRaDrehungM90", "BtnTRaDrehungM45",
                             "BtnTRaDrehung0", "BtnTRaDrehungP45", "BtnTRaDrehungP90"},
                            SpalteRechts, 2,
                            [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FDrehung; });
    }

    // Width, height and joint come back divided by 10, as Laenge stored them multiplied by 10. An
    // input added to the constructor needs its line here too, or it keeps showing the value of the
    // tile loaded before.
    void Laden() override
    {
        const K *k = KachelAls<K>(Tile());
        Zeige(FIBreite, k->FRautenBreite / 10.0);
        Zeige(FIHoehe, k->FRautenHoehe / 10.0);
        Zeige(FIFuge, k->FFugenBreite / 10.0);
        Zeige(FIDrehung, k->FDrehung);
        Zeige(CBFuge, k->FFugenFarbe);
    }

private:
    TFloatInput *FIBreite;
    TFloatInput *FIHoehe;
    TFloatInput *FIFuge;
    TOrvColorBox *CBFuge;
    TFloatInput *FIDrehung;
};

// Page for hexagon tiles, sized by one length instead of width and height. Its two shape buttons
// stand for a yes-or-no field: index 1 sets FAufSpitze, index 0 clears it.
class TSeiteSechseck : public TKachelSeitenBasis
{
    using K = TPatternTileSechseck;

public:
    TSeiteSechseck(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TKachelSeitenBasis(Umfeld, Seite, pttSechseck)
    {
        FIGroesse = Laenge("FITSeGroesse", QStringLiteral("Sechseckgröße:"), SpalteLinks, 0, 5,
                           [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FGroesse; });
        FIFuge = Laenge("FITSeFugenBreite", QStringLiteral("Fugenbreite:"), SpalteLinks, 1, 0,
                        [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenBreite; });
        CBFuge = Fuge("CBTSeFugenFarbe", SpalteLinks, 2,
                      [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenFarbe; });
        Label(Seite, QStringLiteral("Grundform:"), SpalteLinks, KachelZeile(3));
        // KachelFeldAb can be used alone in the left column, since 4 + 96 - 4 gives 96 again. The
        // two buttons start at 96 and 132.
        FForm = Knoepfe(
            {{"BtnTSeAufSeite", QStringLiteral("⬣")}, {"BtnTSeAufSpitze", QStringLiteral("⬢")}},
            KachelFeldAb, KachelZeile(3), 34, 12,
            [this](int32_t I) { KachelAls<K>(Tile())->FAufSpitze = I == 1; });
        Fuellung("EBTSeFuellung", QStringLiteral("Sechseckfüllung:"), SpalteRechts, KachelZeile(0),
                 150, [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellung.get(); });
        // The page's first two buttons are named as they always were.
        FIDrehung = Drehung({"FITSeDrehung", "BtnTSeDrerhungM90", "BtnTSeDrehungm45",
                             "BtnTSeDrehung0", "BtnTSeDrehungP45", "BtnTSeDrehungP90"},
                            SpalteRechts, 2,
                            [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FDrehung; });
    }

    void Laden() override
    {
        const K *k = KachelAls<K>(Tile());
        Zeige(FIGroesse, k->FGroesse / 10.0);
        Zeige(FIFuge, k->FFugenBreite / 10.0);
        Zeige(FIDrehung, k->FDrehung);
        Zeige(CBFuge, k->FFugenFarbe);
        // The flag is turned back into a button index, so one of the two buttons is marked
        // whatever the tile holds.
        ZeigeKnopf(FForm, k->FAufSpitze ? 1 : 0);
    }

private:
    TFloatInput *FIGroesse;
    TFloatInput *FIFuge;
    TOrvColorBox *CBFuge;
    std::vector<TImgSpeedBtn *> FForm;
    TFloatInput *FIDrehung;
};

// Page for octagon tiles, with separate fills for the octagons and the squares. Each picker works
// on the fill its own accessor returns, so the row-by-row setting is separate for the two as well.
class TSeiteAchteck : public TKachelSeitenBasis
{
    using K = TPatternTileAchteck;

public:
    TSeiteAchteck(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TKachelSeitenBasis(Umfeld, Seite, pttAchteck)
    {
        FIGroesse = Laenge("FITAcGroesse", QStringLiteral("Achteckgröße:"), SpalteLinks, 0, 5,
                           [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FGroesse; });
        FIFuge = Laenge("FITAcFugenBreite", QStringLiteral("Fugenbreite:"), SpalteLinks, 1, 0,
                        [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenBreite; });
        CBFuge = Fuge("CBTAcFugenFarbe", SpalteLinks, 2,
                      [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenFarbe; });
        Label(Seite, QStringLiteral("Anordnung:"), SpalteLinks, KachelZeile(3));
        // Index 1, the square symbol, sets FGedreht, and the diamond clears it. Laden uses the
        // same mapping, so swapping the buttons means changing both places.
        FAnordnung = Knoepfe(
            {{"BtnTAcRaute", QStringLiteral("◇")}, {"BtnTAcQuadrat", QStringLiteral("□")}},
            KachelFeldAb, KachelZeile(3), 34, 13,
            [this](int32_t I) { KachelAls<K>(Tile())->FGedreht = I == 1; });
        Fuellung("EBTAcFuellungA", QStringLiteral("Achteckfüllung:"), SpalteRechts, KachelZeile(0),
                 150, [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungA.get(); });
        Fuellung("EBTAcFuellungQ", QStringLiteral("Quadratfüllung:"), SpalteRechts, KachelZeile(1),
                 150, [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungQ.get(); });
        FIDrehung = Drehung({"FITAcDrehung", "BtnTAcDrehungM90", "BtnTAcDrehungM45",
                             "BtnTAcDrehung0", "BtnTAcDrehungP45", "BtnTAcDrehungP90"},
                            SpalteRechts, 2,
                            [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FDrehung; });
    }

    void Laden() override
    {
        const K *k = KachelAls<K>(Tile());
        Zeige(FIGroesse, k->FGroesse / 10.0);
        Zeige(FIFuge, k->FFugenBreite / 10.0);
        Zeige(FIDrehung, k->FDrehung);
        Zeige(CBFuge, k->FFugenFarbe);
        ZeigeKnopf(FAnordnung, k->FGedreht ? 1 : 0);
    }

private:
    TFloatInput *FIGroesse;
    TFloatInput *FIFuge;
    TOrvColorBox *CBFuge;
    std::vector<TImgSpeedBtn *> FAnordnung;
    TFloatInput *FIDrehung;
};

// Page for elbow tiles made of a stone H and a stone V, each with its own fill. The tilt box
// belongs to the fill of V alone. Whether it can be used is decided in two places: when that fill
// changes and in Laden.
class TSeiteEllenbogen : public TKachelSeitenBasis
{
    using K = TPatternTileEllenbogen;

public:
    TSeiteEllenbogen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TKachelSeitenBasis(Umfeld, Seite, pttEllenbogen)
    {
        FILaenge = Laenge("FITElLaenge", QStringLiteral("Steinlänge:"), SpalteLinks, 0, 5,
                          [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FLaenge; });
        FIFuge = Laenge("FITElFugenBreite", QStringLiteral("Fugenbreite:"), SpalteLinks, 1, 0,
                        [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenBreite; });
        CBFuge = Fuge("CBTElFugenFarbe", SpalteLinks, 2,
                      [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenFarbe; });
        Label(Seite, QStringLiteral("Anordnung:"), SpalteLinks, KachelZeile(3));
        FAnordnung = Knoepfe(
            {{"BtnTElNormal", QStringLiteral("⌐")}, {"BtnTElGespiegelt", QStringLiteral("¬")}},
            KachelFeldAb, KachelZeile(3), 34, 14,
            [this](int32_t I) { KachelAls<K>(Tile())->FGespiegelt = I == 1; });
        Fuellung("EBTElFuellungH", QStringLiteral("Füllung Stein H:"), SpalteRechts, KachelZeile(0),
                 150, [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungH.get(); });
        // The address of CBKippen is passed although the box is created only in the next
        // statement; the member is null until then. The true before it repeats the default for
        // Random and is needed to reach the Tilt argument.
        Fuellung(
            "EBTElFuellungV", QStringLiteral("Füllung Stein V:"), SpalteRechts, KachelZeile(1), 150,
            [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungV.get(); }, true,
            &CBKippen);
        // The tilt is a property of the fill, not of the tile, so the tick is written into the
        // fill object that stone V has at that moment.
        CBKippen = Check(Seite, "CBTElKippenV", QStringLiteral("um 90° drehen"),
                         {SpalteLinks, KachelZeile(4), 200, 22},
                         [this](bool C) { KachelAls<K>(Tile())->FFuellungV->FTilt = C; });
        FIDrehung = Drehung({"FITElDrehung", "BtnTElDrehungM90", "BtnTElDrehungM45",
                             "BtnTElDrehung0", "BtnTElDrehungP45", "BtnTElDrehungP90"},
                            SpalteRechts, 2,
                            [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FDrehung; });
    }

    void Laden() override
    {
        const K *k = KachelAls<K>(Tile());
        Zeige(FILaenge, k->FLaenge / 10.0);
        Zeige(FIFuge, k->FFugenBreite / 10.0);
        Zeige(FIDrehung, k->FDrehung);
        // Reads through FFuellungV without a null test, so the tile must have a fill for stone V
        // when the page loads.
        Zeige(CBKippen, k->FFuellungV->FTilt);
        Zeige(CBFuge, k->FFugenFarbe);
        ZeigeKnopf(FAnordnung, k->FGespiegelt ? 1 : 0);
        // Needed here as well as after a change of fill, because another tile can bring a fill
        // that cannot be tilted.
        CBKippen->setEnabled(k->FFuellungV->CanTilt());
    }

private:
    TFloatInput *FILaenge;
    TFloatInput *FIFuge;
    TOrvColorBox *CBFuge;
    std::vector<TImgSpeedBtn *> FAnordnung;
    QCheckBox *CBKippen = nullptr;
    TFloatInput *FIDrehung;
};

// Page for parquet with four fills: H1 and H2 in the left picker column, V1 and V2 in the right.
// Besides the layout it offers a shift with five choices, and only the V fills have a tilt box,
// each its own.
class TSeiteParkett : public TKachelSeitenBasis
{
    using K = TPatternTileParkett;

public:
    TSeiteParkett(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TKachelSeitenBasis(Umfeld, Seite, pttParkett)
    {
        FILaenge = Laenge("FITPaLaenge", QStringLiteral("Steinlänge:"), SpalteLinks, 0, 5,
                          [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FLaenge; });
        FIFuge = Laenge("FITPaFugenbreite", QStringLiteral("Fugenbreite:"), SpalteLinks, 1, 0,
                        [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenBreite; });
        CBFuge = Fuge("CBTPaFugenFarbe", SpalteLinks, 2,
                      [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FFugenFarbe; });
        Label(Seite, QStringLiteral("Anordnung:"), SpalteLinks, KachelZeile(3));
        // Index 0 selects tpaHHVV, index 1 tpaVVHH. This row uses group 15 and the shift row below
        // group 16; the numbers must differ, or choosing a shift would release the layout button.
        FAnordnung
            = Knoepfe({{"BtnTPaHHVV", QStringLiteral("=‖")}, {"BtnTPaVVHH", QStringLiteral("‖=")}},
                      KachelFeldAb, KachelZeile(3), 34, 15, [this](int32_t I) {
                          KachelAls<K>(Tile())->FAnordnung = I == 0 ? tpaHHVV : tpaVVHH;
                      });
        Label(Seite, QStringLiteral("Versatz:"), SpalteLinks, KachelZeile(4));
        // Starts 30 further left and uses narrower buttons so that five fit: they begin at 66, 98,
        // 130, 162 and 194 and end at 224, short of the right column at 262.
        FVersatz = Knoepfe({{"BtnTPaVersatzOhne", QStringLiteral("0")},
                            {"BtnTPaVersatzLinks", QStringLiteral("←")},
                            {"BtnTPaVersatzRechts", QStringLiteral("→")},
                            {"BtnTPaVersatzOben", QStringLiteral("↑")},
                            {"BtnTPaVersatzUnten", QStringLiteral("↓")}},
                           KachelFeldAb - 30, KachelZeile(4), 30, 16, [this](int32_t I) {
                               const std::array<TTileParkettVersatz, 5> werte {
                                   tpvOhne, tpvLinks, tpvRechts, tpvOben, tpvUnten};
                               KachelAls<K>(Tile())->SetVersatz(werte[size_t(I)]);
                           });
        // Caption for the extra box of the four fills, by rows or by columns depending on the
        // tile's direction. It is passed as a function and evaluated when the fill window is set
        // up, so a later change of direction is followed.
        auto reihen = [this] {
            return KachelAls<K>(Tile())->Horizontal() ? QStringLiteral("Reihenweise")
                                                      : QStringLiteral("Spaltenweise");
        };
        Label(Seite, QStringLiteral("Füllung Stein"), SpalteRechts, KachelZeile(0));
        // With an empty text X is the exact left edge: the pickers of a row start at 352 and 436,
        // each 80 wide, which leaves a gap of 4.
        Fuellung(
            "EBTPaFuellungH1", {}, SpalteRechts + 90, KachelZeile(0), 80,
            [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungH1.get(); }, true, nullptr,
            reihen);
        Fuellung(
            "EBTPaFuellungV1", {}, SpalteRechts + 174, KachelZeile(0), 80,
            [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungV1.get(); }, true,
            &CBKippenV1, reihen);
        Fuellung(
            "EBTPaFuellungH2", {}, SpalteRechts + 90, KachelZeile(1), 80,
            [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungH2.get(); }, true, nullptr,
            reihen);
        Fuellung(
            "EBTPaFuellungV2", {}, SpalteRechts + 174, KachelZeile(1), 80,
            [](TPatternTileBasic *T) { return KachelAls<K>(T)->FFuellungV2.get(); }, true,
            &CBKippenV2, reihen);
        // Both tilt boxes share row 2, from 262 to 387 and from 390 to 515.
        CBKippenV1 = Check(Seite, "CBTPaKippenV1", QStringLiteral("um 90° drehen"),
                           {SpalteRechts, KachelZeile(2) + 2, 125, 20},
                           [this](bool C) { KachelAls<K>(Tile())->FFuellungV1->FTilt = C; });
        CBKippenV2 = Check(Seite, "CBTPaKippenV2", QStringLiteral("um 90° drehen"),
                           {SpalteRechts + 128, KachelZeile(2) + 2, 125, 20},
                           [this](bool C) { KachelAls<K>(Tile())->FFuellungV2->FTilt = C; });
        // One row lower than on the other tile pages, since the tilt boxes take row 2. Its buttons
        // therefore stand in row 4.
        FIDrehung = Drehung({"FITPaDrehung", "BtnTPaDrehungM90", "BtnTPaDrehungM45",
                             "BtnTPaDrehung0", "BtnTPaDrehungP45", "BtnTPaDrehungP90"},
                            SpalteRechts, 3,
                            [](TPatternTileBasic *T) { return &KachelAls<K>(T)->FDrehung; });
    }

    void Laden() override
    {
        const K *k = KachelAls<K>(Tile());
        Zeige(FILaenge, k->FLaenge / 10.0);
        Zeige(FIFuge, k->FFugenBreite / 10.0);
        Zeige(FIDrehung, k->FDrehung);
        Zeige(CBKippenV1, k->FFuellungV1->FTilt);
        Zeige(CBKippenV2, k->FFuellungV2->FTilt);
        Zeige(CBFuge, k->FFugenFarbe);
        // A layout other than tpaHHVV is shown as the second button.
        ZeigeKnopf(FAnordnung, k->FAnordnung == tpaHHVV ? 0 : 1);
        const std::array<TTileParkettVersatz, 5> werte {tpvOhne, tpvLinks, tpvRechts, tpvOben,
                                                        tpvUnten};
        // Stays -1 if the tile's shift is none of the five, and ZeigeKnopf then raises the whole
        // row instead of marking a wrong button. Values are compared one by one, so the numbering
        // of the type does not matter here, unlike on the rectangle page.
        int32_t versatz = -1;
        for (size_t i = 0; i < werte.size(); ++i)
            if (werte[i] == k->Versatz())
                versatz = int32_t(i);
        ZeigeKnopf(FVersatz, versatz);
        // Each box follows its own fill, so one can be locked while the other is free.
        CBKippenV1->setEnabled(k->FFuellungV1->CanTilt());
        CBKippenV2->setEnabled(k->FFuellungV2->CanTilt());
    }

private:
    TFloatInput *FILaenge;
    TFloatInput *FIFuge;
    TOrvColorBox *CBFuge;
    std::vector<TImgSpeedBtn *> FAnordnung;
    std::vector<TImgSpeedBtn *> FVersatz;
    // Both start as null because their addresses are handed to Fuellung before the boxes exist,
    // and its handler tests for that.
    QCheckBox *CBKippenV1 = nullptr;
    QCheckBox *CBKippenV2 = nullptr;
    TFloatInput *FIDrehung;
};

} // namespace

// Creates the page for Kind and returns it as the general page type, since the page classes are
// local to this file. The function keeps no pointer to the new object.
TFuellSeite *
MakeKachelSeite(TPatternTileType Kind, const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    switch (Kind) {
    case pttRaute:
        return new TSeiteRaute(Umfeld, Seite);
    case pttSechseck:
        return new TSeiteSechseck(Umfeld, Seite);
    case pttAchteck:
        return new TSeiteAchteck(Umfeld, Seite);
    case pttEllenbogen:
        return new TSeiteEllenbogen(Umfeld, Seite);
    case pttParkett:
        return new TSeiteParkett(Umfeld, Seite);
    // Rectangles and values without a case of their own end here. That page then edits the
    // rectangle tile whatever Kind was, because it passes pttRechteck to its base.
    default:
        return new TSeiteRechteck(Umfeld, Seite);
    }
}

} // namespace opv
