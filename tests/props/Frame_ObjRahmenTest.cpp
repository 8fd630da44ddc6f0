// The frame field frame: loading shows and writes nothing, the line and pattern lists keep their
// selection through adding, inserting, removing and dragging, lists without records disable
// their inputs, the inputs and record editors write into the selected record, and the page
// change sets the kind and tells the inner fill frame.
#include "props/Frame_ObjRahmen.h"

#include "FrameTestSupport.h"

#include "base/Basics.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/GPMusterBox.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GPTextures.h"
#include "props/Frame_InnerFuellung.h"
#include "props/RahmenGrid.h"
#include "support/MouseEvents.h"
#include "support/TestEnvironment.h"
#include "text/FontInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Only thickness, colour and opacity differ from a new line; gap, corner kind and corner size keep
// the values of NeueLinie. Thickness is in tenths of a millimetre, so 10 appears as 1.0 in the
// input.
TRLinienInfo Linie(int32_t Dicke, TColor Farbe = 0, uint8_t Alpha = 255)
{
    TRLinienInfo linie = NeueLinie();
    linie.rliDicke = Dicke;
    linie.rliFarbe = Farbe;
    linie.rliAlpha = Alpha;
    return linie;
}

TRMusterInfo Muster(int32_t Dicke)
{
    TRMusterInfo muster = NeuesMuster();
    muster.rmiDicke = Dicke;
    return muster;
}

// Reduces the line list to its thicknesses. The tests give their lines different thicknesses, so
// one comparison shows which records are left and in which order.
std::vector<int32_t> Dicken(const TFeldRahmen &Feld)
{
    std::vector<int32_t> dicken;
    for (const TRLinienInfo &linie : Feld.LinienInfos())
        dicken.push_back(linie.rliDicke);
    return dicken;
}

// Enters a value the way a user does. Selecting everything first makes the keys replace the old
// text instead of adding to it, and calling EditExit directly takes the value over without the
// focus having to move to another control.
void Tippe(TCustomInput &Input, const QString &Text)
{
    QLineEdit *edit = Input.Edit();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, Text);
    Input.EditExit();
}

// Holds the field, the inner fill frame and the frame under test. Feld and Innen are declared
// before Frame, which gets pointers to both, so they are destroyed after it. Each test first
// adjusts Feld and then calls Lade, because the frame shows what the field holds at that moment.
class FraObjRahmenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handlers are connected before any test calls Lade. Notifications raised by loading
        // would therefore show up in the counters.
        Frame.OnRahmenChanged = Changes.Handler();
        Frame.OnInputChanged = Inputs.Handler();
        Frame.OnHelpContext = [this](QObject *, int32_t Help) {
            Hilfe.push_back(Help);
        };
        Feld.LinienInfos() = {Linie(10), Linie(20), Linie(30)};
        Feld.MusterInfos() = {Muster(2), Muster(4)};
    }
    // May be called again to load a changed field into the same frame. The window is made active
    // because Qt gives the keyboard focus only to controls of the active window, and Tippe relies
    // on that focus.
    void Lade()
    {
        Frame.SetInfos(&Feld, &Innen);
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }

    TFeldRahmen Feld {nullptr, nullptr, 0, 0};
    TFraInnereFuellung Innen;
    TFraObjRahmen Frame;
    test::TFrameEventCount Changes;
    test::TFrameEventCount Inputs;
    // The help numbers reported by the frame, in the order they arrived.
    std::vector<int32_t> Hilfe;
};

TEST_F(FraObjRahmenTest, EveryControlCarriesItsName)
{
    const std::pair<const char *, QObject *> controls[] = {
        {"PCRahmen", Frame.PCRahmen},
        {"DGLinien", Frame.DGLinien},
        {"BtnLinieHinzu", Frame.BtnLinieHinzu},
        {"BtnLinieEinfuegen", Frame.BtnLinieEinfuegen},
        {"BtnLinieEntfernen", Frame.BtnLinieEntfernen},
        {"FILinienDicke", Frame.FILinienDicke},
        {"CBLinienFarbe", Frame.CBLinienFarbe},
        {"FILinienAbstand", Frame.FILinienAbstand},
        {"CBEcken", Frame.CBEcken},
        {"FILinienGroesse", Frame.FILinienGroesse},
        {"FIRahmenBreite", Frame.FIRahmenBreite},
        {"MBRahmenMuster", Frame.MBRahmenMuster},
        {"CBSymbolGroesse", Frame.CBSymbolGroesse},
        {"IIVerkleinerung", Frame.IIVerkleinerung},
        {"BtnZeichen", Frame.BtnZeichen},
        {"BtnGrafikH", Frame.BtnGrafikH},
        {"CBVertikalAnders", Frame.CBVertikalAnders},
        {"DGMuster", Frame.DGMuster},
        {"BtnFarbverlauf", Frame.BtnFarbverlauf},
        {"BtnMusterAendern", Frame.BtnMusterAendern},
    };
    // The search by name has to return the very same object, so a second child with the same name
    // found earlier would fail as well. The null check comes first, since a missing control would
    // otherwise equal a failed search.
    for (const auto &[name, control] : controls) {
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(Frame.findChild<QObject *>(QLatin1String(name)), control) << name;
    }
    // The order of the tabs matters to the other tests, which select pages by index: 1 is the
    // picture page, 2 the symbol page and 3 the pattern page.
    const QStringList seiten {QStringLiteral("Linien-Rahmen"), QStringLiteral("Bilder-Rahmen"),
                              QStringLiteral("Symbol-Rahmen"), QStringLiteral("Muster-Rahmen")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Frame.PCRahmen->tabText(i), seiten[i]);
}

