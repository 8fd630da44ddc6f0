#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace opv;

TEST(DateTimeEdit, GermanDateTextsAndMask)
{
    const TDateTimeFields &date = DateEditFields();
    EXPECT_EQ(date.DateSeparator, QLatin1Char('.'));
    EXPECT_EQ(date.Format, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(date.Blank, QStringLiteral("  .  .    "));
    EXPECT_EQ(date.Zero, QStringLiteral("00.00.0000"));
    EXPECT_EQ(date.Mask, QStringLiteral("!00/00/0000;0;_"));
    EXPECT_EQ(date.Order[0], dtfDay);
    EXPECT_EQ(date.Order[1], dtfMonth);
    EXPECT_EQ(date.Order[2], dtfYear4);
    EXPECT_EQ((std::array<int32_t, 3> {date.Start[0], date.Start[1], date.Start[2]}),
              (std::array<int32_t, 3> {1, 4, 7}));
    EXPECT_EQ(date.Width[2], 4);
}

TEST(DateTimeEdit, GermanTimeTextsAndMasks)
{
    const TDateTimeFields &time = TimeEditFields();
    EXPECT_EQ(time.TimeSeparator, QLatin1Char(':'));
    EXPECT_EQ(time.Format, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(time.Blank, QStringLiteral("  :  :  "));
    EXPECT_EQ(time.Mask, QStringLiteral("!00:00:00; ;_"));
    EXPECT_EQ(time.MaskHM, QStringLiteral("!00:00; ;_"));

    const TDateTimeFields &both = DateTimeEditFields();
    EXPECT_EQ(both.Format, QStringLiteral("dd.mm.yyyy hh:nn:ss"));
    EXPECT_EQ(both.Zero, QStringLiteral("00.00.0000 00:00:00"));
    EXPECT_EQ(both.Mask, QStringLiteral("!00/00/0000 00:00:00;0;_"));
    EXPECT_EQ(both.Start[3], 12);
    EXPECT_EQ(both.Start[5], 18);
}

TEST(DateTimeEdit, ProbeFollowsTheSamplesFieldOrder)
{
    struct ProbeCase
    {
        const char *sample;
        const char *format;
        const char *mask;
        int yearWidth;
    };
    const ProbeCase cases[] = {
        {"20.10.05", "dd.mm.yy", "!00/00/00;0;_", 2},
        {"10/20/2005", "mm/dd/yyyy", "!00/00/0000;0;_", 4},
        {"2005-10-20", "yyyy-mm-dd", "!0000/00/00;0;_", 4},
    };
    for (const ProbeCase &c : cases) {
        const TDateTimeFields fields = ProbeDateFields(QString::fromLatin1(c.sample));
        EXPECT_EQ(fields.Format, QString::fromLatin1(c.format)) << c.sample;
        EXPECT_EQ(fields.Mask, QString::fromLatin1(c.mask)) << c.sample;
        for (int i = 0; i < 3; ++i) {
            if (fields.Order[size_t(i)] == dtfYear2 || fields.Order[size_t(i)] == dtfYear4) {
                EXPECT_EQ(fields.Width[size_t(i)], c.yearWidth) << c.sample;
            }
        }
    }
    EXPECT_EQ(ProbeDateFields(QStringLiteral("20.10")).FieldCount, 0);
    EXPECT_EQ(ProbeTimeFields(QStringLiteral("30.20.10")).Format, QStringLiteral("ss.nn.hh"));
}

TEST(DateTimeEdit, MasksBecomeQtInputMasks)
{
    EXPECT_EQ(QtInputMask(DateEditFields().Mask, QLatin1Char('.'), QLatin1Char(':')),
              QStringLiteral("99.99.9999;_"));
    EXPECT_EQ(QtInputMask(TimeEditFields().MaskHM, QLatin1Char('.'), QLatin1Char(':')),
              QStringLiteral("99:99;_"));
    QLineEdit edit;
    edit.setInputMask(QtInputMask(DateEditFields().Mask, QLatin1Char('.'), QLatin1Char(':')));
    QTest::keyClicks(&edit, QStringLiteral("24122026"));
    EXPECT_EQ(edit.text(), QStringLiteral("24.12.2026"));
}

TEST(DateTimeEdit, TwoDigitYearsFallInTheWindowOfFifty)
{
    const struct
    {
        int yy, now, year;
    } cases[] = {{76, 2026, 1976}, {75, 2026, 2075}, {0, 2026, 2000},
                 {99, 2026, 1999}, {50, 2000, 1950}, {49, 2000, 2049}};
    for (const auto &c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.yy, c.now), c.year) << c.yy << " in " << c.now;
}

TEST(DateTimeEdit, FormatDateTimeEditKinds)
{
    const double quarterPastTen = EncodeTime(10, 15, 42, 0);
    const struct
    {
        bool withSeconds;
        uint8_t kind;
        double value;
        const char *before;
        const char *text;
    } cases[] = {
        {false, 0, -1, "x", ""},
        {false, 1, -1, "x", "  :  "},
        {true, 1, -1, "x", "  :  :  "},
        {false, 3, -1, "x", "x"},
        {false, 2, 0, "x", ""},
        {false, 0, 0, "x", "00:00"},
        {false, 0, quarterPastTen, "", "10:15"},
        {true, 0, quarterPastTen + 3, "", "10:15:42"},
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.before);
        FormatDateTimeEdit(c.withSeconds, c.kind, text, c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << int(c.kind) << " " << c.value;
    }
}

namespace {

QTableView *MonthPopupView()
{
    auto *popup = qobject_cast<TDlgDatumMonat *>(QApplication::activePopupWidget());
    if (!popup)
        return nullptr;
    return popup->MonthCalendar1->findChild<QTableView *>();
}

// A date entry on a day, counting its change events.
struct CountingPicker
{
    explicit CountingPicker(const QDate &date)
    {
        picker.SetDate(DateToDateTime(date));
        picker.OnChange = [this](QObject *) {
            ++changes;
        };
    }
    TDateTimePicker picker;
    int changes = 0;
};

// Runs the popup at the picker while the steps act on it from the event loop.
bool RunMonthPopup(TDateTimePicker &picker, std::function<void(QTableView &)> steps)
{
    bool reached = false;
    QTimer::singleShot(0, [&] {
        QTableView *view = MonthPopupView();
        if (!view) {
            if (QWidget *open = QApplication::activePopupWidget())
                open->close();
            return;
        }
        reached = true;
        steps(*view);
    });
    const bool chosen = TDlgDatumMonat::Execute(&picker);
    EXPECT_TRUE(reached) << "the popup did not open";
    return chosen;
}

} // namespace

TEST(DlgDatumMonat, EnterChoosesAndArrowsOnlyMove)
{
    CountingPicker p(QDate(2026, 12, 14));
    TDateTimePicker &picker = p.picker;
    const bool chosen = RunMonthPopup(picker, [](QTableView &view) {
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Down);
        ASSERT_TRUE(QApplication::activePopupWidget()) << "arrows closed the popup";
        QTest::keyClick(&view, Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(DateTimeToDate(picker.Date()), QDate(2026, 12, 22));
    EXPECT_EQ(p.changes, 1);
}

TEST(DlgDatumMonat, ClickChooses)
{
    CountingPicker p(QDate(2026, 3, 10));
    TDateTimePicker &picker = p.picker;
    const bool chosen = RunMonthPopup(picker, [](QTableView &view) {
        QTest::keyClick(&view, Qt::Key_Left);
        const QRect cell = view.visualRect(view.currentIndex());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(DateTimeToDate(picker.Date()), QDate(2026, 3, 9));
    EXPECT_EQ(p.changes, 1);
}

TEST(DlgDatumMonat, EscapeCancelsAndStillRaisesOnChange)
{
    CountingPicker p(QDate(2026, 3, 10));
    TDateTimePicker &picker = p.picker;
    const bool chosen = RunMonthPopup(picker, [](QTableView &view) {
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Escape);
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(DateTimeToDate(picker.Date()), QDate(2026, 3, 10));
    EXPECT_EQ(p.changes, 1);

    TDateTime date = EncodeDate(2026, 7, 1);
    QTimer::singleShot(0, [] {
        if (QTableView *view = MonthPopupView())
            QTest::keyClick(view, Qt::Key_Escape);
    });
    EXPECT_FALSE(TDlgDatumMonat::Execute(&picker, date));
    EXPECT_EQ(DateTimeToDate(date), QDate(2026, 7, 1));
}
