// note.dat and kvlasm.dat: short files whose lines are read bounded, however large the file.
#include "basic/core/AssemblerChoice.h"
#include "basic/core/NoteTable.h"

#include <gtest/gtest.h>
#include <sstream>

using kivolingo::NoteTable;

TEST(NoteTable, TakesItsLinesBoundedAndACutLineIsAnError)
{
    std::string file = "A\r\n10\r\nA#\r\n" + std::string(100000, '1') + "\r\n";
    for (int line = 4; line < 24; ++line) {
        file += line % 2 ? "12\r\n" : "X\r\n";
    }
    file += std::string(200000, '\n'); // lines past the table's are not kept
    std::istringstream in(file);
    NoteTable notes;
    notes.load(in);
    std::string error;
    EXPECT_EQ(notes.ConvertToSoundNote("A", error), 10);
    EXPECT_EQ(notes.ConvertToSoundNote("a#", error), -1);
    EXPECT_EQ(error, "Music note file has errors.");
    EXPECT_EQ(notes.ConvertToSoundNote("G#", error), 12); // line 23, the table's last
}

TEST(AssemblerFile, ThePathOnTheFirstLineAndNoneWhenItIsLongerThanAnyPath)
{
    struct Case {
        const char* what;
        std::string file;
        std::string path;
    };
    // A first line longer than a path can be yields no path at all rather than its first part; the
    // last case is one line of 1,048,576 characters.
    const Case cases[] = {
        {"LF", "/usr/bin/gpasm\nrest\n", "/usr/bin/gpasm"},  {"CRLF", "/usr/bin/gpasm\r\n", "/usr/bin/gpasm"},
        {"no line end", "/usr/bin/gpasm", "/usr/bin/gpasm"}, {"empty", "", ""},
        {"one huge line", std::string(1 << 20, 'a'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.file);
        EXPECT_EQ(kivolingo::assemblerPathFrom(in), c.path);
    }
}
