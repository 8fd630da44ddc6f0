/*
 * Builds the property pages for four motif patterns: flowers, stars, circles and rays. Each
 * constructor lays out groups of inputs whose handlers write converted values straight into the
 * current pattern, and Laden reads the pattern back through the inverse conversion, so the two
 * sides must be changed together. The pattern is fetched anew by M() at each use and is not stored
 * in the page. Some controls govern others: the size of an inner circle limits how far the parts
 * around it may move inwards, and check boxes lock or relabel further inputs. The functions at the
 * end create the pages for callers elsewhere.
 */
#include "props/FuellSeitenMotive.h"

#include "controls/ColorStuff.h"
#include "controls/LineStyleBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "graphics/LineStyle.h"
#include "props/ExpandBox.h"
#include "props/Frame_PatternFill.h"
#include "props/PatternFillFrm.h"
#include "shapes/PatternFills.h"

#include <QCheckBox>
#include <QLabel>

namespace opv {

namespace {

// Where a row's control starts inside its group, and the width of fill and outline pickers.
constexpr int32_t FeldX = 100;
// Together with FeldX this puts the right edge of a picker at 100 + 150 = 250, inside a group that
// is 256 wide.
constexpr int32_t FeldBreite = 150;

// The first extra check box of the motif fill window, shown, enabled and checked.
void ErsteBox(TFrmPatternFill &Window, const QString &Text, bool Checked)
{
    // Text, tick, enabling and visibility are set together, so the result does not depend on what
    // the box showed before.
    QCheckBox *box = Window.CheckBox1();
    box->setText(Text);
    box->setChecked(Checked);
    box->setEnabled(true);
    box->show();
}

// Page for flowers: an inner circle, the petals around it and the distribution over the area. The
// inner circle and the petal distance are coupled, since the distance may be negative only down to
// the circle's radius.
class TSeiteBlumen : public TFuellSeite
{
public:
    TSeiteBlumen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        TOrvGroupBox *innen = Gruppe(Seite, QStringLiteral("Innerer Kreis:"), {2, 0, 256, 94});
        Label(innen, QStringLiteral("Durchmesser:"), 8, 16);
        // The input shows a diameter, while the pattern stores a radius; the handler converts. It
        // also uses FIFlowerAbstand, which is created further down, so it must not run before the
        // constructor has got that far.
        FIFlowerRadius = Float(innen, "FIFlowerRadius", {FeldX, 16, 70, 22}, 0, 200, 1, 1,
                               [this](double Value) { FIFlowerRadiusChangeValue(Value); });
        // The petal distance follows the committed diameter, not every key typed on the way.
        FIFlowerRadius->OnChangeText = {};
        Label(innen, QStringLiteral("Füllung:"), 8, 41);
        // Both flags are on, so colours in turn and random colours are offered. The getter goes
        // through M(), so it returns the fill of the flower that is current when it is called.
        EBFlowerCenter = Motiv(innen, "EBFlowerCenter", {FeldX, 41, FeldBreite, 25},
                               {[this] { return M()->FCenterFill.get(); }, true, true, {}, {}, {}});
        Label(innen, QStringLiteral("Umrahmung:"), 8, 66);
        LSBFlowerCenter = Linie(innen, "LSBFlowerCenter", {FeldX, 66, FeldBreite, 25},
                                [this] { return M()->FCenterLine.get(); });

        // The distribution controls are built together, with a name prefix and a getter for the
        // pattern. The result is kept as a member because Laden has to be called on it for each
        // flower that is loaded.
        FVerteilung = Verteilung(Seite, {2, 96, 256, 90}, "FIFlower", "CBFlowerStagger",
                                 [this] { return M(); });

