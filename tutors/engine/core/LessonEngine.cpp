/*
 * Plays a lesson as numbered script steps driven by clock ticks, painting on the m_bg canvas and
 * reporting through changed. A playing tick runs the lesson's prelude and then the step LessonStep
 * names; the number goes up by one unless the step moved it or set m_held. The delay and bug
 * helpers set m_held so that one step can last many ticks, and the button handlers steer the
 * lesson by changing the same state. FormCreate starts the clock, the first-tick branch stops it
 * again, and startSBClick sets it going for a lesson.
 */
#include "LessonEngine.h"

#include "platform/core/Clock.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace tutors {

using namespace platform::colours;

namespace {
// The right edge is 10 + (kClientWidth - 20), which leaves 10 pixels free on both sides at any
// client width; the box runs from y 390 to 447.
constexpr int kBoxLeft = 10;
constexpr int kBoxTop = 390;
constexpr int kBoxWidth = LessonEngine::kClientWidth - 20;
constexpr int kBoxHeight = 57;
} // namespace

LessonEngine::LessonEngine(TutorSettings settings, EnginePorts ports, TutorHooks* hooks)
    : m_settings(std::move(settings)), m_ports(ports), m_hooks(hooks), m_questions(*this),
      m_bg(kClientWidth, kClientHeight)
{
    m_font.brush = Black;
    // The handler captures this, so the engine must keep its address while the clock can tick.
    m_clock.setOnTick([this] { AnimationTimerTimer(); });
}

void LessonEngine::FormCreate()
{
    platform::makeProgramFolderCurrent();
    if (m_settings.seedsRandom) {
        platform::Random::program().seedFromClock();
    }
    m_state = LessonState{};
    m_state.SoundAvailable = m_ports.sound.available();
    m_state.SoundOn = m_state.SoundAvailable;
    playerOpen("MediaPlayer1", "tg.wav");
    playerOpen("MediaPlayer2", "tick.wav");
    // These come after the two defaults, so a settings entry for MediaPlayer2 replaces tick.wav,
    // and playerOpen records it for startSBClick to reload.
    for (const auto& [player, file] : m_settings.players) {
        playerOpen(player, file);
    }
    m_ports.sound.setOnFinished([this](const std::string& player) {
        if (player == "Applause") {
            m_questions.ApplauseNotify();
        } else if (m_hooks) {
            m_hooks->playerFinished(player);
        }
    });
    m_clock.setInterval(50);
    m_clock.setEnabled(true);
    changed();
}

void LessonEngine::ApplicationActivate()
{
    platform::sleepMs(500);
    PasteThePicture("multy", 0, 0, Paste::Copy);
    changed();
}

// The order of the branches is their precedence. While TeacherBlink is not -1 a tick only swaps
// the two teacher pictures, going 1, 0, 1, and no step runs. The first-tick branch is passed once,
// guarded by FirstTickDone, and leaves the clock off with its interval at 100.
void LessonEngine::AnimationTimerTimer()
{
    if (m_state.TeacherBlink != -1) {
        PasteThePicture(m_state.TeacherBlink == 1 ? "teach2" : "teach3", 520, 82, Paste::Copy);
        m_state.TeacherBlink = 1 - m_state.TeacherBlink;
    } else if (!m_state.FirstTickDone) {
        m_state.FirstTickDone = true;
        m_clock.setEnabled(false);
        m_clock.setInterval(100);
        m_bg.fill(Black);
        m_font = TextStyle{10, true, White, Black};
        if (m_hooks) {
            m_hooks->firstTick();
        }
        DrawCurrentScreen();
    } else if (!m_state.LessonPaused) {
        runScript();
    }
    changed();
}

void LessonEngine::runScript()
{
    const LessonEntry* entry = lesson(m_state.LessonNo);
    if (!entry || !entry->script) {
        return;
    }
    if (m_hooks) {
        m_hooks->stepTick();
    }
    // The prelude runs before the step on every tick that gets this far. It may stop the lesson or
    // change LessonStep, which is why the step number is read only after it.
    if (const Act* prelude = entry->script->prelude()) {
        (*prelude)(*this);
        if (m_state.LessonIdle) {
            return;
        }
    }
    const int before = m_state.LessonStep;
    const Act* act = entry->script->find(before);
    if (!act) {
        const std::string fault = entry->listText + ": undefined step " + std::to_string(before);
        // The step number stays put after a miss, so later ticks meet the same fault; the search
        // keeps it to one entry.
        if (std::find(m_faults.begin(), m_faults.end(), fault) == m_faults.end()) {
            m_faults.push_back(fault);
        }
        return;
    }
    if (m_stepTrace) {
        m_stepTrace(m_state.LessonNo, before);
    }
    m_held = false;
    (*act)(*this);
    // Both tests are needed: a step that jumped must keep its new number, and a step that is
    // waiting must run again on the next tick.
    if (!m_held && m_state.LessonStep == before) {
        ++m_state.LessonStep;
    }
}

