#include "NoteTable.h"

#include "platform/core/LineReader.h"

#include <charconv>

namespace kivolingo {

// The table's lines are the first 24 (a name and its value for each of the twelve notes); a longer or larger
// file costs no more memory than they do.
void NoteTable::load(std::istream& in)
{
    constexpr std::size_t kNoteLines = 24;
    constexpr std::size_t kLongestLine = 64;
    m_lines.clear();
    platform::LineReader reader(in, kLongestLine);
    std::string line;
    while (m_lines.size() < kNoteLines) {
        const platform::LineReader::Result got = reader.next(line);
        if (got == platform::LineReader::Result::End || got == platform::LineReader::Result::Failed) {
            break;
        }
        // A cut line is no number, so its value reads as an error.
        m_lines.push_back(got == platform::LineReader::Result::LongLine ? std::string("?") : line);
    }
    m_loaded = true;
}

void NoteTable::unload()
{
    m_lines.clear();
    m_loaded = false;
}

int NoteTable::ConvertToSoundNote(const std::string& token, std::string& error) const
{
    // Lines of note.dat, counted from 0, for A..G and the sharps A#, C#, D#, F#, G#: a name line stands before each.
    constexpr int kNaturals[] = {1, 5, 7, 11, 15, 17, 21};
    const auto letter = [&] { return static_cast<char>(token[0] | 0x20); };
    if (token.size() == 1 && letter() >= 'a' && letter() <= 'g') {
        return GetSoundList(kNaturals[letter() - 'a'], error);
    }
    if (token.size() == 2 && token[1] == '#') {
        switch (letter()) {
        case 'a':
            return GetSoundList(3, error);
        case 'c':
            return GetSoundList(9, error);
        case 'd':
            return GetSoundList(13, error);
        case 'f':
            return GetSoundList(19, error);
        case 'g':
            return GetSoundList(23, error);
        default:
            break;
        }
    }
    return -1;
}

int NoteTable::GetSoundList(std::size_t line, std::string& error) const
{
    if (!m_loaded) {
        error = "Music note file has not been loaded.";
        return -1;
    }
    error = "Music note file has errors.";
    if (line >= m_lines.size()) {
        return -1;
    }
    const std::string& text = m_lines[line];
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size() || value < 0) {
        return -1;
    }
    return value;
}

} // namespace kivolingo
