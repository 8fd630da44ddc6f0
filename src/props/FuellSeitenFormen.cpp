/*
 * Builds three property pages: one for shapes, one for "Rauten" and one for three kinds of stars.
 * Each constructor creates the controls and gives them handlers that write into the pattern, which
 * M() fetches on each call, while Laden() goes the other way and copies the pattern into the
 * controls. Sizes and spacings are held in the pattern as ten times the displayed number, so
 * handlers multiply by 10 and Laden() divides by 10. Handlers attached directly to a control
 * return early while Updating() holds and finish with Nachher(); callbacks handed to the Float,
 * Int and Check helpers just store their value and, for random stars, scatter again.
 */
#include "props/FuellSeitenFormen.h"

#include "controls/ImgButtons.h"
#include "controls/LineStyleBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvGrids.h"
#include "controls/OrvPanel.h"
#include "graphics/LineStyle.h"
#include "props/ExpandBox.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes_Shapes.h"
#include "shapes/PatternTypes_XmasStar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>

namespace opv {

namespace {

// Page for patterns of type ptShapes. Width and height are coupled by the "=" button, and the form
// is picked from a grid of thumbnails whose cell data is the form number.
class TSeiteShapes : public TFuellSeite
{
public:
    TSeiteShapes(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        Label(Seite, QStringLiteral("Breite:"), 4, 4);
        // Both size fields share Groesse(); the flag says which side was edited. The limits 2 and
        // 200 correspond to 20 and 2000 in the pattern.
        FIShapeWidth = Float(Seite, "FIShapeWidth", {64, 4, 70, 22}, 2, 200, 1, 1,
                             [this](double Value) { Groesse(Value, true); });
        Label(Seite, QStringLiteral("Höhe:"), 4, 30);
        FIShapeHeight = Float(Seite, "FIShapeHeight", {64, 30, 70, 22}, 2, 200, 1, 1,
                              [this](double Value) { Groesse(Value, false); });
        BtnShapeSquare = new TImgSpeedBtn(Seite);
        BtnShapeSquare->setObjectName(QStringLiteral("BtnShapeSquare"));
        BtnShapeSquare->SetCaption(QStringLiteral("="));
        // The button spans both size rows: from y = 4 with height 48 it ends at 52, as the height
        // field does (30 + 22).
        BtnShapeSquare->setGeometry(138, 4, 24, 48);
        // A toggle: a group of its own that may be all up.
        BtnShapeSquare->SetGroupIndex(90);
        BtnShapeSquare->SetAllowAllUp(true);
        BtnShapeSquare->OnClick = [this](QObject *) {
            BtnShapeSquareClick();
        };
        Label(Seite, QStringLiteral("Drehung:"), 4, 56);
        FIShapeAngle = Float(Seite, "FIShapeAngle", {64, 56, 70, 22}, -180, 180, 1, 1,
                             [this](double Value) { M()->FAngle = float(Value); });

        BGShapeForm = new TBitmapGrid(Seite);
        BGShapeForm->setObjectName(QStringLiteral("BGShapeForm"));
        BGShapeForm->setGeometry(170, 2, 348, 84);
        BGShapeForm->SetDefaultColWidth(40);
        BGShapeForm->SetDefaultRowHeight(40);
        BGShapeForm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Data is the form number that GridFuellen() put into the cell. OutRect holds edges while
        // QRect wants a position and a size, hence the subtractions. Without the bitmaps the cell
        // is left undrawn.
        BGShapeForm->OnDrawCell = [](TBitmapGrid *, QPainter &Canvas, int32_t, int32_t,
                                     NativeInt Data, const TRect &OutRect, TGridDrawState) {
            if (TGPPolygonBitmaps *bitmaps = PolygonBitmaps())
                bitmaps->DrawClipForm(&Canvas,
                                      QRect(OutRect.Left, OutRect.Top, OutRect.Right - OutRect.Left,
                                            OutRect.Bottom - OutRect.Top),
                                      int32_t(Data));
        };
        // Negative data stands for no form and is ignored. The Updating() test keeps a selection
        // made while the page is being loaded from being written back into the pattern.
        BGShapeForm->OnSelectCell = [this](TBitmapGrid *, int32_t, int32_t, NativeInt Data) {
            if (Updating() || Data < 0)
                return;
            M()->SetShapeForm(int32_t(Data));
            Nachher();
        };
        // The group is given a function that yields the pattern, not a pointer, so it asks for the
        // current pattern whenever it needs one.
        FVerteilung = Verteilung(
            Seite, {2, 88, 256, 92}, "FIShape", "CBShapeStagger", [this] { return M(); },
            QStringLiteral("Abst.:"));
        TOrvGroupBox *farben = Gruppe(Seite, QStringLiteral("Farben:"), {262, 88, 256, 72});
        Label(farben, QStringLiteral("Füllung:"), 8, 16);
        // The explicit bool & return types matter: without them the lambdas would return copies,
        // and writing through them could not reach the flags in the pattern.
        EBShapeFill = Motiv(farben, "EBShapeFill", {96, 16, 150, 25},
                            BlendMotiv([this] { return M()->FFill.get(); },
                                       [this]() -> bool & { return M()->FBlendCenter; },
                                       [this]() -> bool & { return M()->FBlendReverse; }));
        Label(farben, QStringLiteral("Umrahmung:"), 8, 42);
        LSBShapeLine
            = Linie(farben, "LSBShapeLine", {96, 42, 150, 25}, [this] { return M()->FLine.get(); });
    }

