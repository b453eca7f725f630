/*
 * Checks the instruction decoder and encoder against each other and against two independent
 * sources. Hand-picked words pin down known encodings and the treatment of don't-care bits, then
 * all 16384 fourteen-bit words are decoded and compared with a second decoder written here from
 * the data sheet's bit fields. The encoder is checked on fixed words first, then by a round trip:
 * each valid form is encoded with several operands, looked up again and decoded. Operands are
 * compared only where the decoder's operand class says they carry meaning.
 */
#include "lib/pic/InstructionSet.h"

#include <gtest/gtest.h>

using namespace kivosim;
using K = InstructionKind;

TEST(Decode, NamedWords)
{
    struct Case {
        std::uint16_t word;
        K kind;
        int operand, destination;
    };
    // The destination is 0 for W and 1 for the file register, but a bit instruction holds a mask
    // there: 1683h is BSF on file 03h, bit 5, so 1 << 5 = 32. Pairs such as 3C05h and 3D05h differ
    // only in a don't-care bit and must decode alike.
    const Case cases[] = {
        {0x0009, K::RETFIE, 0, 0},   {0x1683, K::BSF, 0x03, 32},   {0x2805, K::GOTO, 0x005, 0},
        {0x2C05, K::GOTO, 0x405, 0}, {0x3B12, K::NOP, 0, 0},       {0x0062, K::OPTION, 0, 0},
        {0x0065, K::TRIS, 0, 0},     {0x0103, K::CLRW, 0, 0},      {0x018C, K::CLRF, 0x0C, 1},
        {0x008C, K::MOVWF, 0x0C, 1}, {0x0B8C, K::DECFSZ, 0x0C, 1}, {0x070C, K::ADDWF, 0x0C, 0},
        {0x3412, K::RETLW, 0x12, 0}, {0x3C05, K::SUBLW, 5, 0},     {0x3D05, K::SUBLW, 5, 0},
        {0x4005, K::MOVLW, 5, 0},    {0xFE01, K::ADDLW, 1, 0}, // above 3FFFh: like 3xxxh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        const Decoded d = decodeWord(c.word);
        EXPECT_EQ(d.kind, c.kind);
        // For kinds that leave a field alone, the zero in the table is only a filler and must not
        // be compared.
        if (d.setsOperand()) {
            EXPECT_EQ(d.operand, c.operand);
        }
        if (d.setsDestination()) {
            EXPECT_EQ(d.destination, c.destination);
        }
    }
    EXPECT_FALSE(decodeWord(0x0008).setsOperand()); // kinds 0-4 leave operand and destination as they were
    EXPECT_TRUE(decodeWord(0x2805).setsOperand());
    EXPECT_FALSE(decodeWord(0x2805).setsDestination());
    EXPECT_FALSE(decodeWord(0x3412).setsDestination());
    EXPECT_EQ(decodeWord(0x0062).operands, Operands::Refused);
}

