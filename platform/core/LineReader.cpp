/*
 * Splits a stream into lines of bounded length, taking characters straight from its buffer, and
 * supplies the wording for file errors. Each successful call consumes a line through its '\n' even
 * when the text is cut, so the next call starts on a new line. Reading the buffer directly
 * bypasses the stream's own bookkeeping, so the state flags are set by hand.
 */
#include "LineReader.h"

#include <cstring>

namespace platform {

LineReader::LineReader(std::istream& in, std::size_t maxLength) : m_in(in), m_maxLength(maxLength) {}

LineReader::Result LineReader::next(std::string& line)
{
    line.clear();
    std::streambuf* buffer = m_in.rdbuf();
    // Once eofbit is set, good() is false and further calls give End; only badbit gives Failed.
    if (!buffer || !m_in.good()) {
        return m_in.bad() ? Result::Failed : Result::End;
    }
    bool any = false;
    bool cut = false;
    bool pendingReturn = false; // a '\r' is dropped only when '\n' follows it
    try {
        for (int c = buffer->sbumpc();; c = buffer->sbumpc()) {
            if (c == std::char_traits<char>::eof()) {
                m_in.setstate(std::ios::eofbit);
                break;
            }
            // Set for '\n' as well, so an empty line counts as a line, while input that ends at
            // once gives End.
            any = true;
            if (c == '\n') {
                break;
            }
            // The held '\r' was not part of a line end, so it is stored before c: "a\r\r\n" yields
            // "a\r".
            if (pendingReturn) {
                pendingReturn = false;
                if (line.size() < m_maxLength) {
                    line.push_back('\r');
                } else {
                    cut = true;
                }
            }
            if (c == '\r') {
                pendingReturn = true;
            } else if (line.size() < m_maxLength) {
                line.push_back(static_cast<char>(c));
            } else {
                // Characters past the limit are consumed but not stored: with a limit of 3,
                // "abcde\n" gives "abc" and LongLine.
                cut = true;
            }
        }
    } catch (...) {
        // badbit makes later calls report Failed too.
        m_in.setstate(std::ios::badbit);
        return Result::Failed;
    }
    if (!any) {
        return Result::End;
    }
    ++m_lineNumber;
    return cut ? Result::LongLine : Result::Line;
}

std::string fileLineError(const std::string& fileName, int line, const std::string& problem)
{
    return fileName + ", line " + std::to_string(line) + ": " + problem;
}

std::string lineTooLongProblem(std::size_t maxLength)
{
    return "line too long (more than " + std::to_string(maxLength) + " characters)";
}

std::string readFailedProblem()
{
    return "the file could not be read";
}

std::string cannotOpenMessage(const std::string& fileName, int errorNumber)
{
    return "Cannot open the file " + fileName + ": " + std::strerror(errorNumber) + ".";
}

std::string cannotReadMessage(const std::string& fileName)
{
    return "Cannot read the file " + fileName + ".";
}

} // namespace platform
