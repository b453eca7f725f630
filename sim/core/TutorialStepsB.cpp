/*
 * Supplies the second set of tutorial steps, covering sublw, subwf, xorlw, xorwf, iorwf and swapf.
 * Each tutorial is a run of consecutive steps in one array: explanatory texts first, then a step
 * that points to a row of input boxes, one that checks and calculates, one with a class action,
 * and last a step that points to the example to run. The rows and examples are constants defined
 * above the array, and the steps refer to them by address. The tutorial table picks a tutorial by
 * its step numbers, so the two must change together.
 */
#include "sim/core/TutorialScript.h"
#include "sim/core/TutorialTexts.h"

// Each step names only the fields it uses; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace kivosim {

namespace {

using namespace tutorial_texts;
using Operand = TutorialExample::Operand;
using C = TutorialCalc;
using B = BoxSource;

// The row reads in the order of the calculation, literal minus W. Subtraction is not symmetric, so
// W must sit on the right, matching kWFromRight in step 9 and Box::Right in runSublw. Data 5 and W
// 3 give 5 - 3 = 2; with the sides exchanged it would be 3 - 5 = FE hex.
const TutorialRow rowSublw{"Data", "-", "W Reg", B::None, B::W, true, true};
// RAM 12 is the value subtracted from, so it goes on the left, and step 22 pairs this row with
// kRamFromLeft as well as kWFromRight.
const TutorialRow rowSubwf{"12", "-", "W Reg", B::Ram12, B::W, true, true};
// From here on W is on the left, so the steps for these rows use kWFromLeft. B::None marks the
// literal, which has no register behind it, as in rowSublw.
const TutorialRow rowXorlw{"W Reg", "xor", "Data", B::W, B::None, true, true};
const TutorialRow rowXorwf{"W Reg", "xor", "12", B::W, B::Ram12, true, true};
const TutorialRow rowIorwf{"W Reg", "or", "12", B::W, B::Ram12, true, true};
// The swap works on the RAM value alone, so 3C hex in RAM 12 becomes C3. The W value is optional,
// as step 58 tells the user.
const TutorialRow rowSwapf{"W Reg", "swap", "12", B::W, B::Ram12, true, true};

// 0x3C00 is SUBLW with its literal field, the low 8 bits, still 0. The literal belongs to the left
// side of the row, hence Operand::LeftLiteral; a literal of 05 corresponds to the word 3C05.
// Box::Right has to agree with the place of W in rowSublw.
const TutorialExample runSublw{"sublw", 0x3C00, Operand::LeftLiteral, {}, 1, 0, 7, -1, false, Box::Right};
// 0x020C is SUBWF with file address 0C hex, which is 12 decimal, in the low 7 bits. Bit 7 is the
// destination bit: 0 means W, and with RAM 12 as the destination the word would be 0x028C. File
// examples also name a second box, the one with the RAM value.
const TutorialExample runSubwf{"subwf", 0x020C, Operand::File, {}, 1, 0, 20, -1, false, Box::Right, Box::Left};
const TutorialExample runXorlw{"xorlw", 0x3A00, Operand::RightLiteral, {}, 1, 0, 30, -1, false, Box::Left};
// The boxes are reversed against runSubwf because rowXorwf has W on the left and RAM 12 on the
// right. This example and the two below also name a set-up in the last field, which the three
// above leave at its default.
const TutorialExample runXorwf{"xorwf", 0x060C, Operand::File, {},        1,          0,
                               39,      -1,     false,         Box::Left, Box::Right, TutorialSetup::StartTutorialA};
const TutorialExample runIorwf{"iorwf", 0x040C, Operand::File, {},        1,          0,
                               49,      -1,     false,         Box::Left, Box::Right, TutorialSetup::StartTutorialA};
// As written, the word sends the swapped value to W and leaves RAM 12 as it was; with bit 7 set it
// would be 0x0E8C and write back to RAM 12.
const TutorialExample runSwapf{"swapf", 0x0E0C, Operand::File, {},        1,          0,
                               57,      -1,     false,         Box::Left, Box::Right, TutorialSetup::StartTutorialA};

// A step's number equals its index, 0 to 62, and the table's setB entries count in these numbers:
// iorwf has first 45 and last 55, so it covers steps 46 to 55 and ends on runIorwf. Inserting or
// removing a step means renumbering the later ones and moving their ranges in the table. The
// subtraction texts treat Carry as the inverse of a borrow: with literal 5, W 5 gives 0 and sets Z
// and C, W 3 gives 2 and sets only C, and W 6 borrows and clears both.
const TutorialStep kSteps[] = {
    // sublw
    {.number = 0,
     .text = "The SUBLW instruction is used to SUBTRACT an 8 bit number. It means SUBTRACT the W Reg "
             "contents from the 8 bit value specified in your instruction."},
    {.number = 1, .text = S1},
    {.number = 2, .text = S2B, .script = 1, .actions = kOverlay},
    {.number = 3,
     .text = "If W equals the literal, the result is 0: the Zero Flag and the Carry Flag are both set.",
     .script = 21},
    {.number = 4,
     .text = "If W is less than the literal, the Carry Flag is set and the Zero Flag is cleared.",
     .script = 4},
    {.number = 5,
     .text = "If W is greater than the literal, the result borrows: the Carry Flag and the Zero Flag are "
             "both cleared.",
     .script = 23},
    {.number = 6,
     .text = "If the lower nibble of W is not greater than the literal's, the Digit Carry Flag is set.",
     .script = 6},
    {.number = 7,
     .text = "If the lower nibble of W is greater than the literal's, the Digit Carry Flag is cleared.",
     .script = 19},
    {.number = 8, .text = S9, .actions = kStop | kPark, .row = &rowSublw},
    {.number = 9, .actions = kCheck | kWFromRight, .calc = C::SubLeftRight, .draw = "SUBLW"},
    {.number = 10, .actions = kYellow | kClass, .look = "SUBLW"},
    {.number = 11, .text = S12, .actions = kLabelsOff},
    {.number = 12, .run = &runSublw},
    // subwf
    {.number = 13,
     .text = "The Subtract W From File instruction is used to SUBTRACT an 8 bit number. It means "
             "Subtract the W Reg contents from the contents of a RAM register."},
    {.number = 14, .text = S1},
    {.number = 15, .text = S2B, .script = 1, .actions = kOverlay},
    {.number = 16,
     .text = "If W equals the RAM value, the result is 0: the Zero Flag and the Carry Flag are both "
             "set.",
     .script = 21},
    {.number = 17,
     .text = "If W is less than the RAM value, the Carry Flag is set and the Zero Flag is cleared.",
     .script = 4},
    {.number = 18,
     .text = "If W is greater than the RAM value, the Carry Flag and the Zero Flag are both cleared.",
     .script = 23},
    {.number = 19,
     .text = "If the lower nibble of W is not greater than the RAM value's, the Digit Carry Flag is "
             "set.",
     .script = 6},
    {.number = 20,
     .text = "If the lower nibble of W is greater than the RAM value's, the Digit Carry Flag is "
             "cleared.",
     .script = 19},
    {.number = 21, .text = S8, .actions = kStop | kPark, .row = &rowSubwf},
    {.number = 22, .actions = kCheck | kWFromRight | kRamFromLeft, .calc = C::SubLeftRight, .draw = "SUBWF"},
    {.number = 23, .actions = kStop | kYellowMod | kClass, .look = "subwf"},
    {.number = 24, .text = S11B},
    {.number = 25, .actions = kDest},
    {.number = 26, .run = &runSubwf},
    // xorlw
    {.number = 27,
     .text = "The Exclusive OR Literal with W instruction is used to XOR two 8 bit numbers together. It "
             "means XOR the W Reg contents to the 8 bit value specified in your instruction."},
    {.number = 28, .text = S3, .actions = kOverlay},
    {.number = 29, .text = S4, .script = 11},
    {.number = 30, .text = S5B, .script = 2},
    {.number = 31, .text = S9, .actions = kStop | kPark, .row = &rowXorlw},
    {.number = 32, .actions = kCheck | kWFromLeft, .calc = C::Xor, .draw = "XORLW"},
    {.number = 33, .actions = kYellow | kClass, .look = "XORLW"},
    {.number = 34, .text = S12, .actions = kLabelsOff},
    {.number = 35, .run = &runXorlw},
    // xorwf
    {.number = 36,
     .text = "The Exclusive Or W with File instruction is used to XOR two 8 bit numbers together. It "
             "means XOR the W Reg contents to the contents of a RAM register."},
    {.number = 37, .text = S3, .actions = kOverlay},
    {.number = 38, .text = S4, .script = 11},
    {.number = 39, .text = S5B, .script = 2},
    {.number = 40, .text = S8, .actions = kStop | kPark, .row = &rowXorwf},
    {.number = 41, .actions = kStop | kCheck | kWFromLeft | kRamFromRight, .calc = C::Xor, .draw = "XORWF"},
    {.number = 42, .actions = kYellowMod | kClass, .look = "XORWF"},
    {.number = 43, .text = S11B},
    {.number = 44, .actions = kDest},
    {.number = 45, .run = &runXorwf},
    // iorwf
    {.number = 46,
     .text = "The Inclusive Or W with File instruction is used to OR two 8 bit numbers together. It "
             "means OR the W Reg contents to the contents of a RAM register."},
    {.number = 47, .text = S3, .actions = kOverlay},
    {.number = 48, .text = S4, .script = 11},
    {.number = 49, .text = S5B, .script = 2},
    {.number = 50, .text = S8, .actions = kStop | kPark, .row = &rowIorwf},
    {.number = 51, .actions = kStop | kCheck | kWFromLeft | kRamFromRight, .calc = C::Or, .draw = "IORWF"},
    {.number = 52, .actions = kYellowMod | kClass, .look = "IORWF"},
    {.number = 53, .text = S11B},
    {.number = 54, .actions = kDest},
    {.number = 55, .run = &runIorwf},
    // swapf
    {.number = 56, .text = "The Swap File instruction is used to swap the upper and lower nibbles of a RAM location."},
    {.number = 57, .text = "This instruction does not affect any flags in the STATUS register."},
    {.number = 58,
     .text = "Enter a HEX value for the W Reg if you like, and one for the Instruction data.",
     .row = &rowSwapf},
    {.number = 59, .actions = kStop | kCheck | kWFromLeft | kRamFromRight, .calc = C::Swap, .draw = "SWAPF"},
    {.number = 60, .actions = kYellow | kClass, .look = "SWAPF"},
    {.number = 61, .actions = kDest},
    {.number = 62, .run = &runSwapf},
};

} // namespace

// The span refers to kSteps itself, which has static storage, so it stays valid for the whole run.
// Its size follows the array, so there is no separate count to update.
std::span<const TutorialStep> tutorialStepsB()
{
    return kSteps;
}

} // namespace kivosim