// Runs one sub-step of a script inside the calling lesson step, counting in SubStep as runScript
// does in LessonStep. It shares m_held with runScript, so unless the caller sets the flag
// afterwards, what the sub-step leaves there also decides whether LessonStep moves.
void LessonEngine::runSubTutorial(const Script& script, const std::string& name)
{
    const int lessonStep = m_state.LessonStep;
    if (const Act* prelude = script.prelude()) {
        (*prelude)(*this);
    }
    const int before = m_state.SubStep;
    const Act* act = script.find(before);
    if (!act) {
        const std::string fault = name + ": undefined sub-step " + std::to_string(before);
        if (std::find(m_faults.begin(), m_faults.end(), fault) == m_faults.end()) {
            m_faults.push_back(fault);
        }
        return;
    }
    m_held = false;
    (*act)(*this);
    // SubStep also stays when the sub-step changed LessonStep or ended the lesson, since the count
    // would then belong to a step that is over.
    if (!m_held && m_state.SubStep == before && m_state.LessonStep == lessonStep && !m_state.LessonIdle) {
        ++m_state.SubStep;
    }
}

void LessonEngine::startSBClick()
{
    const LessonEntry* entry = lesson(m_state.LessonNo);
    // A lesson starts only from step 0, which a full StopAll restores.
    if (m_questions.state().QuizMode || m_state.LessonStep != 0 || !entry || !entry->script) {
        return;
    }
    m_state.LessonPaused = false;
    loadIfOn("MediaPlayer1", "tg.wav");
    loadIfOn("MediaPlayer2", playerFile("MediaPlayer2"));
    if (m_hooks) {
        m_hooks->started();
    }
    m_state.StepDelay = 10;
    m_state.LessonIdle = false;
    DrawCurrentScreen();
    // Set after DrawCurrentScreen, which clears it.
    m_ostrelVisible = true;
    m_clock.setEnabled(true);
    changed();
}

void LessonEngine::stopSBClick()
{
    if (m_questions.state().QuizMode) {
        return;
    }
    StopAll();
    changed();
}

// Has two outcomes. With ReturnPoint set, the flag is used up and the lesson goes on from its step
// in returnSteps, if it has one, so a second stop is needed to end it. Without it, the clock stops
// and the lesson becomes idle at step 0. Callers that must end the lesson outright clear
// ReturnPoint first.
void LessonEngine::StopAll()
{
    // When a step itself calls this at step 0, runScript would otherwise see an unmoved number and
    // raise it to 1, and startSBClick would then refuse.
    m_held = true;
    m_state.LessonPaused = false;
    m_ports.sound.stop("MediaPlayer1");
    m_state.InLoop = false;
    m_state.TeacherBlink = -1;
    const bool full = !m_state.ReturnPoint;
    m_clock.setInterval(100);
    if (!full) {
        m_state.ReturnPoint = false;
        if (std::find(m_settings.returnKeepsCue.begin(), m_settings.returnKeepsCue.end(), m_state.LessonNo) ==
            m_settings.returnKeepsCue.end()) {
            loadIfOn("MediaPlayer1", "bp.wav");
        }
        const auto it = m_settings.returnSteps.find(m_state.LessonNo);
        if (it != m_settings.returnSteps.end()) {
            m_state.LessonStep = it->second;
        }
        if (m_hooks) {
            m_hooks->stopped(false);
        }
        return;
    }
    loadIfOn("MediaPlayer1", "tg.wav");
    loadIfOn("MediaPlayer2", "tick.wav");
    m_clock.setEnabled(false);
    m_state.LessonIdle = true;
    m_state.LessonStep = 0;
    if (m_hooks) {
        m_hooks->stopped(true);
    }
}

void LessonEngine::PauseButtClick()
{
    if (m_questions.state().QuizMode || m_state.LessonIdle) {
        return;
    }
    // The clock keeps ticking during a pause; AnimationTimerTimer just passes over runScript.
    m_state.LessonPaused = !m_state.LessonPaused;
    changed();
}

void LessonEngine::NextSBClick()
{
    // One is the last count, so the next AnimateDelay or ResetDelay moves on at once; likewise a
    // LoopCount of 1 makes the next MoveTheBug call the final one.
    m_state.StepDelay = 1;
    if (m_state.InLoop) {
        m_state.LoopCount = 1;
    }
    changed();
}

