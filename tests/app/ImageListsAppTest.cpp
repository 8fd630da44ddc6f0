// The data module's pictures where the program shows them: the layer panel's rows and switches,
// the property panel's kind icon, the commands of menus and tool bars, the field dialogs' tabs
// and their menu entries; every number the program gives out holds a picture.
#include "app/OPV_Main.h"

#include "FensterHeim.h"
#include "LayerPanelTestSupport.h"

#include "app/FeldInspektorFrm.h"
#include "controls/ExtDlg.h"
#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "controls/MyDockTree.h"
#include "controls/MyTabCtrls.h"
#include "controls/Preview.h"
#include "controls/VisualStyles.h"
#include "dialogs/fields/OPV_FeldKalenderDlg.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "fields/GraphicFonts.h"
#include "props/EigenschaftenFra.h"
#include "props/FeldDlgBasis.h"
#include "props/Frame_ObjMengentext.h"
#include "props/OPV_FeldBildDlg.h"
#include "props/OPV_FeldFlaecheDlg.h"
#include "props/OPV_FeldFormDlg.h"
#include "props/OPV_FeldGrafikDlg.h"
#include "props/OPV_FeldLinieDlg.h"
#include "props/OPV_FeldObjektDlg.h"
#include "props/OPV_FeldRahmenDlg.h"
#include "props/OPV_FeldTextDlg.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace opv {
namespace {

// Whether the picture at Index of the list paints anything.
bool HatBild(const TMyImageList &Liste, int32_t Index)
{
    const QImage bild = Liste.Image(Index).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qAlpha(bild.pixel(x, y)) > 0)
                return true;
    return false;
}

// The list's picture over a background, as a control draws it.
QImage AufGrund(const TMyImageList &Liste, int32_t Index, const QColor &Grund)
{
    QImage bild(Liste.Width(), Liste.Height(), QImage::Format_RGB32);
    bild.fill(Grund);
    QPainter painter(&bild);
    painter.drawImage(0, 0, Liste.Image(Index));
    return bild;
}

QImage Rgb(const QImage &Bild)
{
    return Bild.convertToFormat(QImage::Format_RGB32);
}

std::vector<TFeldDlgTab> TabsAllerFeldDialoge()
{
    std::vector<TFeldDlgTab> tabs;
    auto dazu = [&tabs](const TDlgFeldBasis &Dialog) {
        for (const TFeldDlgTab &tab : Dialog.AlleTabs())
            tabs.push_back(tab);
    };
    dazu(FeldDlgInstanz<TDlgFeldBild>());
    dazu(FeldDlgInstanz<TDlgFeldFlaeche>());
    dazu(FeldDlgInstanz<TDlgFeldForm>());
    dazu(FeldDlgInstanz<TDlgFeldLinie>());
    dazu(FeldDlgInstanz<TDlgFeldGrafik>());
    dazu(FeldDlgInstanz<TDlgFeldText>());
    dazu(FeldDlgInstanz<TDlgFeldRahmen>());
    dazu(FeldDlgInstanz<TDlgFeldKalender>());
    TDlgFeldObjekt objekt;
    dazu(objekt);
    return tabs;
}

// Every picture number the field kinds, the pages' areas and the field dialogs' tabs give out
// holds a picture in the list it indexes.
TEST(ImageListsApp, EveryNumberTheProgramUsesHoldsAPicture)
{
    TImageLists &lists = DMImageLists();
    for (int32_t typ = int32_t(ftGruppe); typ <= int32_t(ftVarText); ++typ) {
        const TFeldTypInfo &info = FeldTypInfo(TFeldType(typ));
        EXPECT_TRUE(HatBild(lists.ILImages16, info.Img16)) << typ << " " << info.Img16;
        EXPECT_TRUE(HatBild(lists.ILMenue22, info.Img22)) << typ << " " << info.Img22;
    }
    // Calendar, title and special page, area 1 and 2, the book calendars' one number on.
    for (int32_t bereich : {37, 39, 41, 43, 45, 47})
        for (int32_t buch : {0, 1})
            EXPECT_TRUE(HatBild(lists.ILImages16, bereich + buch)) << bereich + buch;
    EXPECT_TRUE(HatBild(lists.ILImages16, 0));

    const std::vector<TFeldDlgTab> tabs = TabsAllerFeldDialoge();
    ASSERT_GT(tabs.size(), 40u);
    for (const TFeldDlgTab &tab : tabs) {
        ASSERT_NE(tab.Bilder, nullptr) << tab.Caption.toStdString();
        EXPECT_TRUE(HatBild(*tab.Bilder, tab.Image))
            << tab.Caption.toStdString() << " " << tab.Image;
    }
}

