// The panel model and the docked panel: lists as built, one wrapper per frame, the stored state,
// loading only while expanded, and the records a frame's change makes.
#include "props/Eigenschaften.h"

#include "editing/EditTestSupport.h"

#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "controls/ImgButtons.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "document/FeldGruppe.h"
#include "document/FeldSchatten.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_TextFormatierung.h"
#include "props/Frame_TextInfos.h"
#include "props/OPV_Eigenschaften.h"
#include "support/StreamBytes.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

// A field of a kind whose class comes later, cloned by the collection like its own class will be.
class TEigenschaftenTextFeld : public TFeldTextBasis
{
public:
    // Serves both ftForm and ftShape, which is why the kind is a parameter here but fixed in the
    // picture class below.
    TEigenschaftenTextFeld(TFeldType Typ, TLayoutBereich *Bereich)
        : TFeldTextBasis(Typ, Bereich, 100, 100, nullptr)
    {
    }
    // The clone function registered in SetUp calls this with ckClone. It has to build this same
    // class, or a copy of the field would lose its type.
    TEigenschaftenTextFeld(const TEigenschaftenTextFeld &Source, TCopyKind Kind)
        : TFeldTextBasis(Source, Kind)
    {
    }
};

class TEigenschaftenBildFeld : public TFeldFlaeche
{
public:
    explicit TEigenschaftenBildFeld(TLayoutBereich *Bereich)
        : TFeldFlaeche(ftBild, Bereich, 100, 100, nullptr)
    {
    }
    TEigenschaftenBildFeld(const TEigenschaftenBildFeld &Source, TCopyKind Kind)
        : TFeldFlaeche(Source, Kind)
    {
    }
};

// A document with its edit helper, the docked panel (collapsed) and a model with its frames, the
// edit helper's panel hooks set as the main window sets them.
class EigenschaftenTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        // ftGruppe gets no class here but is saved all the same, because the group test registers
        // one and TearDown must undo that too.
        for (TFeldType typ : {ftForm, ftShape, ftBild, ftGruppe}) {
            const TFeldKlasse *alt = FeldKlasse(typ);
            FAlteKlassen.emplace_back(typ, alt ? *alt : TFeldKlasse {});
        }
        for (TFeldType typ : {ftForm, ftShape})
            RegisterFeldKlasse(typ,
                               {{},
                                [](const TFeldBasis &Quelle) -> std::unique_ptr<TFeldBasis> {
                                    // The cast holds because fields of these two kinds are made
                                    // only by Form() in these tests, and Form() builds exactly
                                    // this class. A test that adds another class under ftForm or
                                    // ftShape would break it.
                                    return std::make_unique<TEigenschaftenTextFeld>(
                                        static_cast<const TEigenschaftenTextFeld &>(Quelle),
                                        TFeldBasis::ckClone);
                                },
                                {},
                                {}});
        RegisterFeldKlasse(ftBild,
                           {{},
                            [](const TFeldBasis &Quelle) -> std::unique_ptr<TFeldBasis> {
                                // The same condition applies to pictures: Bild() is the one place
                                // here that creates an ftBild field.
                                return std::make_unique<TEigenschaftenBildFeld>(
                                    static_cast<const TEigenschaftenBildFeld &>(Quelle),
                                    TFeldBasis::ckClone);
                            },
                            {},
                            {}});
        FDock = std::make_unique<QWidget>();
        FDock->resize(TFraEigenschaften::StreifenBreite, 2000);
        FPanel = TFraEigenschaften::DockTo(FDock.get());
        FModell = std::make_unique<TOPVFieldProps>();
        SetFieldProps(FModell.get());
        FModell->CreateGroups(FDock.get());
        // Through these hooks a change of selection in the edit helper reaches the model, so tests
        // can select with Waehle instead of calling ShowProps. The lambdas capture the fixture and
        // must not outlive it.
        TEditHelperHooks hooks;
        hooks.ShowProps = [this](TFeldBasis *Feld) {
            FModell->ShowProps(Feld);
        };
        hooks.ShowPropsClear = [this](bool Mehrere) {
            FModell->ShowPropsClear(Mehrere);
        };
        SetEditHelperHooks(hooks);
    }
    void TearDown() override
    {
        // The hooks go first: clearing the selection buffer reports to the panel, and the lambdas
        // would otherwise use a model that is about to be destroyed.
        SetEditHelperHooks({});
        helper.ClearSelBuffer();
        FModell.reset();
        FDock.reset();
        for (const auto &[typ, klasse] : FAlteKlassen)
            RegisterFeldKlasse(typ, klasse);
        test::EditFixture::TearDown();
    }

    // Finishes a field and hands it to the document. The collection takes ownership, and the
    // returned pointer stays valid as long as the field remains there.
    TFeldBasis *Neu(std::unique_ptr<TFeldBasis> Feld)
    {
        Feld->SetWidth(400);
        Feld->SetHeight(300);
        Feld->EndChanging();
        TFeldBasis *raw = felder.Add(std::move(Feld));
        AktiverLayer()->AddFeld(raw);
        return raw;
    }
    TFeldBasis *Form(TFeldType Typ = ftForm)
    {
        return Neu(std::make_unique<TEigenschaftenTextFeld>(Typ, Bereich(1, 1)));
    }
    TFeldBasis *Bild() { return Neu(std::make_unique<TEigenschaftenBildFeld>(Bereich(1, 1))); }

    // Finds the wrapper by object name, which is "Grp" plus the frame's name: "FraSchatten" gives
    // "GrpFraSchatten". The result is null when no such wrapper exists, so callers check it before
    // use.
    TFraEigenschaft *Wrapper(const char *FrameName) const
    {
        return FPanel->Inhalt()->findChild<TFraEigenschaft *>(QStringLiteral("Grp")
                                                              + QLatin1String(FrameName));
    }

    std::vector<std::pair<TFeldType, TFeldKlasse>> FAlteKlassen;
    std::unique_ptr<QWidget> FDock;
    TFraEigenschaften *FPanel = nullptr;
    std::unique_ptr<TOPVFieldProps> FModell;
};

