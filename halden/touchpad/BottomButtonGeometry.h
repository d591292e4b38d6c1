#pragma once

// Where the bottom-bar buttons put their progress figure: the wide figure
// over the lower part of an image button, the narrow one of the plain
// buttons. Positions are relative to the button.
namespace bottombutton
{
constexpr short kWideWidth = 186;
constexpr short kWideHeight = 78;
constexpr short kNarrowWidth = 148;
constexpr short kNarrowHeight = 57;

// The user actions the buttons put on the UI queue.
constexpr int kUiClick = 2;
constexpr int kUiStep = 4;
constexpr int kUiSetValue = 5;
// The vertical text margin of the image buttons.
constexpr short kImageTextVMargin = 2;

inline short WideX(int buttonWidth) { return static_cast<short>(buttonWidth / 2 - kWideWidth / 2); }
inline short WideY(int buttonHeight) { return static_cast<short>(buttonHeight - kWideHeight); }
inline short NarrowX(int buttonWidth) { return static_cast<short>(buttonWidth / 2 - kNarrowWidth / 2); }
inline short NarrowY(int buttonHeight) { return static_cast<short>(buttonHeight - kNarrowHeight); }
} // namespace bottombutton
