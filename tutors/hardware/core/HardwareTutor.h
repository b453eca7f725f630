#pragma once

#include "LessonControls.h"
#include "TimingDiagram.h"

#include "tutors/engine/core/LessonEngine.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace kivohardware {

// KivoHardware's tutor: the lesson engine with the hardware lessons, their table and what this tutor adds to the
// engine's start, first tick and stop, and the lesson controls its scripts show.
class HardwareTutor final : public tutors::TutorHooks {
public:
    static constexpr int kLessonCount = 15;

    explicit HardwareTutor(tutors::EnginePorts ports);
    HardwareTutor(const HardwareTutor&) = delete;
    HardwareTutor& operator=(const HardwareTutor&) = delete;

    tutors::LessonEngine& engine() { return *m_engine; }
    TimingDiagram& timing() { return m_timing; }

    LessonControl StopButton{false, 532, 340, "Move On"};
    LessonControl OKButton{false, 560, 407, "OK"};
    LessonControl EepEdit{false, 72, 300, "0"};
    int EepGridX = 650;
    // The EEPROM view's rows 1 to 5: address and data as decimal text.
    std::array<std::pair<std::string, std::string>, 5> EepGridRows{};
    std::string EepAddressText;
    // The EEPROM Write lesson: the typed byte, and the write shown dot by dot in the panel over the view's cell.
    std::string EepDataText;
    bool DataTruncated = false;
    bool EepromWriting = false;
    int WriteTicks = 0;
    int EepPanX = 650;
    platform::Raster EepImage{40, 16, platform::colours::White};
    platform::Raster DatImage{40, 16, platform::colours::White};
    StopButtonModes stopModes;
    OkButtonModes okModes;
    std::array<int, 64> EepromImage{};
    int DogBlinkCount = 0;
    int SubChoice = 0;

    void StopButtonClick();
    void OKButtonClick();
    // Only digits, Backspace (8) and Enter (13) reach the box.
    static bool EepEditAccepts(char key);

    void firstTick() override;
    void started() override;
    void stopped(bool full) override;
    void screenCleared() override;

private:
    static tutors::TutorSettings settings(const std::vector<tutors::Script>& scripts);

    std::vector<tutors::Script> m_scripts;
    std::unique_ptr<tutors::LessonEngine> m_engine;
    TimingDiagram m_timing;
};

} // namespace kivohardware
