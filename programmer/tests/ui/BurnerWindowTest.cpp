/*
 * Drives the burner window through its pages, switches, lists, fuse icons, dialogs and files, then
 * checks the screen's state, the recorded messages and sounds, and what was written to the
 * temporary folder. Dialog answers and file choices are set up before the click or key that needs
 * them. Many tests are one long sequence in which a step starts from the state the previous one
 * left, so steps cannot be reordered or dropped freely. Clicks use fixed coordinates, so moving a
 * button in the window means changing them here too.
 */
#include "BurnerTestSupport.h"

#include "programmer/core/HexDigits.h"
#include "programmer/ui/BurnerArt.h"

#include "platform/core/Help.h"
#include "platform/testing/TextFit.h"

#include <QLabel>
#include <fstream>
#include <optional>

using kivoburner::testing::BurnerWindowTest;
using Page = kivoburner::ProgrammerScreen::Page;
using platform::testing::expectTextFits;

TEST_F(BurnerWindowTest, StartsOnTheIndexPageWithoutAPort)
{
    shipTable();
    // Built by hand instead of through start(), so that the repaint callback can be wrapped before
    // the first tick draws anything.
    auto window = std::make_unique<kivoburner::BurnerWindow>();
    // The message comes over the drawn index page, its labels shown.
    std::optional<std::size_t> messagesWhenDrawn;
    bool labelsWhenDrawn = false;
    // The wrapper keeps the window's own callback in drawn and calls it first, so the page is
    // drawn as usual. A repaint overwrites both values, so they describe the last one: a count of
    // 0 means that no message had appeared by then. If nothing is repainted, the optional stays
    // empty and the comparison with 0 fails.
    window->screen().onRepaint = [&, drawn = window->screen().onRepaint] {
        drawn();
        messagesWhenDrawn = m_desktop.messages().size();
        labelsWhenDrawn = window->findChild<QLabel*>("Label3")->isVisibleTo(window.get());
    };
    window->screen().startUpTimer().tick();
    window->refresh();
    EXPECT_EQ(messagesWhenDrawn, 0u);
    EXPECT_TRUE(labelsWhenDrawn);
    EXPECT_EQ(window->windowTitle(), "KivoBurner");
    EXPECT_EQ(window->size(), QSize(634, 452));
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    const std::string device = m_folder.file("no-such-port").string();
    EXPECT_EQ(m_desktop.lastMessage(), "COM1 (" + device +
                                           "): No such file or directory. Serial access error. You may need to reset "
                                           "the programmer board. The programmer board's features are off; set "
                                           "KIVO_COM1 or com.dat to use another port.");
    EXPECT_FALSE(window->boardPort().isOpen());
    EXPECT_EQ(window->screen().currentPage(), Page::IndexPage);
    EXPECT_TRUE(window->screen().startUpDone());
    EXPECT_FALSE(window->screen().startUpTimer().enabled());
    EXPECT_EQ(window->screen().startUpTimer().interval(), 60);
    EXPECT_TRUE(window->findChild<QLabel*>("Label3")->isVisibleTo(window.get()));
    EXPECT_TRUE(window->findChild<QLabel*>("Label4")->isVisibleTo(window.get()));
    // The test never writes com.dat, so start-up has created it in the program folder.
    EXPECT_EQ(m_folder.read("com.dat"), "1\r\n19200\r\n");
    // The first start-up step draws without the page sound.
    EXPECT_TRUE(m_desktop.sounds().empty());
    EXPECT_EQ(window->screen().table().size(), 15);
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, WithoutPicpsIniTheProgrammerPageRefuses)
{
    auto window = start();
    // Reads the first message rather than the last, because the report about the port that cannot
    // be opened is shown during start-up as well.
    EXPECT_EQ(m_desktop.messages().front().text, "Created new PICPS.INI file.");
    EXPECT_EQ(m_folder.read("picps.ini"), "[end]\r\n");
    click(*window, 390, 95);
    EXPECT_EQ(m_desktop.lastMessage(), "Cannot use Programmer. Missing PICPS.INI file.");
    // The page is changed to in spite of the refusal; what is missing is its content, as the key
    // below shows.
    EXPECT_EQ(window->screen().currentPage(), Page::ProgrammerPage);
    expectTextFits(*window);
    key(*window, 'C'); // the page has no buttons and takes no keys
    EXPECT_EQ(window->screen().choice().name(), "");
}

