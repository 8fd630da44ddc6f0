/*
 * Exercises panels that carry an enabled state of their own, apart from that of the Qt widget, and
 * pass it on to their children. A check panel and a check tab sheet tie that state to a check box,
 * so ticking and enabling have to be combined correctly. The drop panel is tested separately by
 * handing it URLs directly, without a real drag. The last test paints the controls in both looks
 * onto one sheet and runs only when an artifacts folder is set.
 */
#include "controls/OrvPanel.h"
#include "controls/MyTabCtrls.h"
#include "controls/VisualStyles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Members are initialised in the order of declaration, so outer has to come before the pointers
// that take it as parent. As their Qt ancestor it also deletes them.
struct NestedPanels
{
    TOrvPanel outer;
    QLineEdit *edit = new QLineEdit(&outer);
    TOrvCheckPanel *inner = new TOrvCheckPanel(&outer);
    QLineEdit *innerEdit = new QLineEdit(inner);
};

TEST(OrvPanel, DisablingReachesTheEditAndTheNestedPanelThroughItsOwnEnabled)
{
    NestedPanels p;
    p.outer.SetEnabled(false);
    EXPECT_TRUE(p.outer.isEnabled()); // the panel window itself stays enabled
    EXPECT_FALSE(p.outer.Enabled());
    EXPECT_FALSE(p.edit->isEnabled());
    // The nested panel is switched through its own flag while its window stays enabled. Its check
    // box and edit are plain widgets and are disabled directly.
    EXPECT_FALSE(p.inner->Enabled());
    EXPECT_TRUE(p.inner->isEnabled());
    EXPECT_FALSE(p.inner->CheckBox()->isEnabled());
    EXPECT_FALSE(p.innerEdit->isEnabled());
    p.outer.SetEnabled(true);
    EXPECT_TRUE(p.edit->isEnabled());
    EXPECT_TRUE(p.innerEdit->isEnabled());
    EXPECT_TRUE(p.inner->CheckBox()->isEnabled());
}

TEST(OrvCheckPanel, UncheckingByClickDisablesContentsButNotTheBox)
{
    TOrvCheckPanel panel;
    QLineEdit *edit = new QLineEdit(&panel);
    panel.show();
    // The click is aimed 6 pixels from the left edge, at half height. The panel starts out
    // checked, so one click unchecks it.
    QTest::mouseClick(panel.CheckBox(), Qt::LeftButton, {},
                      QPoint(6, panel.CheckBox()->height() / 2));
    EXPECT_FALSE(panel.Checked());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(panel.CheckBox()->isEnabled());
    EXPECT_FALSE(panel.Enabled());
    panel.SetChecked(true); // code clicks the box as well
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(panel.Enabled());
}

TEST(OrvCheckPanel, EnablingRestoresContentsOnlyWhenChecked)
{
    TOrvCheckPanel panel;
    QLineEdit *edit = new QLineEdit(&panel);
    panel.SetEnabled(false);
    EXPECT_FALSE(panel.CheckBox()->isEnabled());
    // The tick is changed while the panel is disabled and is remembered: enabling then brings back
    // the box, but the contents follow the tick and stay off.
    panel.SetChecked(false);
    panel.SetEnabled(true);
    EXPECT_TRUE(panel.CheckBox()->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
}

TEST(DropFilesPanel, FiltersByExtensionAndTakesLocalFilesOnly)
{
    TDropFilesPanel panel;
    // Extensions are brought into one form: a missing dot is added, letters become lower case and
    // the empty entry is dropped.
    panel.SetAllowedFileExt({QStringLiteral("jpg"), QStringLiteral(".BMP"), QString()});
    EXPECT_EQ(panel.AllowedFileExt(),
              (QStringList {QStringLiteral(".jpg"), QStringLiteral(".bmp")}));
    EXPECT_TRUE(panel.Passes(QStringLiteral("/tmp/Photo.JPG")));
    EXPECT_FALSE(panel.Passes(QStringLiteral("/tmp/notes.txt")));
    int drops = 0;
    panel.OnDropFiles = [&drops](QObject *) {
        ++drops;
    };
    // The first URL has an allowed extension but isn't a local file, and the second is local with
    // the wrong extension. Nothing is left, so the event isn't raised at all.
    panel.DropFiles({QUrl(QStringLiteral("https://example.org/a.jpg")),
                     QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))});
    EXPECT_EQ(drops, 0);
    panel.DropFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/b.bmp"))});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(panel.DropedFiles(), QStringList {QStringLiteral("/tmp/b.bmp")});
}

