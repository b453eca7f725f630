#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace platform {

// A text line is kept up to this many characters unless a reader asks for fewer; a file that holds more without a
// line end is skipped over, never held in memory.
inline constexpr std::size_t kDefaultMaxLineLength = 1024;

// Reads one line at a time from a stream, holding at most maxLength characters of it, so that a huge file without
// line ends costs no more memory than one line. "\n" and "\r\n" both end a line.
class LineReader {
public:
    enum class Result {
        Line,     // a whole line
        LongLine, // its first maxLength characters; the rest of that line is skipped
        End,      // no more lines
        Failed,   // the stream reported a read error
    };

    explicit LineReader(std::istream& in, std::size_t maxLength = kDefaultMaxLineLength);

    Result next(std::string& line);
    // Counting from 1: the line last returned (0 before the first).
    int lineNumber() const { return m_lineNumber; }
    std::size_t maxLength() const { return m_maxLength; }

private:
    std::istream& m_in;
    std::size_t m_maxLength;
    int m_lineNumber = 0;
};

// The suite's one wording for a fault in a file: "name, line 3: problem".
std::string fileLineError(const std::string& fileName, int line, const std::string& problem);
// "line too long (more than N characters)"
std::string lineTooLongProblem(std::size_t maxLength);
// "the file could not be read"
std::string readFailedProblem();
// "Cannot open the file NAME: reason."
std::string cannotOpenMessage(const std::string& fileName, int errorNumber);
// "Cannot read the file NAME." (a read error after the file was opened)
std::string cannotReadMessage(const std::string& fileName);

} // namespace platform
