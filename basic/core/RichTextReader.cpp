/*
 * Extracts plain UTF-8 text from a rich-text document in one pass without recursion. A cursor
 * moves through the bytes while a stack of groups carries the settings that end with a closing
 * brace. Plain bytes, escapes and control words that stand for characters all end in addText,
 * which drops them inside skipped groups. Parsing continues in such groups so that their braces
 * still balance. A failing step stores its message and returns false up to read, which then hands
 * back the error without the text.
 */
#include "RichTextReader.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace kivolingo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Control words that open a group without body text. Meeting one marks the current group skipped,
// and groups nested in it inherit the mark.
constexpr std::array kSkippedDestinations = {"fonttbl",      "colortbl",
                                             "stylesheet",   "info",
                                             "pict",         "object",
                                             "fldinst",      "themedata",
                                             "header",       "footer",
                                             "headerl",      "headerr",
                                             "headerf",      "footerl",
                                             "footerr",      "footerf",
                                             "footnote",     "annotation",
                                             "listtable",    "listoverridetable",
                                             "rsidtbl",      "generator",
                                             "xmlnstbl",     "datastore",
                                             "latentstyles", "colorschememapping",
                                             "filetbl",      "revtbl"};

// Bounds the group stack: with 512 groups open, another opening brace fails the document.
constexpr std::size_t kDeepestGroup = 512;

struct Group {
    bool skipped = false;
    int fallbackChars = 1; // characters after \uN that stand in for readers without Unicode
};

// Keeps a reference to the document, so the string must outlive the reader. The cursor and the
// collected text are not reset, so one reader serves one read.
class Reader {
public:
    explicit Reader(const std::string& document) : m_in(document) {}

    RichText read()
    {
        RichText result;
        while (m_at < m_in.size()) {
            if (!step()) {
                result.error = m_error;
                return result;
            }
            // Closing the outermost group empties the stack and ends the read; whatever follows it
            // is not looked at.
            if (m_groups.empty()) {
                result.ok = true;
                result.text = m_text;
                return result;
            }
        }
        result.error = "the document ends before its last group closes";
        return result;
    }

private:
    bool fail(const char* message)
    {
        m_error = message;
        return false;
    }

    bool step()
    {
        const char c = m_in[m_at++];
        switch (c) {
        case '{':
            if (m_groups.size() >= kDeepestGroup) {
                return fail("its groups nest too deeply");
            }
            // The copy lets a nested group inherit skipping and the fallback count, and popping it
            // brings the parent's values back.
            m_groups.push_back(m_groups.empty() ? Group{} : m_groups.back());
            return true;
        case '}':
            if (m_groups.empty()) {
                return fail("a group closes that was never opened");
            }
            m_groups.pop_back();
            return true;
        case '\\':
            return controlSymbol();
        // Raw line breaks only wrap the source; breaks in the text come from control words or an
        // escaped line end.
        case '\r':
        case '\n':
            return true;
        default:
            if (m_groups.empty()) {
                return fail("text stands outside the document's group");
            }
            addText(windows1252(static_cast<unsigned char>(c)));
            return true;
        }
    }