TEST_F(FraObjRahmenTest, LoadingShowsTheKindsPageAndWritesNothing)
{
    Feld.SetRahmenType(rtMuster);
    Feld.SetSMinGroesse(70);
    Feld.SetSVarGroesse(rsvIKleiner);
    // A clone taken before loading is the reference for the comparisons below.
    TFeldRahmen vorher(Feld, TFeldBasis::ckClone);
    Lade();
    EXPECT_EQ(Frame.PCRahmen->currentIndex(), 3);
    EXPECT_EQ(Frame.HelpContext(), 180);
    EXPECT_EQ(Frame.LinienIndex(), 0);
    EXPECT_EQ(Frame.MusterIndex(), 0);
    EXPECT_DOUBLE_EQ(Frame.FILinienDicke->Value(), 1.0);
    // The input shows the reduction, while the field stores the remaining size: 100 - 70 = 30. It
    // is enabled because the size variation set above is one that shrinks.
    EXPECT_EQ(Frame.IIVerkleinerung->Value(), 30);
    EXPECT_TRUE(Frame.IIVerkleinerung->isEnabled());
    EXPECT_EQ(Changes.Count + Inputs.Count, 0);
    // The help number is already 180, but loading does not report it through the handler; only a
    // later page change does.
    EXPECT_TRUE(Hilfe.empty());
    EXPECT_EQ(Feld.LinienInfos(), vorher.LinienInfos());
    EXPECT_EQ(Feld.MusterInfos(), vorher.MusterInfos());
    EXPECT_EQ(Feld.RahmenType(), rtMuster);
    // Leaving every input untouched writes nothing either.
    for (TCustomInput *input : Frame.findChildren<TCustomInput *>()) {
        // Entering and leaving an input runs its takeover code with the text unchanged. A value
        // rewritten from its displayed form would show up in the counter or in the comparison of
        // the lines.
        input->Edit()->setFocus();
        input->EditExit();
    }
    EXPECT_EQ(Changes.Count, 0);
    EXPECT_EQ(Feld.LinienInfos(), vorher.LinienInfos());
}

// Each step on three lines of 1.0, 2.0 and 3.0 mm: the row clicked first, the button, the
// thicknesses afterwards and the row selected.
TEST_F(FraObjRahmenTest, AddInsertAndRemoveKeepTheSelectionWhereTheUserExpectsIt)
{
    // One step of the table. Zeile and Auswahl are record indices counted from 0, and Auswahl
    // indexes the list as it is after the step.
    struct TFall
    {
        const char *Name;
        int32_t Zeile;
        // A pointer to a member lets the table name the button without needing a frame object.
        QPushButton *TFraObjRahmen::*Knopf;
        std::vector<int32_t> Dicken;
        int32_t Auswahl;
    };
    // Removing the last record moves the selection up to the new last one, while removing the
    // first keeps index 0, which is now the former second line. Inserting puts a default line of
    // thickness 2 before the selected one and selects it. Adding appends at the end, whatever was
    // selected, here at index 3.
    const TFall faelle[] = {
        {"remove the last", 2, &TFraObjRahmen::BtnLinieEntfernen, {10, 20}, 1},
        {"remove the first", 0, &TFraObjRahmen::BtnLinieEntfernen, {20, 30}, 0},
        {"insert at line 2", 1, &TFraObjRahmen::BtnLinieEinfuegen, {10, 2, 20, 30}, 1},
        {"add", 0, &TFraObjRahmen::BtnLinieHinzu, {10, 20, 30, 2}, 3},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Every case starts again from the same three lines, because the step before has changed
        // the list.
        Feld.LinienInfos() = {Linie(10), Linie(20), Linie(30)};
        Lade();
        Changes.Count = 0;
        // Row 0 of the grid holds no record, so record n is found in row n + 1.
        const QRect zeile = Frame.DGLinien->CellRect(1, fall.Zeile + 1);
        test::ClickAt(*Frame.DGLinien->viewport(), zeile.center());
        ASSERT_EQ(Frame.LinienIndex(), fall.Zeile);
        (Frame.*fall.Knopf)->click();
        EXPECT_EQ(Dicken(Feld), fall.Dicken);
        EXPECT_EQ(Frame.LinienIndex(), fall.Auswahl);
        EXPECT_EQ(Frame.DGLinien->Selected(), fall.Auswahl);
        EXPECT_EQ(Frame.DGLinien->RecordCount(), int32_t(fall.Dicken.size()));
        // The input must follow the new selection: after inserting, record 1 has thickness 2 and
        // the input shows 0.2.
        EXPECT_DOUBLE_EQ(Frame.FILinienDicke->Value(), fall.Dicken[size_t(fall.Auswahl)] / 10.0);
        // The counter was reset before the row was clicked, so selecting the row and pressing the
        // button together make exactly one notification.
        EXPECT_EQ(Changes.Count, 1);
    }
}