        TOrvGroupBox *blatt = Gruppe(Seite, QStringLiteral("Blütenblatt:"), {262, 0, 256, 186});
        Label(blatt, QStringLiteral("Füllung:"), 8, 16);
        TMotivWahl blattFuellung {
            [this] { return M()->FPentalFill.get(); }, true, true, {}, {}, {}};
        // Setup copies FDiffColors into the window's box and Changed copies it back. Without the
        // second, a tick made in the window would not reach the flower.
        blattFuellung.Setup = [this](TFrmPatternFill &Window) {
            ErsteBox(Window, QStringLiteral("Jedes Blatt anders"), M()->FDiffColors);
        };
        blattFuellung.Changed = [this](TFrmPatternFill &Window) {
            M()->FDiffColors = Window.CheckBox1()->isChecked();
        };
        EBFlowerPental = Motiv(blatt, "EBFlowerPental", {FeldX, 16, FeldBreite, 25}, blattFuellung);
        Label(blatt, QStringLiteral("Umrahmung:"), 8, 42);
        LSBFlowerPental = Linie(blatt, "LSBFlowerPental", {FeldX, 42, FeldBreite, 25},
                                [this] { return M()->FPentalLine.get(); });
        Label(blatt, QStringLiteral("Abstand:"), 8, 70);
        // The lower limit of -50 is only a starting value: Laden and the diameter handler replace
        // it with the negative radius of the inner circle. The distance is stored in tenths, so -5
        // becomes -50.
        FIFlowerAbstand = Float(blatt, "FIFlowerAbstand", {FeldX, 70, 70, 22}, -50, 100, 1, 1,
                                [this](double Value) { M()->FAbstand = float(Value * 10); });
        Label(blatt, QStringLiteral("Blattlänge:"), 8, 93);
        FIFlowerLaenge = Float(blatt, "FIFlowerLaenge", {FeldX, 93, 70, 22}, 0, 200, 1, 1,
                               [this](double Value) { M()->FBlattLaenge = float(Value * 10); });
        Label(blatt, QStringLiteral("Blattbreite:"), 8, 116);
        FIFlowerBreite = Float(blatt, "FIFlowerBreite", {FeldX, 116, 70, 22}, 0, 200, 1, 1,
                               [this](double Value) { M()->FBlattBreite = float(Value * 10); });
        Label(blatt, QStringLiteral("Anzahl Blätter:"), 8, 139);
        IIFlowerBlaetter = Int(blatt, "IIFlowerBlaetter", {FeldX, 139, 70, 22}, 3, 40, 1,
                               [this](int32_t Value) { M()->FBlaetter = Value; });
        Label(blatt, QStringLiteral("Startwinkel:"), 8, 162);
        // Ends at 359 because 360 would be the same direction as 0. Degrees are stored without
        // scaling.
        FIFlowerWinkel = Float(blatt, "FIFlowerWinkel", {FeldX, 162, 70, 22}, 0, 359, 1, 1,
                               [this](double Value) { M()->FAngle = float(Value); });
    }

    void Laden() override
    {
        TPatternFlower *m = M();
        // The factor 0.2 doubles the radius to a diameter and divides by 10 in one step: 100 is
        // shown as 20.
        Zeige(FIFlowerRadius, m->FRadius * 0.2);
        Zeige(FIFlowerAbstand, m->FAbstand / 10.0);
        Zeige(FIFlowerLaenge, m->FBlattLaenge / 10.0);
        Zeige(FIFlowerBreite, m->FBlattBreite / 10.0);
        Zeige(IIFlowerBlaetter, m->FBlaetter);
        Zeige(FIFlowerWinkel, m->FAngle);
        FVerteilung.Laden(*m);
        // The limit belongs to the flower being shown and is therefore set again on each load. An
        // FRadius of 100 allows distances from -10 upwards.
        FIFlowerAbstand->SetMin(m->FRadius / -10.0);
        Zeige(LSBFlowerCenter, m->FCenterLine.get());
        Zeige(LSBFlowerPental, m->FPentalLine.get());
    }

private:
    // Looks up the flower on each call. Handlers run long after construction, and a pointer stored
    // in the page would go stale if the pattern were exchanged.
    TPatternFlower *M() const { return MusterAls<TPatternFlower>(FUmfeld, ptFlower); }

