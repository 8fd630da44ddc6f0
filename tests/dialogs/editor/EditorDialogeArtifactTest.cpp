// Pictures of the main window's own dialogs as the user sees them, for looking at.
#include "EditorDlgTestSupport.h"
#include "controls/ImgButtons.h"
#include "dialogs/editor/DatenVerzeichnisDlg.h"
#include "dialogs/editor/FuehrungslinienDlg.h"
#include "dialogs/editor/GitterlinienDlg.h"
#include "dialogs/editor/OPV_FarbschemaDlg.h"
#include "dialogs/editor/OPV_Infobox.h"
#include "dialogs/editor/OPV_LayoutSeiteDlg.h"
#include "dialogs/editor/OPV_Willkommen.h"
#include "document/ColorScheme.h"
#include "document/Hilfslinien.h"
#include "document/LayoutKalender.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

namespace opv {
namespace {

// Fixture for tests whose real result is a picture file. Each test opens its dialogs through
// Execute, and the hook takes the picture while the dialog exists. There is no TearDown, so a test
// has to clear each hook itself once Execute is done: the lambdas capture this fixture.
class EditorDialogeArtifact : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOrdner = test::ArtifactsFolder();
        // Skipping in SetUp also keeps the test body from running, so a run without the folder
        // opens no dialogs.
        if (FOrdner.isEmpty())
            GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
        FOrdner += QStringLiteral("/dialogs");
        ASSERT_TRUE(QDir().mkpath(FOrdner));
    }
    // Shows the dialog, takes its picture and saves it under the name.
    void Aufnahme(QWidget &Dialog, const char *Name)
    {
        Dialog.show();
        // Lets the pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        const QImage bild = Dialog.grab().toImage();
        Dialog.hide();
        // Leaves only Aufnahme; the hook goes on and still ends its dialog.
        ASSERT_FALSE(bild.isNull());
        EXPECT_TRUE(bild.save(FOrdner + QLatin1Char('/') + QString::fromLatin1(Name)));
    }

    QString FOrdner;
};

TEST_F(EditorDialogeArtifact, GridAndGuideLines)
{
    TGitter gitter(true);
    gitter.FRasterX = 5;
    TDlgGitterlinien::ShowModalHook = [this](TDlgGitterlinien &D) {
        Aufnahme(D, "gitterlinien.png");
        return int(mrNo);
    };
    TDlgGitterlinien::Execute(gitter, 1);
    TDlgGitterlinien::ShowModalHook = {};

    TFuehrungslinien linien;
    linien.UpdatePosition({0, 0, 2970, 2100});
    // 1050 and 1485 are half of the extents 2100 and 2970 given above; the third line lies off the
    // middle.
    linien.NeueLinie(0, 0, 1050);
    linien.ActivateLine(linien.NeueLinie(90, 1485, 0)->ID());
    linien.NeueLinie(30, 800, 600);
    TDlgFuehrungslinien::ShowModalHook = [this](TDlgFuehrungslinien &D) {
        // The picture shows an edit in progress: it is begun and a value entered first, and
        // BtnLineNo ends it before the hook returns.
        D.BtnLinieBearb->click();
        test::Gib(D, "FIDrehPosX", 120.5);
        Aufnahme(D, "fuehrungslinien.png");
        D.BtnLineNo->click();
        return int(mrNo);
    };
    TDlgFuehrungslinien::Execute(linien, 1, 2970, 2100);
    TDlgFuehrungslinien::ShowModalHook = {};
}

TEST_F(EditorDialogeArtifact, StartAndInformation)
{
    TFrmWillkommen::ShowModalHook = [this](TFrmWillkommen &F) {
        Aufnahme(F, "willkommen.png");
        return int(QDialog::Rejected);
    };
    int32_t wahl = psLetzteDatei;
    // Nothing creates this file; the long path with spaces shows how the dialog copes with its
    // width.
    TFrmWillkommen::Execute(QStringLiteral("/home/anna/Dokumente/Kalender/Layouts/Familienkalender "
                                           "2027 mit allen Geburtstagen.pvl"),
                            wahl);
    TFrmWillkommen::ShowModalHook = {};

    // Unlike the other hooks this one returns no result.
    TFrmInfobox::ShowModalHook = [this](TFrmInfobox &F) {
        Aufnahme(F, "infobox.png");
    };
    TFrmInfobox::Execute();
    TFrmInfobox::ShowModalHook = {};

    // Has to outlive Execute, as the proposed folder lies inside it; its destructor removes what
    // is left.
    QTemporaryDir heim;
    QString ordner = heim.filePath(QStringLiteral("Plenvo Daten"));
    TDlgDatenVerzeichnis::ShowModalHook = [this](TDlgDatenVerzeichnis &D) {
        Aufnahme(D, "datenverzeichnis.png");
        return int(QDialog::Rejected);
    };
    TDlgDatenVerzeichnis::Execute(ordner);
    TDlgDatenVerzeichnis::ShowModalHook = {};
}

TEST_F(EditorDialogeArtifact, PageLayoutAndColourScheme)
{
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat);
    // A reference into kalender, which must therefore live until the dialog is done.
    TKalenderSeite &seite = *kalender.GetKalenderSeite(0);
    seite.SetProzSeite(true);
    seite.SetProzHoehe1(0.6f);
    TDlgLayoutSeite::ShowModalHook = [this](TDlgLayoutSeite &D) {
        Aufnahme(D, "layout-seite.png");
        return int(mrNo);
    };
    bool alle = false;
    TDlgLayoutSeite::Execute(seite, true, alle);
    TDlgLayoutSeite::ShowModalHook = {};

    TColorScheme schema;
    // Switched on beforehand, so the picture shows the scheme and the Sunday settings in use.
    schema.SetUseScheme(true);
    schema.FUseKomplFill = true;
    schema.SetUseTagesFill(ftSonntag, true);
    schema.SetUseTagesText(ftSonntag, true);
    TDlgFarbschema::ShowModalHook = [this](TDlgFarbschema &D) {
        // Changes the width alone, and before Aufnahme, since the picture takes the size the
        // dialog has then.
        D.resize(1100, D.height());
        Aufnahme(D, "farbschema.png");
        return int(mrNo);
    };
    DlgFarbschema().Execute(schema);
    TDlgFarbschema::ShowModalHook = {};
    // This dialog is reached through a function instead of a static Execute and stays alive after
    // the call, so it is freed explicitly.
    FreeDlgFarbschema();
}

} // namespace
} // namespace opv
