#pragma once

#include <optional>

namespace boardemu {

// Faults the software board can play, so that every failure path of the programs can be driven.
struct BoardFaults {
    bool silent = false;                  // answers nothing at all
    std::optional<int> xReplyAtCommand;   // the n-th command (from 1) is answered "X"
    std::optional<int> refuseWriteAt;     // a program word (or loader line) write there is answered "N"
    std::optional<int> verifyMismatchAt;  // a read-back of the program word there differs in bit 0
    std::optional<int> refuseDataWriteAt; // a data-EEPROM byte write there is answered "N"
    std::optional<int> dataMismatchAt;    // a read-back of the data-EEPROM byte there differs in bit 0
    bool configMismatch = false;          // the configuration reads back with bit 0 flipped, "C" answers "N"
    std::optional<char> mismatchLevel;    // 'U' or 'L': the mismatches above only at that verify level
    bool refuseConfig = false;            // every configuration write ("F", "KWF", the loader's "F") is refused
    std::optional<int> silentFromCommand; // from the n-th command (from 1) on, nothing is answered
    bool noAcknowledge = false;           // a two-wire serial EEPROM acknowledges nothing: reads and writes "N"
    int pieceSize = 0;                    // replies are written this many characters at a time (0: whole)
    int pieceDelayMs = 0;                 // pause between the pieces
    int replyDelayMs = 0;                 // pause before each reply
};

} // namespace boardemu
