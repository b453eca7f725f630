#pragma once

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/PictureSize.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"

#include <QComboBox>
#include <QImage>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace tutors::testing {

// A tutor's window in a program folder of its own that holds the shipped question file, past its title screen.
// Each tutor's window test adds the ways it plays a lesson.
template <typename Window> class TutorWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path quest =
            std::filesystem::path(std::getenv("KIVO_SOURCE_DIR")) / "tutors/engine/quest.txt";
        std::filesystem::copy_file(quest, m_folder.file("quest.txt"));
        m_window = std::make_unique<Window>();
        engine().clock().tick(); // the first tick draws the title screen
    }

    LessonEngine& engine() { return m_window->tutor().engine(); }

    void click(const char* name) { platform::testing::child<QToolButton>(m_window.get(), name)->click(); }

    void choose(int lessonNo)
    {
        auto* list = platform::testing::child<QComboBox>(m_window.get(), "ListBox");
        list->setCurrentIndex(lessonNo - 1);
        emit list->activated(lessonNo - 1);
    }

    void expectEveryPictureAtItsSize(const std::vector<PictureSize>& sizes)
    {
        for (const PictureSize& size : sizes) {
            SCOPED_TRACE(size.name);
            const std::optional<QImage> image = m_window->pictures().image(size.name);
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(image->width(), size.width);
            EXPECT_EQ(image->height(), size.height);
        }
    }

    platform::testing::FakeDesktop m_desktop;
    platform::testing::TempFolder m_folder;
    platform::testing::ProgramFolderOverride m_home{m_folder.path()};
    std::unique_ptr<Window> m_window;
};

} // namespace tutors::testing