    void FIFlowerRadiusChangeValue(double Value)
    {
        // Diameter to radius in tenths: 20 / 0.2 = 100. It has to be stored before the limit below
        // is computed, because that reads FRadius back.
        M()->FRadius = float(Value / 0.2);
        // The petals may reach into the inner circle as far as its radius; a distance below
        // that is raised and stored by the input itself.
        FIFlowerAbstand->SetMin(M()->FRadius / -10.0);
    }

    TFloatInput *FIFlowerRadius;
    TExpandBox *EBFlowerCenter;
    TLineStyleBox *LSBFlowerCenter;
    TExpandBox *EBFlowerPental;
    TLineStyleBox *LSBFlowerPental;
    TFloatInput *FIFlowerAbstand;
    TFloatInput *FIFlowerLaenge;
    TFloatInput *FIFlowerBreite;
    TIntInput *IIFlowerBlaetter;
    TFloatInput *FIFlowerWinkel;
    TVerteilungsGruppe FVerteilung;
};

// Page for stars: shape, colours and distribution. Three values of the shape go through setters of
// the pattern, while the turn is written as a plain field. The fill window carries two extra check
// boxes and a colour here, whose availability depends on the fill and on each other.
class TSeiteSterne : public TFuellSeite
{
public:
    TSeiteSterne(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        TOrvGroupBox *form = Gruppe(Seite, QStringLiteral("Form:"), {2, 0, 256, 112});
        Label(form, QStringLiteral("Ecken:"), 8, 16);
        // Three corners are the fewest that can enclose an area. Corners, dent and size use
        // setters and getters, so Laden calls Corners(), Concav() and Radius() instead of reading
        // fields.
        IIStarCorners = Int(form, "IIStarCorners", {FeldX, 16, 70, 22}, 3, 40, 1,
                            [this](int32_t Value) { M()->SetCorners(Value); });
        Label(form, QStringLiteral("Drehung:"), 8, 40);
        FIStarAngle = Float(form, "FIStarAngle", {FeldX, 40, 70, 22}, 0, 360, 1, 1,
                            [this](double Value) { M()->FAngle = float(Value); });
        Label(form, QStringLiteral("Dellung:"), 8, 64);
        // The dent is signed, from -100 to 100, and is passed on unscaled, unlike the size below.
        FIStarConcav = Float(form, "FIStarConcav", {FeldX, 64, 70, 22}, -100, 100, 1, 1,
                             [this](double Value) { M()->SetConcav(float(Value)); });
        Label(form, QStringLiteral("Größe:"), 8, 88);
        // Entered as the full size and passed on as a radius in tenths: 50 / 0.2 = 250. Laden
        // multiplies by 0.2 and gets 50 again.
        FIStarSize = Float(form, "FIStarSize", {FeldX, 88, 70, 22}, 0, 500, 1, 1,
                           [this](double Value) { M()->SetRadius(float(Value / 0.2)); });

        TOrvGroupBox *farben = Gruppe(Seite, QStringLiteral("Farben:"), {262, 0, 256, 72});
        Label(farben, QStringLiteral("Füllung:"), 8, 16);
        // The text is the caption of an extra colour in the fill window. Setup and Changed carry
        // that colour between window and star, and Freigaben decides when it can be edited.
        TMotivWahl wahl {[this] { return M()->FFill.get(); }, true, true,
                         QStringLiteral("Innere Farbe:"),     {},   {}};
        wahl.Setup = [this](TFrmPatternFill &Window) {
            TPatternStar *m = M();
            ErsteBox(Window, QStringLiteral("innerhalb der Form"), m->FInColors);
            // The second box is shown in any case but, unlike the first, is not enabled here.
            // Freigaben does that at the end from the state of the star.
            QCheckBox *zweite = Window.CheckBox2();
            zweite->setText(QStringLiteral("von innen heraus"));
            zweite->setChecked(m->FBlendCenter);
            zweite->show();
            Window.FraPatternFill1->CBExtColor->SetGPColor(m->FInnerColor);
            Freigaben(Window);
        };
        wahl.Changed = [this](TFrmPatternFill &Window) {
            // The window's values go into the star first, because Freigaben reads the star and not
            // the boxes. In the other order the locks would follow the previous choice.
            TPatternStar *m = M();
            m->FInColors = Window.CheckBox1()->isChecked();
            m->FBlendCenter = Window.CheckBox2()->isChecked();
            m->FInnerColor = Window.FraPatternFill1->CBExtColor->GPColor();
            Freigaben(Window);
        };
        EBStarFill = Motiv(farben, "EBStarFill", {FeldX, 16, FeldBreite, 25}, wahl);
        Label(farben, QStringLiteral("Umrahmung:"), 8, 42);
        LSBStarLine = Linie(farben, "LSBStarLine", {FeldX, 42, FeldBreite, 25},
                            [this] { return M()->FLine.get(); });

        FVerteilung = Verteilung(Seite, {262, 76, 256, 92}, "FIStar", "CBStarStagger",
                                 [this] { return M(); });
    }