TEST_F(BurnerWindowTest, EmptyTableHasNoChipInformation)
{
    // The same text that start-up writes when the table is missing. Here the file exists
    // beforehand, so the page complains about a table without devices and not about a missing
    // file.
    m_folder.write("picps.ini", "[end]\r\n");
    auto window = start();
    click(*window, 390, 95);
    EXPECT_EQ(m_desktop.lastMessage(), "Cannot use Programmer. No chip information.");
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, IndexEntriesCornerAndArrowChangePages)
{
    shipTable();
    auto window = start();
    struct Step {
        const char* what;
        int x, y;
        int page;
    };
    // A row starts on the page the row above ended on. From SystemPage, back gives BootPage, then
    // two steps forward give SystemPage and LayoutPage, where a third step forward has no effect.
    // The top right corner is split along its diagonal, so (600, 30) and (625, 5) are different
    // buttons.
    const Step steps[] = {
        {"index entry 4", 390, 275, Page::SystemPage},
        {"corner, lower-left half: back", 600, 30, Page::BootPage},
        {"corner, upper-right half: forward", 625, 5, Page::SystemPage},
        {"forward", 625, 5, Page::LayoutPage},
        {"forward on page 5 does nothing", 625, 5, Page::LayoutPage},
        {"small arrow: index", 593, 40, Page::IndexPage},
        {"back on page 0 does nothing", 600, 30, Page::IndexPage},
        {"index entry 1", 395, 85, Page::ProgrammerPage},
        {"board layout button", 600, 340, Page::LayoutPage},
        {"Exit", 340, 360, Page::ProgrammerPage},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        click(*window, step.x, step.y);
        EXPECT_EQ(window->screen().currentPage(), step.page);
        expectTextFits(*window);
    }
    EXPECT_FALSE(window->findChild<QLabel*>("Label3")->isVisibleTo(window.get()));
    EXPECT_EQ(lastSound(), "pape.wav");
    // Letters work in either case: a capital B opens the layout page and a small x leaves it.
    key(*window, 'B');
    EXPECT_EQ(window->screen().currentPage(), Page::LayoutPage);
    key(*window, 'x');
    EXPECT_EQ(window->screen().currentPage(), Page::ProgrammerPage);
}

