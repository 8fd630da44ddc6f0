/*
 * Drives the position and size frame against a real field and checks both what the inputs show and
 * what ends up in the field. The fixture puts the frame in a window, loads it with SetFeld and
 * wires its events to counters; the handlers for size and position also let the frame write into
 * the field, as an owner would. A test therefore runs in the order load, type or choose, leave the
 * input, compare. The field and the areas hold tenths of a millimetre while the inputs show
 * millimetres, so 500 in the field reads as 50.
 */
#include "props/Frame_LageGroesse.h"

#include "controls/ExtDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/DocumentTestSupport.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace opv {
namespace {

using test::TTestLayout;

// A bare field for the frame to edit, with no parent field or behaviour of its own.
class TLageFeld : public TFeldBasis
{
public:
    explicit TLageFeld(TLayoutBereich *Bereich)
        : TFeldBasis(Bereich, 0, 0, nullptr)
    {
        // The rotation input is usable only for a field that may rotate; the angle test clears
        // this flag and loads again to see the input disabled.
        FCanRotate = true;
    }
};

// Counts every event the frame raises.
struct TLageEreignisse
{
    int Input = 0;
    int Bereich = 0;
    int Abstand = 0;
    int Drehung = 0;
    int Groesse = 0;
    int Lage = 0;
    // Borrowed from the page, and null until the frame reports a new area.
    TLayoutBereich *NeuerBereich = nullptr;
    // Shared by the distance and the rotation event, so it holds the value of whichever came last.
    float Wert = 0;
    // Lets a test rule out every event with one comparison; a new counter has to be added here
    // too.
    int Summe() const { return Input + Bereich + Abstand + Drehung + Groesse + Lage; }
};

// A page of two areas 2100 by 1050 tenths with unequal margins, a field in the upper one, and
// the frame in a window with a second control to leave the inputs towards.
class LageGroesseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registration is global and the layout is a member of the fixture, so TearDown
        // withdraws it before the layout is destroyed.
        SetFeldLayout(&layout);
        seite = layout.AddPage(0);
        oben = seite->GetBereiche(0);
        unten = seite->GetBereiche(1);
        for (TLayoutBereich *bereich : {oben, unten}) {
            // Opposite margins differ so that the middle of the inner rectangle is not the middle
            // of the area: 950 instead of 1050 across, 475 instead of 525 down. Mixing up the two
            // would change the expected numbers.
            bereich->FRndLinks = 100;
            bereich->FRndRechts = 300;
            bereich->FRndOben = 50;
            bereich->FRndUnten = 150;
        }
        // Height comes before width in the last two arguments. The lower area starts at 1050,
        // where the upper one ends.
        oben->SetValues(0, 0, 1050, 2100);
        unten->SetValues(1050, 0, 1050, 2100);
        feld = std::make_unique<TLageFeld>(oben);
        feld->SetWidth(400);
        feld->SetHeight(200);
        feld->SetPosX(400);
        feld->SetPosY(200);

        // The window is the parent of both controls and deletes them, so the fixture keeps plain
        // pointers.
        frame = new TFraLageGroesse(&window);
        anderes = new QLineEdit(&window);
        anderes->setObjectName(QStringLiteral("Anderes"));
        anderes->move(0, frame->height() + 4);
        window.resize(frame->width(), frame->height() + 40);
        frame->OnChangeInput = [this](QObject *) {
            ++ereignisse.Input;
        };
        // Only records the area. A test that finds the field in the new area thus proves that the
        // frame moved it.
        frame->OnBereichChanged = [this](TLayoutBereich *b) {
            ++ereignisse.Bereich;
            ereignisse.NeuerBereich = b;
        };
        frame->OnAbstandChanged = [this](QWidget *, float v) {
            ++ereignisse.Abstand;
            ereignisse.Wert = v;
        };
        frame->OnDrehungChanged = [this](QWidget *, float v) {
            ++ereignisse.Drehung;
            ereignisse.Wert = v;
        };
        // Plays the owner's part: the new size reaches the field through GetInfos, after which the
        // tests read it from the field.
        frame->OnGroesseChanged = [this](QObject *) {
            ++ereignisse.Groesse;
            frame->GetInfos(feld.get());
        };
        // The same for the position, through GetLage. A test that expects no position event
        // therefore also expects an unchanged position in the field.
        frame->OnLageChanged = [this](QObject *) {
            ++ereignisse.Lage;
            frame->GetLage(feld.get());
        };
        // Qt gives keyboard focus only within an active window, and the inputs hand over their
        // value when they lose the focus.
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override { SetFeldLayout(nullptr); }