    // The two check boxes and the inner colour do not appear here, because they belong to the fill
    // window and are filled by the Setup handler.
    void Laden() override
    {
        TPatternStar *m = M();
        Zeige(IIStarCorners, m->Corners());
        Zeige(FIStarConcav, m->Concav());
        Zeige(FIStarSize, m->Radius() * 0.2);
        Zeige(FIStarAngle, m->FAngle);
        FVerteilung.Laden(*m);
        Zeige(LSBStarLine, m->FLine.get());
    }

private:
    TPatternStar *M() const { return MusterAls<TPatternStar>(FUmfeld, ptStar); }

    // "von innen heraus" needs colours inside the form; the inner colour is for a blend
    // towards the middle only.
    void Freigaben(TFrmPatternFill &Window)
    {
        TPatternStar *m = M();
        // A star without a fill counts as not multicoloured, so both controls are locked and the
        // null fill is not read.
        const bool mehrfarbig = m->FFill && m->FFill->FFillType == pftMultiColor;
        Window.CheckBox2()->setEnabled(mehrfarbig && m->FInColors);
        // With a multicoloured fill and FInColors set, the second box can be used and the colour
        // is free as long as FBlendCenter is off. Turning FBlendCenter on locks only the colour;
        // the box stays enabled, so the choice can be undone.
        Window.FraPatternFill1->PnExtColor->SetEnabled(mehrfarbig && m->FInColors
                                                       && !m->FBlendCenter);
    }

