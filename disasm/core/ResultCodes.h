#pragma once

#include <array>
#include <string>

// The outcome of a disassembly pass: its status line text and the fields of the INHX8M template shown in red.
namespace kivodisasm {

enum ResultCode : int {
    kOk = 0,
    kLineLength = 1,
    kNoColon = 2,
    kBadByteCount = 3,
    kBadAddress = 4,
    kBadRecordType = 5,
    kUnknownRecordType = 6,
    kBadCodeData = 7,
    kNoInstruction = 8,
    kTooShort = 9,
    kNoEndRecord = 10,
    kTooLong = 11,
    kLabelTableFull = 12,
    kEmptyFile = 13, // not one line: there is no record to show in the error panel
};

// The error panel's warning for data records whose checksum is wrong; they are still disassembled.
inline constexpr const char* kBadChecksumWarning = "[WARNING 03]: Record checksum is wrong.";

// Template fields in the order ":", BB, AAAA, TT, data, CC.
using FieldColours = std::array<bool, 6>;

struct ResultText {
    const char* text; // status line text; for kOk the parts around the line count
    FieldColours red;
};

const ResultText& resultText(int code);
// "[OK]:  1 records disassembled successfully." and the like; the error texts for other codes.
std::string statusText(int code, int lineIndex);

} // namespace kivodisasm