    // The grid has to be filled before SetValue() further down, so that the current form is there
    // to be selected. If the bitmaps are not available the grid stays empty, and the next call
    // tries again.
    void Laden() override
    {
        // The thumbnails exist once the program has started: the grid is filled on first use.
        if (BGShapeForm->Count() == 0)
            GridFuellen();
        TPatternShapes *m = M();
        Zeige(FIShapeWidth, m->FWidth / 10.0);
        Zeige(FIShapeHeight, m->FHeight / 10.0);
        Zeige(FIShapeAngle, m->FAngle);
        // Groesse() looks at the button and not at FSquare, so the button has to be brought in
        // line with the pattern here.
        BtnShapeSquare->SetDown(m->FSquare);
        FVerteilung.Laden(*m);
        BGShapeForm->SetValue(NativeInt(m->ShapeForm()));
        Zeige(LSBShapeLine, m->FLine.get());
    }

private:
    // Fits the column count to the visible width and fills the grid with the form numbers that
    // FillClipForms() passes to the callback.
    void GridFuellen()
    {
        // The scroll bar is always shown, so its width is taken off too. With a frame of 1 and a
        // bar of 16, for example, 348 - 2 - 16 = 330 remain, which gives 330 / 40 = 8 columns.
        const int32_t breite = BGShapeForm->width() - 2 * BGShapeForm->frameWidth()
            - BGShapeForm->verticalScrollBar()->sizeHint().width();
        // The 40 must match the default column width set in the constructor. The lower limit of 1
        // keeps a very narrow grid from getting zero columns.
        BGShapeForm->SetColCount(std::max(breite / 40, 1));
        if (TGPPolygonBitmaps *bitmaps = PolygonBitmaps())
            bitmaps->FillClipForms([this](const TIntegerDynArray &Values) {
                // The grid takes NativeInt values, so the int32-style list is copied over one by
                // one in the same order.
                TBitmapGridValues werte;
                for (const auto wert : Values)
                    werte.append(NativeInt(wert));
                BGShapeForm->Fill(werte);
            });
    }

    TPatternShapes *M() const { return MusterAls<TPatternShapes>(FUmfeld, ptShapes); }

    // While "=" is down the other side follows.
    void Groesse(double Value, bool Breite)
    {
        // Entering 12.5 as the width stores 125 in FWidth. With "=" down FHeight becomes 125 as
        // well and the height field shows 12.5; with it up the other side keeps its value.
        TPatternShapes *m = M();
        (Breite ? m->FWidth : m->FHeight) = float(Value * 10);
        if (!BtnShapeSquare->Down())
            return;
        (Breite ? m->FHeight : m->FWidth) = float(Value * 10);
        Zeige(Breite ? FIShapeHeight : FIShapeWidth, Value);
    }

