/*
 * Loads and saves text through TMyRichEdit::Lines() and compares the outcome with exact bytes,
 * plain text or the RTF from FormatedText(). The stream tests read from a QBuffer or a failing
 * device and save into further buffers; the file tests work in a QTemporaryDir, which removes its
 * files at the end. Tests of failure take a snapshot first, then check the exception and that
 * nothing changed. A test that uses one of the converters defined here must call
 * RegisterTestFormats() beforehand, since that ties the file extension to the converter class.
 */
#include "text/MyRichEdit.h"

#include "base/Exceptions.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

// "Grüße", a line break and "Köln €" as the bytes each encoding gives them, written out by hand
// from the code tables.
struct EncodedText
{
    // Ends up in the gtest name through the generator below, so it may hold only letters, digits
    // and underscores and must differ from row to row.
    const char *Name;
    QByteArray Bytes;
    TRichEditEncoding Encoding;
};

// A paragraph break comes back from toPlainText() as a single "\n", where the bytes below hold CR
// LF.
const QString GrussText = QStringLiteral("Grüße\nKöln €");

// The UTF-16 rows pass their length because a QByteArray built from a bare literal ends at the
// first zero byte: 2 bytes of mark plus 13 characters of 2 bytes make 28. Some literals are split
// before an "e" because a hex escape would take it as another digit.
const EncodedText EncodedTexts[] = {
    {"Utf8",
     QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                "e\r\nK\xC3\xB6ln \xE2\x82\xAC"),
     reeUTF8},
    {"Utf16LE", QByteArray("\xFF\xFEG\0r\0\xFC\0\xDF\0e\0\r\0\n\0K\0\xF6\0l\0n\0 \0\xAC\x20", 28),
     reeUTF16LE},
    {"Utf16BE", QByteArray("\xFE\xFF\0G\0r\0\xFC\0\xDF\0e\0\r\0\n\0K\0\xF6\0l\0n\0 \x20\xAC", 28),
     reeUTF16BE},
    {"Ansi",
     QByteArray("Gr\xFC\xDF"
                "e\r\nK\xF6ln \x80"),
     reeAnsi},
};

class RichEditPreambleTest : public ::testing::TestWithParam<EncodedText>
{
};

// The byte order mark chooses the encoding; without one the text is Windows-1252. What was read
// in an encoding is written back in it, byte for byte.
TEST_P(RichEditPreambleTest, ChoosesTheEncodingAndWritesItBack)
{
    TMyRichEdit edit;
    QBuffer in;
    in.setData(GetParam().Bytes);
    in.open(QIODevice::ReadOnly);
    edit.Lines().LoadFromStream(in);
    EXPECT_EQ(edit.toPlainText(), GrussText);
    // ASSERT, not EXPECT: the next line dereferences the optional, which must not be empty there.
    ASSERT_TRUE(edit.Lines().Encoding().has_value());
    EXPECT_EQ(*edit.Lines().Encoding(), GetParam().Encoding);
    EXPECT_FALSE(edit.document()->isUndoAvailable());

    // Makes the save write text instead of RTF. No encoding is passed to it, so the one remembered
    // from loading has to be used, and CR LF has to come back for each line break.
    edit.Lines().PlainText = true;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    edit.Lines().SaveToStream(out);
    EXPECT_EQ(out.data().toHex(' '), GetParam().Bytes.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Encodings,
                         RichEditPreambleTest,
                         ::testing::ValuesIn(EncodedTexts),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(RichEditStreams, AGivenEncodingReadsAndWritesWithoutTheMark)
{
    TMyRichEdit edit;
    QBuffer in;
    // There is no mark here, so without the argument below the two bytes of "ü" would be read as
    // two Windows-1252 characters.
    in.setData(QByteArray("Gr\xC3\xBC\xC3\x9F"
                          "e"));
    in.open(QIODevice::ReadOnly);
    edit.Lines().LoadFromStream(in, reeUTF8);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Grüße"));

    edit.Lines().PlainText = true;
    QBuffer ansi;
    ansi.open(QIODevice::WriteOnly);
    edit.Lines().SaveToStream(ansi, reeAnsi);
    EXPECT_EQ(ansi.data(),
              QByteArray("Gr\xFC\xDF"
                         "e"));
    // UTF-16 gets its mark even when the encoding is given: 2 bytes of mark and 5 characters of 2
    // bytes make the 12 expected.
    QBuffer wide;
    wide.open(QIODevice::WriteOnly);
    edit.Lines().SaveToStream(wide, reeUTF16LE);
    EXPECT_EQ(wide.data().toHex(' '), QByteArray("\xFF\xFEG\0r\0\xFC\0\xDF\0e\0", 12).toHex(' '));
}

// Bytes that are not RTF are text, even behind "{"; in plain-text mode RTF is text too.
TEST(RichEditStreams, WhatIsNoRtfIsReadAsText)
{
    TMyRichEdit edit;
    QBuffer notRtf;
    notRtf.setData("{kein rtf}\r\nzweite");
    notRtf.open(QIODevice::ReadOnly);
    edit.Lines().LoadFromStream(notRtf);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("{kein rtf}\nzweite"));

    edit.Lines().PlainText = true;
    QBuffer rtf;
    rtf.setData("{\\rtf1 fett}");
    rtf.open(QIODevice::ReadOnly);
    // Loading replaces the earlier text rather than adding to it, so only the second buffer's
    // content is expected.
    edit.Lines().LoadFromStream(rtf);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("{\\rtf1 fett}"));
}

