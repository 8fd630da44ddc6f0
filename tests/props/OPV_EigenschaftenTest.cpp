// The program's panel model: the five lists of the calendar kinds, the calendar text field in the
// docked panel, the stored state of sixteen lists, and typed text delivered before the panel
// collapses.
#include "props/OPV_Eigenschaften.h"

#include "editing/EditTestSupport.h"

#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/PromptEditing.h"
#include "fields/FeldForm.h"
#include "fields/SeitenFelder.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_Text.h"
#include "props/OPV_Frame_ObjText.h"
#include "support/StreamBytes.h"

#include <QApplication>
#include <QTabWidget>

#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

class OPVEigenschaftenTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterFeldText();
        RegisterFeldKalender();
        FDock = std::make_unique<QWidget>();
        FDock->resize(TFraEigenschaften::StreifenBreite, 2000);
        FPanel = TFraEigenschaften::DockTo(FDock.get());
        FModell = std::make_unique<TOPVFieldProps>();
        SetFieldProps(FModell.get());
        FModell->CreateGroups(FDock.get());
    }
    void TearDown() override
    {
        helper.ClearSelBuffer();
        FModell.reset();
        FDock.reset();
        test::EditFixture::TearDown();
    }

    template<class T> T *Neu(std::unique_ptr<T> Feld)
    {
        Feld->SetWidth(400);
        Feld->SetHeight(300);
        Feld->EndChanging();
        Feld->FIstNeu = false;
        T *roh = Feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(Feld)));
        return roh;
    }

    std::unique_ptr<QWidget> FDock;
    TFraEigenschaften *FPanel = nullptr;
    std::unique_ptr<TOPVFieldProps> FModell;
};

struct TListe
{
    const char *Name;
    std::vector<std::pair<const char *, const char *>> Gruppen; // caption, frame
};