    // Pressing "=" makes the width win: with width 300 and height 200 the height becomes 300 and
    // its field shows 30. Releasing the button only clears FSquare and leaves both sides as they
    // are.
    void BtnShapeSquareClick()
    {
        if (Updating())
            return;
        TPatternShapes *m = M();
        m->FSquare = BtnShapeSquare->Down();
        if (m->FSquare) {
            m->FHeight = m->FWidth;
            Zeige(FIShapeHeight, m->FWidth / 10.0);
        }
        Nachher();
    }

    TFloatInput *FIShapeWidth;
    TFloatInput *FIShapeHeight;
    TImgSpeedBtn *BtnShapeSquare;
    TFloatInput *FIShapeAngle;
    TBitmapGrid *BGShapeForm;
    TVerteilungsGruppe FVerteilung;
    TExpandBox *EBShapeFill;
    TLineStyleBox *LSBShapeLine;
};

// Page for patterns of type ptRauten. The size applies to the page as a whole, while count,
// rotation and distribution sit inside the check panel that switches the star arrangement.
class TSeiteRauten : public TFuellSeite
{
public:
    TSeiteRauten(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        TOrvGroupBox *rauten = Gruppe(Seite, QStringLiteral("Rauten:"), {2, 0, 516, 142});
        Label(rauten, QStringLiteral("Größe:"), 8, 16);
        // Size and count go through setters and are read back through Groesse() and Anzahl(),
        // unlike the angle, which is a plain field. Keep using the setters when adding code here.
        FIRauteSize = Float(rauten, "FIRauteSize", {60, 16, 70, 22}, 0, 500, 1, 1,
                            [this](double Value) { M()->SetGroesse(float(Value * 10)); });
        CPRauteStars
            = CheckPanel(rauten, "CPRauteStars", QStringLiteral("In Sternform:"), {4, 42, 508, 96},
                         [this](bool Checked) { M()->FStars = Checked; });
        Label(CPRauteStars, QStringLiteral("Anzahl pro Stern:"), 8, 22);
        IIRauteAnzahl = Int(CPRauteStars, "IIRauteAnzahl", {128, 22, 64, 22}, 5, 15, 1,
                            [this](int32_t Value) { M()->SetAnzahl(Value); });
        Label(CPRauteStars, QStringLiteral("Drehung der Sterne:"), 8, 50);
        // This angle runs from 0 to 360, whereas the shapes page uses -180 to 180. Both are stored
        // unscaled, without the factor 10 of the lengths.
        FIRauteAngle = Float(CPRauteStars, "FIRauteAngle", {128, 50, 64, 22}, 0, 360, 1, 1,
                             [this](double Value) { M()->FAngle = float(Value); });
        // The parent is the check panel and not the page, so the coordinates count from the
        // panel's corner.
        FVerteilung = Verteilung(
            CPRauteStars, {250, 2, 254, 92}, "FIRaute", "CBRauteStagger", [this] { return M(); },
            QStringLiteral("Abst.:"));

        TOrvGroupBox *farben = Gruppe(Seite, QStringLiteral("Farben:"), {2, 144, 516, 42});
        Label(farben, QStringLiteral("Füllung:"), 8, 14);
        EBRauteFill = Motiv(farben, "EBRauteFill", {70, 14, 170, 25},
                            BlendMotiv([this] { return M()->FFill.get(); },
                                       [this]() -> bool & { return M()->FBlendCenter; },
                                       [this]() -> bool & { return M()->FBlendReverse; }));
        Label(farben, QStringLiteral("Umrahmung:"), 258, 14);
        LSBRauteLine = Linie(farben, "LSBRauteLine", {340, 14, 170, 25},
                             [this] { return M()->FLine.get(); });
    }

    // Mirrors the handlers above: the size is divided by 10, so a stored 125 shows as 12.5, while
    // count and angle are shown as stored.
    void Laden() override
    {
        TPatternRauten *m = M();
        Zeige(FIRauteSize, m->Groesse() / 10.0);
        Zeige(CPRauteStars, m->FStars);
        Zeige(IIRauteAnzahl, m->Anzahl());
        Zeige(FIRauteAngle, m->FAngle);
        FVerteilung.Laden(*m);
        Zeige(LSBRauteLine, m->FLine.get());
    }

private:
    TPatternRauten *M() const { return MusterAls<TPatternRauten>(FUmfeld, ptRauten); }

