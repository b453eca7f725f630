/*
 * Supplies one text set of the instruction tutorials as constant data: what each step says, which
 * calculator row it lays out, what it calculates and which example it runs. Rows and examples come
 * first, because the steps in kSteps point at them by address. Tutorials that take input go from
 * explanation to a data-entry step, then a step that checks the boxes, and end in a run step. When
 * an example stops, its back number decides where the tutorial resumes: the step after it is
 * drawn, for most examples the data-entry step. Step numbers, back numbers and the skip actions
 * therefore depend on each other, and renumbering a step means changing them together.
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

// The two sources only give the boxes their starting values; the user may type over them. Step 8
// then writes the left box to W and the right box to RAM 12, so the sides here must agree with
// kWFromLeft and kRamFromRight there and with the box order in runAddwf.
const TutorialRow rowAddwf{"W Reg", "+", "12", B::W, B::Ram12, true, true};
// The right box has no source because the literal is part of the instruction and sits in no
// register. It reaches the chip through the opcode that runAddlw builds, while the left box goes
// to W.
const TutorialRow rowAddlw{"W Reg", "+", "Data", B::W, B::None, true, true};
// Same layout as the ADDLW row: W on the left, a typed literal on the right. With F0 and 3C the
// AND gives 30.
const TutorialRow rowAndlw{"W Reg", "and", "Data", B::W, B::None, true, true};
// Both operands are registers, so both boxes have a source. Step 42 writes them back as W from the
// left and RAM 12 from the right.
const TutorialRow rowAndwf{"W Reg", "and", "12", B::W, B::Ram12, true, true};
// The literal on the right has no source, as with ANDLW. With F0 and 3C the OR gives FC.
const TutorialRow rowIorlw{"W Reg", "or", "Data", B::W, B::None, true, true};
// One operand only, so the right box is off and the right label carries the mnemonic instead,
// which the last flag has drawn in fuchsia. The value sits on the left, which is why step 122 uses
// kRamFromLeft.
const TutorialRow rowComf{"12", nullptr, "comf", B::Ram12, B::None, true, false, true};
// The carry is the second input of the rotation but has no box. 81 with a clear carry becomes 02
// and leaves the carry set.
const TutorialRow rowRlf{"12", nullptr, "rlf", B::Ram12, B::None, true, false, true};
// Mirror image of RLF: 81 with a clear carry becomes 40, and bit 0 moves into the carry.
const TutorialRow rowRrf{"12", nullptr, "rrf", B::Ram12, B::None, true, false, true};
// Single operand on the left, like COMF. Entering 00 shows the 8 bit wrap, since the instruction
// turns it into FF.
const TutorialRow rowDecf{"12", nullptr, "decf", B::Ram12, B::None, true, false, true};
// Single operand on the left. The wrap is at the other end here: FF becomes 00.
const TutorialRow rowIncf{"12", nullptr, "incf", B::Ram12, B::None, true, false, true};
// The value that matters most is 01, because its decrement gives 0 and makes the instruction skip.
const TutorialRow rowDecfsz{"12", nullptr, "decfsz", B::Ram12, B::None, true, false, true};
// FF is the value that shows the skip, since its increment wraps to 0.
const TutorialRow rowIncfsz{"12", nullptr, "incfsz", B::Ram12, B::None, true, false, true};
// The left box is the RAM value and the right box a bit number from 0 to 7, not a second operand
// byte. It has no source, as the bit number is held in no register. FF with bit 3 cleared gives
// F7.
const TutorialRow rowBcf{"    12", "", "bcf", B::Ram12, B::None, true, true};
// Left is the RAM value, right the bit number, as for BCF. 00 with bit 3 set gives 08.
const TutorialRow rowBsf{"    12", "", "bsf", B::Ram12, B::None, true, true};
// The bit number on the right picks what is tested. The instruction leaves RAM 12 unchanged, so
// only the path the code takes depends on these boxes.
const TutorialRow rowBtfsc{"    12", "", "btfsc", B::Ram12, B::None, true, true};
// Same boxes as BTFSC, with the opposite outcome: the skip happens when the chosen bit is 1.
const TutorialRow rowBtfss{"    12", "", "btfss", B::Ram12, B::None, true, true};
// The only box is the right one and the mnemonic stands in the operator place. Step 107 must
// therefore take RAM 12 from the right box, where the other single-operand file instructions take
// it from the left.
const TutorialRow rowClrf{nullptr, "clrf", "12", B::None, B::Ram12, false, true};
// Like the CLRF row, but the value belongs to W, so step 113 uses kWFromRight.
const TutorialRow rowClrw{nullptr, "clrw", "W", B::None, B::W, false, true};
// Both registers can be entered although MOVF reads only RAM 12: with W given its own value, the
// user can see whether the move changed it. Step 191, not the run step, writes both boxes to the
// chip.
const TutorialRow rowMovf{"W Reg", "move", "12", B::W, B::Ram12, true, true};
// The mnemonic is the left label here, and the flag that draws it in fuchsia is set. The right box
// starts from the present W but supplies the literal, so nothing writes it to W before the run.
const TutorialRow rowMovlw{"movlw", nullptr, "Data", B::None, B::W, false, true, true};
// W is the source and RAM 12 the target. The target has a box too, so that it can start out
// different from W and the copy becomes visible.
const TutorialRow rowMovwf{"W Reg", "movwf", "12", B::W, B::Ram12, true, true};
// Both labels are null and stay hidden; the mnemonic in the operator place and the right box are
// all that is shown. The box becomes the value RETLW returns, and step 241 both checks it and
// starts the run.
const TutorialRow rowRetlw{nullptr, "retlw", nullptr, B::None, B::W, false, true};

// The one built line is the whole program. 070C is ADDWF on file 0C, decimal 12, with the
// destination bit clear, which leaves the result in W; adding 80 gives 078C, which stores it in
// RAM 12. After the empty line list come the STOP record, mark, back step, countdown and endless
// flag, then the boxes for W and RAM. Back 6 makes step 7, the data entry, the next one drawn.
const TutorialExample runAddwf{"addwf", 0x070C, Operand::File, {}, 1, 0, 6, -1, false, Box::Left, Box::Right};
// The low byte of the opcode is zero so that the right box can be added: 25 gives 3F25. Only W is
// loaded from a box, and the tutorial has no destination step, because a literal instruction
// leaves its result in W. Stopping returns to step 21.
const TutorialExample runAddlw{"addlw", 0x3F00, Operand::RightLiteral, {}, 1, 0, 20, -1, false, Box::Left};
// The right box fills the low byte, so 0F gives 390F. Back 31 leads to the data entry in step 32.
const TutorialExample runAndlw{"andlw", 0x3900, Operand::RightLiteral, {}, 1, 0, 31, -1, false, Box::Left};
// 050C leaves the result in W, and the destination bit makes it 058C for RAM 12. W and RAM 12 are
// both loaded from the boxes again for the run. Back 40 leads to step 41.
const TutorialExample runAndwf{"andwf", 0x050C, Operand::File, {}, 1, 0, 40, -1, false, Box::Left, Box::Right};
// No box is named for W or RAM, so the run works on the RAM 12 value that step 122 wrote with
// kRamFromLeft. Removing that action would complement whatever RAM 12 held before. Stopping
// returns to step 121.
const TutorialExample runComf{"comf", 0x090C, Operand::File, {}, 1, 0, 120};
// Built like ANDLW: a right box of 0F gives 380F, and the left box is loaded into W. Back 178
// leads to step 179.
const TutorialExample runIorlw{"iorlw", 0x3800, Operand::RightLiteral, {}, 1, 0, 178, -1, false, Box::Left};
// Back 210 is deliberate although no step has that number: the step drawn after a stop is the next
// one, 211, where the value is entered. RAM 12 comes from step 212, and the RlfRrf setup covers
// what the boxes do not.
const TutorialExample runRlf{"rlf", 0x0D0C, Operand::File, {},        1,         0,
                             210,   -1,     false,         Box::None, Box::None, TutorialSetup::RlfRrf};
// Shares the RlfRrf setup with RLF, so a change to that setup affects both rotations. RAM 12 comes
// from step 220, and stopping returns to step 219.
const TutorialExample runRrf{"rrf", 0x0C0C, Operand::File, {},        1,         0,
                             218,   -1,     false,         Box::None, Box::None, TutorialSetup::RlfRrf};
// The bit number goes into bits 7 to 9 of the opcode, so each bit adds 80: bit 3 gives 100C + 180
// = 118C. A number above 7 would spill into the bits that tell BCF from BSF. RAM 12 was written in
// step 50.
const TutorialExample runBcf{"bcf", 0x100C, Operand::Bit, {}, 1, 0, 48};
// Differs from BCF only in the base opcode: bit 7 gives 140C + 380 = 178C. Step 57 has already put
// the left box into RAM 12.
const TutorialExample runBsf{"bsf", 0x140C, Operand::Bit, {}, 1, 0, 55};
// The built test is at address 0, so the fixed lines must start at 0001. The two decrements make
// the skip visible in RAM 12. With 05 there, testing bit 1 finds 0, skips the first decrement and
// ends at 04; testing bit 0 finds 1, runs both and ends at 03. The STOP record is 3 because three
// instructions come before it.
const TutorialExample runBtfsc{
    "btfsc",
    0x180C,
    Operand::Bit,
    {"0001 038C           00159         decf d'12' ,f", "0002 038C           00160         decf d'12' ,f"},
    3,
    0,
    64};
// Same program as for BTFSC with the condition reversed. With 05 in RAM 12, testing bit 0 finds 1
// and skips one decrement, leaving 04, while testing bit 1 runs both and leaves 03.
const TutorialExample runBtfss{
    "btfss",
    0x1C0C,
    Operand::Bit,
    {"0001 038C           00159         decf d'12' ,f", "0002 038C           00160         decf d'12' ,f"},
    3,
    0,
    74};
// The opcodes have to agree with the addresses in front of them: 2100 calls 0100h, where the
// subroutine lines are placed. With 05 in RAM 12, CALL pushes 0001, the subroutine makes it 04,
// RETURN goes back to 0001 and MOVF copies 04 into W. STOP is at 2, right behind that MOVF, and
// not behind the subroutine. Back 84 leads to step 85, since there are no boxes to fill in.
const TutorialExample runCall{
    nullptr,
    0,
    Operand::None,
    {"0000 2100           00158 start   call demo", "0001 080C           00159         movf d'12', w",
     "0100 038C           00162 demo    decf d'12', f", "0101 0008           00163         return"},
    2,
    0,
    84};
// RAM 12 starts at FE so that the loop is short: the first INCFSZ gives FF and the GOTO repeats
// it, the second gives 00 and skips the GOTO, which leads to CLRWDT at address 4, the marked one.
// There is no STOP record, so the run has a countdown of 8 instead. Back 99 is the run step's own
// number, so the tutorial moves on to step 100 and the second example rather than repeating this
// one.
const TutorialExample runClrwdtFirst{
    nullptr,
    0,
    Operand::None,
    {"0000 30FE           00042         movlw 0xfe", "0001 008C           00043         movwf d'12'",
     "0002 0F8C           00045 loop    incfsz d'12', f", "0003 2802           00046         goto loop",
     "0004 0064           00048         clrwdt", "0005 2802           00049         goto start"},
    -1,
    4,
    99,
    8,
    false,
    Box::None,
    Box::None,
    TutorialSetup::WatchdogFirst};
// None of these lines is a CLRWDT, which is what lets the timer overflow. CLRF has to stay at
// address 0, where a reset starts, because the fall of RAM 12 back to 0 is how the restart shows.
// This run too has a countdown, of 7, and no STOP record. Back 97 leads to step 98, so the user
// can go through both watchdog examples again.
const TutorialExample runClrwdtSecond{
    nullptr,
    0,
    Operand::None,
    {"0000 018C           00042 start   clrf d'12'", "0001 3010           00043         movlw 0x10",
     "0002 078C           00044         addwf d'12', f", "0003 0A8C           00045 loop    incf d'12', f",
     "0004 2801           00044         goto loop"},
    -1,
    4,
    97,
    7,
    false,
    Box::None,
    Box::None,
    TutorialSetup::WatchdogSecond};
// The line is fixed because CLRF has no literal, bit or destination to add: 018C already names
// file 12. RAM 12 keeps the value step 107 wrote from the right box, so there is something to
// clear. Stopping returns to step 106.
const TutorialExample runClrf{nullptr, 0,         Operand::None, {"0000 018C           00000 start     clrf d'12'"},
                              1,       0,         105,           -1,
                              false,   Box::None, Box::None,     TutorialSetup::ClearZero};
// 0100 is the complete CLRW instruction, without an operand. W holds the value written in step
// 113, and stopping returns to step 112.
const TutorialExample runClrw{nullptr, 0,         Operand::None, {"0000 0100           00000 start     clrw"},
                              1,       0,         111,           -1,
                              false,   Box::None, Box::None,     TutorialSetup::ClearZero};
// The base 030C leaves the result in W and 038C stores it in RAM 12; the latter is the same word
// the fixed DECF lines use. The operand was written by step 131, and stopping returns to step 130.
const TutorialExample runDecf{"decf", 0x030C, Operand::File, {}, 1, 0, 129};
// 0A0C becomes 0A8C when the result goes back to RAM 12. Step 140 supplies the operand, and back
// 138 leads to step 139.
const TutorialExample runIncf{"incf", 0x0A0C, Operand::File, {}, 1, 0, 138};
// The lines after the test count down RAM 13, not 12, so that the tested register keeps its own
// result. With 01 in RAM 12 the result is 0, address 1 is skipped and RAM 13 drops by one; any
// other start value runs both lines and it drops by two.
const TutorialExample runDecfsz{
    "decfsz",
    0x0B0C,
    Operand::File,
    {"0001 038D           00159         decf d'13' ,f", "0002 038D           00160         decf d'13' ,f"},
    3,
    0,
    149};
// Follows the DECFSZ program, but the skip comes when RAM 12 goes from FF to 00. RAM 13 again
// shows the path: one less after a skip, two less without. Back 162 leads to the data entry in
// step 163.
const TutorialExample runIncfsz{
    "incfsz",
    0x0F0C,
    Operand::File,
    {"0001 038D           00159         decf d'13' ,f", "0002 038D           00160         decf d'13' ,f"},
    3,
    0,
    162};
// 2802 jumps to address 2, behind the two CLRF lines, so both counters are cleared once and then
// rise together. If a line is added before the loop, that opcode must change as well. The loop has
// no end, hence no STOP record, no countdown and the endless flag; only the STOP button ends it.
// Mark 4 is the GOTO itself.
const TutorialExample runGoto{
    nullptr,
    0,
    Operand::None,
    {"0000 018C           00042 start   clrf d'12', f", "0001 018D           00160         clrf d'13' ,f",
     "0002 0A8C           00159 loop    incf d'12' ,f", "0003 0A8D           00160         incf d'13' ,f",
     "0004 2802           00045         goto loop"},
    -1,
    4,
    172,
    -1,
    true};
// No boxes are named because step 191 has already written W and RAM 12. That step also offers the
// destination: 080C copies RAM 12 to W, while 088C writes it back onto itself and affects only the
// Zero Flag.
const TutorialExample runMovf{"movf", 0x080C, Operand::File, {}, 1, 0, 188};
// The right box becomes the literal, so 5A gives 305A. W is not loaded beforehand, so its change
// during the run comes from the instruction alone. Stopping returns to step 195.
const TutorialExample runMovlw{"movlw", 0x3000, Operand::RightLiteral, {}, 1, 0, 194};
// 008C is the whole instruction, with file 12 in its low bits. Steps 200 to 202 contain no action
// that writes a register, so the two boxes named here are what brings W and RAM 12 to the entered
// values. Without them the run would copy an old W.
const TutorialExample runMovwf{nullptr, 0,         Operand::None, {"0000 008C           00000 start     movwf d'12'"},
                               1,       0,         199,           -1,
                               false,   Box::Left, Box::Right};
// The decrements on either side use different registers, so the user can see the first take
// effect, then a cycle in which neither changes, then the second. Mark 1 is the address of the
// NOP, and stopping returns to step 205.
const TutorialExample runNop{nullptr,
                             0,
                             Operand::None,
                             {"0000 038C           00159         decf d'12' ,f",
                              "0001 0000           00160         nop",
                              "0002 038D           00160         decf d'13' ,f"},
                             3,
                             1,
                             204};
// The program has to jump from 0 to 5 because address 4 is the interrupt vector, which in turn
// jumps to the routine at 7. INTF is cleared there before RETFIE; left set, it would raise the
// same interrupt again as soon as RETFIE sets GIE. The main loop increments RAM 12 and the routine
// clears it, so each interrupt shows. The run is endless because it waits for a button press, and
// mark 9 is the RETFIE.
const TutorialExample runRetfie{
    nullptr,
    0,
    Operand::None,
    {"0000 2805           00042           goto start", "0004 2807           00044           goto IRQVector",
     "0005 0A8C           00045 start     incf d'12', f", "0006 2805           00046           goto start",
     "0007 108B           00047 IRQVector bcf intcon,intf", "0008 018C           00048           clrf d'12'",
     "0009 0009           00049           retfie"},
    -1,
    9,
    229,
    -1,
    true,
    Box::None,
    Box::None,
    TutorialSetup::RetfieInterrupt};
// 2100 calls 0100h, but no fixed line sits there: the RETLW depends on the right box, which is why
// the operand kind is set although the mnemonic is null. Mark 256 is that address, 0100h, in
// decimal. The MOVWF at 0001 copies the returned value to RAM 12, and STOP follows it at 2.
const TutorialExample runRetlw{
    nullptr,
    0,
    Operand::RetlwRight,
    {"0000 2100           00042 start     call Value", "0001 008C           00043           movwf d'12', f"},
    2,
    256,
    236};
// The opcodes are those of the CALL example, but the mark moves from the CALL at 0 to 257, which
// is 0101h, the address of the RETURN. If the subroutine grows, the mark has to move with it. Back
// 245 leads to step 246.
const TutorialExample runReturn{
    nullptr,
    0,
    Operand::None,
    {"0000 2100           00158 start   call Rdemo", "0001 080C           00159         movf d'12', w",
     "0100 038C           00162 Rdemo    decf d'12', f", "0101 0008           00163         return"},
    2,
    257,
    245};
// A reset starts again at address 0, so RAM 12 goes up by one with each press of RESET, which
// shows that the chip woke and ran. Mark 1 is the SLEEP. The run is endless, because a sleeping
// chip would not reach a STOP record. Stopping returns to step 253.
const TutorialExample runSleep{
    nullptr,
    0,
    Operand::None,
    // The chip fetches the word after SLEEP as it falls asleep: that word holds code, so the example sleeps.
    {"0000 0A8C           00042 start   incf d'12'", "0001 0063           00044           sleep",
     "0002 2800           00045           goto start"},
    -1,
    1,
    252,
    -1,
    true};

// The number field identifies a step, not its place in the array: there is no 210, so from 211 on
// the index is one lower. Step 209 carries kSkipNext to pass over that gap. Flags take effect in
// the order of the enum, however they are written here. In step 8, F0 + 20 gives 272, so step 9
// shows the full sum and step 10 shows 272 modulo 256, which is 16; 10 + 20 gives 48, under 256,
// and step 9 is passed over.
const TutorialStep kSteps[] = {
    // addwf
    {.number = 0,
     .text = "The Add W to File instruction is used to ADD two 8 bit numbers together. It means ADD "
             "the W Reg contents to the contents of a RAM register."},
    {.number = 1, .text = S1},
    {.number = 2, .text = S2, .script = 1, .actions = kOverlay},
    {.number = 3, .text = S5, .script = 2},
    {.number = 4, .text = S6, .script = 4},
    {.number = 5,
     .text = "The Digit Carry Flag is set when the lower nibbles of W and the RAM register add up to "
             "more than 15.",
     .script = 6},
    {.number = 6, .text = S7, .actions = kOverlayZeros | kStop},
    {.number = 7, .text = S8, .actions = kPark, .row = &rowAddwf},
    {.number = 8, .actions = kCheck | kWFromLeft | kRamFromRight | kSkipUnder256, .calc = C::Add, .draw = "ADDWF"},
    {.number = 9, .text = S10, .script = 8, .actions = kShowFullResult},
    {.number = 10, .actions = kStop | kYellowMod | kClass, .look = "ADDWF"},
    {.number = 11, .text = S11},
    {.number = 12, .actions = kDest},
    {.number = 13, .run = &runAddwf},
    // addlw
    {.number = 14,
     .text = "The Add Literal To W instruction is used to ADD two 8 bit numbers together. It means "
             "ADD the W Reg contents to the 8 bit value specified in your instruction."},
    {.number = 15, .text = S1},
    {.number = 16, .text = S2, .script = 1, .actions = kOverlay},
    {.number = 17, .text = S5, .script = 2},
    {.number = 18, .text = S6, .script = 4},
    {.number = 19,
     .text = "The Digit Carry Flag is set when the lower nibbles of W and the instruction data add up "
             "to more than 15.",
     .script = 6},
    {.number = 20, .text = S7, .actions = kOverlayZeros | kStop},
    {.number = 21, .text = S9, .actions = kPark, .row = &rowAddlw},
    {.number = 22, .actions = kCheck | kWFromLeft | kSkipUnder256, .calc = C::Add, .draw = "ADDLW"},
    {.number = 23, .text = S10, .script = 8, .actions = kShowFullResult},
    {.number = 24, .actions = kStop | kYellowMod | kClass, .look = "ADDLW"},
    {.number = 25, .text = S11},
    {.number = 26, .text = S12, .actions = kLabelsOff},
    {.number = 27, .run = &runAddlw},
    // andlw
    {.number = 28,
     .text = "The AND Literal with W instruction is used to AND two 8 bit numbers together. It means "
             "AND the W Reg contents to the 8 bit value specified in your instruction."},
    {.number = 29, .text = S3, .actions = kOverlay},
    {.number = 30, .text = S4, .script = 11},
    {.number = 31, .text = S5, .script = 2},
    {.number = 32, .text = S9, .actions = kStop | kPark, .row = &rowAndlw},
    {.number = 33, .actions = kCheck | kWFromLeft, .calc = C::And, .draw = "ANDLW"},
    {.number = 34, .actions = kYellow | kClass, .look = "ANDLW"},
    {.number = 35, .text = S12, .actions = kLabelsOff},
    {.number = 36, .run = &runAndlw},
    // andwf
    {.number = 37,
     .text = "The AND W with File instruction is used to AND two 8 bit numbers together. It means AND "
             "the W Reg contents to the contents of a RAM register."},
    {.number = 38, .text = S3, .actions = kOverlay},
    {.number = 39, .text = S4, .script = 11},
    {.number = 40, .text = S5, .script = 2},
    {.number = 41, .text = S8, .actions = kStop | kPark, .row = &rowAndwf},
    {.number = 42, .actions = kStop | kCheck | kWFromLeft | kRamFromRight, .calc = C::And, .draw = "ANDWF"},
    {.number = 43, .actions = kYellowMod | kClass, .look = "ANDWF"},
    {.number = 44, .text = S11},
    {.number = 45, .actions = kDest},
    {.number = 46, .run = &runAndwf},
    // bcf
    {.number = 47, .text = "The Bit Clear F instruction is used to clear a bit in a RAM Register to 0."},
    {.number = 48,
     .text = "A RAM register holds 8 bits, numbered 0 to 7. BCF can clear any one of them to 0 and "
             "leaves the others as they were."},
    {.number = 49, .text = "Enter a value to clear one of the 8 bits in RAM address 12. [0 - 7]", .row = &rowBcf},
    {.number = 50, .actions = kCheck | kRamFromLeft, .calc = C::BitClear, .draw = "BCF"},
    {.number = 51, .actions = kYellow, .look = "BCF"},
    {.number = 52, .text = S13, .actions = kLabelsOff},
    {.number = 53, .run = &runBcf},
    // bsf
    {.number = 54, .text = "The Bit Set F instruction is used to set a bit in a RAM Register to 1."},
    {.number = 55,
     .text = "BSF can set any one of the 8 bits of a RAM register to 1 and leaves the others as they "
             "were."},
    {.number = 56, .text = "Enter a value to set one of the 8 bits in RAM address 12. [0 - 7]", .row = &rowBsf},
    {.number = 57, .actions = kCheck | kRamFromLeft, .calc = C::BitSet, .draw = "BSF"},
    {.number = 58, .actions = kYellow, .look = "BSF"},
    {.number = 59, .text = S13, .actions = kLabelsOff},
    {.number = 60, .run = &runBsf},
    // btfsc
    {.number = 61,
     .text = "The Bit Test F Skip if Clear instruction is used to test a bit in a RAM location to see "
             "if it is 0."},
    {.number = 62, .text = S20},
    {.number = 63, .text = "If the tested bit is 0, the next instruction is skipped."},
    {.number = 64, .text = "If the tested bit is 1, the next instruction is executed as normal."},
    {.number = 65,
     .text = "Enter a value to test one of the 8 bits in RAM address 12 for 0. [0 - 7]",
     .row = &rowBtfsc},
    {.number = 66, .actions = kCheck | kRamFromLeft, .calc = C::BitTestClear, .draw = "BTFSC"},
    {.number = 67, .look = "BTFSC"},
    {.number = 68, .text = S15, .actions = kLabelsOff},
    {.number = 69, .text = S16},
    {.number = 70, .run = &runBtfsc},
    // btfss
    {.number = 71,
     .text = "The Bit Test F Skip if Set instruction is used to test a bit in a RAM location to see if "
             "it is 1."},
    {.number = 72, .text = S20},
    {.number = 73, .text = "If the tested bit is 1, the next instruction is skipped."},
    {.number = 74, .text = "If the tested bit is 0, the next instruction is executed as normal."},
    {.number = 75,
     .text = "Enter a value to test one of the 8 bits in RAM address 12 for 1. [0 - 7]",
     .row = &rowBtfss},
    {.number = 76, .actions = kCheck | kRamFromLeft, .calc = C::BitTestSet, .draw = "BTFSS"},
    {.number = 77, .look = "BTFSS"},
    {.number = 78, .text = S15, .actions = kLabelsOff},
    {.number = 79, .text = S16},
    {.number = 80, .run = &runBtfss},
    // call
    {.number = 81,
     .text = "The CALL instruction is used to access subroutines. These are just blocks of code which "
             "may need to be repeated a number of times."},
    {.number = 82, .text = S21, .script = 25},
    {.number = 83, .text = S22, .actions = kStop | kStackWhite},
    {.number = 84, .text = S23, .script = 25},
    {.number = 85, .text = "In this example, we will use the instruction 'CALL DEMO'.", .actions = kStop | kStackWhite},
    {.number = 86,
     .text = "DEMO will have the value 0100h, which means the instruction actually executes as CALL "
             "0100h."},
    {.number = 87,
     .text = "The call instruction will cause the Program Counter to be loaded with address 0100h which "
             "is where the Subroutine is located in memory.",
     .script = 26},
    {.number = 88, .text = "The Subroutine decrements RAM location 12 and then Returns.", .actions = kStop | kPcWhite},
    {.number = 89,
     .text = "The Stack will have '0001h' pushed onto it, which is the address following the CALL "
             "instruction."},
    {.number = 90,
     .text = "This instruction following CALL will get the new value stored in RAM location 12 and put "
             "it into the W Register."},
    {.number = 91, .run = &runCall},
    // clrwdt
    {.number = 92,
     .text = "The Clear Watch Dog Timer instruction is used as a safeguard against faulty code "
             "execution."},
    {.number = 93, .text = "The Watch Dog Timer counts up all the time the processor is running."},
    {.number = 94, .text = "If it overflows, it resets the processor and the code starts again from the beginning."},
    {.number = 95,
     .text = "The TO and PD Flags in the STATUS register tell the code that a Watch Dog reset "
             "happened."},
    {.number = 96,
     .text = "Working code uses CLRWDT at regular intervals, so that the Watch Dog Timer never "
             "overflows. CLRWDT also sets TO and PD."},
    {.number = 97, .text = "The Watch Dog Timer only runs when the WDT fuse is switched on."},
    {.number = 98,
     .text = "In this example, we will execute some instructions and then reset the WDT. This is just "
             "an example and normally you would not need to clear it as fast."},
    {.number = 99, .run = &runClrwdtFirst},
    {.number = 100, .text = "Now we will see how the processor resets when the WDT overflows."},
    {.number = 101, .text = "When it does the code will begin again and clear RAM location 12."},
    {.number = 102, .run = &runClrwdtSecond},
    // clrf
    {.number = 103, .text = "The Clear File instruction is used to erase the contents of a RAM location."},
    {.number = 104, .text = S25, .script = 2, .actions = kOverlay},
    {.number = 105,
     .text = "CLRF is handy for setting a RAM location to a known value of 0 before the code uses it.",
     .actions = kStop | kPark},
    {.number = 106,
     .text = "Enter any value into RAM location 12. After the instruction executes, it will equal 0.",
     .row = &rowClrf},
    {.number = 107, .actions = kCheck | kRamFromRight, .calc = C::Zero, .draw = "CLRF"},
    {.number = 108, .actions = kYellow, .look = "CLRF"},
    {.number = 109, .run = &runClrf},
    // clrw
    {.number = 110, .text = "The Clear W instruction is used to erase the contents of the W Register."},
    {.number = 111, .text = S25, .script = 2, .actions = kOverlay},
    {.number = 112,
     .text = "Enter any value into the W register. After the instruction executes, it will equal 0.",
     .actions = kStop | kPark,
     .row = &rowClrw},
    {.number = 113, .actions = kCheck | kWFromRight, .calc = C::Zero, .draw = "CLRW"},
    {.number = 114, .actions = kYellow, .look = "CLRW"},
    {.number = 115, .run = &runClrw},
    // comf
    {.number = 116,
     .text = "The Complement File instruction is used to do a 1's complement of the value in a RAM "
             "Location."},
    {.number = 117, .text = "Every bit that is 0 becomes 1, and every bit that is 1 becomes 0."},
    {.number = 118, .text = "So 11110000 becomes 00001111, and 00000000 becomes 11111111."},
    {.number = 119, .text = S3, .actions = kOverlay},
    {.number = 120, .text = S4, .script = 11},
    {.number = 121,
     .text = "Enter any value into RAM location 12. After the instruction executes, all bits will be "
             "opposite in value.",
     .actions = kStop | kPark,
     .row = &rowComf},
    {.number = 122, .actions = kCheck | kRamFromLeft, .calc = C::Complement, .draw = "COMF"},
    {.number = 123, .actions = kClass | kYellow, .look = "COMF"},
    {.number = 124, .actions = kDest},
    {.number = 125, .run = &runComf},
    // decf
    {.number = 126, .text = "The Decrement File instruction is used to reduce the value in a RAM location by 1."},
    {.number = 127, .text = S3, .actions = kOverlay},
    {.number = 128, .text = S4, .script = 11},
    {.number = 129, .text = S5, .script = 2},
    {.number = 130, .text = S26, .actions = kStop | kOverlayZeros, .row = &rowDecf},
    {.number = 131, .actions = kCheck | kPark | kRamFromLeft, .calc = C::Decrement, .draw = "DECF"},
    {.number = 132, .actions = kYellow, .look = "DECF"},
    {.number = 133, .actions = kDest},
    {.number = 134, .run = &runDecf},
    // incf
    {.number = 135, .text = "The Increment File instruction is used to increase the value in a RAM location by 1."},
    {.number = 136, .text = S3, .actions = kOverlay},
    {.number = 137, .text = S4, .script = 11},
    {.number = 138, .text = S5, .script = 2},
    {.number = 139, .text = S27, .actions = kStop | kOverlayZeros, .row = &rowIncf},
    {.number = 140, .actions = kCheck | kPark | kRamFromLeft, .calc = C::Increment, .draw = "INCF"},
    {.number = 141, .actions = kYellow, .look = "INCF"},
    {.number = 142, .actions = kDest},
    {.number = 143, .run = &runIncf},
    // decfsz
    {.number = 144,
     .text = "The Decrement File Skip if Zero instruction is used to reduce the value in a RAM location "
             "by 1."},
    {.number = 145, .text = S18},
    {.number = 146, .text = S19},
    {.number = 147,
     .text = "After this instruction executes, no bit in the STATUS register is modified.",
     .actions = kOverlay},
    {.number = 148, .text = "Even a result of 0 leaves the Zero Flag as it was: the skip tells the code instead."},
    {.number = 149, .text = "The Zero Flag keeps the value it had before the instruction."},
    {.number = 150, .text = S26, .actions = kStop | kOverlayZeros, .row = &rowDecfsz},
    {.number = 151, .actions = kCheck | kPark | kRamFromLeft, .calc = C::Decrement, .draw = "DECFSZ"},
    {.number = 152, .text = S17, .actions = kYellow | kLabelsOff},
    {.number = 153, .look = "DECFSZ"},
    {.number = 154, .text = S15},
    {.number = 155, .actions = kDest},
    {.number = 156, .run = &runDecfsz},
    // incfsz
    {.number = 157,
     .text = "The Increment File Skip if Zero instruction is used to increment the value in a RAM "
             "location by 1."},
    {.number = 158, .text = S18},
    {.number = 159, .text = S19},
    {.number = 160, .text = "After this instruction executes, no bit in the STATUS register is modified."},
    {.number = 161,
     .text = "Even a result of 0 leaves the Zero Flag as it was: the skip tells the code instead.",
     .actions = kOverlay},
    {.number = 162, .text = "The Zero Flag keeps the value it had before the instruction."},
    {.number = 163, .text = S27, .actions = kStop | kOverlayZeros, .row = &rowIncfsz},
    {.number = 164, .actions = kCheck | kPark | kRamFromLeft, .calc = C::Increment, .draw = "INCFSZ"},
    {.number = 165, .text = S17, .actions = kYellow | kLabelsOff},
    {.number = 166, .look = "INCFSZ"},
    {.number = 167, .text = S15},
    {.number = 168, .actions = kDest},
    {.number = 169, .run = &runIncfsz},
    // goto
    {.number = 170, .text = "The GOTO instruction is used to 'branch' to code at a different location in memory."},
    {.number = 171, .text = "After a test, a GOTO lets the code carry on with a different block of code."},
    {.number = 172,
     .text = "The value of the GOTO is placed into the Program Counter, so the next instruction comes "
             "from that address.",
     .script = 26},
    {.number = 173,
     .text = "In this example, the GOTO instruction will be used to keep the code in a 'LOOP' to "
             "increment the values in RAM locations 12 and 13.",
     .actions = kStop | kPcWhite},
    {.number = 174, .run = &runGoto},
    // iorlw
    {.number = 175,
     .text = "The Inclusive OR Literal with W instruction is used to OR two 8 bit numbers together. It "
             "means OR the W Reg contents to the 8 bit value specified in your instruction."},
    {.number = 176, .text = S3, .actions = kOverlay},
    {.number = 177, .text = S4, .script = 11},
    {.number = 178, .text = S5, .script = 2},
    {.number = 179, .text = S9, .actions = kStop | kPark, .row = &rowIorlw},
    {.number = 180, .actions = kCheck | kWFromLeft, .calc = C::Or, .draw = "IORLW"},
    {.number = 181, .actions = kYellow | kClass, .look = "IORLW"},
    {.number = 182, .text = S12, .actions = kLabelsOff},
    {.number = 183, .run = &runIorlw},
    // movf
    {.number = 184,
     .text = "The Move File instruction is used to move the contents of a RAM location to the W "
             "Register."},
    {.number = 185, .text = "Moving a RAM location onto itself tests it for zero without changing the W Register."},
    {.number = 186, .text = S3, .actions = kOverlay},
    {.number = 187, .text = "The Zero Flag is set when the value moved is 0.", .script = 11},
    {.number = 188, .text = "This instruction will MOVE the contents of RAM location 12.", .actions = kStop | kPark},
    {.number = 189,
     .text = "You can enter a HEX value for the W Reg if you like, and one for RAM Register 12. Try "
             "using a zero value to see the effect on status.",
     .row = &rowMovf},
    {.number = 190, .actions = kCheck, .look = "MOVF"},
    {.number = 191, .text = S14, .actions = kLabelsOff | kRamFromRight | kWFromLeft | kDest},
    {.number = 192, .run = &runMovf},
    // movlw
    {.number = 193, .text = "The Move Literal into W instruction is used to load a value into the W Register."},
    {.number = 194, .text = S24},
    {.number = 195, .text = "You can now enter the value for the MOVLW instruction.", .row = &rowMovlw},
    {.number = 196, .actions = kCheck, .look = "MOVLW"},
    {.number = 197, .actions = kLabelsOff, .run = &runMovlw},
    // movwf
    {.number = 198,
     .text = "The Move W Register to File instruction is used to transfer the contents of the W "
             "register to a RAM location."},
    {.number = 199, .text = S24},
    {.number = 200,
     .text = "Enter any value into the W register. After the instruction executes, the data will be "
             "duplicated in RAM location 12.",
     .row = &rowMovwf},
    {.number = 201, .actions = kCheck, .look = "MOVWF"},
    {.number = 202, .actions = kLabelsOff, .run = &runMovwf},
    // nop
    {.number = 203,
     .text = "The No Operation instruction does absolutely nothing except use up one instruction cycle. "
             "It does not affect any other register in the chip."},
    {.number = 204, .text = "A NOP is useful for making small delays in the code."},
    {.number = 205,
     .text = "In this example, we will decrement RAM location 12, then do a NOP instruction and then "
             "decrement RAM location 13."},
    {.number = 206, .run = &runNop},
    // rlf
    {.number = 207,
     .text = "The Rotate Left instruction shifts each bit in a RAM location 1 place to the left through "
             "the Carry bit."},
    {.number = 208,
     .text = "The Carry goes into bit 0, and bit 7 goes into the Carry.",
     .script = 23,
     .actions = kOverlay},
    {.number = 209,
     .text = "With the Carry cleared first, RLF doubles the value in the RAM location.",
     .actions = kPark | kStop | kSkipNext},
    {.number = 211,
     .text = "Enter any value into RAM location 12. After the instruction executes, all bits will be "
             "shifted once to the left.",
     .row = &rowRlf},
    {.number = 212, .actions = kCheck | kRamFromLeft, .calc = C::RotateLeft, .draw = "RLF"},
    {.number = 213, .actions = kClass | kYellow, .look = "RLF"},
    {.number = 214, .actions = kDest},
    {.number = 215, .run = &runRlf},
    // rrf
    {.number = 216,
     .text = "The Rotate Right instruction shifts each bit in a RAM location 1 place to the right "
             "through the Carry bit."},
    {.number = 217,
     .text = "The Carry goes into bit 7, and bit 0 goes into the Carry.",
     .script = 23,
     .actions = kOverlay},
    {.number = 218,
     .text = "With the Carry cleared first, RRF halves the value in the RAM location.",
     .actions = kPark | kStop},
    {.number = 219,
     .text = "Enter any value into RAM location 12. After the instruction executes, all bits will be "
             "shifted once to the right.",
     .row = &rowRrf},
    {.number = 220, .actions = kCheck | kRamFromLeft, .calc = C::RotateRight, .draw = "RRF"},
    {.number = 221, .actions = kClass | kYellow, .look = "RRF"},
    {.number = 222, .actions = kDest},
    {.number = 223, .run = &runRrf},
    // retfie
    {.number = 224,
     .text = "The Return From Interrupt instruction is used to finish any code that was used for "
             "interrupts."},
    {.number = 225,
     .text = "When an interrupt is answered, the GIE bit in INTCON is cleared so that no other "
             "interrupt can break in.",
     .script = 15,
     .actions = kOverlayIntcon},
    {.number = 226, .text = "The Program Counter is then set to 0004h, the interrupt vector.", .script = 26},
    {.number = 227,
     .text = "The return address goes onto the Stack first.",
     .script = 25,
     .actions = kPcWhite | kOverlayZeros},
    {.number = 228,
     .text = "RETFIE sets GIE to 1 again, so that interrupts are allowed once more.",
     .script = 13,
     .actions = kStackWhite},
    {.number = 229, .text = "The return address comes off the Stack and back into the Program Counter.", .script = 25},
    {.number = 230,
     .text = "In this example, you can generate an RB0INT interrupt by pressing a button on PortB. When "
             "the LED comes on the interrupt will occur after a small delay.",
     .actions = kStop | kPark},
    {.number = 231,
     .text = "The interrupt code will clear RAM location 12, while the normal code will increment RAM "
             "location 12. The Interrupt routine starts at address 0007h"},
    {.number = 232, .text = "Now we will have a look at the RETFIE instruction during a simulation."},
    {.number = 233, .run = &runRetfie},
    // retlw
    {.number = 234,
     .text = "The Return With Literal in W instruction is used to finish subroutines that were started "
             "with a CALL instruction."},
    {.number = 235,
     .text = "RETLW pulls the return address off the Stack and places it into the Program Counter.",
     .script = 25},
    {.number = 236, .text = "At the same time it loads its value into the W Register.", .actions = kStop | kStackWhite},
    {.number = 237,
     .text = "Enter any value for the RETLW instruction. After it executes to return from the "
             "subroutine, this value will be placed into the W register.",
     .row = &rowRetlw},
    {.number = 238,
     .text = "The normal code will CALL a subroutine that uses the RETLW instruction to place a value "
             "into the W register. This value will be moved to RAM location 12.",
     .actions = kDisableRight},
    {.number = 239, .text = "The subroutine is located at address 0100h."},
    {.number = 240, .actions = kLabelsOff, .look = "RETLW"},
    {.number = 241, .actions = kCheck, .run = &runRetlw},
    // return
    {.number = 242,
     .text = "The RETURN instruction is used to finish subroutines that were started with a CALL "
             "instruction."},
    {.number = 243, .text = S21, .script = 25},
    {.number = 244, .text = S22, .actions = kStop | kStackWhite},
    {.number = 245, .text = S23, .script = 26},
    {.number = 246,
     .text = "In this example, we will call a Subroutine that decrements RAM location 12. When it "
             "returns, the value in RAM location 12 will be placed in W.",
     .actions = kStop | kPcWhite},
    {.number = 247, .look = "RETURN"},
    {.number = 248, .run = &runReturn},
    // sleep
    {.number = 249,
     .text = "The SLEEP instruction is used to put the chip into a Power Down Mode. This is useful if "
             "your application needs to save power."},
    {.number = 250, .text = "SLEEP changes two bits in the STATUS register.", .actions = kOverlayZeros | kOverlay},
    {.number = 251, .text = "The PD bit becomes 0 and the TO bit becomes 1.", .script = 17},
    {.number = 252,
     .text = "An external reset, a WDT time-out or any interrupt except TMR0's wakes the processor, "
             "because TMR0 stops during SLEEP.",
     .actions = kStop | kOverlayPattern},
    {.number = 253,
     .text = "Now we will look at the SLEEP instruction. Press the RESET button to wake it up. When the "
             "chip wakes up, the first instruction will be executed again.",
     .actions = kPark},
    {.number = 254, .run = &runSleep},
};

} // namespace

// The span refers to kSteps itself, so pointers to its steps, rows and examples, such as those
// Tutorial keeps, stay valid until the program's static objects are destroyed. The array holds
// strings and is filled at start-up, so static initialisers in other source files must not rely on
// it.
std::span<const TutorialStep> tutorialStepsA()
{
    // The span takes its length from the array type, so added or removed steps need no count to be
    // updated.
    return kSteps;
}

} // namespace kivosim