// The five lists as the program builds them: captions, frames, the first group open.
TEST_F(OPVEigenschaftenTest, FiveListsAsTabled)
{
    const std::vector<TListe> listen {
        {"KalBilder",
         {{"Bilder/Grafiken", "FraObjKalBilder"},
          {"Rahmen + Füllung", "FraRahmenFuellung"},
          {"Bildschatten", "FraSchatten"},
          {"Lage + Größe", "FraLageGroesse"},
          {"Einrastpunkt", "FraEinrastpunkt"}}},
        {"Notizen",
         {{"Eigenschaften", "FraObjNotizen"},
          {"Textformatierung", "FraTextInfos"},
          {"Schrifteffekte", "FraSchriftEffekte"},
          {"Schrift", "FraSchrift"},
          {"Rahmen + Füllung", "FraRahmenFuellung"},
          {"Objektschatten", "FraSchatten"},
          {"Lage + Größe", "FraLageGroesse"},
          {"Einrastpunkt", "FraEinrastpunkt"}}},
        {"Text",
         {{"Angezeigte Informationen", "FraObjText"},
          {"Textformatierung", "FraTextInfos"},
          {"Schrifteffekte", "FraSchriftEffekte"},
          {"Schrift", "FraSchrift"},
          {"Rahmen + Füllung", "FraRahmenFuellung"},
          {"Objektschatten", "FraSchatten"},
          {"Lage + Größe", "FraLageGroesse"},
          {"Einrastpunkt", "FraEinrastpunkt"}}},
        {"Kalender",
         {{"Angezeigte Informationen", "FraObjKalender"},
          {"Familienplaner: Spalten", "FraKalPlaSpalten"},
          {"Zeilen", "FraKalPlaZeile"},
          {"Tagesfeld", "FraKalTagesfeld"},
          {"Ferien / Urlaube", "FraKalFerien"},
          {"Zeit-/Einsatztermine", "FraKalPersonen"},
          {"Ressourcen", "FraKalRessourcen"},
          {"Notizen", "FraKalTagNotizen"},
          {"Bilder", "FraKalBilder"},
          {"Linien in Tagsfeld", "FraKalLinienTag"},
          {"Monatsnamen", "FraKalMonatsnamen"},
          {"Kalenderwochen", "FraKalKalenderWochen"},
          {"Wochentage", "FraKalWochentage"},
          {"Tagesdatum", "FraKalTagesdatum"},
          {"Leere Zellen", "FraKalLeereZellen"},
          {"Gitterlinien / Abstände", "FraKalGitter"},
          {"Zeilenköpfe", "FraKalZeilenKoepfe"},
          {"Spaltenköpfe", "FraKalSpaltenKoepfe"},
          {"Schrift", "FraSchrift"},
          {"Rahmen + Füllung", "FraRahmenFuellung"},
          {"Feldschatten", "FraSchatten"},
          {"Lage + Größe", "FraLageGroesse"},
          {"Einrastpunkt", "FraEinrastpunkt"}}},
        {"WochenKal",
         {{"Angezeigte Informationen", "FraObjWochenKal"},
          {"Datumszeile (oben)", "FraDatumsZeileO"},
          {"Datumszeile (unten)", "FraDatumsZeileU"},
          {"Ferien / Urlaub (oben)", "FraFerienOben"},
          {"Ferien / Urlaub (unten)", "FraFerienUnten"},
          {"Uhrzeiten", "FraWoKalUhrzeiten"},
          {"Linien in Tagesfeld", "FraWoKalLinienTag"},
          {"Linien in Datumsfeld", "FraWoKalLinienDatum"},
          {"Termine", "FraWoKalTermine"},
          {"Gitterlinien/Abstände", "FraWoKalGitter"},
          {"Schrift", "FraSchrift"},
          {"Rahmen + Füllung", "FraRahmenFuellung"},
          {"Feldschatten", "FraSchatten"},
          {"Lage + Größe", "FraLageGroesse"},
          {"Einrastpunkt", "FraEinrastpunkt"}}},
    };
    for (int32_t l = 0; l < 5; ++l) {
        SCOPED_TRACE(listen[size_t(l)].Name);
        const TFieldPropGroups &liste = *FModell->KalenderListe(l);
        const auto &soll = listen[size_t(l)].Gruppen;
        ASSERT_EQ(liste.Count(), int32_t(soll.size()));
        for (int32_t i = 0; i < liste.Count(); ++i) {
            EXPECT_EQ(liste.Item(i)->Caption(), QString::fromUtf8(soll[size_t(i)].first)) << i;
            EXPECT_EQ(liste.Item(i)->Group()->Name(), QString::fromLatin1(soll[size_t(i)].second))
                << i;
            EXPECT_EQ(liste.Item(i)->Open(), i == 0) << i;
        }
    }
    // Shared frames stay one wrapped object.
    EXPECT_EQ(FModell->FPropGrp_Text.Item(4)->Group(), FModell->FPropGrp_Flaeche.Item(0)->Group());
}

// A calendar text field shows its list with the text frame bound to it; a calendar field of a
// kind whose frames come later shows only the title and binds nothing.
TEST_F(OPVEigenschaftenTest, CalendarTextFieldShowsItsGroups)
{
    auto *text = Neu(std::make_unique<TFeldText>(Bereich(1, 1), nullptr, 100, 100));
    FDock->show();
    FPanel->Expand();
    FModell->ShowProps(text);
    EXPECT_EQ(FModell->Aktuell(), &FModell->FPropGrp_Text);
    EXPECT_EQ(FModell->FFraObjText->Feld(), text);
    auto *wrapper = FPanel->Inhalt()->findChild<TFraEigenschaft *>(QStringLiteral("GrpFraObjText"));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->isVisible());
    EXPECT_TRUE(FPanel->Titel().contains(text->GetFeldName()));

    auto *kalender = Neu(std::make_unique<TFeldKalender>(Bereich(1, 1), 100, 100, nullptr));
    FModell->ShowProps(kalender);
    EXPECT_EQ(FModell->Aktuell(), nullptr);
    EXPECT_FALSE(wrapper->isVisible());
    EXPECT_TRUE(FPanel->Titel().contains(kalender->GetFeldName()));
}