// The tabs draw their pictures; the object dialog takes its own list; the field pop-up's
// entries for the tabs carry them too.
TEST(ImageListsApp, FieldDialogTabsAndTheirMenuEntriesShowThePictures)
{
    TDlgFeldFlaeche &flaeche = FeldDlgInstanz<TDlgFeldFlaeche>();
    TOrvTabBar *reihe = flaeche.PageControl1->TabRow();
    EXPECT_EQ(reihe->Images(), &DMImageLists().ILMenue22);
    ASSERT_TRUE(reihe->GetImageIndex);
    EXPECT_EQ(reihe->GetImageIndex(0), 269);
    EXPECT_EQ(reihe->GetImageIndex(1), 274);

    TDlgFeldObjekt objekt;
    EXPECT_EQ(objekt.PageControl1->TabRow()->Images(), &DMImageLists().ILTabImages22);

    QMenu menu;
    menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    FillFeldDlgMenuOf<TDlgFeldFlaeche>(&menu);
    const QList<QAction *> eintraege = menu.actions();
    ASSERT_EQ(eintraege.size(), 5);
    const QImage erwartet = PaintListBild(TListBild::RahmenFuellung, 22);
    EXPECT_EQ(eintraege[1]->icon().pixmap(22, 22).toImage().convertToFormat(erwartet.format()),
              erwartet);
}

// A row of the layer panel shows the kind's picture of the 16-pixel list, not a tile; the
// switches show the list's eye and printer.
TEST(ImageListsApp, LayerPanelRowShowsTheKindsPicture)
{
    test::TEbenenUmgebung u;
    TLayer *layer = u.Layer(0);
    TFeldBasis *feld = u.NewField(layer);
    QListWidget *liste = u.Liste(layer);
    u.form->show();
    u.form->resize(260, 500);
    QApplication::processEvents();
    ASSERT_EQ(liste->count(), 1);
    const QRect zeile = liste->visualItemRect(liste->item(0));
    const QImage bild = liste->viewport()->grab().toImage();
    const QRect symbol(zeile.left() + 2, zeile.top() + (zeile.height() - 16) / 2, 16, 16);
    const QColor grund = liste->palette().base().color();
    EXPECT_EQ(Rgb(bild.copy(symbol)),
              AufGrund(DMImageLists().ILImages16, feld->TypImg16Idx(), grund));

    auto *sichtbar = u.Control<TImgSpeedBtn>(layer, "BtnSichtbar");
    EXPECT_EQ(sichtbar->EnabledImages(), &DMImageLists().ILImages16);
    EXPECT_EQ(sichtbar->EnabledIndex(), Bild16::Sichtbar);
    QTest::mouseClick(sichtbar, Qt::LeftButton);
    EXPECT_EQ(sichtbar->EnabledIndex(), Bild16::Versteckt);
    EXPECT_EQ(u.Control<TImgSpeedBtn>(layer, "BtnDruckbar")->EnabledIndex(), Bild16::Druckbar);
}

class ImageListsFensterTest : public ::testing::Test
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
        FFenster
            = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv"), QStringLiteral("-a")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster) && FFenster->AktKalenderSeite());
    }
    void TearDown() override
    {
        FFenster.reset();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    TFeldBasis *Flaeche(float X)
    {
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        std::unique_ptr<TFeldBasis> neu
            = FeldKlasse(ftFlaeche)->Create(FFenster->Preview()->Preview());
        neu->SetBereich(bereich);
        neu->SetPosX(X);
        neu->SetPosY(100);
        neu->SetWidth(300);
        neu->SetHeight(300);
        neu->FIstNeu = false;
        neu->CalcRects();
        TFeldBasis *feld = FFenster->Felder().Add(std::move(neu));
        static_cast<TLayoutSeite *>(bereich->Seite())->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }

    QImage Icon(const char *Action) const
    {
        return FFenster->Action(Action)->icon().pixmap(22, 22).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    }

    // Which of the list's icons the command carries.
    qint64 Key(const char *Action) const { return FFenster->Action(Action)->icon().cacheKey(); }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
};

