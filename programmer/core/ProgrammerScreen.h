#pragma once

#include "BlinkingMessage.h"
#include "BoardDialogue.h"
#include "BoardLine.h"
#include "Canvas.h"
#include "DeviceChoice.h"
#include "DeviceEditor.h"
#include "DeviceTable.h"
#include "FlowRunner.h"
#include "FuseModel.h"
#include "ImageSource.h"
#include "OperationPanel.h"
#include "PageHits.h"
#include "ProgramImage.h"
#include "ProgramList.h"
#include "ProgrammerView.h"
#include "SystemLoader.h"

#include "platform/core/Messages.h"
#include "platform/core/Timer.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kivoburner {

// What the screen asks of its windows: the modal dialogs of the programmer page.
class ScreenDialogs {
public:
    virtual ~ScreenDialogs() = default;
    // The Chip dialog: the index of the chosen record in the table (whose contents its PIC/EEPROM choice may have
    // replaced), or nothing.
    virtual std::optional<int> chooseChip(DeviceTable& table, bool& eepromChoice,
                                          const std::filesystem::path& tableFile) = 0;
    // The Save Range dialog, preset with From and To: the range on OK.
    virtual std::optional<std::pair<int, int>> saveRange(int from, int to, const ChipRecord* device) = 0;
    // The OSCAL VALUE dialog: the two digits after the fixed prefix ("34" or "0C") on OK, starting from value.
    virtual std::optional<std::string> oscalValue(const std::string& prefix, const std::string& value) = 0;
};

// KivoBurner's main window as state and logic: six pages drawn on one image, drawn buttons as hit boxes, the list
// of the program image, the chip-insertion animation and the keys. The Qt window only paints the canvas and
// forwards mouse and keys.
class ProgrammerScreen {
public:
    enum class Operation { Program, Verify, Erase, Read };
    using Page = kivoburner::Page;
    using enum kivoburner::Page;

    ProgrammerScreen(Canvas& canvas, ScreenDialogs& dialogs, BoardPort& port);

    // The StartUp timer: first start-up step, animation steps, scroll auto-repeat.
    platform::Timer& startUpTimer() { return m_startUp; }
    void StartUpTimer();
    void DrawCurrentScreen(bool withSound);
    void DrawHeading();
    // The page message in the band under the page title.
    void DrawMessage(const std::string& text, Colour colour);

    void mouseDown(int x, int y);
    void mouseUp(int x, int y);
    void keyPress(char key);
    // The window refuses to close while the editor picks a fuse box, and asks about changes not yet entered.
    bool canClose();
    DeviceEditor& editor() { return m_editor; }
    // The editor page's Exit button and its page strip (x, y in the strip).
    void editorExit();
    void editorCorner(int x, int y);
    const std::filesystem::path& startFolder() const { return m_startFolder; }

    // Chooses record `index` of the table (the Chip dialog's OK): PListClik.
    void PListClik(int index);
    void LoadNewFile(const std::filesystem::path& file);
    // The serial component's error event: the port could not be opened or used.
    void serialError();

    std::function<void()> onOpenHelp;

    // The board operations of the programmer page and their cancel.
    void ProgramPIC();
    void VerifyPIC();
    void ReadPIC();
    void ErasePIC();
    void ProgramCancel();
    // The serial component's received-data event: the programming dialogue judges the replies.
    void Serial1RxData();
    // A tick of the reply time-out (300 ms; 40 ticks without a reply end the dialogue).
    platform::Timer& waitTimer() { return m_dialogue.timer(); }
    void WaitTimerTimer();
    const std::string& replyText() const { return m_dialogue.reply(); }
    // The waits of the boot programming; a test replaces the steady clock.
    void setBootWait(std::function<void(int ms)> wait) { m_bootWait = std::move(wait); }
    // Shows what has been drawn at once, while the boot programming holds the program.
    std::function<void()> onRepaint;
    bool linkAsked() const { return m_linkAsked; }
    const std::string& pageMessage() const { return m_pageMessage; }
    bool systemBusy() const { return m_loader.busy(); }
    bool cancelMark() const { return m_cancelMark; }

