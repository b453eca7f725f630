#pragma once

#include <filesystem>
#include <string>

namespace kivoburner {

// Where the program image came from, as the heading names it: the file loaded or the chip read. It also knows
// whether a file is loaded, whether the next file goes into the current data, and the folder the file dialogs
// open in.
class ImageSource {
public:
    // The heading's name for an image read from the chip.
    static constexpr const char* kChipReadName = "Read from chip";

    const std::string& name() const { return m_name; }
    bool fileLoaded() const { return m_fileLoaded; }
    bool inserting() const { return m_inserting; }
    const std::filesystem::path& folder() const { return m_folder; }

    void setFolder(const std::filesystem::path& folder) { m_folder = folder; }
    // Whether the next file is inserted into the current data instead of replacing it.
    void setInserting(bool inserting) { m_inserting = inserting; }
    void clearName() { m_name.clear(); }
    void nameTheChipsRead() { m_name = kChipReadName; }
    // The data no longer comes from a file: a new device, a new page, a read from the chip.
    void forgetFile() { m_fileLoaded = false; }

    // A file about to be read: its folder is where the dialogs open next; a replacing file drops the old name.
    void loading(const std::filesystem::path& file);
    // The file read into the image: it names the heading unless it was inserted under a name already shown.
    void loaded(const std::filesystem::path& file);

private:
    static constexpr std::size_t kNameLength = 20;

    std::string m_name;
    bool m_fileLoaded = false;
    bool m_inserting = false;
    std::filesystem::path m_folder;
};

} // namespace kivoburner