// The property panel's kind icon is the kind's picture of the menu list; several fields show
// the picture of several fields.
TEST_F(ImageListsFensterTest, PropertyPanelShowsTheKindsPicture)
{
    TFeldBasis *erste = Flaeche(100);
    TFeldBasis *zweite = Flaeche(600);
    auto *symbol = FFenster->findChild<QWidget *>(QStringLiteral("PBFeldTyp"));
    ASSERT_NE(symbol, nullptr);
    const QColor grund = SysColor(clBtnFace);
    FFenster->ChangeFeld(erste, true, false, true);
    FFenster->Eigenschaften()->Expand();
    EXPECT_EQ(Rgb(symbol->grab().toImage()),
              AufGrund(DMImageLists().ILMenue22, FeldTypInfo(ftFlaeche).Img22, grund));
    FFenster->ChangeFeld(zweite, false, false, true);
    EXPECT_EQ(Rgb(symbol->grab().toImage()),
              AufGrund(DMImageLists().ILMenue22, MenueBild::MehrereFelder, grund));
}

// Menus and tool bars show the list's pictures: a new field's command its kind's, the area
// commands those of the calendar's kind.
TEST_F(ImageListsFensterTest, CommandsCarryTheListsPictures)
{
    EXPECT_EQ(Icon("AcFelderKalender"), PaintListBild(TListBild::Kalender, 22));
    EXPECT_EQ(Icon("AcFelderText"), PaintListBild(TListBild::Text, 22));
    EXPECT_EQ(Icon("AcDateiSpeichern"), PaintListBild(TListBild::DateiSpeichern, 22));
    FFenster->Kalender().Zeitraum().FKalenderArt = kaKlappKalender;
    FFenster->UpdateCaption();
    EXPECT_EQ(Key("AcPosBereich1"), MenueIcon(MenueBild::PosBereich1).cacheKey());
    EXPECT_EQ(Key("AcAnzeigeMarkT"), MenueIcon(MenueBild::Blattgrenze).cacheKey());
    FFenster->Kalender().Zeitraum().FKalenderArt = kaBuchKalender;
    FFenster->UpdateCaption();
    EXPECT_EQ(Key("AcPosBereich1"), MenueIcon(MenueBild::PosBereich1Buch).cacheKey());
    EXPECT_EQ(Key("AcLayoutBereich2"), MenueIcon(MenueBild::LayoutBereich2Buch).cacheKey());
    EXPECT_EQ(Key("AcAnzeigeMarkT"), MenueIcon(MenueBild::Knicklinie).cacheKey());
}

