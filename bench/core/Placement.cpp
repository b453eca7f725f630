/*
 * Decides whether a part may be placed and where its outline starts. The single-kind test comes
 * first, so a second one is refused silently even on a full board.
 */
#include "Placement.h"

#include "platform/core/Messages.h"

namespace kivobench {

std::optional<DragBox> startPlacement(const Circuit& circuit, PartKind kind)
{
    const PartInfo& info = partInfo(kind);
    if (info.single && circuit.kindPlaced(kind)) {
        return std::nullopt;
    }
    if (circuit.ComponentTotal() == kMaxParts) {
        platform::showMessage("Component count exceeds 20", platform::MessageType::Error);
        return std::nullopt;
    }
    DragBox box;
    box.left = 210 - info.anchorX;
    box.top = 56 - info.anchorY;
    // Right and bottom are inclusive: left 200 and width 50 give 249.
    box.right = box.left + info.width - 1;
    box.bottom = box.top + info.height - 1;
    return box;
}

} // namespace kivobench
