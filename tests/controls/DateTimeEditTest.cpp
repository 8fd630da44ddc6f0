/*
 * Checks date and time entry from the field layout up to real typing. The first tests call plain
 * functions that derive formats, masks and years from samples. The month popup tests queue their
 * key presses before calling Execute, because that call returns only when the popup has closed.
 * The typing tests place an edit in an active window behind another input, enter it in one of
 * several ways, send a string of keys and compare value, shown text and, for dates, the number of
 * change events.
 */
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"

#include "base/Clock.h"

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
    // The slashes in the mask stand for the date separator, which is put in when QtInputMask turns
    // the mask into Qt's form.
    EXPECT_EQ(date.Mask, QStringLiteral("!00/00/0000;0;_"));
    EXPECT_EQ(date.Order[0], dtfDay);
    EXPECT_EQ(date.Order[1], dtfMonth);
    EXPECT_EQ(date.Order[2], dtfYear4);
    // Start counts characters from 1: in "dd.mm.yyyy" the day begins at 1, the month at 4 and the
    // year at 7.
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
    // Positions run on through the whole text: ten characters of date and a space put the hours at
    // 12, and the seconds follow at 18.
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
    // The samples all stand for 20 October 2005. Its day, month and year have different numbers,
    // so each part can be recognised by its value wherever it stands.
    const ProbeCase cases[] = {
        {"20.10.05", "dd.mm.yy", "!00/00/00;0;_", 2},
        {"10/20/2005", "mm/dd/yyyy", "!00/00/0000;0;_", 4},
        {"2005-10-20", "yyyy-mm-dd", "!0000/00/00;0;_", 4},
    };
    for (const ProbeCase &c : cases) {
        const TDateTimeFields fields = ProbeDateFields(QString::fromLatin1(c.sample));
        EXPECT_EQ(fields.Format, QString::fromLatin1(c.format)) << c.sample;
        EXPECT_EQ(fields.Mask, QString::fromLatin1(c.mask)) << c.sample;
        // The year may be in the first or the last field, so the loop looks for it by kind. Both
        // year kinds are accepted, and the width tells them apart.
        for (int i = 0; i < 3; ++i) {
            if (fields.Order[size_t(i)] == dtfYear2 || fields.Order[size_t(i)] == dtfYear4) {
                EXPECT_EQ(fields.Width[size_t(i)], c.yearWidth) << c.sample;
            }
        }
    }
    // A sample with two parts yields no layout at all, which a FieldCount of 0 reports. The time
    // sample below is recognised by value too: 30 is the seconds, 20 the minutes and 10 the hours.
    EXPECT_EQ(ProbeDateFields(QStringLiteral("20.10")).FieldCount, 0);
    EXPECT_EQ(ProbeTimeFields(QStringLiteral("30.20.10")).Format, QStringLiteral("ss.nn.hh"));
}

TEST(DateTimeEdit, MasksBecomeQtInputMasks)
{
    // Each 0 becomes Qt's 9, a digit that may stay empty, and the separators are filled in from
    // the arguments. The leading "!" and the middle part are dropped, while the blank character
    // stays behind the semicolon.
    EXPECT_EQ(QtInputMask(DateEditFields().Mask, QLatin1Char('.'), QLatin1Char(':')),
              QStringLiteral("99.99.9999;_"));
    EXPECT_EQ(QtInputMask(TimeEditFields().MaskHM, QLatin1Char('.'), QLatin1Char(':')),
              QStringLiteral("99:99;_"));
    QLineEdit edit;
    edit.setInputMask(QtInputMask(DateEditFields().Mask, QLatin1Char('.'), QLatin1Char(':')));
    // Eight digits are typed without any points, as the line edit steps over the separators of its
    // mask.
    QTest::keyClicks(&edit, QStringLiteral("24122026"));
    EXPECT_EQ(edit.text(), QStringLiteral("24.12.2026"));
}

