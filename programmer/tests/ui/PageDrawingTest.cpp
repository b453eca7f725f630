// Every page and every piece of the programmer page (list, switches, chip, fuse icons, heading bar) draws the same
// picture, pixel for pixel, as the figures below were taken from. When a picture or a text is meant to change,
// take the figures anew from the changed drawing and say so in the commit.
#include "BurnerTestSupport.h"

#include "programmer/core/HexDigits.h"
#include "programmer/core/PageButtons.h"
#include "programmer/tests/support/NoCanvas.h"
#include "programmer/ui/BurnerArt.h"

#include "platform/testing/TextFit.h"

#include <cstdint>
#include <iomanip>
#include <map>
#include <sstream>
#include <vector>

using kivoburner::testing::BurnerWindowTest;
using Page = kivoburner::ProgrammerScreen::Page;

namespace {

// FNV-1a over the picture's RGB values, row by row.
std::string pictureSum(const QImage& picture)
{
    std::uint64_t sum = 0xcbf29ce484222325ull;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb rgb = picture.pixel(x, y) & 0xFFFFFF;
            for (int shift = 0; shift < 24; shift += 8) {
                sum = (sum ^ ((rgb >> shift) & 0xFF)) * 0x100000001b3ull;
            }
        }
    }
    std::ostringstream text;
    text << std::hex << std::setw(16) << std::setfill('0') << sum;
    return text.str();
}

class PageDrawingTest : public BurnerWindowTest {
protected:
    void expectPicture(kivoburner::BurnerWindow& window, const char* what, const char* sum)
    {
        SCOPED_TRACE(what);
        window.refresh();
        platform::testing::expectTextFits(window);
        EXPECT_EQ(pictureSum(window.picture()), sum);
    }

    void toPage(kivoburner::BurnerWindow& window, int indexEntry)
    {
        if (window.screen().currentPage() != Page::IndexPage) {
            click(window, 593, 40);
        }
        click(window, 390, 95 + 60 * indexEntry);
    }
};

} // namespace

TEST_F(PageDrawingTest, ProgrammerPageAndItsPieces)
{
    auto window = programmerPage();
    expectPicture(*window, "programmer page without a chip", "ca5498d23e6fba3c");
    choose(*window, "16F84");
    expectPicture(*window, "16F84: chip, fuse icons, heading, list switch", "fc31fddbf396c464");

    auto record = [](const std::string& text) { return ":" + text + kivoburner::CheckSum(text); };
    m_folder.write("prog.hex", record("0400000041284228") + "\n" + record("02400E00F13F") + "\n" +
                                   record("024200007788") + "\n:00000001FF\n");
    m_desktop.chooseNext(m_folder.file("prog.hex").string());
    key(*window, 'L');
    expectPicture(*window, "a loaded file: rows, heading and icons", "348ae8d58f62cbd6");
    click(*window, 498, 250);
    click(*window, 498, 280);
    expectPicture(*window, "the list a page and a line down", "dfedd89116a22534");
    click(*window, 500, 180);
    expectPicture(*window, "the EEPROM list", "5478b6e048864fe8");
    key(*window, 'A');
    key(*window, 'M');
    key(*window, 'F');
    expectPicture(*window, "switches turned", "f016df83ee57af3a");
    click(*window, 365, 345);
    expectPicture(*window, "an icon turned", "1761b7bbc466ba2d");

    const struct {
        const char* name;
        const char* sum;
    } chips[] = {{"12C508", "e5c681df2c365ee4"},
                 {"16C74", "184118f7b3d60f78"},
                 {"16C55", "b846ad2a203693b4"},
                 {"16C54", "da6500ea672f524c"}};
    for (const auto& chip : chips) {
        choose(*window, chip.name);
        key(*window, 'O'); // the OSCAL switch, where the chip has one
        expectPicture(*window, chip.name, chip.sum);
    }
    choose(*window, "24C02", true);
    expectPicture(*window, "a two-wire serial EEPROM", "fc1fd10390db7ca7");
    choose(*window, "93C56", true);
    expectPicture(*window, "a three-wire serial EEPROM", "a55c3c5bb69cfb49");
    // Each button shows its pressed picture until it is let go.
    for (const QPoint& button : {QPoint(290, 340), QPoint(160, 400), QPoint(225, 400), QPoint(290, 400),
                                 QPoint(600, 340), QPoint(498, 70), QPoint(498, 100)}) {
        press(*window, button.x(), button.y());
    }
    expectPicture(*window, "buttons held down", "29b259f1e95e7c31");
}

