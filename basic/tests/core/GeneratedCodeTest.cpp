// Generated assembler text for the cases the language's conventions pin down.
#include "basic/core/CodeGenerator.h"
#include "basic/core/FrontEnd.h"
#include "basic/core/HeaderTemplate.h"
#include "basic/core/Translation.h"
#include "basic/tests/core/LingoTools.h"
#include "lib/inhx8m/Inhx8m.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using namespace kivolingo;

namespace {

using Lines = std::vector<std::string>;

// What one run of the generator leaves behind. After a refusal, body holds the lines written up to
// that point, and errorLine counts source lines from 0.
struct Generated {
    bool ok = false;
    std::string error;
    int errorLine = -1;
    Lines body; // the lines after the start block
    RoutineFlags flags;
};

// Parses and generates with a random seed of 0; OptimizeFileData is not called here. A parse error
// is reported as a failure but does not stop the caller.
Generated generate(const Lines& source)
{
    ParsedProgram program;
    const FrontEndResult parsed = ParseProgram(source, {}, program);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    CodeGenerator generator(program, 0);
    Generated g;
    g.ok = generator.BuildCodePIC();
    g.error = generator.CompileError();
    g.errorLine = generator.errorLine();
    g.flags = generator.flags();
    const Lines& out = generator.OutputList();
    const auto start = std::find(out.begin(), out.end(), "\t; PROGRAM START");
    EXPECT_NE(start, out.end());
    // The marker is followed by a line with just a semicolon; both are skipped.
    g.body.assign(start + 2, out.end());
    return g;
}

// "movlw 05h / movwf B1" -> {"\tmovlw 05h", "\tmovwf B1"}; a part without a leading "*" is an instruction,
// "*Name" a label line.
Lines code(const std::string& text)
{
    Lines lines;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find(" / ", at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string part = text.substr(at, end - at);
        lines.push_back(part[0] == '*' ? part.substr(1) : "\t" + part);
        // The separator is three characters long. After the last part, at goes beyond the size,
        // which ends the loop; empty text gives no lines. A part of just a semicolon becomes the
        // tab and semicolon line that the tables show after a goto.
        at = end + 3;
    }
    return lines;
}

// An empty code string means that the assignment gives no instruction, as portb = portb does.
struct AssignmentCase {
    Lines source;
    std::string code;
};
// Variables overlap: b2 is the low byte of w1, so w1 = b2 just clears W1H, and bit9 is bit 1 of
// B1. A zero byte is cleared instead of loaded, so 256 for w1 gives clrf W1L and 01h for W1H. Hex
// constants that start with a letter take the 0x form, such as 0xC8. A constant for portb puts its
// low byte in the port and its high byte in the Tris register: $0F00 clears PortB and loads TrisB
// with 0Fh. Tris registers need rp0 set, and it has to be clear again before a port is used.
const AssignmentCase kAssignmentCases[] = {
    {{"b1 = 5"}, "movlw 05h / movwf B1"},
    {{"b1 = 0"}, "clrf B1"},
    {{"b1 = 200"}, "movlw 0xC8 / movwf B1"},
    {{"w1 = 300"}, "movlw 2Ch / movwf W1L / movlw 01h / movwf W1H"},
    {{"w1 = 256"}, "clrf W1L / movlw 01h / movwf W1H"},
    {{"w1 = b2"}, "clrf W1H"},
    {{"w1 = b5"}, "movf B5,w / movwf W1L / clrf W1H"},
    {{"w1 = w2"}, "movf W2L,w / movwf W1L / movf W2H,w / movwf W1H"},
    // A bit of the target byte itself is read before the target is written.
    {{"b1 = bit9"}, "clrw / btfsc B1,1 / movlw 1h / movwf B1"},
    {{"b0 = bit2"}, "clrw / btfsc B0,2 / movlw 1h / movwf B0"},
    {{"b1 = bit2"}, "clrf B1 / btfsc B0,2 / incf B1"},
    {{"w0 = bit3"}, "clrw / btfsc B0,3 / movlw 1h / movwf W0L / clrf W0H"},
    {{"w0 = bit9"}, "clrf W0L / btfsc B1,1 / incf W0L / clrf W0H"},
    {{"bit3 = bit3"}, "clrw / btfsc B0,3 / movlw 1h / iorlw 0h / bcf B0,bit3 / btfss Status,Z / bsf B0,bit3"},
    {{"b1 = adir3"}, "bsf Status,rp0 / clrf B1 / btfsc TrisA,ra3 / incf B1 / bcf Status,rp0"},
    {{"b1 = bdirs"}, "bsf Status,rp0 / movf TrisB,w / bcf Status,rp0 / movwf B1"},
    {{"bit3 = b4"}, "movf B4 / bcf B0,bit3 / btfss Status,Z / bsf B0,bit3"},
    {{"bit9 = 1"}, "bsf B1,bit1"},
    {{"bit0 = 256"}, "bsf B0,bit0"},
    {{"bit0 = bpin1"}, "bcf B0,bit0 / btfsc PortB,rb1 / bsf B0,bit0"},
    {{"bpin2 = 1"}, "bsf PortB,rb2"},
    {{"apin0 = adir2"},
     "bsf Status,rp0 / clrw / btfsc TrisA,ra2 / movlw 1h / bcf Status,rp0 / iorlw 0h / bcf PortA,ra0 / "
     "btfss Status,Z / bsf PortA,ra0"},
    {{"adir1 = 0"}, "bsf Status,rp0 / bcf TrisA,ra1 / bcf Status,rp0"},
    {{"bdir0 = w1"},
     "movf W1L / bsf Status,rp0 / bcf TrisB,rb0 / btfss Status,Z / bsf TrisB,rb0 / bcf Status,rp0 / movf W1H / "
     "bsf Status,rp0 / btfss Status,Z / bsf TrisB,rb0 / bcf Status,rp0"},
    {{"porta = 7"}, "movlw 07h / movwf PortA / bsf Status,rp0 / clrf TrisA / bcf Status,rp0"},
    {{"portb = $0F00"}, "clrf PortB / bsf Status,rp0 / movlw 0Fh / movwf TrisB / bcf Status,rp0"},
    {{"portb = portb"}, ""},
    {{"portb = apins"}, "movf PortA,w / movwf PortB / bsf Status,rp0 / clrf TrisB / bcf Status,rp0"},
    {{"bpins = 0"}, "clrf PortB"},
    {{"bpins = bpins"}, ""},
    {{"bpins = bit1"}, "clrw / btfsc B0,1 / addlw 1h / movwf PortB"},
    {{"adirs = 31"}, "bsf Status,rp0 / movlw 1Fh / movwf TrisA / bcf Status,rp0"},
    {{"adirs = b0"}, "movf B0,w / bsf Status,rp0 / movwf TrisA / bcf Status,rp0"},
    {{"adirs = adirs"}, ""},
    // The same register is the same kind of register: a pin or a bit of the same number is another one.
    {{"apin1 = apin1"},
     "clrw / btfsc PortA,ra1 / movlw 1h / iorlw 0h / bcf PortA,ra1 / btfss Status,Z / bsf PortA,ra1"},
    {{"apin0 = bit0"}, "bcf PortA,ra0 / btfsc B0,0 / bsf PortA,ra0"},
    {{"b0 = apin0"}, "clrf B0 / btfsc PortA,ra0 / incf B0"},
    {{"portb = bpins"}, "bsf Status,rp0 / clrf TrisB / bcf Status,rp0"},
    {{"apins = porta"}, ""},
    {{"bdirs = adirs"}, "bsf Status,rp0 / movf TrisA,w / movwf TrisB / bcf Status,rp0"},
    {{"bit0 = 0"}, "bcf B0,bit0"},
    {{"adir1 = $0100"}, "bsf Status,rp0 / bsf TrisA,ra1 / bcf Status,rp0"},
    // Each bit target switches banks its own way around a port's two registers.
    {{"bit2 = porta"},
     "bcf B0,bit2 / bsf Status,rp0 / movf TrisA / btfss Status,Z / bsf B0,bit2 / bcf Status,rp0 / movf PortA / "
     "btfss Status,Z / bsf B0,bit2"},
    {{"apin0 = porta"},
     "bcf PortA,ra0 / bsf Status,rp0 / movf TrisA / bcf Status,rp0 / btfss Status,Z / bsf PortA,ra0 / movf PortA / "
     "btfss Status,Z / bsf PortA,ra0"},
    {{"adir0 = portb"},
     "bsf Status,rp0 / bcf TrisA,ra0 / movf TrisB / btfss Status,Z / bsf TrisA,ra0 / bcf Status,rp0 / movf PortB / "
     "bsf Status,rp0 / btfss Status,Z / bsf TrisA,ra0 / bcf Status,rp0"},
};

// A byte target works in W and saves the left side in Float when W is needed for the right side,
// as in b1 - b3. A word target builds its result in NaLo and NaHi. Multiply and divide put the
// left operand in NaLo and NaHi and the right one in NbLo and NbHi, then call a routine. The low
// word of a product comes back in the Nc pair and its high word in the Nb pair; a quotient is read
// from NaLo and a remainder from NcLo.
struct ExpressionCase {
    const char* source;
    std::string code;
};
// A byte sum uses the low byte of a constant: b1 + 300 adds 300 - 256 = 2Ch, and b1 + 256 adds
// nothing. Subtracting 3 adds 0xFD, since 256 - 3 = 253. For a word, 300 is 012Ch: 2Ch is added to
// NaLo, a carry raises NaHi, and then 01h is added to NaHi. The byte form of ** keeps the high
// byte of the 16 bit product, NcHi. In w2 * 1000 + 1 the product moves from the Nc pair to the Na
// pair before the addition, which works there.
const ExpressionCase kExpressionCases[] = {
    {"b2 = b1 * 10", "movf B1,w / movwf NaLo / clrf NaHi / movlw 0Ah / movwf NbLo / clrf NbHi / call Do_Mult / "
                     "movf NcLo,w / movwf B2"},
    {"b2 = b1 ** 10", "movf B1,w / movwf NaLo / clrf NaHi / movlw 0Ah / movwf NbLo / clrf NbHi / call Do_Mult / "
                      "movf NcHi,w / movwf B2"},
    {"b2 = b1 // 7", "movf B1,w / movwf NaLo / clrf NaHi / movlw 07h / movwf NbLo / clrf NbHi / call Do_Divn / "
                     "movf NcLo,w / movwf B2"},
    {"b2 = b1 / 7", "movf B1,w / movwf NaLo / clrf NaHi / movlw 07h / movwf NbLo / clrf NbHi / call Do_Divn / "
                    "movf NaLo,w / movwf B2"},
    {"b2 = b1 + 0", "movf B1,w / movwf B2"},
    {"b2 = b1 - 0", "movf B1,w / movwf B2"},
    {"b2 = b1 & 0", "movf B1,w / andlw 00h / movwf B2"},
    {"b2 = b1 - 3", "movf B1,w / addlw 0xFD / movwf B2"},
    {"b2 = b1 + 300", "movf B1,w / addlw 2Ch / movwf B2"},
    {"b2 = b1 + 256", "movf B1,w / movwf B2"},
    {"b2 = b1 - b3", "movf B1,w / movwf Float / movf B3,w / subwf Float,w / movwf B2"},
    {"b2 = b1 &/ b3", "movf B1,w / andwf B3,w / xorlw 0xFF / movwf B2"},
    {"b2 = b1 ^/ bit3", "movf B1,w / movwf Float / clrw / btfsc B0,3 / movlw 1h / xorwf Float,w / xorlw 1h / movwf B2"},
    {"b2 = b1 + bit9", "movf B1,w / movwf Float / movf B1,w / andlw b'00000010' / btfss Status,Z / movlw 1h / "
                       "addwf Float,w / movwf B2"},
    {"b2 = b1 + bpins", "movf B1,w / addwf PortB,w / movwf B2"},
    {"b2 = b1 + bdirs", "movf B1,w / bsf Status,rp0 / addwf TrisB,w / bcf Status,rp0 / movwf B2"},
    {"b2 = b1 - adir1", "movf B1,w / movwf Float / bsf Status,rp0 / movf TrisA,w / bcf Status,rp0 / "
                        "andlw b'00000010' / btfss Status,Z / movlw 1h / subwf Float,w / movwf B2"},
    {"b2 = b1 * bpin0", "movf B1,w / movwf NaLo / clrf NaHi / clrf NbLo / btfsc PortB,rb0 / incf NbLo / "
                        "clrf NbHi / call Do_Mult / movf NcLo,w / movwf B2"},
    {"b2 = 200 + 100", "movlw 0xC8 / addlw 64h / movwf B2"},
    {"w1 = w2 + 300", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / movlw 2Ch / addwf NaLo / btfsc Status,C / "
                      "incf NaHi / movlw 01h / addwf NaHi / movf NaLo,w / movwf W1L / movf NaHi,w / movwf W1H"},
    {"w1 = w2 + 512", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / movlw 02h / addwf NaHi / movf NaLo,w / "
                      "movwf W1L / movf NaHi,w / movwf W1H"},
    {"w1 = w2 - w3", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / movf W3L,w / subwf NaLo / "
                     "btfss Status,C / decf NaHi / movf W3H,w / subwf NaHi / movf NaLo,w / movwf W1L / movf NaHi,w / "
                     "movwf W1H"},
    {"w1 = w2 * w3", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / movf W3L,w / movwf NbLo / movf W3H,w / "
                     "movwf NbHi / call Do_Mult / movf NcLo,w / movwf W1L / movf NcHi,w / movwf W1H"},
    {"w1 = w2 ** w3", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / movf W3L,w / movwf NbLo / movf W3H,w / "
                      "movwf NbHi / call Do_Mult / movf NbLo,w / movwf W1L / movf NbHi,w / movwf W1H"},
    {"w1 = w2 * 1000 + 1",
     "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / movlw 0xE8 / movwf NbLo / movlw 03h / movwf NbHi / "
     "call Do_Mult / movf NcLo,w / movwf NaLo / movf NcHi,w / movwf NaHi / movlw 01h / addwf NaLo / btfsc Status,C / "
     "incf NaHi / movf NaLo,w / movwf W1L / movf NaHi,w / movwf W1H"},
    {"w1 = w2 |/ b3", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / movf B3,w / iorwf NaLo,w / xorlw 0xFF / "
                      "movwf NaLo / movlw 0xFF / xorwf NaHi / movf NaLo,w / movwf W1L / movf NaHi,w / movwf W1H"},
    {"w1 = w2 | apin3", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / clrw / btfsc PortA,ra3 / movlw 1h / "
                        "iorwf NaLo / movf NaLo,w / movwf W1L / movf NaHi,w / movwf W1H"},
    {"w1 = w2 + bdirs", "movf W2L,w / movwf NaLo / movf W2H,w / movwf NaHi / bsf Status,rp0 / movf TrisB,w / "
                        "bcf Status,rp0 / addwf NaLo / btfsc Status,C / incf NaHi / movf NaLo,w / movwf W1L / "
                        "movf NaHi,w / movwf W1H"},
    {"b3 = b4 + 1", "movf B4,w / addlw 01h / movwf B3"},
    {"b1 = 0 + 1", "clrw / addlw 01h / movwf B1"},
    {"bit1 = b2 & 4", "clrw / movf B2 / btfss Status,Z / addlw 1h / andlw 04h / xorlw 0h / bcf B0,bit1 / "
                      "btfss Status,Z / bsf B0,bit1"},
    {"adirs = b2 | 1", "movf B2,w / iorlw 01h / bsf Status,rp0 / movwf TrisA / bcf Status,rp0"},
    // A pins expression keeps a port A source in NaLo as well, not a port B one; only a byte variable target loads a
    // constant 0 with clrw.
    {"bpins = porta + 1", "movf PortA,w / movwf NaLo / addlw 01h / movwf PortB"},
    {"bpins = portb + 1", "movf PortB,w / addlw 01h / movwf PortB"},
    {"bpins = 0 + 1", "movlw 00h / addlw 01h / movwf PortB"},
    {"bit1 = porta & 1", "clrw / bsf Status,rp0 / movf TrisA / btfss Status,Z / addlw 1h / bcf Status,rp0 / "
                         "movf PortA / btfss Status,Z / iorlw 1h / andlw 01h / xorlw 0h / bcf B0,bit1 / "
                         "btfss Status,Z / bsf B0,bit1"},
};

// A source may need a second line to define the label that a jump names. Labels come out in small
// letters, whatever the source uses.
struct StatementCase {
    Lines source;
    // A word comparison carries the borrow of the low bytes into the high ones. For w1 >= 256 a
    // borrow adds 1 to the 01h being subtracted. For 65280, which is FF00h, that addition would
    // turn FFh into 0, so a borrow skips the high subtraction instead, and the carry left clear
    // means no jump.
    std::string code;
};
// An if jumps to its target when its condition holds. When the first part of an and fails, the
// code goes to False0, which stands before the next or part or after the statement. A word
// equality tests the high byte first. A byte cannot equal 65535, so b1 = 65535 gives no code and
// b1 <> 65535 a plain goto. low uses a mask with a 0 at the pin for andwf, high one with a 1 for
// iorwf. write b1, 300 passes on the low byte, 2Ch.
const StatementCase kStatementCases[] = {
    {{"low porta 4"}, "bsf Status,rp0 / bcf TrisA,ra4 / bcf Status,rp0 / movlw b'11101111' / andwf PortA"},
    {{"high portb 1"}, "bsf Status,rp0 / bcf TrisB,rb1 / bcf Status,rp0 / movlw b'00000010' / iorwf PortB"},
    {{"input portb 7"}, "bsf Status,rp0 / bsf TrisB,rb7 / bcf Status,rp0"},
    {{"output porta 2"}, "bsf Status,rp0 / bcf TrisA,ra2 / bcf Status,rp0"},
    {{"reverse porta 0"}, "movlw b'00000001' / bsf Status,rp0 / xorwf TrisA / bcf Status,rp0"},
    {{"toggle portb 5"}, "bsf Status,rp0 / bcf TrisB,rb5 / bcf Status,rp0 / movlw b'00100000' / xorwf PortB"},
    {{"Loop:", "goto Loop"}, "*loop / goto loop / ;"},
    {{"gosub later", "later: return"}, "call later / ; / *later / return / ;"},
    {{"read 10, b2"},
     "movlw 0Ah / movwf EEadr / bsf Status,rp0 / bsf EEcon1,rd / bcf Status,rp0 / movf EEdata,w / movwf B2"},
    {{"read w1, w2"},
     "movf W1L,w / movwf EEadr / bsf Status,rp0 / bsf EEcon1,rd / bcf Status,rp0 / movf EEdata,w / movwf W2L"},
    {{"write b1, 300"}, "movf B1,w / movwf EEadr / movlw 2Ch / call EEwrit"},
    {{"loop:", "if b1 = 5 then loop"}, "*loop / movf B1,w / xorlw 05h / btfsc Status,Z / goto loop / ;"},
    {{"Loop:", "If w1 = 5 then Loop"},
     "*loop / movf W1H,w / btfss Status,Z / goto False0 / ; / movf W1L,w / xorlw 05h / btfsc Status,Z / goto loop / ; "
     "/ "
     "*False0"},
    {{"loop:", "if b1 = 5 and b2 = 6 then loop"},
     "*loop / movf B1,w / xorlw 05h / btfss Status,Z / goto False0 / ; / movf B2,w / xorlw 06h / btfsc Status,Z / "
     "goto loop / ; / *False0"},
    {{"loop:", "if b1 = 5 or b2 = 6 then loop"},
     "*loop / movf B1,w / xorlw 05h / btfsc Status,Z / goto loop / ; / movf B2,w / xorlw 06h / btfsc Status,Z / "
     "goto loop / ;"},
    // The borrow of the low bytes reaches W2H without "addlw 1h", which would lose it when W2H is FFh.
    {{"loop:", "if b1 = 5 and w2 > 300 or b3 < b4 then loop"},
     "*loop / movf B1,w / xorlw 05h / btfss Status,Z / goto False0 / ; / movf W2L,w / sublw 2Ch / movf W2H,w / "
     "btfss Status,C / incfsz W2H,w / sublw 01h / btfss Status,C / goto loop / ; / *False0 / movf B4,w / "
     "subwf B3,w / btfss Status,C / goto loop / ;"},
    {{"t:", "if b1 < 255 then t"}, "*t / movlw 0xFF / subwf B1,w / btfss Status,C / goto t / ;"},
    {{"t:", "if w1 >= 256 then t"},
     "*t / movlw 00h / subwf W1L,w / movlw 01h / btfss Status,C / addlw 1h / subwf W1H,w / btfsc Status,C / "
     "goto t / ;"},
    {{"t:", "if w1 >= 65280 then t"},
     "*t / movlw 00h / subwf W1L,w / movlw 0xFF / btfsc Status,C / subwf W1H,w / btfsc Status,C / goto t / ;"},
    {{"t:", "if b1 <> 65535 then t"}, "*t / goto t / ;"},
    {{"t:", "if b1 = 65535 then t"}, "*t"},
    {{"t:", "if b1 = 65535 and b2 = 1 then t"},
     "*t / goto False0 / ; / movf B2,w / xorlw 01h / btfsc Status,Z / goto t / ; / *False0"},
    // The high byte that shows the comparison holding goes on with the next condition, not to the target.
    {{"t:", "if w1 <> b2 and b3 = 1 then t"},
     "*t / movf W1H,w / btfss Status,Z / goto IfNext0 / ; / movf W1L,w / xorwf B2,w / btfsc Status,Z / "
     "goto False0 / ; / *IfNext0 / movf B3,w / xorlw 01h / btfsc Status,Z / goto t / ; / *False0"},
    {{"t:", "if w1 = 5 or b3 = 1 then t"},
     "*t / movf W1H,w / btfss Status,Z / goto IfNext0 / ; / movf W1L,w / xorlw 05h / btfsc Status,Z / goto t / ; / "
     "*IfNext0 / movf B3,w / xorlw 01h / btfsc Status,Z / goto t / ;"},
    {{"write bit3, portb"}, "clrw / btfsc B0,3 / movlw 1h / movwf EEadr / movf PortB,w / call EEwrit"},
};

TEST(GeneratedCode, PinJumpAndEepromStatements)
{
    for (const StatementCase& c : kStatementCases) {
        SCOPED_TRACE(c.source.back());
        const Generated g = generate(c.source);
        ASSERT_TRUE(g.ok) << g.error;
        // The whole body is compared, so an extra or a missing line fails as well.
        EXPECT_EQ(g.body, code(c.code));
    }
    // The body just calls EEwrit; the flag records that the routine itself is needed.
    EXPECT_TRUE(generate({"write 1, 2"}).flags.EepromWriteNeeded);
    struct Refusal {
        Lines source;
        const char* error;
    };
    const Refusal refusals[] = {
        {{"b1 = 1", "toggle porta 5"}, "PortA value out of range. [0 - 4]"},
        {{"b1 = 1", "gosub nowhere"}, "Undefined address label."},
        {{"b1 = 1", "if b1 = 1 then nowhere"}, "Address label has no match."},
    };
    for (const Refusal& r : refusals) {
        const Generated g = generate(r.source);
        EXPECT_FALSE(g.ok);
        EXPECT_EQ(g.error, r.error);
        EXPECT_EQ(g.errorLine, 1);
        EXPECT_EQ(Lines(g.body.begin(), g.body.begin() + 2), code("movlw 01h / movwf B1"));
    }
}

TEST(GeneratedCode, AssignmentsByTargetAndSource)
{
    for (const AssignmentCase& c : kAssignmentCases) {
        SCOPED_TRACE(c.source[0]);
        const Generated g = generate(c.source);
        ASSERT_TRUE(g.ok) << g.error;
        EXPECT_EQ(g.body, c.code.empty() ? Lines{} : code(c.code));
    }
}

TEST(GeneratedCode, ByteExpressionSteps)
{
    for (const ExpressionCase& c : kExpressionCases) {
        SCOPED_TRACE(c.source);
        const Generated g = generate({c.source});
        ASSERT_TRUE(g.ok) << g.error;
        EXPECT_EQ(g.body, code(c.code));
    }
    // The flags tell which arithmetic routines the program needs: a product asks for
    // multiplication and leaves division off.
    EXPECT_TRUE(generate({"b2 = b1 * 10 * 3"}).flags.MultiplyNeeded);
    EXPECT_FALSE(generate({"b2 = b1 * 10"}).flags.DivideNeeded);
}

// W holds the sum until it is stored. A jump to here would arrive with something else in W, so the
// store to B3 has to come before the label and must not drift behind it.
TEST(GeneratedCode, ResultsAreStoredBeforeTheNextLabelOrStatement)
{
    EXPECT_EQ(generate({"b3 = b4 + 1", "here: b1 = 0"}).body,
              code("movf B4,w / addlw 01h / movwf B3 / *here / clrf B1"));
    // The colon joins two statements on one line. End brings its own label for a loop onto itself,
    // so the store has to come before that label too.
    EXPECT_EQ(generate({"b3 = b4 + 1 : end"}).body,
              code("movf B4,w / addlw 01h / movwf B3 / *Do_End / goto Do_End / ;"));
}

TEST(GeneratedCode, InlineStatements)
{
    // sleep 1 and sleep 300 give the same three instructions; the number does not show in the
    // code.
    EXPECT_EQ(generate({"sleep 1", "sleep 300", "return"}).body,
              code("movlw b'00011000' / movwf intcon / sleep / ; / movlw b'00011000' / movwf intcon / sleep / ; / "
                   "return / ;"));
    // A second End reuses the first one's loop, since a label may be defined only once.
    EXPECT_EQ(generate({"end", "end"}).body, code("*Do_End / goto Do_End / ; / goto Do_End / ;"));
    EXPECT_TRUE(generate({"rem nothing"}).body.empty());
}

TEST(GeneratedCode, RefusalsStopTheGeneration)
{
    Generated g = generate({"b1 = 5", "b2 = b1 / 0", "b3 = 1"});
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(g.error, "Divide by zero.");
    EXPECT_EQ(g.errorLine, 1);
    // The left operand is already loaded when the zero divisor is found, so movf B1,w remains; b3
    // = 1 on the next line gives nothing.
    EXPECT_EQ(g.body, code("movlw 05h / movwf B1 / movf B1,w"));
    // With a byte target the low byte of the divisor counts: 512 is 0200h and has a low byte of 0,
    // while 513 is 0201h and divides by 1.
    EXPECT_EQ(generate({"b2 = b1 // 512"}).error, "Divide by zero. [low byte]");
    EXPECT_TRUE(generate({"b2 = b1 // 513"}).ok);
    EXPECT_EQ(generate({"w2 = w1 / 0"}).error, "Divide by zero.");
}

TEST(GeneratedCode, DebugModeBringsTheMonitorAndAHookBeforeEveryStatement)
{
    Generated g = generate({"debugmode", "high portb 0", "b1 = 2"});
    ASSERT_TRUE(g.ok) << g.error;
    EXPECT_TRUE(g.flags.DebugActive);
    // Asserted before the slice below, which needs at least three lines in body.
    ASSERT_GE(g.body.size(), 6u);
    EXPECT_EQ(Lines(g.body.begin(), g.body.begin() + 3), code("*Start / movlw 00h / call Debug"));
    // The first movlw 01h is the second statement's step number: high portb 0 loads its mask in
    // binary form, and b1 = 2 loads 02h.
    const auto second = std::find(g.body.begin(), g.body.end(), "\tmovlw 01h");
    ASSERT_NE(second, g.body.end());
    EXPECT_EQ(*(second + 1), "\tcall Debug");

    ParsedProgram program;
    ASSERT_TRUE(ParseProgram({"debugmode", "random b1"}, {}, program).ok);
    // The seed 0x21 has to be loaded directly after the Start label, so that RandX is set before
    // the random statement runs.
    CodeGenerator generator(program, 0x21);
    ASSERT_TRUE(generator.BuildCodePIC());
    const Lines& out = generator.OutputList();
    const auto start = std::find(out.begin(), out.end(), "Start");
    ASSERT_NE(start, out.end());
    EXPECT_EQ(*(start - 1), "\t;");
    EXPECT_EQ(*(start + 1), "\tmovlw 21h");
    EXPECT_EQ(*(start + 2), "\tmovwf RandX");
    // Fixes the store to Opton at ten lines after the Init label. If both lines were missing, the
    // distance would be 0 and the check would fail.
    EXPECT_EQ(std::find(out.begin(), out.end(), "\tmovwf Opton") - std::find(out.begin(), out.end(), "Init"), 10);
}

TEST(GeneratedCode, EveryStatementOfTheLineMapHasItsHookInOrder)
{
    const Lines source = {"debugmode", "symbol count = b3",  "start:",          "b1 = 1", "b2 = b1 + 1", "high portb 0",
                          "w1 = 300",  "for count = 1 to 3", "b1 = b1 + count", "next",   "end",         "goto start"};
    ParsedProgram program;
    ASSERT_TRUE(ParseProgram(source, {}, program).ok);
    CodeGenerator generator(program, 0);
    ASSERT_TRUE(generator.BuildCodePIC()) << generator.CompileError();
    Lines hooks;
    const Lines& out = generator.OutputList();
    // Starts at 1 because the step number is loaded on the line before the call.
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i] == "\tcall Debug") {
            hooks.push_back(out[i - 1]);
        }
    }
    ASSERT_EQ(program.StatementLineMap, (Lines{"3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(hooks, (Lines{"\tmovlw 00h", "\tmovlw 01h", "\tmovlw 02h", "\tmovlw 03h", "\tmovlw 04h", "\tmovlw 05h",
                            "\tmovlw 06h", "\tmovlw 07h", "\tmovlw 08h"}));
}