// A device that hands out its first bytes and then fails.
class FailingDevice : public QIODevice
{
public:
    // Opened here because QIODevice refuses to read from a closed device.
    FailingDevice() { open(QIODevice::ReadOnly); }

protected:
    // The first call gives at most 13 bytes, the beginning of an RTF document, and later calls
    // give -1. The reader therefore already holds a plausible start when the error comes and must
    // not let it into the control.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (FServed)
            return -1;
        FServed = true;
        const QByteArray start("{\\rtf1 Anfang");
        const qint64 count = std::min<qint64>(maxSize, start.size());
        std::copy_n(start.constData(), count, data);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool FServed = false;
};

struct DamagedStream
{
    const char *Name;
    QByteArray Bytes; // empty: the failing device
};

class RichEditDamagedStreamTest : public ::testing::TestWithParam<DamagedStream>
{
};

// What cannot be read raises the control's German error, and the text, its formats and its undo
// stay as they were.
TEST_P(RichEditDamagedStreamTest, RaisesAndLeavesTheTextAsItWas)
{
    TMyRichEdit edit;
    edit.SetFormatedText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b bleibt\\b0  so\\par}");
    // Taken from the control, not from the literal above: the control writes RTF in its own form,
    // so only two of its own outputs can be compared.
    const QByteArray before = edit.FormatedText();
    QBuffer buffer;
    buffer.setData(GetParam().Bytes);
    buffer.open(QIODevice::ReadOnly);
    FailingDevice failing;
    // The cast gives both branches the type QIODevice, without which the conditional has no common
    // type to bind the reference to.
    QIODevice &stream = GetParam().Bytes.isEmpty() ? static_cast<QIODevice &>(failing) : buffer;
    // Caught by hand because the message is checked too. ADD_FAILURE does not leave the test, so
    // the comparisons below still run.
    try {
        edit.Lines().LoadFromStream(stream);
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Stream konnte nicht geladen werden"));
    }
    EXPECT_EQ(edit.FormatedText(), before);
    // Two of the damaged streams begin with a valid mark, yet the encoding it names must not stay
    // behind after the failure.
    EXPECT_FALSE(edit.Lines().Encoding().has_value());
}

// In Utf8Broken, C3 opens a two-byte character that "(" cannot continue. Utf16Odd has 5 bytes: the
// mark, one whole unit for "a" and half of the next.
INSTANTIATE_TEST_SUITE_P(Damage,
                         RichEditDamagedStreamTest,
                         ::testing::Values(DamagedStream {"Utf8Broken",
                                                          QByteArray("\xEF\xBB\xBF"
                                                                     "ab\xC3(\xFF")},
                                           DamagedStream {"Utf16Odd",
                                                          QByteArray("\xFF\xFE"
                                                                     "a\0b",
                                                                     5)},
                                           DamagedStream {"ReadFails", QByteArray()}),
                         [](const auto &info) { return std::string(info.param.Name); });

// A converter of its own file kind: letters turned by 13 places both ways.
class Rot13Conversion : public TConversion
{
public:
    // Turning twice gives the original back, so reading and writing can share this: "r" is letter
    // 17, (17 + 13) % 26 = 4 is "e", and "e" turns into "r" again. Other bytes stay as they are
    // and the length never changes.
    static QByteArray Turn(QByteArray Bytes)
    {
        for (char &c : Bytes) {
            if (c >= 'a' && c <= 'z')
                c = char('a' + (c - 'a' + 13) % 26);
            else if (c >= 'A' && c <= 'Z')
                c = char('A' + (c - 'A' + 13) % 26);
        }
        return Bytes;
    }
    int64_t ConvertReadStream(QIODevice &Stream, char *Buffer, int64_t BufSize) override
    {
        // The base class reads, then the bytes are turned in place. A count of zero or less is
        // passed on as it came.
        const int64_t count = TConversion::ConvertReadStream(Stream, Buffer, BufSize);
        if (count > 0) {
            const QByteArray turned = Turn(QByteArray(Buffer, qsizetype(count)));
            std::copy_n(turned.constData(), count, Buffer);
        }
        return count;
    }
    int64_t ConvertWriteStream(QIODevice &Stream, const char *Buffer, int64_t BufSize) override
    {
        // Buffer is const, so a turned copy is written. Its length is the same, which lets BufSize
        // stand.
        const QByteArray turned = Turn(QByteArray(Buffer, qsizetype(BufSize)));
        return TConversion::ConvertWriteStream(Stream, turned.constData(), BufSize);
    }
};