    TFloatInput *FIRauteSize;
    TOrvCheckPanel *CPRauteStars;
    TIntInput *IIRauteAnzahl;
    TFloatInput *FIRauteAngle;
    TVerteilungsGruppe FVerteilung;
    TExpandBox *EBRauteFill;
    TLineStyleBox *LSBRauteLine;
};

// ---------------------------------------------------------------------------------------------

class TSeiteWeihnachtssterne : public TFuellSeite
{
public:
    // Page for patterns of type ptXmasStar. The left tabs hold one set of controls per star type,
    // built by TypSeite(); the right tabs choose between a fixed grid and a random scatter, and
    // that choice also decides whether the minimum fields can be used.
    TSeiteWeihnachtssterne(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        PCWeihnachtssterne = new TMyPageControl(Seite);
        PCWeihnachtssterne->setObjectName(QStringLiteral("PCWeihnachtssterne"));
        PCWeihnachtssterne->setGeometry(0, 0, 332, 186);
        // The order is fixed: the tab position is cast to TPatternWeihSternTyp here, in the tab
        // handler and, reversed, in Laden(). The names, the captions and the short forms in kurz
        // must therefore follow the enum values 0, 1 and 2.
        const std::array<std::pair<const char *, const char *>, 3> seiten {{
            {"TSWeihStern", "Weihnachtsstern"},
            {"TSAbgerundet", "Abgerundeter Stern"},
            {"TSKonkav", "Konkaver Stern"},
        }};
        const std::array<const char *, 3> kurz {"Weih", "Abgr", "Konk"};
        for (int32_t t = 0; t < 3; ++t) {
            auto *seite = new TMyTabSheet;
            seite->setObjectName(QLatin1String(seiten[size_t(t)].first));
            seite->setProperty("Tag", t);
            PCWeihnachtssterne->AddSheet(seite, QString::fromUtf8(seiten[size_t(t)].second));
            TypSeite(seite, TPatternWeihSternTyp(t), kurz[size_t(t)]);
        }
        // Connected after the tabs are added, because QTabWidget already reports a new current tab
        // when its first page goes in. An index of -1 means there is no current tab.
        connect(PCWeihnachtssterne, &QTabWidget::currentChanged, this, [this](int Index) {
            if (Updating() || Index < 0)
                return;
            M()->FSternTyp = TPatternWeihSternTyp(Index);
            Nachher();
        });

        PCWeihVerteilung = new TMyPageControl(Seite);
        PCWeihVerteilung->setObjectName(QStringLiteral("PCWeihVerteilung"));
        PCWeihVerteilung->setGeometry(334, 0, 186, 186);
        TSWeihFesteVerteilung = new TMyTabSheet;
        TSWeihFesteVerteilung->setObjectName(QStringLiteral("TSWeihFesteVerteilung"));
        PCWeihVerteilung->AddSheet(TSWeihFesteVerteilung, QStringLiteral("Feste Verteilung"));
        TSWeihZufVerteilung = new TMyTabSheet;
        TSWeihZufVerteilung->setObjectName(QStringLiteral("TSWeihZufVerteilung"));
        PCWeihVerteilung->AddSheet(TSWeihZufVerteilung, QStringLiteral("Zufällige Verteilung"));
        // Also connected only once both tabs exist; the handler compares the current page with
        // TSWeihFesteVerteilung and needs the star type panels that TypSeite() has created.
        connect(PCWeihVerteilung, &QTabWidget::currentChanged, this,
                [this](int) { PCWeihVerteilungChange(); });

        QWidget *fest = TSWeihFesteVerteilung;
        // Makes a handler for one length field. Feld is a pointer to member and is captured by
        // value, since the parameter is gone by the time the handler runs. For FDeltaX an entry of
        // 2.5 stores 25; negative values are allowed.
        auto laenge = [this](float TPatternRepeat::*Feld) {
            return [this, Feld](double Value) {
                M()->*Feld = float(Value * 10);
            };
        };
        Label(fest, QStringLiteral("Abstand:"), 4, 0);
        Label(fest, QStringLiteral("horz.:"), 14, 18);
        FIWeihDeltaX = Float(fest, "FIWeihDeltaX", {60, 18, 70, 22}, -100, 100, 1, 1,
                             laenge(&TPatternRepeat::FDeltaX));
        Label(fest, QStringLiteral("vert.:"), 14, 42);
        FIWeihDeltaY = Float(fest, "FIWeihDeltaY", {60, 42, 70, 22}, -100, 100, 1, 1,
                             laenge(&TPatternRepeat::FDeltaY));
        Label(fest, QStringLiteral("Offset:"), 4, 66);
        Label(fest, QStringLiteral("horz.:"), 14, 84);
        FIWeihOffsetX = Float(fest, "FIWeihOffsetX", {60, 84, 70, 22}, -100, 100, 1, 1,
                              laenge(&TPatternRepeat::FOffsetX));
        Label(fest, QStringLiteral("vert.:"), 14, 108);
        FIWeihOffsetY = Float(fest, "FIWeihOffsetY", {60, 108, 70, 22}, -100, 100, 1, 1,
                              laenge(&TPatternRepeat::FOffsetY));
        CBWeihStagger
            = Check(fest, "CBWeihStagger", QStringLiteral("Jede 2. Reihe und\nSpalte versetzt"),
                    {4, 130, 176, 30}, [this](bool Checked) { M()->FStagger = Checked; });

        QWidget *zufall = TSWeihZufVerteilung;
        Label(zufall, QStringLiteral("Anzahl Sterne:"), 4, 0);
        // On this tab each handler first stores its value and then calls Verteilen(), so that the
        // new scatter is made with the new setting. Swapping the two would scatter with the old
        // one.
        IIWeihAnzahl = Int(zufall, "IIWeihAnzahl", {96, 0, 70, 22}, 10, 200, 10, [this](int32_t V) {
            M()->FAnzahlSterne = V;
            M()->Verteilen();
        });
        Label(zufall, QStringLiteral("Verteilung:"), 4, 26);
        // The list delivers a plain number that is cast to TBlendFillType; Laden() casts it back
        // to select the entry.
        CBWeihVerteilung
            = VerteilungsListe(zufall, "CBWeihVerteilung", {76, 24, 100, 24}, [this](int32_t Kind) {
                  M()->FVerteilMuster = TBlendFillType(Kind);
                  M()->Verteilen();
              });
        CBWeihInvertieren = Check(zufall, "CBWeihInvertieren", QStringLiteral("Invertieren"),
                                  {4, 50, 170, 20}, [this](bool Checked) {
                                      M()->FVerteilInverse = Checked;
                                      M()->Verteilen();
                                  });
        Label(zufall, QStringLiteral("Sternarten:"), 4, 70);
        CBWeihnachts
            = ArtBox(zufall, "CBWeihnachts", QStringLiteral("Weihnachts."), {4, 88, 90, 20});
        CBAbgerundet
            = ArtBox(zufall, "CBAbgerundet", QStringLiteral("abgerundete"), {94, 88, 88, 20});
        CBKonkav = ArtBox(zufall, "CBKonkav", QStringLiteral("konkave"), {4, 108, 90, 20});
        CBWeihVollstaendig
            = Check(zufall, "CBWeihVollstaendig", QStringLiteral("Vollständige Sterne"),
                    {4, 132, 176, 20}, [this](bool Checked) {
                        M()->FVollstaendig = Checked;
                        M()->Verteilen();
                    });
    }

