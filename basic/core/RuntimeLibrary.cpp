/*
 * Supplies the assembler routines that generated programs call, as lines appended to the output.
 * Fixed routines are whole text blocks, while the sound and serial ones are stitched together
 * around lines that depend on the chosen pins and mode. The routines share a few RAM registers
 * instead of using a stack, so a register holds its value only until a routine that uses it is
 * called. Dec2Ascii, for one, works in NcHi, NcLo and NdHi, which TxRoutine leaves alone. Changing
 * a routine's registers therefore means checking its callers.
 */
#include "RuntimeLibrary.h"

#include "NumberText.h"

#include <sstream>

namespace kivolingo {
namespace {

// Product of Na and Nb in NbHi:NbLo:NcHi:NcLo, by shift and add over 16 passes.
constexpr const char* kMultiply = R"(Do_Mult
	movlw 10h
	movwf Float
	movf NbHi,w
	movwf NdHi
	movf NbLo,w
	movwf NdLo
	clrf NbHi
	clrf NbLo
MulLoop
	rrf NdHi
	rrf NdLo
	btfss Status,C
	goto NoAdd
	;
	movf NaLo,w
	addwf NbLo
	btfsc Status,C
	incf NbHi
	movf NaHi,w
	addwf NbHi
NoAdd
	rrf NbHi
	rrf NbLo
	rrf NcHi
	rrf NcLo
	decfsz Float
	goto MulLoop
	return)";

// Quotient of Na by Nb in NaHi:NaLo, remainder in NcHi:NcLo, by restoring division over 16 passes.
constexpr const char* kDivide = R"(Do_Divn
	movlw 10h
	movwf Float
	movf NaHi,w
	movwf NdHi
	movf NaLo,w
	movwf NdLo
	clrf NaHi
	clrf NaLo
	clrf NcHi
	clrf NcLo
DivLoop
	bcf Status,C
	rlf NdLo
	rlf NdHi
	rlf NcLo
	rlf NcHi
	movf NbHi,w
	subwf NcHi,w
	btfss Status,Z
	goto NoSubA
	;
	movf NbLo,w
	subwf NcLo,w
NoSubA
	btfss Status,C
	goto NoSubB
	;
	movf NbLo,w
	subwf NcLo
	btfss Status,C
	decf NcHi
	movf NbHi,w
	subwf NcHi
	bsf Status,C
NoSubB
	rlf NaLo
	rlf NaHi
	decfsz Float
	goto DivLoop
	return)";

// Writes one data byte in W to the data EEPROM at EEadr, with the unlock sequence, and waits for the write.
constexpr const char* kEepromWrite = R"(EEwrit
	movwf EEdata
	bsf Status,rp0
	bsf EEcon1,wren
	movlw 0x55
	movwf EEcon2
	movlw 0xAA
	movwf EEcon2
	bsf EEcon1,wr
	nop
wtloop
	btfsc EEcon1,wr
	goto wtloop
	;
	bcf EEcon1,wren
	bcf Status,rp0
	return)";

// A tone on the pin of the last Sound statement: 13 cycles a pass, the pin toggled every 256 - note passes.
void AddSoundSubroutine(std::vector<std::string>& out, const RuntimeSettings& settings)
{
    // W holds the length on entry and NaLo the note. NbHi:NbLo counts up to its overflow, so a W
    // of 252 gives (256 - 252) * 256 = 1024 passes. A note of 0 clears the mask, which makes a
    // silence of the same length.
    appendLines(out, R"(Sound
	movwf NbHi
	clrf NbLo)");
    out.push_back("\tmovlw b'" + DecToBinary(settings.SoundPinMask, 8) + "'");
    appendLines(out, R"(	movwf NcLo
	movf NaLo,w
	movwf Float
	btfsc Status,Z
	clrf NcLo
SoundLP
	movf NcLo,w
	incfsz Float
	clrw)");
    // This runs on every pass: W is the pin mask when Float has just wrapped to zero and 0
    // otherwise, so the port changes only then while the timing stays equal.
    out.push_back("\txorwf " + settings.SoundPort);
    appendLines(out, R"(	movf Float,w
	btfsc Status,Z
	movf NaLo,w
	movwf Float
	incf NbLo
	btfsc Status,Z
	incfsz NbHi
	goto SoundLP
	return)");
}

