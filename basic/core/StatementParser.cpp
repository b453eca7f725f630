/*
 * Turns the tokens of one source line into lines of the statement list by means of a state
 * machine. BuildCode() runs one state per step: Accept moves on to the next token, Pass offers the
 * same token to the state now set, and Refuse ends the line with the message in m_error. A keyword
 * takes its first state from kStarts, and m_returnState remembers where a shared operand state
 * goes on. Labels enter the symbol list as they are met, so later tokens are classified against
 * them.
 */
#include "StatementParser.h"

#include "ReservedLabels.h"
#include "TextRules.h"

namespace kivolingo {
namespace {

struct KeywordStart {
    const char* header; // statement code and name; empty for Let and Symbol, which have none
    bool lineInHeader;  // the editor line follows "#"
    // False for Debug, SetSerial and Symbol, which add nothing to StatementLineMap.
    bool lineMapEntry;
    int next;
    // Lets keywords share a first state: For, If and Random all start at 17 but have 42, 37 and 1
    // here.
    int returnState;
};

// Indexed by Keyword.
constexpr KeywordStart kStarts[] = {
    {"0 Branch#", true, true, 73, 12},   {"1 Button#", true, true, 84, 93}, {"2 Debug#", true, false, 1, 0},
    {"3 end", false, true, 1, 0},        {"4 For#", true, true, 17, 42},    {"5 Gosub#", true, true, 10, 1},
    {"6 Goto#", true, true, 10, 1},      {"7 High#", true, true, 91, 0},    {"8 If#", true, true, 17, 37},
    {"9 Input#", true, true, 91, 0},     {"", false, true, 9, 3},           {"10 LookDown", false, true, 73, 23},
    {"11 LookUp", false, true, 78, 79},  {"12 Low#", true, true, 91, 0},    {"13 Next#", true, true, 48, 0},
    {"14 Output#", true, true, 91, 0},   {"15 Pause", false, true, 76, 1},  {"16 Pulsin#", true, true, 84, 87},
    {"17 Pulsout#", true, true, 84, 71}, {"18 PWM#", true, true, 84, 89},   {"19 Random", false, true, 17, 1},
    {"20 Read", false, true, 11, 22},    {"21 Return", false, true, 1, 0},  {"22 Reverse#", true, true, 91, 0},
    {"23 Serin#", true, true, 64, 0},    {"24 Serout#", true, true, 57, 0}, {"25 SetSerial#", true, false, 84, 97},
    {"26 Sleep", false, true, 11, 1},    {"27 Sound#", true, true, 84, 32}, {"", false, false, 6, 0},
    {"28 Toggle#", true, true, 91, 0},   {"29 Write", false, true, 11, 21},
};
// Catches a missing or extra row, not a wrong order. The row number is not the statement code:
// after Let the codes run one behind the rows, after Symbol two behind, so Toggle is row 30 with
// code 28.
static_assert(std::size(kStarts) == kKeywords.size());

} // namespace

bool StatementParser::BuildCode(const std::vector<std::string>& tokens, int sourceLine)
{
    // Position, state and string run start afresh for each line. m_openFors is left alone, so a
    // For stays open across lines until its Next.
    m_tokens = &tokens;
    m_sourceLine = sourceLine;
    m_tokenIndex = 0;
    m_parseState = 0;
    m_stringRunLength = 0;
    while (m_tokenIndex < tokens.size()) {
        const Outcome outcome = runState();
        if (outcome == Outcome::Refuse) {
            return false;
        }
        if (outcome == Outcome::Accept) {
            ++m_tokenIndex;
        }
    }
    return true;
}

void StatementParser::BuildInstruction(int keyword)
{
    const KeywordStart& start = kStarts[keyword];
    if (*start.header) {
        emit("0  def_instr");
        emit(start.header + (start.lineInHeader ? std::to_string(m_sourceLine) : std::string{}));
    }
    if (start.lineMapEntry) {
        addLineMapEntry();
    }
    m_parseState = start.next;
    m_returnState = start.returnState;
    switch (keyword) {
    case kwBranch:
        m_addressCount = 0;
        break;
    case kwButton:
    case kwPwm:
    case kwWrite:
        m_itemCount = 2;
        break;
    case kwRead:
        m_itemCount = 1;
        break;
    case kwDebugMode:
        m_program.DebugRequested = true;
        break;
    case kwLookdown:
    case kwLookup:
        m_itemCount = 0;
        // The place right behind the header, kept as an index because the list goes on growing.
        // ExecuteLookUp() expects the result variable there, ahead of offset, count and values.
        m_resultInsertAt = listEnd();
        break;
    case kwRandom:
        m_program.RandomUsed = true;
        break;
    case kwSound:
        m_itemCount = 0;
        m_program.NoteNamesAllowed = true;
        break;
    default:
        break;
    }
}

StatementParser::Outcome StatementParser::runState()
{
    switch (m_parseState) {
    case 0:
        return startOfStatement(false);
    case 1:
        if (token() != ":") {
            return refuse("Expecting end of line or [:].");
        }
        // Ends the string run; otherwise a string in the next statement would add to the length
        // line of this one.
        m_stringRunLength = 0;
        return go(0);
    case 2:
        return startOfStatement(true);
    default:
        break;
    }
    const int state = m_parseState;
    // Lists own states 23 to 36 and 57 to 83, ports 84 and up. The rest, 3 to 22 and 37 to 56,
    // falls to operandStates().
    if ((state >= 23 && state <= 36) || (state >= 57 && state <= 83)) {
        return listStates();
    }
    return state >= 84 ? portStates() : operandStates();
}

// States 0 and 2: a label, an assignment or a keyword; after a label only the last two.
StatementParser::Outcome StatementParser::startOfStatement(bool afterLabel)
{
    if (startsWithDigit(token())) {
        return refuse("Labels cannot begin with numbers.");
    }
    if (afterLabel && token() == ":") {
        return Outcome::Accept;
    }
    // Set before classify(), which is handed m_error too; the bare Refuse at the end reports
    // whichever message then stands. m_error is therefore filled even for accepted statements and
    // means something only after BuildCode() returned false.
    m_error = afterLabel ? "Expecting instruction or variable. [Bx, Wx]"
                         : "Expecting [:], end of line, address, instruction or variable.";
    const Classified c = classify();
    // An unterminated string is no label: the classifier's refusal stands.
    if (!afterLabel && c.tokenClass == classUnknown && token()[0] != '"' && nextTokenIs(":")) {
        const std::string name = lowerCase(token());
        if (isReservedLabel(name)) {
            m_error = "Label [" + name + "] is a name the PIC code uses already; choose another.";
            return Outcome::Refuse;
        }
        // The two adds must stay together and in this order: SymbolList::find() steps through the
        // lines in pairs.
        m_program.symbols.add(name);
        m_program.symbols.add("a0");
        emit(":" + name);
        // Steps over the name; the Accept from go(2) then steps over the colon.
        ++m_tokenIndex;
        return go(2);
    }
    if (!afterLabel && c.tokenClass == classLabel) {
        return refuse("Duplicate address label.");
    }
    // An assignment without Let. BuildInstruction() is not run for it, so the line map entry is
    // added here.
    if (c.isVariable()) {
        emit("1  Recip");
        writeVariable(c);
        addLineMapEntry();
        return go(3);
    }
    if (c.tokenClass == classKeyword) {
        BuildInstruction(c.value);
        return Outcome::Accept;
    }
    if (!afterLabel && c.tokenClass == classColon) {
        // A colon with nothing before it is an empty statement; the state stays 0.
        return Outcome::Accept;
    }
    return Outcome::Refuse;
}

bool StatementParser::nextTokenIs(const std::string& text) const
{
    return m_tokenIndex + 1 < m_tokens->size() && (*m_tokens)[m_tokenIndex + 1] == text;
}

bool StatementParser::tokenIsAnyCase(const char* text) const
{
    return lowerCase(token()) == text;
}

Classified StatementParser::classify()
{
    return DecypherExColonAddInsVar(token(), m_program.symbols, m_error);
}

StatementParser::Outcome StatementParser::refuse(const char* message)
{
    m_error = message;
    return Outcome::Refuse;
}

StatementParser::Outcome StatementParser::go(int state)
{
    m_parseState = state;
    return Outcome::Accept;
}

StatementParser::Outcome StatementParser::goWithReturn(int state, int returnState)
{
    m_returnState = returnState;
    return go(state);
}

// Lines from this position on move down by one. A saved index such as m_stringRunLine that lies at
// or behind it then points one line too early.
void StatementParser::insertLine(std::size_t at, const std::string& line)
{
    auto& list = m_program.TokenList;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), line);
}