TEST(DateTimeEdit, TwoDigitYearsFallInTheWindowOfFifty)
{
    const struct
    {
        // The window reaches from 50 years back to 49 years ahead. In 2026 that is 1976 to 2075,
        // so 76 falls in the past and 75 in the future.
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
        // The kind decides what a missing time looks like. For -1, kind 0 clears the text, kind 1
        // writes the blank form and kind 3 leaves the old text standing. For 0, kind 2 clears the
        // text while kind 0 writes "00:00". In the last row 3 whole days are added, and the time
        // shown is still 10:15:42.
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
        // The text starts out as "x" in most rows, so a call that leaves it alone can be told from
        // one that clears it.
        QString text = QString::fromLatin1(c.before);
        FormatDateTimeEdit(c.withSeconds, c.kind, text, c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << int(c.kind) << " " << c.value;
    }
}

namespace {

QTableView *MonthPopupView()
{
    // The cast gives null both when no popup is open and when the open one is of another type.
    // Otherwise the calendar's inner table is returned, as that is where keys and clicks have to
    // go.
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
        // The date is set before the handler is attached, so the starting value is not counted.
        // The handler keeps a pointer to this object, which therefore has to stay where it was
        // built.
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
    // Execute blocks in an event loop of its own, so the steps are queued first and run from
    // inside that loop once the popup is up.
    QTimer::singleShot(0, [&] {
        QTableView *view = MonthPopupView();
        if (!view) {
            // A popup of another kind would keep the loop waiting for input that never comes. It
            // is closed here, and the flag that stays false makes the test fail instead of hang.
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
        // Right adds one day and Down a week: 14 + 1 + 7 = 22. The moves themselves raise no
        // OnChange; the single event belongs to the choice made with Return.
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
        // The move to 9 March makes the clicked day differ from the starting one, so the result
        // shows that the click was taken over. The click goes to the viewport, since that is the
        // part of an item view that receives mouse input.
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
        // The highlighted day moves to 11 March before Escape, yet the picker keeps 10 March.
        // OnChange comes once all the same, so a handler cannot take the event as proof of a new
        // date.
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Escape);
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(DateTimeToDate(picker.Date()), QDate(2026, 3, 10));
    EXPECT_EQ(p.changes, 1);

    TDateTime date = EncodeDate(2026, 7, 1);
    // The form of Execute that takes a date needs its own queued key, as RunMonthPopup calls the
    // form without one. The date passed in must come back untouched after Escape.
    QTimer::singleShot(0, [] {
        if (QTableView *view = MonthPopupView())
            QTest::keyClick(view, Qt::Key_Escape);
    });
    EXPECT_FALSE(TDlgDatumMonat::Execute(&picker, date));
    EXPECT_EQ(DateTimeToDate(date), QDate(2026, 7, 1));
}

namespace {

// How the user comes into a date or time edit before typing.
enum class TWeg { KlickAnfang, KlickMitte, KlickDahinter, Pos1, AllesWaehlen, Tab };

// Gives each way a readable name for SCOPED_TRACE, so a failure inside the loops tells which way
// was being tried.
const char *WegName(TWeg Weg)
{
    switch (Weg) {
    case TWeg::KlickAnfang:
        return "click at the text's start";
    case TWeg::KlickMitte:
        return "click between the first two digits";
    case TWeg::KlickDahinter:
        return "click behind the text";
    case TWeg::Pos1:
        return "click, then Home";
    case TWeg::AllesWaehlen:
        return "click, then Ctrl+A";
    case TWeg::Tab:
        return "Tab from the input before";
    }
    return "";
}

// A shown, active window with a text input before the edit, as a dialog holds them.
class TEditFenster
{
public:
    explicit TEditFenster(QDateTimeEdit *Edit)
        : Edit(Edit)
    {
        Davor = new QLineEdit(&Fenster);
        Davor->setGeometry(10, 10, 120, 24);
        // Setting the parent hands the edit over to the window, which deletes it. The edit must
        // therefore be created with new and not be deleted by the test. It joins after Davor, so
        // Tab leads from Davor into the edit.
        Edit->setParent(&Fenster);
        Edit->setGeometry(10, 50, 200, 24);
        Fenster.resize(240, 100);
        Fenster.show();
        Fenster.activateWindow();
        // Keyboard focus is given only inside an active window, so the entry steps would fail if
        // they ran before this wait is over.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Fenster));
        // The edit draws its text in an inner line edit. Clicks and cursor positions refer to that
        // line, while the focus belongs to the edit around it.
        Zeile = Edit->findChild<QLineEdit *>();
    }

    // The point of the edit's text between characters Pos - 1 and Pos.
    QPoint Stelle(int Pos) const
    {
        // The cursor is moved to the wanted position just to read its rectangle, then put back, so
        // that asking for a point does not alter the state under test.
        const int alt = Zeile->cursorPosition();
        Zeile->setCursorPosition(Pos);
        const QPoint punkt = Zeile->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        Zeile->setCursorPosition(alt);
        return punkt;
    }

    void Klicke(QPoint Punkt) { QTest::mouseClick(Zeile, Qt::LeftButton, {}, Punkt); }

    void Betrete(TWeg Weg)
    {
        // Every way starts with the focus in the input before, so that the edit sees a real entry
        // and not a click while it already has the focus.
        Davor->setFocus();
        // A point 4 pixels from the right edge at half height, which lies behind the short texts
        // used here.
        const QPoint dahinter(Zeile->width() - 4, Zeile->height() / 2);
        switch (Weg) {
        case TWeg::KlickAnfang:
            Klicke(Stelle(0));
            break;
        case TWeg::KlickMitte:
            Klicke(Stelle(1));
            break;
        case TWeg::KlickDahinter:
            Klicke(dahinter);
            break;
        case TWeg::Pos1:
            Klicke(dahinter);
            QTest::keyClick(Edit, Qt::Key_Home);
            break;
        case TWeg::AllesWaehlen:
            // The position of this click has no bearing on the result, as Ctrl+A selects the whole
            // text afterwards.
            Klicke(Stelle(4));
            QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case TWeg::Tab:
            QTest::keyClick(Davor, Qt::Key_Tab);
            break;
        }
        EXPECT_EQ(QApplication::focusWidget(), Edit);
    }

    // Keys to the focused control: "\b" Backspace, "\x7f" Delete, "\t" Tab; "|" leaves the edit
    // by a click into the input before.
    void Tippe(const char *Tasten)
    {
        for (const char *t = Tasten; *t; ++t) {
            // The target is looked up again for each key, because a Tab or a "|" in the middle of
            // the string can move the focus elsewhere.
            QWidget *ziel = QApplication::focusWidget();
            ASSERT_NE(ziel, nullptr);
            if (*t == '\b')
                QTest::keyClick(ziel, Qt::Key_Backspace);
            else if (*t == '\x7f')
                QTest::keyClick(ziel, Qt::Key_Delete);
            else if (*t == '\t')
                QTest::keyClick(ziel, Qt::Key_Tab);
            else if (*t == '|')
                QTest::mouseClick(Davor, Qt::LeftButton, {}, Davor->rect().center());
            else
                QTest::keyClick(ziel, *t);
        }
    }

    QWidget Fenster;
    QLineEdit *Davor = nullptr;
    QDateTimeEdit *Edit = nullptr;
    QLineEdit *Zeile = nullptr;
};

// A way added to TWeg has to be added here as well, or the loops below pass it by.
constexpr TWeg AlleWege[] = {TWeg::KlickAnfang, TWeg::KlickMitte,   TWeg::KlickDahinter,
                             TWeg::Pos1,        TWeg::AllesWaehlen, TWeg::Tab};

} // namespace

// However the user comes into the edit, a whole date typed is the date: the digits overwrite the
// text from the cursor, the points are passed over.
TEST(DateTimeEdit, ATypedDateIsTheDateHoweverTheEditIsEntered)
{
    for (const TWeg weg : AlleWege) {
        SCOPED_TRACE(WegName(weg));
        auto *picker = new TDateTimePicker;
        int aenderungen = 0;
        picker->SetDate(EncodeDate(2026, 1, 18));
        // The counter is declared before the window, so it outlives the picker that the window
        // destroys at the end of each round.
        picker->OnChange = [&](QObject *) {
            ++aenderungen;
        };
        TEditFenster fenster(picker);
        fenster.Betrete(weg);
        fenster.Tippe("14.01.2027");
        EXPECT_EQ(DateTimeToDate(picker->Date()), QDate(2027, 1, 14));
        EXPECT_EQ(fenster.Zeile->text(), QStringLiteral("14.01.2027"));
        fenster.Tippe("\t");
        // The window holds just two inputs, so Tab from the edit wraps round to the first one.
        // Leaving must not alter the date already typed.
        EXPECT_EQ(QApplication::focusWidget(), fenster.Davor);
        EXPECT_EQ(DateTimeToDate(picker->Date()), QDate(2027, 1, 14));
        // The count depends on the way in: after selecting all, the whole date is one change,
        // while overtyping part by part can announce the new day and the new year separately.
        EXPECT_GE(aenderungen, 1);
    }
}

TEST(DateTimeEdit, ATypedTimeIsTheTimeHoweverTheEditIsEntered)
{
    for (const TWeg weg : AlleWege) {
        SCOPED_TRACE(WegName(weg));
        auto *zeit = new TTimePicker;
        zeit->setTime(QTime(9, 35));
        TEditFenster fenster(zeit);
        fenster.Betrete(weg);
        // Hours and minutes both differ from the 09:35 held before, so a part that is skipped or
        // filled wrongly shows in the result.
        fenster.Tippe("10:00");
        EXPECT_EQ(zeit->time(), QTime(10, 0));
        EXPECT_EQ(fenster.Zeile->text(), QStringLiteral("10:00"));
        fenster.Tippe("\t");
        EXPECT_EQ(QApplication::focusWidget(), fenster.Davor);
        EXPECT_EQ(zeit->time(), QTime(10, 0));
    }
}

// The keys of the masked date entry, each row from its start date; "|" leaves the edit. A date
// becomes the value only when it is whole and valid, so that no day in between is announced.
TEST(DateTimeEdit, KeysOfTheDateEntry)
{
    // Two-digit years depend on the current year, so the clock is held at 2026: 27 becomes 2027
    // and 80 becomes 1980. The last line of the test takes the fixed source away again.
    TClock::SetSource([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    struct TFall
    {
        const char *Was;
        QDate Start; // invalid: the empty date 0
        TWeg Weg;
        const char *Tasten;
        QDate Ergebnis; // invalid: the empty date 0
        // The empty date is expected as a single space, not as an empty string.
        const char *Text; // shown afterwards
        int Aenderungen;
    };
    const QDate leer;
    // The counts follow from which texts are whole, valid dates. Going from 28.02. to 31.03., the
    // 31 is not announced while the month is still February, so there is one change. In the last
    // row, Tab completes the day, then the month, and leaving completes the year, which makes 3.
    // The Delete row splits its string because the digit 2 would otherwise be read as part of the
    // hex escape.
    const TFall faelle[] = {
        {"one digit into the day, then leaving", QDate(2026, 1, 18), TWeg::Tab, "5|",
         QDate(2026, 1, 5), "05.01.2026", 1},
        {"an impossible day on the way to a possible date", QDate(2026, 2, 28), TWeg::Tab,
         "31.03.2026", QDate(2026, 3, 31), "31.03.2026", 1},
        {"selecting all: one change for the whole date", QDate(2026, 1, 18), TWeg::AllesWaehlen,
         "14.01.2027|", QDate(2027, 1, 14), "14.01.2027", 1},
        {"a two-digit year", QDate(2026, 1, 18), TWeg::AllesWaehlen, "14.01.27|",
         QDate(2027, 1, 14), "14.01.2027", 1},
        {"a two-digit year of the past", QDate(2026, 1, 18), TWeg::AllesWaehlen, "14.01.80|",
         QDate(1980, 1, 14), "14.01.1980", 1},
        {"Backspace passes the point back", QDate(2026, 1, 18), TWeg::Pos1, "18.\b5",
         QDate(2026, 1, 15), "15.01.2026", 1},
        {"letters are refused", QDate(2026, 1, 18), TWeg::Tab, "1x4.01.2027", QDate(2027, 1, 14),
         "14.01.2027", 2},
        {"Delete blanks the digit at the cursor", QDate(2026, 1, 18), TWeg::Pos1,
         "\x7f"
         "2",
         QDate(2026, 1, 28), "28.01.2026", 1},
        {"all deleted: the empty date", QDate(2026, 1, 18), TWeg::AllesWaehlen, "\x7f|", leer, " ",
         1},
        {"typed into the empty date", leer, TWeg::KlickDahinter, "14.01.2027", QDate(2027, 1, 14),
         "14.01.2027", 1},
        {"a date left half typed gives way", QDate(2026, 1, 18), TWeg::AllesWaehlen, "14.0|",
         QDate(2026, 1, 18), "18.01.2026", 0},
        {"an impossible date left gives way", QDate(2026, 2, 18), TWeg::Tab, "31|",
         QDate(2026, 2, 18), "18.02.2026", 0},
        {"Tab goes on from part to part", QDate(2026, 1, 18), TWeg::Tab, "5\t3\t2027|",
         QDate(2027, 3, 5), "05.03.2027", 3},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Was);
        auto *picker = new TDateTimePicker;
        // An invalid QDate in the table stands for the empty date, which the picker holds as 0.
        // The expected value below is translated in the same way.
        picker->SetDate(fall.Start.isValid() ? DateToDateTime(fall.Start) : 0);
        int aenderungen = 0;
        picker->OnChange = [&](QObject *) {
            ++aenderungen;
        };
        TEditFenster fenster(picker);
        fenster.Betrete(fall.Weg);
        fenster.Tippe(fall.Tasten);
        EXPECT_EQ(picker->Date(), fall.Ergebnis.isValid() ? DateToDateTime(fall.Ergebnis) : 0);
        EXPECT_EQ(fenster.Zeile->text(), QString::fromLatin1(fall.Text));
        EXPECT_EQ(aenderungen, fall.Aenderungen);
    }
    TClock::SetSource({});
}

// The time entry has no empty time: what cannot be a time gives way to the time held.
TEST(DateTimeEdit, KeysOfTheTimeEntry)
{
    struct TFall
    {
        const char *Was;
        TWeg Weg;
        const char *Tasten;
        QTime Ergebnis;
    };
    // After Tab a single digit stands for the whole part, so 7 gives 07:35. After Home the colon
    // moves to the minutes and 5 overwrites just the first digit, turning 35 into 55. In the last
    // two rows the starting time of 09:35 comes back.
    const TFall faelle[] = {
        {"one digit into the hours, then leaving", TWeg::Tab, "7|", QTime(7, 35)},
        {"the minutes alone", TWeg::Pos1, ":5|", QTime(9, 55)},
        {"all deleted", TWeg::AllesWaehlen, "\x7f|", QTime(9, 35)},
        {"no such hour", TWeg::Tab, "25:00|", QTime(9, 35)},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Was);
        auto *zeit = new TTimePicker;
        zeit->setTime(QTime(9, 35));
        TEditFenster fenster(zeit);
        fenster.Betrete(fall.Weg);
        fenster.Tippe(fall.Tasten);
        EXPECT_EQ(zeit->time(), fall.Ergebnis);
        // The text is compared as well, since the edit must show the time it fell back to and not
        // the rejected keys.
        EXPECT_EQ(fenster.Zeile->text(), fall.Ergebnis.toString(QStringLiteral("HH:mm")));
    }
}