TEST_F(FraObjRahmenTest, NewRecordsStartWithTheDefaults)
{
    Lade();
    Frame.BtnLinieHinzu->click();
    // This refers into the field's own line list. It stays valid below because the next button
    // adds to the pattern list, not to this one.
    const TRLinienInfo &linie = Feld.LinienInfos().back();
    EXPECT_EQ(linie.rliFarbe, 0u);
    EXPECT_EQ(linie.rliAlpha, 255);
    EXPECT_EQ(linie.rliDicke, 2);
    EXPECT_EQ(linie.rliAbstand, 4);
    EXPECT_EQ(linie.rliTyp, rltEckig);
    EXPECT_EQ(linie.rliDelta, 20);
    Frame.BtnMusterHinzu->click();
    const TRMusterInfo &m = Feld.MusterInfos().back();
    EXPECT_EQ(m.rmiType, rmType1);
    EXPECT_EQ(m.rmiAbstand, 50);
    EXPECT_EQ(m.rmiHoeheO, 25);
    EXPECT_EQ(m.rmiHoeheU, 25);
    EXPECT_EQ(m.rmiLaenge, 100);
    // The five section lengths together fill the whole, whatever their single values are.
    EXPECT_EQ(m.rmiAbschnittA + m.rmiAbschnittC + m.rmiAbschnittE + m.rmiAbschnittG
                  + m.rmiAbschnittI,
              100);
    EXPECT_FALSE(m.rmiColored);
    EXPECT_TRUE(m.rmiOszilated);
    EXPECT_EQ(m.rmiColorWidth, 100);
    // The low byte of a colour is red, so these are 0x0000FF red, 0x00FFFF yellow and 0x008000
    // green.
    EXPECT_EQ(m.rmiColors, (TColors {255, 65535, 32768}));
    // Two patterns were there before, so the added one has index 2 and is selected at once.
    EXPECT_EQ(Frame.MusterIndex(), 2);
}

TEST_F(FraObjRahmenTest, DraggingARowMovesItsRecord)
{
    Lade();
    const QPoint von = Frame.DGLinien->CellRect(1, 1).center();
    const QPoint nach = Frame.DGLinien->CellRect(1, 3).center();
    QWidget &vp = *Frame.DGLinien->viewport();
    // The move event names no button as its cause but reports the left one as held, as Qt does for
    // a real drag.
    test::SendMouse(vp, QEvent::MouseButtonPress, von, Qt::LeftButton, Qt::LeftButton);
    test::SendMouse(vp, QEvent::MouseMove, nach, Qt::NoButton, Qt::LeftButton);
    test::SendMouse(vp, QEvent::MouseButtonRelease, nach, Qt::LeftButton, Qt::NoButton);
    // The first record lands at the place of the third and the others move up: 10, 20, 30 becomes
    // 20, 30, 10. The selection goes along with the dragged record to index 2, and the whole drag
    // is one change.
    EXPECT_EQ(Dicken(Feld), (std::vector<int32_t> {20, 30, 10}));
    EXPECT_EQ(Frame.LinienIndex(), 2);
    EXPECT_EQ(Changes.Count, 1);
}

// A file may hold a frame without line or pattern records: nothing is selected, the inputs are
// off, removing and inserting are off, adding makes the first record.
TEST_F(FraObjRahmenTest, ListsWithoutRecordsDisableTheirInputs)
{
    Feld.LinienInfos().clear();
    Feld.MusterInfos().clear();
    Lade();
    EXPECT_EQ(Frame.LinienIndex(), -1);
    EXPECT_EQ(Frame.MusterIndex(), -1);
    EXPECT_FALSE(Frame.PnLinie->Enabled());
    EXPECT_FALSE(Frame.FILinienDicke->isEnabled());
    EXPECT_FALSE(Frame.PnMuster->Enabled());
    EXPECT_FALSE(Frame.BtnFarbverlauf->isEnabled());
    // Inserting needs a record to insert before and removing needs one to take away, so these four
    // are off. The two adding buttons are the way out of the empty state.
    for (QPushButton *aus : {Frame.BtnLinieEinfuegen, Frame.BtnLinieEntfernen,
                             Frame.BtnMusterEinfuegen, Frame.BtnMusterEntfernen})
        EXPECT_FALSE(aus->isEnabled()) << aus->objectName().toStdString();
    // A click on the empty grid selects nothing.
    test::ClickAt(*Frame.DGLinien->viewport(), QPoint(100, 40));
    EXPECT_EQ(Frame.LinienIndex(), -1);

    Frame.BtnLinieHinzu->click();
    EXPECT_EQ(Feld.LinienInfos().size(), 1u);
    EXPECT_EQ(Frame.LinienIndex(), 0);
    EXPECT_TRUE(Frame.PnLinie->Enabled());
    EXPECT_TRUE(Frame.BtnLinieEinfuegen->isEnabled());
    // One record cannot be removed.
    EXPECT_FALSE(Frame.BtnLinieEntfernen->isEnabled());
    // With a second line there is one to spare, and removing becomes possible.
    Frame.BtnLinieHinzu->click();
    EXPECT_TRUE(Frame.BtnLinieEntfernen->isEnabled());
    Frame.BtnMusterHinzu->click();
    EXPECT_TRUE(Frame.PnMuster->Enabled());
    // Two lines and one pattern were added. The click on the empty grid is not in the count.
    EXPECT_EQ(Changes.Count, 3);
}