// Two pages, the second holding an edit whose enabled state shows whether the sheet's check box
// takes effect.
struct CheckPages
{
    TCheckPageControl pages;
    TCheckTabSheet *first = new TCheckTabSheet;
    TCheckTabSheet *second = new TCheckTabSheet;
    QLineEdit *edit = new QLineEdit(second);
    CheckPages()
    {
        pages.AddSheet(first, QStringLiteral("Rahmen"));
        pages.AddSheet(second, QStringLiteral("Schatten"));
        pages.resize(300, 200);
        pages.show();
        pages.grab(); // places the check boxes
    }
};

TEST(CheckPageControl, AClickOnATabsCheckBoxNeverSwitchesThePage)
{
    CheckPages c;
    EXPECT_EQ(c.pages.TabRow()->tabText(1), QStringLiteral("     Schatten"));
    EXPECT_FALSE(c.edit->isEnabled()); // unchecked at start
    const QRect box = c.second->CheckBoxRect().ToQRect();
    // The box's rectangle is known only after painting; an empty one would send the click to a
    // point that proves nothing.
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(c.pages.TabRow(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(c.pages.currentIndex(), 0);
    EXPECT_TRUE(c.second->Checked());
    EXPECT_TRUE(c.edit->isEnabled());
    // Elsewhere on the tab the page switches.
    const QRect tab = c.pages.TabRow()->tabRect(1);
    // Four pixels in from the right end of the same tab, well clear of the check box.
    QTest::mouseClick(c.pages.TabRow(), Qt::LeftButton, {},
                      QPoint(tab.right() - 4, tab.center().y()));
    EXPECT_EQ(c.pages.currentIndex(), 1);
}

TEST(CheckTabSheet, AllowGrayedCyclesThroughThreeStates)
{
    CheckPages c;
    c.second->AllowGrayed = true;
    std::vector<TCheckBoxState> states;
    c.second->OnClickCheck = [&](QObject *) {
        states.push_back(c.second->CheckBoxState());
    };
    // The sheet starts unchecked, so three toggles run through grayed and checked and return to
    // unchecked, each raising OnClickCheck once.
    for (int i = 0; i < 3; ++i)
        c.second->ToggleClickCheck();
    EXPECT_EQ(states, (std::vector<TCheckBoxState> {cbGrayed, cbChecked, cbUnchecked}));
    c.second->SetAutoEnable(false);
    // The edit is disabled from the last step to unchecked. This toggle moves the state on to
    // grayed and leaves the edit as it was.
    c.second->ToggleClickCheck();
    EXPECT_FALSE(c.edit->isEnabled()); // only the state changes without AutoEnable
}

TEST(PanelArtifacts, PanelsAndTabs)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    QImage sheet(660, 480, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    // The look is a global switch, so it is saved here and put back after the loop; otherwise
    // later tests would run in the classic look.
    const bool before = StyleServicesEnabled();
    for (int look = 0; look < 2; ++look) {
        SetStyleServicesEnabled(look == 0);
        // Each look takes one half of the 660-pixel sheet, starting at 10 and at 340.
        const int left = look * 330 + 10;
        painter.drawText(left, 14,
                         look == 0 ? QStringLiteral("Themen-Darstellung")
                                   : QStringLiteral("Klassisch"));
        {
            // Controls are created anew after each switch, so none is carried over from the other
            // look. Within a look, the normal state is drawn at left and the disabled or unchecked
            // one 160 pixels further right.
            TOrvPanel panel;
            panel.resize(150, 40);
            panel.BevelInner = bvLowered;
            panel.SetCaption(QStringLiteral("Panel"));
            painter.drawImage(left, 22, panel.grab().toImage());
            panel.SetEnabled(false);
            painter.drawImage(left + 160, 22, panel.grab().toImage());
        }
        {
            TOrvCheckPanel panel;
            panel.SetCaption(QStringLiteral("Schatten zeichnen"));
            auto *edit = new QLineEdit(QStringLiteral("Inhalt"), &panel);
            edit->setGeometry(12, 30, 150, 24);
            panel.resize(150, 70);
            painter.drawImage(left, 70, panel.grab().toImage());
            panel.SetChecked(false);
            painter.drawImage(left + 160, 70, panel.grab().toImage());
        }
        {
            CheckPages c;
            c.pages.resize(310, 140);
            c.second->SetChecked(true);
            auto *label = new QLineEdit(QStringLiteral("Seite 1"), c.first);
            label->setGeometry(10, 10, 120, 24);
            painter.drawImage(left, 150, c.pages.grab().toImage());
            // The same control is grabbed again with the second page in front, which shows the
            // contents of the checked sheet.
            c.pages.setCurrentIndex(1);
            painter.drawImage(left, 300, c.pages.grab().toImage());
        }
    }
    SetStyleServicesEnabled(before);
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("panels-and-tabs.png"))));
}

} // namespace
