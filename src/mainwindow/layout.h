#pragma once

#include <QRectF>

#include <optional>

// Where the main window's controls sit, in twips of its client area, for an
// outer width W, outer height H and note box height. Pure arithmetic, so the
// invariants can be checked without a window.
namespace mainlayout {

constexpr double kMinWidth = 2730;
constexpr double kMinHeight = 2800;
constexpr double kToolBarHeight = 390;
constexpr double kFirstNoteHeight = 495;
constexpr double kNoteMin = 300;  // exclusive limits of a splitter step
constexpr double kNoteMax = 1200;
// The tallest note box, in whole twips, that a splitter step leaves: with
// it the list keeps more than 220 twips at the minimum window height.
constexpr int kTallestNote = static_cast<int>(kNoteMax) - 1;
// Designed client area 4350 x 3105 within a standard frame.
constexpr double kDesignWidth = 4470;
constexpr double kDesignHeight = 3495;

inline const QRectF kLabel1{45, 75, 675, 210};

// Controls whose width follows the window (applied when W >= kMinWidth).
struct Widths
{
    double listCat;
    double list;   // Liste(0), Text1 and BarreSep
};
Widths widthsFor(double outerWidth);

// Controls whose height or top follows the window (applied when
// H >= kMinHeight), for a note box noteHeight high.
struct Heights
{
    double listHeight;
    double barreSepTop;
    double text1Top;
    double toolBarTop;
    double imgFavoriteTop;
};
Heights heightsFor(double outerHeight, double noteHeight);

// One splitter step of y twips (negative: upwards) with the note box
// noteHeight high: the new note height, or nothing when the step is refused.
std::optional<double> splitterStep(double noteHeight, double y);

} // namespace mainlayout
