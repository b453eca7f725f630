/*
 * Updates the heading's name in two steps around a file load, so a replacing load that fails
 * midway leaves it empty.
 */
#include "ImageSource.h"

namespace kivoburner {

void ImageSource::loading(const std::filesystem::path& file)
{
    m_folder = file.parent_path();
    if (!m_inserting) {
        m_name.clear();
    }
}

void ImageSource::loaded(const std::filesystem::path& file)
{
    if (m_name.empty() || !m_inserting) {
        m_name = file.filename().string().substr(0, kNameLength);
    }
    m_fileLoaded = true;
}

} // namespace kivoburner