void LessonEngine::SkipSBClick()
{
    // Outside a lesson there is nothing to skip to; a jump there would leave Start refused until Stop.
    if (m_state.LessonIdle) {
        return;
    }
    for (const SkipRule& rule : m_settings.skipRules) {
        if (rule.lesson != m_state.LessonNo) {
            continue;
        }
        const int step = m_state.LessonStep;
        // The first fitting rule in list order wins. With below at 5, step 4 jumps and step 5 does
        // not, unless it lies in from to to, both ends included; a negative from switches that
        // range off.
        if (step < rule.below || (rule.from >= 0 && step >= rule.from && step <= rule.to)) {
            m_state.LessonStep = rule.target;
            break;
        }
    }
    changed();
}

void LessonEngine::SoundSBClick()
{
    if (m_state.SoundAvailable) {
        m_state.SoundOn = !m_state.SoundOn;
        changed();
    }
}

void LessonEngine::HelpSBClick()
{
    if (m_state.LessonStep == 0) {
        platform::HelpSystem::instance().showContents();
    }
}

void LessonEngine::ListBoxDropDown()
{
    // Clearing this makes StopAll a full stop, so opening the list ends the lesson instead of
    // returning to an earlier step.
    m_state.ReturnPoint = false;
    StopAll();
    changed();
}

void LessonEngine::ListBoxChange(int itemIndex)
{
    // A lesson still playing ends fully first, so that the new one starts from its first step.
    if (!m_state.LessonIdle) {
        m_state.ReturnPoint = false;
        StopAll();
    }
    // The list counts from 0 and lessons from 1. An index of -1 gives lesson 0, for which lesson
    // returns null and the screen shows the program's name.
    m_state.LessonNo = itemIndex + 1;
    const LessonEntry* entry = lesson(m_state.LessonNo);
    QuestionState& questions = m_questions.state();
    questions.QuestionCount = entry ? entry->questionCount : 0;
    if (entry && entry->questionCount > 0) {
        questions.FirstQuestionLine = entry->firstQuestionLine;
    }
    DrawCurrentScreen();
    changed();
}

bool LessonEngine::FormCloseQuery()
{
    if (m_state.LessonIdle) {
        return true;
    }
    // The clock goes back as it was: a lesson that waits for the user with its clock off stays waiting.
    const bool wasRunning = m_clock.enabled();
    // With the clock off, no lesson step runs while the message is up.
    m_clock.setEnabled(false);
    platform::showMessage("Please stop the animation before closing.", platform::MessageType::Error);
    m_clock.setEnabled(wasRunning);
    return false;
}

// Called on each tick of a waiting step. From a StepDelay of 10 the tenth call finds 1 and
// advances. A count that starts at 0 goes negative, so the step holds until something such as
// NextSBClick sets it again.
void LessonEngine::AnimateDelay()
{
    m_held = true;
    if (m_state.StepDelay-- == 1) {
        ++m_state.LessonStep;
    }
}

// The same countdown on the same StepDelay, but it advances SubStep.
void LessonEngine::ResetDelay()
{
    m_held = true;
    if (m_state.StepDelay-- == 1) {
        ++m_state.SubStep;
    }
}

void LessonEngine::DrawTextBox()
{
    m_bg.fillRect(kBoxLeft, kBoxTop, kBoxLeft + kBoxWidth, kBoxTop + kBoxHeight, m_settings.boxFill);
    m_bg.frameRect(kBoxLeft, kBoxTop, kBoxLeft + kBoxWidth, kBoxTop + kBoxHeight, m_settings.boxBorder);
}

// Each call overwrites StepDelay, so when a step writes several lines the last one's delay counts.
// A delay of 0 also leaves the sound out. The narration style stays in m_font for later calls to
// write.
void LessonEngine::WriteText(int lineOffset, int delay, const std::string& text)
{
    if (delay != 0) {
        playIfOn("MediaPlayer1");
    }
    m_font = TextStyle{10, true, m_settings.narrationColour, m_settings.boxFill};
    m_ports.text.text(m_bg, kBoxLeft + 10, kBoxTop + lineOffset, text, m_font);
    m_state.StepDelay = delay;
}

void LessonEngine::setNarrationColours(platform::Rgb fill, platform::Rgb border, platform::Rgb text)
{
    m_settings.boxFill = fill;
    m_settings.boxBorder = border;
    m_settings.narrationColour = text;
}

