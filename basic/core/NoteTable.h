#pragma once

#include <istream>
#include <string>
#include <vector>

namespace kivolingo {

// note.dat: the pitch constants of the Sound statement's note names, each on the line after its name.
class NoteTable {
public:
    void load(std::istream& in);
    void unload();
    bool loaded() const { return m_loaded; }

    // The value of a note name (A..G, or A#, C#, D#, F#, G#, any case), or -1. A token that is no note leaves
    // `error` alone; a note that cannot be looked up sets it.
    int ConvertToSoundNote(const std::string& token, std::string& error) const;

private:
    int GetSoundList(std::size_t line, std::string& error) const;
    bool m_loaded = false;
    std::vector<std::string> m_lines;
};

} // namespace kivolingo