TEST_F(BurnerWindowTest, ButtonActsOnReleaseEvenOffTheButton)
{
    shipTable();
    auto window = start();
    // Pressing plays the sound but leaves the page alone. The action belongs to the button that
    // was pressed, so releasing at (10, 10), far away from it, still opens the editor page.
    press(*window, 390, 155);
    EXPECT_EQ(window->screen().currentPage(), Page::IndexPage);
    EXPECT_EQ(lastSound(), "tick.wav");
    release(*window, 10, 10);
    EXPECT_EQ(window->screen().currentPage(), Page::EditorPage);
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, ProgrammerPageEmptiesChipHexAndFuses)
{
    auto window = programmerPage();
    choose(*window, "16F84");
    EXPECT_EQ(window->screen().choice().name(), "16F84");
    // The heading is the file name, four spaces, the device name, four spaces and the fuse bits.
    // With no file loaded it starts with the four spaces, and with no device either, as further
    // down, eight spaces remain.
    EXPECT_EQ(window->screen().headingText(), "    16F84    0011111111111111");
    expectTextFits(*window);
    // Going to the index and back draws the programmer page anew, which is what drops the device
    // and its fuses.
    click(*window, 593, 40);
    click(*window, 390, 95);
    EXPECT_EQ(window->screen().choice().name(), "");
    EXPECT_EQ(window->screen().source().name(), "");
    EXPECT_EQ(window->screen().headingText(), "        ");
    EXPECT_TRUE(window->screen().switches().erased);
    EXPECT_FALSE(window->screen().switches().multyv);
    EXPECT_EQ(window->screen().image().programRow(0), "0000: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF");
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, ChipInsertionAnimationStepsAndTimings)
{
    auto window = programmerPage();
    // Forgets the sounds of start-up and of the page change, so that the count at the end covers
    // the animation alone.
    m_desktop.clear();
    // Set directly instead of through choose(), which would tick the animation to its end before
    // the single steps could be checked.
    window->dialogs().exec = [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("PicList");
        list->setCurrentItem(list->findItems("16F84", Qt::MatchExactly).first());
        return int(QDialog::Accepted);
    };
    key(*window, 'C');
    auto& timer = window->screen().startUpTimer();
    EXPECT_FALSE(window->screen().enabled());
    EXPECT_TRUE(timer.enabled());
    // An interval is the wait before a step's tick, and the sound is what that tick plays. Step 1
    // waits 700, its tick plays click.wav, and step 2 is then waiting 1000.
    const int intervals[] = {700, 1000, 1000, 550};
    const char* sounds[] = {"click.wav", "chin.wav", "click.wav", "tick.wav"};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step + 1);
        EXPECT_EQ(window->screen().startUpStep(), step + 1);
        EXPECT_EQ(timer.interval(), intervals[step]);
        key(*window, 'A'); // keys wait for the animation
        timer.tick();
        EXPECT_EQ(lastSound(), sounds[step]);
    }
    EXPECT_EQ(window->screen().startUpStep(), -1);
    EXPECT_FALSE(timer.enabled());
    EXPECT_TRUE(window->screen().enabled());
    EXPECT_TRUE(window->screen().switches().erased);
    EXPECT_EQ(window->screen().list().rowCount(), 128);
    // Four ticks account for four sounds. Had the A key been taken it would have added chek.wav,
    // whereas the ERASED switch, toggled four times, would end where it began.
    EXPECT_EQ(m_desktop.sounds().size(), 4u);
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, ExternalAdapterSkipsTheSocketSteps)
{
    auto window = programmerPage();
    m_desktop.clear();
    choose(*window, "16C74");
    // One sound in place of the four played for a device that goes into the socket. The count
    // would also reveal a socket step that ran in addition.
    ASSERT_EQ(m_desktop.sounds().size(), 1u);
    EXPECT_EQ(lastSound(), "extad.wav");
    EXPECT_EQ(window->screen().startUpStep(), -1);
    // Bits 15 to 12 start at 0, then the fuse names set the bits they fix.
    EXPECT_EQ(window->screen().fuses().FuseString(), "0011111111111111");
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, SwitchesAndTheirRules)
{
    auto window = programmerPage();
    auto& screen = window->screen();
    // The page starts with ERASED on and MULTYV off, so these two clicks turn the first off and
    // the second on. Both stay that way until their keys are pressed near the end of the test.
    click(*window, 100, 310); // ERASED
    EXPECT_FALSE(screen.switches().erased);
    click(*window, 150, 310); // MULTYV
    EXPECT_TRUE(screen.switches().multyv);
    click(*window, 300, 310); // FUSE ONLY needs a device
    EXPECT_FALSE(screen.switches().fuseOnly);
    // Chosen because it takes the OSCAL switch, which the rules below need. FUSE ONLY and OSCAL
    // exclude each other, and turning one on turns the other off.
    choose(*window, "12C508");
    click(*window, 360, 310); // OSCAL
    EXPECT_TRUE(screen.switches().oscal);
    expectTextFits(*window);
    click(*window, 300, 310); // FUSE ONLY turns OSCAL off
    EXPECT_TRUE(screen.switches().fuseOnly);
    EXPECT_FALSE(screen.switches().oscal);
    key(*window, 'o'); // and OSCAL turns FUSE ONLY off
    EXPECT_TRUE(screen.switches().oscal);
    EXPECT_FALSE(screen.switches().fuseOnly);
    choose(*window, "16F84"); // a device without a calibration word: OSCAL off and not to be turned on
    EXPECT_FALSE(screen.switches().oscal);
    key(*window, 'O');
    EXPECT_FALSE(screen.switches().oscal);
    key(*window, 'F');
    EXPECT_TRUE(screen.switches().fuseOnly);
    key(*window, 'M');
    EXPECT_FALSE(screen.switches().multyv);
    // ERASED has been off since the first click and through two device choices, so one key press
    // turns it on again.
    key(*window, 'A');
    EXPECT_TRUE(screen.switches().erased);
    EXPECT_EQ(lastSound(), "chek.wav");
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, ArrowsScrollAndRepeatAfterSixTicks)
{
    auto window = programmerPage();
    auto& screen = window->screen();
    choose(*window, "16F84");
    EXPECT_EQ(screen.list().top(), 0);
    // The press itself moves the list by one row. The next six ticks are a delay without movement,
    // and from the seventh on a tick moves one row, so eight ticks end at row 3.
    press(*window, 498, 280); // line down
    EXPECT_EQ(screen.list().top(), 1);
    for (int i = 0; i < 6; ++i) {
        screen.startUpTimer().tick();
    }
    EXPECT_EQ(screen.list().top(), 1);
    screen.startUpTimer().tick();
    screen.startUpTimer().tick();
    EXPECT_EQ(screen.list().top(), 3);
    // ERASED is on here, so a key that was taken would have turned it off.
    key(*window, 'A'); // keys wait while an arrow is held
    EXPECT_TRUE(screen.switches().erased);
    release(*window, 498, 280);
    EXPECT_FALSE(screen.startUpTimer().enabled());
    // A page is 11 rows, the height of the list: row 3 becomes row 14.
    click(*window, 498, 250); // page down
    EXPECT_EQ(screen.list().top(), 14);
    for (int i = 0; i < 20; ++i) {
        click(*window, 498, 250);
    }
    // Twenty more pages would lead to 14 + 220 = 234. The list stops at 117 instead, where the
    // last of its 128 rows is at the bottom.
    EXPECT_EQ(screen.list().top(), 128 - 11);
    expectTextFits(*window);
    click(*window, 498, 100); // page up
    EXPECT_EQ(screen.list().top(), 106);
    press(*window, 498, 70); // line up
    // More ticks than needed: the press leaves row 105, six ticks are the delay, and the remaining
    // 294 exceed the 105 rows left. The list has to stop at 0 and not go below it.
    for (int i = 0; i < 300; ++i) {
        screen.startUpTimer().tick();
    }
    EXPECT_EQ(screen.list().top(), 0);
    release(*window, 498, 70);
}