TEST(GeneratedCode, DebugModeOnlyAtTheStart)
{
    const Lines cases[] = {
        {"high portb 0", "", "debugmode"}, {"b1 = 1", "", "debugmode"}, {"debugmode", "", "debugmode"}};
    for (const Lines& source : cases) {
        SCOPED_TRACE(source.front());
        const Generated g = generate(source);
        EXPECT_FALSE(g.ok);
        EXPECT_EQ(g.error, "[Debug] can only be used at the start of your code.");
        EXPECT_EQ(g.errorLine, 2);
    }
}

// Lines are compared by exact text, so a change of letter case such as 0ch to 0Ch fails. Bytes and
// words share addresses: W7L and B14 are both 0Ch + 14 = 1Ah, and W19H and B39 are both 33h. Float
// and BreakP lie above these variables.
TEST(HeaderTemplate, NamesEveryRegisterTheCodeUses)
{
    const Lines header = headerTemplate();
    ASSERT_EQ(header.size(), 163u);
    EXPECT_EQ(header[0], "");
    EXPECT_EQ(header[1], "\tlist p=16F84, f=inhx8m");
    EXPECT_EQ(header[3], "indf\tequ 0h");
    EXPECT_EQ(header[56], "Break\tequ 1h");
    const auto has = [&](const std::string& line) {
        return std::find(header.begin(), header.end(), line) != header.end();
    };
    for (const char* line : {"B0\tequ 0ch", "W0L\tequ 0ch", "B1\tequ 0dh", "W0H\tequ 0dh", "B14\tequ 1Ah",
                             "W7L\tequ 1Ah", "B39\tequ 33h", "W19H\tequ 33h", "pclath\tequ 0ah", "bit3\tequ 3h",
                             "Float\tequ 38h", "BreakP\tequ 4Bh", "; RAM ASSIGNMENTS"}) {
        EXPECT_TRUE(has(line)) << line;
    }
    // The origin has to be the last header line, so that whatever is placed after it starts at
    // address 0.
    EXPECT_EQ(header.back(), "\torg 0h\t\t\t; startup vector = 0000");
}

