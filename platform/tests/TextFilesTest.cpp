/*
 * Checks reading lines with a bounded length and writing whole text files, including how each
 * reports a failure. The reader is mostly fed from string streams, and readAll collects its
 * results up to the end, so a table of texts can be compared with complete sequences of reads. The
 * writer works on real files in a temporary folder and is judged by its message and by what is
 * left on disk.
 */
#include "platform/core/LineReader.h"
#include "platform/core/TextFileWriter.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <sys/stat.h>

using namespace platform;
using platform::testing::TempFolder;

namespace {

struct Read {
    LineReader::Result result;
    std::string line;
};

// The closing End or Failed is part of the list, so an expected sequence has to finish with it
// too.
std::vector<Read> readAll(const std::string& text, std::size_t maxLength)
{
    std::istringstream in(text);
    LineReader reader(in, maxLength);
    std::vector<Read> reads;
    for (;;) {
        // A new Read each round starts with an empty line, so no text carries over from the read
        // before.
        Read read;
        read.result = reader.next(read.line);
        reads.push_back(read);
        if (read.result == LineReader::Result::End || read.result == LineReader::Result::Failed) {
            return reads;
        }
    }
}

// Fails on its first read, as a disk error would.
class FailingBuffer : public std::streambuf {
protected:
    // Standard stream input functions catch an exception from the buffer and set badbit, which
    // keeps an error apart from the end of the data.
    int_type underflow() override { throw std::ios_base::failure("read error"); }
};

} // namespace

TEST(LineReader, SplitsLinesAndBoundsTheirLength)
{
    using R = LineReader::Result;
    struct Case {
        const char* name;
        std::string text;
        std::vector<Read> reads;
    };
    // Read with a bound of four characters. The line ending does not count towards it: abcd with a
    // return and line feed is a whole Line, while abcdefgh yields abcd as LongLine and the next
    // read starts at xy. A return is dropped just before a line feed and kept elsewhere.
    const Case cases[] = {
        {"empty", "", {{R::End, ""}}},
        {"lf and crlf", "ab\r\ncd\nef", {{R::Line, "ab"}, {R::Line, "cd"}, {R::Line, "ef"}, {R::End, ""}}},
        {"empty lines", "\n\r\n", {{R::Line, ""}, {R::Line, ""}, {R::End, ""}}},
        {"lone return kept", "a\rb\n", {{R::Line, "a\rb"}, {R::End, ""}}},
        {"exactly the bound", "abcd\n", {{R::Line, "abcd"}, {R::End, ""}}},
        {"cut, rest skipped", "abcdefgh\nxy\n", {{R::LongLine, "abcd"}, {R::Line, "xy"}, {R::End, ""}}},
        {"return after the bound", "abcd\r\n", {{R::Line, "abcd"}, {R::End, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Read> reads = readAll(c.text, 4);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(reads.size(), c.reads.size());
        for (std::size_t i = 0; i < reads.size(); ++i) {
            EXPECT_EQ(reads[i].result, c.reads[i].result) << i;
            EXPECT_EQ(reads[i].line, c.reads[i].line) << i;
        }
    }
}

TEST(LineReader, AHugeLineIsNeverHeldWhole)
{
    std::istringstream in(std::string(10'000'000, 'x') + "\nnext\n");
    LineReader reader(in);
    std::string line;
    EXPECT_EQ(reader.next(line), LineReader::Result::LongLine);
    EXPECT_EQ(line.size(), kDefaultMaxLineLength);
    // Size alone would not show the memory used, since a string that is shortened usually keeps
    // its buffer. The factor of four leaves room for growth in steps.
    EXPECT_LE(line.capacity(), 4 * kDefaultMaxLineLength);
    EXPECT_EQ(reader.next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "next");
    EXPECT_EQ(reader.lineNumber(), 2);
}

TEST(LineReader, AReadErrorIsReportedNotTakenForTheEnd)
{
    FailingBuffer buffer;
    std::istream in(&buffer);
    LineReader reader(in);
    std::string line;
    // Were this reported as End, a file that broke off on an error would pass for a complete,
    // shorter one.
    EXPECT_EQ(reader.next(line), LineReader::Result::Failed);
}

TEST(LineReader, OneWordingForFileFaults)
{
    EXPECT_EQ(fileLineError("prog.hex", 3, lineTooLongProblem(80)),
              "prog.hex, line 3: line too long (more than 80 characters)");
    EXPECT_EQ(cannotOpenMessage("a.lst", ENOENT), "Cannot open the file a.lst: No such file or directory.");
}

TEST(TextFileWriter, WritesAndReplacesKeepingPermissions)
{
    TempFolder folder;
    const auto path = folder.write("prog.asm", "old");
    ::chmod(path.c_str(), 0640);
    // The file was given mode 0640 beforehand. Replacing it must keep that mode and write the
    // return and line feed unchanged.
    EXPECT_TRUE(writeTextFile(path, "new text\r\n").ok());
    EXPECT_EQ(folder.read("prog.asm"), "new text\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // An empty text still has to create the file.
    EXPECT_TRUE(writeTextFile(folder.file("fresh.txt"), "").ok());
    EXPECT_TRUE(std::filesystem::exists(folder.file("fresh.txt")));
}

TEST(TextFileWriter, AFailureIsReportedAndLeavesNoTrace)
{
    TempFolder folder;
    // One folder and one plain file serve as obstacles: the folder has the name of a file to be
    // written, and the file is used as if it were a folder.
    std::filesystem::create_directory(folder.file("taken"));
    folder.write("plain", "x");
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", folder.file("none") / "a.txt", "No such file or directory"},
        {"a file where a folder should be", folder.file("plain") / "a.txt", "Not a directory"},
        {"a folder in the way", folder.file("taken"), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WriteOutcome outcome = writeTextFile(c.path, "text");
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error, "Cannot write the file " + c.path.string() + ": " + c.reason + ".");
    }
    // A temporary file left by a failed write would appear in this listing. Directory order is
    // unspecified, hence the sort before comparing.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"plain", "taken"}));
}
