/*
 * Converts between the editor's text and the bytes of a source file, in both directions. Saving
 * wraps the text in a fixed rich-text header and escapes it character by character; loading reads
 * the bytes whole and chooses between rich text and plain text by their first characters. The two
 * directions agree on one point that must stay paired: the writer ends the last line with a
 * paragraph mark, and the reader drops one final line end.
 */
#include "KlsFile.h"

#include "RichTextReader.h"
#include "Utf8.h"

#include <fstream>
#include <sstream>

namespace kivolingo {
namespace {

// Both "\r\n" and a lone "\r" become one '\n'. A single final line end is dropped because it
// closes the last line instead of opening an empty one: "a\r\nb\r\n" gives "a\nb".
std::string plainTextLines(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            text += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            text += bytes[i];
        }
    }
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

} // namespace

std::string writeKlsDocument(const std::string& text)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
                      "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\pard\\f0\\fs20\\cf1 ";
    for (char32_t point : decodeUtf8(text)) {
        switch (point) {
        case '\n':
            out += "\\par\r\n";
            break;
        case '\t':
            // The blank ends the control word and is not part of the text; without it a following
            // letter would be read as part of the name.
            out += "\\tab ";
            break;
        case '\\':
        case '{':
        case '}':
            out += '\\';
            out += static_cast<char>(point);
            break;
        default:
            if (point >= 0x20 && point < 0x80) {
                out += static_cast<char>(point);
            } else if (point < 0x10000) {
                out += "\\u" + std::to_string(static_cast<std::int16_t>(point)) + "?";
            } else {
                // Outside the basic plane: a surrogate pair, as rich text counts in 16-bit units.
                const char32_t v = point - 0x10000;
                out += "\\u" + std::to_string(static_cast<std::int16_t>(0xD800 + (v >> 10))) + "?";
                out += "\\u" + std::to_string(static_cast<std::int16_t>(0xDC00 + (v & 0x3FF))) + "?";
            }
        }
    }
    out += "\\par\r\n}\r\n";
    return out;
}

KlsText readKlsDocument(const std::string& bytes, const std::string& fileName)
{
    std::string body = bytes;
    // The byte order mark has to go first, or it would hide the "{\rtf" that marks rich text.
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) {
        body.erase(0, 3);
    }
    KlsText result;
    if (body.rfind("{\\rtf", 0) != 0) {
        result.ok = true;
        // Plain text of another editor: UTF-8, or bytes of a single-byte code page taken as Latin-1.
        std::string text;
        // Decoding and encoding again makes the result UTF-8 whatever the bytes were.
        for (char32_t point : decodeUtf8(plainTextLines(body))) {
            appendUtf8(text, point);
        }
        result.text = text;
        return result;
    }
    const RichText rich = readRichText(body);
    if (!rich.ok) {
        result.error = "The file " + fileName + " is damaged and was not loaded: " + rich.error;
        return result;
    }
    result.ok = true;
    result.text = rich.text;
    if (!result.text.empty() && result.text.back() == '\n') {
        result.text.pop_back();
    }
    return result;
}

KlsText loadKlsFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in.is_open()) {
        bytes << in.rdbuf();
    }
    if (!in.is_open() || in.bad()) {
        KlsText result;
        result.error = "Cannot read the file " + path.string() + ".";
        return result;
    }
    return readKlsDocument(bytes.str(), path.string());
}

bool saveKlsFile(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << writeKlsDocument(text);
    // Closing writes out what is still buffered, so a full disk may show only here. The test comes
    // after it and also covers a file that did not open.
    out.close();
    if (!out) {
        error = "Cannot write the file " + path.string() + ".";
        return false;
    }
    return true;
}

} // namespace kivolingo
