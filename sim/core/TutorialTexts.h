/*
 * Holds the sentences that tutorial steps have in common, so that a step can point to a text
 * instead of repeating it. The constants are inline, so including the header in several source
 * files still gives one definition of each. The steps combine them in sequence, for example S3, S4
 * and S5B for an instruction that changes only the Zero Flag.
 */
#pragma once

namespace kivosim::tutorial_texts {

// Texts that several tutorials share; the B forms belong to the second text set.
inline constexpr const char* S1 =
    "After this instruction executes, there are three bits in the STATUS register that will get modified.";
// Differs from S2B only in the case of one word, as S5 does from S5B and S11 from S11B. Merging a
// pair would change the wording of one text set.
inline constexpr const char* S2 = "These bits are the Carry, Zero, and Digit Carry Flags.";
inline constexpr const char* S2B = "These bits are the CARRY, Zero, and Digit Carry Flags.";
inline constexpr const char* S3 =
    "After this instruction executes, there is one bit in the STATUS register that will get modified.";
inline constexpr const char* S4 = "This bit is the Zero Flag.";
inline constexpr const char* S5 = "If the result = 0, then the Z Flag will be set = 1, otherwise it will be set = 0.";
inline constexpr const char* S5B = "If the result = 0, then the Z flag will be set = 1, otherwise it will be set = 0.";
// For example, 200 + 100 = 300: the Carry Flag stands for 256 and the 8 bit result holds the other
// 44.
inline constexpr const char* S6 =
    "If the result > 255 then the Carry Flag will be set = 1, otherwise it will be set = 0. "
    "In effect, this gives us a 9 bit result.";
// Lower nibbles 7 and 8 add up to 15 and leave DC at 0, while F and 1 reach 16 and set it.
inline constexpr const char* S7 =
    "If the result of the lower nibble addition is less than 16 then the DC Flag is set = 0.";
// Address 12 is decimal. It appears as 0C hex in the instruction words of the file examples.
inline constexpr const char* S8 =
    "Enter a HEX value for the W Reg and one for the RAM Register which is at address 12.";
inline constexpr const char* S9 = "Enter a HEX value for the W Reg and one for the Instruction data.";
// The value kept is the sum modulo 256, so 300 leaves 44.
inline constexpr const char* S10 = "The result was greater than 255, so it is chopped off to fit into 8 bits.";
inline constexpr const char* S11 = "First, see if you can determine the state of the STATUS Flags yourself.";
inline constexpr const char* S11B = "First, see if you can determine the state of the status flags yourself.";
// Literal instructions have no destination bit, so sublw and xorlw show this text where the file
// instructions have a kDest step.
inline constexpr const char* S12 = "The destination of this instruction is always the W register.";
inline constexpr const char* S13 = "The destination of this instruction is always the RAM register.";
// The box runs opposite to the destination bit of the instruction word: checked means W, which is
// encoded as 0, and unchecked means the file register, encoded as 1.
inline constexpr const char* S14 = "Click the box if you want the result to go to the W Reg, or leave it unchecked to "
                                   "send it to RAM register 12.";
inline constexpr const char* S15 =
    "This procedure will take 3 instructions to complete, so that you can see if an instruction is skipped.";
// The final count shows whether the skip happened: starting from 5, location 12 ends at 4 if the
// test succeeds and at 3 if it fails.
inline constexpr const char* S16 = "If the test succeeds then RAM location 12 will be decremented once. If the test "
                                   "fails then RAM location 12 will be decremented twice.";
// Same scheme as S16, but the count is kept in location 13.
inline constexpr const char* S17 = "If the result equals 0, then RAM location 13 will be decremented once. If the "
                                   "result is not equal to 0, then RAM location 13 will be decremented twice.";
inline constexpr const char* S18 = "If the result equals 0, then the next instruction is skipped.";
inline constexpr const char* S19 = "If the result is not equal to 0, then the next instruction is executed.";
inline constexpr const char* S20 = "We can test any of the 8 bits that make up a RAM location.";
inline constexpr const char* S21 =
    "When the CALL instruction executes, the current Program Counter contents are 'pushed' onto the Stack.";
inline constexpr const char* S22 =
    "After we have executed all the code in the subroutine we can use a RETURN instruction.";
// Completes S21 and S22. CALL pushes the address after itself, so a CALL at address 10 leaves 11
// on the stack, and RETURN continues there.
inline constexpr const char* S23 = "The RETURN instruction pulls an address off the stack and places it back into the "
                                   "Program Counter so that the normal code execution can continue where it left off.";
inline constexpr const char* S24 = "This instruction does not affect any Flags in the STATUS register.";
inline constexpr const char* S25 =
    "The result of this instruction is 0, so the Z Flag in the STATUS register will be set to 1.";
// The register has 8 bits, so counting down from 0 wraps to 255; in S27, counting up from 255
// wraps to 0.
inline constexpr const char* S26 =
    "Enter any value into RAM location 12. After the instruction executes, the value will be 1 less.";
inline constexpr const char* S27 =
    "Enter any value into RAM location 12. After the instruction executes, the value will be 1 more.";

} // namespace kivosim::tutorial_texts