// One expected row of a list: the caption as UTF-8, the name of the wrapped frame, and whether the
// group starts open.
struct TGruppenZeile
{
    const char *Caption;
    const char *Frame;
    bool Offen;
};

TEST_F(EigenschaftenTest, ElevenListsAsTabled)
{
    // The position in this table is the index given to BaseList, so rows must stay in the model's
    // order. The same frame can appear under several captions: "FraSchatten" is "Bildschatten",
    // "Objektschatten" or "Formschatten" depending on the list.
    const std::vector<std::vector<TGruppenZeile>> erwartet = {
        {{"Lage + Größe", "FraLageGroesse", true}, {"Einrastpunkt", "FraEinrastpunkt", true}},
        {{"Bild / Bild-Vignette", "FraBild", true},
         {"Bildausrichtung", "FraBildAusrichtung", true},
         {"Bildschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Rahmen + Füllung", "FraRahmenFuellung", true},
         {"Objektschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Art der Form", "FraObjForm", true},
         {"Text", "FraText", true},
         {"Textformatierung", "FraTextInfos", false},
         {"Schrifteffekte", "FraSchriftEffekte", false},
         {"Schrift", "FraSchrift", false},
         {"Rahmen + Füllung", "FraRahmenFuellung", false},
         {"Formschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Art + Muster der Linie", "FraObjLinie", true},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Grafik", "FraObjGrafik", true},
         {"Rahmen + Füllung", "FraRahmenFuellung", false},
         {"Objektschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Objekt (OLE)", "FraObjObjekt", true},
         {"Rahmen + Füllung", "FraRahmenFuellung", false},
         {"Objektschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Rahmen", "FraObjRahmen", true},
         {"Innere Füllung", "FraInnereFuellung", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Text", "FraObjMengentext", true},
         {"Rahmen + Füllung", "FraRahmenFuellung", false},
         {"Objektschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Umriss der äußeren Form", "FraObjShape", true},
         {"Text", "FraText", true},
         {"Schrift", "FraSchrift", false},
         {"Textformatierung", "FraTextInfos", false},
         {"Schrifteffekte", "FraSchriftEffekte", false},
         {"Rahmen + Füllung", "FraRahmenFuellung", false},
         {"Formschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
        {{"Text / Grafikschrift", "FraObjGrafikText", true},
         {"Textformatierung", "FraTextFormatierung", false},
         {"Tanzende Zeichen", "FraTanzendeZeichen", false},
         {"Rahmen + Füllung", "FraRahmenFuellung", false},
         {"Objektschatten", "FraSchatten", false},
         {"Lage + Größe", "FraLageGroesse", false},
         {"Einrastpunkt", "FraEinrastpunkt", false}},
    };
    for (int32_t i = 0; i < 11; ++i) {
        const TFieldPropGroups &liste = *FModell->BaseList(i);
        // A difference in length has to stop the test here, because the loop below uses the
        // model's count to index the expected row.
        ASSERT_EQ(liste.Count(), int32_t(erwartet[size_t(i)].size())) << "Liste " << i;
        for (int32_t k = 0; k < liste.Count(); ++k) {
            const TGruppenZeile &zeile = erwartet[size_t(i)][size_t(k)];
            EXPECT_EQ(liste.Item(k)->Caption(), QString::fromUtf8(zeile.Caption)) << i << "/" << k;
            EXPECT_EQ(liste.Item(k)->Group()->Name(), QString::fromLatin1(zeile.Frame))
                << i << "/" << k;
            EXPECT_EQ(liste.Item(k)->Open(), zeile.Offen) << i << "/" << k;
        }
    }
    // One wrapped frame each, shared by every list that shows it: the 21 of the base model and
    // the 31 of the calendar kinds.
    EXPECT_EQ(PropertyGroups().Count(), 21 + 31);
    // The frame for border and filling is entry 0 of the area list and entry 5 of the form list.
    // Comparing pointers shows that both refer to one group object, not to two with equal names.
    EXPECT_EQ(FModell->FPropGrp_Flaeche.Item(0)->Group(), FModell->FPropGrp_Form.Item(5)->Group());
    EXPECT_EQ(FModell->FPropGrp_Flaeche.Item(0)->Group()->PropFrame(),
              static_cast<QWidget *>(FModell->FFraRahmenFuellung));
}

TEST_F(EigenschaftenTest, CollapsedLoadsNothingExpandingLoadsTheSelection)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    Waehle({feld});
    // The selection hook has already run, but a collapsed panel ignores the field. Expanding then
    // has to fetch the current selection by itself, since no further selection event comes.
    EXPECT_EQ(FModell->AktFeld(), nullptr);
    EXPECT_EQ(FModell->FFraLageGroesse->Feld(), nullptr);
    FPanel->Expand();
    EXPECT_EQ(FModell->AktFeld(), feld);
    EXPECT_EQ(FModell->FFraLageGroesse->Feld(), feld);
    EXPECT_EQ(FPanel->TxtFeldtyp->text(),
              QStringLiteral("Fläche (") + feld->GetFeldName() + QStringLiteral(")"));
    EXPECT_EQ(FDock->width(), TFraEigenschaften::PanelBreite);
    // The list's wrappers stand in order without gaps, open ones with their frames.
    TFraEigenschaft *rahmen = Wrapper("FraRahmenFuellung");
    TFraEigenschaft *schatten = Wrapper("FraSchatten");
    ASSERT_TRUE(rahmen && schatten);
    EXPECT_EQ(rahmen->y(), 0);
    EXPECT_TRUE(rahmen->IsOpen());
    // An open wrapper is 34 pixels taller than its frame, while a closed one shrinks to the
    // caption height. The next wrapper starts exactly where this one ends.
    EXPECT_EQ(rahmen->height(), FModell->FFraRahmenFuellung->height() + 34);
    EXPECT_EQ(schatten->y(), rahmen->height());
    EXPECT_EQ(schatten->height(), TFraEigenschaft::CaptionHeight);
    EXPECT_EQ(schatten->TxtCaption->text(), QStringLiteral("Objektschatten"));
    // Groups taller than the panel: the dock panel widens by the vertical scroll bar.
    FDock->resize(FDock->width(), 200);
    FPanel->Restack();
    FPanel->Expand();
    EXPECT_EQ(FDock->width(),
              TFraEigenschaften::PanelBreite
                  + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    // A second field in the selection buffer leads to the text for several objects, and emptying
    // the buffer to the one for none. Both arrive through ShowPropsClear, told apart by its flag.
    helper.AddSelBuffer(Flaeche(Bereich(1, 1), 600, 100, 100, 100), false);
    EXPECT_EQ(FPanel->TxtFeldtyp->text(), QStringLiteral("(Mehrere Objekte ausgewählt)"));
    helper.ClearSelBuffer();
    EXPECT_EQ(FPanel->TxtFeldtyp->text(), QStringLiteral("(Kein Objekt ausgewählt)"));
    // Without a field there is no list to show, so the wrappers are hidden but not destroyed; the
    // pointers taken above stay usable.
    EXPECT_TRUE(rahmen->isHidden());
    FPanel->Collapse();
    EXPECT_EQ(FDock->width(), TFraEigenschaften::StreifenBreite);
    EXPECT_TRUE(FPanel->isHidden());
}

// Opening a group can make the stack taller than the panel: the scroll bar that then shows must
// not take its width from the frames, so the dock panel widens, and narrows again on closing.
TEST_F(EigenschaftenTest, OpeningAGroupThatNeedsTheScrollBarWidensThePanel)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    Waehle({feld});
    FPanel->Expand();
    TFraEigenschaft *rahmen = Wrapper("FraRahmenFuellung");
    TFraEigenschaft *schatten = Wrapper("FraSchatten");
    ASSERT_TRUE(rahmen && schatten);
    // The area list has four groups, one open and three closed, which needs the open wrapper plus
    // three caption heights. The dock gets four caption heights and 40 pixels, so everything fits
    // until the shadow group opens as well.
    FDock->resize(FDock->width(), rahmen->height() + 4 * TFraEigenschaft::CaptionHeight + 40);
    FPanel->Restack();
    // Checks that no scroll bar is counted yet; otherwise the widening below would prove nothing.
    ASSERT_EQ(FDock->width(), TFraEigenschaften::PanelBreite);
    schatten->FrameOpen();
    EXPECT_EQ(FDock->width(),
              TFraEigenschaften::PanelBreite
                  + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    schatten->FrameClose();
    EXPECT_EQ(FDock->width(), TFraEigenschaften::PanelBreite);
}

// The caption of the shared shadow wrapper follows the list being shown, while the undo text is
// the same for each kind. The loop reuses one wrapper, so a caption left over from the previous
// field would be noticed.
TEST_F(EigenschaftenTest, ShadowCaptionPerKindRecordsOneText)
{
    FPanel->Expand();
    struct TFall
    {
        TFeldBasis *Feld;
        const char *Caption;
    };
    const std::vector<TFall> faelle
        = {{Flaeche(Bereich(1, 1), 100, 100, 400, 300), "Objektschatten"},
           {Form(), "Formschatten"},
           {Bild(), "Bildschatten"}};
    for (const TFall &fall : faelle) {
        FModell->ShowProps(fall.Feld);
        TFraEigenschaft *schatten = Wrapper("FraSchatten");
        ASSERT_NE(schatten, nullptr);
        EXPECT_EQ(schatten->TxtCaption->text(), QString::fromUtf8(fall.Caption));
        const int32_t vorher = undo.UndoCount();
        // The value is changed on the field itself and the frame's change event is raised by hand,
        // with the frame as sender. This tests the recording without depending on the frame's
        // input controls.
        fall.Feld->Schatten().FBreite += 10;
        FModell->FFraSchatten->OnChange(FModell->FFraSchatten);
        EXPECT_EQ(undo.UndoCount(), vorher + 1);
        EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" (Objektschatten geändert)")))
            << fall.Caption;
    }
}