void StatementParser::WriteVarTypeToList(OperandKind kind)
{
    const int type = typeNumber(kind);
    static const char* const kTypeLines[] = {"2  def_cbyte", "3  def_cword", "4  def_vbyte", "5  def_vword",
                                             "6  def_bitx",  "7  def_pinx",  "8  def_dirx",  "9  def_port",
                                             "10  def_pins", "11  def_dirs"};
    // Type 2 is the first entry of the table, hence the offset; a kind outside 2 to 11 writes no
    // line.
    if (type >= 2 && type <= 11) {
        emit(kTypeLines[type - 2]);
    }
}

// A byte takes two lines and a word three, high byte first: 1000 becomes "3  def_cword", "3  1000"
// and "232", as 3 * 256 + 232 = 1000. Readers must go by the type line to know how many lines
// follow.
void StatementParser::writeConstant(int value)
{
    if (value < 256) {
        emit("2  def_cbyte");
        emit(std::to_string(value) + "  " + token());
        return;
    }
    emit("3  def_cword");
    emit(std::to_string(value / 256) + "  " + token());
    emit(std::to_string(value % 256));
}

void StatementParser::writeVariable(const Classified& c)
{
    WriteVarTypeToList(c.type);
    emit(std::to_string(c.value) + "  " + token());
}

