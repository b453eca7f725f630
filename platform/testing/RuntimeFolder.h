#pragma once

#include "TempFolder.h"

#include <string>

namespace platform::testing {

// A private runtime folder (XDG_RUNTIME_DIR) for the lifetime of the object, so that the window link's sockets of a
// test, and of the processes it starts, meet no other test's.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    std::string m_previous;
    bool m_hadPrevious;
};

} // namespace platform::testing