// Showing the current field again must refresh the panel's copy of its earlier state. Here the
// field moves by 50 outside the panel; with a stale copy, the next panel change would be recorded
// against the position before that move.
TEST_F(EigenschaftenTest, SameFieldAgainKeepsItAndRecordsNothing)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    FPanel->Expand();
    FModell->ShowProps(feld);
    feld->SetPosX(feld->PosX() + 50);
    FModell->ShowProps(feld);
    EXPECT_EQ(FModell->AktFeld(), feld);
    // The move was not made in the panel, so the second ShowProps must not take the difference for
    // a change of its own.
    EXPECT_EQ(undo.UndoCount(), 0);
    EXPECT_FLOAT_EQ(FModell->OldFeld()->PosX(), feld->PosX());
}

// The wrapper for position and size is shared, but its open state is stored in the entry of each
// list. Opening it for an area must leave the form's entry closed, and returning to the area must
// open it again.
TEST_F(EigenschaftenTest, OpenFlagsBelongToEachList)
{
    TFeldBasis *flaeche = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    TFeldBasis *form = Form();
    FPanel->Expand();
    FModell->ShowProps(flaeche);
    TFraEigenschaft *lage = Wrapper("FraLageGroesse");
    ASSERT_NE(lage, nullptr);
    EXPECT_FALSE(lage->IsOpen());
    lage->BtnOpenClose->Click();
    EXPECT_TRUE(lage->IsOpen());
    // The dock is never shown in this test, so isVisible() would be false whatever the group does.
    // isVisibleTo asks whether the frame would show if its wrapper did.
    EXPECT_TRUE(FModell->FFraLageGroesse->isVisibleTo(lage));
    FModell->ShowProps(form);
    EXPECT_FALSE(lage->IsOpen());
    EXPECT_FALSE(FModell->FPropGrp_Form.Find(QStringLiteral("FraLageGroesse"))->Open());
    FModell->ShowProps(flaeche);
    EXPECT_TRUE(lage->IsOpen());
    EXPECT_TRUE(FModell->FPropGrp_Flaeche.Find(QStringLiteral("FraLageGroesse"))->Open());
}