// What the model writes reads back into a fresh model and writes again to the same bytes:
// sixteen lists, flags by name.
TEST_F(OPVEigenschaftenTest, PanelStateRoundTrip)
{
    FModell->FPropGrp_Text.Item(3)->SetOpen(true);
    FModell->FPropGrp_WochenKal.Item(0)->SetOpen(false);
    FModell->FPropGrp_Form.Item(1)->SetOpen(false);
    const QByteArray bytes = test::Written([this](TWriter &w) { FModell->Write(w); });
    int listen = 0;
    EXPECT_EQ(test::ReadFrom(bytes,
                             [&](TReader &r) {
                                 for (; listen < 16; ++listen)
                                     ReadPanelListe(r);
                             }),
              0);
    EXPECT_EQ(listen, 16);

    const QByteArray frisch = test::Written([](TWriter &w) { TOPVFieldProps().Write(w); });
    EXPECT_NE(frisch, bytes);
    TOPVFieldProps ohneFrames;
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { ohneFrames.Read(r); }), 0);
    // Without frames the calendar lists keep the flags read; the base lists need their frames.
    EXPECT_TRUE(ohneFrames.KalenderListen()[2][3].second);
    EXPECT_FALSE(ohneFrames.KalenderListen()[4][0].second);

    FModell->FPropGrp_Text.Item(3)->SetOpen(false);
    FModell->FPropGrp_WochenKal.Item(0)->SetOpen(true);
    FModell->FPropGrp_Form.Item(1)->SetOpen(true);
    EXPECT_EQ(test::ReadFrom(bytes, [this](TReader &r) { FModell->Read(r); }), 0);
    EXPECT_EQ(test::Written([this](TWriter &w) { FModell->Write(w); }), bytes);
}

// Text typed into the calendar text frame belongs to that field, also when a field of another
// kind shows next: one entry for it at once, nothing for the other field later.
TEST_F(OPVEigenschaftenTest, TypedCalendarTextIsRecordedBeforeAnotherKindShows)
{
    auto *text = Neu(std::make_unique<TFeldText>(Bereich(1, 1), nullptr, 100, 100));
    auto *form = Neu(std::make_unique<TFeldForm>(Bereich(1, 1), nullptr, 600, 100));
    FDock->show();
    FPanel->Expand();
    FModell->ShowProps(text);
    TFraObjText *frame = FModell->FFraObjText;
    frame->PCText->setCurrentWidget(frame->TSFixText);
    frame->MmFixText->setFocus();
    QTest::keyClicks(frame->MmFixText, QStringLiteral("Herbst"));
    FModell->ShowProps(form);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
    QTest::qWait(700);
    EXPECT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(text->Text().contains(QStringLiteral("Herbst")));
}

// Text typed into the panel a moment before it collapses is recorded for its field.
TEST_F(OPVEigenschaftenTest, TypedTextIsRecordedBeforeThePanelCollapses)
{
    auto *form = Neu(std::make_unique<TFeldForm>(Bereich(1, 1), nullptr, 100, 100));
    FDock->show();
    FPanel->Expand();
    FModell->ShowProps(form);
    TPromptMemo *memo = FModell->FFraText->MmText;
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Jetzt"));
    FPanel->Collapse();
    EXPECT_EQ(form->Text(), QStringLiteral("Jetzt"));
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Text geändert)")));
}

} // namespace
} // namespace opv