    int currentPage() const { return m_page; }
    int startUpStep() const { return m_startUpStep; }
    bool startUpDone() const { return m_startUpDone; }
    bool labelsShown() const { return m_labelsShown; }
    bool enabled() const { return m_enabled; }
    const std::string& portLabel() const { return m_line.label(); }
    std::string bootChipLabel() const { return m_bootChip74A ? "Boot Chip = 74A" : "Boot Chip = 74"; }
    void toggleBootChip() { m_bootChip74A = !m_bootChip74A; }
    const ProgramList& list() const { return m_list; }
    const DeviceChoice& choice() const { return m_choice; }
    const ImageSource& source() const { return m_source; }
    bool eepromChoice() const { return m_eepromChoice; }
    int protocolState() const { return m_dialogue.state(); }
    const Switches& switches() const { return m_switches; }
    std::string headingText() const;

    DeviceTable& table() { return m_table; }
    ProgramImage& image() { return m_image; }
    FuseModel& fuses() { return m_fuses; }
    BoardPort& port() { return m_port; }

private:
    void firstStartUpStep();
    void animationStep();
    void showInsertedChip();
    void scrollRepeat();
    void playSound(const char* file) const;

    bool enterProgrammerPage();
    void enterBoardPage();
    // What the programmer page shows now; the page pieces below draw from it.
    ProgrammerView programmerView() const;
    void drawList();
    void drawHeadingBar();
    void drawIcons();

    void pressed(Press press);
    bool release(Press press);
    void cornerRelease(int x, int y);
    void goToPage(int page);

    void chekButton();
    void multButton();
    void fuseButton();
    void oscButton();
    void chipCommand();
    void loadCommand(bool askWhenLoaded);
    void saveCommand();
    void saveImage(int from, int to);

    // The programming dialogue.
    void runOperation(Operation operation);
    void prepareOperation();
    bool confirmed(const std::string& question);
    // False when the chip may be code protected for good and the student does not go on.
    bool codeProtectAccepted();
    void startFuseOnly();
    void nameTheChipsRead();
    bool startFlow(const std::string& suffix, const char* lamp);
    void runFlow(FlowSteps steps);
    void judgeReplies();
    platform::Answer box(const std::string& text, platform::MessageType type,
                         platform::MessageButtons buttons = platform::MessageButtons::Ok);
    void endDialogue();
    void progress();
    std::string romWordAsSent(int address) const;
    std::string dataByte(int address) const;
    void AddDataToList(std::uint16_t word);
    bool imageBlank(bool withData) const;

    // The steps the flows are made of.
    FlowStep expectY(std::function<std::string()> failMessage);
    FlowStep lamps(std::vector<const char*> names);
    FlowStep finish(std::string text);
    StepResult failed(const std::string& text, bool timeoutStays = false);
    StepResult failedOnReply();
    void endRead();
    FlowStep finishReading(std::function<bool()> fusesFit = {});
    enum class QuitAfterBox { No, Yes };
    StepResult closeWith(const std::string& text, platform::MessageType type, QuitAfterBox quit = QuitAfterBox::No);

    // What a word read back unlike the one written says, at the Hi and at the Lo level.
    static constexpr const char* kPromVerifyErrors[] = {"PROM Verify Hi error at address:  ",
                                                        "PROM Verify Lo error at address:  "};
    // Blocks the flows share.
    FlowStep writeNextWord();
    FlowStep writeLoop14(bool reportLastSent);
    FlowStep verifyPass(std::string message, std::function<int()> end);
    FlowStep verifyWords(std::string message, std::function<int()> end, const char* readCommand, int digits,
                         std::function<std::string(int)> expected);
    FlowStep dataWrite();
    FlowStep dataVerifyPass(std::string message);
    bool configMatches(const std::string& reply) const;
    FlowStep configWrite();
    FlowStep fuseWrite(std::string writeCommand, std::string readBackCommand, int readBackDigits,
                       std::function<bool(const std::string&)> written, bool verifyLamps = false);
    FlowStep wordRead(std::uint16_t blank);
    StepResult addReadWords(const std::string& reply, std::uint16_t blank);
    FlowStep dataRead();
    bool configRead(const std::string& reply, const char* mismatch);
    bool showFusesRead(std::uint16_t value);
    FlowStep serialEepromLoop(bool write, std::function<StepResult(const std::string&)> judgeByte);
    std::string serialEepromCommand(bool write) const;
    StepResult blankLetterQuestion(char letter);
    FlowStep blankQuestion(std::shared_ptr<std::string> notBlank, platform::MessageType type, const char* goOnCommand);