// Modes 0..3 idle high; the inverted modes idle low.
void AddRxSerialRoutines(std::vector<std::string>& out, const RuntimeSettings& settings)
{
    const bool trueMode = settings.SerialMode < 4;
    // With btfsc the instruction after it is skipped while the pin is low. The same test serves to
    // wait for the start bit and to set the carry for a one.
    const std::string test = (trueMode ? "\tbtfsc " : "\tbtfss ") + settings.SerialInPin;
    const std::string idle = (trueMode ? "\tbtfss " : "\tbtfsc ") + settings.SerialInPin;
    // RxTest keeps the wanted byte in NdHi and receives until one matches, with no time limit.
    // RxRoutine then waits for the start bit.
    appendLines(out, R"(RxTest
	movwf NdHi
RxMatch
	call RxRoutine
	xorwf NdHi,w
	btfss Status,Z
	goto RxMatch
	return
RxRoutine)");
    out.push_back(test);
    // The half-bit delay moves sampling to the middle of a bit. Nine passes take the start bit and
    // eight data bits; the ninth rotation pushes the start bit out of NaLo and leaves the first
    // data bit in bit 0.
    appendLines(out, R"(	goto RxRoutine
	;
	call HBDelay
	movlw 9h
	movwf BCount
RxLoop
	bcf Status,C)");
    out.push_back(test);
    appendLines(out, R"(	bsf Status,C
	rrf NaLo
	call FBDelay
	decfsz BCount
	goto RxLoop
	call HBDelay
waitRX)");
    out.push_back(idle);
    appendLines(out, R"(	goto waitRX
	;
	movf NaLo,w
	return)");
}

// The lines that put the serial output at mark (1) or space (0); the open modes float the pin for space.
void SetBaudPin(std::vector<std::string>& out, const RuntimeSettings& settings, int level)
{
    // Four modes share each kind: 0 and 1 drive the pin at both levels, 2 and 3 are the open ones,
    // and the odd kinds are inverted. Mode 9 is kind 2.
    const int kind = settings.SerialMode / 4;
    const std::string& pin = settings.SerialOutPin;
    const std::string& tris = settings.SerialOutTris;
    const bool inverted = kind == 1 || kind == 3;
    if (kind <= 1) {
        out.push_back(((level == 1) != inverted ? "\tbsf " : "\tbcf ") + pin);
        return;
    }
    // The latch gets its level before Tris turns the pin into an output, so no old level is
    // driven.
    if (level == 1) {
        out.push_back((inverted ? "\tbcf " : "\tbsf ") + pin);
        out.emplace_back("\tbsf Status,rp0");
        out.push_back("\tbcf " + tris);
    } else {
        out.emplace_back("\tbsf Status,rp0");
        out.push_back("\tbsf " + tris);
    }
    // The open modes come here in bank 1, and the code after them expects bank 0.
    out.emplace_back("\tbcf Status,rp0");
}

// Builds TxRoutine, which sends the byte in W: a space as start bit, eight data bits and a mark as
// stop bit. Each rrf moves the lowest bit left into the carry, so 0x41 goes out as
// 1,0,0,0,0,0,1,0. NaLo is used up by this.
void AddTxSerialRoutines(std::vector<std::string>& out, const RuntimeSettings& settings)
{
    appendLines(out, R"(TxRoutine
	movwf NaLo)");
    SetBaudPin(out, settings, 0);
    appendLines(out, R"(	call FBDelay
	movlw 8h
	movwf BCount
TxLoop
	rrf NaLo
	btfsc Status,C
	goto TxSend
	;)");
    SetBaudPin(out, settings, 0);
    appendLines(out, R"(	goto DoneBit
TxSend)");
    SetBaudPin(out, settings, 1);
    appendLines(out, R"(DoneBit
	call FBDelay
	decfsz BCount
	goto TxLoop
	;)");
    SetBaudPin(out, settings, 1);
    appendLines(out, R"(	call FBDelay
	return)");
}

// Half and whole bit times for each baud rate at a 1 us instruction cycle: 2400, 1200, 600 and 300 baud.
constexpr const char* kBitDelays[] = {
    R"(HBDelay
	movlw 43h
	goto StFBDel
	;
FBDelay
	movlw 87h
StFBDel
	movwf BtDely
InFBDel
	decfsz BtDely
	goto InFBDel
	return)",
    R"(HBDelay
	movlw 87h
	movwf BtDely
InHBDel
	decfsz BtDely
	goto InHBDel
	return
	;
FBDelay
	clrf BtDely
InFBDela
	decfsz BtDely
	goto InFBDela
	;
	movlw 11h
	movwf BtDely
InFBDelb
	decfsz BtDely
	goto InFBDelb
	return)",
    R"(HBDelay
	clrf BtDely
InHBDela
	decfsz BtDely
	goto InHBDela
	;
	movlw 11h
	movwf BtDely
InHBDelb
	decfsz BtDely
	goto InHBDelb
	return
