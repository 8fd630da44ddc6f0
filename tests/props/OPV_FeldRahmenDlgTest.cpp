// The frame field's dialog and its place in the docked panel: the tabs, the distance label, the
// one undo entry of "Übernehmen", the snapshot taken back on "Verwerfen", no button enabling
// without a page view, and the panel's record of a frame change.
#include "props/OPV_FeldRahmenDlg.h"

#include "editing/EditTestSupport.h"

#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/Preview.h"
#include "fields/FeldRahmen.h"
#include "fields/SeitenFelder.h"
#include "props/EigenschaftenFra.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjRahmen.h"
#include "props/OPV_Eigenschaften.h"
#include "support/StreamBytes.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

// Serialises the field through its own _Write, so two equal arrays mean that everything the field
// stores is unchanged. The tests compare states this way instead of naming single properties.
QByteArray Bytes(const TFeldBasis &Feld)
{
    return test::Written([&](TWriter &Writer) { Feld._Write(Writer); });
}

// Supplies a placed frame field and a way to run the dialog with scripted answers. TDlgFeldRahmen
// is one shared instance and the options are shared as well, so what a test changes there would
// reach the next one.
class FeldRahmenDlgTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        // The old setting is kept before it is overwritten and put back in TearDown, because the
        // options outlive the test.
        FAutoUpdate = Optionen().DlgAutoUpdate;
        Optionen().DlgAutoUpdate = true;
    }
    void TearDown() override
    {
        Optionen().DlgAutoUpdate = FAutoUpdate;
        test::EditFixture::TearDown();
    }

    // Makes a 400 by 300 frame field and passes it on to felder and the active layer; the returned
    // pointer owns nothing. The field starts with exactly one line, so adding one gives the 2 that
    // the tests expect.
    TFeldRahmen *Rahmen()
    {
        auto feld = std::make_unique<TFeldRahmen>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(400);
        feld->SetHeight(300);
        feld->EndChanging();
        feld->FIstNeu = false;
        feld->LinienInfos() = {NeueLinie()};
        // Taken before the move, since feld is empty afterwards.
        TFeldRahmen *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }

    // Opens the dialog; Answer acts once it shows. A dialog a failing answer leaves open is
    // closed, so the test does not hang.
    bool
    Oeffne(TFeldBasis *Feld, TPreview *Preview, const std::function<void(TDlgFeldRahmen &)> &Answer)
    {
        TDlgFeldRahmen &dlg = TDlgFeldRahmen::Instance();
        // Execute returns only after the dialog has closed, so the answer is queued first; the
        // zero timer then fires inside the dialog's event loop.
        QTimer::singleShot(0, &dlg, [&dlg, Answer] {
            Answer(dlg);
            if (dlg.isVisible())
                QTimer::singleShot(3000, &dlg, [&dlg] {
                    // Asked again because the dialog may have closed during the three seconds.
                    if (dlg.isVisible())
                        dlg.done(DlgResultNo);
                });
        });
        return dlg.Execute(Feld, Preview, 0);
    }

    bool FAutoUpdate = false;
};

TEST_F(FeldRahmenDlgTest, TabsAndTheFieldDialogRegistry)
{
    TDlgFeldRahmen &dlg = TDlgFeldRahmen::Instance();
    EXPECT_EQ(dlg.StdCaption(), QStringLiteral("Eigenschaften des Rahmen-Objektes:"));
    EXPECT_EQ(dlg.HelpContext(), 86);
    const std::vector<TFeldDlgTab> tabs = dlg.AlleTabs();
    ASSERT_EQ(tabs.size(), 4u);
    const std::tuple<const char *, int32_t, int32_t> soll[]
        = {{"Eigenschaften des Rahmens", 14, 86},
           {"Füllung des inneren Bereiches", 269, 96},
           {"Lage + Größe des Rahmens", 267, 2},
           {"Einrastpunkt", 266, 113}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs[i].Caption, QString::fromUtf8(std::get<0>(soll[i])));
        EXPECT_EQ(tabs[i].Image, std::get<1>(soll[i]));
        EXPECT_EQ(tabs[i].Help, std::get<2>(soll[i]));
    }
    TFeldRahmen *feld = Rahmen();
    EXPECT_TRUE(HatFeldDialog(feld));
    QMenu menu;
    menu.addAction(QStringLiteral("Eigenschaften"));
    FillFeldDialogMenu(feld, &menu);
    // One action was in the menu before the filling, so 5 means a gain of four, the number of
    // tabs.
    EXPECT_EQ(menu.actions().size(), 5);
}

