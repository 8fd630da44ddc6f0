// The monthly pictures frame and dialog: the selected month under any offset, pasting one or
// several copied files, a new picture or graphic taken back, dragging a month, the current month
// while the dialog is open, and its undo entries.
#include "dialogs/fields/OPV_Frame_ObjKalBilder.h"

#include "FeldFrameTestSupport.h"
#include "TagListeTestSupport.h"
#include "editing/EditTestSupport.h"

#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "controls/Panels.h"
#include "dialogs/fields/OPV_FeldKalBilderDlg.h"
#include "dialogs/fields/SonderFeldDialoge.h"
#include "fields/FeldBild.h"
#include "fields/FeldGrafik.h"
#include "fields/OPV_FeldKalBilder.h"
#include "fields/SeitenFelder.h"
#include "pictures/BildInfo.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

// The program's current month and year, put back after each case.
class KalBilderFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDatum = CurrentDate();
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        CurrentDate() = FDatum;
        QApplication::clipboard()->clear();
        TFraObjKalBilder::BildDialog = {};
        TFraObjKalBilder::GrafikDialog = {};
    }

    // A field whose months hold an empty picture field except the free ones (1-based rows).
    static std::unique_ptr<TFeldKalBilder> Feld(std::initializer_list<int32_t> FreieZeilen)
    {
        auto feld = std::make_unique<TFeldKalBilder>(nullptr, nullptr, 0, 0);
        for (int32_t i = 0; i < TFeldKalBilder::AnzBilder; ++i)
            if (std::find(FreieZeilen.begin(), FreieZeilen.end(), i + 1) == FreieZeilen.end())
                feld->SetBild(i, std::make_unique<TFeldBild>(nullptr, nullptr, 0, 0));
        return feld;
    }

    // Picture files named as given, copied to the clipboard as the file manager does.
    QStringList Kopiere(const QStringList &Namen)
    {
        QStringList dateien;
        QList<QUrl> urls;
        for (const QString &name : Namen) {
            const QString datei = FOrdner.filePath(name);
            QImage bild(4, 4, QImage::Format_RGB32);
            bild.fill(Qt::red);
            EXPECT_TRUE(bild.save(datei));
            dateien << datei;
            urls << QUrl::fromLocalFile(datei);
        }
        auto *daten = new QMimeData;
        daten->setUrls(urls);
        QApplication::clipboard()->setMimeData(daten);
        return dateien;
    }

    static QString DateiIn(const TFeldKalBilder &Feld, int32_t Zeile)
    {
        const auto *bild = dynamic_cast<const TFeldBild *>(Feld.Bilder(Zeile - 1));
        return bild ? bild->Bild().Datei() : QString();
    }

    // Clicks the row's shown button as the user does.
    static void Klicke(TMultiSpeedBtn *Vorlage, int32_t Zeile)
    {
        for (const auto &knopf : Vorlage->Shown())
            if (knopf && knopf->Tag == Zeile - 1) {
                ASSERT_TRUE(knopf->isEnabled()) << Vorlage->objectName().toStdString();
                QTest::mouseClick(knopf.data(), Qt::LeftButton);
                return;
            }
        FAIL() << "no shown button for row " << Zeile;
    }

    TCurrentDate FDatum;
    QTemporaryDir FOrdner;
};

// The selected row and "dies entspricht:" follow the current month and the offset, also for an
// offset far below -12 read from a file: floor division keeps it on a row and in the right year.
TEST_F(KalBilderFrameTest, SelectedRowAndShownMonthUnderAnyOffset)
{
    struct TFall
    {
        int32_t Monat, Jahr, Offset, Zeile;
        const char *Text;
    };
    const TFall faelle[]
        = {{3, 2027, 2, 5, "Mai 2027"},         {1, 2027, -3, 10, "Oktober 2026"},
           {3, 2027, -40, 11, "November 2023"}, {1, 2027, -13, 12, "Dezember 2025"},
           {12, 2027, 23, 11, "November 2029"}, {5, 2027, -12, 5, "Mai 2026"}};
    TFraObjKalBilder frame;
    for (const TFall &f : faelle) {
        CurrentDate().Month = f.Monat;
        CurrentDate().Year = f.Jahr;
        auto feld = Feld({});
        feld->SetMonOffset(f.Offset);
        frame.SetInfos(feld.get(), nullptr, nullptr);
        EXPECT_EQ(frame.ShowIndex() + 1, f.Zeile) << f.Monat << " " << f.Offset;
        EXPECT_EQ(frame.TxtEntspricht->text(), QString::fromUtf8(f.Text)) << f.Offset;
        // The stored offset is not touched by loading.
        EXPECT_EQ(feld->MonOffset(), f.Offset);
        frame.SetInfos(nullptr, nullptr, nullptr);
    }
}

