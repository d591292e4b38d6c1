#pragma once

// The colours the contrast program's buttons share: the command buttons of
// the analysis panels and the measurement buttons beside the result table
// draw their normal, activated (or checked) and hover states alike. Each
// style sheet keeps only its own extras (images, paddings, fonts and the
// states in which the two looks differ).
namespace VaveButtonColours
{
// Not activated.
inline constexpr const char* kNormalBackground = "rgba(59,59,68,0.5)";
inline constexpr const char* kNormalBorderColour = "rgba(150,148,168,0.20)";
inline constexpr const char* kNormalText = "#D2D2D2";
// Activated, or checked.
inline constexpr const char* kActiveBackground = "rgb(0,42,42)";
inline constexpr const char* kActiveBorderColour = "rgb(52,124,124)";
inline constexpr const char* kActiveText = "rgb(0,255,255)";
// Not activated, under the mouse; the border is the activated one.
inline constexpr const char* kHoverBackground = "rgb(65,65,65)";
inline constexpr const char* kHoverText = "#C6C6C6";
// Not activated, pressed.
inline constexpr const char* kNormalPressedBorderColour = "rgba(65,65,65,0.6)";
} // namespace VaveButtonColours
