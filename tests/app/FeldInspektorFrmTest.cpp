/*
 * Drives the layer and field inspector through its own buttons, tree and dialogs and checks that
 * the layers, the panel and the undo list agree afterwards. TEbenenUmgebung supplies each test
 * with the form, the layers, the fields and the undo list. Modal dialogs hold up the call that
 * opens them, so their answers are prepared beforehand, either as a TAntworten queue taken in
 * order or through the static OnShowHook of the delete dialog. That hook, the edit helper and the
 * node removal function are global and may refer to locals, so a test that sets one clears it
 * before it ends.
 */
#include "app/FeldInspektorFrm.h"

#include "app/LayerLoeschenDlg.h"
#include "app/LayerPanelTestSupport.h"
#include "controls/ExtDlg.h"
#include "editing/EditStuff.h"
#include "editing/OPV_EditStuff.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItem>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

namespace opv {
namespace {

using test::TAntworten;
using test::TEbenenUmgebung;

// Lists the identifiers in drawing order from the bottom up, so comparing two lists checks the
// order as well as the content.
std::vector<int32_t> FeldIDs(const TLayer *Layer)
{
    std::vector<int32_t> ids;
    for (const TFeldBasis *feld : Layer->Felder())
        ids.push_back(feld->ID());
    return ids;
}

// The input box takes the text and is confirmed.
TAntworten::TAntwort Eingabe(const QString &Text)
{
    // Text is copied into the closure, which runs later, when the dialog is up. A failed ASSERT
    // leaves just this closure, not the test.
    return [Text](QWidget &Fenster) {
        auto *form = qobject_cast<TDlgForm *>(&Fenster);
        ASSERT_NE(form, nullptr);
        form->FEdit->setText(Text);
        form->FBtnOK->click();
    };
}

TAntworten::TAntwort Knopf(const char *Name, QString *Text = nullptr)
{
    return [Name, Text](QWidget &Fenster) {
        auto *window = qobject_cast<TExtDlgWindow *>(&Fenster);
        ASSERT_NE(window, nullptr);
        // The text is taken before the click, which may close the window. Its target must outlive
        // the answer queue, so the caller declares it outside the queue's block.
        if (Text)
            *Text = window->ShownText;
        auto *button = window->findChild<TImgButton *>(QString::fromLatin1(Name));
        ASSERT_NE(button, nullptr) << Name;
        button->click();
    };
}

TEST(FeldInspektor, LayerButtonsFollowTheActiveLayersPlace)
{
    TEbenenUmgebung u;
    auto enabled = [&u](const char *Name) {
        return u.Control<TImgSpeedBtn>(Name)->isEnabled();
    };
    u.form->CheckLayerBtns();
    EXPECT_FALSE(enabled("BtnLayerDel"));
    EXPECT_FALSE(enabled("BtnLayerUp"));
    EXPECT_FALSE(enabled("BtnLayerBottom"));

    u.Control<TImgSpeedBtn>("BtnLayerNew")->Click();
    ASSERT_EQ(u.Layers()->Count(), 2);
    // Index 0 is the bottom layer. The new one goes in above it and becomes active, so it can move
    // down but not up.
    EXPECT_EQ(u.Layers()->AktLayer(), u.Layer(1));
    EXPECT_EQ(u.Layer(1)->FName, QStringLiteral("Ebene 1"));
    EXPECT_TRUE(enabled("BtnLayerDel"));
    EXPECT_FALSE(enabled("BtnLayerUp"));
    EXPECT_FALSE(enabled("BtnLayerTop"));
    EXPECT_TRUE(enabled("BtnLayerDown"));
    EXPECT_TRUE(enabled("BtnLayerBottom"));
    EXPECT_EQ(u.undo.GetUndoAction(), uaLayerNew);

    // Moves the active layer from index 1 to 0. It stays active, so the buttons now allow the
    // opposite direction.
    u.Control<TImgSpeedBtn>("BtnLayerBottom")->Click();
    EXPECT_EQ(u.Layer(0)->FName, QStringLiteral("Ebene 1"));
    EXPECT_TRUE(enabled("BtnLayerUp"));
    EXPECT_FALSE(enabled("BtnLayerDown"));
    EXPECT_EQ(u.undo.GetUndoAction(), uaLayerMoved);
    // The top layer's frame stands first.
    EXPECT_LT(u.Frame(u.Layer(1))->y(), u.Frame(u.Layer(0))->y());
}

TEST(FeldInspektor, RenamingToATakenNameAsksAgainAndCancellingEnds)
{
    TEbenenUmgebung u;
    u.Control<TImgSpeedBtn>("BtnLayerNew")->Click();
    TLayer *layer = u.Layers()->AktLayer();
    const int32_t schritte = u.undo.UndoCount();

    QString meldung;
    {
        // The name is taken in this spelling and, further down, as "Standard", so the comparison
        // ignores case. Btn1 asks again and "Hintergrund" is accepted. Three answers used up prove
        // that the input box came back, and the refused try adds no undo step of its own.
        TAntworten antworten({Eingabe(QStringLiteral("standard")), Knopf("Btn1", &meldung),
                              Eingabe(QStringLiteral("Hintergrund"))});
        u.form->LayerEdit();
        EXPECT_EQ(antworten.Beantwortet(), 3);
    }
    EXPECT_TRUE(meldung.contains(QStringLiteral("mit dem Namen \"standard\".")));
    EXPECT_TRUE(meldung.contains(QStringLiteral("Es gibt bereits eine andere Ebene")));
    EXPECT_EQ(layer->FName, QStringLiteral("Hintergrund"));
    EXPECT_EQ(u.Control<QLabel>(layer, "TxtName")->text(), QStringLiteral("Hintergrund"));
    EXPECT_EQ(u.undo.UndoCount(), schritte + 1);
    EXPECT_TRUE(u.undo.GetUndoText().endsWith(QStringLiteral("Name geändert")));

    {
        // Btn2 gives up: the name and the step count stay as the first renaming left them.
        TAntworten antworten({Eingabe(QStringLiteral("Standard")), Knopf("Btn2")});
        u.form->LayerEdit();
        EXPECT_EQ(antworten.Beantwortet(), 2);
    }
    EXPECT_EQ(layer->FName, QStringLiteral("Hintergrund"));
    EXPECT_EQ(u.undo.UndoCount(), schritte + 1);
}

TEST(FeldInspektor, ADuplicatedLayerLeavesNoRedoThatWouldRepeatAnIdentifier)
{
    TEbenenUmgebung u;
    u.NewField(u.Layer(0));
    u.NewField(u.Layer(0));
    u.Control<TImgSpeedBtn>("BtnLayerNew")->Click();
    // Undoing the new layer leaves a redo entry that would bring it back with its old identifier.
    // Duplicating hands out identifiers too, so if that entry were kept, a redo could produce the
    // same one twice. The duplicate must therefore empty the redo list.
    u.undo.UndoLayerNew();
    QCoreApplication::processEvents();
    ASSERT_EQ(u.Layers()->Count(), 1);
    ASSERT_EQ(u.undo.GetRedoAction(), uaLayerNew);

    u.Layers()->ActivateLayer(u.Layer(0));
    u.Control<TImgSpeedBtn>("BtnLayerDup")->Click();
    ASSERT_EQ(u.Layers()->Count(), 2);
    EXPECT_EQ(u.Layer(1)->Count(), 2);
    EXPECT_EQ(u.undo.GetRedoAction(), uaNoAction);
    // With the redo list emptied this must bring nothing back. The sets below would show a repeat,
    // since insert() reports false for an identifier already in them.
    u.undo.RedoLayerNew();
    std::set<int32_t> layerIDs;
    for (int32_t i = 0; i < u.Layers()->Count(); ++i)
        EXPECT_TRUE(layerIDs.insert(u.Layer(i)->FLayerID).second);
    std::set<int32_t> feldIDs;
    for (int32_t i = 0; i < u.felder.Count(); ++i)
        EXPECT_TRUE(feldIDs.insert(u.felder.Items(i)->ID()).second);
}

struct DeleteCase
{
    // Becomes the last part of the test's name, where gtest allows letters, digits and
    // underscores.
    const char *name;
    bool deleteTop;
};

class FeldInspektorDelete : public ::testing::TestWithParam<DeleteCase>
{
};

// Fields that go down land on top of the receiving layer's own; fields that go up beneath.
TEST_P(FeldInspektorDelete, MovedFieldsKeepTheDrawingOrder)
{
    TEbenenUmgebung u;
    TLayer *unten = u.Layer(0);
    TLayer *oben = u.Layers()->AddNewLayer();
    u.Layers()->ShowLayers();
    const int32_t u1 = u.NewField(unten)->ID();
    const int32_t u2 = u.NewField(unten)->ID();
    const int32_t o1 = u.NewField(oben)->ID();
    const int32_t o2 = u.NewField(oben)->ID();
    const bool oberste = GetParam().deleteTop;
    // Whichever layer goes, the result must read u1, u2, o1, o2 from bottom to top: deleting the
    // top one appends o1 and o2 behind u1 and u2, deleting the bottom one puts u1 and u2 in front
    // of o1 and o2.
    TLayer *weg = oberste ? oben : unten;
    TLayer *bleibt = oberste ? unten : oben;
    u.Layers()->ActivateLayer(weg);
    const int32_t bleibtID = bleibt->FLayerID;

    QString text;
    // Set before the click, because the dialog opens and closes within it. Moving the fields is
    // preselected, and with two layers the other one is the single target offered.
    TDlgLayerLoeschen::OnShowHook = [&text](TDlgLayerLoeschen &Dialog) {
        text = Dialog.FLText->text();
        EXPECT_TRUE(Dialog.RBObjekteVerschieben->isChecked());
        EXPECT_EQ(Dialog.CBLayer->count(), 1);
        Dialog.BtnOK->click();
    };
    u.Control<TImgSpeedBtn>("BtnLayerDel")->Click();
    TDlgLayerLoeschen::OnShowHook = nullptr;

    EXPECT_EQ(text,
              QStringLiteral("Auf der Ebene, die Sie löschen wollen, befinden sich noch 2 "
                             "Objekte."));
    ASSERT_EQ(u.Layers()->Count(), 1);
    EXPECT_EQ(u.Layer(0)->FLayerID, bleibtID);
    EXPECT_EQ(FeldIDs(u.Layer(0)), std::vector<int32_t>({u1, u2, o1, o2}));
    EXPECT_EQ(u.Layers()->AktLayer(), u.Layer(0));
    EXPECT_EQ(u.Liste(u.Layer(0))->count(), 4);
    EXPECT_EQ(u.undo.GetUndoAction(), uaLayerDelMoved);
    EXPECT_FALSE(u.Control<TImgSpeedBtn>("BtnLayerDel")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Layers,
                         FeldInspektorDelete,
                         ::testing::Values(DeleteCase {"ToTheLayerBelow", true},
                                           DeleteCase {"ToTheLayerAbove", false}),
                         [](const auto &Info) { return std::string(Info.param.name); });

TEST(FeldInspektor, DeletingWithTheFieldsOrCancellingTheQuestion)
{
    TEbenenUmgebung u;
    u.Control<TImgSpeedBtn>("BtnLayerNew")->Click();
    TLayer *neu = u.Layers()->AktLayer();
    u.NewField(neu);
    // Includes the field just added: cancelling must leave this count alone, and deleting the
    // layer with its field must lower it by exactly one.
    const int32_t felder = u.felder.Count();

    TDlgLayerLoeschen::OnShowHook = [](TDlgLayerLoeschen &Dialog) {
        Dialog.BtnAbbrechen->click();
    };
    u.form->LayerDel();
    EXPECT_EQ(u.Layers()->Count(), 2);
    EXPECT_EQ(u.felder.Count(), felder);

    TDlgLayerLoeschen::OnShowHook = [](TDlgLayerLoeschen &Dialog) {
        Dialog.RBObjekteLoeschen->setChecked(true);
        Dialog.BtnOK->click();
    };
    u.form->LayerDel();
    TDlgLayerLoeschen::OnShowHook = nullptr;
    EXPECT_EQ(u.Layers()->Count(), 1);
    EXPECT_EQ(u.felder.Count(), felder - 1);
    EXPECT_EQ(u.undo.GetUndoAction(), uaLayerDeleted);
}

TEST(FeldInspektor, ClosingTheFloatingWindowDocksItBack)
{
    TEbenenUmgebung u;
    QWidget panel;
    panel.resize(300, 600);
    panel.show();
    u.form->DockToMain(&panel);
    EXPECT_EQ(u.form->parentWidget(), &panel);
    u.form->setFloating(true);
    ASSERT_TRUE(u.form->isFloating());
    EXPECT_TRUE(u.form->OldFloating());
    // close() answers false because the window refuses to close and docks instead. It stays
    // visible in the panel it came from.
    EXPECT_FALSE(u.form->close());
    EXPECT_FALSE(u.form->isFloating());
    EXPECT_FALSE(u.form->OldFloating());
    EXPECT_EQ(u.form->parentWidget(), &panel);
    EXPECT_TRUE(u.form->isVisible());
    // The panel goes out of scope before u and would delete its child form. Taking the form out
    // leaves it to u.
    u.form->setParent(nullptr);
}

TEST(FeldInspektor, CtrlClickOnAFieldOfAnotherLayerWhileFieldsAreSelectedDoesNothing)
{
    TEbenenUmgebung u;
    TOPVEditHelper helper;
    SetEditHelper(&helper);
    TLayer *oben = u.Layers()->AddNewLayer();
    TFeldBasis *fremd = u.NewField(u.Layer(0));
    TFeldBasis *eigen = u.NewField(oben);
    u.Layers()->ActivateLayer(oben);
    u.form->FillInspektorTree();
    std::vector<std::pair<TFeldBasis *, bool>> gewaehlt;
    // Records the calls without selecting anything, so the selection changes just where the test
    // calls AddSelBuffer itself.
    u.form->OnSelectField = [&gewaehlt](TFeldBasis *Feld, bool Clear, bool) {
        gewaehlt.emplace_back(Feld, Clear);
    };
    QTreeView *baum = u.Control<QTreeView>("TVFelder");
    u.Control<QTabWidget>("PageControl1")->setCurrentIndex(0);
    // visualRect() is empty for a row under a collapsed group, so the tree is opened and pending
    // events are handled before positions are taken.
    baum->expandAll();
    QCoreApplication::processEvents();
    auto punkt = [baum](TFeldBasis *Feld) {
        // FInspektorNode leads from the field to its tree item. The centre is in viewport
        // coordinates, which is why the clicks are sent to the viewport.
        return baum->visualRect(static_cast<QStandardItem *>(Feld->FInspektorNode)->index())
            .center();
    };
    // Without a selection a Ctrl click starts one and activates the field's layer.
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, Qt::ControlModifier, punkt(fremd));
    ASSERT_EQ(gewaehlt.size(), 1u);
    EXPECT_EQ(gewaehlt[0], std::make_pair(fremd, true));
    EXPECT_EQ(u.Layers()->AktLayer(), u.Layer(0));
    // The click above switched to the bottom layer. Going back makes fremd a field of another
    // layer again.
    u.Layers()->ActivateLayer(oben);
    // With one, the field of the other layer is left alone; one of the active layer is added.
    helper.AddSelBuffer(eigen, true);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, Qt::ControlModifier, punkt(fremd));
    EXPECT_EQ(gewaehlt.size(), 1u);
    EXPECT_EQ(u.Layers()->AktLayer(), oben);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, Qt::ControlModifier, punkt(eigen));
    ASSERT_EQ(gewaehlt.size(), 2u);
    EXPECT_EQ(gewaehlt[1], std::make_pair(eigen, false));
    helper.ClearSelBuffer();
    SetEditHelper(nullptr);
}

