// Artifacts of the monthly pictures, notes, quantity text and barcode dialogs: the monthly
// pictures' rows and "dies entspricht:" texts with their paste orders as text, and each dialog's
// first tab as a picture.
#include "TagListeTestSupport.h"
#include "editing/EditTestSupport.h"
#include "support/TestEnvironment.h"

#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "controls/OrvControls.h"
#include "dialogs/fields/OPV_FeldKalBilderDlg.h"
#include "dialogs/fields/OPV_FeldMengenTextDlg.h"
#include "dialogs/fields/OPV_FeldNotizenDlg.h"
#include "dialogs/fields/OPV_FeldStrichcodeDlg.h"
#include "dialogs/fields/OPV_Frame_ObjKalBilder.h"
#include "dialogs/fields/SonderFeldDialoge.h"
#include "fields/FeldBild.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldNotizen.h"
#include "fields/OPV_FeldKalBilder.h"
#include "fields/OPV_FeldStrichcode.h"
#include "fields/SeitenFelder.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Turns zero-based month indices into one-based numbers, so {1, 4, 8} becomes "2,5,9". An empty
// list becomes "-", which keeps the column visible in the text artifact.
QString Zeilen(const std::vector<int32_t> &Monate)
{
    if (Monate.empty())
        return QStringLiteral("-");
    QStringList texte;
    for (int32_t m : Monate)
        texte << QString::number(m + 1);
    return texte.join(QLatin1Char(','));
}

// "month offset: row text" for every month of 2027 and the offsets; then the paste orders
// "free selected files answer: rows filled" for every selected row.
TEST(SonderFeldArtifactTest, MonthlyPicturesArtifact)
{
    // CurrentDate() hands out a reference that the loops below overwrite, so the value is kept
    // here and put back once they end.
    const TCurrentDate datum = CurrentDate();
    TFraObjKalBilder frame;
    TFeldKalBilder feld(nullptr, nullptr, 0, 0);
    // Besides the run from -12 to 23, one far offset on each side crosses several year boundaries:
    // -40 from January 2027 is September 2023.
    std::vector<int32_t> offsets {-40};
    for (int32_t o = -12; o <= 23; ++o)
        offsets.push_back(o);
    offsets.push_back(60);
    QString text;
    for (int32_t monat = 1; monat <= 12; ++monat) {
        CurrentDate().Month = monat;
        CurrentDate().Year = 2027;
        for (int32_t offset : offsets) {
            feld.SetMonOffset(offset);
            // Called again for each pair, after the date and the offset are set, because the
            // checks below read the frame straight away.
            frame.SetInfos(&feld, nullptr, nullptr);
            // Counted here on the calendar, apart from the frame.
            const QDate gezeigt = QDate(2027, monat, 1).addMonths(offset);
            // ShowIndex() counts from 0 and QDate months from 1. March 2027 with offset -40 is
            // November 2023, so the index must be 10.
            EXPECT_EQ(frame.ShowIndex() + 1, gezeigt.month()) << monat << " " << offset;
            EXPECT_EQ(frame.TxtEntspricht->text(),
                      MonatName(gezeigt.month()) + QStringLiteral(" %1").arg(gezeigt.year()));
            text += QStringLiteral("%1 %2: %3 %4\n")
                        .arg(monat)
                        .arg(offset)
                        .arg(frame.ShowIndex() + 1, 2, 10, QLatin1Char('0'))
                        .arg(frame.TxtEntspricht->text());
        }
    }
    // The field is declared after the frame and is destroyed first, so the frame is given null
    // while the field still exists.
    frame.SetInfos(nullptr, nullptr, nullptr);
    CurrentDate() = datum;

    // Zero-based months without a picture: three spread over the year, only the last one, and
    // none.
    const std::vector<std::vector<int32_t>> freie {{1, 4, 8}, {11}, {}};
    for (const auto &frei : freie)
        for (int32_t gewaehlt = 0; gewaehlt < 12; ++gewaehlt) {
            // The question comes with two files or more and a free month besides the selected.
            const bool frage = KalBilderFreieDaneben(gewaehlt, frei) >= 1;
            // Where the question comes, both answers are recorded. Otherwise a single run with
            // false is written, marked "-" instead of an answer.
            for (const bool ja :
                 frage ? std::vector<bool> {true, false} : std::vector<bool> {false})
                text += QStringLiteral("%1 %2 3 %3: %4\n")
                            .arg(Zeilen(frei))
                            .arg(gewaehlt + 1)
                            .arg(frage ? (ja ? QStringLiteral("Ja") : QStringLiteral("Nein"))
                                       : QStringLiteral("-"))
                            .arg(Zeilen(KalBilderEinfuegeFolge(gewaehlt, frei, 3, ja)));
        }
    // Checked only now, so the expectations above run even when no artifacts folder is set.
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QFile datei(folder + QStringLiteral("/monthly-pictures.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(text.toUtf8());
}

class SonderFeldBilderTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterSonderFeldDialoge();
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp, before the base fixture is torn down.
        UnregisterSonderFeldDialoge();
        test::EditFixture::TearDown();
    }
    // Builds a field of type T, puts it on the active layer and returns a plain pointer. Ownership
    // goes to felder, so callers must not delete the result.
    template<class T> T *Neu()
    {
        auto feld = std::make_unique<T>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(800);
        feld->SetHeight(400);
        feld->EndChanging();
        feld->FIstNeu = false;
        // Taken before the move, which leaves feld empty.
        T *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }
    // The dialog's first tab as the user sees it on opening.
    template<class D> QImage ErsterTab(TFeldBasis *Feld)
    {
        D &dlg = D::Instance();
        QImage bild;
        // Must be set up before FeldDialogExecute, since the picture is taken while the dialog is
        // open. The lambda holds references to locals, so it has to run before this method
        // returns. If it never runs, bild stays null and Speichere reports it.
        test::WennOben(&dlg, [&dlg, &bild] {
            // Lets pending layout and paint events run before the grab.
            QApplication::processEvents();
            bild = dlg.grab().toImage();
            dlg.FraDlgButtons->BtnVerwerfen->Click();
        });
        FeldDialogExecute(Feld, nullptr, 0);
        return bild;
    }
    // Returns void because the ASSERT macros need it. A failure leaves only this function, so the
    // test goes on to the next dialog. The null check comes before the folder check and therefore
    // also works without an artifacts folder.
    static void Speichere(const QImage &Bild, const char *Name)
    {
        ASSERT_FALSE(Bild.isNull());
        const QString folder = test::ArtifactsFolder();
        if (folder.isEmpty())
            return;
        ASSERT_TRUE(Bild.save(folder + QLatin1Char('/') + QLatin1String(Name)));
    }
};

