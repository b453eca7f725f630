/*
 * Makes and removes temporary folders for tests, and redirects KIVO_HOME for a scope, restoring it
 * and the current directory afterwards.
 */
#include "TempFolder.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace platform::testing {

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    // The process id keeps test processes running at once apart, the counter the folders within
    // one: kivo-test-4711-0, then kivo-test-4711-1.
    m_path = std::filesystem::temp_directory_path() /
             ("kivo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left its folder behind.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::filesystem::path TempFolder::write(const std::string& name, const std::string& contents) const
{
    const auto target = m_path / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << contents;
    return target;
}

std::string TempFolder::read(const std::string& name) const
{
    // A file that cannot be opened reads as "".
    std::ifstream in(m_path / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

ProgramFolderOverride::ProgramFolderOverride(const std::filesystem::path& folder)
    : m_hadPrevious(std::getenv("KIVO_HOME") != nullptr), m_previousCurrent(std::filesystem::current_path())
{
    if (m_hadPrevious) {
        m_previous = std::getenv("KIVO_HOME");
    }
    setenv("KIVO_HOME", folder.c_str(), 1);
}

ProgramFolderOverride::~ProgramFolderOverride()
{
    if (m_hadPrevious) {
        setenv("KIVO_HOME", m_previous.c_str(), 1);
    } else {
        unsetenv("KIVO_HOME");
    }
    std::error_code error;
    std::filesystem::current_path(m_previousCurrent, error);
}

} // namespace platform::testing
