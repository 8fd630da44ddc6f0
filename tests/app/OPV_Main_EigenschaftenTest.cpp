// The main window's property panel: the strip and its button, changes made in the panel recorded
// and undone to the document's bytes, the snapshot following changes made elsewhere, collapsing
// when a field is placed or the document emptied, and the panel state in the layout file.
#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "app/LayoutDatei.h"
#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "controls/NumUpDown.h"
#include "controls/OrvControls.h"
#include "controls/OrvScrollBox.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/LineStuff.h"
#include "editing/EditStuff.h"
#include "editing/OPV_EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/OPV_Eigenschaften.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class FrmMainEigenschaftenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }

    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(
            FOrdner.path(), FOrdner.filePath(QStringLiteral("Vorlagen")), fehler))
            << fehler.toStdString();
        FFenster = NeuesFenster();
        ASSERT_TRUE(FFenster);
        FBereich = FFenster->AktKalenderSeite()->Bereich1();
        ASSERT_NE(FBereich, nullptr);
    }

    void TearDown() override
    {
        FFenster.reset();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    static std::unique_ptr<TFrmMain> NeuesFenster()
    {
        auto fenster
            = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv"), QStringLiteral("-a")});
        if (!test::WarteAufStart(*fenster) || !fenster->AktKalenderSeite())
            return nullptr;
        return fenster;
    }

    TFeldBasis *Flaeche(TFrmMain &Fenster, float X, float Y)
    {
        TLayoutBereich *bereich = Fenster.AktKalenderSeite()->Bereich1();
        std::unique_ptr<TFeldBasis> neu
            = FeldKlasse(ftFlaeche)->Create(Fenster.Preview()->Preview());
        neu->SetBereich(bereich);
        neu->SetPosX(X);
        neu->SetPosY(Y);
        neu->SetWidth(400);
        neu->SetHeight(300);
        neu->FIstNeu = false;
        neu->CalcRects();
        TFeldBasis *feld = Fenster.Felder().Add(std::move(neu));
        static_cast<TLayoutSeite *>(bereich->Seite())->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }
    TFeldBasis *Flaeche(float X, float Y) { return Flaeche(*FFenster, X, Y); }

    static void Waehle(TFrmMain &Fenster, TFeldBasis *Feld)
    {
        Fenster.ChangeFeld(Feld, true, false, true);
    }

    static QByteArray Bytes(const TFrmMain &Fenster)
    {
        TMemoryStream stream;
        Fenster.Datei().Write(stream, false);
        return stream.Bytes();
    }

    TFraEigenschaft *Wrapper(const char *Frame) const
    {
        return FFenster->findChild<TFraEigenschaft *>(QStringLiteral("Grp") + QLatin1String(Frame));
    }

    // A whole number of millimetres typed into a number field of the panel and the field left.
    static void Tippe(TFloatInput *Input, int Millimeter)
    {
        Input->Edit()->setFocus();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), QString::number(Millimeter));
        Input->EditExit();
    }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
    TLayoutBereich *FBereich = nullptr;
};

