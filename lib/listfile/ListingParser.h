#pragma once

#include "lib/listfile/ListLine.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivosim {

// Reads a listing line by line in either of the two layouts the simulators load: the suite's List File
// (parseListLine, exactly as it has always been read) and gpasm's listing, told apart by gpasm's page header or
// its code columns:
//
//   AAAA   WWWW WWWW WWWW NNNNN <source text>      a statement: address, up to three words, line number
//          WWWW WWWW                              the statement's further words
//   2100   01 00 02 00 03 NNNNN de 1, 2, 3        EEPROM data: bytes at byte offsets from 2100h, low byte first
//
// A macro's lines carry "    M" for their line number. The ID locations and the configuration word are not
// program words; page headers, the symbol table, the memory map and messages give nothing. Register labels
// ("/W") and the comment's directives ("/B", "/N", "/R") are read as in a List File, and so is a line in the
// List File's own columns.
class ListingParser {
public:
    // What one line gives: nothing, one line, or one program word per word a gpasm statement lists.
    std::vector<ListLine> parse(std::string_view line);

private:
    std::vector<ListLine> parseGpasm(std::string_view line);
    std::vector<ListLine> takeGroups(std::string_view groups, const std::string& line);

    bool m_gpasm = false;
    // The statement whose words continue on the next line.
    bool m_continues = false;
    int m_nextAddress = 0;
    std::string m_statementLine; // its source text is every word's text
};

} // namespace kivosim