// Addresses are decimal here and the variables start at 12: 20 - 12 = 8 gives B8, and half of that
// gives W4, low for an even offset and high for an odd one. 54 is past the last variable register,
// 51, and gives an empty name.
TEST(RegisterNames, ByteAndWordForms)
{
    EXPECT_EQ(RamValToRamString(20, false), "B8");
    EXPECT_EQ(RamValToRamString(20, true), "W4L");
    EXPECT_EQ(RamValToRamString(21, true), "W4H");
    EXPECT_EQ(RamValToRamString(51, false), "B39");
    EXPECT_EQ(RamValToRamString(54, true), "");
    EXPECT_EQ(GetBitPattern(3, false), "b'00001000'");
    // The inverted pattern clears one bit with andwf; the plain one sets or flips it with iorwf or
    // xorwf.
    EXPECT_EQ(GetBitPattern(3, true), "b'11110111'");
}

// A pair goes when nothing between the two switches depends on the bank, such as a comment line or
// movlw, which touches no register. A label between them keeps the pair, because code may jump
// there from elsewhere, and so does an access to TrisA. A lone switch and the equ line that
// defines rp0 stay as they are.
TEST(CompileOutput, BankSwitchesThatCancelOutAreRemoved)
{
    struct Case {
        Lines in;
        Lines out;
    };
    const Case cases[] = {
        {{"\tbsf Status,rp0", "\t;", "\tbcf Status,rp0", "\tnop"}, {"\t;", "\tnop"}},
        {{"\tbsf Status,rp0", "\tmovlw 0Fh", "\tbcf Status,rp0"}, {"\tmovlw 0Fh"}},
        {{"\tbcf Status,rp0", "here", "\tbsf Status,rp0"}, {"\tbcf Status,rp0", "here", "\tbsf Status,rp0"}},
        {{"\tbcf Status,rp0", "\tmovwf TrisA", "\tbsf Status,rp0"},
         {"\tbcf Status,rp0", "\tmovwf TrisA", "\tbsf Status,rp0"}},
        {{"rp0\tequ 5h", "\tbsf Status,rp0"}, {"rp0\tequ 5h", "\tbsf Status,rp0"}},
    };
    for (const Case& c : cases) {
        // OptimizeFileData changes its argument in place, so it gets a copy of the constant table
        // row.
        Lines lines = c.in;
        OptimizeFileData(lines);
        EXPECT_EQ(lines, c.out);
    }
}

