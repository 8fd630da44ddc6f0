/*
 * Drives the dialog that assigns picture files to the characters of a graphic font, along with the
 * folder listing and thumbnails behind it. The fixture writes three coloured PNGs, hands the
 * dialog a font with only A filled and browses the folder. Tests then drop tiles, send keys and
 * click buttons, and follow a picture from its file tile to the character tile and finally into
 * the font. The dialog is one shared object that outlives each test, so TearDown has to detach it
 * from the fixture's font and folder.
 */
#include "fields/GraphicsFontCharsDlg.h"

#include "GraphicFontsTestSupport.h"

#include "../controls/ExtDlgAnswers.h"
#include "../support/MouseEvents.h"

#include "base/Optionen.h"
#include "controls/DirTreeView.h"
#include "controls/ImgButtons.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The default size differs from the 20 x 30 picture in the font, so the bytes tell the two sources
// apart.
QByteArray Png(QColor Colour, int Width = 40, int Height = 60)
{
    return test::PlainPng(Width, Height, Colour);
}

// A folder of pictures and the kept dialog browsing it, shown as during Execute.
class FontCharsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(Folder.isValid());
        Write(QStringLiteral("a.png"), Png(Qt::red));
        Write(QStringLiteral("b.png"), Png(Qt::green));
        Write(QStringLiteral("c.png"), Png(Qt::blue));
        Font = test::PlainFont(QStringLiteral("A"), *test::PlainChar(20, 30));
        // The dialog is shown before it browses, because the thumbnails loaded at once are those
        // of the visible tiles.
        Dialog().Start(*Font);
        Dialog().show();
        Dialog().Browse(Folder.path());
    }
    void TearDown() override
    {
        Dialog().hide();
        // The font dies with the fixture, so the tiles must let go of its characters first.
        for (int32_t i = 0; i < GraphicFontSlots; ++i)
            Dialog().CharFrame(i)->SetCharInfo(nullptr);
        // Leaves the folder while it still exists; both temporary folders are deleted only after
        // TearDown.
        Dialog().Browse(Empty.path());
        // The options are shared as well, and a path kept there would reach into the next test.
        Optionen().GSPath.clear();
    }
    void Write(const QString &Name, const QByteArray &Bytes)
    {
        // The file is closed on leaving the function, so its bytes are on disk before a test
        // browses. A failed ASSERT ends only this helper and not the calling test.
        QFile file(Folder.filePath(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }
    static int32_t Slot(QChar Ch)
    {
        for (int32_t i = 0; i < GraphicFontSlots; ++i)
            if (GraphicFontSlotChar(i) == Ch)
                return i;
        // Tile passes this on unchecked, so tests may ask only for characters that have a slot.
        return -1;
    }
    static TDlgGraphicsFontChars &Dialog() { return DlgGraphicsFontChars(); }
    TFraGraphicFontChar *Tile(QChar Ch) { return Dialog().CharFrame(Slot(Ch)); }

    QTemporaryDir Folder;
    QTemporaryDir Empty;
    std::unique_ptr<TGraphicFont> Font;
};

// Whole extensions only: no file without one, none cut short.
TEST(GraphicsFontCharsInfos, TakesFilesWithAPictureExtensionOnly)
{
    QTemporaryDir dir;
    // Besides foreign types, the list has pieces of real extensions such as "mf" and "jp", which a
    // substring search would accept.
    const std::pair<const char *, bool> files[] = {
        {"a.png", true}, {"B.JPG", true},  {"c.jpeg", true},     {"d.gif", true}, {"e.bmp", true},
        {"f.wmf", true}, {"g.emf", true},  {"h", false},         {"i.p", false},  {"j.mf", false},
        {"k.jp", false}, {"l.txt", false}, {"m.png.txt", false}, {"n.", false},
    };
    QStringList expected;
    for (const auto &[name, taken] : files) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (taken)
            expected.append(dir.filePath(QString::fromLatin1(name)));
    }
    TGraphicsFontCharsInfos infos;
    ASSERT_TRUE(infos.CreateInfos(dir.path() + QLatin1Char('/')));
    QStringList found;
    for (int32_t i = 0; i < infos.Count(); ++i)
        found.append(infos.GetItem(i)->Filename());
    // The listing is ordered without regard to case; a plain sort would put B.JPG before a.png.
    std::sort(expected.begin(), expected.end(), [](const QString &A, const QString &B) {
        return QString::compare(A, B, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(found, expected);
    // The lower-case name finds B.JPG, at index 1 right behind a.png.
    EXPECT_EQ(infos.FindInfo(dir.filePath(QStringLiteral("b.jpg"))), infos.GetItem(1));
    EXPECT_EQ(infos.FindInfo(dir.filePath(QStringLiteral("h"))), nullptr);
    QTemporaryDir leer;
    // A folder without pictures returns false and also drops the entries of the previous one.
    EXPECT_FALSE(infos.CreateInfos(leer.path()));
    EXPECT_EQ(infos.Count(), 0);
}

TEST(GraphicsFontCharsInfos, ThumbnailsAreDecodedAtTheirShownSize)
{
    // The longer side becomes 100 and the other follows: 30 x 90 grows to 33 x 100. For 5000 x 2
    // the height would be 0.04, so it is held at 1 pixel.
    const std::tuple<int, int, QSize> cases[] = {
        {2000, 1000, QSize(100, 50)},
        {30, 90, QSize(33, 100)},
        {5000, 2, QSize(100, 1)},
    };
    for (const auto &[width, height, size] : cases) {
        const QImage thumb = GraphicFontThumbnail(Png(Qt::red, width, height));
        EXPECT_EQ(thumb.size(), size) << width << "x" << height;
        EXPECT_EQ(QColor(thumb.pixel(0, 0)), QColor(Qt::red));
    }
    EXPECT_TRUE(GraphicFontThumbnail(QByteArray("kein Bild")).isNull());
}

TEST_F(FontCharsTest, ShowsTheFolderAsTilesAndLoadsOneThumbnailAtATime)
{
    ASSERT_EQ(Dialog().FileFrameCount(), 3);
    EXPECT_EQ(Dialog().BrowsedFolder(), Folder.path() + QLatin1Char('/'));
    const QString names[]
        = {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Dialog().FileFrame(i)->InfoLabel1->text(), names[i]);
    // The visible tiles have theirs; the loop would take one per tick.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Dialog().FileFrame(i)->ImageLoaded());
    // False means that no tile is left waiting for its thumbnail.
    EXPECT_FALSE(Dialog().LoadNextThumbnail());

    Dialog().Browse(Empty.path());
    EXPECT_EQ(Dialog().FileFrameCount(), 0);
    EXPECT_FALSE(Dialog().Timer1->isActive());
    EXPECT_FALSE(Dialog().LoadNextThumbnail());
}

// Each tick of the timer loads one thumbnail and returns to the event loop; a reload meanwhile
// frees the tiles and the next tick walks none of them.
TEST_F(FontCharsTest, EveryTimerTickLoadsOneThumbnail)
{
    // With the two-digit padding the names run from viele00.png to viele59.png; together with the
    // three of the fixture that makes 63 tiles.
    for (int i = 0; i < 60; ++i)
        Write(QStringLiteral("viele%1.png").arg(i, 2, 10, QLatin1Char('0')), Png(Qt::gray));
    Dialog().Browse(Folder.path());
    ASSERT_EQ(Dialog().FileFrameCount(), 63);
    auto loaded = [] {
        int count = 0;
        for (int32_t i = 0; i < Dialog().FileFrameCount(); ++i)
            count += Dialog().FileFrame(i)->ImageLoaded() ? 1 : 0;
        return count;
    };
    // How many tiles are visible depends on window and screen, so the number is measured and not
    // fixed.
    const int visible = loaded();
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, 63) << "only the visible tiles come at once";
    EXPECT_TRUE(Dialog().Timer1->isActive());
    for (int tick = 1; tick <= 3; ++tick) {
        // Fires the signal directly: the slot has run when the call returns, and without an event
        // loop no real tick can come in between.
        QMetaObject::invokeMethod(Dialog().Timer1, "timeout", Qt::DirectConnection);
        EXPECT_EQ(loaded(), visible + tick);
    }
    Dialog().Browse(Empty.path());
    // A tick that arrives after the tiles are gone must find nothing to do.
    QMetaObject::invokeMethod(Dialog().Timer1, "timeout", Qt::DirectConnection);
    EXPECT_EQ(Dialog().FileFrameCount(), 0);
    EXPECT_FALSE(Dialog().Timer1->isActive());
}

// A drop on a tile that shows a picture asks first; No leaves it as it was.
TEST_F(FontCharsTest, ADropOverAPictureAsksWarnung)
{
    TFraGraphicFontFile *file = Dialog().FileFrame(1);
    // No comes first, since Yes changes the tile that both rounds start from. Btn2 is No and Btn1
    // is Yes.
    for (const auto &[button, replaced] : {std::pair {"Btn2", false}, std::pair {"Btn1", true}}) {
        SCOPED_TRACE(button);
        QString title;
        QString text;
        // The answer is set up before the drop, because DropFrom returns only once the question is
        // answered. The button name is copied by an init capture, as lambdas cannot capture
        // structured bindings before C++20.
        test::Answer(DlgDropOver(), [&, name = button](TExtDlgWindow &window) {
            title = window.windowTitle();
            text = window.ShownText;
            test::ClickButton(window, name);
        });
        EXPECT_EQ(Tile(QLatin1Char('A'))->DropFrom(file), replaced);
        EXPECT_EQ(title, QStringLiteral("Warnung!"));
        EXPECT_TRUE(text.contains(QStringLiteral("Für das Zeichen \"A\" gibt es bereits")));
        // NewInfo stays null until a change is accepted, even though the tile already shows the
        // font's own picture.
        EXPECT_EQ(Tile(QLatin1Char('A'))->NewInfo() != nullptr, replaced);
        EXPECT_EQ(file->Char(), replaced ? QChar(QLatin1Char('A')) : QChar());
        EXPECT_EQ(Dialog().BtnOK->isEnabled(), replaced);
    }
    EXPECT_EQ(Tile(QLatin1Char('A'))->NewInfo()->Stream(), Png(Qt::green));
    EXPECT_EQ(Tile(QLatin1Char('A'))->FrameColor(), QColor(0, 128, 0));
}

// Dragging a character tile onto another moves its picture and empties the first; the picture's
// file tile now shows the new character. Accepting takes the move into the font.
TEST_F(FontCharsTest, DraggingACharacterTileMovesItsPicture)
{
    TFraGraphicFontChar *b = Tile(QLatin1Char('B'));
    TFraGraphicFontChar *c = Tile(QLatin1Char('C'));
    TFraGraphicFontFile *file = Dialog().FileFrame(2);
    // B has no picture yet, so this drop asks nothing.
    ASSERT_TRUE(b->DropFrom(file));
    EXPECT_EQ(file->Char(), QChar(QLatin1Char('B')));
    // isVisibleTo leaves aside whether the tile itself is scrolled into view.
    EXPECT_TRUE(b->BtnDelete->isVisibleTo(b));
    // A tile dropped on itself is refused; moving its picture would otherwise empty it.
    EXPECT_FALSE(c->DropFrom(c));
    ASSERT_TRUE(c->DropFrom(b));
    EXPECT_FALSE(b->HasPicture());
    EXPECT_FALSE(b->BtnDelete->isVisibleTo(b));
    EXPECT_EQ(b->FrameColor(), QColor(128, 128, 128));
    EXPECT_EQ(c->NewInfo()->Stream(), Png(Qt::blue));
    EXPECT_EQ(file->Char(), QChar(QLatin1Char('C')));
    // The link to the file tile moves along with the picture, which is how the file tile learns
    // its new character.
    EXPECT_EQ(c->Source(), file);
    // A font character moved away empties its slot.
    TFraGraphicFontChar *a = Tile(QLatin1Char('A'));
    TFraGraphicFontChar *d = Tile(QLatin1Char('D'));
    ASSERT_TRUE(d->DropFrom(a));
    EXPECT_FALSE(a->HasPicture());
    EXPECT_EQ(d->FrameColor(), QColor(0, 0, 255)) << "a font picture not from this folder";
    // Each tile writes its own change into the font. All of them are asked, so slots that were
    // emptied are cleared too.
    for (int32_t i = 0; i < GraphicFontSlots; ++i)
        Dialog().CharFrame(i)->GetNewInfo(*Font);
    EXPECT_EQ(Font->CharInfo(Slot(QLatin1Char('A'))), nullptr);
    EXPECT_EQ(Font->CharInfo(Slot(QLatin1Char('B'))), nullptr);
    ASSERT_NE(Font->CharInfo(Slot(QLatin1Char('C'))), nullptr);
    EXPECT_EQ(Font->CharInfo(Slot(QLatin1Char('C')))->Stream(), Png(Qt::blue));
    // The expected bytes come from encoding an equal picture again, with the size and colour used
    // in SetUp.
    EXPECT_EQ(Font->CharInfo(Slot(QLatin1Char('D')))->Stream(), test::PlainChar(20, 30)->Stream());
}

// A pressed key gives the selected picture to its character; a key without a slot does nothing.
TEST_F(FontCharsTest, APressedKeyTakesTheSelectedPicture)
{
    TFraGraphicFontFile *file = Dialog().FileFrame(0);
    // The click goes to the label inside the tile and must still select the tile.
    test::ClickAt(*file->InfoLabel1, QPoint(5, 5));
    EXPECT_EQ(Dialog().SelIndex(), 0);
    EXPECT_TRUE(file->Selected());
    EXPECT_EQ(file->FrameColor(), QColor(255, 0, 0));
    QKeyEvent tilde(QEvent::KeyPress, Qt::Key_AsciiTilde, Qt::NoModifier, QStringLiteral("~"));
    // Sent to the folder tree and not to the dialog, so keys have to work while the tree has the
    // focus.
    QApplication::sendEvent(Dialog().ShellTreeView1, &tilde);
    EXPECT_FALSE(Dialog().BtnOK->isEnabled());
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(Dialog().ShellTreeView1, &z);
    EXPECT_EQ(Tile(QLatin1Char('z'))->NewInfo()->Stream(), Png(Qt::red));
    EXPECT_EQ(file->Char(), QChar(QLatin1Char('z')));
    EXPECT_TRUE(Dialog().BtnOK->isEnabled());
    // The typed text decides and not the key code, which is the same for z and Z.
    EXPECT_FALSE(Tile(QLatin1Char('Z'))->HasPicture());
}

// A key whose character already has a picture asks "Warnung!" as a drop does; No leaves the
// tile and the file tile as they were.
TEST_F(FontCharsTest, AKeyOverAPictureAsksWarnungFirst)
{
    TFraGraphicFontFile *file = Dialog().FileFrame(2);
    test::ClickAt(*file->InfoLabel1, QPoint(5, 5));
    ASSERT_EQ(Dialog().SelIndex(), 2);
    for (const auto &[button, replaced] : {std::pair {"Btn2", false}, std::pair {"Btn1", true}}) {
        SCOPED_TRACE(button);
        QString title;
        QString text;
        test::Answer(DlgDropOver(), [&, name = button](TExtDlgWindow &window) {
            title = window.windowTitle();
            text = window.ShownText;
            test::ClickButton(window, name);
        });
        // The text is a capital A, the one character that already has a picture from the font.
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
        QApplication::sendEvent(Dialog().ShellTreeView1, &a);
        EXPECT_EQ(title, QStringLiteral("Warnung!"));
        EXPECT_TRUE(text.contains(QStringLiteral("Für das Zeichen \"A\" gibt es bereits")));
        EXPECT_EQ(Tile(QLatin1Char('A'))->NewInfo() != nullptr, replaced);
        // After No the file tile must not claim a character it was never given.
        EXPECT_EQ(file->Char(), replaced ? QChar(QLatin1Char('A')) : QChar());
        EXPECT_EQ(Dialog().BtnOK->isEnabled(), replaced);
    }
    EXPECT_EQ(Tile(QLatin1Char('A'))->NewInfo()->Stream(), Png(Qt::blue));
}

// The delete button asks "Warnung!" before it empties a tile; No keeps the picture, Yes empties
// the tile and "Übernehmen" takes the character out of the font.
TEST_F(FontCharsTest, EmptyingATileAsksWarnungFirst)
{
    TFraGraphicFontChar *a = Tile(QLatin1Char('A'));
    ASSERT_TRUE(a->HasPicture());
    for (const auto &[button, emptied] : {std::pair {"Btn2", false}, std::pair {"Btn1", true}}) {
        SCOPED_TRACE(button);
        QString title;
        QString text;
        // Deleting has a question window of its own, apart from the one for drops and keys.
        test::Answer(DlgDeleteOver(), [&, name = button](TExtDlgWindow &window) {
            title = window.windowTitle();
            text = window.ShownText;
            test::ClickButton(window, name);
        });
        // click runs the handler at once, so the question is answered and the tile updated when it
        // returns.
        a->BtnDelete->click();
        EXPECT_EQ(title, QStringLiteral("Warnung!"));
        EXPECT_TRUE(text.contains(QStringLiteral("Zeichen \"A\"")));
        EXPECT_TRUE(text.contains(QStringLiteral("Soll die vorhandene Grafik entfernt werden?")));
        EXPECT_EQ(a->HasPicture(), !emptied);
        EXPECT_EQ(Dialog().BtnOK->isEnabled(), emptied);
    }
    // Until this call only the tile is empty; here the removal reaches the font.
    a->GetNewInfo(*Font);
    EXPECT_EQ(Font->CharInfo(Slot(QLatin1Char('A'))), nullptr);
}

} // namespace
} // namespace opv