    TIntInput *IIStarCorners;
    TFloatInput *FIStarAngle;
    TFloatInput *FIStarConcav;
    TFloatInput *FIStarSize;
    TExpandBox *EBStarFill;
    TLineStyleBox *LSBStarLine;
    TVerteilungsGruppe FVerteilung;
};

// Page for one inner circle surrounded by outer circles. It is built like the flower page: the
// inner diameter limits how far the outer circles may move inwards, and one box gives each outer
// circle its own colour.
class TSeiteKreise : public TFuellSeite
{
public:
    TSeiteKreise(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        TOrvGroupBox *innen = Gruppe(Seite, QStringLiteral("Innerer Kreis:"), {2, 0, 256, 94});
        Label(innen, QStringLiteral("Durchmesser:"), 8, 16);
        FICirclesInnerRadius
            = Float(innen, "FICirclesInnerRadius", {FeldX, 16, 70, 22}, 0, 200, 1, 1,
                    [this](double Value) { FICirclesInnerRadiusChangeValue(Value); });
        // Only a committed diameter may move the limit of the distance. While typing 150 the
        // values 1 and 15 would pass through and set the limit to -0.5 and then -7.5, which could
        // raise a distance that is valid for 150.
        FICirclesInnerRadius->OnChangeText = {};
        Label(innen, QStringLiteral("Füllung:"), 8, 41);
        EBCirclesInner = Motiv(innen, "EBCirclesInner", {FeldX, 41, FeldBreite, 25},
                               {[this] { return M()->FInnerFill.get(); }, true, true, {}, {}, {}});
        Label(innen, QStringLiteral("Umrahmung:"), 8, 66);
        LSBCirclesInner = Linie(innen, "LSBCirclesInner", {FeldX, 66, FeldBreite, 25},
                                [this] { return M()->FInnerLine.get(); });

        FVerteilung = Verteilung(Seite, {2, 96, 256, 90}, "FICircles", "CBCirclesStagger",
                                 [this] { return M(); });

        TOrvGroupBox *aussen = Gruppe(Seite, QStringLiteral("Äußere Kreise:"), {262, 0, 256, 186});
        Label(aussen, QStringLiteral("Füllung:"), 8, 16);
        TMotivWahl wahl {[this] { return M()->FOuterFill.get(); }, true, true, {}, {}, {}};
        // Shows the stored FDiffColors when the window is set up. The Changed handler below writes
        // the same field, so the two must keep naming the same box.
        wahl.Setup = [this](TFrmPatternFill &Window) {
            ErsteBox(Window, QStringLiteral("Jeder Kreis anders"), M()->FDiffColors);
        };
        wahl.Changed = [this](TFrmPatternFill &Window) {
            M()->FDiffColors = Window.CheckBox1()->isChecked();
        };
        EBCirclesOuter = Motiv(aussen, "EBCirclesOuter", {FeldX, 16, FeldBreite, 25}, wahl);
        Label(aussen, QStringLiteral("Umrahmung:"), 8, 42);
        LSBCirclesOuter = Linie(aussen, "LSBCirclesOuter", {FeldX, 42, FeldBreite, 25},
                                [this] { return M()->FOuterLine.get(); });
        Label(aussen, QStringLiteral("Abstand:"), 8, 70);
        // Multiplied by 10, whereas the diameter below is divided by 0.2: a distance is stored at
        // its full length, a diameter as its half. A distance of 30 gives 300, a diameter of 30
        // gives 150.
        FICirclesOuterDistance
            = Float(aussen, "FICirclesOuterDistance", {FeldX, 70, 70, 22}, -50, 100, 1, 1,
                    [this](double Value) { M()->FOuterDistance = float(Value * 10); });
        Label(aussen, QStringLiteral("Durchmesser:"), 8, 93);
        FICirclesOuterRadius
            = Float(aussen, "FICirclesOuterRadius", {FeldX, 93, 70, 22}, 0, 200, 1, 1,
                    [this](double Value) { M()->FOuterRadius = float(Value / 0.2); });
        Label(aussen, QStringLiteral("Anzahl Kreise:"), 8, 116);
        IICirclesOuterCircles = Int(aussen, "IICirclesOuterCircles", {FeldX, 116, 70, 22}, 3, 40, 1,
                                    [this](int32_t Value) { M()->FOuterCircles = Value; });
        Label(aussen, QStringLiteral("Startwinkel:"), 8, 139);
        FICirclesOuterAngle = Float(aussen, "FICirclesOuterAngle", {FeldX, 139, 70, 22}, 0, 359, 1,
                                    1, [this](double Value) { M()->FOuterAngle = float(Value); });
    }