TEST_F(FeldRahmenDlgTest, UebernehmenRecordsOneEntryAndVerwerfenRestores)
{
    TPreview preview;
    TFeldRahmen *feld = Rahmen();
    const QByteArray vorher = Bytes(*feld);
    QString abstand;
    bool ok = Oeffne(feld, &preview, [&](TDlgFeldRahmen &D) {
        // Read while the dialog is bound to the field and checked only after it has closed.
        abstand = D.findChild<TFraLageGroesse *>()->LbAbstand->text();
        D.FraObjRahmen->BtnLinieHinzu->click();
        // A failing ASSERT leaves only this lambda, not the test. The dialog then stays open until
        // the timer in Oeffne closes it.
        ASSERT_TRUE(D.FraDlgButtons->BtnUebernehmen->isEnabled());
        D.FraDlgButtons->BtnUebernehmen->Click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(abstand, QStringLiteral("Abstand des Rahmens zum Rand:"));
    EXPECT_EQ(feld->LinienInfos().size(), 2u);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" geändert")));
    // The frame let go of the field when the dialog closed.
    EXPECT_EQ(TDlgFeldRahmen::Instance().FraObjRahmen->Feld(), nullptr);
    // Undoing brings the field back as it was before the opening.
    TFeldBasis *zurueck = undo.GetUndoFieldChanged();
    // Undo restores the contents of the same object, so feld stays valid for the rest of the test.
    ASSERT_EQ(zurueck, feld);
    EXPECT_EQ(Bytes(*feld), vorher);

    const QByteArray danach = Bytes(*feld);
    // The second opening removes the field's only line and then discards, so the bytes must match
    // the state after the undo.
    ok = Oeffne(feld, &preview, [&](TDlgFeldRahmen &D) {
        D.FraObjRahmen->PCRahmen->setCurrentIndex(2);
        D.FraObjRahmen->BtnLinieEntfernen->click();
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Bytes(*feld), danach);
    // The undo above took the count from 1 to 0; it stays there because a discarded dialog records
    // nothing.
    EXPECT_EQ(undo.UndoCount(), 0);
}

TEST_F(FeldRahmenDlgTest, WithoutAPageViewChangesSwitchNoButtonOn)
{
    TFeldRahmen *feld = Rahmen();
    const QByteArray vorher = Bytes(*feld);
    // Starts as true so that the check below fails if the answer never runs.
    bool an = true;
    const bool ok = Oeffne(feld, nullptr, [&](TDlgFeldRahmen &D) {
        D.FraObjRahmen->BtnLinieHinzu->click();
        an = D.FraDlgButtons->BtnUebernehmen->isEnabled();
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(an);
    EXPECT_EQ(Bytes(*feld), vorher);
}

TEST_F(FeldRahmenDlgTest, ThePanelShowsTheFrameAndRecordsItsChanges)
{
    auto dock = std::make_unique<QWidget>();
    dock->resize(TFraEigenschaften::StreifenBreite, 2000);
    TFraEigenschaften *panel = TFraEigenschaften::DockTo(dock.get());
    auto modell = std::make_unique<TOPVFieldProps>();
    SetFieldProps(modell.get());
    modell->CreateGroups(dock.get());
    // The panel is expanded before ShowProps, because a collapsed panel shows nothing and the
    // frame would not be bound.
    panel->Expand();
    TFeldRahmen *feld = Rahmen();
    modell->ShowProps(feld);
    ASSERT_NE(modell->FFraObjRahmen, nullptr);
    EXPECT_EQ(modell->FFraObjRahmen->objectName(), QStringLiteral("FraObjRahmen"));
    EXPECT_EQ(modell->FFraObjRahmen->Feld(), feld);
    // Merely showing the field records nothing, so the single entry counted below comes from the
    // click.
    EXPECT_EQ(undo.UndoCount(), 0);
    // Unlike in the dialog, there is no "Übernehmen" here: the click changes the field and records
    // the entry at once.
    modell->FFraObjRahmen->BtnLinieHinzu->click();
    EXPECT_EQ(feld->LinienInfos().size(), 2u);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" (Rahmenart geändert)")))
        << undo.GetUndoText().toStdString();
    // The global pointer is cleared first so that it never refers to a deleted model. The model
    // goes before the dock, which was handed in as the owner of its groups.
    SetFieldProps(nullptr);
    modell.reset();
    dock.reset();
}

} // namespace
} // namespace opv