TEST_F(SonderFeldBilderTest, FieldDialogsArtifact)
{
    const TCurrentDate datum = CurrentDate();
    // A fixed month keeps the pictures independent of the day the test runs.
    CurrentDate().Month = 3;
    CurrentDate().Year = 2027;
    // Removes its files when it goes out of scope, so it has to outlive the dialog that shows
    // them.
    QTemporaryDir ordner;
    auto *kal = Neu<TFeldKalBilder>();
    // Zero-based months; the file names count from 1, so index 0 is "01-Landschaft.jpg". The other
    // seven months stay without a picture.
    for (int32_t i : {0, 2, 3, 6, 10}) {
        const QString datei = ordner.filePath(
            QStringLiteral("%1-Landschaft.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
        QImage bild(8, 6, QImage::Format_RGB32);
        bild.fill(QColor(40 * i, 120, 200));
        ASSERT_TRUE(bild.save(datei));
        kal->SetBild(i, TFeldBild::AusDatei(datei, nullptr, nullptr, 0, 0));
    }
    // March plus one month gives April 2027, index 3, which is one of the months filled above.
    kal->SetMonOffset(1);
    Speichere(ErsterTab<TDlgFeldKalBilder>(kal), "field-dialogs-kalbilder.png");

    auto *notiz = Neu<TFeldNotizen>();
    notiz->FText = QStringLiteral("Notizen");
    Speichere(ErsterTab<TDlgFeldNotizen>(notiz), "field-dialogs-notizen.png");

    auto *menge = Neu<TFeldMengenText>();
    Speichere(ErsterTab<TDlgFeldMengenText>(menge), "field-dialogs-mengentext.png");

    auto *code = Neu<TFeldStrichcode>();
    code->SetText(QStringLiteral("4006381333931"));
    Speichere(ErsterTab<TDlgFeldStrichcode>(code), "field-dialogs-barcode.png");
    CurrentDate() = datum;
}

} // namespace
} // namespace opv