    void Laden() override
    {
        TPatternCircles *m = M();
        // The inner and outer sizes are radii in tenths shown as diameters, the distance is only
        // divided by 10. Confusing the two factors would show a value at half or double its size.
        Zeige(FICirclesInnerRadius, m->FInnerRadius * 0.2);
        Zeige(FICirclesOuterDistance, m->FOuterDistance / 10.0);
        Zeige(FICirclesOuterRadius, m->FOuterRadius * 0.2);
        Zeige(IICirclesOuterCircles, m->FOuterCircles);
        Zeige(FICirclesOuterAngle, m->FOuterAngle);
        FVerteilung.Laden(*m);
        // The limit is taken from the loaded pattern, since the previous one may have had a larger
        // or smaller inner circle.
        FICirclesOuterDistance->SetMin(m->FInnerRadius / -10.0);
        Zeige(LSBCirclesInner, m->FInnerLine.get());
        Zeige(LSBCirclesOuter, m->FOuterLine.get());
    }

private:
    TPatternCircles *M() const { return MusterAls<TPatternCircles>(FUmfeld, ptCircles); }

    // The radius is stored first, since the limit is computed from it: a diameter of 40 gives an
    // FInnerRadius of 200 and a lowest distance of -20. Shrinking the circle to 10 raises the
    // limit to -5.
    void FICirclesInnerRadiusChangeValue(double Value)
    {
        M()->FInnerRadius = float(Value / 0.2);
        FICirclesOuterDistance->SetMin(M()->FInnerRadius / -10.0);
    }

    TFloatInput *FICirclesInnerRadius;
    TExpandBox *EBCirclesInner;
    TLineStyleBox *LSBCirclesInner;
    TExpandBox *EBCirclesOuter;
    TLineStyleBox *LSBCirclesOuter;
    TFloatInput *FICirclesOuterDistance;
    TFloatInput *FICirclesOuterRadius;
    TIntInput *IICirclesOuterCircles;
    TFloatInput *FICirclesOuterAngle;
    TVerteilungsGruppe FVerteilung;
};

// Page for rays that spread from a centre. Most sizes are percentages on the page and fractions in
// the pattern. The exception is the width of rays drawn as lines, which is an absolute length, so
// the width input changes its meaning with the check box for lines.
class TSeiteStrahlen : public TFuellSeite
{
public:
    TSeiteStrahlen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        TOrvGroupBox *zentrum = Gruppe(Seite, QStringLiteral("Zentrum:"), {2, 0, 256, 166});
        Label(zentrum, QStringLiteral("Durchmesser*:"), 8, 16);
        // A percentage of the shorter side of the filled area, stored as a fraction: 50 becomes
        // 0.5.
        FIRaysInnerSize = Float(zentrum, "FIRaysInnerSize", {FeldX, 16, 70, 22}, 0, 50, 1, 1,
                                [this](double Value) { M()->FInnerSize = float(Value / 100); });
        Label(zentrum, QStringLiteral("Füllung:"), 8, 41);
        // The middle takes one fill: neither colours in turn nor random ones.
        EBRaysInnerFill
            = Motiv(zentrum, "EBRaysInnerFill", {FeldX, 41, FeldBreite, 25},
                    {[this] { return M()->FInnerFill.get(); }, false, false, {}, {}, {}});
        Label(zentrum, QStringLiteral("Umrahmung:"), 8, 67);
        LSBRaysInnerLine = Linie(zentrum, "LSBRaysInnerLine", {FeldX, 67, FeldBreite, 25},
                                 [this] { return M()->FInnerLine.get(); });
        Label(zentrum, QStringLiteral("Horiz. Lage: "), 8, 95);
        // The page counts from the middle of the area, the pattern from its edge. An entry of -50
        // is stored as 0, 0 as 0.5 and 25 as 0.75; the vertical position works the same way.
        FIRaysCenterH = Float(zentrum, "FIRaysCenterH", {FeldX, 95, 70, 22}, -50, 50, 1, 1,
                              [this](double Value) { M()->FCenterH = float(Value / 100 + 0.5); });
        Label(zentrum, QStringLiteral("Vert. Lage: "), 8, 119);
        FIRaysCenterV = Float(zentrum, "FIRaysCenterV", {FeldX, 119, 70, 22}, -50, 50, 1, 1,
                              [this](double Value) { M()->FCenterV = float(Value / 100 + 0.5); });
        // One explanation for both position inputs, placed to the right of them: they end at 170,
        // the text starts at 176.
        auto *relativ
            = Label(zentrum, QStringLiteral("relativ zur\r\nBreite bzw.\r\nHöhe der\r\nFüllfläche"),
                    176, 92);
        // The text has its own line breaks. With word wrap off no further ones are added.
        relativ->setWordWrap(false);
        // Footnote for the labels that carry an asterisk, in this group and in the group of the
        // rays.
        Label(Seite, QStringLiteral("* relativ zur kürzesten Seite der Füllfläche "), 6, 168);

