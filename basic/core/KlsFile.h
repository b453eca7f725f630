#pragma once

#include <filesystem>
#include <string>

namespace kivolingo {

// A source file (.kls): the editor's text as a small rich-text document. Any rich-text file is read for its text
// (fonts, colours, pictures and other groups are passed over); a file that is not rich text is read as plain
// text, one editor line per text line. Texts are UTF-8, lines end in '\n'.
struct KlsText {
    bool ok = false;
    std::string error; // names the file and the fault
    std::string text;
};

std::string writeKlsDocument(const std::string& text);
KlsText readKlsDocument(const std::string& bytes, const std::string& fileName);

KlsText loadKlsFile(const std::filesystem::path& path);
// False with `error` set when the file cannot be written completely.
bool saveKlsFile(const std::filesystem::path& path, const std::string& text, std::string& error);

} // namespace kivolingo