// The date's steps show the navigation pictures of the data module, those of the disabled list
// while they cannot step.
TEST_F(ImageListsFensterTest, TheDateStepsShowTheNavigationPictures)
{
    TImageLists &lists = DMImageLists();
    const std::pair<const char *, int32_t> knoepfe[] = {{"BtnAnfang", NavBild::Anfang},
                                                        {"BtnVorher", NavBild::Zurueck},
                                                        {"BtnNachher", NavBild::Weiter},
                                                        {"BtnEnde", NavBild::Ende}};
    for (const auto &[name, bild] : knoepfe) {
        SCOPED_TRACE(name);
        auto *knopf = FFenster->findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_NE(knopf, nullptr);
        ASSERT_FALSE(knopf->icon().isNull());
        EXPECT_EQ(knopf->iconSize(), QSize(10, 10));
        const auto bildVon = [&knopf](QIcon::Mode Modus) {
            return knopf->icon()
                .pixmap(QSize(10, 10), 1.0, Modus)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        EXPECT_EQ(
            bildVon(QIcon::Normal),
            lists.IMNavIconsN.Image(bild).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        EXPECT_EQ(
            bildVon(QIcon::Disabled),
            lists.IMNavIconsD.Image(bild).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// Without graphic fonts a new graphic text asks; the message's two buttons show the pictures of
// the data module's small menu list.
TEST_F(ImageListsFensterTest, TheMessageWithoutGraphicFontsShowsItsButtonsPictures)
{
    if (GraphicsFontsPool().Count() > 0)
        GTEST_SKIP() << "another test of this run gave the pool a graphic font";
    std::vector<std::tuple<QString, TMyImageList *, int32_t>> knoepfe;
    QTimer::singleShot(0, [&knoepfe] {
        auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(fenster, nullptr);
        for (const char *name : {"Btn1", "Btn2"})
            if (auto *knopf = fenster->findChild<TImgButton *>(QString::fromLatin1(name)))
                knoepfe.emplace_back(QString(knopf->text()).remove(QLatin1Char('&')),
                                     knopf->EnabledImages(), knopf->EnabledIndex());
        fenster->findChild<TImgButton *>(QStringLiteral("Btn1"))->click();
    });
    FFenster->Action("AcFelderGrafikText")->trigger();
    using E = std::tuple<QString, TMyImageList *, int32_t>;
    const std::vector<E> erwartet
        = {E {QStringLiteral("Schließen"), &DMImageLists().ILMenue, Menue16Bild::Schliessen},
           E {QStringLiteral("Neue Grafik-Schrift ..."), &DMImageLists().ILMenue,
              Menue16Bild::NeueGrafikSchrift}};
    EXPECT_EQ(knoepfe, erwartet);
}

// The field dialogs' corner buttons and the text editor's buttons show the data module's
// pictures.
TEST(ImageListsApp, CornerAndTextEditorButtonsShowTheListsPictures)
{
    TImageLists &lists = DMImageLists();
    TDlgFeldFlaeche &dialog = FeldDlgInstanz<TDlgFeldFlaeche>();
    const std::pair<const char *, int32_t> ecken[] = {{"BtnTopLeft", NavBild::EckeOL},
                                                      {"BtnTopRight", NavBild::EckeOR},
                                                      {"BtnButtomLeft", NavBild::EckeUL},
                                                      {"BtnButtonRight", NavBild::EckeUR}};
    for (const auto &[name, bild] : ecken) {
        SCOPED_TRACE(name);
        auto *knopf = dialog.findChild<TImgSpeedBtn *>(QString::fromLatin1(name));
        ASSERT_NE(knopf, nullptr);
        EXPECT_EQ(knopf->EnabledImages(), &lists.IMNavIconsN);
        EXPECT_EQ(knopf->DisabledImages(), &lists.IMNavIconsD);
        EXPECT_EQ(knopf->EnabledIndex(), bild);
        // The picture fills the little button.
        const QImage gezeigt = knopf->grab().toImage();
        int farbig = 0;
        for (int y = 0; y < gezeigt.height(); ++y)
            for (int x = 0; x < gezeigt.width(); ++x)
                farbig += gezeigt.pixelColor(x, y).saturation() > 80 ? 1 : 0;
        EXPECT_GT(farbig, 10);
    }

    TFraObjMengentext frame;
    const std::pair<QToolButton *, int32_t> textKnoepfe[] = {
        {frame.BtnFett, MeTxtBild::Fett},
        {frame.BtnKursiv, MeTxtBild::Kursiv},
        {frame.BtnUnterstrichen, MeTxtBild::Unterstrichen},
        {frame.BtnSchriftfarbe, MeTxtBild::Schriftfarbe},
        {frame.BtnHervorheben, MeTxtBild::Hervorheben},
        {frame.BtnSchrift, MeTxtBild::SchriftZeichen},
        {frame.BtnSonderzeichen, MeTxtBild::Sonderzeichen},
        {frame.BtnSymbol, MeTxtBild::Symbol},
        {frame.BtnLinks, MeTxtBild::Linksbuendig},
        {frame.BtnZentriert, MeTxtBild::Zentriert},
        {frame.BtnRechts, MeTxtBild::Rechtsbuendig},
        {frame.BtnBlocksatz, MeTxtBild::Blocksatz},
        {frame.BtnAufzaehlung, MeTxtBild::Aufzaehlung},
        {frame.BtnNummerierung, MeTxtBild::Nummerierung},
    };
    for (const auto &[knopf, bild] : textKnoepfe) {
        ASSERT_NE(knopf, nullptr);
        SCOPED_TRACE(knopf->objectName().toStdString());
        EXPECT_EQ(knopf->icon().cacheKey(), lists.Icon(blMeTxtButtons, bild).cacheKey());
        EXPECT_EQ(knopf->iconSize(), QSize(16, 16));
        EXPECT_EQ(Rgb(knopf->icon().pixmap(16, 16).toImage()),
                  Rgb(lists.ILMeTxtButtons.Image(bild)));
    }
}

// The object overview carries the program's own grabber across its top in place of the system's
// title bar.
TEST_F(ImageListsFensterTest, ObjectOverviewHasItsOwnGrabber)
{
    TFrmFeldInspektor *form = FrmFeldInspektor();
    ASSERT_NE(form, nullptr);
    auto *baum = qobject_cast<TMyDockTree *>(form->titleBarWidget());
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(baum, form->DockTree());
    EXPECT_EQ(baum->SiteAlign(), dsaLeft);
    EXPECT_EQ(baum->height(), TMyDockTree::FGrabberSize);
}

} // namespace
} // namespace opv