TEST_F(BurnerWindowTest, ListSwitchShowsEepromRowsForModeOneDevices)
{
    auto window = programmerPage();
    auto& screen = window->screen();
    choose(*window, "16F84");
    press(*window, 500, 180);
    EXPECT_TRUE(screen.list().eepromShown());
    EXPECT_EQ(screen.list().rowCount(), 11); // 64 bytes scroll over 11 rows
    expectTextFits(*window);
    // The switch acts on the press, so the button is released before it is pressed a second time.
    release(*window, 500, 180);
    press(*window, 500, 180);
    EXPECT_FALSE(screen.list().eepromShown());
    choose(*window, "16C54");
    // The list is back on program rows, so this press would show the EEPROM rows if the device
    // allowed it. For this one it has no effect.
    press(*window, 500, 180);
    EXPECT_FALSE(screen.list().eepromShown());
}

TEST_F(BurnerWindowTest, IconsCycleOnClick)
{
    auto window = programmerPage();
    auto& fuses = window->screen().fuses();
    choose(*window, "16F84");
    EXPECT_EQ(fuses.icon(0).caption, "OFF");
    // The fuse word starts as 0x3FFF. Code protection clears bits 4 to 13 and leaves 0x000F, the
    // oscillator going from RC to HS clears bit 0 and gives 0x000E, and the watchdog clears bit 2
    // and gives 0x000A. The heading shows that last value in binary.
    click(*window, 360, 340); // code protect
    EXPECT_EQ(fuses.icon(0).caption, "ON");
    EXPECT_EQ(fuses.value(), 0x000F);
    click(*window, 420, 340); // oscillator: RC, HS, ...
    EXPECT_EQ(fuses.icon(1).caption, "HS");
    click(*window, 480, 340); // watchdog
    EXPECT_EQ(fuses.icon(2).caption, "OFF");
    EXPECT_EQ(window->screen().headingText(), "    16F84    0000000000001010");
    EXPECT_EQ(lastSound(), "chek.wav");
    click(*window, 420, 400); // an empty slot
    EXPECT_EQ(fuses.value(), 0x000A);
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, BoardButtonsAndTheirKeysOnAClosedPortSayWhichPortIsClosed)
{
    auto window = programmerPage();
    choose(*window, "16F84");
    const std::string closed = "COM1 (" + m_folder.file("no-such-port").string() +
                               ") is closed. The programmer board's features are off; set KIVO_COM1 or com.dat to "
                               "use another port.";
    for (const QPoint at : {QPoint(95, 340), QPoint(160, 340), QPoint(225, 340), QPoint(95, 400)}) {
        // Start-up has already reported the port once. Clearing before each button makes the
        // single message the answer to that button, and also catches a command that reports twice.
        m_desktop.clear();
        click(*window, at.x(), at.y());
        ASSERT_EQ(m_desktop.messages().size(), 1u);
        EXPECT_EQ(m_desktop.lastMessage(), closed);
    }
    for (const char letter : {'P', 'V', 'E', 'R'}) {
        m_desktop.clear();
        key(*window, letter);
        ASSERT_EQ(m_desktop.messages().size(), 1u);
        EXPECT_EQ(m_desktop.lastMessage(), closed);
    }
    // The refused commands leave no protocol running.
    EXPECT_EQ(window->screen().protocolState(), -1);
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, LoadThroughTheDialogShowsTheRowsAndAsksBeforeInserting)
{
    auto window = programmerPage();
    choose(*window, "16F84");
    // Builds an Intel HEX record: the colon, the given digits and the checksum computed over them,
    // so the test data needs no checksums worked out by hand.
    auto record = [](const std::string& text) { return ":" + text + kivoburner::CheckSum(text); };
    // Words are stored low byte first, so 4128 4228 becomes 2841 2842 at address 0. The second
    // record's byte address 400E is word 2007, the configuration word, and F13F sets it to 3FF1,
    // which the heading then shows as fuse bits.
    m_folder.write("prog.hex", record("0400000041284228") + "\n" + record("02400E00F13F") + "\n:00000001FF\n");
    m_folder.write("more.hex", record("020010003412") + "\n:00000001FF\n");
    m_desktop.chooseNext(m_folder.file("prog.hex").string());
    click(*window, 160, 400);
    auto& screen = window->screen();
    EXPECT_TRUE(screen.source().fileLoaded());
    EXPECT_EQ(screen.source().name(), "prog.hex");
    // The text column comes from the low bytes: 41 and 42 are A and B, and the erased words appear
    // as dots.
    EXPECT_EQ(screen.image().programListLine(0, false), "0000: 2841 2842 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF  AB......");
    EXPECT_EQ(screen.headingText(), "prog.hex    16F84    0011111111110001");
    EXPECT_EQ(m_desktop.fileDialogs().back().filter, "Hex / Obj / Eeprom Files|*.hex;*.obj;*.eep|All Files|*.*");
    expectTextFits(*window);

    // Yes merges the new file into the image. Its byte address 0010 is word 8, so word 0 keeps the
    // value from the first file, and the heading file's name stays prog.hex.
    m_desktop.answerNext(platform::Answer::Yes);
    m_desktop.chooseNext(m_folder.file("more.hex").string());
    key(*window, 'L');
    EXPECT_EQ(m_desktop.lastMessage(), "Do you wish to insert this file into the current data?");
    EXPECT_EQ(screen.image().word(0), 0x2841);
    EXPECT_EQ(screen.image().word(8), 0x1234);
    EXPECT_EQ(screen.source().name(), "prog.hex");

    // This line is 11 characters long, just like the end record, but differs from it in content.
    // The data loaded before must survive the failure, which word 8 shows.
    m_folder.write("bad.hex", ":0200000041\n");
    m_desktop.answerNext(platform::Answer::No);
    m_desktop.chooseNext(m_folder.file("bad.hex").string());
    click(*window, 160, 400);
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: File data is not valid.\rLine 1 holds 11 characters but is not the end "
                                       "record :00000001FF.\rFile: " +
                                           m_folder.file("bad.hex").string());
    EXPECT_EQ(screen.image().word(8), 0x1234);

    // A file far larger than any image is refused before it is read, with its size.
    std::ofstream(m_folder.file("huge.hex")).close();
    std::filesystem::resize_file(m_folder.file("huge.hex"), 50u << 20);
    m_desktop.answerNext(platform::Answer::No);
    m_desktop.chooseNext(m_folder.file("huge.hex").string());
    key(*window, 'L');
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: File data is not valid.\rThe file is 50.0 MB; no device's hex file is "
                                       "larger than 3.0 MB.\rFile: " +
                                           m_folder.file("huge.hex").string());
    EXPECT_EQ(screen.image().word(8), 0x1234);
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, SaveAsksForTheRangeAndWrites)
{
    auto window = programmerPage();
    int shown = 0;
    // Stands in for the user: it checks the offered end of the range, shortens it to 7 and clicks
    // the button, whose result is passed on. The counter proves that the dialog was opened exactly
    // once.
    window->dialogs().exec = [&shown](QDialog& dialog) {
        ++shown;
        auto* to = dialog.findChild<QLineEdit*>("SaveToEd");
        EXPECT_EQ(to->text(), "1FFF");
        to->setText("7");
        dialog.findChild<QAbstractButton*>("BitBtn1")->click();
        return dialog.result();
    };
    m_desktop.chooseNext(m_folder.file("out.hex").string());
    click(*window, 290, 340); // Save without a device offers 0000 to 1FFF, as the key S does
    EXPECT_EQ(shown, 1);
    // The range 0 to 7 is eight words, hence 16 bytes or 10 in hex. The bytes add up to 16 + 8 *
    // (255 + 63) = 2560, whose low byte is 0, so the checksum is 00.
    EXPECT_EQ(m_folder.read("out.hex"), ":10000000FF3FFF3FFF3FFF3FFF3FFF3FFF3FFF3F00\r\n:00000001FF\r\n");
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, SerialEepromChoiceListsTheBuiltInParts)
{
    auto window = programmerPage();
    choose(*window, "93C56", true);
    EXPECT_EQ(window->screen().choice().name(), "93C56");
    EXPECT_TRUE(window->screen().eepromChoice());
    EXPECT_TRUE(window->screen().list().eepromShown());
    // The heading ends after the name, as fuse bits are not shown for a serial EEPROM.
    EXPECT_EQ(window->screen().headingText(), "    93C56");
    expectTextFits(*window);
    // Drawing the page sets the PIC choice again and reloads picps.ini.
    click(*window, 593, 40);
    click(*window, 390, 95);
    EXPECT_EQ(window->screen().table().size(), 15);
}

