#pragma once

#include "bench/core/Circuit.h"

#include <optional>

namespace kivobench {

// The outline a new part starts from: its grid point at (210, 56).
struct DragBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Starting to place a part from the tool bar: a single-instance kind already on the board does nothing, a full
// board shows "Component count exceeds 20"; otherwise the part's outline starts at its place.
std::optional<DragBox> startPlacement(const Circuit& circuit, PartKind kind);

// The grid every placement snaps its grid point (top-left corner plus the anchor) to.
constexpr int kGrid = 7;

} // namespace kivobench