TEST_F(FrmMainEigenschaftenTest, StripExpandsAndCollapses)
{
    QWidget *dock = FFenster->EigenschaftenDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), QStringLiteral("PnEigenschaften"));
    EXPECT_EQ(dock->width(), TFraEigenschaften::StreifenBreite);
    auto *knopf = dock->findChild<TImgSpeedBtn *>(QStringLiteral("BtnOpenEigenschaften"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_TRUE(knopf->isVisibleTo(dock));
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Ausklappen"));
    // The strip stands right of the page view.
    EXPECT_GT(dock->mapTo(FFenster.get(), QPoint()).x(),
              FFenster->Preview()->mapTo(FFenster.get(), QPoint()).x());
    knopf->Click();
    TFraEigenschaften *panel = FFenster->Eigenschaften();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_GE(dock->width(), TFraEigenschaften::PanelBreite);
    EXPECT_EQ(panel->TxtFeldtyp->text(), QStringLiteral("(Kein Objekt ausgewählt)"));
    panel->BtnClose->Click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(dock->width(), TFraEigenschaften::StreifenBreite);
}

TEST_F(FrmMainEigenschaftenTest, TwoPositionChangesUndoneOneByOneToTheBytes)
{
    TFeldBasis *feld = Flaeche(300, 300);
    Waehle(*FFenster, feld);
    FFenster->Eigenschaften()->Expand();
    const QByteArray vorher = Bytes(*FFenster);
    TFloatInput *posX = FFenster->EigenschaftenModell()->FFraLageGroesse->FIPosX;
    const int32_t schritte = FFenster->UndoListen().UndoCount();
    Tippe(posX, 50);
    EXPECT_FLOAT_EQ(feld->PosX(), 500.f);
    EXPECT_TRUE(LayoutGeaendert());
    const QByteArray zwischen = Bytes(*FFenster);
    Tippe(posX, 70);
    EXPECT_FLOAT_EQ(feld->PosX(), 700.f);
    ASSERT_EQ(FFenster->UndoListen().UndoCount(), schritte + 2);
    EXPECT_TRUE(FFenster->UndoListen().GetUndoText().endsWith(QStringLiteral("(Lage geändert)")));
    FFenster->EditUndo();
    EXPECT_EQ(Bytes(*FFenster), zwischen);
    EXPECT_TRUE(FFenster->UndoListen().GetUndoText().endsWith(QStringLiteral("(Lage geändert)")));
    FFenster->EditUndo();
    EXPECT_EQ(Bytes(*FFenster), vorher);
    // The panel follows: it shows the field's restored position.
    EXPECT_DOUBLE_EQ(posX->Value(), 30.0);
}

// A run of arrow keys moves the field outside the panel; a panel change after it and its undo
// leave the field where the keys put it.
TEST_F(FrmMainEigenschaftenTest, PanelChangeAfterAKeyMoveUndoesOnlyItself)
{
    TFeldBasis *feld = Flaeche(300, 300);
    Waehle(*FFenster, feld);
    FFenster->Eigenschaften()->Expand();
    FFenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FFenster.get()));
    QWidget *seite = FFenster->Preview()->Preview();
    seite->setFocus();
    auto taste = [seite](QEvent::Type Typ, int Key, Qt::KeyboardModifiers Mods) {
        QKeyEvent event(Typ, Key, Mods);
        QApplication::sendEvent(seite, &event);
    };
    taste(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    for (const int pfeil : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        taste(QEvent::KeyPress, pfeil, Qt::ControlModifier);
        taste(QEvent::KeyRelease, pfeil, Qt::ControlModifier);
    }
    taste(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    const float x = feld->PosX();
    const float y = feld->PosY();
    ASSERT_FLOAT_EQ(x, 300 + 2 * MoveSizeStep());
    FFenster->EigenschaftenModell()->FFraEinrastpunkt->RBRechts->click();
    EXPECT_EQ(feld->FSnapHPos, shpRight);
    EXPECT_TRUE(
        FFenster->UndoListen().GetUndoText().endsWith(QStringLiteral("(Einrastpunkt geändert)")));
    FFenster->EditUndo();
    EXPECT_EQ(feld->FSnapHPos, shpLeft);
    EXPECT_FLOAT_EQ(feld->PosX(), x);
    EXPECT_FLOAT_EQ(feld->PosY(), y);
}

TEST_F(FrmMainEigenschaftenTest, PlacingAFieldAndEmptyingTheDocumentCollapse)
{
    TFraEigenschaften *panel = FFenster->Eigenschaften();
    panel->Expand();
    FFenster->SetNeuesFeld(ftFlaeche, 0);
    TLayoutWindow *sicht = FFenster->Preview();
    const int32_t x = int32_t(FBereich->FBereichRect.X + 200);
    const int32_t y = int32_t(FBereich->FBereichRect.Y + 200);
    sicht->OnLayoutMouseMove(sicht, {}, x, y);
    sicht->OnLayoutMouseDown(sicht, mbLeft, ssLeft, x, y);
    sicht->OnLayoutMouseMove(sicht, ssLeft, x + 300, y + 200);
    sicht->OnLayoutMouseUp(sicht, mbLeft, {}, x + 300, y + 200);
    ASSERT_NE(AktFeld(), nullptr);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(FFenster->EigenschaftenDock()->width(), TFraEigenschaften::StreifenBreite);

    panel->Expand();
    EXPECT_EQ(FFenster->EigenschaftenModell()->AktFeld(), AktFeld());
    FFenster->Datei().NeuesLayout();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(FFenster->EigenschaftenModell()->AktFeld(), nullptr);
}

// The expanded panel leaves the shown month and year whole: at the window's first size the month
// box has room for its longest month and the year input for four digits, both left of the panel;
// also with the larger font of a desktop set up for reading.
TEST_F(FrmMainEigenschaftenTest, TheExpandedPanelLeavesMonthAndYearWhole)
{
    const QFont schriftVorher = QApplication::font();
    for (const double faktor : {1.0, 1.5}) {
        SCOPED_TRACE(faktor);
        QFont schrift = schriftVorher;
        if (schrift.pixelSize() > 0)
            schrift.setPixelSize(int(schrift.pixelSize() * faktor));
        else
            schrift.setPointSizeF(schrift.pointSizeF() * faktor);
        QApplication::setFont(schrift);
        FFenster.reset();
        FFenster = NeuesFenster();
        ASSERT_TRUE(FFenster);
        FFenster->show();
        FFenster->Eigenschaften()->Expand();
        QApplication::processEvents();
        QWidget *dock = FFenster->EigenschaftenDock();
        ASSERT_GE(dock->width(), TFraEigenschaften::PanelBreite);
        const int panelLinks = dock->mapTo(FFenster.get(), QPoint()).x();

        auto *monat = FFenster->findChild<QComboBox *>(QStringLiteral("CBMonat"));
        ASSERT_NE(monat, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(monat);
        option.editable = monat->isEditable();
        const QRect feld = monat->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, monat);
        const QFontMetrics metrik(monat->font());
        QString laengster;
        for (int i = 0; i < monat->count(); ++i)
            if (metrik.horizontalAdvance(monat->itemText(i)) > metrik.horizontalAdvance(laengster))
                laengster = monat->itemText(i);
        EXPECT_GE(feld.width(), metrik.horizontalAdvance(laengster)) << laengster.toStdString();
        EXPECT_LE(monat->mapTo(FFenster.get(), QPoint(monat->width(), 0)).x(), panelLinks);

        auto *jahr = FFenster->findChild<TNumUpDown *>(QStringLiteral("EdJahr"));
        ASSERT_NE(jahr, nullptr);
        QLineEdit *eingabe = jahr->NumEdit();
        const int rahmen = eingabe->hasFrame()
            ? eingabe->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, eingabe)
            : 0;
        const QMargins innen = eingabe->textMargins();
        // The edit keeps two pixels on either side of its text.
        const int platz = eingabe->width() - 2 * rahmen - innen.left() - innen.right() - 4;
        EXPECT_GE(platz, QFontMetrics(eingabe->font()).horizontalAdvance(QStringLiteral("2099")));
        EXPECT_LE(jahr->mapTo(FFenster.get(), QPoint(jahr->width(), 0)).x(), panelLinks);
    }
    QApplication::setFont(schriftVorher);
}