TEST_F(FraObjRahmenTest, InputsWriteIntoTheSelectedRecord)
{
    Lade();
    // Selects the second line, record 1, so that a write into the wrong record can be told apart
    // from a write into the first.
    test::ClickAt(*Frame.DGLinien->viewport(), Frame.DGLinien->CellRect(1, 2).center());
    // The input takes millimetres with a decimal comma and the record holds tenths: "0,3" is
    // stored as 3. The corner size below works alike, "12,5" becoming 125.
    Tippe(*Frame.FILinienDicke, QStringLiteral("0,3"));
    EXPECT_EQ(Feld.LinienInfos()[1].rliDicke, 3);
    Tippe(*Frame.FILinienGroesse, QStringLiteral("12,5"));
    EXPECT_EQ(Feld.LinienInfos()[1].rliDelta, 125);
    EXPECT_EQ(Feld.LinienInfos()[0].rliDicke, 10);
    EXPECT_GE(Inputs.Count, 1);
    // How often typing notifies is left open here, with only a lower bound. The count is kept so
    // that the corner choice can be checked for exactly one more.
    const int aenderungen = Changes.Count;
    EXPECT_GE(aenderungen, 2);
    const int32_t konkav = rltKonkavRund4;
    // The corner list has its own order, so the entry is looked up by the kind attached to it and
    // not by position.
    test::ChooseFrameEntry(
        *Frame.CBEcken,
        Frame.CBEcken->Items().IndexOfObject(reinterpret_cast<void *>(intptr_t(konkav))));
    EXPECT_EQ(Feld.LinienInfos()[1].rliTyp, konkav);
    EXPECT_EQ(Changes.Count, aenderungen + 1);
    {
        // The answer is given as alpha, red, green, blue: 0x80 is the opacity and FF the red part.
        // The record keeps them apart, with opacity 0x80 and colour 0x0000FF, where red is the low
        // byte. The answer object has to live until the click is done, hence the block.
        test::TFrameColorAnswer antwort(0x80FF0000u);
        Frame.CBLinienFarbe->BtnClick();
    }
    EXPECT_EQ(Feld.LinienInfos()[1].rliFarbe, TColor(0x0000FF));
    EXPECT_EQ(Feld.LinienInfos()[1].rliAlpha, 0x80);

    Frame.PCRahmen->setCurrentIndex(2);
    // The reduction has a meaning only when the symbol sizes vary. The field still has its initial
    // variation, so the input is off until a shrinking one is chosen.
    EXPECT_FALSE(Frame.IIVerkleinerung->isEnabled());
    test::ChooseFrameEntry(*Frame.CBSymbolGroesse, rsvKleiner);
    EXPECT_EQ(Feld.SVarGroesse(), rsvKleiner);
    EXPECT_TRUE(Frame.IIVerkleinerung->isEnabled());
    // A reduction of 30 percent is stored as the smallest size: 100 - 30 = 70.
    Tippe(*Frame.IIVerkleinerung, QStringLiteral("30"));
    EXPECT_EQ(Feld.SMinGroesse(), 70);
    Tippe(*Frame.FISymbolAbstand, QStringLiteral("2,5"));
    EXPECT_EQ(Feld.SMinAbstand(), 25);
    Frame.RBRahmenAnpassen->click();
    EXPECT_TRUE(Feld.SFixAbstand());
}

TEST_F(FraObjRahmenTest, TheCornerListShowsTheKindsInItsOwnOrder)
{
    ASSERT_EQ(Frame.CBEcken->count(), 17);
    // Not a plain numbering: rltKonkavEcke3 comes before rltKonkavEcke2, and rltKonkavRund4 stands
    // between 1 and 2. The value attached to an entry is therefore the only way from its position
    // to its kind.
    const int32_t folge[]
        = {rltEckig,        rltSchraeg,      rltRund,          rltKonkavEcke1,   rltKonkavEcke3,
           rltKonkavEcke2,  rltKonkavRund1,  rltKonkavRund4,   rltKonkavRund2,   rltKonkavRund3,
           rltKonkavRund5,  rltKonkavRund6,  rltKonvexQuadrat, rltKonkavKreis90, rltKonvexKreis1,
           rltKonvexKreis2, rltKonvexKreis90};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(Frame.CBEcken->GetValues(i), folge[i]) << i;
}