FBDelay
	movlw 3h
	movwf BtDelyH
	movlw 25h
	movwf BtDely
InFBDel
	decfsz BtDely
	goto InFBDel
	decfsz BtDelyH
	goto InFBDel
	return)",
    R"(HBDelay
	movlw 3h
	movwf BtDelyH
	movlw 25h
	movwf BtDely
InHBDel
	decfsz BtDely
	goto InHBDel
	decfsz BtDelyH
	goto InHBDel
	return
FBDelay
	movlw 5h
	movwf BtDelyH
	movlw 4Fh
	movwf BtDely
InFBDel
	decfsz BtDely
	goto InFBDel
	decfsz BtDelyH
	goto InFBDel
	return)",
};

// Sends a byte's decimal digits as the characters "0".."9": the hundreds when not zero, the tens when they or
// the hundreds are not zero, the units always.
constexpr const char* kDecimalToAscii = R"(Dec2Ascii
	movwf NcHi
	clrf NdHi
	movlw d'100'
	call DoBcd
	movf NdHi,w
	btfsc Status,Z
	goto D2aTens
	addlw 30h
	call TxRoutine
	clrf NdHi
	movlw d'10'
	call DoBcd
	movf NdHi,w
	addlw 30h
	call TxRoutine
	goto D2aUnits
D2aTens
	movlw d'10'
	call DoBcd
	movf NdHi,w
	btfsc Status,Z
	goto D2aUnits
	addlw 30h
	call TxRoutine
D2aUnits
	movf NcHi,w
	addlw 30h
	call TxRoutine
	return
	;
DoBcd
	movwf NcLo
InBcd
	movf NcLo,w
	subwf NcHi,w
	btfss Status,C
	return
	movwf NcHi
	incf NdHi
	goto InBcd)";

} // namespace

void appendLines(std::vector<std::string>& out, const char* text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        out.push_back(line);
    }
}

void InsertInitializationCode(std::vector<std::string>& out, std::optional<int> randomSeed)
{
    appendLines(out, R"(Start
	bsf Status,rp0
	movlw b'11010010'
	movwf Opton
	bcf Status,rp0)");
    // Without a seed RandX is left unset.
    if (randomSeed) {
        out.push_back("\tmovlw " + hexByte(*randomSeed));
        out.emplace_back("\tmovwf RandX");
    }
    appendLines(out, R"(	;
	; PROGRAM START
	;)");
}

void appendRuntimeRoutines(std::vector<std::string>& out, const RoutineFlags& flags, const RuntimeSettings& settings,
                           const std::function<void(int)>& progress)
{
    const auto step = [&](int value) {
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (progress) {
            progress(value);
        }
    };
    if (flags.MultiplyNeeded) {
        // Na is only read, but Nb is overwritten by the high half of the product, so a caller that
        // still needs it must keep a copy.
        appendLines(out, kMultiply);
    }
    step(15);
    if (flags.DivideNeeded) {
        // A divisor of 0 never borrows, so all 16 quotient bits become 1: the result is 0xFFFF
        // with the dividend as remainder.
        appendLines(out, kDivide);
    }
    step(30);
    step(45);
    if (flags.EepromWriteNeeded) {
        // Expects the address in EEadr and bank 0 selected, and returns in bank 0. Waiting for wr
        // to clear keeps a following EEPROM access from overlapping the write.
        appendLines(out, kEepromWrite);
    }
    step(60);
    if (flags.SoundNeeded) {
        AddSoundSubroutine(out, settings);
    }
    step(75);
    const bool serial = flags.SerialInNeeded || flags.SerialOutNeeded || flags.DebugActive;
    if (flags.SerialInNeeded || flags.DebugActive) {
        AddRxSerialRoutines(out, settings);
    }
    if (flags.SerialOutNeeded || flags.DebugActive) {
        AddTxSerialRoutines(out, settings);
    }
    step(90);
    if (serial) {
        // Receiver and sender share one pair of delays, picked by the mode's remainder: mode 5
        // gives entry 1, 1200 baud. In entry 0 a whole bit is 135 passes of 3 cycles, about 405 of
        // the 417 us; the calls and surrounding code take up the rest.
        appendLines(out, kBitDelays[settings.SerialMode % 4]);
    }
    step(95);
    if (flags.DecimalOutNeeded) {
        // DoBcd subtracts W from NcHi until it would borrow and counts in NdHi. For 205 it finds 2
        // hundreds and leaves 5, then sends 0 for the tens and 5 for the units. It calls
        // TxRoutine, so the sender must be present too.
        appendLines(out, kDecimalToAscii);
    }
    step(100);
}

} // namespace kivolingo
