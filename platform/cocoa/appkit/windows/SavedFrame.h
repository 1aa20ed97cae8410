#pragma once

// Frames a window saved for its next launch, read back from text that is user data: the window
// restoration record's "dimensions" and the defaults' "NSWindow Frame <name>". Both are read the same
// way: each number is held within reach of every screen, then the frame is fitted to the screen that
// suits it, no larger than its available area and never too small to be seen and grabbed. The
// coordinates are the framework's: points from the main screen's top left, y downward.

#include <cstddef>
#include <cstdint>

namespace cocoa {

struct SavedFrame {
    std::int64_t left { 0 };
    std::int64_t top { 0 };
    std::int64_t width { 0 };
    std::int64_t height { 0 };
};

// Farther than any screen reaches; saved numbers are held to it, so sums cannot overflow.
inline constexpr double kFarthestSavedPoint = 1 << 20;
// No saved frame comes back narrower or lower than this.
inline constexpr std::int64_t kSmallestSavedSide = 100;

// A number of a saved frame in whole points: NaN reads as 0, anything else is held within
// kFarthestSavedPoint before its fraction is dropped, so the conversion is always defined.
std::int64_t savedFrameNumber(double value);

// The last screen whose top is not below the frame's top and whose width holds the frame's centre;
// the main screen, 0, when none does.
std::size_t screenForSavedFrame(const SavedFrame& frame);

// The frame fitted to the available area of screenForSavedFrame: each side cut to the area, then
// raised to the minimum given; the top left inside the area, at least 50 points from its right
// and bottom edges, so that the title bar can always be reached.
SavedFrame fittedSavedFrame(SavedFrame frame, std::int64_t minimumWidth, std::int64_t minimumHeight);

} // namespace cocoa