namespace {

// The instruction set table of the PIC16F84 data sheet, written out bit field by bit field.
// Words the data sheet does not define give `undefined`.
struct Reference {
    // When set, kind keeps its default and means nothing, so the caller has to test this first.
    bool undefined = false;
    K kind = K::NOP;
    int f = 0, d = 0, b = 0, k = 0;
};

// Takes words below 4000h only: a higher one would make top2 exceed 3 and land in the literal
// branch. f and d are filled in for every word, even where those bits belong to the opcode, so the
// caller picks the fields that apply.
Reference dataSheet(unsigned w)
{
    Reference r;
    const unsigned top2 = w >> 12;
    const unsigned op4 = (w >> 8) & 0xF;
    r.f = w & 0x7F;
    r.d = (w >> 7) & 1;
    if (top2 == 0) {
        // The first two entries only keep the index equal to op4; values 0 and 1 are decoded by
        // the branches below.
        static const K byteOps[16] = {K::NOP,  K::NOP,  K::SUBWF, K::DECF,   K::IORWF, K::ANDWF, K::XORWF, K::ADDWF,
                                      K::MOVF, K::COMF, K::INCF,  K::DECFSZ, K::RRF,   K::RLF,   K::SWAPF, K::INCFSZ};
        if (op4 >= 2) {
            r.kind = byteOps[op4];
        } else if (op4 == 1) {
            r.kind = r.d ? K::CLRF : K::CLRW; // CLRW: 00 0001 0xxx xxxx
        } else if (r.d) {
            r.kind = K::MOVWF;
        } else if ((w & 0x9F) == 0) {
            r.kind = K::NOP; // 00 0000 0xx0 0000
        } else if (w == 0x08) {
            r.kind = K::RETURN;
        } else if (w == 0x09) {
            r.kind = K::RETFIE;
        } else if (w == 0x62) {
            r.kind = K::OPTION;
        } else if (w == 0x63) {
            r.kind = K::SLEEP;
        } else if (w == 0x64) {
            r.kind = K::CLRWDT;
        } else if (w >= 0x65 && w <= 0x67) {
            r.kind = K::TRIS;
        } else {
            r.undefined = true;
        }
    } else if (top2 == 1) {
        static const K bitOps[4] = {K::BCF, K::BSF, K::BTFSC, K::BTFSS};
        // Bits 11-10 choose the operation and bits 9-7 the bit number: 1683h gives 1 (BSF) and 5.
        r.kind = bitOps[(w >> 10) & 3];
        r.b = (w >> 7) & 7;
    } else if (top2 == 2) {
        r.kind = (w & 0x800) ? K::GOTO : K::CALL;
        r.k = w & 0x7FF;
    } else {
        r.k = w & 0xFF;
        // The literal instructions ignore one or two low opcode bits, so MOVLW covers 30xxh to
        // 33xxh and RETLW 34xxh to 37xxh.
        if (op4 <= 3) {
            r.kind = K::MOVLW;
        } else if (op4 <= 7) {
            r.kind = K::RETLW;
        } else if (op4 == 8) {
            r.kind = K::IORLW;
        } else if (op4 == 9) {
            r.kind = K::ANDLW;
        } else if (op4 == 0xA) {
            r.kind = K::XORLW;
        } else if (op4 == 0xB) {
            r.undefined = true;
        } else if (op4 <= 0xD) {
            r.kind = K::SUBLW;
        } else {
            r.kind = K::ADDLW;
        }
    }
    return r;
}

} // namespace

TEST(Decode, EveryWordAgreesWithTheDataSheet)
{
    for (unsigned w = 0; w < 0x4000; ++w) {
        SCOPED_TRACE(testing::Message() << "word " << std::hex << w);
        const Reference ref = dataSheet(w);
        const Decoded d = decodeWord(static_cast<std::uint16_t>(w));
        if (ref.undefined) {
            // Undefined words below 0080h are refused like TRIS, except 0001-000F, which run as NOP like 3Bxx.
            const bool runsAsNop = (w >= 0x01 && w <= 0x0F) || (w >> 8) == 0x3B;
            // 0008h and 0009h lie inside the NOP range but are defined, so they never get here. An
            // ASSERT ends the test at the first bad word instead of reporting thousands.
            ASSERT_EQ(d.kind, runsAsNop ? K::NOP : K::TRIS);
            continue;
        }
        ASSERT_EQ(d.kind, ref.kind);
        switch (d.operands) {
        case Operands::FileDest:
            ASSERT_EQ(d.operand, ref.f);
            ASSERT_EQ(d.destination, ref.d);
            break;
        case Operands::FileBit:
            ASSERT_EQ(d.operand, ref.f);
            ASSERT_EQ(d.destination, 1 << ref.b);
            break;
        case Operands::File:
            // CLRW shares this class with CLRF and MOVWF but has no file register: its low seven
            // bits are ignored, and destination 0 stands for W.
            ASSERT_EQ(d.operand, ref.kind == K::CLRW ? 0 : ref.f);
            ASSERT_EQ(d.destination, ref.kind == K::CLRW ? 0 : 1);
            break;
        case Operands::Address:
        case Operands::Literal:
        case Operands::Return:
            // k stays 0 for words outside the call, jump and literal groups, so a RETURN is
            // expected to give operand 0.
            ASSERT_EQ(d.operand, ref.k);
            if (d.operands == Operands::Literal) {
                ASSERT_EQ(d.destination, 0);
            }
            break;
        case Operands::None:
        case Operands::Refused:
            break;
        }
    }
}

