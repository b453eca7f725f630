/*
 * Writes circuits and options out as schematic text, reads that text back and compares, then feeds
 * the reader damaged text and checks the exact error. `schematicText` makes nearly all the input,
 * so writer and reader are tested against each other; one test also pins the literal text, which
 * catches a change made to both alike. A read gives either a schematic, whose options may be
 * absent, or an error that names the file and line.
 */
#include "bench/core/SchematicFile.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace kivobench;

namespace {

// The name passed here is the one that starts the line-numbered errors. `current` supplies option
// values that the text itself lacks.
SchematicRead read(const std::string& text, const BenchOptions& current = {})
{
    std::istringstream in(text);
    return readSchematic(in, "board.cct", current);
}

// Compares what the file stores: boxes, kinds and wires, slot by slot, so the order must survive
// as well.
void expectSameBoard(const Circuit& a, const Circuit& b)
{
    // Unequal counts must stop here, or the loops would index past the end of `b`. The assert
    // leaves only this function; the calling test goes on.
    ASSERT_EQ(a.ComponentTotal(), b.ComponentTotal());
    ASSERT_EQ(a.WireCount(), b.WireCount());
    for (int slot = 0; slot < a.ComponentTotal(); ++slot) {
        const TComponentData& p = a.component(slot);
        const TComponentData& q = b.component(slot);
        EXPECT_EQ(std::tie(p.Left, p.Right, p.Top, p.Bottom, p.Kind),
                  std::tie(q.Left, q.Right, q.Top, q.Bottom, q.Kind));
    }
    for (int i = 0; i < a.WireCount(); ++i) {
        const TWiringData& v = a.wire(i);
        const TWiringData& w = b.wire(i);
        EXPECT_EQ(std::tie(v.Path, v.FromComponent, v.FromPin, v.ToComponent, v.ToPin),
                  std::tie(w.Path, w.FromComponent, w.FromPin, w.ToComponent, w.ToPin));
    }
}

TEST(SchematicFile, RoundTripsEveryPartKindWithWiresAndOptions)
{
    // Two boards, since one holds at most 20 parts: kinds 0..19, then 14..33.
    for (int offset : {0, 14}) {
        Circuit circuit;
        // Each kind occurs once per board, which matters because the reader refuses a second part
        // of some kinds. The small offsets vary the positions while keeping the parts near the top
        // left corner.
        for (int kind = offset; kind < offset + kMaxParts; ++kind) {
            circuit.addPart(kindAt(kind), 7 * (kind % 8), 7 * (kind % 6));
        }
        for (int slot = 1; slot < circuit.ComponentTotal(); ++slot) {
            // A part without pins, such as the port interface, cannot be wired, so the chain skips
            // the links on both sides of it.
            if (partInfo(circuit.component(slot).Kind).pinCount > 0 &&
                partInfo(circuit.component(slot - 1).Kind).pinCount > 0) {
                circuit.addWire(slot - 1, 1, slot, 1);
            }
        }
        BenchOptions options;
        options.enableWdt = true;
        options.logicWindow = "2500";
        options.serialEepromCells = {1, 2, 3, 4, 5, 6, 7, 255};
        options.parity = BenchOptions::Parity::Odd;
        options.sevenBits = true;
        options.initialiseEeprom = false;
        const std::string text = schematicText(circuit, &options);
        // The reader gets default options as the current ones, so the values set above can come
        // back only through the text.
        const SchematicRead back = read(text);
        ASSERT_TRUE(back.schematic) << back.error;
        expectSameBoard(back.schematic->circuit, circuit);
        ASSERT_TRUE(back.schematic->options);
        EXPECT_TRUE(back.schematic->options->saveOptions);
        // Reading an option block turns `saveOptions` on, so the original gets the same value
        // before both are written again. Equal text then stands for equal options, without a
        // comparison field by field.
        options.saveOptions = true;
        EXPECT_EQ(schematicText(back.schematic->circuit, &*back.schematic->options), schematicText(circuit, &options));
    }
}

TEST(SchematicFile, ABoardWithoutWiresAndWithoutOptions)
{
    Circuit circuit;
    circuit.addPart(PartKind::Led, 14, 14);
    const std::string text = schematicText(circuit, nullptr);
    // The LED's lines are left 14, right 28, top 14, bottom 46 and kind 10. The 0 after EndImage
    // is the wire count, and OpOff is what null options write.
    EXPECT_EQ(text, "Component List\r\n14\r\n28\r\n14\r\n46\r\n10\r\nEndImage\r\n0\r\nEnd\r\nOpOff\r\n");
    BenchOptions current;
    current.logicWindow = "300";
    const SchematicRead back = read(text, current);
    ASSERT_TRUE(back.schematic);
    // Without an option block the result has no options at all, not a copy of `current`.
    EXPECT_FALSE(back.schematic->options);
    EXPECT_EQ(back.schematic->circuit.ComponentTotal(), 1);
}

TEST(SchematicFile, AnOlderOptionBlockKeepsTheLastOption)
{
    BenchOptions saved;
    saved.initialiseEeprom = false;
    std::string text = schematicText(Circuit{}, &saved);
    // Cuts the text from its last entry to the end. If the writer stopped ending with that entry,
    // `rfind` would find nothing and `erase` would throw, so the test cannot pass by accident.
    text.erase(text.rfind("InitOff\r\n"));
    BenchOptions current;
    // The opposite of the saved value, so the true expected below can come only from `current`.
    current.initialiseEeprom = true;
    const SchematicRead back = read(text, current);
    ASSERT_TRUE(back.schematic) << back.error;
    EXPECT_TRUE(back.schematic->options->initialiseEeprom);
}

TEST(SchematicFile, MalformedFilesAreRefusedNamingTheLine)
{
    Circuit circuit;
    const int pic = circuit.addPart(PartKind::Processor, 0, 0);
    const int led = circuit.addPart(PartKind::Led, 140, 140);
    circuit.addWire(pic, 6, led, 1);
    // The line numbers expected below follow from this text: 1 is the heading, 2 to 6 the
    // processor, 7 to 11 the LED, 12 EndImage, 13 the wire count, 14 the path, 15 to 18 the wire's
    // two ends and 19 End.
    const std::string good = schematicText(circuit, nullptr);
    // Changes the first match only, so a search string needs enough of its neighbours to hit the
    // intended line. One that no longer occurs makes `replace` throw instead of leaving the text
    // good.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    std::string twentyOne = "Component List\r\n";
    for (int i = 0; i < 21; ++i) {
        twentyOne += "0\r\n14\r\n0\r\n32\r\n10\r\n";
    }
    twentyOne += "EndImage\r\n0\r\nEnd\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a wrong first line", "Components\r\n", "Incompatable file format"},
        {"an empty file", "", "Incompatable file format"},
        {"binary garbage", std::string("\x7f\x45\x4c\x46\x00\x01\x02", 7), "Incompatable file format"},
        {"truncated in the parts", good.substr(0, good.find("EndImage") - 4),
         "board.cct, line 11: the file ends too early"},
        {"truncated before End", good.substr(0, good.find("End\r\n", good.find("EndImage") + 8)),
         "board.cct, line 19: the file ends before \"End\""},
        {"a number that does not parse", replaced("121\r\n", "12x\r\n"), "board.cct, line 3: Right is not a number"},
        {"a kind out of range", replaced("\r\n13\r\n", "\r\n34\r\n"),
         "board.cct, line 6: the part kind is out of range"},
        {"a box that does not fit", replaced("121\r\n", "120\r\n"),
         "board.cct, line 6: the part's box does not fit its kind"},
        {"more than 20 parts", twentyOne, "board.cct, line 102: more than 20 parts"},
        {"a wire count too small", replaced("EndImage\r\n1\r\n", "EndImage\r\n0\r\n"),
         "board.cct, line 14: more wires than the wire count"},
        {"a wire count too large", replaced("EndImage\r\n1\r\n", "EndImage\r\n2\r\n"),
         "board.cct, line 19: the wire count does not match the wires"},
        {"a slot out of range", replaced("\r\n0\r\n6\r\n", "\r\n2\r\n6\r\n"),
         "board.cct, line 15: the wire's first part is out of range"},
        {"a pin out of range", replaced("\r\n0\r\n6\r\n", "\r\n0\r\n14\r\n"),
         "board.cct, line 16: the wire's first pin is out of range"},
        {"a path of odd length", replaced("119", "1190"),
         "board.cct, line 14: the wire's path is not a list of points"},
        {"a second processor", replaced("EndImage", "0\r\n121\r\n0\r\n399\r\n13\r\nEndImage"),
         "board.cct, line 16: a second part of a kind the board takes once"},
        {"a part beyond the board", replaced("140\r\n154\r\n", "700\r\n714\r\n"),
         "board.cct, line 11: the part lies beyond the board"},
        {"a part below the board", replaced("140\r\n172\r\n", "440\r\n472\r\n"),
         "board.cct, line 11: the part lies beyond the board"},
        {"a path that leaves its first pin", replaced("119", "112"),
         "board.cct, line 18: the wire's path does not start at its first pin"},
        {"a path that stops short of its last pin", replaced("147142", "147135"),
         "board.cct, line 18: the wire's path does not end at its last pin"},
        {"a huge line", replaced("EndImage", std::string(5000, '1')), "board.cct, line 12: the line is too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SchematicRead back = read(c.text);
        EXPECT_FALSE(back.schematic);
        EXPECT_EQ(back.error, c.error);
    }
    BenchOptions options;
    std::string text = schematicText(circuit, &options);
    // 1e3 equals 1000 as a number but is refused, since an option must consist of digits. The 8 is
    // the length of the replaced text, with both line ends.
    text.replace(text.find("\r\n1000\r\n"), 8, "\r\n1e3\r\n");
    EXPECT_NE(read(text).error.find("option 5 is not a number of up to 7 digits"), std::string::npos);
}

} // namespace