TEST_F(PageDrawingTest, IndexAndBoardPages)
{
    shipTable();
    auto window = start();
    expectPicture(*window, "index page", "fd9bbe6cccb59bbe");
    press(*window, 390, 335);
    expectPicture(*window, "an index button held down", "f9e641dae0dfa5e6");
    release(*window, 10, 10);
    toPage(*window, 2);
    ASSERT_EQ(window->screen().currentPage(), Page::BootPage);
    expectPicture(*window, "boot page", "4fa9f4f1c21430f1");
    click(*window, 180, 360);
    expectPicture(*window, "boot page asking for link 2", "2f018c7a6daee304");
    toPage(*window, 3);
    ASSERT_EQ(window->screen().currentPage(), Page::SystemPage);
    expectPicture(*window, "system page", "983138606363fb15");
    toPage(*window, 4);
    ASSERT_EQ(window->screen().currentPage(), Page::LayoutPage);
    expectPicture(*window, "board layout page", "1af5f3708aae3710");
    press(*window, 340, 360);
    expectPicture(*window, "the Exit button held down", "938298010e9747d4");
    release(*window, 340, 360);
    ASSERT_EQ(window->screen().currentPage(), Page::ProgrammerPage);
    click(*window, 593, 40);
    expectPicture(*window, "index page again", "fd9bbe6cccb59bbe");
}

namespace {

// Keeps where each picture was pasted.
class PasteRecorder final : public kivoburner::testing::NoCanvas {
public:
    struct Paste {
        std::string name;
        int x, y;
    };
    std::vector<Paste> pastes;

    void paste(const std::string& name, int x, int y) override { pastes.push_back({name, x, y}); }
};

} // namespace

// A button's pictures, up and pressed, lie where it answers, on every page that has it: the pictures hold the
// middle of its hit box. (The lower row's boxes reach a few pixels above their pictures.)
TEST(PageButtons, EachButtonsPicturesLieOnItsHitBox)
{
    using kivoburner::Press;
    for (const int page : {kivoburner::IndexPage, kivoburner::ProgrammerPage, kivoburner::BootPage,
                           kivoburner::SystemPage, kivoburner::LayoutPage}) {
        std::map<Press, QRect> boxes;
        for (int y = 0; y < 452; ++y) {
            for (int x = 0; x < 634; ++x) {
                const Press press = kivoburner::pressAt({page, true, nullptr, 1, 1024}, x, y);
                if (press != Press::None) {
                    boxes[press] |= QRect(x, y, 1, 1);
                }
            }
        }
        for (const auto& [press, box] : boxes) {
            SCOPED_TRACE(testing::Message() << "page " << page << ", press " << static_cast<int>(press));
            for (const bool down : {false, true}) {
                PasteRecorder canvas;
                if (!kivoburner::drawButton(canvas, page, press, down)) {
                    EXPECT_GE(press, Press::Erased);
                    EXPECT_LT(press, Press::Program); // the switches and fuse icons draw themselves
                    continue;
                }
                ASSERT_EQ(canvas.pastes.size(), 1u);
                const auto& [name, x, y] = canvas.pastes.front();
                const QImage picture = kivoburner::burnerPicture(QString::fromStdString(name));
                ASSERT_FALSE(picture.isNull()) << name;
                EXPECT_TRUE(QRect(QPoint(x, y), picture.size()).contains(box.center())) << name;
            }
        }
    }
}
