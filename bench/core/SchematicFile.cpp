/*
 * Turns a board into schematic text and parses such text back into a board, with both directions
 * bound to the same fixed line order. Reading passes one Reader through the stages in file order:
 * parts, then wires, then options. Parts must come first because a wire names its parts by slot
 * and its ends are checked against pins already placed. A stage that meets a fault returns false,
 * and readSchematic fetches the message from the Reader. Everything is built in a fresh Schematic
 * and a copy of the options, so a failed read changes nothing the caller holds. A new or moved
 * line needs the same change in the writer and the reader.
 */
#include "SchematicFile.h"

#include "platform/core/LineReader.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace kivobench {
namespace {

constexpr const char* kEol = "\r\n";
// At 6 characters a point this is 42 points.
constexpr std::size_t kMaxPathLength = 252;
// The lines after "OpOn": 10 switches and number boxes, 8 serial EEPROM cells and 5 closing
// settings. readOptions picks lines by fixed index, so this count and those indices change
// together.
constexpr int kOptionLines = 23;

std::string flag(bool on)
{
    return on ? "1" : "0";
}

// Reads the file line by line; every fault ends the reading with the message for that line.
class Reader {
public:
    Reader(std::istream& in, std::string fileName) : m_lines(in, 300), m_fileName(std::move(fileName)) {}

    // The next line; nothing at the end of the file, or after a line too long (which is a fault).
    std::optional<std::string> next()
    {
        std::string line;
        const platform::LineReader::Result result = m_lines.next(line);
        if (result == platform::LineReader::Result::Line) {
            return line;
        }
        // The end of the file alone is not a fault here, because some lines may be absent; the
        // caller decides. The flag also lets fail() name the line after the last one read.
        if (result == platform::LineReader::Result::End) {
            m_atEnd = true;
        } else {
            fail(result == platform::LineReader::Result::LongLine ? "the line is too long" : "the file cannot be read");
        }
        return std::nullopt;
    }

    // The next line, which must be there.
    std::optional<std::string> required(const char* missing)
    {
        std::optional<std::string> line = next();
        // When next() has already recorded a line too long or a read failure, this message is
        // dropped in favour of that one.
        if (!line) {
            fail(missing);
        }
        return line;
    }

    // Takes a line only if the whole of it is a decimal number within low to high, both included.
    // "12 " and "+12" fail as not a number, and so does a value too large for an int, while "-1"
    // parses and then fails on a range that starts at 0.
    std::optional<int> number(const std::string& text, int low, int high, const char* what)
    {
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc{} || last != end) {
            fail(std::string(what) + " is not a number");
            return std::nullopt;
        }
        if (value < low || value > high) {
            fail(std::string(what) + " is out of range");
            return std::nullopt;
        }
        return value;
    }

    // Reads one line even when its value is then refused, so callers must ask for numbers in file
    // order.
    std::optional<int> nextNumber(int low, int high, const char* what)
    {
        const std::optional<std::string> line = required("the file ends too early");
        return line ? number(*line, low, high, what) : std::nullopt;
    }

    // The first fault is kept; a missing line is named by the number it would have had.
    void fail(const std::string& problem)
    {
        if (m_error.empty()) {
            m_error = platform::fileLineError(m_fileName, m_lines.lineNumber() + (m_atEnd ? 1 : 0), problem);
        }
    }

    bool atEnd() const { return m_atEnd; }
    const std::string& error() const { return m_error; }

private:
    platform::LineReader m_lines;
    std::string m_fileName;
    std::string m_error;
    bool m_atEnd = false;
};

