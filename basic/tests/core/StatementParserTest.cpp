/*
 * Checks how BASIC source becomes a flat list of text tokens, and which message stops it when it
 * does not. Source lines go through parse(), which runs ParseProgram with a note table and keeps
 * its result and program together; statements() adds the demand that parsing succeeds and strips
 * the end marker, so that tables of cases can compare whole lists. Further tests look at the line
 * map, the symbols and the note names that Sound accepts. Each case parses into a fresh program,
 * so cases do not depend on each other.
 */
#include "basic/core/FrontEnd.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace kivolingo;

namespace {

using Lines = std::vector<std::string>;

struct Parsed {
    FrontEndResult result;
    ParsedProgram program;
};

// The text alternates a line for the note's name with a line for its value, starting at A. A
// shorter text leaves the later notes without a value, which the refusal tests make use of.
NoteTable notesFrom(const std::string& text)
{
    NoteTable notes;
    std::istringstream in(text);
    notes.load(in);
    return notes;
}

// The default is a table into which nothing was loaded, enough for sources without note names. The
// program is handed back even when parsing fails, next to the error and its line.
Parsed parse(const Lines& source, const NoteTable& notes = {})
{
    Parsed parsed;
    parsed.result = ParseProgram(source, notes, parsed.program);
    return parsed;
}

// The statement list of a program that parses, without its end marker.
Lines statements(const Lines& source, const NoteTable& notes = {})
{
    Parsed parsed = parse(source, notes);
    EXPECT_TRUE(parsed.result.ok) << parsed.result.error;
    Lines list = parsed.program.TokenList;
    EXPECT_EQ(list.back(), ">E");
    list.pop_back();
    return list;
}

TEST(StatementList, GoldenLinesOfEachStatementKind)
{
    // An operand takes a kind entry and then a value entry, each a number with a readable text.
    // Variables are numbered by byte position, so b3 is 3 and w3 is 6.
    struct Case {
        // Source lines count from zero and follow the # in the instruction entry, for those kinds
        // that carry one: a goto on the fifth line gives 6 Goto#4, while Pause and Read have no
        // line.
        Lines source;
        // A word constant is split into its high and low byte: 300 gives 1 and 44, 1000 gives 3
        // and 232. Serout is the exception among these cases and keeps 300 whole.
        Lines list;
    };
    // For without a step gets step 1, and Next drops its variable. In Lookdown and Lookup the
    // result variable comes before the value looked up, adjacent strings are merged ("ab", "cd"
    // become one of length 4), each character counts as an item, and a one-letter string turns
    // into a byte constant ("A" into 65). Serin closes its qualifiers with def_stop and, when
    // variables follow, closes those with another. Two-character math operators keep just their
    // first character as text, so the number 5 is what marks **.
    const Case cases[] = {
        {{"b0 = 5"}, {"1  Recip", "4  def_vbyte", "0  b0", "2  def_cbyte", "5  5"}},
        {{"let w3 = 300 + b1"},
         {"1  Recip", "5  def_vword", "6  w3", "3  def_cword", "1  300", "44", "2  math_op +", "4  def_vbyte",
          "1  b1"}},
        {{"b1 = b2 ** 3 //w0 &/ 1"},
         {"1  Recip", "4  def_vbyte", "1  b1", "4  def_vbyte", "2  b2", "5  math_op *", "2  def_cbyte", "3  3",
          "7  math_op /", "5  def_vword", "0  w0", "9  math_op &", "2  def_cbyte", "1  1"}},
        {{"", "", "", "", "loop: goto loop"}, {":loop", "0  def_instr", "6 Goto#4", "loop"}},
        {{"For b2 = 1 to 10"},
         {"0  def_instr", "4 For#0", "4  def_vbyte", "2  b2", "2  def_cbyte", "1  1", "2  def_cbyte", "10  10",
          "16  def_step+", "2  def_cbyte", "1  1"}},
        {{"for w1 = b0 to 1000 step - 2"},
         {"0  def_instr", "4 For#0", "5  def_vword", "2  w1", "4  def_vbyte", "0  b0", "3  def_cword", "3  1000", "232",
          "17  def_step-", "2  def_cbyte", "2  2"}},
        {{"for b0 = 1 to 10 step b1"},
         {"0  def_instr", "4 For#0", "4  def_vbyte", "0  b0", "2  def_cbyte", "1  1", "2  def_cbyte", "10  10",
          "16  def_step+", "4  def_vbyte", "1  b1"}},
        {{"serout (\"ab\", #b3)"},
         {"0  def_instr", "24 Serout#0", "3  Char Count", "25  def-nohatch", "20  def_char", "a  a", "25  def-nohatch",
          "20  def_char", "b  b", "24  def-hatch", "4  def_vbyte", "3  b3"}},
        {{"serout (300, w1, 7, \":x\")"},
         {"0  def_instr", "24 Serout#0", "5  Char Count", "25  def-nohatch", "3  def_cword", "300  300",
          "25  def-nohatch", "5  def_vword", "2  w1", "25  def-nohatch", "2  def_cbyte", "7  7", "25  def-nohatch",
          "20  def_char", ":  :", "25  def-nohatch", "20  def_char", "x  x"}},
        {{"lookdown b1, (\"ab\", \"cd\", 7), b2"},
         {"0  def_instr", "10 LookDown", "2  b2", "4  def_vbyte", "1  b1", "5  Var Count", "12  def_string",
          "4  length", "97  a", "98  b", "99  c", "100  d", "2  def_cbyte", "7  7"}},
        {{"lookup b0, (\"A\", 2, \"xy\"), w1"},
         {"0  def_instr", "11 LookUp", "5", "2  w1", "4  def_vbyte", "0  b0", "4  Var Count", "2  def_cbyte",
          "65  \"A\"", "2  def_cbyte", "2  2", "12  def_string", "2  length", "120  x", "121  y"}},
        {{"Pause 1000"}, {"0  def_instr", "15 Pause", "3", "232"}},
        {{"if b0 >= 5 and w1 <> 300 then done"},
         {"0  def_instr", "8 If#0", "4  def_vbyte", "0  b0", "4  var_greq", "2  def_cbyte", "5  5", "7  var_and",
          "5  def_vword", "2  w1", "1  var_neq", "3  def_cword", "1  300", "44", "8  var_then", "done"}},
        {{"if b0 < b1 or b2 > 3 or b3 = 1 or b4 <= 2 then x"}, {"0  def_instr", "8 If#0",      "4  def_vbyte",
                                                                "0  b0",        "3  var_le",   "4  def_vbyte",
                                                                "1  b1",        "6  var_or",   "4  def_vbyte",
                                                                "2  b2",        "2  var_gr",   "2  def_cbyte",
                                                                "3  3",         "6  var_or",   "4  def_vbyte",
                                                                "3  b3",        "0  var_eq",   "2  def_cbyte",
                                                                "1  1",         "6  var_or",   "4  def_vbyte",
                                                                "4  b4",        "5  var_leeq", "2  def_cbyte",
                                                                "2  2",         "8  var_then", "x"}},
        {{"serin (\"OK\"), b0"},
         {"0  def_instr", "23 Serin#0", "13  def_qual", "12  def_string", "2  length", "79  O", "75  K", "21  def_stop",
          "4  def_vbyte", "0  b0", "21  def_stop"}},
        {{"serin (65)"}, {"0  def_instr", "23 Serin#0", "13  def_qual", "2  def_cbyte", "65  65", "21  def_stop"}},
        {{"serin b1, w2"},
         {"0  def_instr", "23 Serin#0", "4  def_vbyte", "1  b1", "5  def_vword", "4  w2", "21  def_stop"}},
        {{"branch b0, (a, b, c)"},
         {"0  def_instr", "0 Branch#0", "4  def_vbyte", "0  b0", "3  Addr Count", "a", "b", "c"}},
        {{"button porta 0, 0, 255, 10, b2, pressed"},
         {"0  def_instr", "1 Button#0", "0  PortA", "0  pin", "0  DState", "2  def_cbyte", "255  255", "2  def_cbyte",
          "10  10", "4  def_vbyte", "2  Def_VByte", "pressed"}},
        {{"pwm portb 1, 100, b5"},
         {"0  def_instr", "18 PWM#0", "1  PortB", "1  pin", "2  def_cbyte", "100  100", "4  def_vbyte", "5  b5"}},
        {{"pulsin portb 2, 1, w0"},
         {"0  def_instr", "16 Pulsin#0", "1  PortB", "2  pin", "1  State", "5  def_vword", "0  w0"}},
        {{"pulsout porta 3, 300"},
         {"0  def_instr", "17 Pulsout#0", "0  PortA", "3  pin", "3  def_cword", "1  300", "44"}},
        {{"setupserial portb 0, portb 1, N2400"},
         {"0  def_instr", "25 SetSerial#0", "1  PortB", "0  pin", "1  PortB", "1  pin", "4  BaudMode"}},
        {{"setupserial porta 0, porta 1, 15"},
         {"0  def_instr", "25 SetSerial#0", "0  PortA", "0  pin", "0  PortA", "1  pin", "15  BaudMode"}},
        {{"read 3, b1 : write b2, porta"},
         {"0  def_instr", "20 Read", "2  def_cbyte", "3  3", "4  def_vbyte", "1  b1", "0  def_instr", "29 Write",
          "4  def_vbyte", "2  b2", "9  def_port", "0  porta"}},
        {{"sleep bit3 : random w1 : end : return : debugmode"},
         {"0  def_instr", "26 Sleep", "6  def_bitx", "3  bit3", "0  def_instr", "19 Random", "5  def_vword", "2  w1",
          "0  def_instr", "3 end", "0  def_instr", "21 Return", "0  def_instr", "2 Debug#0"}},
        {{"high porta 4 : low portb 7 : toggle PORTB 0 : input porta 1 : output portb 2 : reverse porta 3"},
         {"0  def_instr", "7 High#0",    "0  PortA", "4  pin", "0  def_instr", "12 Low#0",     "1  PortB", "7  pin",
          "0  def_instr", "28 Toggle#0", "1  PortB", "0  pin", "0  def_instr", "9 Input#0",    "0  PortA", "1  pin",
          "0  def_instr", "14 Output#0", "1  PortB", "2  pin", "0  def_instr", "22 Reverse#0", "0  PortA", "3  pin"}},
        {{"gosub sub : next : next b4 : next b2 : next w0"},
         {"0  def_instr", "5 Gosub#0", "sub", "0  def_instr", "13 Next#0", "0  def_instr", "13 Next#0", "0  def_instr",
          "13 Next#0", "0  def_instr", "13 Next#0"}},
        {{"Symbol led = bpin3", "led = 1"}, {"1  Recip", "7  def_pinx", "8  led", "2  def_cbyte", "1  1"}},
        {{"symbol limit = 300", "b0 = limit"}, {"1  Recip", "4  def_vbyte", "0  b0", "3  def_cword", "1  limit", "44"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.back());
        EXPECT_EQ(statements(c.source), c.list);
    }
}

TEST(StatementList, SoundTakesNoteNamesAndSharps)
{
    // A to G# get the values 10 to 21 in order, so c must become 13 and C# 14.
    const NoteTable notes = notesFrom("A\n10\nA#\n11\nB\n12\nC\n13\nC#\n14\nD\n15\nD#\n16\nE\n17\nF\n18\nF#\n19\n"
                                      "G\n20\nG#\n21\n");
    // Note names are accepted in either case and the token keeps the source's spelling. Six
    // operands give a count of 3, since they are counted in pairs.
    EXPECT_EQ(statements({"sound portb 1, (c, 10, C#, 20, b1, b2)"}, notes),
              (Lines{"0  def_instr", "27 Sound#0", "1  PortB", "1  pin", "3  Note Count", "2  def_cbyte", "13  c",
                     "2  def_cbyte", "10  10", "2  def_cbyte", "14  C#", "2  def_cbyte", "20  20", "4  def_vbyte",
                     "1  b1", "4  def_vbyte", "2  b2"}));
    // Once a Sound was parsed, later byte operands take note names too.
    EXPECT_EQ(statements({"sound portb 1, (g, 1)", "pwm portb 2, g#, 3"}, notes).back(), "3  3");
}

TEST(StatementLineMap, OneEntryPerStatementExceptDeclarations)
{
    const Parsed parsed = parse({"symbol x = 5", "debugmode", "let b0 = 1", "start: high portb 1 : b1 = 2", "",
                                 "setupserial portb 0, portb 1, T2400", "goto start"});
    ASSERT_TRUE(parsed.result.ok) << parsed.result.error;
    EXPECT_EQ(parsed.program.StatementLineMap, (Lines{"2", "3", "3", "6"}));
    // A symbol takes two lines, its name and then a letter with a number: n5 for the constant 5,
    // a0 for the label.
    EXPECT_EQ(parsed.program.symbols.lines(), (Lines{"x", "n5", "start", "a0"}));
    EXPECT_TRUE(parsed.program.DebugRequested);
}

TEST(StatementList, AnOnlyCommentsProgramIsTheEndMarker)
{
    // Parsed directly, as statements() would strip the very marker this test looks for. Both
    // comment forms and a line of blanks leave no tokens.
    const Parsed parsed = parse({"rem a", "' b", "   "});
    ASSERT_TRUE(parsed.result.ok);
    EXPECT_EQ(parsed.program.TokenList, Lines{">E"});
}

TEST(StatementParser, RefusalsNameTheFirstTokenThatDoesNotFit)
{
    struct Case {
        // The offending statement must be the last line of its source, because the check below
        // expects the error there. Lines ahead of it, such as the first of the two loop: labels,
        // have to be valid.
        Lines source;
        // Messages are compared whole, down to the final full stop: a missing comma is "Expecting
        // [,]" for lookdown and pulsin but "Expecting [,]." for branch, read and write.
        std::string error;
    };
    // The message depends on how far parsing got. After > an = may still come, after < an =, < or
    // >, and after <> just an operand, so the three cases list different sets. Values can also be
    // refused by range: 300 does not fit pwm's byte operand, and $1FFFF (131071) exceeds $FFFF. A
    // line takes one label at its start, hence a: b: is refused.
    const Case cases[] = {
        {{"high portb, 3"}, "Expecting Constant [0 - 7]"},
        {{"high portb 8"}, "Constant value out of range. [0 - 7]"},
        {{"high portc 1"}, "Expecting [PortA or PortB]"},
        {{"high portb 1 2"}, "Expecting end of line or [:]."},
        {{"sleep"}, "Expecting constant or variable. [Bx, Wx, ...]"},
        {{"5 = b0"}, "Labels cannot begin with numbers."},
        {{"10 goto start"}, "Labels cannot begin with numbers."},
        {{"a: 5"}, "Labels cannot begin with numbers."},
        {{"a: b: high porta 0"}, "Expecting instruction or variable. [Bx, Wx]"},
        {{"loop:", "loop:"}, "Duplicate address label."},
        {{"symbol x = 5", "symbol x = 6"}, "Duplicate label."},
        {{"symbol high = 5"}, "Expecting undefined label."},
        {{"symbol y 5"}, "Expecting [=]."},
        {{"symbol y = porta2"}, "Expecting constant or variable. [X, Bx, or Constant.]"},
        {{"next bit2"}, "Expecting [:], or optional variable [Bx or Wx]"},
        {{"if b0 = 1"}, "Expecting [and], [or], or [then]."},
        {{"if b0 ! 1 then x"}, "Expecting operator."},
        {{"if bit0 = 1 then x"}, "Expecting variable. [Bx or Wx]"},
        {{"if b0 > porta then x"}, "Expecting [=], constant or variable. [X, Bx, Wx, ...]"},
        {{"if b0 < porta then x"}, "Expecting [=], [<], [>], constant or variable. [X, Bx, Wx, ...]"},
        {{"if b0 <> porta then x"}, "Expecting constant or variable. [X, Bx, Wx, ...]"},
        {{"if b0 = 1 then 5"}, "Expecting address."},
        {{"pwm portb 1, 100, 50, 2"}, "Expecting end of line or [:]."},
        {{"pwm portb 1, 300, 50"}, "Expecting constant or variable. [0 - 255 or Bx]"},
        {{"button porta 0, 2, 255, 10, b2, pressed"}, "Expecting downstate. [0 or 1]"},
        {{"button porta 0, 0, 255, 10, w2, pressed"}, "Expecting variable. [Bx]"},
        {{"setupserial portb 0, portb 1, 16"}, "Constant value out of range. [0 - 15]"},
        {{"setupserial portb 0, portb 1, X2400"}, "Invalid BaudMode Symbol."},
        {{"b0 = $1FFFF"}, "Number out of range. [$FFFF]"},
        {{"b0 = b1 b2"}, "Expecting math operator or [:]."},
        {{"b0 5"}, "Expecting [=]."},
        {{"b0 = goto"}, "Expecting constant or variable. [X, Bx, Wx]"},
        {{"let 5 = 1"}, "Expecting variable. [Bx, Wx, ...]"},
        {{"for b0 = 1 until 5"}, "Expecting [to]."},
        {{"for b0 1 to 5"}, "Expecting [=]."},
        {{"for b0 = 1 to 5 by 1"}, "Expecting [Step] or [:]."},
        {{"for bit1 = 1 to 5"}, "Expecting variable. [Bx or Wx]"},
        {{"for b0 = porta to 5"}, "Expecting constant or variable. [X, Bx, Wx, ...]"},
        {{"for b0 = 1 to 5 step - porta"}, "Expecting constant or variable. [X, Bx, Wx, ...]"},
        {{"branch b0 (a)"}, "Expecting [,]."},
        {{"branch b0, a"}, "Expecting [(]."},
        {{"branch b0, (a b)"}, "Expecting [,] or [)]."},
        {{"branch b0, (, a)"}, "Expecting address."},
        {{"branch bit0, (a)"}, "Expecting constant or variable. [X, Bx or Wx]"},
        {{"lookdown b0, (1, 2) b1"}, "Expecting [,]"},
        {{"lookdown b0, (1, 2), w1"}, "Expecting variable. [Bx]"},
        {{"lookdown b0, (1, porta), b1"}, "Expecting constant, variable or string."},
        {{"lookup b0, (1), porta"}, "Expecting variable. [Bx or Wx]"},
        {{"lookup w0, (1), b1"}, "Expecting constant or variable. [0 - 255 or Bx]"},
        {{"pause b0"}, "Expecting Constant [0 - 65535]"},
        {{"pulsin portb 1, 2, b0"}, "Expecting state. [0 or 1]"},
        {{"pulsin portb 1 0, b0"}, "Expecting [,]"},
        {{"pulsout portb 1, porta"}, "Expecting constant or variable. [X, Bx or Wx]"},
        {{"read 1 b0"}, "Expecting [,]."},
        {{"write 1, 2, 3"}, "Expecting end of line or [:]."},
        {{"write 1"}, "Expecting [,]."},
        {{"serout 1"}, "Expecting [(]."},
        {{"serout (#300)"}, "Expecting constant or variable. [X, Bx]"},
        {{"serout (porta)"}, "Expecting constant or variable. [X, Bx, Wx, \"#\" or string]"},
        {{"serout (1 2)"}, "Expecting [,] or [)]."},
        {{"serin porta"}, "Expecting variable. [Bx or Wx]"},
        {{"serin b0 b1"}, "Expecting [,] or [:]."},
        {{"serin (porta)"}, "Expecting qualifier constant or variable. [X, Bx, Wx]"},
        {{"serin (1 2)"}, "Expecting [,] or [)]."},
        {{"serout (\"abc)"}, "Unterminated string"},
        {{"\"abc"}, "Unterminated string"},
        {{"serout (\"\")"}, "Missmatched text quotes."},
        {{"goto"}, "Expecting address."},
        {{"x y"}, "Expecting [:], end of line, address, instruction or variable."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.back());
        const Parsed parsed = parse(c.source);
        EXPECT_FALSE(parsed.result.ok);
        EXPECT_EQ(parsed.result.error, c.error);
        // Error lines count from zero, so a one-line source reports 0 and the second of two lines
        // reports 1.
        EXPECT_EQ(parsed.result.line, static_cast<int>(c.source.size()) - 1);
    }
}

TEST(StatementParser, NoteNamesNeedTheirFile)
{
    // The outcome depends on table and name. With nothing loaded even a valid note is refused for
    // the missing file; with two lines loaded g# has no value, so the file is to blame; b# is no
    // note, so the plain operand error comes instead.
    const NoteTable none;
    EXPECT_EQ(parse({"sound portb 1, (c, 10)"}, none).result.error, "Music note file has not been loaded.");
    EXPECT_EQ(parse({"sound portb 1, (g#, 10)"}, notesFrom("1\n2\n")).result.error, "Music note file has errors.");
    EXPECT_EQ(parse({"sound portb 1, (b#, 10)"}, notesFrom("1\n2\n")).result.error,
              "Expecting constant or variable. [0 - 255, Bx or Note]");
}

TEST(StatementParser, ALabelUsedBeforeItsDefinitionIsAnAddress)
{
    // The address is listed by its bare name although it is not known yet, and the definition as
    // the name after a colon.
    EXPECT_EQ(statements({"goto later", "later: end"}),
              (Lines{"0  def_instr", "6 Goto#0", "later", ":later", "0  def_instr", "3 end"}));
    // An address that is defined nowhere passes the parser; TableRunTest.cpp expects the code
    // generator to refuse such names in Branch and Button.
    EXPECT_TRUE(parse({"goto nowhere"}).result.ok);
    // A name alone on its line is a label, as the line ends in a colon.
    EXPECT_EQ(statements({"alone"}), Lines{":alone"});
}

} // namespace