    void Laden() override
    {
        TPatternXmasStar *m = M();
        // The enum value serves as the index into FTypen, so the order of the types in this list
        // does not matter.
        for (const TPatternWeihSternTyp typ : {pwtAbgerundet, pwtKonkav, pwtWeihnachts}) {
            const TPatternXmasStarTypeInfo *info = m->TypeInfo(typ);
            TTyp &t = FTypen[size_t(typ)];
            Zeige(t.SpitzenMin, info->FSpitzenMin);
            Zeige(t.SpitzenMax, info->FSpitzenMax);
            Zeige(t.GroesseMin, info->FSizeMin / 10.0);
            Zeige(t.GroesseMax, info->FSizeMax / 10.0);
            Zeige(t.DrehungMin, info->FAngleMin);
            Zeige(t.DrehungMax, info->FAngleMax);
            // Sharpness is stored as float but shown in an integer field, so it is rounded to the
            // nearest number: 49.6 shows as 50.
            Zeige(t.SchaerfeMin, int32_t(std::lround(info->FSharpMin)));
            Zeige(t.SchaerfeMax, int32_t(std::lround(info->FSharpMax)));
            // Only the rounded star has this field; for the other two types the pointer is null.
            // The pattern holds a fraction, so 0.35 shows as 35, and rounding takes up small float
            // errors.
            if (t.Abrundung)
                Zeige(t.Abrundung, int32_t(std::lround(info->FAbrundung * 100)));
            Zeige(t.Linie, info->FLine.get());
        }
        // Switching tabs from code emits currentChanged just as a click does; the handlers rely on
        // Updating() to tell the two apart.
        PCWeihnachtssterne->setCurrentIndex(int32_t(m->FSternTyp));
        PCWeihVerteilung->setCurrentWidget(m->FDoRepeat ? TSWeihFesteVerteilung
                                                        : TSWeihZufVerteilung);
        // Has to be called here, since the tab handler does nothing while Updating() holds and is
        // not even triggered if the tab stays the same.
        MinFreigeben(!m->FDoRepeat);
        Zeige(FIWeihOffsetX, m->FOffsetX / 10.0);
        Zeige(FIWeihOffsetY, m->FOffsetY / 10.0);
        Zeige(FIWeihDeltaX, m->FDeltaX / 10.0);
        Zeige(FIWeihDeltaY, m->FDeltaY / 10.0);
        Zeige(CBWeihStagger, m->FStagger);
        Zeige(IIWeihAnzahl, m->FAnzahlSterne);
        // All three boxes are cleared first and then set from the pattern's list, so a type
        // missing from the list ends up unchecked.
        for (QCheckBox *box : {CBWeihnachts, CBAbgerundet, CBKonkav})
            Zeige(box, false);
        for (const TPatternWeihSternTyp typ : m->SternArten())
            Zeige(typ == pwtWeihnachts       ? CBWeihnachts
                      : typ == pwtAbgerundet ? CBAbgerundet
                                             : CBKonkav,
                  true);
        Zeige(CBWeihVerteilung, int32_t(m->FVerteilMuster));
        Zeige(CBWeihInvertieren, m->FVerteilInverse);
        Zeige(CBWeihVollstaendig, m->FVollstaendig);
        // Must come last: the boxes pass through a state with none checked, and only the final
        // state tells which one has to be locked.
        EineArtHalten();
    }

private:
    // Controls of one star type. The null defaults matter for Abrundung, which TypSeite() creates
    // for a single type and Laden() tests before use.
    struct TTyp
    {
        TIntInput *SpitzenMax = nullptr;
        TIntInput *SpitzenMin = nullptr;
        TFloatInput *GroesseMax = nullptr;
        TFloatInput *GroesseMin = nullptr;
        TFloatInput *DrehungMax = nullptr;
        TFloatInput *DrehungMin = nullptr;
        TIntInput *SchaerfeMax = nullptr;
        TIntInput *SchaerfeMin = nullptr;
        TIntInput *Abrundung = nullptr;
        TOrvPanel *MinPanel = nullptr;
        TExpandBox *Fill = nullptr;
        TLineStyleBox *Linie = nullptr;
    };