// Accepts 2 to 42 points, digits only. pathPoint does no checks of its own and relies on this
// having passed: "012034018034" is the two points (12, 34) and (18, 34).
bool validPath(const std::string& path)
{
    if (path.empty() || path.size() % 6 != 0 || path.size() > kMaxPathLength || path.size() < 12) {
        return false;
    }
    for (char c : path) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A number box of the Options dialog: digits only, as its key filter allows.
bool validBox(const std::string& text, std::size_t width)
{
    if (text.size() > width) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The editor drops no part beyond these (its grid point plus its size within 633 x 453).
constexpr int kBoardRight = 633;
constexpr int kBoardBottom = 453;
// The processor's box was 400 pixels high before it was made to fit the board; files of then still load.
constexpr int kFormerProcessorHeight = 400;

// The width must match exactly; only a processor may have a second height.
bool boxFitsKind(PartKind kind, int width, int height)
{
    const PartInfo& info = partInfo(kind);
    return width == info.width &&
           (height == info.height || (kind == PartKind::Processor && height == kFormerProcessorHeight));
}

// Point `index` of a path already checked to be made of 6-digit points.
PinPoint pathPoint(const std::string& path, std::size_t index)
{
    // Three digits from position `at`, so a point's x starts at 6 * index and its y three
    // characters later.
    const auto digits = [&](std::size_t at) {
        return (path[at] - '0') * 100 + (path[at + 1] - '0') * 10 + (path[at + 2] - '0');
    };
    return {digits(6 * index), digits(6 * index + 3)};
}

// A wire ends on a pin as the editor takes it: within 2 pixels in x and y.
bool nearPin(PinPoint end, PinPoint pin)
{
    return std::abs(end.x - pin.x) <= 2 && std::abs(end.y - pin.y) <= 2;
}

// Adds parts in file order until "EndImage". That order gives the slot numbers the wires refer to,
// so no part may be skipped or reordered.
bool readParts(Reader& reader, Circuit& circuit)
{
    for (;;) {
        const std::optional<std::string> first = reader.required("the file ends before \"EndImage\"");
        if (!first) {
            return false;
        }
        if (*first == "EndImage") {
            return true;
        }
        // Checked only once a further part has begun, so a full board followed by "EndImage" still
        // loads.
        if (circuit.ComponentTotal() == kMaxParts) {
            reader.fail("more than 20 parts");
            return false;
        }
        // Coordinates are kept to three digits in the wire paths.
        const std::optional<int> left = reader.number(*first, 0, 999, "Left");
        // Each number is read only if the one before it was good, so reading stops at the first
        // fault and testing the last value covers all five.
        const std::optional<int> right = left ? reader.nextNumber(0, 999, "Right") : std::nullopt;
        const std::optional<int> top = right ? reader.nextNumber(0, 999, "Top") : std::nullopt;
        const std::optional<int> bottom = top ? reader.nextNumber(0, 999, "Bottom") : std::nullopt;
        const std::optional<int> kindNumber =
            bottom ? reader.nextNumber(0, kPartKinds - 1, "the part kind") : std::nullopt;
        if (!kindNumber) {
            return false;
        }
        // Dereferenced below without a test, relying on the range check that kindNumber has just
        // passed.
        const std::optional<PartKind> kind = kindAt(*kindNumber);
        // Right and Bottom are the last pixels inside the box, hence the + 1: Left 10 and Right 41
        // make a width of 32.
        if (!boxFitsKind(*kind, *right - *left + 1, *bottom - *top + 1)) {
            reader.fail("the part's box does not fit its kind");
            return false;
        }
        if (*right > kBoardRight || *bottom > kBoardBottom) {
            reader.fail("the part lies beyond the board");
            return false;
        }
        const PartInfo& info = partInfo(*kind);
        // The port interface is named on its own, so it is held to one whatever its `single` entry
        // says.
        if ((info.single || *kind == PartKind::PortInterface) && circuit.kindPlaced(*kind)) {
            reader.fail("a second part of a kind the board takes once");
            return false;
        }
        const int slot = circuit.addPart(*kind, *left, *top);
        circuit.component(slot).Bottom = *bottom; // a processor of the former height keeps its box
    }
}

// Reads the wire count, then wires until "End". The count is capped at kMaxWires and no wire is
// added beyond it, so the board's limit on wires holds too.
bool readWires(Reader& reader, Circuit& circuit)
{
    const std::optional<int> count = reader.nextNumber(0, kMaxWires, "the wire count");
    if (!count) {
        return false;
    }
    // Reads two lines, a slot counted from 0 and a pin counted from 1. The slot comes first
    // because the highest pin allowed depends on the kind of part in it.
    const auto pin = [&](const char* slotWhat, const char* pinWhat) -> std::optional<std::pair<int, int>> {
        const std::optional<int> slot = reader.nextNumber(0, circuit.ComponentTotal() - 1, slotWhat);
        if (!slot) {
            return std::nullopt;
        }
        const std::optional<int> number =
            reader.nextNumber(1, partInfo(circuit.component(*slot).Kind).pinCount, pinWhat);
        return number ? std::optional(std::pair(*slot, *number)) : std::nullopt;
    };
    for (;;) {
        const std::optional<std::string> first = reader.required("the file ends before \"End\"");
        if (!first) {
            return false;
        }
        if (*first == "End") {
            // Catches too few wires; a wire too many is caught below, before its path is looked
            // at.
            if (circuit.WireCount() != *count) {
                reader.fail("the wire count does not match the wires");
                return false;
            }
            return true;
        }
        if (circuit.WireCount() == *count) {
            reader.fail("more wires than the wire count");
            return false;
        }
        if (!validPath(*first)) {
            reader.fail("the wire's path is not a list of points");
            return false;
        }
        // Without this the slot range would be 0 to -1, and the fault would be reported as a slot
        // out of range.
        if (circuit.ComponentTotal() == 0) {
            reader.fail("a wire on a board without parts");
            return false;
        }
        const auto from = pin("the wire's first part", "the wire's first pin");
        const auto to = from ? pin("the wire's last part", "the wire's last pin") : std::nullopt;
        if (!to) {
            return false;
        }
        // The path and the pin numbers are separate lines that could disagree, so both ends are
        // compared with where the placed parts have their pins.
        if (!nearPin(pathPoint(*first, 0), circuit.pinPosition(from->first, from->second))) {
            reader.fail("the wire's path does not start at its first pin");
            return false;
        }
        // The last point's index: an 18-character path has 3 points, so index 2.
        if (!nearPin(pathPoint(*first, first->size() / 6 - 1), circuit.pinPosition(to->first, to->second))) {
            reader.fail("the wire's path does not end at its last pin");
            return false;
        }
        // The path is stored as read, so the wire keeps the course it was drawn with and is
        // written back unchanged.
        TWiringData& wire = circuit.wire(circuit.addWire(from->first, from->second, to->first, to->second));
        wire.Path = *first;
    }
}

// Collects all the lines before interpreting them, then fills a copy that replaces `options` only
// at the very end. A fault part-way leaves the caller's options untouched.
bool readOptions(Reader& reader, BenchOptions& options)
{
    std::vector<std::string> lines;
    for (int i = 0; i < kOptionLines; ++i) {
        std::optional<std::string> line = reader.next();
        if (!line) {
            // Older files end before their last option, "Initialise EEPROM on Run".
            if (i == kOptionLines - 1 && reader.atEnd()) {
                // Only a true end of file is excused, and only for the last option; a last line
                // that is too long still fails.
                break;
            }
            reader.fail("the options end too early");
            return false;
        }
        lines.push_back(std::move(*line));
    }
    // Copies one number box as text. The index counts from 0 but the message counts from 1, so
    // index 4 is reported as option 5. An empty box passes, since validBox sets no minimum length.
    const auto box = [&](int index, std::size_t width, std::string& field) {
        if (!validBox(lines[static_cast<std::size_t>(index)], width)) {
            reader.fail("option " + std::to_string(index + 1) + " is not a number of up to " + std::to_string(width) +
                        " digits");
            return false;
        }
        field = lines[static_cast<std::size_t>(index)];
        return true;
    };
    BenchOptions read = options;
    // Switches are lenient: anything but "0" counts as on, an empty line included.
    read.componentDeleteWarn = lines[0] != "0";
    read.componentMoveWarn = lines[1] != "0";
    read.ignoreCompilerDirectives = lines[2] != "0";
    read.enableWdt = lines[3] != "0";
    read.triggerAuto = lines[5] != "0";
    read.triggerPositive = lines[6] != "0";
    if (!box(4, 7, read.logicWindow) || !box(7, 7, read.mark) || !box(8, 7, read.space) || !box(9, 5, read.stepDelay)) {
        return false;
    }
    for (std::size_t i = 0; i < read.serialEepromCells.size(); ++i) {
        const std::optional<int> cell = reader.number(lines[10 + i], 0, 255, "a serial EEPROM cell");
        if (!cell) {
            return false;
        }
        read.serialEepromCells[i] = *cell;
    }
    read.randomiseSerialEeprom = lines[18] != "False";
    read.sevenBits = lines[19] == "7";
    // Any text other than "None" or "Odd" is taken as Even, without a fault.
    read.parity = lines[20] == "None"  ? BenchOptions::Parity::None
                  : lines[20] == "Odd" ? BenchOptions::Parity::Odd
                                       : BenchOptions::Parity::Even;
    read.stopRxOnErrors = lines[21] == "ErrorOn";
    // With only 22 lines the value copied from `options` stays.
    if (lines.size() == kOptionLines) {
        read.initialiseEeprom = lines[22] == "InitOn";
    }
    read.saveOptions = true;
    options = read;
    return true;
}

} // namespace

// Writes the lines in the order the read functions take them. A null `options` ends the text with
// "OpOff", which readSchematic treats as no options.
std::string schematicText(const Circuit& circuit, const BenchOptions* options)
{
    std::string text = std::string("Component List") + kEol;
    const auto line = [&text](const std::string& value) { text += value + kEol; };
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = circuit.component(slot);
        // Right comes before Top here, as readParts expects; swapping them would make boxes that
        // no longer fit their kind.
        for (int value : {part.Left, part.Right, part.Top, part.Bottom, static_cast<std::int32_t>(part.Kind)}) {
            line(std::to_string(value));
        }
    }
    line("EndImage");
    line(std::to_string(circuit.WireCount()));
    for (int i = 0; i < circuit.WireCount(); ++i) {
        const TWiringData& wire = circuit.wire(i);
        line(wire.Path);
        for (int value : {wire.FromComponent, wire.FromPin, wire.ToComponent, wire.ToPin}) {
            line(std::to_string(value));
        }
    }
    line("End");
    if (!options) {
        line("OpOff");
        return text;
    }
    const BenchOptions& o = *options;
    line("OpOn");
    line(flag(o.componentDeleteWarn));
    line(flag(o.componentMoveWarn));
    line(flag(o.ignoreCompilerDirectives));
    line(flag(o.enableWdt));
    line(o.logicWindow);
    line(flag(o.triggerAuto));
    line(flag(o.triggerPositive));
    line(o.mark);
    line(o.space);
    line(o.stepDelay);
    for (int cell : o.serialEepromCells) {
        line(std::to_string(cell));
    }
    line(o.randomiseSerialEeprom ? "True" : "False");
    line(o.sevenBits ? "7" : "8");
    line(o.parity == BenchOptions::Parity::None ? "None" : o.parity == BenchOptions::Parity::Odd ? "Odd" : "Even");
    line(o.stopRxOnErrors ? "ErrorOn" : "ErrorOff");
    line(o.initialiseEeprom ? "InitOn" : "InitOff");
    return text;
}

// Runs the stages in order and returns either a complete schematic or a message, never a
// part-filled board.
SchematicRead readSchematic(std::istream& in, const std::string& fileName, const BenchOptions& current)
{
    Reader reader(in, fileName);
    const std::optional<std::string> first = reader.next();
    if (!first || *first != "Component List") {
        return {std::nullopt, "Incompatable file format"};
    }
    Schematic schematic;
    if (!readParts(reader, schematic.circuit) || !readWires(reader, schematic.circuit)) {
        return {std::nullopt, reader.error()};
    }
    // Any line but "OpOn" after "End", or none, leaves the options as they are.
    const std::optional<std::string> marker = reader.next();
    // A missing marker line is allowed but an unreadable one is not. Both come back as nothing, so
    // the recorded error tells them apart.
    if (!reader.error().empty()) {
        return {std::nullopt, reader.error()};
    }
    if (marker && *marker == "OpOn") {
        // Starting from the current options is what lets an absent last option keep its value.
        BenchOptions options = current;
        if (!readOptions(reader, options)) {
            return {std::nullopt, reader.error()};
        }
        schematic.options = options;
    }
    return {std::move(schematic), {}};
}

} // namespace kivobench