// A click anywhere on a group's caption bar opens and closes the group as its arrow does; a
// double click switches it once, a right click not at all.
TEST_F(FrmMainEigenschaftenTest, ACaptionClickOpensAndClosesItsGroup)
{
    FFenster->resize(1300, 900);
    FFenster->show();
    Waehle(*FFenster, Flaeche(300, 300));
    FFenster->Eigenschaften()->Expand();
    QApplication::processEvents();
    TFraEigenschaft *lage = Wrapper("FraLageGroesse");
    ASSERT_NE(lage, nullptr);
    ASSERT_FALSE(lage->IsOpen());
    QLabel *titel = lage->TxtCaption;
    const QPoint aufTitel(10, titel->height() / 2);
    QTest::mouseClick(titel, Qt::LeftButton, {}, aufTitel);
    EXPECT_TRUE(lage->IsOpen());
    EXPECT_TRUE(FFenster->EigenschaftenModell()->FPropGrp_Flaeche.Item(2)->Open());
    // Left of the caption text the bar itself takes the click.
    QTest::mouseClick(lage->PnCaption, Qt::LeftButton, {},
                      QPoint(2, lage->PnCaption->height() / 2));
    EXPECT_FALSE(lage->IsOpen());
    EXPECT_FALSE(FFenster->EigenschaftenModell()->FPropGrp_Flaeche.Item(2)->Open());
    // A double click as a widget gets it: press, release, double click, release.
    QTest::mouseClick(titel, Qt::LeftButton, {}, aufTitel);
    QTest::mouseDClick(titel, Qt::LeftButton, {}, aufTitel);
    QTest::mouseRelease(titel, Qt::LeftButton, {}, aufTitel);
    EXPECT_TRUE(lage->IsOpen());
    QTest::mouseClick(titel, Qt::RightButton, {}, aufTitel);
    EXPECT_TRUE(lage->IsOpen());
}