    TPatternXmasStar *M() const { return MusterAls<TPatternXmasStar>(FUmfeld, ptXmasStar); }

    // Fills one tab and the matching FTypen entry. The maximum fields lie directly on the tab and
    // the minimum fields on a panel of their own beside them, row by row.
    void TypSeite(QWidget *Seite, TPatternWeihSternTyp Typ, const char *Kurz)
    {
        TTyp &t = FTypen[size_t(Typ)];
        // Looks the type record up anew on each call, so the handlers work on the current pattern
        // instead of keeping a pointer to an earlier one.
        auto info = [this, Typ] {
            return M()->TypeInfo(Typ);
        };
        // Prefix for the object names: with "Weih" the first field is called IIWeihSpitzenMax. The
        // joined names are temporaries that live only until the end of the statement in which they
        // are built.
        const QByteArray k(Kurz);
        // A maximum scatters anew only for the random distribution; a minimum always.
        auto max = [this](auto Store) {
            // Store is captured by value because the outer call has returned when the handler
            // runs. The auto parameter lets one wrapper serve both integer and floating-point
            // fields.
            return [this, Store](auto Value) {
                Store(Value);
                if (!M()->FDoRepeat)
                    M()->Verteilen();
            };
        };
        // No test of FDoRepeat is needed here: MinFreigeben() enables the minimum fields only
        // while the random distribution is chosen.
        auto min = [this](auto Store) {
            return [this, Store](auto Value) {
                Store(Value);
                M()->Verteilen();
            };
        };
        Label(Seite, QStringLiteral("=max / min:"), 60, 0);
        // One panel for the four minimum fields lets MinFreigeben() switch them together. Its top
        // at 18 lines it up with the rows outside: a field at 24 inside the panel lies at 42 on
        // the tab, level with the maximum in the second row.
        t.MinPanel = new TOrvPanel(Seite);
        t.MinPanel->setObjectName(QStringLiteral("Pn%1Max").arg(QLatin1String(Kurz)));
        t.MinPanel->setGeometry(124, 18, 64, 118);
        const char *zeilen[] = {"Spitzen:", "Größe:", "Drehung:", "Schärfe:"};
        // The rows are 24 apart, which puts the labels at 18, 42, 66 and 90; the maximum fields
        // below use the same numbers.
        for (int32_t i = 0; i < 4; ++i)
            Label(Seite, QString::fromUtf8(zeilen[i]), 4, 18 + i * 24);
        t.SpitzenMax = Int(Seite, ("II" + k + "SpitzenMax").constData(), {60, 18, 62, 22}, 3, 40, 1,
                           max([info](int32_t V) { info()->FSpitzenMax = V; }));
        t.SpitzenMin = Int(t.MinPanel, ("II" + k + "SpitzenMin").constData(), {0, 0, 62, 22}, 3, 40,
                           1, min([info](int32_t V) { info()->FSpitzenMin = V; }));
        t.GroesseMax = Float(Seite, ("FI" + k + "GroesseMax").constData(), {60, 42, 62, 22}, 0, 500,
                             1, 1, max([info](double V) { info()->FSizeMax = float(V * 10); }));
        t.GroesseMin
            = Float(t.MinPanel, ("FI" + k + "GroesseMin").constData(), {0, 24, 62, 22}, 0, 500, 1,
                    1, min([info](double V) { info()->FSizeMin = float(V * 10); }));
        t.DrehungMax = Float(Seite, ("FI" + k + "DrehungMax").constData(), {60, 66, 62, 22}, -180,
                             180, 1, 1, max([info](double V) { info()->FAngleMax = float(V); }));
        t.DrehungMin
            = Float(t.MinPanel, ("FI" + k + "DrehungMin").constData(), {0, 48, 62, 22}, -180, 180,
                    1, 1, min([info](double V) { info()->FAngleMin = float(V); }));
        t.SchaerfeMax = Int(Seite, ("II" + k + "SchaerfeMax").constData(), {60, 90, 62, 22}, 0, 99,
                            1, max([info](int32_t V) { info()->FSharpMax = float(V); }));
        t.SchaerfeMin = Int(t.MinPanel, ("II" + k + "SchaerfeMin").constData(), {0, 72, 62, 22}, 0,
                            99, 1, min([info](int32_t V) { info()->FSharpMin = float(V); }));
        if (Typ == pwtAbgerundet) {
            Label(Seite, QStringLiteral("Abrundung:"), 4, 114);
            // Stored as a fraction, so 35 becomes 0.35 and the largest entry, 99, becomes 0.99. It
            // is passed without the max or min wrapper and therefore does not scatter the stars
            // again.
            t.Abrundung = Int(Seite, "IIAbgrAbrundung", {60, 114, 62, 22}, 0, 99, 1,
                              [info](int32_t V) { info()->FAbrundung = float(V / 100.0); });
        }
        TOrvGroupBox *farben = Gruppe(Seite, QStringLiteral("Farben:"), {192, 0, 134, 136});
        Label(farben, QStringLiteral("Füllung:"), 6, 14);
        t.Fill = Motiv(farben, ("EB" + k + "Fill").constData(), {6, 32, 122, 25},
                       BlendMotiv([info] { return info()->FFill.get(); },
                                  [info]() -> bool & { return info()->FBlendCenter; },
                                  [info]() -> bool & { return info()->FBlendReverse; }));
        Label(farben, QStringLiteral("Umrahmung:"), 6, 62);
        t.Linie = Linie(farben, ("LSB" + k + "Line").constData(), {6, 80, 122, 25},
                        [info] { return info()->FLine.get(); });
    }