TEST(CompileOutput, TitleTailAndWordCount)
{
    // A source without statements still gets the end token and takes 4 words, the base on which
    // the size of a longer program builds.
    Translation t = translate({"' only a comment"}, {}, 0);
    ASSERT_EQ(t.outcome, Translation::Outcome::Done);
    EXPECT_EQ(t.program.TokenList, Lines{">E"});
    EXPECT_EQ(t.romWords, 4);
    finishOutput(t.OutputList, "blink");
    // After finishOutput the title stands on the first line, which is blank in the header
    // template, and end on the last.
    EXPECT_EQ(t.OutputList[0], "\tTitle    \"blink\"");
    EXPECT_EQ(Lines(t.OutputList.end() - 5, t.OutputList.end()),
              (Lines{"\t; PROGRAM START", "\t;", "\t;", "\t;", "\tend"}));
    // nop and goto are the two that count: a comment, a label at the margin and a line of blanks
    // take no word.
    EXPECT_EQ(countRomWords({"\tnop", "\t;", "lbl", "\t  ", "\t; x", "\tgoto lbl"}, 0), 2);
}

// Meets the limit to the word. b1 = 5 takes two words, b2 = 0 one and end one, on top of the 4 of
// an empty program: 509 * 2 + 1 + 1 + 4 = 1024. With 510 loads and no b2 it is 1020 + 1 + 4 =
// 1025, one too many.
TEST(CompileOutput, OneThousandAndTwentyFourWordsFit)
{
    Lines exact(509, "b1 = 5");
    exact.push_back("b2 = 0");
    exact.push_back("end");
    const Translation fits = translate(exact, {}, 0);
    EXPECT_EQ(fits.romWords, 1024);
    EXPECT_EQ(fits.outcome, Translation::Outcome::Done);

    Lines over(510, "b1 = 5");
    over.push_back("end");
    const Translation tooBig = translate(over, {}, 0);
    EXPECT_EQ(tooBig.romWords, 1025);
    EXPECT_EQ(tooBig.outcome, Translation::Outcome::TooBig);
    EXPECT_EQ(tooBig.error, "Compiled data is greater than 1K memory limit.");
}

