#pragma once

#include <filesystem>
#include <string>

namespace platform::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(const std::string& name) const { return m_path / name; }
    std::filesystem::path write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

// Points the program folder (KIVO_HOME) at a folder for the lifetime of the object.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const std::filesystem::path& folder);
    ~ProgramFolderOverride();

private:
    std::string m_previous;
    bool m_hadPrevious;
    std::filesystem::path m_previousCurrent;
};

} // namespace platform::testing
