// The languages dialog driven by object name: the count of languages and rows as slots are
// chosen and emptied, the previews through the calendar's own texts, and taking over or not.
#include "dialogs/data/OPV_SprachenDlg.h"

#include "DatenDlgTestSupport.h"
#include "base/ProgIdentity.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

TSprachenInfo Drei()
{
    TSprachenInfo info;
    info.siSprachen = 3;
    info.siSprache = {SpracheDeutsch, SpracheEnglisch, 4, 0, 0, 0, 0, 0};
    info.siZeilen = 3;
    return info;
}

// With three languages in three rows, emptying slot 3 makes two languages in two rows; a
// language left in slot 4 still counts.
TEST(SprachenDlgTest, EmptyingASlotLowersLanguagesAndRows)
{
    TDlgSprachen dialog(Drei(), StandardSprachenInfo());
    EXPECT_EQ(dialog.IIZeilen[0]->Max(), 3);
    EXPECT_EQ(dialog.IIZeilen[0]->Value(), 3);
    dialog.CBSprache[0][2]->SetValue(SpracheKeine);
    EXPECT_EQ(dialog.MonSprachen().siSprachen, 2);
    EXPECT_EQ(dialog.MonSprachen().siZeilen, 2);
    EXPECT_EQ(dialog.IIZeilen[0]->Max(), 2);
    EXPECT_EQ(dialog.IIZeilen[0]->Value(), 2);
    dialog.CBSprache[0][3]->SetValue(5);
    dialog.CBSprache[0][2]->SetValue(4);
    dialog.CBSprache[0][2]->SetValue(SpracheKeine);
    EXPECT_EQ(dialog.MonSprachen().siSprachen, 3);
    EXPECT_EQ(dialog.MonSprachen().siSprache[3], 5);
    EXPECT_EQ(dialog.TagSprachen().siSprachen, 1);
}

// The previews show what the calendar prints: the current month's and today's weekday's names
// in the languages, joined by the separator, in the rows.
TEST(SprachenDlgTest, PreviewsShowTheCalendarsTexts)
{
    const TCurrentDate alt = CurrentDate();
    CurrentDate().Month = 6;
    CurrentDate().DayOfWeek = 3;
    TSprachenInfo zwei = Drei();
    zwei.siSprache[2] = 0;
    zwei.siSprachen = 2;
    zwei.siZeilen = 1;
    zwei.siTrenner = QStringLiteral(" - ");
    TDlgSprachen dialog(zwei, zwei);
    EXPECT_EQ(dialog.VorschauText(0), QStringLiteral("Juni - June"));
    EXPECT_EQ(dialog.VorschauText(1), QStringLiteral("Mittwoch - Wednesday"));
    dialog.IIZeilen[0]->SetValue(2);
    if (dialog.IIZeilen[0]->OnChangeValue)
        dialog.IIZeilen[0]->OnChangeValue(dialog.IIZeilen[0]);
    EXPECT_EQ(dialog.VorschauText(0), QStringLiteral("Juni\nJune"));
    dialog.EdtTrenner[1]->setText(QStringLiteral("/"));
    EXPECT_EQ(dialog.VorschauText(1), QStringLiteral("Mittwoch/Wednesday"));
    EXPECT_EQ(dialog.EdtTrenner[1]->maxLength(), 5);
    CurrentDate() = alt;
}

// "Verwerfen" leaves both records as they were; "Übernehmen" copies both back.
TEST(SprachenDlgTest, OnlyTakingOverChangesTheRecords)
{
    test::TDatenDlgUmgebung umgebung;
    for (const bool nehmen : {false, true}) {
        TSprachenInfo monate = Drei();
        TSprachenInfo tage = StandardSprachenInfo();
        test::BeiDialog([nehmen](QDialog *D) {
            auto *dialog = static_cast<TDlgSprachen *>(D);
            dialog->CBSprache[1][1]->SetValue(SpracheEnglisch);
            dialog->CBSprache[0][0]->SetValue(SpracheEnglisch);
            (nehmen ? dialog->BtnOK : dialog->BtnCancel)->click();
        });
        EXPECT_EQ(TDlgSprachen::Execute(monate, tage), nehmen);
        EXPECT_EQ(tage.siSprachen, nehmen ? 2 : 1);
        EXPECT_EQ(monate.siSprache[0], nehmen ? SpracheEnglisch : SpracheDeutsch);
    }
}

} // namespace
} // namespace opv