TEST(CompileOutput, TheRandomSeedIsLoadedOnlyForRandom)
{
    ParsedProgram program;
    program.TokenList = {">E"};
    // The flag is set by hand with no random statement in the token list, which shows that the
    // flag is enough to bring in the seed.
    program.RandomUsed = true;
    CodeGenerator generator(program, 0xA0);
    ASSERT_TRUE(generator.BuildCodePIC());
    const Lines& out = generator.OutputList();
    EXPECT_NE(std::find(out.begin(), out.end(), "\tmovlw 0xA0"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "\tmovwf RandX"), out.end());
}

// Every program of the tables above, with an End, assembles with gpasm into INHX8M that the suite's reader takes.
TEST(GeneratedCode, EveryGoldenProgramAssembles)
{
    if (!simtest::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is needed on PATH";
    }
    platform::testing::TempFolder folder;
    std::vector<Lines> programs;
    for (const AssignmentCase& c : kAssignmentCases) {
        programs.push_back(c.source);
    }
    for (const ExpressionCase& c : kExpressionCases) {
        programs.push_back({c.source});
    }
    for (const StatementCase& c : kStatementCases) {
        programs.push_back(c.source);
    }
    // These two add programs from the inline tests: a repeated End, and several statements on one
    // line after a label.
    programs.push_back({"sleep 1", "end", "end"});
    programs.push_back({"b3 = b4 + 1", "here: b1 = 0 : return"});
    for (std::size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE(programs[i][0]);
        Lines source = programs[i];
        // The added end stops a program from running on past its last statement. Where the source
        // already has an End, the new one jumps to the existing Do_End label instead of defining
        // it twice.
        source.push_back("end");
        // The index keeps the files of the programs apart in the shared folder.
        const std::string name = "golden" + std::to_string(i);
        lingotest::compile(folder, name, source);
        ASSERT_EQ(lingotest::assemble(folder, name), 0) << simtest::readFile(folder.file(name + ".gpasm.txt"));
        std::ifstream hex(folder.file(name + ".hex"));
        const inhx8m::ReadResult read = inhx8m::read(hex);
        EXPECT_TRUE(read.ok()) << (read.error ? read.error->text(name) : "");
        // Reading without an error is not enough here: the file must also hold at least one
        // record.
        EXPECT_FALSE(read.records.empty());
    }
}

} // namespace
