// The help document's examples are programs of the language it describes: each compiles and assembles.
#include "LingoTools.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// KIVO_SOURCE_DIR wins when set. Otherwise four parent_path calls climb from this file through
// core, tests and basic to the source root, so moving the file changes the count needed.
fs::path helpDocument()
{
    const char* dir = std::getenv("KIVO_SOURCE_DIR");
    const fs::path source =
        dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    return source / "basic" / "help" / "basic.html";
}

std::string unescaped(std::string text)
{
    // The ampersand entity goes last, so "&amp;lt;" ends as the text "&lt;" and is not turned into
    // "<".
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

std::vector<std::vector<std::string>> examples(const std::string& html)
{
    std::vector<std::vector<std::string>> programs;
    // [\s\S] is used because a dot does not match line breaks, and the lazy *? stops at the
    // nearest closing tag so two examples are not merged.
    const std::regex block(R"(<pre class="example">([\s\S]*?)</pre>)");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), block); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> lines;
        std::istringstream text(unescaped((*it)[1].str()));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        // The appended "end" also means even an empty block has a lines[0].
        lines.emplace_back("end");
        programs.push_back(lines);
    }
    return programs;
}

TEST(HelpDocument, EveryExampleCompilesAndAssembles)
{
    if (!simtest::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is needed on PATH";
    }
    const std::string html = simtest::readFile(helpDocument());
    ASSERT_FALSE(html.empty()) << helpDocument();
    const auto programs = examples(html);
    // Without this floor, a pattern that matched nothing would let the loop below pass with no
    // example tried.
    EXPECT_GE(programs.size(), 10u);
    platform::testing::TempFolder folder;
    int n = 0;
    for (const auto& lines : programs) {
        SCOPED_TRACE(lines.size() > 1 ? lines[1] : lines[0]);
        const std::string name = "example" + std::to_string(n++);
        lingotest::compile(folder, name, lines);
        EXPECT_EQ(lingotest::assemble(folder, name), 0) << simtest::readFile(folder.file(name + ".gpasm.txt"));
    }
}

} // namespace
