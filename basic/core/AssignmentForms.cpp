/*
 * Holds the PIC instruction templates for assignments as constant tables and hands out the table
 * that fits a target's kind. A row names a set of source kinds as a bit mask, the usual lines for
 * them and, optionally, a condition with the lines that replace them. An assignment without an
 * operator takes its row from directForms(); an expression starts from firstOperandForms(), whose
 * rows only load the left operand. A row that switches to bank 1 ends back in bank 0, so the code
 * after it can count on that bank.
 */
#include "AssignmentForms.h"

namespace kivolingo {
namespace {

using When = AssignmentForm::When;

// Each mask below has one bit per source kind, so OR-ing masks lets a single row serve several
// kinds. Kinds may share a row only when the target needs exactly the same lines for them.
constexpr unsigned constantByte = sourceSet(OperandKind::ConstantByte);
constexpr unsigned constantWord = sourceSet(OperandKind::ConstantWord);
// The two constant sizes share a row only for bit-like targets, where nothing but zero or not zero
// counts. Elsewhere a word constant needs KL or KH in place of K.
constexpr unsigned constants = constantByte | constantWord;
constexpr unsigned byteVariable = sourceSet(OperandKind::Byte);
constexpr unsigned wordVariable = sourceSet(OperandKind::Word);
// Direction bits stay out of this mask because their register is reached in bank 1, so their rows
// need a bank switch around the test.
constexpr unsigned bitOrPin = sourceSet(OperandKind::Bit) | sourceSet(OperandKind::Pin);
constexpr unsigned direction = sourceSet(OperandKind::DirectionBit);
constexpr unsigned port = sourceSet(OperandKind::Port);
constexpr unsigned pins = sourceSet(OperandKind::Pins);
// Port and pins are both read through SP, so they share a row where one byte is wanted. Where the
// direction register counts as the port's high byte, they have separate rows.
constexpr unsigned portOrPins = port | pins;
constexpr unsigned directions = sourceSet(OperandKind::Directions);

// First operand of an expression.

constexpr AssignmentForm firstOfByteVariable[] = {
    {constantByte, "movlw K", When::Zero, "clrw"},
    {constantWord, "movlw KL"},
    {byteVariable, "movf S,w"},
    {wordVariable, "movf SL,w"},
    {bitOrPin, "BITLOAD"},
    {direction, "[bank1] / BITLOAD / [bank0]"},
    {portOrPins, "movf SP,w"},
    {directions, "[bank1] / movf ST,w / [bank0]"},
};

// A pins expression keeps a byte or port A source in NaLo as well.
constexpr AssignmentForm firstOfPins[] = {
    {constantByte, "movlw K"},
    {constantWord, "movlw KL"},
    {byteVariable, "movf S,w / movwf NaLo"},
    {wordVariable, "movf SL,w"},
    {bitOrPin, "BITLOAD"},
    {direction, "[bank1] / BITLOAD / [bank0]"},
    {portOrPins, "movf SP,w", When::PortA, "movf SP,w / movwf NaLo"},
    {directions, "[bank1] / movf ST,w / [bank0]"},
};

// Leaves the left operand in W. It differs from the byte variable's table only in loading a
// constant 0 with movlw instead of clrw. Words and ports contribute just their low byte, so a
// constant 1234h loads 34h.
constexpr AssignmentForm firstOfDirections[] = {
    {constantByte, "movlw K"},  {constantWord, "movlw KL"},
    {byteVariable, "movf S,w"}, {wordVariable, "movf SL,w"},
    {bitOrPin, "BITLOAD"},      {direction, "[bank1] / BITLOAD / [bank0]"},
    {portOrPins, "movf SP,w"},  {directions, "[bank1] / movf ST,w / [bank0]"},
};

// W becomes 1 when the source is not zero, else 0.
constexpr AssignmentForm firstOfBit[] = {
    {constants, "movlw 1h", When::Zero, "clrw"},
    {byteVariable, "clrw / movf S / btfss Status,Z / addlw 1h"},
    {wordVariable, "clrw / movf SL / btfss Status,Z / addlw 1h / movf SH / btfss Status,Z / iorlw 1h"},
    {bitOrPin, "BITLOAD"},
    {direction, "[bank1] / BITLOAD / [bank0]"},
    {port, "clrw / [bank1] / movf ST / btfss Status,Z / addlw 1h / [bank0] / movf SP / btfss Status,Z / iorlw 1h"},
    {pins, "clrw / movf SP / btfss Status,Z / addlw 1h"},
    {directions, "[bank1] / clrw / movf ST / btfss Status,Z / addlw 1h / [bank0]"},
};

// Fills both NaLo and NaHi whatever the source's size: byte-sized sources clear NaHi, since a
// value left there would count as the high byte. The port row fetches its high byte from the
// direction register and relies on W keeping that value across the switch back to bank 0.
constexpr AssignmentForm firstOfWord[] = {
    {constantByte, "movlw K / movwf NaLo / clrf NaHi"},
    {constantWord, "movlw KH / movwf NaHi / movlw KL / movwf NaLo"},
    {byteVariable, "movf S,w / movwf NaLo / clrf NaHi"},
    {wordVariable, "movf SL,w / movwf NaLo / movf SH,w / movwf NaHi"},
    {bitOrPin, "BITLOAD / movwf NaLo / clrf NaHi"},
    {direction, "[bank1] / BITLOAD / [bank0] / movwf NaLo / clrf NaHi"},
    {port, "movf SP,w / movwf NaLo / [bank1] / movf ST,w / [bank0] / movwf NaHi"},
    {pins, "movf SP,w / movwf NaLo / clrf NaHi"},
    {directions, "[bank1] / movf ST,w / [bank0] / movwf NaLo / clrf NaHi"},
};

// Direct assignment. A bit stored into the byte that holds it is read before the byte is cleared.

constexpr AssignmentForm toByteVariable[] = {
    {constantByte, "store K,T"},
    {constantWord, "store KL,T"},
    {byteVariable, "movf S,w / movwf T", When::SameRegister, ""},
    {wordVariable, "movf SL,w / movwf T", When::SameRegister, ""},
    {bitOrPin, "clrf T / SBIT / incf T", When::SameRegister, "BITLOAD / movwf T"},
    {direction, "[bank1] / clrf T / SBIT / incf T / [bank0]"},
    {portOrPins, "movf SP,w / movwf T"},
    {directions, "[bank1] / movf ST,w / [bank0] / movwf T"},
};

// SBIT skips the incf when the source bit is clear, so TL ends as 0 or 1. A byte assigned to its
// own low half needs only TH cleared. In the rows for byte-sized sources TH is cleared last, after
// the source has been read.
constexpr AssignmentForm toWordVariable[] = {
    {constantByte, "store K,TL / clrf TH"},
    {constantWord, "store KL,TL / store KH,TH"},
    {byteVariable, "movf S,w / movwf TL / clrf TH", When::SameRegister, "clrf TH"},
    {wordVariable, "movf SL,w / movwf TL / movf SH,w / movwf TH", When::SameRegister, ""},
    {bitOrPin, "clrf TL / SBIT / incf TL / clrf TH", When::SameRegister, "BITLOAD / movwf TL / clrf TH"},
    {direction, "[bank1] / clrf TL / SBIT / incf TL / clrf TH / [bank0]"},
    {port, "movf SP,w / movwf TL / [bank1] / movf ST,w / [bank0] / movwf TH"},
    {pins, "movf SP,w / movwf TL / clrf TH"},
    {directions, "[bank1] / movf ST,w / [bank0] / movwf TL / clrf TH"},
};

// A port is a word: its latch is the low byte, its direction register the high byte, so every byte-sized source
// makes all the port's pins outputs.
constexpr AssignmentForm toPort[] = {
    {constantByte, "store K,TP / [bank1] / clrf TT / [bank0]"},
    {constantWord, "store KL,TP / [bank1] / store KH,TT / [bank0]"},
    {byteVariable, "movf S,w / movwf TP / [bank1] / clrf TT / [bank0]"},
    {wordVariable, "movf SL,w / movwf TP / movf SH,w / [bank1] / movwf TT / [bank0]"},
    {bitOrPin, "clrw / SBIT / addlw 1h / movwf TP / [bank1] / clrf TT / [bank0]"},
    {direction, "[bank1] / clrw / SBIT / addlw 1h / [bank0] / movwf TP / [bank1] / clrf TT / [bank0]"},
    {port, "movf SP,w / movwf TP / [bank1] / movf ST,w / movwf TT / [bank0]", When::SameRegister, ""},
    {pins, "movf SP,w / movwf TP / [bank1] / clrf TT / [bank0]", When::SameRegister, "[bank1] / clrf TT / [bank0]"},
    {directions, "[bank1] / movf ST,w / [bank0] / movwf TP / [bank1] / clrf TT / [bank0]"},
};

// No row here touches the direction register, which is what separates a pins target from a port
// target. A bit source is built up in W and written with one movwf, so a source pin on the same
// port is read before the latch changes.
constexpr AssignmentForm toPins[] = {
    {constantByte, "store K,TP"},
    {constantWord, "store KL,TP"},
    {byteVariable, "movf S,w / movwf TP"},
    {wordVariable, "movf SL,w / movwf TP"},
    {bitOrPin, "clrw / SBIT / addlw 1h / movwf TP"},
    {direction, "[bank1] / clrw / SBIT / addlw 1h / [bank0] / movwf TP"},
    {portOrPins, "movf SP,w / movwf TP", When::SameRegister, ""},
    {directions, "[bank1] / movf ST,w / [bank0] / movwf TP"},
};

// TT is reached in bank 1 while most sources are read in bank 0, so the value crosses the switch
// in W. A direction source is already in bank 1 and needs just one switch each way.
constexpr AssignmentForm toDirections[] = {
    {constantByte, "[bank1] / store K,TT / [bank0]"},
    {constantWord, "[bank1] / store KL,TT / [bank0]"},
    {byteVariable, "movf S,w / [bank1] / movwf TT / [bank0]"},
    {wordVariable, "movf SL,w / [bank1] / movwf TT / [bank0]"},
    {bitOrPin, "clrw / SBIT / addlw 1h / [bank1] / movwf TT / [bank0]"},
    {direction, "[bank1] / clrw / SBIT / addlw 1h / movwf TT / [bank0]"},
    {portOrPins, "movf SP,w / [bank1] / movwf TT / [bank0]"},
    {directions, "[bank1] / movf ST,w / movwf TT / [bank0]", When::SameRegister, ""},
};

// Bit, pin and direction targets become 1 when the source is not zero; movf without ",w" only sets Z. A bit or pin
// stored into itself is read before it is cleared.
constexpr AssignmentForm toBit[] = {
    {constants, "bsf TBIT", When::Zero, "bcf TBIT"},
    {byteVariable, "movf S / bcf TBIT / btfss Status,Z / bsf TBIT"},
    {wordVariable, "bcf TBIT / movf SL / btfss Status,Z / bsf TBIT / movf SH / btfss Status,Z / bsf TBIT"},
    {bitOrPin, "bcf TBIT / SBIT / bsf TBIT", When::SameRegister,
     "BITLOAD / iorlw 0h / bcf TBIT / btfss Status,Z / bsf TBIT"},
    {direction, "[bank1] / bcf TBIT / SBIT / bsf TBIT / [bank0]"},
    {port, "bcf TBIT / [bank1] / movf ST / btfss Status,Z / bsf TBIT / [bank0] / movf SP / btfss Status,Z / bsf TBIT"},
    {pins, "bcf TBIT / movf SP / btfss Status,Z / bsf TBIT"},
    {directions, "[bank1] / bcf TBIT / movf ST / btfss Status,Z / bsf TBIT / [bank0]"},
};

// Unlike a plain bit, a pin is written only in bank 0, because under bank 1 the port's address
// reaches the direction register. Z therefore has to survive the bank switch. The iorlw 0h after
// BITLOAD is needed because movlw leaves Z as clrw set it; without it a loaded 1 would still test
// as zero. For a word 0500h the low half leaves the bit at 0 and the high half then sets it.
constexpr AssignmentForm toPin[] = {
    {constants, "bsf TBIT", When::Zero, "bcf TBIT"},
    {byteVariable, "movf S / bcf TBIT / btfss Status,Z / bsf TBIT"},
    {wordVariable, "bcf TBIT / movf SL / btfss Status,Z / bsf TBIT / movf SH / btfss Status,Z / bsf TBIT"},
    {bitOrPin, "bcf TBIT / SBIT / bsf TBIT", When::SameRegister,
     "BITLOAD / iorlw 0h / bcf TBIT / btfss Status,Z / bsf TBIT"},
    {direction, "[bank1] / BITLOAD / [bank0] / iorlw 0h / bcf TBIT / btfss Status,Z / bsf TBIT"},
    {port, "bcf TBIT / [bank1] / movf ST / [bank0] / btfss Status,Z / bsf TBIT / movf SP / btfss Status,Z / bsf TBIT"},
    {pins, "bcf TBIT / movf SP / btfss Status,Z / bsf TBIT"},
    {directions, "bcf TBIT / [bank1] / movf ST / [bank0] / btfss Status,Z / bsf TBIT"},
};

// Every write of a direction bit happens in bank 1.
constexpr AssignmentForm toDirection[] = {
    {constants, "[bank1] / bsf TBIT / [bank0]", When::Zero, "[bank1] / bcf TBIT / [bank0]"},
    {byteVariable, "movf S / [bank1] / bcf TBIT / btfss Status,Z / bsf TBIT / [bank0]"},
    {wordVariable, "movf SL / [bank1] / bcf TBIT / btfss Status,Z / bsf TBIT / [bank0] / movf SH / [bank1] / "
                   "btfss Status,Z / bsf TBIT / [bank0]"},
    {bitOrPin, "BITLOAD / iorlw 0h / [bank1] / bcf TBIT / btfss Status,Z / bsf TBIT / [bank0]"},
    {direction, "[bank1] / BITLOAD / iorlw 0h / bcf TBIT / btfss Status,Z / bsf TBIT / [bank0]"},
    {port, "[bank1] / bcf TBIT / movf ST / btfss Status,Z / bsf TBIT / [bank0] / movf SP / [bank1] / "
           "btfss Status,Z / bsf TBIT / [bank0]"},
    {pins, "movf SP / [bank1] / bcf TBIT / btfss Status,Z / bsf TBIT / [bank0]"},
    {directions, "[bank1] / bcf TBIT / movf ST / btfss Status,Z / bsf TBIT / [bank0]"},
};

} // namespace

// The spans point at tables with static lifetime, so a caller may keep them. The target's kind
// decides where the operand is left: W for byte-sized and bit-like targets, NaLo and NaHi for
// words and ports.
std::span<const AssignmentForm> firstOperandForms(OperandKind target)
{
    switch (target) {
    case OperandKind::Byte:
        return firstOfByteVariable;
    case OperandKind::Pins:
        return firstOfPins;
    case OperandKind::Directions:
        return firstOfDirections;
    // These three need only a truth value in W. For a word 0100h the low half leaves W at 0 and
    // iorlw makes it 1 for the high half; a second addlw would give 2 when both halves are set.
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        return firstOfBit;
    // A port target shares the word table because its direction register is its high byte, so both
    // halves have to be computed.
    case OperandKind::Word:
    case OperandKind::Port:
        return firstOfWord;
    // Constants end up here, since they cannot be assigned to; the empty span means that there is
    // no form.
    default:
        return {};
    }
}

// No two kinds share a table here, because the store is part of the lines and differs in register,
// bank or width. A matching row may still yield an empty string, as for a byte assigned to itself:
// that means no code is needed, whereas an empty span means no form exists.
std::span<const AssignmentForm> directForms(OperandKind target)
{
    switch (target) {
    case OperandKind::Byte:
        return toByteVariable;
    case OperandKind::Word:
        return toWordVariable;
    case OperandKind::Port:
        return toPort;
    case OperandKind::Pins:
        return toPins;
    case OperandKind::Directions:
        return toDirections;
    case OperandKind::Bit:
        return toBit;
    case OperandKind::Pin:
        return toPin;
    case OperandKind::DirectionBit:
        return toDirection;
    default:
        return {};
    }
}

} // namespace kivolingo