        TOrvGroupBox *strahlen = Gruppe(Seite, QStringLiteral("Strahlen:"), {262, 0, 256, 186});
        Label(strahlen, QStringLiteral("Anzahl:"), 8, 16);
        IIRaysRays = Int(strahlen, "IIRaysRays", {86, 16, 64, 22}, 10, 200, 1,
                         [this](int32_t Value) { M()->FRays = Value; });
        Label(strahlen, QStringLiteral("Abstand*:"), 8, 40);
        FIRaysRayStart = Float(strahlen, "FIRaysRayStart", {86, 40, 64, 22}, 0, 50, 1, 1,
                               [this](double Value) { M()->FRayStart = float(Value / 100); });
        Label(strahlen, QStringLiteral("Länge*:"), 8, 64);
        // The start of a ray goes up to 50 and its end begins at 50, so the end cannot be entered
        // as lying before the start. The stored range is 0.5 to 2.0.
        FIRaysRayEnd = Float(strahlen, "FIRaysRayEnd", {86, 64, 64, 22}, 50, 200, 1, 1,
                             [this](double Value) { M()->FRayEnd = float(Value / 100); });
        // Kept as a member because BreiteLaden changes its text together with the meaning of the
        // width.
        LbRaysRayWidth = Label(strahlen, QStringLiteral("Rel. Breite:"), 8, 88, 72);
        LbRaysRayWidth->setObjectName(QStringLiteral("LbRaysRayWidth"));
        FIRaysRayWidth = Float(strahlen, "FIRaysRayWidth", {86, 88, 64, 22}, 1, 100, 1, 1,
                               [this](double Value) { FIRaysRayWidthChangeValue(Value); });
        // An automatic length only locks the input for the end. FRayEnd keeps its value, so the
        // old length applies again once the tick is removed.
        CBRaysAutoLen = Check(strahlen, "CBRaysAutoLen", QStringLiteral("Automatisch"),
                              {154, 64, 100, 22}, [this](bool Checked) {
                                  M()->FRayAutoLen = Checked;
                                  FIRaysRayEnd->setEnabled(!Checked);
                              });
        CBRaysPeaked
            = Check(strahlen, "CBRaysPeaked", QStringLiteral("Spitzer Beginn"), {154, 40, 100, 22},
                    [this](bool Checked) { M()->FRayPeaked = Checked; });
        // FRayAsLine is stored first, because BreiteLaden reads it to choose the caption and the
        // value.
        CBRaysAsLines = Check(strahlen, "CBRaysAsLines", QStringLiteral("Linien"),
                              {154, 88, 100, 22}, [this](bool Checked) {
                                  M()->FRayAsLine = Checked;
                                  BreiteLaden();
                              });
        Label(strahlen, QStringLiteral("Füllung:"), 8, 116);
        EBRaysRayFill = Motiv(strahlen, "EBRaysRayFill", {86, 116, 164, 25},
                              {[this] { return M()->FRayFill.get(); }, true, true, {}, {}, {}});
        Label(strahlen, QStringLiteral("Umrahmung:"), 8, 144);
        LSBRaysRayLine = Linie(strahlen, "LSBRaysRayLine", {86, 144, 164, 25},
                               [this] { return M()->FRayLine.get(); });
    }