TEST_F(EigenschaftenTest, DisablingClosesAndEnablingReopens)
{
    FPanel->Expand();
    FModell->ShowProps(Flaeche(Bereich(1, 1), 100, 100, 400, 300));
    // By default entry 0 of the area list is open and entry 1 is closed, so one pass covers both
    // starting states.
    TFieldPropGroup *offen = FModell->FPropGrp_Flaeche.Item(0);
    TFieldPropGroup *zu = FModell->FPropGrp_Flaeche.Item(1);
    offen->SetEnabled(false);
    zu->SetEnabled(false);
    EXPECT_FALSE(offen->Group()->GrpFrame()->IsOpen());
    offen->SetEnabled(true);
    zu->SetEnabled(true);
    EXPECT_TRUE(offen->Group()->GrpFrame()->IsOpen());
    // Enabling restores the state from before; it doesn't open everything. A group that was closed
    // when it was disabled stays closed.
    EXPECT_FALSE(zu->Group()->GrpFrame()->IsOpen());
}

TEST_F(EigenschaftenTest, StoredStateTakesKnownNamesOnly)
{
    // Group list: an unknown frame, then the position frame closed; every other base list empty;
    // the calendar pictures list closes its main group, the others name unknown frames.
    const QByteArray bytes = test::Written([](TWriter &w) {
        WritePanelListe(
            w,
            {{QStringLiteral("FraGibtEsNicht"), true}, {QStringLiteral("FraLageGroesse"), false}});
        for (int i = 1; i < 11; ++i)
            WritePanelListe(w, {});
        WritePanelListe(w, {{QStringLiteral("FraObjKalBilder"), false}});
        for (int i = 12; i < 16; ++i)
            WritePanelListe(w, {{QStringLiteral("FraIrgendwas"), i % 2 == 0}});
    });
    // Taken before reading, as the size of the state with every list as built.
    const QByteArray vorher = test::Written([this](TWriter &w) { FModell->Write(w); });
    EXPECT_EQ(test::ReadFrom(bytes, [this](TReader &r) { FModell->Read(r); }), 0);
    // The unknown name in front of it must not shift the assignment: entry 0 is found by its frame
    // name and closed. Entry 1 was not named in the stored list and keeps its default.
    EXPECT_FALSE(FModell->FPropGrp_Gruppe.Item(0)->Open());
    EXPECT_TRUE(FModell->FPropGrp_Gruppe.Item(1)->Open());
    EXPECT_FALSE(FModell->FPropGrp_KalBilder.Item(0)->Open());
    TPanelListe kalBilder = FModell->KalenderListen()[0];
    // The stored list named one frame, yet the model's list still has its five entries: reading
    // sets flags and never adds or removes groups.
    ASSERT_EQ(kalBilder.size(), 5u);
    EXPECT_EQ(kalBilder[0], (std::pair {QStringLiteral("FraObjKalBilder"), false}));
    // Written back: the model's lists; unknown names are gone, the other lists are as built.
    const QByteArray geschrieben = test::Written([this](TWriter &w) { FModell->Write(w); });
    EXPECT_FALSE(geschrieben.contains("FraGibtEsNicht"));
    EXPECT_FALSE(geschrieben.contains("FraIrgendwas"));
    // Two flags now differ from the built state, but a flag takes the same space either way, so
    // equal sizes mean that no entry was gained or lost.
    EXPECT_EQ(geschrieben.size(), vorher.size());
}

