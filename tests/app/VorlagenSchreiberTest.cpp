/*
 * Writes the calendar templates into a temporary folder, loads the wall calendar back through the
 * layout reader and checks the resulting calendar, fields and embedded preview. The calendar and
 * the field list are locals that are also registered as the current ones through global setters,
 * so they are registered before reading and unregistered at the end.
 */
#include "app/VorlagenSchreiber.h"

#include "app/LayoutDatei.h"
#include "app/PreviewImage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Stands in for a real printer, so the result does not depend on the machine: every sheet size is
// offered and the orientation stays landscape, whatever is set.
class TVorlagenTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The template as the program opens it: a title page and twelve months of 2027 from one month
// page, with the month grid and the month-and-year text.
TEST(VorlagenSchreiber, TheWallCalendarTemplateOpensAsTitleAndMonthsOf2027Artifact)
{
    QTemporaryDir ordner;
    QString fehler;
    // Stops here on failure, before any global points at a local; the later checks are all EXPECT,
    // so the cleanup at the end is still reached.
    ASSERT_TRUE(SchreibeVorlagen(ordner.path(), fehler)) << fehler.toStdString();
    const QString datei = ordner.filePath(QStringLiteral("Wandkalender A4 quer.pvl"));

    TLayoutKalender kalender(nullptr, kfUnbekannt, std::make_shared<TVorlagenTestDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    TLayoutDatei layout(kalender, felder);
    std::vector<TLayoutMeldung> meldungen;
    SetLayoutMeldungHook([&](const TLayoutMeldung &m) { meldungen.push_back(m); });
    EXPECT_TRUE(layout.ReadLayout(datei, true));
    // The hook holds a reference to the local vector, so it is removed as soon as reading is done.
    SetLayoutMeldungHook({});
    EXPECT_TRUE(meldungen.empty());

    EXPECT_EQ(kalender.KalenderFormat(), kfDIN_A4_Querformat);
    // Lengths are in tenths of a millimetre: 297 mm gives 2970.
    EXPECT_EQ(kalender.FBreite, 2970.0f);
    EXPECT_EQ(kalender.FHoehe, 2100.0f);
    EXPECT_EQ(kalender.Zeitraum().FAnfangJahr, 2027);
    // Two tabs, the title and the one month design that shows every month.
    EXPECT_EQ(kalender.CreateTabs().size(), 2u);
    EXPECT_EQ(kalender.Zeitraum().FZeitraumMonate, 12);
    EXPECT_TRUE(kalender.HatTitelseite());
    int gitter = 0;
    int monatJahr = 0;
    for (int i = 0; i < felder.Count(); ++i) {
        if (const auto *g = dynamic_cast<const TFeldKalender *>(felder.Items(i))) {
            ++gitter;
            EXPECT_EQ(g->FKalenderType, ktMonatBlock1);
            EXPECT_TRUE(g->TagInhaltInfos()[tiFeiertag].Anzeigen);
            EXPECT_TRUE(g->TagInhaltInfos()[tiMPhasen].Anzeigen);
        }
        if (const auto *t = dynamic_cast<const TFeldText *>(felder.Items(i)))
            monatJahr += t->FTextType == ttVar && t->FVarText == vtMonatJahr;
    }
    EXPECT_EQ(gitter, 1);
    EXPECT_EQ(monatJahr, 1);
    // A stray field of another type on this layer would pass both counts above but fail here.
    EXPECT_EQ(kalender.GetKalenderSeite(0)->Layers()->GetLayer(0)->Count(), 2);

    TPreviewImage vorschau;
    vorschau.LoadFromFile(datei);
    EXPECT_EQ(vorschau.width(), 594);
    const QString artefakte = test::ArtifactsFolder();
    if (!artefakte.isEmpty())
        vorschau.save(
            QDir(artefakte).filePath(QStringLiteral("template-wall-calendar-preview.png")));
    // Fields and calendar are emptied while both are still registered; only then are the global
    // pointers cleared, before the locals go away.
    felder.ClearList();
    kalender.Neu();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
}

} // namespace
} // namespace opv
