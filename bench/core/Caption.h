#pragma once

#include <string>

namespace kivobench {

// The main window's caption: "KivoBench    ", the list file part and the circuit part (each at most 40
// characters), and the run state's tag.
// A file name without folder, cut before its first ".".
std::string DeleteExtension(const std::string& path);

class Caption {
public:
    enum class Tag { None, Running, Paused, SingleStep };

    void setListFile(const std::string& path);
    void setCircuitFile(const std::string& path);
    void clearCircuitFile() { m_circuitPart.clear(); }

    std::string base() const { return "KivoBench    " + m_listPart + m_circuitPart; }
    std::string withTag(Tag tag) const;
    // SLEEP replaces the whole caption until the chip wakes.
    static std::string sleeping() { return "KivoBench    SLEEP"; }

private:
    // The lead, the name, four blanks after it, cut to 40 characters.
    static std::string part(const std::string& lead, const std::string& name);

    std::string m_listPart;
    std::string m_circuitPart;
};

} // namespace kivobench