TEST(FeldInspektor, TheTreeGroupsFieldsByKindAndDropsAnEmptyGroup)
{
    TEbenenUmgebung u;
    // Deleting a field reaches the tree through this function: the field's row goes and, with the
    // last one, its group.
    SetInspektorNodeRemoval(&TFrmFeldInspektor::NodeRemoval);
    TFeldBasis *a = u.NewField(u.Layer(0));
    TFeldBasis *b = u.NewField(u.Layer(0));
    QStandardItemModel &model = u.form->Model();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.item(0)->text(), QStringLiteral("Flächen"));
    EXPECT_EQ(model.item(0)->rowCount(), 2);
    EXPECT_EQ(model.item(0)->child(0)->text(), a->GetFeldName());
    u.felder.Delete(a);
    EXPECT_EQ(model.item(0)->rowCount(), 1);
    u.felder.Delete(b);
    EXPECT_EQ(model.rowCount(), 0);
    // The next field of the kind gets a group of its own again.
    TFeldBasis *c = u.NewField(u.Layer(0));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.item(0)->rowCount(), 1);
    EXPECT_EQ(static_cast<QStandardItem *>(c->FInspektorNode)->parent(), model.item(0));
    SetInspektorNodeRemoval(nullptr);
}

TEST(FeldInspektor, LayersTabArtifact)
{
    const QByteArray ordner = qgetenv("OPV_ARTIFACTS_DIR");
    if (ordner.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    TEbenenUmgebung u;
    TLayer *hinten = u.Layer(0);
    TLayer *mitte = u.Layers()->AddNewLayer();
    TLayer *vorn = u.Layers()->AddNewLayer();
    hinten->FName = QStringLiteral("Hintergrund");
    mitte->FName = QStringLiteral("Bilder");
    vorn->FName = QStringLiteral("Texte");
    // The names were written straight into the layers, so each frame is given its layer again to
    // show them.
    for (TLayer *layer : {hinten, mitte, vorn})
        layer->Frame()->SetLayer(layer);
    for (int32_t i = 0; i < 3; ++i)
        u.NewField(hinten, 10.0F * float(i), 20.0F * float(i));
    for (int32_t i = 0; i < 4; ++i)
        u.NewField(mitte, 30.0F + 12.5F * float(i), 40.0F);
    u.NewField(vorn);
    vorn->FSichtbar = false;
    vorn->Frame()->SetSichtbar(false);
    hinten->FDruckbar = false;
    hinten->Frame()->SetDruckbar(false);
    u.Frame(hinten)->SetClosed(true);
    u.Layers()->ActivateLayer(mitte);
    u.Layers()->ShowLayers();
    u.form->resize(260, 520);
    QCoreApplication::processEvents();
    const QImage bild = u.form->grab().toImage();
    ASSERT_TRUE(bild.save(QString::fromLocal8Bit(ordner) + QStringLiteral("/editing-layers.png")));
    // The active frame's title is highlighted, the others are not.
    const QPoint titelMitte(120, 4);
    // Both frames are sampled at the same point near the top edge, so the active title is compared
    // with an inactive one like for like.
    const QColor aktiv = u.Frame(mitte)->grab().toImage().pixelColor(titelMitte);
    const QColor anders = u.Frame(vorn)->grab().toImage().pixelColor(titelMitte);
    EXPECT_NE(aktiv, anders);
    EXPECT_EQ(u.Frame(hinten)->height(), TFraLayer::ClosedHeight);
}

} // namespace
} // namespace opv