    // The flows by operation and device.
    void programMode1();
    FlowStep verifyBothLevels1();
    void programModes02();
    void programFuseOnly();
    void programOscal();
    void programSerialEeprom();
    void verifyModes02(bool blankImage);
    FlowStep enterVerifyLevel(int level);
    FlowStep verifyBothLevels14();
    void verifySerialEeprom();
    void readModes02();
    void readOscal();
    void readSerialEeprom();
    void eraseModes02();
    void reportBlankCheck(const char* blankText);
    void eraseSerialEeprom();

    // The board set-up pages: the boot chip through RTS and DTR, the system firmware over the line at 1200 baud.
    bool bootRelease(); // true when it programmed the chip
    void systemRelease();

    // The 12-bit parts: mode 3 (serial 12-bit) and mode 4 (16C5X).
    void Program12C5XXChip();
    void Program16C5XChip();
    void programTwelveBitImage();
    void Verify12C5XXChip();
    bool askOscal(const std::string& prefix);
    bool twelveBitBlank(bool onlyTwelveBitBlank) const;
    std::string lastThreeDigits(int address) const;
    std::string expectedFuse() const;
    bool twelveBitConfigMatches(const std::string& reply, int digits) const;
    StepResult twelveBitConfigRead(const std::string& reply, int digits);
    FlowStep writeLoop12();
    FlowStep writeLoop5x();
    FlowStep verifyPass5x(std::string message);
    FlowStep wordRead5x();
    FlowStep verifyBothLevels12();
    void programMode3();
    void programMode4();
    void programFuseOnly5x();
    FlowStep fuseWrite5x(bool verifyLamps);
    FlowStep verifyBothLevels5x();
    void verifyMode3(bool blankImage);
    void verifyMode4();
    void readMode3();
    void readMode4();
    void eraseMode3();
    void eraseMode4();
    Canvas& m_canvas;
    ScreenDialogs& m_dialogs;
    BoardPort& m_port;
    BoardLine m_line{m_port};
    BoardDialogue m_dialogue{m_port};
    FlowRunner m_flow{m_dialogue};
    BlinkingMessage m_blink;
    platform::Timer m_startUp{1000};
    DeviceTable m_table;
    DeviceChoice m_choice{m_table};
    DeviceEditor m_editor{m_table};
    ProgramImage m_image;
    FuseModel m_fuses;

    int m_page = IndexPage;
    int m_startUpStep = 0;
    bool m_startUpDone = false;
    bool m_labelsShown = false;
    bool m_enabled = true;
    bool m_soundAvailable = false;
    ProgramList m_list;
    OperationPanel m_panel{m_canvas};
    Press m_pressed = Press::None;
    ImageSource m_source;
    bool m_eepromChoice = false;
    Switches m_switches;
    bool m_bootChip74A = false;
    std::filesystem::path m_startFolder;

    bool m_inBox = false;
    bool m_judging = false;
    int m_wordAddress = 0;
    int m_dataAddress = 0;
    int m_writtenEnd = 0;
    bool m_readInProgress = false;
    bool m_cancelMark = false;
    std::optional<Operation> m_operation;
    std::string m_cancelNote; // what a cancelled program tells once the board has ended the dialogue
    std::string m_oscalWord;
    std::string m_calValue = "00";

    bool m_linkAsked = false;
    bool m_bootBusy = false;
    SystemLoader m_loader{m_dialogue, m_canvas, [this](const std::string& text) { DrawMessage(text, Colour::Yellow); }};
    std::function<void(int)> m_bootWait;
    std::string m_pageMessage;
};

} // namespace kivoburner