// A number typed into the panel and not yet taken over belongs to the field it was typed for:
// showing another field takes it over for the first one and never hands it to the second.
TEST_F(EigenschaftenTest, TypedNumberIsTakenOverBeforeAnotherFieldShows)
{
    TFeldBasis *erstes = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    TFeldBasis *zweites = Flaeche(Bereich(1, 1), 600, 100, 400, 300);
    // The input needs real keyboard focus, which a widget gets only once it is shown.
    FDock->show();
    Waehle({erstes});
    FPanel->Expand();
    // In the area list this group starts closed, and an input inside a closed group could not take
    // the focus.
    FModell->FPropGrp_Flaeche.Find(QStringLiteral("FraLageGroesse"))
        ->Group()
        ->GrpFrame()
        ->FrameOpen();
    TFloatInput *posX = FModell->FFraLageGroesse->FIPosX;
    ASSERT_NE(posX, nullptr);
    posX->Edit()->setFocus();
    // Selecting the old number makes the typed digits replace it instead of being added to it.
    posX->Edit()->selectAll();
    QTest::keyClicks(posX->Edit(), QStringLiteral("25"));
    const float zweitesX = zweites->PosX();
    // No Enter key and no loss of focus come before this; the change of selection alone has to
    // take the number over.
    Waehle({zweites});
    // The panel's unit is ten of the field's units, so the typed 25 becomes 250.
    EXPECT_FLOAT_EQ(erstes->PosX(), 250.f);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" (Lage geändert)")));
    // The focus leaving the field later hands nothing to the field now shown.
    FDock->setFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(zweites->PosX(), zweitesX);
}