    // Finds a control by its object name. The check is an EXPECT because gtest's ASSERT macros
    // need a function that returns nothing.
    template<class T> T *Child(const char *name)
    {
        auto *child = frame->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Types into an input without finishing the edit. Selecting everything first makes the keys
    // replace the shown number instead of adding to it; the value is taken over only when Leave
    // follows.
    void Type(const char *input, const QString &text)
    {
        QLineEdit *edit = Child<TFloatInput>(input)->Edit();
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Ends the edit by moving the focus to the neighbouring control, then handles events that were
    // posted on the way.
    void Leave()
    {
        anderes->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Chooses an entry as the user does.
    void Choose(const char *combo, int32_t value)
    {
        auto *box = Child<TDataComboBox>(combo);
        // QComboBox emits activated only for a choice made by the user, so after setting the value
        // the signal is raised by hand.
        box->SetValue(value);
        emit box->activated(box->currentIndex());
    }
    double Value(const char *input) { return Child<TFloatInput>(input)->Value(); }

    // Members go in reverse order of declaration: the window with its frame first, then the field
    // it shows, then the layout the field belongs to.
    TTestLayout layout;
    test::TTestSeite *seite = nullptr;
    TLayoutBereich *oben = nullptr;
    TLayoutBereich *unten = nullptr;
    std::unique_ptr<TLageFeld> feld;
    QWidget window;
    TFraLageGroesse *frame = nullptr;
    QLineEdit *anderes = nullptr;
    TLageEreignisse ereignisse;
};

TEST_F(LageGroesseTest, ShowsMillimetresAndStoresTenthsWhenTheInputIsLeft)
{
    // 1234.5 tenths are 123.45 mm, which needs both decimals and is shown with a decimal comma.
    feld->SetPosX(1234.5f);
    frame->SetFeld(feld.get());
    EXPECT_EQ(frame->FIPosX->Text(), QStringLiteral("123,45"));
    EXPECT_DOUBLE_EQ(frame->FIPosX->Value(), 123.45);

    Type("FIPosX", QStringLiteral("50"));
    // Two keys are typed and each may raise the event, so only a lower limit is checked.
    EXPECT_GE(ereignisse.Input, 1);
    EXPECT_EQ(ereignisse.Lage, 0);
    EXPECT_FLOAT_EQ(feld->PosX(), 1234.5f);
    Leave();
    EXPECT_EQ(ereignisse.Lage, 1);
    EXPECT_FLOAT_EQ(feld->PosX(), 500.0f);
    // GetLage hands over the whole position, so the vertical part must come back unchanged.
    EXPECT_FLOAT_EQ(feld->PosY(), 200.0f);
}

TEST_F(LageGroesseTest, LoadingRaisesNothingAndLeavesTheFieldAsItWas)
{
    // Gathers the stored values in one vector so that a single comparison before and after loading
    // covers them all.
    const auto werte = [this] {
        return std::vector<double> {feld->PosX(),
                                    feld->PosY(),
                                    feld->Width(),
                                    feld->Height(),
                                    feld->FAbstand,
                                    feld->FldAngle(),
                                    double(feld->RelXPos()),
                                    double(feld->RelYPos()),
                                    double(feld->FAutoWidth),
                                    double(feld->FAutoHeight),
                                    double(feld->FFixiert)};
    };
    // Each value set here is meant to make a control move during loading; a control that took its
    // own change for user input would raise an event or write into the field.
    feld->SetRelXPos(rxpRahmenMitte);
    feld->SetRelYPos(rypRahmenUnten);
    feld->FAutoWidth = true;
    feld->FAbstand = 35;
    feld->SetFldAngle(30);
    feld->FFixiert = true;
    const auto vorher = werte();
    // The second argument replaces the label of the distance input. The later load without it has
    // to bring the standard label back.
    frame->SetFeld(feld.get(), QStringLiteral("Innenabstand:"));
    frame->Update();
    // Switching the height group off and on changes the state of its controls, which must not
    // count as an edit either.
    frame->PnHoehe->SetEnabled(false);
    frame->PnHoehe->SetEnabled(true);
    frame->SetFeld(feld.get());
    EXPECT_EQ(ereignisse.Summe(), 0);
    EXPECT_EQ(werte(), vorher);
    EXPECT_TRUE(frame->RBAutoBreite->isChecked());
    EXPECT_FALSE(frame->PnWidth->Enabled());
    EXPECT_TRUE(frame->PnHeight->Enabled());
    EXPECT_TRUE(frame->CBFixiert->isChecked());
    EXPECT_DOUBLE_EQ(frame->FIDrehung->Value(), 30.0);
    EXPECT_DOUBLE_EQ(frame->FIAbstand->Value(), 3.5);
    EXPECT_EQ(frame->LbAbstand->text(), QStringLiteral("Abstand des Textes zum Rand:"));
    // The automatic width is the inner rectangle's: 2100 less 100 and 300.
    EXPECT_DOUBLE_EQ(frame->FIWidth->Value(), 170.0);
}

// One anchoring with the largest distance allowed in each direction, in millimetres; the smallest
// is the same number negated.
struct TLageGrenzenFall
{
    TRelXPos X;
    TRelYpos Y;
    double MaxX;
    double MaxY;
};

// One frame loads the fields one after the other: each load sets the bounds anew.
TEST_F(LageGroesseTest, PositionBoundsFollowTheAreaAndTheAnchoringAtEveryLoad)
{
    // Measured from a middle, a field can move half the area: 2100 tenths across give 105 mm, 1050
    // down give 52.5. The other anchorings allow the full 210 and 105. The cases alternate between
    // half and full, so a bound left over from the previous load shows up.
    const TLageGrenzenFall faelle[] = {
        {rxpRahmenMitte, rypRahmenMitte, 105, 52.5}, {rxpAbsolut, rypAbsolut, 210, 105},
        {rxpRahmenMitte, rypRahmenOben, 105, 105},   {rxpRahmenLinks, rypRahmenMitte, 210, 52.5},
        {rxpRahmenRechts, rypRahmenUnten, 210, 105},
    };
    for (const TLageGrenzenFall &fall : faelle) {
        feld->SetRelXPos(fall.X);
        feld->SetRelYPos(fall.Y);
        frame->SetFeld(feld.get());
        EXPECT_DOUBLE_EQ(frame->FIPosX->Min(), -fall.MaxX) << fall.X;
        EXPECT_DOUBLE_EQ(frame->FIPosX->Max(), fall.MaxX) << fall.X;
        EXPECT_DOUBLE_EQ(frame->FIPosY->Min(), -fall.MaxY) << fall.Y;
        EXPECT_DOUBLE_EQ(frame->FIPosY->Max(), fall.MaxY) << fall.Y;
    }
    // A narrower area in the same frame.
    unten->SetValues(1050, 0, 1050, 1000);
    // The last case left the field anchored to the right, so the full width of 1000 tenths counts
    // and the bound is 100 mm.
    feld->SetBereich(unten);
    frame->SetFeld(feld.get());
    EXPECT_DOUBLE_EQ(frame->FIPosX->Max(), 100.0);
    // The size is limited by the sheet and not by the area, so the narrower area leaves these
    // bounds alone.
    EXPECT_DOUBLE_EQ(frame->FIWidth->Max(), layout.FBreite / 10.0);
    EXPECT_DOUBLE_EQ(frame->FIHeight->Max(), unten->GetBlattHoehe() / 10.0);
    EXPECT_DOUBLE_EQ(frame->FIWidth->Min(), 1.0);
}

// One switch of anchoring, horizontal or vertical.
struct TLageVerankerungFall
{
    bool Horizontal;
    // Whether the size in that direction is automatic before the switch.
    bool Automatisch;
    // An int32_t because it carries a value of either the horizontal or the vertical anchoring
    // enum.
    int32_t Neu;
    double Erwartet; // millimetres in the new anchoring
};

// Runs one test body for both directions on the same page and field as the plain tests.
class AnchoringTest : public LageGroesseTest,
                      public ::testing::WithParamInterface<TLageVerankerungFall>
{
};

// The field sits at 400/200 of the area, 400 by 200 tenths, or as wide or high as the inner
// rectangle (100..1800 across, 50..900 down) when automatic.
TEST_P(AnchoringTest, SwitchingKeepsTheFieldInPlaceAndMakesTheSizeFixed)
{
    const TLageVerankerungFall &fall = GetParam();
    if (fall.Horizontal)
        feld->FAutoWidth = fall.Automatisch;
    else
        feld->FAutoHeight = fall.Automatisch;
    // The flag was written straight to the member, so the rectangle is computed anew before it
    // serves as the reference.
    feld->CalcRects();
    const TGPRectF vorher = feld->WinRect();
    frame->SetFeld(feld.get());

    if (fall.Horizontal)
        Choose("CBRelHPos", fall.Neu);
    else
        Choose("CBRelVPos", fall.Neu);
    // The switch counts as one change of position. The size turns fixed as well, but that raises
    // no size event of its own.
    EXPECT_EQ(ereignisse.Lage, 1);
    EXPECT_EQ(ereignisse.Groesse, 0);
    EXPECT_NEAR(Value(fall.Horizontal ? "FIPosX" : "FIPosY"), fall.Erwartet, 1e-9);
    EXPECT_TRUE((fall.Horizontal ? frame->RBFesteBreite : frame->RBFesteHoehe)->isChecked());
    EXPECT_TRUE((fall.Horizontal ? frame->PnWidth : frame->PnHeight)->Enabled());
    EXPECT_EQ(fall.Horizontal ? int32_t(feld->RelXPos()) : int32_t(feld->RelYPos()), fall.Neu);
    // The position goes through millimetres and a different reference edge on its way back, so the
    // rectangle is compared with a small tolerance. All four values are checked, which includes
    // the direction that was not switched.
    EXPECT_NEAR(feld->WinRect().X, vorher.X, 1e-3);
    EXPECT_NEAR(feld->WinRect().Y, vorher.Y, 1e-3);
    EXPECT_NEAR(feld->WinRect().Width, vorher.Width, 1e-3);
    EXPECT_NEAR(feld->WinRect().Height, vorher.Height, 1e-3);
}

// Expected values are tenths divided by ten. Middle: 400 + 400 / 2 = 600, and 600 - 950 = -350
// gives -35. From the right and the bottom the distance counts inwards: 1800 - 800 = 1000 gives
// 100, while a right edge at 2100 gives 1800 - 2100 = -300, hence -30.
INSTANTIATE_TEST_SUITE_P(
    Anchorings,
    AnchoringTest,
    ::testing::Values(
        // Middle 600 against the inner middle 950.
        TLageVerankerungFall {true, false, rxpRahmenMitte, -35.0},
        // Left edge 400 from the inner left 100; right edge 800 from the inner right 1800.
        TLageVerankerungFall {true, false, rxpRahmenLinks, 30.0},
        TLageVerankerungFall {true, false, rxpRahmenRechts, 100.0},
        // 1700 wide from 400: its right edge 2100 lies 300 beyond the inner right.
        TLageVerankerungFall {true, true, rxpRahmenRechts, -30.0},
        // Middle 300 against 475; bottom 400 from the inner bottom 900.
        TLageVerankerungFall {false, false, rypRahmenMitte, -17.5},
        TLageVerankerungFall {false, false, rypRahmenUnten, 50.0},
        // 850 high from 200: its bottom 1050 lies 150 below the inner bottom.
        TLageVerankerungFall {false, true, rypRahmenUnten, -15.0}));

TEST_F(LageGroesseTest, AutomaticWidthCentresTheFieldAndAutomaticHeightCentresItVertically)
{
    frame->SetFeld(feld.get());
    ASSERT_TRUE(frame->RBFesteBreite->isChecked());
    // Choosing the automatic width also sets the anchoring to the middle with distance 0. That is
    // reported as one size change, with no position event beside it.
    frame->RBAutoBreite->click();
    EXPECT_EQ(ereignisse.Groesse, 1);
    EXPECT_EQ(ereignisse.Lage, 0);
    EXPECT_EQ(frame->CBRelHPos->Value(), rxpRahmenMitte);
    EXPECT_DOUBLE_EQ(Value("FIPosX"), 0.0);
    EXPECT_FALSE(frame->PnWidth->Enabled());
    EXPECT_DOUBLE_EQ(Value("FIWidth"), 170.0);
    EXPECT_TRUE(feld->FAutoWidth);
    // The field now fills the inner rectangle across, from the left margin 100 over 2100 - 100 -
    // 300 = 1700.
    EXPECT_FLOAT_EQ(feld->WinRect().X, 100.0f);
    EXPECT_FLOAT_EQ(feld->WinRect().Width, 1700.0f);
    // The height stays as it was.
    EXPECT_FALSE(feld->FAutoHeight);
    EXPECT_FLOAT_EQ(feld->WinRect().Y, 200.0f);

    frame->RBAutoHoehe->click();
    EXPECT_EQ(ereignisse.Groesse, 2);
    EXPECT_EQ(frame->CBRelVPos->Value(), rypRahmenMitte);
    // The same downwards: top margin 50, height 1050 - 50 - 150 = 850.
    EXPECT_FLOAT_EQ(feld->WinRect().Y, 50.0f);
    EXPECT_FLOAT_EQ(feld->WinRect().Height, 850.0f);

    // A position away from the middle makes the width fixed again.
    Type("FIPosX", QStringLiteral("10"));
    // An automatic width belongs to distance 0 from the middle, so 10 mm cannot go with it.
    Leave();
    EXPECT_TRUE(frame->RBFesteBreite->isChecked());
    EXPECT_TRUE(frame->PnWidth->Enabled());
    EXPECT_EQ(ereignisse.Lage, 1);
}

// The anchoring change leaves the field automatic until the size is taken over; the typed size
// must then win over the automatic one.
TEST_F(LageGroesseTest, AWidthTypedAfterAnAnchoringChangeIsTheFieldsWidth)
{
    feld->FAutoWidth = true;
    feld->CalcRects();
    frame->SetFeld(feld.get());
    Choose("CBRelHPos", rxpRahmenLinks);
    Type("FIWidth", QStringLiteral("50"));
    Leave();
    // The left edge was 400 and the inner left is 100, so the switch keeps a distance of 300.
    // Shrinking the width from 1700 to 500 must leave that edge at 400.
    EXPECT_EQ(ereignisse.Groesse, 1);
    EXPECT_FALSE(feld->FAutoWidth);
    EXPECT_FLOAT_EQ(feld->Width(), 500.0f);
    EXPECT_FLOAT_EQ(feld->WinRect().Width, 500.0f);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 400.0f);
}

TEST_F(LageGroesseTest, WithTheHeightDisabledTheHeightFollowsTheWidthAsASquare)
{
    // Disabling the height group before loading tells the frame that the height is not chosen
    // separately.
    frame->PnHoehe->SetEnabled(false);
    frame->SetFeld(feld.get());
    frame->RBAutoBreite->click();
    EXPECT_EQ(ereignisse.Groesse, 1);
    EXPECT_TRUE(frame->RBAutoHoehe->isChecked());
    // The inner rectangle is 1700 by 850: the square takes the shorter side.
    EXPECT_DOUBLE_EQ(Value("FIWidth"), 85.0);
    EXPECT_DOUBLE_EQ(Value("FIHeight"), 85.0);
    EXPECT_FALSE(frame->PnHeight->Enabled());
    EXPECT_TRUE(feld->FAutoWidth);
    EXPECT_TRUE(feld->FAutoHeight);

    // The height turns fixed together with the width, but its input stays locked because the
    // height group is still disabled.
    frame->RBFesteBreite->click();
    EXPECT_EQ(ereignisse.Groesse, 2);
    EXPECT_TRUE(frame->RBFesteHoehe->isChecked());
    EXPECT_FALSE(frame->PnHeight->Enabled());
    EXPECT_FALSE(feld->FAutoHeight);

    frame->PnHoehe->SetEnabled(true);
    // With a fixed height and the group enabled again, nothing is left to lock the input.
    EXPECT_TRUE(frame->PnHeight->Enabled());
}

TEST_F(LageGroesseTest, ZeroWidthReportsTheRangeFromOneToTheSheetWidth)
{
    frame->SetFeld(feld.get());
    QString titel;
    QString text;
    // The answer is prepared before the input is left, because the message appears as a result of
    // leaving it. The callback keeps the texts and closes the window.
    test::Answer(*frame->MsgRangeError, [&](TExtDlgWindow &w) {
        titel = w.windowTitle();
        text = w.ShownText;
        w.done(mrOk);
    });
    Type("FIWidth", QStringLiteral("0"));
    Leave();
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 1,00 und 297,00 liegen!")))
        << text.toStdString();
    // The rejected 0 never gets to the field, which keeps its 400 tenths.
    EXPECT_EQ(ereignisse.Groesse, 0);
    EXPECT_FLOAT_EQ(feld->Width(), 400.0f);
}

// Pinning changes the document, so it must reach the owner as a change it records.
TEST_F(LageGroesseTest, FixiertWritesTheFieldAndRaisesAPositionChange)
{
    frame->SetFeld(feld.get());
    // Each click flips the flag and counts as a position change of its own.
    frame->CBFixiert->click();
    EXPECT_TRUE(feld->FFixiert);
    EXPECT_EQ(ereignisse.Lage, 1);
    frame->CBFixiert->click();
    EXPECT_FALSE(feld->FFixiert);
    EXPECT_EQ(ereignisse.Lage, 2);
}

TEST_F(LageGroesseTest, AngleButtonsRotationAndDistanceHandTheirValues)
{
    frame->SetFeld(feld.get());
    // Angles beyond 180 are handed over as negative ones: 270 becomes -90 and 315 becomes -45. The
    // button for 0 comes last so that every click changes the angle, the first one included.
    const std::pair<QPushButton *, float> knoepfe[] = {
        {frame->BtnGrad045, 45},  {frame->BtnGrad090, 90},  {frame->BtnGrad180, 180},
        {frame->BtnGrad270, -90}, {frame->BtnGrad315, -45}, {frame->BtnGrad000, 0},
    };
    int n = 0;
    for (const auto &[knopf, grad] : knoepfe) {
        knopf->click();
        EXPECT_EQ(ereignisse.Drehung, ++n);
        EXPECT_FLOAT_EQ(ereignisse.Wert, grad);
        EXPECT_DOUBLE_EQ(frame->FIDrehung->Value(), grad);
    }
    Type("FIAbstand", QStringLiteral("2,5"));
    Leave();
    EXPECT_EQ(ereignisse.Abstand, 1);
    // The event carries tenths: 2.5 mm arrive as 25, replacing the 0 left by the last angle
    // button.
    EXPECT_FLOAT_EQ(ereignisse.Wert, 25.0f);

    // The frame is loaded again so that it takes notice of the cleared flag.
    feld->FCanRotate = false;
    frame->SetFeld(feld.get());
    EXPECT_FALSE(frame->FIDrehung->isEnabled());
}

TEST_F(LageGroesseTest, ChoosingTheOtherAreaMovesTheFieldThere)
{
    frame->SetFeld(feld.get());
    EXPECT_EQ(frame->CBBereich->count(), 2);
    EXPECT_TRUE(frame->CBBereich->isEnabled());
    // Each entry carries its area as data, and loading selects the area the field is in.
    EXPECT_EQ(frame->CBBereich->Data(), oben);
    auto *box = frame->CBBereich;
    box->SetData(unten);
    emit box->activated(box->currentIndex());
    // The handler does not touch the field, so this move is the frame's own work.
    EXPECT_EQ(feld->Bereich(), unten);
    EXPECT_EQ(ereignisse.Bereich, 1);
    EXPECT_EQ(ereignisse.NeuerBereich, unten);
}

TEST_F(LageGroesseTest, AnchoringListsNameEachAnchoringWithItsValue)
{
    const std::pair<const char *, int32_t> horizontal[] = {
        {"von der linken Rand-Markierung", rxpRahmenLinks},
        {"von der Mitte der Rand-Markierung", rxpRahmenMitte},
        {"von der rechten Rand-Markierung", rxpRahmenRechts},
        {"Absolute Position im Bereich", rxpAbsolut},
    };
    const std::pair<const char *, int32_t> vertikal[] = {
        {"von der oberen Rand-Markierung", rypRahmenOben},
        {"von der Mitte der Rand-Markierung", rypRahmenMitte},
        {"von der unteren Rand-Markierung", rypRahmenUnten},
        {"Absolute Position im Bereich", rypAbsolut},
    };
    // The loop below reads four entries from each list, so a different count ends the test here.
    ASSERT_EQ(frame->CBRelHPos->count(), 4);
    ASSERT_EQ(frame->CBRelVPos->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame->CBRelHPos->itemText(i), QString::fromUtf8(horizontal[i].first));
        EXPECT_EQ(frame->CBRelHPos->GetValues(i), horizontal[i].second);
        EXPECT_EQ(frame->CBRelVPos->itemText(i), QString::fromUtf8(vertikal[i].first));
        EXPECT_EQ(frame->CBRelVPos->GetValues(i), vertikal[i].second);
    }
}

TEST_F(LageGroesseTest, TheFrameFitsThePanel)
{
    EXPECT_LE(frame->width(), 400);
    // A layout that asks the frame for its preferred size has to get the size it was built with.
    EXPECT_EQ(frame->sizeHint(), frame->size());
    EXPECT_EQ(frame->objectName(), QStringLiteral("FraLageGroesse"));
}

} // namespace
} // namespace opv
