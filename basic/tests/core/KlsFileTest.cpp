/*
 * Checks that program text survives the trip into a rich-text .kls document and back, in memory
 * and through the disk. writeKlsDocument makes the document, and readKlsDocument turns bytes back
 * into a KlsText whose ok flag is checked before its text is compared. The reader takes both rich
 * text and plain text, and either way the result is UTF-8 with \n between lines. The name passed
 * beside the bytes matters for refusals, where it has to appear in the error.
 */
#include "basic/core/KlsFile.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using namespace kivolingo;
using platform::testing::TempFolder;

namespace {

TEST(KlsFile, WhatIsWrittenReadsBackIdentically)
{
    // These hold what rich text would take as markup (braces, backslash), tabs, a control
    // character and UTF-8 characters of two, three and four bytes. Newlines at the end must
    // survive here, while plain text loses its last line ending on loading.
    const std::string texts[] = {
        "",   "high portb 1",        "start:\n    high portb 1\n\tpause 100\n    goto start", "a\n\n",
        "\n", "serout (\"{x}\\y\")", "rem caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x01",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string document = writeKlsDocument(text);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(document.rfind("{\\rtf1", 0), 0u);
        const KlsText read = readKlsDocument(document, "x.kls");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.text, text);
    }
}

TEST(KlsFile, PlainTextLoadsLineByLine)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // CR LF, LF and a lone CR each end a line, the ending after the last line is dropped, and a
    // leading UTF-8 byte order mark is removed. A byte that is not valid UTF-8 is read as one
    // character: E9 becomes U+00E9, stored as C3 A9.
    const Case cases[] = {
        {"high portb 1\r\nlow portb 1\r\n", "high portb 1\nlow portb 1"},
        {"a\nb", "a\nb"},
        {"a\rb\r", "a\nb"},
        {"\xEF\xBB\xBFx\n", "x"},
        {"rem caf\xE9\n", "rem caf\xC3\xA9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const KlsText read = readKlsDocument(c.bytes, "p.txt");
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.text, c.text);
    }
}

// Plain text with NULs and a UTF-8 encoded surrogate half: the half is no character, so its bytes are read one by
// one, and what was read writes and reads back unchanged.
TEST(KlsFile, PlainTextWithSurrogateBytesRoundTrips)
{
    // The length is given because the literal holds NULs; without it the string would end at the
    // first one and be empty.
    const std::string bytes("\x00rd1erd1e\xED\xAD\xAD\x00\xED\x81\xA2\x00.s", 19);
    const KlsText read = readKlsDocument(bytes, "f.kls");
    ASSERT_TRUE(read.ok);
    // ED AD AD would encode DB6D, a surrogate, so its three bytes become three characters of two
    // bytes each and 19 bytes grow to 22. ED 81 A2 encodes D062, a real character, and stays
    // whole.
    EXPECT_EQ(read.text, std::string("\x00rd1erd1e\xC3\xAD\xC2\xAD\xC2\xAD\x00\xED\x81\xA2\x00.s", 22));
    const KlsText again = readKlsDocument(writeKlsDocument(read.text), "again.kls");
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.text, read.text);
}

TEST(KlsFile, LoneSurrogatesInRichTextReadAsReplacementCharacters)
{
    const KlsText read = readKlsDocument("{\\rtf1 a\\u-10000?b\\u-9000?c\\u-10000?\\u-9000?}", "s.kls");
    ASSERT_TRUE(read.ok) << read.error;
    // The literal is split because b and c are hex digits and would be taken into the \xBD escape
    // before them.
    EXPECT_EQ(read.text, "a\xEF\xBF\xBD"
                         "b\xEF\xBF\xBD"
                         "c\xF1\x8C\x83\x98");
}

TEST(KlsFile, ForeignRichTextKeepsItsText)
{
    // The font table, colour table, \* group and picture leave no text, while an unknown group
    // keeps its own. After \bin3 and its space come three raw bytes, {}}, which must not be
    // counted as braces. The last \par adds no empty line.
    const std::string document =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \r\n"
        "\\pard\\f0\\fs20 high portb 1\\par\r\n\\cf1 goto \\'e9t\\u233?\\cf0\\par\r\n"
        "{\\pict\\wmetafile8 0102ff}{\\unknowngroup kept }\\newcontrolword7 x\\bin3 {}}\\par\r\n}\r\n";
    const KlsText read = readKlsDocument(document, "w.kls");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, "high portb 1\ngoto \xC3\xA9t\xC3\xA9\nkept x");
}

TEST(KlsFile, DamagedRichTextIsRefusedWithItsName)
{
    const std::string documents[] = {
        "{\\rtf1 high portb 1\\par",        // never closes
        "{\\rtf1 a}}",                      // closes twice: stops at the first close
        "{\\rtf1 a\\",                      // ends in an escape
        "{\\rtf1 a\\'4",                    // half a hex escape
        "{\\rtf1 a\\'zz}",                  // no hex digits
        "{\\rtf1 a\\bin99 xy}",             // binary data past the end
        "{\\rtf1 " + std::string(600, '{'), // too deep
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document.substr(0, 30));
        const KlsText read = readKlsDocument(document, "bad.kls");
        // The one document in the list that is accepted: the text is complete at the first closing
        // brace and the rest is ignored.
        if (document == "{\\rtf1 a}}") {
            EXPECT_TRUE(read.ok);
            EXPECT_EQ(read.text, "a");
            continue;
        }
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find("bad.kls"), std::string::npos) << read.error;
    }
}

TEST(KlsFile, SaveAndLoadThroughTheDisk)
{
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(saveKlsFile(folder.file("blink.kls"), "high portb 1\nend", error));
    const KlsText read = loadKlsFile(folder.file("blink.kls"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.text, "high portb 1\nend");

    EXPECT_FALSE(loadKlsFile(folder.file("missing.kls")).ok);
    EXPECT_FALSE(saveKlsFile(folder.file("no/such/folder.kls"), "x", error));
    EXPECT_NE(error.find("folder.kls"), std::string::npos);
    // On Linux this device can be opened but refuses the data written to it, so it tests a failure
    // that comes after the open succeeded.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(saveKlsFile("/dev/full", "x", error));
    }
}

} // namespace
