// The calendar grid field's dialog for review: the tabs it shows for each of the twenty display
// kinds with the day cell contents the year overviews offer, and every tab of a month block field
// on one sheet.
#include "dialogs/fields/OPV_FeldKalenderDlg.h"

#include "FeldKalenderDlgTestSupport.h"
#include "editing/EditTestSupport.h"
#include "support/TestEnvironment.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Optionen.h"
#include "calendar/OPV_Notizen.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/Preview.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "document/KalZellTeile.h"
#include "fields/SeitenFelder.h"
#include "props/Frame_DlgButtons.h"
#include "shapes/Fuellungen.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace opv {
namespace {

class FeldKalenderDlgArtifactTest : public test::FeldKalenderDlgFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterFeldKalender();
    }

    // Opens the dialog, lets Innen look at it and closes it with "Verwerfen" from a zero-time
    // timer.
    void Oeffne(TFeldKalender *Feld, const std::function<void(TDlgFeldKalender &)> &Innen)
    {
        TDlgFeldKalender &dlg = TDlgFeldKalender::Instance();
        QTimer::singleShot(0, &dlg, [&dlg, &Innen] {
            Innen(dlg);
            dlg.FraDlgButtons->BtnVerwerfen->Click();
        });
        dlg.Execute(Feld, &FPreview, 0);
    }

    TPreview FPreview;
};

TEST_F(FeldKalenderDlgArtifactTest, TabsOfEveryKindArtifact)
{
    QString text;
    for (int32_t typ = 0; typ < KalenderTypeAnzahl; ++typ) {
        TFeldKalender *feld = Kalender(TKalenderType(typ));
        QStringList tabs, liste;
        Oeffne(feld, [&](TDlgFeldKalender &D) {
            for (int i = 0; i < D.PageControl1->count(); ++i)
                if (!D.TabHidden(i))
                    tabs << D.PageControl1->tabText(i);
            const QListWidget *inhalte = D.FraKalFeldInhalt->CLBInhalte;
            for (int i = 0; i < inhalte->count(); ++i)
                if (inhalte->item(i)->flags() & Qt::ItemIsEnabled)
                    liste << inhalte->item(i)->text();
        });
        text += QStringLiteral("%1: ").arg(typ) + tabs.join(QStringLiteral(" | ")) + u'\n';
        if (typ == ktMonateBlock1 || typ == ktDesign)
            text
                += QStringLiteral("%1 list: ").arg(typ) + liste.join(QStringLiteral(" | ")) + u'\n';
        // Tab 0 and the shared frames are there for every kind.
        EXPECT_TRUE(tabs.startsWith(QStringLiteral("Eigenschaften des Kalenderfeldes"))) << typ;
        EXPECT_TRUE(tabs.endsWith(QStringLiteral("Einrastpunk"))) << typ;
    }
    EXPECT_TRUE(text.contains(QStringLiteral(
        "19: Eigenschaften des Kalenderfeldes | Tagesfeld | Monatsnamen | Wochentage | Leere "
        "Zellen | Schrift | Rahmen + Füllung | Feldschatten | Lage + Größe des Feldes | "
        "Einrastpunk\n19 list: Komplettes Feld | Tagesdatum | Zyklische Termine\n")));
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QFile datei(folder + QStringLiteral("/calendar-dialog-tabs.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(text.toUtf8());
}

// Every visible tab of a month block field: the column heads filled "... wie angegeben:", the
// weekdays with their Saturday and Sunday colours, a past note in grey.
TEST_F(FeldKalenderDlgArtifactTest, TabsOfAMonthBlockArtifact)
{
    TFeldKalender *feld = Kalender(ktMonatBlock1);
    TKopfInfo &kopf = feld->SpKopfInfo();
    kopf.Fuellen = true;
    kopf.Fuellung.FuellArt = zfaWieAngegeben;
    kopf.Fuellung.FuellungSa().SetDoFill(true);
    kopf.Fuellung.FuellungSa().SetBGColor(0xFFFFC0C0u);
    kopf.Fuellung.FuellungSo().SetDoFill(true);
    kopf.Fuellung.FuellungSo().SetBGColor(0xFFC0C0FFu);
    feld->FWoTagSaColorUse = true;
    feld->FWoTagSoColorUse = true;
    // A past note shows grey in "Notizen", a coming one black.
    const QDate heute = TClock::Today();
    for (const auto &[tage, text] : {std::pair {-40, "Vergangene Notiz"}, {20, "Kommende Notiz"}}) {
        auto *notiz = new TNotizInfo;
        notiz->FDatum = DateToDateTime(heute.addDays(tage));
        notiz->FText = QString::fromUtf8(text);
        feld->Notizen().AddNotiz(notiz);
    }
    std::vector<QImage> bilder;
    std::vector<QString> namen;
    Oeffne(feld, [&](TDlgFeldKalender &D) {
        for (int i = 0; i < D.PageControl1->count(); ++i) {
            if (D.TabHidden(i))
                continue;
            D.PageControl1->setCurrentIndex(i);
            QApplication::processEvents();
            bilder.push_back(D.grab().toImage());
            namen.push_back(D.PageControl1->tabText(i));
        }
    });
    ASSERT_EQ(bilder.size(), 20u);
    const QSize zelle = bilder.front().size();
    for (const QImage &bild : bilder)
        EXPECT_EQ(bild.size(), zelle);
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    constexpr int Spalten = 3;
    const int zeilen = int(bilder.size() + Spalten - 1) / Spalten;
    QImage blatt(zelle.width() * Spalten, zelle.height() * zeilen, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QPainter maler(&blatt);
    for (size_t i = 0; i < bilder.size(); ++i)
        maler.drawImage(int(i % Spalten) * zelle.width(), int(i / Spalten) * zelle.height(),
                        bilder[i]);
    maler.end();
    ASSERT_TRUE(blatt.save(folder + QStringLiteral("/calendar-dialog.png")));
}

} // namespace
} // namespace opv
