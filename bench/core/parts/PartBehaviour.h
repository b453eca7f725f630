#pragma once

#include "bench/core/Circuit.h"
#include "bench/core/Levels.h"
#include "bench/core/PartCatalogue.h"
#include "platform/core/Raster.h"

#include <array>
#include <cstdint>

namespace kivobench {

struct Breadboard;
struct PartPicture;

// All that tells one part kind from another outside its model: the catalogue entry (tool button, size, grid
// anchor, pins), the inputs the set-up checks, which pins drive and at what level, the picture, and the
// Options page a double click on the part opens.
struct PartBehaviour {
    PartKind kind = PartKind::And;
    PartInfo info;
    // How many of the part's first state words a circuit solve reads or writes: a remembered solve is looked up
    // by them (parts with a model of their own are never remembered).
    int solveWords = 0;
    // Pins 1..n must each have a driver on their node before the circuit runs.
    int checkedInputs = 0;
    // Bit n set: pin n is an output.
    std::uint32_t outputPins = 0;
    // Whether that output drives its node now; none for outputs that always drive.
    bool (*drives)(const Breadboard& board, int pin) = nullptr;
    // The level a driving pin puts on its node; none for the gates and the square wave generator, which keep it
    // in their output word.
    NodeLevel (*level)(const Breadboard& board, const TComponentData& part, int pin) = nullptr;
    // A gate's output, high or not, from the logic levels at its inputs (1, 0, or 5 for a floating input; the
    // inverter's second input is 0).
    bool (*gate)(int a, int b) = nullptr;
    // The picture inside the catalogue's size; the leads are added for every kind.
    void (*draw)(platform::Raster& picture, const PartInfo& info) = nullptr;
    // Last touches once the mask is made from the picture.
    void (*finish)(PartPicture& picture, const PartInfo& info) = nullptr;
    const char* optionsPage = nullptr;
};

extern const std::array<const PartBehaviour*, kPartKinds> kPartBehaviours;

inline const PartBehaviour& partBehaviour(PartKind kind)
{
    return *kPartBehaviours[static_cast<std::size_t>(kind)];
}

} // namespace kivobench