void LessonEngine::PasteThePicture(const std::string& name, int x, int y, Paste mode)
{
    // LastMode matches neither test and so keeps m_copyMode. The mode is set before the lookup, so
    // it changes even when the picture is missing.
    if (mode == Paste::Copy) {
        m_copyMode = platform::CopyMode::Copy;
    } else if (mode == Paste::Or) {
        m_copyMode = platform::CopyMode::Or;
    }
    const std::optional<platform::Raster> picture = m_ports.pictures.picture(name);
    if (!picture) {
        const std::string fault = "missing picture " + name;
        if (std::find(m_faults.begin(), m_faults.end(), fault) == m_faults.end()) {
            m_faults.push_back(fault);
        }
        return;
    }
    m_bg.draw(*picture, x, y, m_copyMode);
}

void LessonEngine::PasteNewPicture(const std::string& name, int x, int y, Paste mode)
{
    // This paste sets the mode to Copy, so LastMode on the next line means Copy too.
    PasteThePicture(m_settings.blankPicture, 0, 0, Paste::Copy);
    PasteThePicture(name, x, y, mode);
}

// Lifts a sprite from the canvas; note that height comes before width. The background starts as
// the sprite itself, so the first MoveImage leaves the original picture standing unless
// SpriteBackFrom has taken another patch.
void LessonEngine::CreateImage(int height, int width, int x, int y)
{
    m_spriteBitmap = m_bg.copy(x, y, width, height);
    m_maskBitmap = m_spriteBitmap.inverted();
    m_backBitmap = m_spriteBitmap;
}

void LessonEngine::SpriteBackFrom(int x, int y)
{
    m_backBitmap = m_bg.copy(x, y, m_backBitmap.width(), m_backBitmap.height());
}

// Moves the sprite one step and returns true once it is at the limit: at SpriteX 95, a step of 10
// to the right with limit 100 stops at 100. SpriteX and SpriteY must already hold the place the
// saved background belongs to.
bool LessonEngine::MoveImage(int limit, int width, int height, int step, Direction direction)
{
    // The old place is restored before the new background is copied; otherwise an overlapping move
    // would save part of the sprite as background.
    m_bg.draw(m_backBitmap, m_state.SpriteX, m_state.SpriteY, platform::CopyMode::Copy);
    int* coordinate = nullptr;
    switch (direction) {
    case Direction::Up:
        m_state.SpriteY = std::max(m_state.SpriteY - step, limit);
        coordinate = &m_state.SpriteY;
        break;
    case Direction::Right:
        m_state.SpriteX = std::min(m_state.SpriteX + step, limit);
        coordinate = &m_state.SpriteX;
        break;
    case Direction::Down:
        m_state.SpriteY = std::min(m_state.SpriteY + step, limit);
        coordinate = &m_state.SpriteY;
        break;
    case Direction::Left:
        m_state.SpriteX = std::max(m_state.SpriteX - step, limit);
        coordinate = &m_state.SpriteX;
        break;
    }
    m_backBitmap = m_bg.copy(m_state.SpriteX, m_state.SpriteY, width, height);
    // Where the sprite is black the inverted mask is white, so And keeps the background and the Or
    // that follows adds nothing. Where it is white, And clears the spot and Or fills it.
    m_bg.draw(m_maskBitmap, m_state.SpriteX, m_state.SpriteY, platform::CopyMode::And);
    m_bg.draw(m_spriteBitmap, m_state.SpriteX, m_state.SpriteY, platform::CopyMode::Or);
    return coordinate && *coordinate == limit;
}

void LessonEngine::restoreSpriteBackground()
{
    m_bg.draw(m_backBitmap, m_state.SpriteX, m_state.SpriteY, platform::CopyMode::Copy);
}

// Draws one jitter of the bug and counts LoopCount down; the call that reaches 0 moves the step
// on. The count must be at least 1 on entry, since 0 would become -1 and miss the test.
void LessonEngine::MoveTheBug(bool advanceSubStep)
{
    --m_state.LoopCount;
    platform::Random& random = platform::Random::program();
    int r = random.below(3);
    m_state.BugX = r % 2 ? m_state.SpriteX + r : m_state.SpriteX - r;
    r = random.below(3);
    m_state.BugY = r % 2 ? m_state.SpriteY - r : m_state.SpriteY + r;
    // The clamp keeps the bug from going left of or above the sprite's place: a draw of 2 gives
    // SpriteX - 2, which is raised back to SpriteX.
    m_state.BugX = std::clamp(m_state.BugX, m_state.SpriteX, m_state.SpriteX + 20);
    m_state.BugY = std::clamp(m_state.BugY, m_state.SpriteY, m_state.SpriteY + 20);
    PasteNewPicture("bug", m_state.BugX, m_state.BugY, Paste::Copy);
    if (m_state.LoopCount == 0) {
        loadIfOn("MediaPlayer1", "tg.wav");
        if (advanceSubStep) {
            ++m_state.SubStep;
        } else {
            ++m_state.LessonStep;
        }
    }
    m_held = true;
}

