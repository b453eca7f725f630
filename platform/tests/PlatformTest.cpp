#include "platform/core/Clock.h"
#include "platform/core/Desktop.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/StrToInt.h"
#include "platform/core/Timer.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::testing::FakeDesktop;

TEST(Messages, RecordedWithTypeButtonsAndScriptedAnswers)
{
    FakeDesktop desktop;
    // One answer is scripted, and the first question uses it up. The later calls fall back to Ok
    // for the default buttons and to Yes for YesNo.
    desktop.answerNext(Answer::No);
    EXPECT_EQ(showMessage("Save changes?", MessageType::Confirmation, MessageButtons::YesNoCancel), Answer::No);
    EXPECT_EQ(showMessage("Saved.", MessageType::Information), Answer::Ok);
    EXPECT_EQ(showMessage("Go on?", MessageType::Warning, MessageButtons::YesNo), Answer::Yes);
    messageBeep(BeepKind::Warning);

    // Stops the test on a wrong count, because the lines below index the list. The beep goes to a
    // list of its own and does not count here.
    ASSERT_EQ(desktop.messages().size(), 3u);
    EXPECT_EQ(desktop.messages()[0].text, "Save changes?");
    EXPECT_EQ(desktop.messages()[0].type, MessageType::Confirmation);
    EXPECT_EQ(desktop.messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(desktop.beeps(), std::vector<BeepKind>{BeepKind::Warning});
}

TEST(Messages, FakeDesktopPutsBackThePreviousSink)
{
    // The sink is noted before the inner fake exists and compared after its block ends, so it is
    // the destructor that is tested.
    MessageSink* before = messageSink();
    {
        FakeDesktop inner;
        EXPECT_EQ(messageSink(), &inner);
    }
    EXPECT_EQ(messageSink(), before);
}

TEST(Timer, TicksOnlyWhenEnabledAndOnlyByHandInTests)
{
    Timer timer(50);
    int ticks = 0;
    timer.setOnTick([&] { ++ticks; });
    timer.tick();
    EXPECT_EQ(ticks, 0);
    timer.setEnabled(true);
    timer.tick();
    timer.tick();
    // Exactly two also shows that enabling the timer does not fire a tick by itself.
    EXPECT_EQ(ticks, 2);
    timer.setInterval(100);
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_TRUE(timer.enabled());
}

TEST(Clock, ManualClockMovesBySleepAndAdvance)
{
    ManualClock manual;
    setClock(&manual);
    const auto start = tickCount();
    sleepMs(30);
    manual.advance(20);
    // Comparing a difference makes the clock's starting value irrelevant: 30 slept plus 20
    // advanced gives 50.
    EXPECT_EQ(tickCount() - start, 50u);
    // The manual clock is a local object, so it has to be taken out before it goes out of scope.
    setClock(nullptr);
}

TEST(Random, FixedSeedRepeatsAndIgnoresClockSeeding)
{
    // A reference to the program-wide generator, so a seed set here outlives the test.
    Random& random = Random::program();
    random.setFixedSeed(7);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(random.below(255));
    }
    random.setFixedSeed(7);
    // Once a seed is fixed, seeding from the clock must change nothing: the next five values have
    // to equal the first five drawn from seed 7.
    random.seedFromClock();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(random.below(255), first[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(random.below(0), 0);
    random.setFixedSeed(12345);
}

TEST(ProgramFolder, FollowsKivoHomeAndBecomesCurrent)
{
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride home(folder.path());
    EXPECT_EQ(programFolder(), folder.path());
    ASSERT_TRUE(makeProgramFolderCurrent());
    // The system reports the current folder with symbolic links resolved, so the expected path is
    // made canonical before comparing.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.path()));
}

TEST(ProgramFolder, FindsAFileWithoutRegardToCase)
{
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride home(folder.path());
    folder.write("App.wav", "RIFF");
    // A match comes back as it is spelled on disk. Without a match, the name asked for is joined
    // to the folder, so the caller still gets a path.
    EXPECT_EQ(fileInProgramFolder("app.WAV"), folder.file("App.wav"));
    EXPECT_EQ(fileInProgramFolder("none.wav"), folder.file("none.wav"));
}

TEST(Help, OpensTheHtmlDocumentBesideTheProgramWhateverItsCaseAndSaysWhenThereIsNone)
{
    FakeDesktop desktop;
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride home(folder.path());
    HelpSystem help = HelpSystem::instance();
    // The name is turned to lower case and given the extension html, which is how the message
    // below shows it.
    help.setHelpFile("KIVOSIM.HLP");
    EXPECT_FALSE(help.showContents());
    EXPECT_TRUE(desktop.documents().empty());
    EXPECT_EQ(desktop.lastMessage(), "There is no help document " + (folder.path() / "kivosim.html").string() + ".");
    // Empties the record, so the later check for no messages covers just the opening that
    // succeeds.
    desktop.clear();

    folder.write("Kivosim.html", "<html></html>");
    EXPECT_TRUE(help.showContents());
    ASSERT_EQ(desktop.documents().size(), 1u);
    EXPECT_EQ(desktop.documents()[0], (folder.path() / "Kivosim.html").string());
    help.quit();
    EXPECT_FALSE(help.isOpen());
    EXPECT_TRUE(desktop.messages().empty());
    std::filesystem::rename(folder.file("Kivosim.html"), folder.file("kivosim.html"));

    // The document now exists but the desktop refuses it, which must give a different message from
    // a document that is absent.
    desktop.setDocumentsOpen(false);
    EXPECT_FALSE(help.showContents());
    EXPECT_EQ(desktop.lastMessage(),
              "The help document " + (folder.path() / "kivosim.html").string() + " could not be opened.");
}

TEST(Sound, PlaysOnlyWithAWaveOutput)
{
    FakeDesktop desktop;
    playWave("beep.wav");
    EXPECT_TRUE(desktop.sounds().empty());
    // The earlier sound was dropped, not queued: after an output appears, one more call leaves a
    // single entry.
    desktop.setWaveOutputs(1);
    playWave("beep.wav");
    ASSERT_EQ(desktop.sounds().size(), 1u);
    EXPECT_EQ(std::filesystem::path(desktop.sounds()[0]).filename(), "beep.wav");
}

TEST(FileDialogs, ScriptedChoiceThenCancel)
{
    FakeDesktop desktop;
    // One choice is scripted, so the second dialog acts as cancelled and returns nullopt. It is
    // recorded all the same.
    desktop.chooseNext("/tmp/a.lst");
    EXPECT_EQ(askOpenFileName("Open", "List Files|*.lst"), std::optional<std::string>("/tmp/a.lst"));
    EXPECT_EQ(askSaveFileName("Save", "Hex|*.hex", "", "", "hex"), std::nullopt);
    ASSERT_EQ(desktop.fileDialogs().size(), 2u);
    EXPECT_EQ(desktop.fileDialogs()[1].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(desktop.fileDialogs()[1].defaultExt, "hex");
}

TEST(StrToInt, WholeDecimalTextsOnly)
{
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("-3"), -3);
    // The number too large for an int must give invalid_argument as well, where std::stoi would
    // throw out_of_range.
    for (const char* bad : {"", "4x", "x", "0x1F", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToInt(bad), std::invalid_argument);
    }
}
