// The grammar positions after a statement's start: operands and conditions (3-48), lists (57-83), ports and
// pins with what follows them (84-98). "Before" messages are set before the token is classified, so that a
// refusal of the classifier's own (a number out of range) is the one shown.
#include "Lexer.h"
#include "StatementParser.h"
#include "TextRules.h"

namespace kivolingo {
namespace {

constexpr int kForEqualsState = 42; // where For goes after its counter
constexpr const char* kStepZero = "[Step] 0 never ends the loop.";

} // namespace

// A byte counter steps by the low byte of a constant word.
bool StatementParser::stepsByZero(const Classified& step) const
{
    // The innermost open For is the one being parsed, since state 17 pushed it before its Step is
    // reached. A step of 256 is therefore refused for a byte counter, whose low byte would be 0,
    // but accepted for a word counter.
    const bool byteCounter = !m_openFors.empty() && m_openFors.back().type == OperandKind::Byte;
    return step.isConstant() && (step.value == 0 || (byteCounter && step.value % 256 == 0));
}

void StatementParser::closeFor()
{
    if (!m_openFors.empty()) {
        m_openFors.pop_back();
    }
}

// Handles the current token for the state in m_parseState and names the next state or refuses.
// States shared by several statements go on to m_returnState, a single slot, so one shared state
// can't call another without giving up its own return. m_error is filled in on successful paths
// too, so it means something only together with Refuse.
StatementParser::Outcome StatementParser::operandStates()
{
    const auto expect = [&](const char* text, int next, const char* message) {
        return token() == text ? go(next) : refuse(message);
    };
    switch (m_parseState) {
    case 3:
        return expect("=", 4, "Expecting [=].");
    case 4: {
        m_error = "Expecting constant or variable. [X, Bx, Wx]";
        const Classified c = classify();
        return writeAnyOperand(c) ? go(5) : Outcome::Refuse;
    }
    case 5: {
        // States 4 and 5 alternate, so operands and operators are written strictly from left to
        // right, without precedence; a ":" ends the expression.
        const std::string first = token();
        const int op = ScanForMathOperator(*m_tokens, m_tokenIndex);
        if (first == ":") {
            return go(0);
        }
        if (op < 0) {
            return refuse("Expecting math operator or [:].");
        }
        // The number identifies the operator. The text keeps just its first character, so ** and *
        // both read "math_op *" and differ only by number.
        emit(std::to_string(op) + "  math_op " + first.substr(0, 1));
        return go(4);
    }
    case 6: {
        m_error = "Expecting undefined label.";
        const Classified c = classify();
        if (c.tokenClass == classSymbolConstant) {
            return refuse("Duplicate label.");
        }
        // A string is refused by its opening quote, because only an unknown token can become a new
        // name.
        if (c.tokenClass != classUnknown || token()[0] == '"') {
            return Outcome::Refuse;
        }
        // The name and its value are two successive entries: a symbol x set to 10 adds "x" here
        // and "n10" in state 8. Nothing may be added between them.
        m_program.symbols.add(token());
        return go(7);
    }
    case 7:
        return expect("=", 8, "Expecting [=].");
    case 8: {
        m_error = "Expecting constant or variable. [X, Bx, or Constant.]";
        const Classified c = classify();
        if (c.isConstant()) {
            m_program.symbols.add("n" + std::to_string(c.value));
        } else if (c.isVariable()) {
            const int type = typeNumber(c.type);
            // The type is padded to two digits so that the value starts at a fixed place: type 4
            // with value 3 becomes "v043".
            m_program.symbols.add("v" + std::string(type < 10 ? "0" : "") + std::to_string(type) +
                                  std::to_string(c.value));
        } else {
            return Outcome::Refuse;
        }
        return go(1);
    }
    case 9: {
        const Classified c = classify();
        if (!c.isVariable()) {
            return refuse("Expecting variable. [Bx, Wx, ...]");
        }
        // This line marks the target of an expression, and CheckForDataEnd stops at it, so it has
        // to come before the variable.
        emit("1  Recip");
        writeVariable(c);
        return go(m_returnState);
    }
    case 10: {
        m_error = "Expecting address.";
        const Classified c = classify();
        // An unknown token passes as well as a known label, so a jump may name a label that is
        // defined further down.
        if (c.tokenClass != classUnknown && c.tokenClass != classLabel) {
            return Outcome::Refuse;
        }
        emit(token());
        return go(m_returnState);
    }
    case 11: {
        m_error = "Expecting constant or variable. [Bx, Wx, ...]";
        const Classified c = classify();
        return writeAnyOperand(c) ? go(m_returnState) : Outcome::Refuse;
    }
    case 12:
        return expect(",", 13, "Expecting [,].");
    case 13:
        if (token() != "(") {
            return refuse("Expecting [(].");
        }
        // The count stands before the addresses but is known only at the closing parenthesis, so
        // its place is remembered here and filled in by state 15.
        m_countInsertAt = listEnd();
        return go(14);
    case 14: {
        m_error = "Expecting address.";
        const Classified c = classify();
        // Punctuation may also classify as unknown, so the separators are excluded by name; this
        // refuses an empty entry such as (a,,b).
        if ((c.tokenClass != classUnknown && c.tokenClass != classLabel) || token() == "," || token() == ")") {
            return Outcome::Refuse;
        }
        emit(token());
        return go(15);
    }
    case 15:
        if (token() != ")" && token() != ",") {
            return refuse("Expecting [,] or [)].");
        }
        // Each address is counted at the separator after it, the last one at the closing
        // parenthesis, so (a, b) inserts "2  Addr Count".
        ++m_addressCount;
        if (token() == ",") {
            return go(14);
        }
        insertLine(m_countInsertAt, std::to_string(m_addressCount) + "  Addr Count");
        return go(1);
    case 17: {
        m_error = "Expecting variable. [Bx or Wx]";
        const Classified c = classify();
        if (!c.isByteOrWord()) {
            return Outcome::Refuse;
        }
        writeVariable(c);
        // Several statements read a variable through this state, but only For returns to state 42,
        // so only For opens a loop. The type and value identify the counter when Next is checked;
        // the name serves the error message.
        if (m_returnState == kForEqualsState) {
            m_openFors.push_back({c.type, c.value, lowerCase(token())});
        }
        return go(m_returnState);
    }
    case 21:
        // m_itemCount holds the items still due, including the one just read. With 2, the first
        // visit leaves 1 and wants a comma, the second leaves 0 and wants the statement's end.
        --m_itemCount;
        if (m_itemCount > 0) {
            return token() == "," ? goWithReturn(11, 21) : refuse("Expecting [,].");
        }
        return expect(":", 1, "Expecting end of line or [:].");
    case 22:
        if (token() != ",") {
            return refuse("Expecting [,].");
        }
        // Unlike state 21, a comma is needed after the last item too, because a byte or word
        // variable follows it.
        --m_itemCount;
        return m_itemCount > 0 ? goWithReturn(11, 22) : goWithReturn(17, 1);
    case 37: {
        m_error = "Expecting operator.";
        // The result isn't used; the call gives the classifier its chance to replace the message
        // with its own.
        classify();
        if (token() == "<") {
            return go(39);
        }
        // Two-character operators arrive as two tokens, so < and > wait in states 39 and 38 for
        // the second one. "=" is complete at once, which is why ">=" is accepted and "=>" is not.
        if (token() == "=") {
            emit("0  var_eq");
            return go(40);
        }
        return token() == ">" ? go(38) : Outcome::Refuse;
    }
    case 38: {
        m_error = "Expecting [=], constant or variable. [X, Bx, Wx, ...]";
        if (token() == "=") {
            emit("4  var_greq");
            return go(40);
        }
        // With no second operator character, this token is already the right-hand operand. Its
        // kind is checked before anything is emitted, then operator and operand are written
        // together and state 40 is passed over.
        const Classified c = classify();
        if (!c.isConstant() && !c.isByteOrWord()) {
            return Outcome::Refuse;
        }
        emit("2  var_gr");
        SetAVariableConstant(c);
        return go(41);
    }
    case 39: {
        m_error = "Expecting [=], [<], [>], constant or variable. [X, Bx, Wx, ...]";
        if (token() == "=") {
            emit("5  var_leeq");
            return go(40);
        }
        if (token() == ">") {
            emit("1  var_neq");
            return go(40);
        }
        const Classified c = classify();
        if (!c.isConstant() && !c.isByteOrWord()) {
            return Outcome::Refuse;
        }
        emit("3  var_le");
        SetAVariableConstant(c);
        return go(41);
    }
    // One reader serves the right side of a comparison (40), the start and limit of For (44) and
    // the size of a negative step (47); only the last must not be zero.
    case 40:
    case 44:
    case 47: {
        const Classified c = classify();
        if (m_parseState == 47 && stepsByZero(c)) {
            return refuse(kStepZero);
        }
        if (!SetAVariableConstant(c)) {
            return refuse("Expecting constant or variable. [X, Bx, Wx, ...]");
        }
        return go(m_parseState == 40 ? 41 : m_parseState == 44 ? m_returnState : 1);
    }
    case 41:
        if (tokenIsAnyCase("and") || tokenIsAnyCase("or")) {
            emit(tokenIsAnyCase("and") ? "7  var_and" : "6  var_or");
            // Another comparison starts with its variable in state 17 and then its operator in 37,
            // so conditions form a flat chain until "then".
            return goWithReturn(17, 37);
        }
        if (tokenIsAnyCase("then")) {
            emit("8  var_then");
            return goWithReturn(10, 1);
        }
        return refuse("Expecting [and], [or], or [then].");
    case 42:
        // For runs through 17, 42, 44, 43, 44 and 45: counter, "=", start, "to", limit, then Step
        // or the end. State 44 is used twice and told apart by its return state.
        return token() == "=" ? goWithReturn(44, 43) : refuse("Expecting [=].");
    case 43:
        return tokenIsAnyCase("to") ? goWithReturn(44, 45) : refuse("Expecting [to].");
    case 45:
        if (tokenIsAnyCase("step")) {
            return go(46);
        }
        if (token() == ":") {
            // Without Step, a step of +1 is written as if it had been typed, so the list holds a
            // step either way.
            emit("16  def_step+");
            emit("2  def_cbyte");
            emit("1  1");
            return go(1);
        }
        return refuse("Expecting [Step] or [:].");
    case 46: {
        if (token() == "-") {
            // The sign is kept in the operator line, and state 47 reads the size alone, so a step
            // of -2 is written as def_step- followed by 2.
            emit("17  def_step-");
            return go(47);
        }
        const Classified c = classify();
        if (!c.isConstant() && !c.isByteOrWord()) {
            return refuse("Expecting constant or variable. [X, Bx, Wx, ...]");
        }
        // This check comes before the first emit, so a refused step leaves no half-written step in
        // the list.
        if (stepsByZero(c)) {
            return refuse(kStepZero);
        }
        emit("16  def_step+");
        SetAVariableConstant(c);
        return go(1);
    }
    case 48: {
        // Next takes every counter For takes: any byte or word variable.
        m_error = "Expecting [:], or optional variable [Bx or Wx]";
        if (token() == ":") {
            closeFor();
            return go(1);
        }
        const Classified c = classify();
        if (!c.isByteOrWord()) {
            return Outcome::Refuse;
        }
        // Next closes the innermost For whatever it names: a different variable means the loops are crossed.
        if (!m_openFors.empty() && (m_openFors.back().type != c.type || m_openFors.back().value != c.value)) {
            m_error = "[Next] names another variable than its [For]. [" + m_openFors.back().name + "]";
            return Outcome::Refuse;
        }
        closeFor();
        return go(1);
    }
    default:
        return refuse("Expecting end of line or [:].");
    }
}

} // namespace kivolingo