    bool controlSymbol()
    {
        if (m_at >= m_in.size()) {
            return fail("it ends inside a control word");
        }
        const char c = m_in[m_at++];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // The letter belongs to the word, so the cursor steps back for controlWord to read it.
            --m_at;
            return controlWord();
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            addText(static_cast<unsigned char>(c));
            return true;
        case '\'':
            return hexByte();
        case '*':
            if (!m_groups.empty()) {
                m_groups.back().skipped = true;
            }
            return true;
        case '~':
            addText(0xA0);
            return true;
        case '_':
            addText('-');
            return true;
        case '\r':
        case '\n':
            // For a backslash before CR LF, the CR adds the break here and step drops the LF, so
            // one break results.
            addText('\n');
            return true;
        default:
            return true;
        }
    }

    bool hexByte()
    {
        // Both digits must exist before either is read. For \'e9 they give 14 * 16 + 9 = 233,
        // which is é in Windows-1252.
        if (m_at + 2 > m_in.size()) {
            return fail("it ends inside a character escape");
        }
        const auto digit = [](char d) {
            return d >= '0' && d <= '9'   ? d - '0'
                   : d >= 'a' && d <= 'f' ? d - 'a' + 10
                   : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                          : -1;
        };
        const int high = digit(m_in[m_at]);
        const int low = digit(m_in[m_at + 1]);
        if (high < 0 || low < 0) {
            return fail("a character escape has no hex digits");
        }
        m_at += 2;
        addText(windows1252(static_cast<unsigned char>(high * 16 + low)));
        return true;
    }

    bool controlWord()
    {
        const std::size_t start = m_at;
        while (m_at < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_at])) && m_at - start < 32) {
            ++m_at;
        }
        const std::string word = m_in.substr(start, m_at - start);
        const std::size_t numberStart = m_at;
        if (m_at < m_in.size() && m_in[m_at] == '-') {
            ++m_at;
        }
        while (m_at < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_at])) && m_at - numberStart < 10) {
            ++m_at;
        }
        // A minus sign without digits after it does not count as a number.
        const bool hasNumber = m_at > numberStart && std::isdigit(static_cast<unsigned char>(m_in[m_at - 1]));
        const long number = hasNumber ? std::strtol(m_in.c_str() + numberStart, nullptr, 10) : 0;
        // One space after a control word is its delimiter and is swallowed; a second one is text.
        if (m_at < m_in.size() && m_in[m_at] == ' ') {
            ++m_at;
        }
        return applyWord(word, hasNumber, number);
    }

    bool applyWord(const std::string& word, bool hasNumber, long number)
    {
        if (m_groups.empty()) {
            return fail("a control word stands outside the document's group");
        }
        for (const char* destination : kSkippedDestinations) {
            if (word == destination) {
                m_groups.back().skipped = true;
                return true;
            }
        }
        if (word == "par" || word == "line") {
            addText('\n');
        } else if (word == "tab") {
            addText('\t');
        } else if (word == "uc" && hasNumber) {
            // The count belongs to the current group, so it lapses when the group closes.
            m_groups.back().fallbackChars = static_cast<int>(std::clamp(number, 0L, 8L));
        } else if (word == "u" && hasNumber) {
            addUnit(static_cast<char16_t>(number < 0 ? number + 65536 : number));
            skipFallback();
        } else if (word == "bin" && hasNumber) {
            // The bytes are jumped over unparsed, since a brace or backslash among them would
            // upset the group stack. The length is checked against what is left so that the cursor
            // stays inside the document.
            if (number < 0 || static_cast<std::size_t>(number) > m_in.size() - m_at) {
                return fail("its binary data runs past the end");
            }
            m_at += static_cast<std::size_t>(number);
        } else if (word == "emdash") {
            addText(0x2014);
        } else if (word == "endash") {
            addText(0x2013);
        } else if (word == "lquote") {
            addText(0x2018);
        } else if (word == "rquote") {
            addText(0x2019);
        } else if (word == "ldblquote") {
            addText(0x201C);
        } else if (word == "rdblquote") {
            addText(0x201D);
        } else if (word == "bullet") {
            addText(0x2022);
        }
        return true;
    }

    // The characters after \uN that only readers without Unicode show; an escape or a group ends them early.
    void skipFallback()
    {
        for (int left = m_groups.back().fallbackChars; left > 0 && m_at < m_in.size(); --left) {
            const char c = m_in[m_at];
            if (c == '{' || c == '}') {
                return;
            }
            if (c == '\\') {
                if (m_at + 1 < m_in.size() && m_in[m_at + 1] == '\'') {
                    // An escape such as \'80 is four bytes long but counts as one fallback
                    // character. The minimum keeps a truncated one from moving the cursor past the
                    // end.
                    m_at = std::min(m_in.size(), m_at + 4);
                    continue;
                }
                return;
            }
            ++m_at;
        }
    }

    // A surrogate half without its partner is no character: it stands as U+FFFD, so the text stays UTF-8.
    void addUnit(char16_t unit)
    {
        const bool low = unit >= 0xDC00 && unit < 0xE000;
        if (m_highSurrogate && low) {
            // For 0xD83D and 0xDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t point = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
            // Cleared before addText, which would otherwise take the half for a lone one and put
            // U+FFFD in front.
            m_highSurrogate = 0;
            addText(point);
        } else if (unit >= 0xD800 && unit < 0xDC00) {
            endLoneHalf();
            m_highSurrogate = unit;
        } else {
            addText(low ? kReplacement : unit);
        }
    }

    void endLoneHalf()
    {
        if (m_highSurrogate) {
            // Cleared first because addText calls back into this function; a half still set would
            // recurse without end.
            m_highSurrogate = 0;
            addText(kReplacement);
        }
    }

    void addText(char32_t point)
    {
        endLoneHalf();
        if (!m_groups.back().skipped) {
            appendUtf8(m_text, point);
        }
    }

    const std::string& m_in;
    std::size_t m_at = 0;
    std::vector<Group> m_groups;
    std::string m_text;
    std::string m_error;
    // The high half waiting for its partner; 0 means none, as no surrogate has that value.
    char16_t m_highSurrogate = 0;
};

} // namespace

RichText readRichText(const std::string& document)
{
    return Reader(document).read();
}

} // namespace kivolingo