TEST_F(FraObjRahmenTest, PageChangeSetsTheKindAndLocksTheInnerFill)
{
    Feld.SetRahmenType(rtSymbol);
    Feld.SetFuellungInnen(false);
    // The inner fill frame gets the field itself before the other frame is loaded, so its check
    // box shows the field's state, off and enabled, when the page changes.
    Innen.SetInfos(&Feld);
    Lade();
    EXPECT_TRUE(Innen.CBFuellInnen->isEnabled());
    EXPECT_FALSE(Innen.CBFuellInnen->isChecked());
    // A picture frame forces the inner fill: the box is ticked and locked. Going back to the lines
    // unlocks it.
    Frame.PCRahmen->setCurrentIndex(1);
    EXPECT_EQ(Feld.RahmenType(), rtBild);
    EXPECT_TRUE(Innen.CBFuellInnen->isChecked());
    EXPECT_FALSE(Innen.CBFuellInnen->isEnabled());
    // One entry means that loading reported no help number and the page change reported exactly
    // one.
    EXPECT_EQ(Hilfe, (std::vector<int32_t> {106}));
    EXPECT_EQ(Changes.Count, 1);
    Frame.PCRahmen->setCurrentIndex(0);
    EXPECT_EQ(Feld.RahmenType(), rtLinien);
    EXPECT_TRUE(Innen.CBFuellInnen->isEnabled());
    EXPECT_EQ(Hilfe.back(), 86);
}