namespace kivolingo {

// Handles the states of parenthesised lists. Their item counts, and in some statements the result
// variable, are known only after the items are written, so they are inserted afterwards at
// remembered positions.
StatementParser::Outcome StatementParser::listStates()
{
    switch (m_parseState) {
    case 23:
        return token() == "," ? go(24) : refuse("Expecting [,].");
    case 57:
        if (token() != "(") {
            return refuse("Expecting [(].");
        }
        // The count starts again here, and the position of its line is taken before the first item
        // is emitted.
        m_itemCount = 0;
        m_countInsertAt = listEnd();
        return go(58);
    case 58: {
        m_error = "Expecting constant or variable. [X, Bx, Wx, \"#\" or string]";
        if (token() == "#") {
            return go(59);
        }
        const Classified c = classify();
        if (c.isConstant()) {
            emit("25  def-nohatch");
            emit(c.value < 256 ? "2  def_cbyte" : "3  def_cword");
            emit(std::to_string(c.value) + "  " + token());
            ++m_itemCount;
        } else if (c.isByteOrWord()) {
            emit("25  def-nohatch");
            writeVariable(c);
            ++m_itemCount;
        } else if (c.tokenClass == classString) {
            // A string is spread into one item per character, three lines each: "ab" adds six
            // lines and raises the count by 2, while an empty string adds nothing.
            for (char ch : c.stringText) {
                emit("25  def-nohatch");
                emit("20  def_char");
                emit(std::string(1, ch) + "  " + std::string(1, ch));
                ++m_itemCount;
            }
        } else {
            return Outcome::Refuse;
        }
        return go(60);
    }
    case 59: {
        m_error = "Expecting constant or variable. [X, Bx]";
        const Classified c = classify();
        // After "#" only a byte fits: a constant up to 255 or a byte variable. The plain item in
        // state 58 takes words too.
        const bool byteConstant = c.isConstant() && c.value < 256;
        if (!byteConstant && !(c.isVariable() && c.type == OperandKind::Byte)) {
            return Outcome::Refuse;
        }
        emit("24  def-hatch");
        SetAVariableConstant(c);
        ++m_itemCount;
        return go(60);
    }
    case 60:
        if (token() == ",") {
            return go(58);
        }
        if (token() != ")") {
            return refuse("Expecting [,] or [)].");
        }
        insertLine(m_countInsertAt, std::to_string(m_itemCount) + "  Char Count");
        return go(1);
    case 64: {
        // The qualifier list is optional: with a parenthesis it is read by states 67 and 68, which
        // then join the variable list at 65; without one the first variable is read here.
        if (token() == "(") {
            emit("13  def_qual");
            return go(67);
        }
        const Classified c = classify();
        if (!c.isByteOrWord()) {
            return refuse("Expecting variable. [Bx or Wx]");
        }
        writeVariable(c);
        return go(65);
    }
    case 65:
        if (token() == ":") {
            emit("21  def_stop");
            return go(1);
        }
        return token() == "," ? go(66) : refuse("Expecting [,] or [:].");
    case 66: {
        const Classified c = classify();
        if (!c.isByteOrWord()) {
            return refuse("Expecting variable. [Bx or Wx]");
        }
        writeVariable(c);
        return go(65);
    }
    case 67:
    case 25: {
        // State 25 sets its message before classifying, so the classifier's own message can
        // survive; state 67 sets its message afterwards and replaces it.
        if (m_parseState == 25) {
            m_error = "Expecting constant, variable or string.";
        }
        Classified c = classify();
        if (c.tokenClass == classString) {
            // A string counts once per character, so "abc" raises the item count by 3.
            writeStringRun(c.stringText);
            m_itemCount += static_cast<int>(c.stringText.size());
        } else if (SetAVariableConstant(c)) {
            // Any item that isn't a string resets the run length, so strings on either side of it
            // don't count as one run.
            m_stringRunLength = 0;
            ++m_itemCount;
        } else {
            return m_parseState == 25 ? Outcome::Refuse
                                      : refuse("Expecting qualifier constant or variable. [X, Bx, Wx]");
        }
        return go(m_parseState == 25 ? m_returnState : 68);
    }
    case 68:
        if (token() == ",") {
            return go(67);
        }
        if (token() != ")") {
            return refuse("Expecting [,] or [)].");
        }
        // The stop line closes the qualifiers when variables follow. If ":" comes next, state 65
        // emits the stop itself, and writing it here as well would give two.
        if (!nextTokenIs(":")) {
            emit("21  def_stop");
        }
        return go(65);
    case 71:
    case 73: {
        m_error = "Expecting constant or variable. [X, Bx or Wx]";
        const Classified c = classify();
        if (!SetAVariableConstant(c)) {
            return Outcome::Refuse;
        }
        return go(m_parseState == 71 ? 1 : m_returnState);
    }
    case 76: {
        m_error = "Expecting Constant [0 - 65535]";
        const Classified c = classify();
        if (!c.isConstant()) {
            return Outcome::Refuse;
        }
        // The constant is split into its high and low byte without a type line: 1000 gives 3 and
        // then 232.
        emit(std::to_string(c.value / 256));
        emit(std::to_string(c.value % 256));
        return go(m_returnState);
    }
    case 77: {
        m_error = "Expecting variable. [Bx]";
        const Classified c = classify();
        if (!c.isVariable() || c.type != OperandKind::Byte) {
            return Outcome::Refuse;
        }
        // The result variable is written last in the source but belongs at a remembered earlier
        // place in the list. The insertion moves all later lines down, so the item count has to be
        // inserted before it, as state 26 does.
        insertLine(m_resultInsertAt, std::to_string(c.value) + "  " + token());
        return go(m_returnState);
    }
    case 78:
        return byteOperandOrNote();
    case 79:
        return token() == "," ? go(80) : refuse("Expecting [,].");
    case 80:
    case 24:
        if (token() != "(") {
            return refuse("Expecting [(].");
        }
        m_countInsertAt = listEnd();
        // Two statements share this list shape. States 80, 81 and 82 end in 83, which takes a byte
        // or word variable; 24, 26 and 27 end in 77, which takes only a byte variable.
        return goWithReturn(25, m_parseState == 80 ? 81 : 26);
    case 81:
    case 26:
        if (token() == ",") {
            // Returning to the state it came from keeps the two paths apart while both read their
            // items through state 25.
            return goWithReturn(25, m_parseState);
        }
        if (token() != ")") {
            return refuse("Expecting [,] or [)].");
        }
        insertLine(m_countInsertAt, std::to_string(m_itemCount) + "  Var Count");
        return go(m_parseState == 81 ? 82 : 27);
    case 82:
    case 27:
        return token() == "," ? goWithReturn(m_parseState == 82 ? 83 : 77, 1) : refuse("Expecting [,]");
    case 83: {
        m_error = "Expecting variable. [Bx or Wx]";
        const Classified c = classify();
        if (!c.isByteOrWord()) {
            return Outcome::Refuse;
        }
        insertLine(m_resultInsertAt, std::to_string(typeNumber(c.type)));
        // The value goes one place after the type; inserting both at the same position would
        // reverse them.
        insertLine(m_resultInsertAt + 1, std::to_string(c.value) + "  " + token());
        return go(m_returnState);
    }
    case 32:
        if (token() != "(") {
            return refuse("Expecting [(].");
        }
        m_countInsertAt = listEnd();
        return goWithReturn(78, 34);
    // Items come in pairs: state 34 demands the comma inside a pair, and state 36 counts the pair
    // once its second half is read. (50, 10, 60, 20) gives "2  Note Count", and an odd number of
    // items is refused.
    case 34:
        return token() == "," ? goWithReturn(78, 36) : refuse("Expecting [,].");
    case 36:
        ++m_itemCount;
        if (token() == ",") {
            return goWithReturn(78, 34);
        }
        if (token() != ")") {
            return refuse("Expecting [,] or [)].");
        }
        insertLine(m_countInsertAt, std::to_string(m_itemCount) + "  Note Count");
        return go(1);
    default:
        return refuse("Expecting end of line or [:].");
    }
}

// A constant byte, a byte variable or, once a Sound statement was parsed, a note name. A sharp reaches the
// parser as the letter and a "#" token; the two are read as one note.
StatementParser::Outcome StatementParser::byteOperandOrNote()
{
    m_error = m_program.NoteNamesAllowed ? "Expecting constant or variable. [0 - 255, Bx or Note]"
                                         : "Expecting constant or variable. [0 - 255 or Bx]";
    const Classified c = classify();
    // Constants and byte variables are tried first, so a symbol that has the name of a note is
    // taken as the symbol.
    if ((c.isConstant() && c.value < 256) || (c.isVariable() && c.type == OperandKind::Byte)) {
        SetAVariableConstant(c);
        return go(m_returnState);
    }
    if (!m_program.NoteNamesAllowed) {
        return Outcome::Refuse;
    }
    std::string name = token();
    const bool sharp = name.size() == 1 && nextTokenIs("#");
    if (sharp) {
        name += '#';
    }
    // A token that is no note leaves the message set above in place, while a failed lookup
    // replaces it with one about the note file.
    const int note = m_notes.ConvertToSoundNote(name, m_error);
    if (note < 0) {
        return Outcome::Refuse;
    }
    // A note is stored as an ordinary byte constant, with its name kept only as the text after the
    // number.
    emit("2  def_cbyte");
    emit(std::to_string(note) + "  " + name);
    if (sharp) {
        // The "#" is stepped over only once the note is accepted; until then it was merely looked
        // at.
        ++m_tokenIndex;
    }
    return go(m_returnState);
}

// Handles ports, pins and what follows them. Ports and pins are written as numbers with a tag, and
// shared operands are read by jumping to states of the other two groups.
StatementParser::Outcome StatementParser::portStates()
{
    const auto pin = [&](int next) {
        m_error = "Expecting Constant [0 - 7]";
        const Classified c = classify();
        if (!c.isConstant()) {
            return Outcome::Refuse;
        }
        if (c.value >= 8) {
            return refuse("Constant value out of range. [0 - 7]");
        }
        emit(std::to_string(c.value) + "  pin");
        return go(next);
    };
    const auto port = [&](int next) {
        if (tokenIsAnyCase("porta") || tokenIsAnyCase("portb")) {
            emit(tokenIsAnyCase("porta") ? "0  PortA" : "1  PortB");
            return go(next);
        }
        return refuse("Expecting [PortA or PortB]");
    };
    switch (m_parseState) {
    case 84:
        return port(85);
    case 85:
        return pin(86);
    case 86:
    case 88:
    case 95:
        if (token() != ",") {
            return refuse("Expecting [,]");
        }
        // State 86 ends the shared port and pin opening and returns to the statement that asked
        // for it. After 88 comes a byte or word variable, after 95 an address, and both then
        // finish in state 1.
        return m_parseState == 86 ? go(m_returnState) : goWithReturn(m_parseState == 88 ? 17 : 10, 1);
    case 87:
    case 93:
        if (token() != "0" && token() != "1") {
            return refuse(m_parseState == 87 ? "Expecting state. [0 or 1]" : "Expecting downstate. [0 or 1]");
        }
        emit(token() + (m_parseState == 87 ? "  State" : "  DState"));
        return go(m_parseState == 87 ? 88 : 94);
    case 89:
        // This state uses up no token: it only redirects, and Pass lets state 78 look at the same
        // one. Using go here would lose the first operand.
        m_parseState = 78;
        m_returnState = 90;
        return Outcome::Pass;
    case 90:
        // m_itemCount includes the operand just read, so it is lowered before deciding between
        // another comma and the end.
        --m_itemCount;
        if (m_itemCount > 0) {
            return token() == "," ? goWithReturn(78, 90) : refuse("Expecting [,]");
        }
        return token() == ":" ? go(1) : refuse("Expecting end of line or [:].");
    case 91:
        return port(92);
    case 92:
        return pin(1);
    case 94:
        if (token() != ",") {
            return refuse("Expecting [,]");
        }
        // Here the count is of operands still to come, so it is tested before being lowered. With
        // 2, two byte operands are read through state 78, and the third comma leads to the byte
        // variable of 96 and then the address.
        if (m_itemCount == 0) {
            return goWithReturn(96, 95);
        }
        --m_itemCount;
        return goWithReturn(78, 94);
    case 96: {
        m_error = "Expecting variable. [Bx]";
        const Classified c = classify();
        if (!c.isVariable() || c.type != OperandKind::Byte) {
            return Outcome::Refuse;
        }
        emit("4  def_vbyte");
        emit(std::to_string(c.value) + "  Def_VByte");
        return go(m_returnState);
    }
    case 97:
        // As in state 89, the token is handed on unused, so that state 84 sees the port name and
        // 98 follows the pin's comma.
        m_parseState = 84;
        m_returnState = 98;
        return Outcome::Pass;
    case 98: {
        const Classified c = classify();
        if (c.isConstant()) {
            if (c.value > 15) {
                return refuse("Constant value out of range. [0 - 15]");
            }
            emit(std::to_string(c.value) + "  BaudMode");
            return go(1);
        }
        // A token that is no constant is looked up by its spelling; a negative result means that
        // the name is not a known mode.
        const int mode = GetBaudConstant(token());
        if (mode < 0) {
            return refuse("Invalid BaudMode Symbol.");
        }
        emit(std::to_string(mode) + "  BaudMode");
        return go(1);
    }
    default:
        return refuse("Expecting end of line or [:].");
    }
}

} // namespace kivolingo