// An area field selected in an expanded panel: outline with two parallel lines, glow, position.
TEST_F(FrmMainEigenschaftenTest, ArtifactPanelAreaField)
{
    FFenster->resize(1300, 1500);
    FFenster->show();
    TFeldBasis *feld = Flaeche(300, 300);
    auto *flaeche = static_cast<TFeldFlaeche *>(feld);
    flaeche->FDoOuterFill = true;
    flaeche->OuterFill().FDoMultiLines = true;
    flaeche->OuterFill().MultiLines().Add(
        std::make_unique<TMultiLineInfo>(0xFFFF0000u, 0.6f, 0.2f));
    ASSERT_EQ(flaeche->OuterFill().MultiLines().Count(), 2);
    feld->Schatten().FSchattenArt = saGluehen;
    Waehle(*FFenster, feld);
    TFraEigenschaften *panel = FFenster->Eigenschaften();
    panel->Expand();
    Wrapper("FraSchatten")->FrameOpen();
    Wrapper("FraLageGroesse")->FrameOpen();
    // The outline's page of parallel lines is the one shown.
    auto *seiten = FFenster->findChild<QTabWidget *>(QStringLiteral("CPCRahmen"));
    ASSERT_NE(seiten, nullptr);
    for (int i = 0; i < seiten->count(); ++i)
        if (seiten->tabText(i).contains(QStringLiteral("Überlagerte Linien")))
            seiten->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_EQ(panel->TxtFeldtyp->text(),
              QStringLiteral("Fläche (") + feld->GetFeldName() + QStringLiteral(")"));
    EXPECT_TRUE(Wrapper("FraRahmenFuellung")->IsOpen());
    EXPECT_TRUE(Wrapper("FraSchatten")->IsOpen());
    EXPECT_TRUE(Wrapper("FraLageGroesse")->IsOpen());
    EXPECT_FALSE(Wrapper("FraEinrastpunkt")->IsOpen());
    // Everything above the snap point's caption fits: the picture shows every open group whole.
    QWidget *inhalt = panel->Inhalt();
    const int hoehe = 28 + inhalt->height();
    panel->resize(panel->width(), hoehe);
    panel->SBEigenschaften->resize(panel->SBEigenschaften->width(), inhalt->height());
    const QImage bild = panel->grab(QRect(0, 0, panel->width(), hoehe)).toImage();
    EXPECT_EQ(bild.height(), hoehe);
    QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        ordner = FOrdner.path();
    EXPECT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("panel-area-field.png"))));
}

// A fresh window: "Lage + Größe" opened and "Rahmen + Füllung" closed for an area field, saved;
// the file carries exactly those two changes, and a window that reads it saves the same bytes.
TEST_F(FrmMainEigenschaftenTest, ArtifactPanelState)
{
    TFeldBasis *feld = Flaeche(300, 300);
    Waehle(*FFenster, feld);
    FFenster->Eigenschaften()->Expand();
    Wrapper("FraLageGroesse")->BtnOpenClose->Click();
    Wrapper("FraRahmenFuellung")->BtnOpenClose->Click();
    QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        ordner = FOrdner.path();
    const QString pfad = QDir(ordner).filePath(QStringLiteral("panel-state"));
    QFile::remove(pfad + QStringLiteral(".pvl"));
    ASSERT_TRUE(FFenster->Datei().SaveLayout(pfad));
    const TOPVFieldProps &modell = *FFenster->EigenschaftenModell();
    EXPECT_EQ(modell.FPropGrp_Flaeche.Liste(),
              (TPanelListe {{QStringLiteral("FraRahmenFuellung"), false},
                            {QStringLiteral("FraSchatten"), false},
                            {QStringLiteral("FraLageGroesse"), true},
                            {QStringLiteral("FraEinrastpunkt"), false}}));
    QFile datei(pfad + QStringLiteral(".pvl"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray gespeichert = datei.readAll();
    datei.close();

    FFenster.reset();
    FFenster = NeuesFenster();
    ASSERT_TRUE(FFenster);
    ASSERT_TRUE(FFenster->Datei().ReadLayout(pfad + QStringLiteral(".pvl"), false));
    // The panel has shown no field in this window: its groups are not made yet, and the state
    // read is written back as it came.
    TOPVFieldProps &gelesen = *FFenster->EigenschaftenModell();
    EXPECT_FALSE(gelesen.GroupsCreated());
    const QString wieder = FOrdner.filePath(QStringLiteral("wieder"));
    ASSERT_TRUE(FFenster->Datei().SaveLayout(wieder));
    QFile zweite(wieder + QStringLiteral(".pvl"));
    ASSERT_TRUE(zweite.open(QIODevice::ReadOnly));
    EXPECT_EQ(zweite.readAll(), gespeichert);
    // The groups made after the reading open as read.
    TFeldBasis *flaeche = nullptr;
    for (int32_t i = 0; i < FFenster->Felder().Count(); ++i)
        if (FFenster->Felder().Items(i)->FeldType() == ftFlaeche)
            flaeche = FFenster->Felder().Items(i);
    ASSERT_NE(flaeche, nullptr);
    Waehle(*FFenster, flaeche);
    FFenster->Eigenschaften()->Expand();
    ASSERT_TRUE(gelesen.GroupsCreated());
    EXPECT_FALSE(gelesen.FPropGrp_Flaeche.Item(0)->Open());
    EXPECT_TRUE(gelesen.FPropGrp_Flaeche.Item(2)->Open());
    EXPECT_TRUE(gelesen.FPropGrp_Gruppe.Item(0)->Open());
    EXPECT_TRUE(Wrapper("FraLageGroesse")->IsOpen());
    EXPECT_FALSE(Wrapper("FraRahmenFuellung")->IsOpen());
}

} // namespace
} // namespace opv
