#pragma once

#include "bench/core/BenchOptions.h"
#include "bench/core/Circuit.h"

#include <istream>
#include <optional>
#include <string>

namespace kivobench {

// A breadboard as a .cct schematic file: the parts' boxes and kinds, the wires as drawn, and on request the
// options. One value a line, each ended by CR LF.
struct Schematic {
    Circuit circuit;
    std::optional<BenchOptions> options; // present when the file holds "OpOn"
};

// The file's text for a board; the options are written when given.
std::string schematicText(const Circuit& circuit, const BenchOptions* options);

// What reading gives: the schematic, or the refusal to show (the board is then left as it was).
struct SchematicRead {
    std::optional<Schematic> schematic;
    std::string error;
};

// Reads a schematic. A first line other than "Component List" gives "Incompatable file format"; any other fault
// (a missing line, a number that does not parse, a part or wire too many, a kind, slot, pin or path out of range,
// a wire count that disagrees with the wires) gives a message naming the file and the line. A file whose option
// block ends before its last line ("Initialise EEPROM on Run") leaves that option as `current` holds it.
SchematicRead readSchematic(std::istream& in, const std::string& fileName, const BenchOptions& current);

} // namespace kivobench