    // Creates a check box for one star type. The three boxes share the same logic, which reads all
    // of them when one is toggled; by then the constructor has assigned every pointer.
    QCheckBox *ArtBox(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Rect)
    {
        auto *box = new QCheckBox(Caption, Parent);
        box->setObjectName(QLatin1String(Name));
        box->setGeometry(Rect);
        connect(box, &QCheckBox::toggled, this, [this] {
            if (Updating())
                return;
            // The lock is updated before the choice is stored. SetSternArten() takes rounded,
            // concave, Christmas star, which is not the order in which the boxes are created, and
            // Verteilen() follows so that it uses the new choice.
            EineArtHalten();
            M()->SetSternArten(CBAbgerundet->isChecked(), CBKonkav->isChecked(),
                               CBWeihnachts->isChecked());
            M()->Verteilen();
            Nachher();
        });
        return box;
    }

    // One type stays chosen: a lone checked box cannot be cleared.
    void EineArtHalten()
    {
        // With one box checked, that box is disabled and the others stay usable. Checking a second
        // one makes the count 2 and enables all three again. With none checked, which can come
        // from a loaded pattern, all are enabled too.
        const std::array<QCheckBox *, 3> boxen {CBWeihnachts, CBAbgerundet, CBKonkav};
        const auto an = std::count_if(boxen.begin(), boxen.end(),
                                      [](const QCheckBox *B) { return B->isChecked(); });
        for (QCheckBox *box : boxen)
            box->setEnabled(an != 1 || !box->isChecked());
    }

