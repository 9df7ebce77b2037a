/*
 * Derives control positions from the outer size by fixed offsets and decides splitter steps,
 * keeping no state.
 */
#include "mainwindow/layout.h"

#include <cmath>

namespace mainlayout {

namespace {
constexpr double kListTop = 390;
}

Widths widthsFor(double outerWidth)
{
    return {outerWidth - 875, outerWidth - 110};
}

Heights heightsFor(double outerHeight, double noteHeight)
{
    Heights h{};
    h.toolBarTop = outerHeight - 890;
    h.imgFavoriteTop = h.toolBarTop + 75;
    // At height 3495 with a note box of 495 the list gets 1620, so the note box ends at 2555, 50
    // above the toolbar.
    h.listHeight = outerHeight - noteHeight - kToolBarHeight - 960 - 30;
    h.barreSepTop = kListTop + h.listHeight;
    h.text1Top = h.barreSepTop + 50;
    return h;
}

std::optional<double> splitterStep(double noteHeight, double y)
{
    // The limits are compared in single precision, as the values are kept.
    if (y >= 0) {
        // From 495, a step of 195 would give exactly 300 and is refused whole, not shortened.
        if (static_cast<float>(noteHeight - y) > static_cast<float>(kNoteMin))
            return noteHeight - y;
        return std::nullopt;
    }
    if (static_cast<float>(noteHeight + std::fabs(y)) < static_cast<float>(kNoteMax))
        return noteHeight + std::fabs(y);
    return std::nullopt;
}

} // namespace mainlayout
