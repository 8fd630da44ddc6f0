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
#include "props/OPV_FeldBildDlg.h"
#include "props/OPV_FeldFlaecheDlg.h"
#include "props/OPV_FeldFormDlg.h"
#include "props/OPV_FeldGrafikDlg.h"
#include "props/OPV_FeldLinieDlg.h"
#include "props/OPV_FeldObjektDlg.h"
#include "props/OPV_FeldRahmenDlg.h"
#include "props/OPV_FeldTextDlg.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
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

// Whether the shown picture holds the list's picture somewhere: every opaque pixel of it in its
// place.
bool ZeigtBild(const QImage &Gezeigt, const TMyImageList &Liste, int32_t Index)
{
    const QImage gezeigt = Rgb(Gezeigt);
    const QImage bild = Liste.Image(Index).convertToFormat(QImage::Format_ARGB32);
    std::vector<QPoint> deckend;
    for (int v = 0; v < bild.height(); ++v)
        for (int u = 0; u < bild.width(); ++u)
            if (qAlpha(bild.pixel(u, v)) == 255)
                deckend.emplace_back(u, v);
    if (deckend.size() < 10)
        return false;
    for (int y = 0; y + bild.height() <= gezeigt.height(); ++y)
        for (int x = 0; x + bild.width() <= gezeigt.width(); ++x)
            if (std::all_of(deckend.begin(), deckend.end(), [&](const QPoint &P) {
                    return gezeigt.pixel(x + P.x(), y + P.y()) == (bild.pixel(P) | 0xff000000);
                }))
                return true;
    return false;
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

// Without graphic fonts a new graphic text asks instead; the message offers its two buttons only,
// each with its picture of the data module's small menu list. In a process of its own, whose pool
// no other test has filled.
TEST_F(ImageListsFensterTest, TheMessageWithoutGraphicFontsShowsItsButtonsPictures)
{
    QString ausgabe;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("ImageListsFensterTest.DISABLED_MeldungOhneGrafikschriften"), {}, ausgabe))
        << ausgabe.toStdString();
}

TEST_F(ImageListsFensterTest, DISABLED_MeldungOhneGrafikschriften)
{
    ASSERT_EQ(GraphicsFontsPool().Count(), 0);
    struct TKnopf
    {
        QString Caption;
        TMyImageList *Bilder;
        int32_t Index;
        bool Gezeigt;
        bool operator==(const TKnopf &) const = default;
    };
    std::vector<TKnopf> knoepfe;
    QString titel;
    QTimer::singleShot(0, [&knoepfe, &titel] {
        auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(fenster, nullptr);
        titel = fenster->windowTitle();
        TImgButton *schliessen = nullptr;
        for (TImgButton *knopf : fenster->findChildren<TImgButton *>()) {
            const QString caption = QString(knopf->text()).remove(QLatin1Char('&'));
            const bool gezeigt = knopf->EnabledImages() && knopf->EnabledIndex() >= 0
                && ZeigtBild(knopf->grab().toImage(), *knopf->EnabledImages(),
                             knopf->EnabledIndex());
            knoepfe.push_back({caption, knopf->EnabledImages(), knopf->EnabledIndex(), gezeigt});
            if (caption == QStringLiteral("Schließen"))
                schliessen = knopf;
        }
        ASSERT_NE(schliessen, nullptr);
        schliessen->click();
    });
    FFenster->Action("AcFelderGrafikText")->trigger();
    EXPECT_EQ(titel, QStringLiteral("Keine Grafik-Schriften gefunden!"));
    TImageLists &lists = DMImageLists();
    const std::vector<TKnopf> erwartet
        = {{QStringLiteral("Schließen"), &lists.ILMenue, Menue16Bild::Schliessen, true},
           {QStringLiteral("Neue Grafik-Schrift ..."), &lists.ILMenue,
            Menue16Bild::NeueGrafikSchrift, true}};
    ASSERT_EQ(knoepfe.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(erwartet[i].Caption.toStdString());
        EXPECT_EQ(knoepfe[i].Caption, erwartet[i].Caption);
        EXPECT_EQ(knoepfe[i].Bilder, erwartet[i].Bilder);
        EXPECT_EQ(knoepfe[i].Index, erwartet[i].Index);
        EXPECT_TRUE(knoepfe[i].Gezeigt);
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