TEST(InstructionSet, EncodesTheWordsAnAssemblerWrites)
{
    struct Case {
        InstructionKind kind;
        // extra is the destination flag or the bit number, depending on the kind. MOVWF passes 0
        // and still gives 008Ch, because its bit 7 belongs to the opcode.
        int operand, extra;
        std::uint16_t word;
    };
    const Case cases[] = {
        {InstructionKind::ADDWF, 0x20, 1, 0x07A0}, {InstructionKind::BSF, 0x03, 5, 0x1683},
        {InstructionKind::MOVLW, 0x55, 0, 0x3055}, {InstructionKind::CALL, 0x123, 0, 0x2123},
        {InstructionKind::RETLW, 0xAA, 0, 0x34AA}, {InstructionKind::SUBLW, 0x03, 0, 0x3C03},
        {InstructionKind::ADDLW, 0xFF, 0, 0x3EFF}, {InstructionKind::CLRW, 0, 0, 0x0100},
        {InstructionKind::TRIS, 6, 0, 0x0066},     {InstructionKind::BTFSS, 0x7F, 7, 0x1FFF},
        {InstructionKind::MOVWF, 0x0C, 0, 0x008C}, {InstructionKind::SLEEP, 0, 0, 0x0063},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(mnemonic(c.kind));
        EXPECT_EQ(encode(c.kind, c.operand, c.extra), c.word);
    }
}

TEST(InstructionSet, EveryFormDecodesWhatItEncodes)
{
    for (const InstructionForm& form : instructionForms()) {
        if (!form.valid()) {
            continue;
        }
        SCOPED_TRACE(form.mnemonic);
        // Compares addresses, so the lookup must return this very table entry and not an equal
        // copy.
        EXPECT_EQ(&formOf(form.kind), &form);
        // The largest operand each form can hold, used both as a test value and as a mask: 11, 8
        // or 7 bits.
        const int top = form.operands == OperandForm::Address   ? 0x7FF
                        : form.operands == OperandForm::Literal ? 0xFF
                                                                : 0x7F;
        for (int any : {0, 1, 0x55, top}) {
            // TRIS names port A, port B or TRISC (5, 6, 7); the other low values are other words.
            const int operand = form.kind == InstructionKind::TRIS ? 5 + any % 3 : any & top;
            // The bit number varies with the operand: 55h gives bit 5 and 7Fh gives bit 7. Other
            // forms take the low bit as a destination flag.
            const int extra = form.operands == OperandForm::FileBit ? operand & 7 : operand & 1;
            const std::uint16_t word = encode(form.kind, operand, extra);
            ASSERT_EQ(findForm(word), &form) << std::hex << word;
            const Decoded d = decodeWord(word);
            EXPECT_EQ(d.kind, form.kind);
            // Neither case has decoded operands to compare; the kind and the form lookup have
            // already been checked.
            if (form.kind == InstructionKind::TRIS || form.operands == OperandForm::None) {
                continue;
            }
            EXPECT_EQ(d.operand, operand & top);
            if (form.operands == OperandForm::FileDest) {
                EXPECT_EQ(d.destination, extra);
            } else if (form.operands == OperandForm::FileBit) {
                EXPECT_EQ(d.destination, 1 << extra);
            }
        }
    }
    // The form lookup is stricter than decodeWord, which gives NOP for both of these words.
    EXPECT_EQ(findForm(0x0001), nullptr); // no instruction: runs as NOP
    EXPECT_EQ(findForm(0x3B12), nullptr);
}