TEST_F(BurnerWindowTest, FloodFillSeedsAndButtonsMeetTheirPictures)
{
    shipTable();
    auto window = start();
    const QRgb maroon = 0x800000;
    click(*window, 390, 215); // boot page
    // These coordinates are tied to the artwork: each point must be maroon once the page is drawn.
    // Change the pictures and the points together.
    for (const QPoint seed : {QPoint(419, 239), QPoint(467, 239), QPoint(383, 291)}) {
        EXPECT_EQ(pixel(*window, seed.x(), seed.y()), maroon) << seed.x() << "," << seed.y();
    }
    expectTextFits(*window);
    click(*window, 625, 5); // system page
    EXPECT_EQ(pixel(*window, 443, 217), maroon);
    expectTextFits(*window);
    // Each round button covers its hit box: the middle of the box is on the button's face.
    const QImage button = kivoburner::burnerPicture("buttup");
    EXPECT_NE(button.pixel(20, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(button.size(), QSize(40, 40));
    const QImage icon = kivoburner::fuseIconPicture("wdte.bmp");
    EXPECT_EQ(icon.size(), QSize(32, 32));
}

TEST_F(BurnerWindowTest, ChipDialogOkWithNothingSelectedOnlyCloses)
{
    auto window = programmerPage();
    choose(*window, "16F84");
    // Replaces the handler that choose() left behind, which would select a device again. The list
    // is left without a selection here before OK is clicked.
    window->dialogs().exec = [](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>("OKButt")->click();
        return dialog.result();
    };
    click(*window, 225, 400); // Chip
    EXPECT_TRUE(window->screen().enabled());
    EXPECT_EQ(window->screen().choice().name(), "16F84");
    // No insertion animation was started, so the window takes input again at once and keeps the
    // earlier device.
    EXPECT_EQ(window->screen().startUpStep(), -1);
    EXPECT_EQ(lastSound(), "tick.wav");
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, ChipDialogListsEepromsThenPicsAgain)
{
    auto window = programmerPage();
    QStringList seen;
    window->dialogs().exec = [&seen](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("PicList");
        // Switching to EEPROMs refills the list while the dialog is open. Switching back must
        // restore the PIC devices, whose count of 15 is appended to the names as the last entry.
        dialog.findChild<QAbstractButton*>("EepRB")->click();
        for (int i = 0; i < list->count(); ++i) {
            seen << list->item(i)->text();
        }
        dialog.findChild<QAbstractButton*>("PicRB")->click();
        seen << QString::number(list->count());
        return int(QDialog::Rejected);
    };
    key(*window, 'C');
    EXPECT_EQ(seen, (QStringList{"24C01", "24C02", "24C04", "93C56", "93C66", "15"}));
    EXPECT_TRUE(window->screen().enabled());
}

TEST_F(BurnerWindowTest, InputWaitsForThePauseWhenTheProgramBecomesActive)
{
    shipTable();
    auto window = start();
    // Emitted by hand to imitate the user switching back to the program. The click that follows
    // falls into the pause and is dropped, not kept for later.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(window->pausing());
    click(*window, 390, 95);
    EXPECT_EQ(window->screen().currentPage(), Page::IndexPage);
    // This pause runs on real time, unlike the start-up timer, so the test has to wait longer than
    // it lasts while events are processed.
    QTest::qWait(600);
    EXPECT_FALSE(window->pausing());
    click(*window, 390, 95);
    EXPECT_EQ(window->screen().currentPage(), Page::ProgrammerPage);
    expectTextFits(*window);
}

TEST_F(BurnerWindowTest, HelpCornerOpensTheHelpDocument)
{
    shipTable();
    std::filesystem::copy_file(std::filesystem::path(KIVO_BURNER_SOURCE_DIR) / "program.html",
                               m_folder.file("program.html"));
    // The help file is given by its .hlp name, but the document that opens is the .html file of
    // the same base name in the program folder.
    platform::HelpSystem::instance().setHelpFile("Program.hlp");
    auto window = start();
    click(*window, 610, 425);
    ASSERT_EQ(m_desktop.documents().size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_desktop.documents().back()).filename(), "program.html");
    // The help system is one shared instance that outlives this test, so the name is cleared for
    // the tests that follow.
    platform::HelpSystem::instance().setHelpFile({});
}

TEST_F(BurnerWindowTest, WindowsAreCreatedInOrder)
{
    auto window = start();
    QStringList titles;
    // Qt appends a child to its parent's list when it is created, so walking the list gives the
    // order of creation. Children that are not dialogs are passed over.
    for (QObject* child : window->children()) {
        if (auto* dialog = qobject_cast<QDialog*>(child)) {
            titles << dialog->windowTitle();
        }
    }
    EXPECT_EQ(titles, (QStringList{"ICON", "Chip", "OSCAL VALUE", "Save Range"}));
}
