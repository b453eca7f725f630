/*
 * Points XDG_RUNTIME_DIR at a fresh private folder on construction and puts the former state back
 * on destruction.
 */
#include "RuntimeFolder.h"

#include <cstdlib>

namespace platform::testing {

RuntimeFolder::RuntimeFolder()
{
    // The desktop's rules want the runtime folder private to its user.
    std::filesystem::permissions(m_folder.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    // Kept apart from the value, so that a variable that was unset is unset again rather than left
    // empty.
    m_hadPrevious = previous != nullptr;
    m_previous = previous ? previous : "";
    setenv("XDG_RUNTIME_DIR", m_folder.path().c_str(), 1);
}

RuntimeFolder::~RuntimeFolder()
{
    if (m_hadPrevious) {
        setenv("XDG_RUNTIME_DIR", m_previous.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

} // namespace platform::testing
