#include "programmer/core/ImageSource.h"

#include <gtest/gtest.h>

namespace kivoburner {
namespace {

// An inserted file keeps the name the heading already shows; a replacing file, or one inserted under no name,
// names the heading itself, cut to twenty characters.
TEST(ImageSource, TheHeadingNamesTheFileTheDataCameFrom)
{
    const struct {
        const char* shown; // the name before the load
        bool inserting;
        const char* expected;
    } cases[] = {
        {"first.hex", false, "second-file-with-lon"},
        {"first.hex", true, "first.hex"},
        {"", true, "second-file-with-lon"},
        {ImageSource::kChipReadName, true, ImageSource::kChipReadName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ImageSource source;
        source.loaded(std::string("/old/") + c.shown);
        if (std::string(c.shown) == ImageSource::kChipReadName) {
            source.nameTheChipsRead();
        } else if (*c.shown == '\0') {
            source.clearName();
        }
        source.forgetFile();
        source.setInserting(c.inserting);
        const std::filesystem::path file = "/data/hex/second-file-with-long-name.hex";
        source.loading(file);
        EXPECT_EQ(source.folder(), "/data/hex");
        EXPECT_FALSE(source.fileLoaded());
        source.loaded(file);
        EXPECT_EQ(source.name(), c.expected);
        EXPECT_TRUE(source.fileLoaded());
    }
}

// A replacing load drops the shown name before the file is read, whatever the reading brings; an inserting one
// keeps it.
TEST(ImageSource, AReplacingLoadDropsTheOldNameBeforeReading)
{
    ImageSource source;
    source.loaded("/old/first.hex");
    source.loading("/data/broken.hex");
    EXPECT_EQ(source.name(), "");
    source.setInserting(true);
    source.loaded("/old/first.hex");
    source.loading("/data/broken.hex");
    EXPECT_EQ(source.name(), "first.hex");
}

} // namespace
} // namespace kivoburner