// Deleting the field a number was typed for records the number first, then the deletion, and the
// panel holds no field that is gone.
TEST_F(EigenschaftenTest, TypedNumberIsTakenOverBeforeItsFieldIsDeleted)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    FDock->show();
    Waehle({feld});
    FPanel->Expand();
    TFloatInput *posY = FModell->FFraLageGroesse->FIPosY;
    posY->Edit()->setFocus();
    posY->Edit()->selectAll();
    QTest::keyClicks(posY->Edit(), QStringLiteral("42"));
    // The number is still only typed at this point. The panel must take it over while the field
    // exists, and let go of the field before it leaves the document.
    helper.EditDelete();
    EXPECT_EQ(FModell->AktFeld(), nullptr);
    QStringList schritte;
    undo.FillUndoSteps(schritte);
    // Steps are listed newest first: entry 0 is the deletion and entry 1 the position change made
    // just before it. The size check guards the access to entry 1.
    ASSERT_GE(schritte.size(), 2);
    EXPECT_TRUE(schritte[1].endsWith(QStringLiteral("(Lage geändert)")))
        << schritte[1].toStdString();
    // Undoing the deletion brings the field back with the number taken over.
    TFeldBasis *zurueck = undo.GetUndoFieldDeleted();
    ASSERT_NE(zurueck, nullptr);
    // The typed 42 is 420 in the field's units, so the deletion stored the field after the number
    // was taken over and not as it was before.
    EXPECT_FLOAT_EQ(zurueck->PosY(), 420.f);
}