namespace opv {
namespace {

// The groups are made when the panel first shows a field; until then the sixteen lists are kept
// by name and written as a model with its groups writes them: fresh, after a stored state was
// read (flags changed in base and calendar lists, unknown names), and once the groups are made
// after that reading, they open as read.
TEST_F(OPVEigenschaftenTest, ListsBeforeTheGroupsAreWrittenAsWithThem)
{
    const auto geschrieben = [](const TFieldProps &Modell) {
        return test::Written([&Modell](TWriter &w) { Modell.Write(w); });
    };
    EXPECT_EQ(geschrieben(TOPVFieldProps()), geschrieben(*FModell));

    FModell->FPropGrp_Flaeche.Item(0)->SetOpen(false);
    FModell->FPropGrp_Flaeche.Item(2)->SetOpen(true);
    FModell->FPropGrp_Shape.Item(3)->SetOpen(true);
    FModell->FPropGrp_Kalender.Item(5)->SetOpen(true);
    FModell->FPropGrp_Text.Item(0)->SetOpen(false);
    const QByteArray gespeichert = geschrieben(*FModell);
    // A state of an older program names a frame no list holds.
    std::vector<TPanelListe> listen;
    test::ReadFrom(gespeichert, [&](TReader &r) {
        for (int i = 0; i < 16; ++i)
            listen.push_back(ReadPanelListe(r));
    });
    listen[2].insert(listen[2].begin(), {QStringLiteral("FraGibtEsNicht"), true});
    const QByteArray mitFremdem = test::Written([&](TWriter &w) {
        for (const TPanelListe &liste : listen)
            WritePanelListe(w, liste);
    });

    TOPVFieldProps ohneGruppen;
    EXPECT_EQ(test::ReadFrom(mitFremdem, [&](TReader &r) { ohneGruppen.Read(r); }), 0);
    EXPECT_FALSE(ohneGruppen.GroupsCreated());
    EXPECT_EQ(geschrieben(ohneGruppen), gespeichert);

    // The registry of wrapped frames is the program's one: the first model goes before the
    // second makes its groups.
    SetFieldProps(nullptr);
    FModell.reset();
    auto spaeter = std::make_unique<TOPVFieldProps>();
    EXPECT_EQ(test::ReadFrom(mitFremdem, [&](TReader &r) { spaeter->Read(r); }), 0);
    EXPECT_FALSE(spaeter->EnsureGroups()) << "no owner handed in";
    spaeter->SetGroupOwner(FDock.get());
    ASSERT_TRUE(spaeter->EnsureGroups());
    EXPECT_FALSE(spaeter->FPropGrp_Flaeche.Item(0)->Open());
    EXPECT_TRUE(spaeter->FPropGrp_Flaeche.Item(2)->Open());
    EXPECT_TRUE(spaeter->FPropGrp_Shape.Item(3)->Open());
    EXPECT_TRUE(spaeter->FPropGrp_Kalender.Item(5)->Open());
    EXPECT_FALSE(spaeter->FPropGrp_Text.Item(0)->Open());
    EXPECT_TRUE(spaeter->FPropGrp_Gruppe.Item(0)->Open());
    EXPECT_EQ(geschrieben(*spaeter), gespeichert);
    FModell = std::move(spaeter);
    SetFieldProps(FModell.get());
}

// A panel that shows a field makes the groups with the owner handed in, and not before.
TEST_F(OPVEigenschaftenTest, GroupsComeWithTheFirstFieldShown)
{
    SetFieldProps(nullptr);
    FModell.reset();
    FModell = std::make_unique<TOPVFieldProps>();
    SetFieldProps(FModell.get());
    FModell->SetGroupOwner(FDock.get());
    TFeldBasis *form = Neu(std::make_unique<TFeldForm>(Bereich(1, 1), nullptr, 100, 100));
    FDock->show();
    FModell->ShowProps(form);
    EXPECT_FALSE(FModell->GroupsCreated()) << "the collapsed panel shows nothing";
    FPanel->Expand();
    FModell->ShowProps(form);
    ASSERT_TRUE(FModell->GroupsCreated());
    EXPECT_EQ(FModell->Aktuell(), &FModell->FPropGrp_Form);
    TFraEigenschaft *wrapper = FModell->FPropGrp_Form.Item(0)->Group()->GrpFrame();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->isVisibleTo(FPanel));
}

} // namespace
} // namespace opv