// Takes constants and byte or word variables only. False means nothing was written, so the caller
// can still refuse the token.
bool StatementParser::SetAVariableConstant(const Classified& c)
{
    if (c.isConstant()) {
        writeConstant(c.value);
        return true;
    }
    if (c.isByteOrWord()) {
        writeVariable(c);
        return true;
    }
    return false;
}

// Wider than SetAVariableConstant(): every kind of variable passes.
bool StatementParser::writeAnyOperand(const Classified& c)
{
    if (c.isConstant()) {
        writeConstant(c.value);
        return true;
    }
    if (c.isVariable()) {
        writeVariable(c);
        return true;
    }
    return false;
}

// Strings that follow each other in a list share one "def_string" line and one summed length.
void StatementParser::writeStringRun(const std::string& text)
{
    const int length = static_cast<int>(text.size());
    if (m_stringRunLength == 0) {
        emit("12  def_string");
        // Taken before the emit, so it is the index of the length line itself. "ab" followed by
        // "c" first writes "2  length" there and later turns it into "3  length".
        m_stringRunLine = listEnd();
        emit(std::to_string(length) + "  length");
        m_stringRunLength = length;
    } else {
        m_stringRunLength += length;
        m_program.TokenList[m_stringRunLine] = std::to_string(m_stringRunLength) + "  length";
    }
    for (char c : text) {
        // Without the cast a UTF-8 byte such as 0xE9 would come out as -23 where char is signed.
        emit(std::to_string(static_cast<unsigned char>(c)) + "  " + std::string(1, c));
    }
}

void StatementParser::addLineMapEntry()
{
    m_program.StatementLineMap.push_back(std::to_string(m_sourceLine));
}

} // namespace kivolingo