// The text layout frame's change records one entry and asks the main window to check its text
// rectangle command; the graphic-text formatting asks for the text path command.
TEST_F(EigenschaftenTest, TextLayoutChangesAskTheWindowToCheckItsTextCommands)
{
    int rechteck = 0;
    int pfad = 0;
    FModell->Hooks.CheckTextRect = [&rechteck] {
        ++rechteck;
    };
    FModell->Hooks.CheckTextPath = [&pfad] {
        ++pfad;
    };
    FPanel->Expand();
    FModell->ShowProps(Form());
    // The event is raised directly with nothing changed in the field, and an entry is still
    // recorded: the frame's event counts as the change, without a comparison of values.
    FModell->FFraTextInfos->OnChange(FModell->FFraTextInfos);
    EXPECT_EQ(rechteck, 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" (Textformatierung geändert)")));
    // This frame isn't part of the form list, but its event can be raised all the same and acts on
    // the field now shown. It adds the second undo entry and leaves the rectangle counter alone.
    FModell->FFraTextFormatierung->OnChangeFormat(FModell->FFraTextFormatierung);
    EXPECT_EQ(pfad, 1);
    EXPECT_EQ(undo.UndoCount(), 2);
}

TEST_F(EigenschaftenTest, CharacterCountLeavesOutBlanksAndIsAtLeastFour)
{
    FPanel->Expand();
    auto *feld = static_cast<TFeldTextBasis *>(Form());
    FModell->ShowProps(feld);
    // "a b" has two characters besides the blank and is raised to 4, "abcdef" stays at 6, and the
    // empty text gives 4 as well.
    const std::pair<const char *, int32_t> faelle[] = {{"a b", 4}, {"abcdef", 6}, {"", 4}};
    for (const auto &[text, anzahl] : faelle) {
        feld->SetText(QString::fromUtf8(text));
        EXPECT_EQ(FModell->GetCharCount(), anzahl) << text;
    }
}

// A group moved in the panel moves its members; undoing the change puts the members back too.
TEST_F(EigenschaftenTest, GroupMovedInThePanelIsUndoneWithItsMembers)
{
    // Needed before CreateGruppe, since SetUp registers no class for groups.
    RegisterFeldGruppe();
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 600, 200, 400, 300);
    Waehle({a, b});
    TFeldBasis *gruppe = helper.CreateGruppe();
    ASSERT_NE(gruppe, nullptr);
    // Members are compared by absolute position, because that is what has to follow when their
    // group moves.
    const float ax = a->AbsPosX();
    const float bx = b->AbsPosX();
    FDock->show();
    Waehle({gruppe});
    FPanel->Expand();
    // The group list has its position frame open from the start, so unlike in the area tests no
    // FrameOpen is needed before typing.
    ASSERT_EQ(FModell->Aktuell(), &FModell->FPropGrp_Gruppe);
    TFloatInput *posX = FModell->FFraLageGroesse->FIPosX;
    posX->Edit()->setFocus();
    posX->Edit()->selectAll();
    QTest::keyClicks(posX->Edit(), QStringLiteral("50"));
    // Takes the number over directly, as leaving the input would, so the group stays selected.
    posX->EditExit();
    // Makes sure that the move reached a member; otherwise the comparisons after undoing would
    // hold without anything having been restored.
    ASSERT_NE(a->AbsPosX(), ax);
    // A group change has its own kind of undo entry, and the call that undoes it must match that
    // kind, so the kind is checked first.
    EXPECT_EQ(undo.GetUndoAction(), uaFldGroupChanged);
    undo.GetUndoFldGroupChanged();
    EXPECT_FLOAT_EQ(a->AbsPosX(), ax);
    EXPECT_FLOAT_EQ(b->AbsPosX(), bx);
}

} // namespace
} // namespace opv