    // Uses each MinPanel without a null test, so TypSeite() must have run for all three types
    // before this is called.
    void MinFreigeben(bool Frei)
    {
        for (TTyp &t : FTypen)
            t.MinPanel->SetEnabled(Frei);
    }

    // Stores the choice first, because the minimum fields are then enabled or disabled from the
    // stored FDoRepeat.
    void PCWeihVerteilungChange()
    {
        if (Updating())
            return;
        M()->FDoRepeat = PCWeihVerteilung->currentWidget() == TSWeihFesteVerteilung;
        MinFreigeben(!M()->FDoRepeat);
        Nachher();
    }

    TMyPageControl *PCWeihnachtssterne;
    TMyPageControl *PCWeihVerteilung;
    TMyTabSheet *TSWeihFesteVerteilung;
    TMyTabSheet *TSWeihZufVerteilung;
    // Indexed by the numeric value of TPatternWeihSternTyp, so it needs exactly one entry for each
    // of the three types.
    std::array<TTyp, 3> FTypen;
    TFloatInput *FIWeihDeltaX;
    TFloatInput *FIWeihDeltaY;
    TFloatInput *FIWeihOffsetX;
    TFloatInput *FIWeihOffsetY;
    QCheckBox *CBWeihStagger;
    TIntInput *IIWeihAnzahl;
    QComboBox *CBWeihVerteilung;
    QCheckBox *CBWeihInvertieren;
    QCheckBox *CBWeihnachts;
    QCheckBox *CBAbgerundet;
    QCheckBox *CBKonkav;
    QCheckBox *CBWeihVollstaendig;
};

} // namespace

// The page classes are local to this source file, so these three functions are the way to create
// them; callers see just the base type TFuellSeite.
TFuellSeite *MakeSeiteShapes(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteShapes(Umfeld, Seite);
}

TFuellSeite *MakeSeiteRauten(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteRauten(Umfeld, Seite);
}

TFuellSeite *MakeSeiteWeihnachtssterne(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteWeihnachtssterne(Umfeld, Seite);
}

} // namespace opv