    void Laden() override
    {
        TPatternRays *m = M();
        // Undoes the shift before scaling: 0.75 gives (0.75 - 0.5) * 100 = 25, and a centred
        // pattern shows 0.
        Zeige(FIRaysCenterH, (double(m->FCenterH) - 0.5) * 100);
        Zeige(FIRaysCenterV, (double(m->FCenterV) - 0.5) * 100);
        Zeige(FIRaysInnerSize, double(m->FInnerSize) * 100);
        Zeige(IIRaysRays, m->FRays);
        Zeige(FIRaysRayStart, double(m->FRayStart) * 100);
        Zeige(FIRaysRayEnd, double(m->FRayEnd) * 100);
        Zeige(CBRaysAutoLen, m->FRayAutoLen);
        Zeige(CBRaysPeaked, m->FRayPeaked);
        Zeige(CBRaysAsLines, m->FRayAsLine);
        // Set here explicitly, so the lock is right even if showing the tick does not run the
        // box's own handler.
        FIRaysRayEnd->setEnabled(!m->FRayAutoLen);
        Zeige(LSBRaysInnerLine, m->FInnerLine.get());
        Zeige(LSBRaysRayLine, m->FRayLine.get());
        // The width is left to BreiteLaden, so caption and number are chosen by the same test.
        BreiteLaden();
    }

private:
    TPatternRays *M() const { return MusterAls<TPatternRays>(FUmfeld, ptRays); }

    // Lines are as wide as given in millimetres; wedges a share of the space between rays.
    void BreiteLaden()
    {
        TPatternRays *m = M();
        // A line with an FRayAbsWidth of 25 shows as 2.5, a wedge with an FRayRelWidth of 0.4 as
        // 40. The two widths are separate fields, so switching back and forth brings each one
        // back.
        if (m->FRayAsLine) {
            LbRaysRayWidth->setText(QStringLiteral("Breite (mm):"));
            Zeige(FIRaysRayWidth, m->FRayAbsWidth / 10.0);
        } else {
            LbRaysRayWidth->setText(QStringLiteral("Rel. Breite:"));
            Zeige(FIRaysRayWidth, double(m->FRayRelWidth) * 100);
        }
    }

    void FIRaysRayWidthChangeValue(double Value)
    {
        if (M()->FRayAsLine)
            M()->FRayAbsWidth = float(Value * 10);
        else
            M()->FRayRelWidth = float(Value / 100);
    }

    TFloatInput *FIRaysInnerSize;
    TExpandBox *EBRaysInnerFill;
    TLineStyleBox *LSBRaysInnerLine;
    TFloatInput *FIRaysCenterH;
    TFloatInput *FIRaysCenterV;
    TIntInput *IIRaysRays;
    TFloatInput *FIRaysRayStart;
    TFloatInput *FIRaysRayEnd;
    QLabel *LbRaysRayWidth;
    TFloatInput *FIRaysRayWidth;
    TExpandBox *EBRaysRayFill;
    TLineStyleBox *LSBRaysRayLine;
    QCheckBox *CBRaysAutoLen;
    QCheckBox *CBRaysPeaked;
    QCheckBox *CBRaysAsLines;
};

} // namespace

// The page class is local to this file, so callers know the new object only as a TFuellSeite. The
// function itself keeps no pointer to it.
TFuellSeite *MakeSeiteBlumen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteBlumen(Umfeld, Seite);
}

// Page for patterns of type ptStar, the type its M() asks the surroundings for.
TFuellSeite *MakeSeiteSterne(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteSterne(Umfeld, Seite);
}

// Page for patterns of type ptCircles. Its controls get their values in Laden, not in the
// constructor.
TFuellSeite *MakeSeiteKreise(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteKreise(Umfeld, Seite);
}

// Page for patterns of type ptRays. Until Laden has run, the width input carries the caption for
// wedges.
TFuellSeite *MakeSeiteStrahlen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteStrahlen(Umfeld, Seite);
}

} // namespace opv