// A converter whose writing fails half-way.
class BrokenWriteConversion : public TConversion
{
public:
    int64_t ConvertWriteStream(QIODevice &Stream, const char *Buffer, int64_t BufSize) override
    {
        // Half the bytes reach the stream before the -1, so a save writing straight into its
        // target would already have damaged it.
        TConversion::ConvertWriteStream(Stream, Buffer, BufSize / 2);
        return -1;
    }
};

// The formats stay registered for the rest of the run: the extensions are this file's own.
void RegisterTestFormats()
{
    // The initialiser of a local static runs once per process, so the formats are registered once
    // however many tests call this.
    static const bool registered = [] {
        // Registered in capitals while the test's file ends in ".opvrot": the extension has to be
        // found regardless of case.
        RegisterConversionFormat(QStringLiteral("OPVROT"), ConversionClassOf<Rot13Conversion>());
        RegisterConversionFormat(QStringLiteral("opvkaputt"),
                                 ConversionClassOf<BrokenWriteConversion>());
        return true;
    }();
    (void)registered;
}

// The first space after \b0 only ends the control word and the second is text, which gives "Fett
// und mehr".
const QByteArray FettRtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b Fett\\b0  und mehr\\par}";

TEST(RichEditFiles, EachFileGoesThroughTheConverterOfItsExtension)
{
    RegisterTestFormats();
    QTemporaryDir folder;
    const QString turned = folder.filePath(QStringLiteral("text.opvrot"));
    TMyRichEdit edit;
    edit.SetFormatedText(FettRtf);
    edit.Lines().SaveToFile(turned);
    EXPECT_EQ(test::ReadFile(turned), Rot13Conversion::Turn(edit.FormatedText()));

    TMyRichEdit reader;
    reader.Lines().LoadFromFile(turned);
    EXPECT_EQ(reader.FormatedText(), edit.FormatedText());

    // The next file of another kind is read as it is, not through the converter kept.
    const QString plain = folder.filePath(QStringLiteral("Text.RTF"));
    test::WriteFile(plain, FettRtf);
    reader.Lines().LoadFromFile(plain);
    EXPECT_EQ(reader.toPlainText(), QStringLiteral("Fett und mehr"));
    EXPECT_EQ(reader.FormatedText(), edit.FormatedText());

    // An extension without a format of its own is a text file.
    const QString other = folder.filePath(QStringLiteral("notiz.xyz"));
    test::WriteFile(other, QByteArray("\xEF\xBB\xBFZeile \xE2\x82\xAC"));
    reader.Lines().LoadFromFile(other);
    EXPECT_EQ(reader.toPlainText(), QStringLiteral("Zeile €"));
    EXPECT_EQ(reader.Lines().Encoding(), std::optional(reeUTF8));
}

TEST(RichEditFiles, AnUnreadableFileRaisesAndLeavesTheTextAsItWas)
{
    QTemporaryDir folder;
    TMyRichEdit edit;
    edit.SetFormatedText(FettRtf);
    const QByteArray before = edit.FormatedText();
    const QString broken = folder.filePath(QStringLiteral("kaputt.txt"));
    // The mark, "a" and a lone zero byte: the file opens, but 5 bytes are no whole number of
    // UTF-16 units.
    test::WriteFile(broken, QByteArray("\xFE\xFF\0a\0", 5));
    // A missing file, a folder in place of a file, and a file that opens but cannot be decoded.
    // One snapshot serves them all because no pass may change the text.
    for (const QString &name :
         {folder.filePath(QStringLiteral("fehlt.rtf")), folder.path(), broken}) {
        try {
            edit.Lines().LoadFromFile(name);
            ADD_FAILURE() << name.toStdString();
        } catch (const EOutOfResources &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Stream konnte nicht geladen werden"));
        }
        EXPECT_EQ(edit.FormatedText(), before) << name.toStdString();
    }
}

TEST(RichEditFiles, AFailedSaveKeepsTheFileThatWasThere)
{
    RegisterTestFormats();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("alt.opvkaputt"));
    test::WriteFile(target, "alter Inhalt");
    TMyRichEdit edit;
    edit.SetFormatedText(FettRtf);
    try {
        edit.Lines().SaveToFile(target);
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Stream konnte nicht gespeichert werden"));
    }
    EXPECT_EQ(test::ReadFile(target), QByteArray("alter Inhalt"));
    // No partial or temporary file may stay beside the old one. This has to run before "neu.txt"
    // is saved into the same folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList {QStringLiteral("alt.opvkaputt")});

    // The subfolder does not exist, and saving must not create it.
    const QString nowhere = folder.filePath(QStringLiteral("fehlt/neu.rtf"));
    EXPECT_THROW(edit.Lines().SaveToFile(nowhere), EOutOfResources);
    EXPECT_FALSE(QFile::exists(nowhere));

    // Plain text goes into a text file in the ANSI code page.
    const QString text = folder.filePath(QStringLiteral("neu.txt"));
    edit.Lines().PlainText = true;
    edit.Lines().SaveToFile(text);
    EXPECT_EQ(test::ReadFile(text), QByteArray("Fett und mehr"));
}

} // namespace
} // namespace opv
