#include "fields/GraphicsFontsDlg.h"

#include "GraphicFontsTestSupport.h"

#include "../controls/ExtDlgAnswers.h"

#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "fields/GraphicsFontCharsDlg.h"
#include "fields/GraphicsFontsFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// A graphic-fonts folder of its own and the save dialog answered from a list.
class GraphicFontsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Fonts.isValid());
        SetGraphicFontsFolder(Fonts.path());
        Saved = TDlgGraphicFonts::ChooseFontFile;
        TDlgGraphicFonts::ChooseFontFile = [this](QWidget *, const QString &Folder) {
            Folders.append(Folder);
            return Answers.isEmpty() ? QString() : Answers.takeFirst();
        };
    }
    void TearDown() override
    {
        TDlgGraphicFonts::ChooseFontFile = Saved;
        SetGraphicFontsFolder(QString());
    }

    QString Picture(const QString &Name, QColor Colour, int Width = 40, int Height = 60)
    {
        const QString path = Pictures.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::PlainPng(Width, Height, Colour));
        return path;
    }

    QTemporaryDir Fonts;
    QTemporaryDir Pictures;
    QStringList Answers;
    QStringList Folders;
    std::function<QString(QWidget *, const QString &)> Saved;
};

TEST_F(GraphicFontsDlgTest, PlacesNinetyFramesAndNamesTheFontInTheCaption)
{
    TGraphicFont neu;
    TDlgGraphicFonts dialog(neu);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue Grafikschrift festlegen ..."));
    EXPECT_EQ(dialog.property("HelpContext").toInt(), 89);
    const std::tuple<int, int, int, const char *> frames[] = {
        {0, 4, 4, "A"},      {5, 754, 4, "F"},     {6, 4, 154, "G"},
        {29, 754, 604, "@"}, {89, 754, 2104, "?"},
    };
    for (const auto &[slot, left, top, zeichen] : frames) {
        TFraGraphicsFonts *frame = dialog.Frame(slot);
        EXPECT_EQ(frame->objectName(), QStringLiteral("TFraGraphicsFonts%1").arg(slot));
        EXPECT_EQ(frame->pos(), QPoint(left, top)) << slot;
        EXPECT_EQ(frame->Index(), slot);
        EXPECT_EQ(frame->Zeichen(), QString::fromUtf8(zeichen));
    }

    auto named = test::PlainFont(QStringLiteral("B"), *test::PlainChar(20, 30, 10));
    named->FSpaceSize = 55;
    TDlgGraphicFonts edit(*named);
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("Grafikschrift \"Testschrift\" verwalten ..."));
    EXPECT_EQ(edit.property("HelpContext").toInt(), 83);
    EXPECT_DOUBLE_EQ(edit.FISpaceSize->Value(), 55);
    EXPECT_TRUE(edit.Frame(1)->HasImage());
    EXPECT_FALSE(edit.Frame(0)->HasImage());
    EXPECT_FALSE(edit.AnyChanged());
}

// Dropping files on one frame fills consecutive slots in name order; none beyond the last.
TEST_F(GraphicFontsDlgTest, SeveralDroppedFilesFillConsecutiveSlots)
{
    const QString z = Picture(QStringLiteral("c.png"), Qt::blue);
    const QString x = Picture(QStringLiteral("a.png"), Qt::red);
    const QString y = Picture(QStringLiteral("B.png"), Qt::green);
    struct Case
    {
        int Start;
        std::vector<int> Filled;
    };
    for (const Case &c : {Case {23, {23, 24, 25}}, Case {88, {88, 89}}}) {
        SCOPED_TRACE(c.Start);
        TGraphicFont font;
        TDlgGraphicFonts dialog(font);
        dialog.Frame(c.Start)->DropFiles({z, Pictures.filePath(QStringLiteral("d.txt")), x, y});
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (size_t i = 0; i < c.Filled.size(); ++i)
            EXPECT_EQ(dialog.Frame(c.Filled[i])->Stream(), test::PlainPng(40, 60, colours[i]))
                << c.Filled[i];
        int filled = 0;
        for (int slot = 0; slot < GraphicFontSlots; ++slot)
            filled += dialog.Frame(slot)->HasImage() ? 1 : 0;
        EXPECT_EQ(filled, int(c.Filled.size()));
    }
    EXPECT_EQ(QString(GraphicFontSlotChar(23)), QStringLiteral("X"));
}

TEST_F(GraphicFontsDlgTest, ANewFontSavedAsHerbstBecomesHerbstOifAndJoinsThePool)
{
    const QString bild = Picture(QStringLiteral("h.png"), Qt::darkYellow);
    Answers = {Fonts.filePath(QStringLiteral("Herbst.oif"))};
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TDlgGraphicFonts *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->Frame(7)->LoadImage(bild));
        dialog->FICharSpace->SetValue(25);
        dialog->BtnUebernehmen->click();
    });
    ASSERT_TRUE(ExecuteNewGraphicFont());
    EXPECT_EQ(Folders, QStringList {GraphicFontsFolder()});
    ASSERT_TRUE(QFile::exists(Fonts.filePath(QStringLiteral("Herbst.oif"))));
    TGraphicFont *pooled = GraphicsFontsPool().FindFont(QStringLiteral("Herbst"));
    ASSERT_NE(pooled, nullptr);
    TGraphicFont read(QStringLiteral("Herbst"));
    ASSERT_NE(read.CharInfo(7), nullptr);
    EXPECT_EQ(read.CharInfo(7)->Stream(), test::PlainPng(40, 60, Qt::darkYellow));
    EXPECT_FLOAT_EQ(read.FCharSpace, 25);
    EXPECT_EQ(read.CharInfo(0), nullptr);
}