TEST_F(FraObjRahmenTest, ASingleColourAfterAColourRunSwitchesTheRunOff)
{
    // The pattern starts with a colour run, so that taking a single colour has a run to switch
    // off.
    Feld.MusterInfos()[0].rmiColored = true;
    Lade();
    {
        // Opaque blue, with blue in the low byte of the answer. In the record blue is the high
        // byte, so it arrives as 0xFF0000.
        test::TFrameColorAnswer antwort(0xFF0000FFu);
        Frame.CBMusterFarbe->BtnClick();
    }
    EXPECT_FALSE(Feld.MusterInfos()[0].rmiColored);
    EXPECT_EQ(Feld.MusterInfos()[0].rmiFarbe, TColor(0xFF0000));
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(FraObjRahmenTest, RecordEditorsWorkOnACopyAndWriteOnlyWhenTakenOver)
{
    Lade();
    // Both dialog replacements capture this by reference, so changing it later switches them from
    // cancel to accept without installing them again.
    bool annehmen = false;
    // The values are changed even when the dialog is cancelled. If the frame passed its record
    // directly instead of a copy, the cancelled round would already alter the field.
    Frame.FarbenDlgExecute = [&](TColors &Farben, int32_t &Laenge, bool &Osz) {
        Farben = {0x0000FF, 0x00FF00};
        Laenge = 40;
        Osz = false;
        return annehmen;
    };
    Frame.MusterDlgExecute = [&](TRMusterInfo &M) {
        M.rmiLaenge = 333;
        return annehmen;
    };
    // A copy by value, since a reference would change together with the field and the comparison
    // would prove nothing.
    const TRMusterInfo vorher = Feld.MusterInfos()[0];
    Frame.BtnFarbverlauf->click();
    Frame.BtnMusterAendern->click();
    EXPECT_EQ(Feld.MusterInfos()[0], vorher);
    EXPECT_EQ(Changes.Count, 0);
    annehmen = true;
    Frame.BtnFarbverlauf->click();
    Frame.BtnMusterAendern->click();
    const TRMusterInfo &m = Feld.MusterInfos()[0];
    EXPECT_TRUE(m.rmiColored);
    EXPECT_EQ(m.rmiColors, (TColors {0x0000FF, 0x00FF00}));
    EXPECT_EQ(m.rmiColorWidth, 40);
    EXPECT_FALSE(m.rmiOszilated);
    EXPECT_EQ(m.rmiLaenge, 333);
    // One change for each accepted editor. The second one also leaves the first one's colours in
    // place, as the checks above see both results in the same record.
    EXPECT_EQ(Changes.Count, 2);
}

// The character dialog reports even when cancelled, and the label shows the character.
TEST_F(FraObjRahmenTest, TheCharacterButtonAlwaysNotifies)
{
    Feld.SFontChar().rsfChar = u'A';
    Lade();
    int geoeffnet = 0;
    // The first call cancels and changes nothing, the second sets 'B' and accepts. The change
    // counter has to rise both times, while the label changes only after the second.
    Frame.ZeichenDlgExecute = [&](TRSFontChar &Z) {
        ++geoeffnet;
        if (geoeffnet == 2)
            Z.rsfChar = u'B';
        return geoeffnet == 2;
    };
    EXPECT_EQ(Frame.LblZeichen->text(), QStringLiteral("A"));
    Frame.BtnZeichen->click();
    EXPECT_EQ(Changes.Count, 1);
    Frame.BtnZeichen->click();
    EXPECT_EQ(Frame.LblZeichen->text(), QStringLiteral("B"));
    EXPECT_EQ(Changes.Count, 2);
}

void RahmenPut32(QByteArray &Bytes, uint32_t Wert)
{
    char roh[4];
    qToLittleEndian(Wert, roh);
    Bytes.append(roh, 4);
}

// A small EMF by the documented record layout: header, a rectangle, end of file.
QByteArray RahmenEmf(uint32_t Rechts = 30)
{
    QByteArray koerper;
    for (uint32_t wort : {43u, 24u, 2u, 2u, Rechts, 20u})
        RahmenPut32(koerper, wort);
    for (uint32_t wort : {14u, 20u, 0u, 16u, 20u})
        RahmenPut32(koerper, wort);
    QByteArray kopf;
    // These 22 words are exactly the 88 bytes that the second word announces. When a word is added
    // or removed, both the size and the sum further down have to follow.
    for (uint32_t wort : {1u,
                          88u,
                          0u,
                          0u,
                          39u,
                          29u,
                          0u,
                          0u,
                          1058u,
                          794u,
                          0x464D4520u,
                          0x10000u,
                          uint32_t(88 + koerper.size()),
                          3u,
                          1u,
                          0u,
                          0u,
                          0u,
                          1920u,
                          1080u,
                          508u,
                          286u})
        RahmenPut32(kopf, wort);
    return kopf + koerper;
}

TEST_F(FraObjRahmenTest, SymbolPicturesComeFromMetafilesOnly)
{
    QTemporaryDir ordner;
    const QString emf = ordner.filePath(QStringLiteral("stern.emf"));
    // This file also ends in .emf but holds 200 letters, so it is the content and not the name
    // that gets it refused.
    const QString falsch = ordner.filePath(QStringLiteral("kaputt.emf"));
    for (const auto &[datei, inhalt] :
         {std::pair {emf, RahmenEmf()}, std::pair {falsch, QByteArray(200, 'x')}}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Set before loading, so the frame opens with the picture controls enabled. The size inputs
    // stay off because there is no picture yet.
    Feld.SetSymbolArt(rsaEMFImage);
    Lade();
    EXPECT_TRUE(Frame.PnGrafik->Enabled());
    EXPECT_FALSE(Frame.PnGroesseH->Enabled());
    EXPECT_FALSE(Frame.BtnGrafikV->isEnabled());
    EXPECT_EQ(Frame.CBSpiegeln->text(), QStringLiteral("Symbole spiegeln"));

    // A file without a picture gets a German message and changes nothing.
    Frame.SymbolDateiFrage = [&](QWidget *, const QString &) {
        return falsch;
    };
    bool gemeldet = false;
    // The message box keeps the click below from returning, so the timer is started first and
    // fires inside the event loop of the box. It reads the title and closes the window. Started
    // after the click, it would come too late and the test would hang.
    QTimer::singleShot(0, &Frame, [&] {
        auto *meldung = Frame.findChild<TExtDialog *>(QStringLiteral("MsgKeineGrafik"));
        ASSERT_NE(meldung, nullptr);
        ASSERT_NE(meldung->Window(), nullptr);
        gemeldet = meldung->Title == QStringLiteral("Keine Grafik!");
        meldung->Window()->reject();
    });
    Frame.BtnGrafikH->click();
    // A failed check inside the timer function only leaves that function. This flag carries the
    // result out and also shows that the message appeared at all.
    EXPECT_TRUE(gemeldet);
    EXPECT_EQ(Feld.SMetaInfoH(), nullptr);
    EXPECT_EQ(Changes.Count, 0);

    Frame.SymbolDateiFrage = [&](QWidget *, const QString &) {
        return emf;
    };
    Frame.BtnGrafikH->click();
    ASSERT_NE(Feld.SMetaInfoH(), nullptr);
    // The field keeps the bytes of the file unchanged. A first picture gets a width of 100, which
    // is 10 millimetres, as the input below turns "4,5" into 45.
    EXPECT_EQ(Feld.SMetaInfoH()->EMF(), RahmenEmf());
    EXPECT_EQ(Feld.SMetaInfoH()->Width(), 100);
    EXPECT_TRUE(Frame.PnGroesseH->Enabled());
    Tippe(*Frame.FIGrafikHB, QStringLiteral("4,5"));
    EXPECT_EQ(Feld.SMetaInfoH()->Width(), 45);
    // Another file replaces the picture and keeps its size.
    const QString emf2 = ordner.filePath(QStringLiteral("mond.emf"));
    {
        QFile f(emf2);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A right edge of 40 instead of 30 makes the bytes differ, so the comparison below can
        // tell the new picture from the old one.
        f.write(RahmenEmf(40));
    }
    Frame.SymbolDateiFrage = [&](QWidget *, const QString &) {
        return emf2;
    };
    Frame.BtnGrafikH->click();
    EXPECT_EQ(Feld.SMetaInfoH()->EMF(), RahmenEmf(40));
    EXPECT_EQ(Feld.SMetaInfoH()->Width(), 45);
    EXPECT_NE(Feld.SMetaInfoH()->Image(), nullptr);
    // Back to the first file for the vertical picture.
    Frame.SymbolDateiFrage = [&](QWidget *, const QString &) {
        return emf;
    };

    // "vertikal anders:" with a chosen vertical picture makes one of the entered size.
    Frame.CBVertikalAnders->click();
    // Ticking the box only enables the button. The vertical picture comes into being with the
    // chosen file, and removing the tick drops it again and switches its inputs off.
    EXPECT_TRUE(Frame.BtnGrafikV->isEnabled());
    EXPECT_EQ(Feld.SMetaInfoV(), nullptr);
    Frame.BtnGrafikV->click();
    ASSERT_NE(Feld.SMetaInfoV(), nullptr);
    EXPECT_TRUE(Frame.PnGroesseV->Enabled());
    Frame.CBVertikalAnders->click();
    EXPECT_EQ(Feld.SMetaInfoV(), nullptr);
    EXPECT_FALSE(Frame.PnGroesseV->Enabled());
    EXPECT_FALSE(Frame.BtnGrafikV->isEnabled());

    // "Zeichen:" switches the panels and the mirror box's caption.
    Frame.RBZeichen->click();
    // The horizontal picture is still in the field, yet its panels go off, because they follow the
    // symbol kind too and not only the presence of a picture.
    EXPECT_EQ(Feld.SymbolArt(), rsaTTFont);
    EXPECT_FALSE(Frame.PnGrafik->Enabled());
    EXPECT_FALSE(Frame.PnGroesseH->Enabled());
    EXPECT_TRUE(Frame.PnZeichen->Enabled());
    EXPECT_EQ(Frame.CBSpiegeln->text(), QStringLiteral("Symbole drehen"));
}

// The program-wide texture pool holding "Beton" and "Leinen", for as long as it lives.
struct RahmenTexturePool
{
    // The pool has to exist before textures are loaded into it, and the files have to be written
    // before the folder is read. Waiting for the load at the end means a test can use both names
    // as soon as the object is made.
    RahmenTexturePool()
    {
        CreateGPTextures();
        const QString path = IncludeTrailingPathDelimiter(folder.path());
        for (const auto &[name, colour] :
             {std::pair {"Beton", Qt::blue}, std::pair {"Leinen", Qt::red}}) {
            // Each texture is a tile in one colour; its file name without the ending becomes the
            // name in the list.
            QImage tile(8, 8, QImage::Format_ARGB32);
            tile.fill(colour);
            tile.save(path + QLatin1String(name) + QStringLiteral(".png"));
        }
        LoadTextures(path, {QStringLiteral("png")});
        GPTextures()->WaitForLoad();
    }
    // The pool is freed in the destructor body, before the member folder is destroyed and deletes
    // the files.
    ~RahmenTexturePool() { FreeGPTextures(); }

    QTemporaryDir folder;
};

// A frame whose fill picture is not installed kept no name (reading drops it); loading it must
// not hand the box's first picture to the field.
TEST_F(FraObjRahmenTest, LoadingTheFillPictureWritesNothing)
{
    // Made before the field gets its names, because the field looks a name up in the pool when it
    // is set and drops one it does not find.
    RahmenTexturePool pool;
    Feld.SetRahmenType(rtBild);
    Feld.SetBilderRahmenFuellung(fueMuster);
    Feld.SetBilderRahmenName(QStringLiteral("Nicht installiert"));
    ASSERT_TRUE(Feld.BilderRahmenName().isEmpty());
    Lade();
    // With an empty list, index -1 would be no achievement. Entries must be present for the next
    // check to show that none was chosen.
    ASSERT_GE(Frame.MBRahmenMuster->ComboBox()->count(), 2);
    EXPECT_EQ(Frame.MBRahmenMuster->ItemIndex(), -1);
    EXPECT_TRUE(Feld.BilderRahmenName().isEmpty());
    EXPECT_EQ(Feld.BilderRahmenImage(), nullptr);
    EXPECT_EQ(Changes.Count, 0);
    // The first entry chosen now is a change.
    test::ChooseFrameEntry(*Frame.MBRahmenMuster->ComboBox(), 0);
    // Entry 0 has to count as a change. If the box had silently stood on it after loading,
    // choosing it would have done nothing.
    EXPECT_EQ(Feld.BilderRahmenName(), Frame.MBRahmenMuster->Text());
    EXPECT_EQ(Changes.Count, 1);
    Changes.Count = 0;

    Feld.SetBilderRahmenName(QStringLiteral("Leinen"));
    Lade();
    EXPECT_EQ(Frame.MBRahmenMuster->Text(), QStringLiteral("Leinen"));
    EXPECT_TRUE(Frame.MBRahmenMuster->Enabled());
    EXPECT_FALSE(Frame.CBRahmenFarbe->Enabled());
    // Looked up by its text, so the test does not depend on the order in which the pool lists its
    // textures.
    const int beton = Frame.MBRahmenMuster->ComboBox()->Items().IndexOf(QStringLiteral("Beton"));
    test::ChooseFrameEntry(*Frame.MBRahmenMuster->ComboBox(), beton);
    EXPECT_EQ(Feld.BilderRahmenName(), QStringLiteral("Beton"));
    EXPECT_EQ(Changes.Count, 1);
    Frame.RBFuellFarbe->click();
    // Switching to a colour fill swaps the two inputs: the colour box goes on and the picture box
    // off.
    EXPECT_EQ(Feld.BilderRahmenFuellung(), fueVerlauf);
    EXPECT_TRUE(Frame.CBRahmenFarbe->Enabled());
    EXPECT_FALSE(Frame.MBRahmenMuster->Enabled());
}

// A line at opacity 128 shows "50%" over its colour line; an opaque one shows no text.
TEST_F(FraObjRahmenTest, TheLineGridShowsTheOpacityOverTheColour)
{
    // Both lines are the same red, so only the opacity can make their cells differ.
    Feld.LinienInfos() = {Linie(10, 0x0000FF, 255), Linie(10, 0x0000FF, 128)};
    Lade();
    Frame.resize(Frame.sizeHint());
    const QImage bild = Frame.DGLinien->viewport()->grab().toImage();
    // Counts the dark pixels in the upper part of a line's colour cell, leaving out a margin of 2
    // pixels at the border. Even full red does not count as dark: its grey value is 255 * 11 / 32
    // = 87, above the limit of 80.
    auto dunkel = [&](int32_t Row) {
        const QRect zelle = Frame.DGLinien->CellRect(2, Row);
        int n = 0;
        // Above the colour line only text is dark.
        for (int y = zelle.top() + 2; y < zelle.center().y() - 3; ++y)
            for (int x = zelle.left() + 2; x < zelle.right() - 2; ++x)
                n += qGray(bild.pixel(x, y)) < 80;
        return n;
    };
    EXPECT_EQ(dunkel(1), 0);
    EXPECT_GT(dunkel(2), 3);
}

TEST(DrawEcke, FillsTheRectangleAndDrawsTheIconInTheCentredSquare)
{
    QImage bild(60, 20, QImage::Format_RGB32);
    // Red serves as a marker: any pixel still red afterwards was not covered by the fill.
    bild.fill(Qt::red);
    {
        QPainter p(&bild);
        // The brush set on the painter is the fill of the rectangle, while the colour of the icon
        // is passed as an argument.
        p.setBrush(Qt::white);
        DrawEcke(p, QRect(0, 0, 60, 20), rltEckig, Qt::black);
    }
    int schwarzAussen = 0;
    int schwarzInnen = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb px = bild.pixel(x, y);
            EXPECT_NE(px, QColor(Qt::red).rgb()) << x << "," << y;
            // The limit of 60 leaves out the pale edge pixels of the icon and also red, whose grey
            // value is 87.
            const bool schwarz = qGray(px) < 60;
            // The icon stays in the square of 20 centred at 20 to 39.
            (x >= 20 && x <= 39 ? schwarzInnen : schwarzAussen) += schwarz;
        }
    EXPECT_EQ(schwarzAussen, 0);
    EXPECT_GT(schwarzInnen, 10);
}

TEST(SymbolGroessenMuster, SizesStepOnePixelPerSide)
{
    using G = std::array<int32_t, 7>;
    EXPECT_EQ(SymbolGroessenMuster(rsvGleich, 16), (G {16, 16, 16, 16, 16, 16, 16}));
    // One pixel on each side makes a step of 2. Towards the middle there are three steps, 16 - 3 *
    // 2 = 10, and then the sizes rise again; rsvIGroesser is the reverse.
    EXPECT_EQ(SymbolGroessenMuster(rsvIKleiner, 16), (G {16, 14, 12, 10, 12, 14, 16}));
    EXPECT_EQ(SymbolGroessenMuster(rsvIGroesser, 16), (G {10, 12, 14, 16, 14, 12, 10}));
    // Shrinking over the whole row takes six steps: 16 - 6 * 2 = 4. Growing is the same row read
    // backwards.
    EXPECT_EQ(SymbolGroessenMuster(rsvKleiner, 16), (G {16, 14, 12, 10, 8, 6, 4}));
    // The W kinds have no row of their own here and give the same sizes as the plain ones.
    EXPECT_EQ(SymbolGroessenMuster(rsvWKleiner, 16), SymbolGroessenMuster(rsvKleiner, 16));
    EXPECT_EQ(SymbolGroessenMuster(rsvGroesser, 16), (G {4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(SymbolGroessenMuster(rsvWGroesser, 16), SymbolGroessenMuster(rsvGroesser, 16));
}

} // namespace
} // namespace opv
