/*
 * Looks up the message and the six flags that belong to a result code, and words the final status
 * line from them.
 */
#include "ResultCodes.h"

namespace kivodisasm {
namespace {

constexpr bool X = true;
constexpr bool o = false;

// Indexed by result code, so the rows must stay in the order of the codes. The number inside a
// text is not the index: "[ERROR 10]" stands at index 11.
constexpr ResultText kTexts[] = {
    {"[OK]:  ", {o, o, o, o, o, o}},
    {"[ERROR 01]: Record line length is invalid.", {X, X, X, X, X, X}},
    {"[ERROR 02]: Record line not formatted correctly.", {X, o, o, o, o, o}},
    {"[ERROR 03]: Byte Field is invalid.", {o, X, o, o, o, o}},
    {"[ERROR 04]: Address Field is invalid.", {o, o, X, o, o, o}},
    {"[ERROR 05]: Data in Record Type field is invalid.", {o, o, o, X, o, o}},
    {"[ERROR 06]: Record Type field not equal to 00 or 01.", {o, o, o, X, o, o}},
    {"[ERROR 07]: Code data is not a hex value.", {o, o, o, o, X, o}},
    {"[ERROR 08]: Data cannot be converted to an instruction.", {o, o, o, o, X, o}},
    {"[ERROR 09]: Byte count value less than specified.", {o, X, o, o, X, o}},
    {"[WARNING 01]: Did not find EOF marker in HEX file.", {o, o, o, X, o, o}},
    {"[ERROR 10]: Byte count value more than specified.", {o, X, o, o, X, o}},
    {"[ERROR 11]: Too many GOTO/CALL instructions to resolve.", {o, X, o, o, X, o}},
    {"[WARNING 02]: The file holds no records.", {o, o, o, o, o, o}},
};

} // namespace

const ResultText& resultText(int code)
{
    // Codes outside 0 to kEmptyFile get the row of kNoInstruction, which keeps the index inside
    // the table.
    return kTexts[code >= 0 && code <= kEmptyFile ? code : kNoInstruction];
}

std::string statusText(int code, int lineIndex)
{
    // The index of the end record, counted from 0, equals the number of records before it: after
    // three data records it is 3.
    if (code == kOk) {
        return std::string(kTexts[0].text) + std::to_string(lineIndex) + " records disassembled successfully.";
    }
    return resultText(code).text;
}

} // namespace kivodisasm