// Selecting a row makes its month current: row 1 under offset 2 is November, row 12 under
// offset 0 is December.
TEST_F(KalBilderFrameTest, SelectingARowSetsTheCurrentMonth)
{
    TFraObjKalBilder frame;
    CurrentDate().Month = 3;
    auto feld = Feld({});
    feld->SetMonOffset(2);
    frame.SetInfos(feld.get(), nullptr, nullptr);
    frame.SelectRow(0);
    EXPECT_EQ(CurrentDate().Month, 11);
    feld->SetMonOffset(0);
    frame.SetInfos(feld.get(), nullptr, nullptr);
    frame.SelectRow(11);
    EXPECT_EQ(CurrentDate().Month, 12);
    frame.SetInfos(nullptr, nullptr, nullptr);
}

// Three copied files with rows 2, 5 and 9 free, pasted on row 5: "Ja" fills 5, 9 and 2 in this
// order, "Nein" only 5; the question counts the two further free months.
TEST_F(KalBilderFrameTest, PastingThreeFilesOnRowFive)
{
    for (const bool ja : {true, false}) {
        TFraObjKalBilder frame;
        frame.show();
        auto feld = Feld({2, 5, 9});
        frame.SetInfos(feld.get(), nullptr, nullptr);
        Kopiere({QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")});
        frame.UpdateBtnPaste();
        QApplication::processEvents();
        QString frage;
        test::Antworte(*frame.DlgMultiPaste, ja ? 1 : 2, &frage);
        Klicke(frame.BtnPaste, 5);
        EXPECT_TRUE(frage.contains(QStringLiteral("Informationen zu 3 Bilddateien")))
            << frage.toStdString();
        EXPECT_TRUE(frage.contains(QStringLiteral("übrigen 2 freien Monate")));
        EXPECT_EQ(DateiIn(*feld, 5), QStringLiteral("a.png"));
        EXPECT_EQ(DateiIn(*feld, 9), ja ? QStringLiteral("b.png") : QString());
        EXPECT_EQ(DateiIn(*feld, 2), ja ? QStringLiteral("c.png") : QString());
        EXPECT_EQ(frame.NameText(4), QStringLiteral("a.png"));
        // A month holding a picture offers no paste any more.
        EXPECT_FALSE(frame.BtnEnabled(frame.BtnPaste, 4));
        frame.SetInfos(nullptr, nullptr, nullptr);
    }
}

// With the selected month holding a graphic, the free months besides it all count: two files
// more go to 9 and 2, and the question names two further months.
TEST_F(KalBilderFrameTest, PastingOnAMonthThatIsNotFreeCountsEveryFreeMonth)
{
    TFraObjKalBilder frame;
    frame.show();
    auto feld = Feld({2, 9});
    feld->SetBild(4, std::make_unique<TFeldGrafik>(nullptr, nullptr, 0, 0));
    frame.SetInfos(feld.get(), nullptr, nullptr);
    Kopiere({QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")});
    frame.UpdateBtnPaste();
    QApplication::processEvents();
    QString frage;
    test::Antworte(*frame.DlgMultiPaste, 1, &frage);
    Klicke(frame.BtnPaste, 5);
    EXPECT_TRUE(frage.contains(QStringLiteral("übrigen 2 freien Monate"))) << frage.toStdString();
    EXPECT_EQ(DateiIn(*feld, 5), QStringLiteral("a.png"));
    EXPECT_EQ(DateiIn(*feld, 9), QStringLiteral("b.png"));
    EXPECT_EQ(DateiIn(*feld, 2), QStringLiteral("c.png"));
    frame.SetInfos(nullptr, nullptr, nullptr);
}

// The paste order by itself: first the selected month, then the next free ones upwards,
// wrapping; never more than the files.
TEST_F(KalBilderFrameTest, PasteOrder)
{
    EXPECT_EQ(KalBilderEinfuegeFolge(4, {1, 4, 8}, 3, true), (std::vector<int32_t> {4, 8, 1}));
    EXPECT_EQ(KalBilderEinfuegeFolge(4, {1, 4, 8}, 3, false), (std::vector<int32_t> {4}));
    EXPECT_EQ(KalBilderEinfuegeFolge(11, {0, 5, 11}, 5, true), (std::vector<int32_t> {11, 0, 5}));
    EXPECT_EQ(KalBilderEinfuegeFolge(4, {1, 8}, 2, true), (std::vector<int32_t> {4, 8}));
    EXPECT_EQ(KalBilderFreieDaneben(4, {1, 4, 8}), 2);
    EXPECT_EQ(KalBilderFreieDaneben(4, {1, 8}), 2);
}

// Only local files on this machine that are regular files with a picture's extension are taken.
TEST_F(KalBilderFrameTest, ClipboardTakesOnlyLocalRegularPictureFiles)
{
    const QStringList gut = Kopiere({QStringLiteral("a.png")});
    auto *daten = new QMimeData;
    daten->setUrls({QUrl::fromLocalFile(gut.front()), QUrl(QStringLiteral("http://host/b.png")),
                    QUrl(QStringLiteral("file://server/share/c.png")),
                    QUrl::fromLocalFile(FOrdner.filePath(QStringLiteral("fehlt.png"))),
                    QUrl::fromLocalFile(FOrdner.path()), QUrl::fromLocalFile(gut.front() + "x")});
    QApplication::clipboard()->setMimeData(daten);
    EXPECT_EQ(KalBilderZwischenablageDateien(), gut);
}

// A new picture asked for on a month holding a graphic, then not taken: the very graphic comes
// back, not a copy of it (a field that cannot be copied would otherwise be lost).
TEST_F(KalBilderFrameTest, CancelledNewPictureKeepsTheMonthsField)
{
    TFraObjKalBilder frame;
    auto feld = Feld({});
    feld->SetBild(2, std::make_unique<TFeldGrafik>(nullptr, nullptr, 0, 0));
    TFeldBasis *grafik = feld->Bilder(2);
    frame.SetInfos(feld.get(), nullptr, nullptr);
    bool gefragt = false;
    TFraObjKalBilder::BildDialog
        = [&](TFeldBild &, TPreview *, bool &, const QString &Monat, QWidget *) {
              gefragt = true;
              EXPECT_EQ(Monat, QStringLiteral("März"));
              return false;
          };
    frame.NeuBild(2);
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(feld->Bilder(2), grafik);
    // Taken, the new picture replaces it.
    TFraObjKalBilder::BildDialog = [](TFeldBild &, TPreview *, bool &, const QString &, QWidget *) {
        return true;
    };
    frame.NeuBild(2);
    EXPECT_NE(dynamic_cast<TFeldBild *>(feld->Bilder(2)), nullptr);
    frame.SetInfos(nullptr, nullptr, nullptr);
}

// Dragging with row 3 selected onto row 7 moves its picture to 7 and the pictures of 4 to 7 one
// up; a drop that comes from elsewhere is refused.
TEST_F(KalBilderFrameTest, DraggingAMonthShiftsTheOnesBetween)
{
    TFraObjKalBilder frame;
    frame.show();
    auto feld = Feld({});
    std::vector<TFeldBasis *> vorher;
    for (int32_t i = 0; i < 12; ++i)
        vorher.push_back(feld->Bilder(i));
    CurrentDate().Month = 3;
    frame.SetInfos(feld.get(), nullptr, nullptr);
    ASSERT_EQ(frame.ShowIndex(), 2);
    QApplication::processEvents();
    const QPoint ziel = frame.PnMonate->GetPanelBounds(6).ToQRect().center();
    const auto lasseFallen = [&](const QByteArray &Adresse) {
        QMimeData daten;
        daten.setData(QStringLiteral("application/x-opv-kalbilder-monat"), Adresse);
        QDragEnterEvent rein(ziel, Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.PnMonate, &rein);
        QDropEvent drop(QPointF(ziel), Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.PnMonate, &drop);
    };
    lasseFallen(QByteArray("123"));
    EXPECT_EQ(feld->Bilder(6), vorher[6]);
    lasseFallen(QByteArray::number(quintptr(&frame)));
    EXPECT_EQ(feld->Bilder(6), vorher[2]);
    for (int32_t i = 2; i < 6; ++i)
        EXPECT_EQ(feld->Bilder(i), vorher[size_t(i + 1)]) << i;
    EXPECT_EQ(frame.ShowIndex(), 2);
    frame.SetInfos(nullptr, nullptr, nullptr);
}

// The dialog: months selected inside it show only while it is open; taking it over records
// "neu" for a new field and "geändert" for another, discarding records nothing.
class KalBilderDlgTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        FDatum = CurrentDate();
        RegisterSeitenFelder();
        RegisterSonderFeldDialoge();
    }
    void TearDown() override
    {
        UnregisterSonderFeldDialoge();
        CurrentDate() = FDatum;
        test::EditFixture::TearDown();
    }
    TFeldKalBilder *Neu(bool IstNeu)
    {
        auto feld = std::make_unique<TFeldKalBilder>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(800);
        feld->SetHeight(600);
        feld->EndChanging();
        feld->FIstNeu = IstNeu;
        TFeldKalBilder *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }
    bool Oeffne(TFeldBasis *Feld, const std::function<void(TDlgFeldKalBilder &)> &Antwort)
    {
        TDlgFeldKalBilder &dlg = TDlgFeldKalBilder::Instance();
        test::WennOben(&dlg, [&dlg, Antwort] { Antwort(dlg); });
        return FeldDialogExecute(Feld, nullptr, 0);
    }
    TCurrentDate FDatum;
};

// The hint of a row's month label in the dialog, as the list shows it when the mouse rests on
// the label.
QString MonatsHinweis(QWidget &Dlg, int32_t Zeile)
{
    auto *liste = Dlg.findChild<TPanels *>(QStringLiteral("PnMonate"));
    auto *monate = Dlg.findChild<TMultiLabel *>(QStringLiteral("LbMonat"));
    if (!liste || !monate) {
        ADD_FAILURE() << "no month list";
        return QString();
    }
    liste->ShowPanel(Zeile - 1);
    liste->grab();
    const QRect text = monate->GetLabel(Zeile - 1)->FTextRect;
    EXPECT_FALSE(text.isEmpty()) << "row " << Zeile << " not painted";
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(text.center()),
                         liste->mapToGlobal(QPointF(text.center())), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(liste, &bewegung);
    return liste->toolTip();
}

// Row i names the month that lies i - 1 months after the one "dies entspricht:" shows, the year
// counting on past December; a row selected in the dialog moves every hint with the month.
TEST_F(KalBilderDlgTest, MonthHintsCountFromTheShownMonth)
{
    struct TFall
    {
        int32_t Monat, Jahr, Offset;
        const char *Entspricht;
        std::vector<std::pair<int32_t, const char *>> Hinweise;
    };
    const std::vector<TFall> faelle = {
        {3, 2027, 2, "Mai 2027", {{1, "Mai 2027"}, {8, "Dezember 2027"}, {9, "Januar 2028"}}},
        {1,
         2027,
         -3,
         "Oktober 2026",
         {{1, "Oktober 2026"}, {4, "Januar 2027"}, {12, "September 2027"}}},
        {12, 2027, 0, "Dezember 2027", {{1, "Dezember 2027"}, {2, "Januar 2028"}}},
    };
    for (const TFall &f : faelle) {
        CurrentDate().Month = f.Monat;
        CurrentDate().Year = f.Jahr;
        TFeldKalBilder *feld = Neu(false);
        feld->SetMonOffset(f.Offset);
        EXPECT_FALSE(Oeffne(feld, [&](TDlgFeldKalBilder &D) {
            const auto entspricht = [&D] {
                const auto *text = D.findChild<TInfoLabel *>(QStringLiteral("TxtEntspricht"));
                return text ? text->text().toStdString() : std::string();
            };
            EXPECT_EQ(entspricht(), std::string(f.Entspricht));
            for (const auto &[zeile, hinweis] : f.Hinweise)
                EXPECT_EQ(MonatsHinweis(D, zeile).toStdString(), std::string(hinweis))
                    << f.Entspricht << ", row " << zeile;
            if (f.Offset == 2) {
                // Row 1 under offset 2 makes November current: "dies entspricht:" and row 1
                // become January of the next year.
                D.FraObjKalBilder->SelectRow(0);
                EXPECT_EQ(entspricht(), "Januar 2028");
                EXPECT_EQ(MonatsHinweis(D, 1).toStdString(), "Januar 2028");
                EXPECT_EQ(MonatsHinweis(D, 12).toStdString(), "Dezember 2028");
            }
            D.FraDlgButtons->BtnVerwerfen->Click();
        }));
    }
}

TEST_F(KalBilderDlgTest, MonthComesBackAndUndoEntries)
{
    CurrentDate().Month = 4;
    TFeldKalBilder *feld = Neu(true);
    int32_t monatOffen = 0;
    EXPECT_TRUE(Oeffne(feld, [&](TDlgFeldKalBilder &D) {
        D.FraObjKalBilder->SelectRow(8);
        monatOffen = CurrentDate().Month;
        D.FraDlgButtons->BtnUebernehmen->Click();
    }));
    EXPECT_EQ(monatOffen, 9);
    EXPECT_EQ(CurrentDate().Month, 4);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" neu")))
        << undo.GetUndoText().toStdString();
    EXPECT_TRUE(Oeffne(feld, [](TDlgFeldKalBilder &D) {
        test::Tippe(D.FraObjKalBilder->IIOffset, 3);
        D.FraDlgButtons->BtnUebernehmen->Click();
    }));
    ASSERT_EQ(undo.UndoCount(), 2);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" geändert")));
    EXPECT_EQ(feld->MonOffset(), 3);
    EXPECT_FALSE(Oeffne(feld, [](TDlgFeldKalBilder &D) {
        test::Tippe(D.FraObjKalBilder->IIOffset, 5);
        D.FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(undo.UndoCount(), 2);
    EXPECT_EQ(feld->MonOffset(), 3);
}

} // namespace
} // namespace opv