void LessonEngine::Arrow(int x, int y, Show show, Direction direction)
{
    if (show == Show::Erase) {
        // Erasing clears just the 20 by 20 cell, while drawing goes through PasteNewPicture and so
        // lays the blank picture down first.
        m_bg.fillRect(x, y, x + 20, y + 20, Black);
        return;
    }
    switch (direction) {
    case Direction::Right:
        PasteNewPicture("arrow", x, y, Paste::Copy);
        break;
    case Direction::Left:
        PasteNewPicture("arrowl", x, y, Paste::Copy);
        break;
    case Direction::Up:
        PasteNewPicture("arrowu", x, y, Paste::Copy);
        break;
    case Direction::Down:
        PasteNewPicture("arrowd", x, y, Paste::Copy);
        break;
    }
}

void LessonEngine::DrawCurrentScreen()
{
    m_ostrelVisible = false;
    m_bg.fill(Black);
    if (m_hooks) {
        m_hooks->screenCleared();
    }
    const LessonEntry* entry = lesson(m_state.LessonNo);
    // Set after the screenCleared hook, so the title's style does not depend on what the hook drew
    // with.
    font(14, Fuchsia);
    brush(Black);
    if (entry) {
        write(entry->titleX, 60, entry->title);
    } else {
        write(m_settings.programNameX, 60, m_settings.programName);
    }
}

void LessonEngine::jumpTo(int step)
{
    const LessonEntry* entry = lesson(m_state.LessonNo);
    if (entry && entry->script && !entry->script->has(step)) {
        m_faults.push_back(entry->listText + ": jump to missing step " + std::to_string(step));
    }
    m_state.LessonStep = step;
    // Needed for a jump to the current step, which would otherwise look like a step that had not
    // moved and be advanced.
    m_held = true;
}

// Lets a late or repeated press do no harm to the count: the first call for step 7 moves to 8, and
// a second call for 7 returns false.
bool LessonEngine::advanceFrom(int step)
{
    if (m_state.LessonStep != step) {
        return false;
    }
    ++m_state.LessonStep;
    return true;
}

void LessonEngine::cue()
{
    playIfOn("MediaPlayer2");
}

void LessonEngine::playIfOn(const std::string& player)
{
    if (m_state.SoundOn) {
        m_ports.sound.play(player);
    }
}

// While sound is off the load is skipped altogether, so the player and playerFile keep the earlier
// file.
void LessonEngine::loadIfOn(const std::string& player, const std::string& file)
{
    if (m_state.SoundOn) {
        playerOpen(player, file);
    }
}

// The brush is not touched, so text written after WriteText keeps the narration fill until brush
// is called.
void LessonEngine::font(int size, platform::Rgb colour)
{
    m_font.size = size;
    m_font.bold = true;
    m_font.colour = colour;
}

void LessonEngine::write(int x, int y, const std::string& text)
{
    m_ports.text.text(m_bg, x, y, text, m_font);
}

void LessonEngine::fillRect(int left, int top, int right, int bottom, platform::Rgb colour)
{
    m_bg.fillRect(left, top, right, bottom, colour);
}

// Unlike PasteThePicture, a lookup that finds nothing here records no fault.
bool LessonEngine::hasPicture(const std::string& name)
{
    return m_ports.pictures.picture(name).has_value();
}

std::string LessonEngine::playerFile(const std::string& player) const
{
    const auto it = m_playerFiles.find(player);
    return it == m_playerFiles.end() ? std::string{} : it->second;
}

// Turns the 1-based lesson number into an index, with null for 0 or a number past the end. The
// pointer refers into m_settings.lessons, so it holds only while that list is unchanged.
const LessonEntry* LessonEngine::lesson(int lessonNo) const
{
    if (lessonNo < 1 || lessonNo > lessonCount()) {
        return nullptr;
    }
    return &m_settings.lessons[static_cast<std::size_t>(lessonNo - 1)];
}

void LessonEngine::playerOpen(const std::string& player, const std::string& file)
{
    m_playerFiles[player] = file;
    m_ports.sound.open(player, file);
}

void LessonEngine::changed()
{
    if (m_onChanged) {
        m_onChanged();
    }
}

} // namespace tutors