// A file outside the graphic-fonts folder is refused and the save dialog opens again;
// cancelling it keeps the dialog open without saving.
TEST_F(GraphicFontsDlgTest, AFolderOtherThanTheGraphicFontsFolderIsRefused)
{
    ASSERT_TRUE(QDir(Fonts.path()).mkdir(QStringLiteral("Unter")));
    Answers = {Fonts.filePath(QStringLiteral("Unter/Winter.oif")), QString()};
    TGraphicFont font;
    TDlgGraphicFonts dialog(font);
    dialog.Frame(0)->LoadImage(Picture(QStringLiteral("w.png"), Qt::white));
    QString title;
    QString text;
    test::Answer(MsgWrongPath(), [&](TExtDlgWindow &window) {
        title = window.windowTitle();
        text = window.ShownText;
        test::ClickButton(window, "Btn1");
    });
    dialog.show();
    dialog.BtnUebernehmen->click();
    EXPECT_EQ(title, QStringLiteral("Falscher Ordner!"));
    EXPECT_TRUE(text.contains(QStringLiteral("Ordner \"%1\" verwaltet").arg(GraphicFontsFolder())))
        << text.toStdString();
    EXPECT_EQ(Folders.size(), 2);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Saved());
    EXPECT_TRUE(font.Filename().isEmpty());
    EXPECT_TRUE(
        QDir(Fonts.path()).entryList({QStringLiteral("*.oif")}, QDir::Files, QDir::Name).isEmpty());
    // Closing now asks whether to discard; Yes closes.
    test::Answer(DlgVerwerfenGraphicFont(),
                 [](TExtDlgWindow &window) { test::ClickButton(window, "Btn1"); });
    dialog.BtnVerwerfen->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrNo);
}

// Discarding a changed font needs Yes; No keeps the dialog open, and the font stays as it was.
TEST_F(GraphicFontsDlgTest, DiscardingChangesAsksFirst)
{
    auto font = test::PlainFont(QStringLiteral("A"), *test::PlainChar(20, 30));
    const QByteArray before = font->CharInfo(0)->Stream();
    TDlgGraphicFonts dialog(*font);
    dialog.show();
    dialog.Frame(0)->LoadImage(Picture(QStringLiteral("n.png"), Qt::cyan));
    int asked = 0;
    for (const char *button : {"Btn2", "Btn1"}) {
        test::Answer(DlgVerwerfenGraphicFont(), [&, button](TExtDlgWindow &window) {
            ++asked;
            test::ClickButton(window, button);
        });
        dialog.BtnVerwerfen->click();
        EXPECT_EQ(dialog.isVisible(), QByteArray(button) == "Btn2");
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(font->CharInfo(0)->Stream(), before);
}

// The assignment dialog works on a copy: cancelling it leaves the frames as they were, accepting
// brings the assigned picture into the frame.
TEST_F(GraphicFontsDlgTest, TheAssignmentDialogChangesTheFramesOnlyWhenAccepted)
{
    const QString bild = Picture(QStringLiteral("zuordnen.png"), Qt::magenta);
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        auto font = test::PlainFont(QStringLiteral("C"), *test::PlainChar(20, 30));
        TDlgGraphicFonts dialog(*font);
        const QByteArray before = dialog.Frame(2)->Stream();
        QTimer::singleShot(0, [&] {
            auto *chars = qobject_cast<TDlgGraphicsFontChars *>(QApplication::activeModalWidget());
            ASSERT_NE(chars, nullptr);
            chars->Browse(Pictures.path());
            ASSERT_EQ(chars->FileFrameCount(), 1);
            chars->SelectFile(chars->FileFrame(0));
            // Characters without a picture: the keys ask nothing.
            chars->CharKey(QLatin1Char('D'));
            chars->CharKey(QLatin1Char('E'));
            EXPECT_TRUE(chars->BtnOK->isEnabled());
            if (accept)
                chars->BtnOK->click();
            else {
                test::Answer(DlgVerwerfenZuordnung(),
                             [](TExtDlgWindow &window) { test::ClickButton(window, "Btn1"); });
                chars->BtnCancel->click();
            }
        });
        dialog.BtnZuordnen->click();
        const QByteArray magenta = test::PlainPng(40, 60, Qt::magenta);
        EXPECT_EQ(dialog.Frame(2)->Stream(), before);
        EXPECT_EQ(dialog.Frame(3)->Stream(), accept ? magenta : QByteArray());
        EXPECT_EQ(dialog.Frame(4)->Stream(), accept ? magenta : QByteArray());
        EXPECT_EQ(dialog.AnyChanged(), accept);
    }
    Optionen().GSPath.clear();
}

} // namespace
} // namespace opv
