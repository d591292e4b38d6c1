#pragma once

#include <cstdint>

// How a shell request reached the layer: 0 from the user; the other values
// name the flows that switch the shell on their own (6 a frame being
// loaded, 7 its shadow being restored). Defined with the step controller.
enum SpecialPath : int32_t;

// What the measurement layer needs to show or hide the shell of a strain
// region ruler: the ring of a given thickness around the region whose
// values are measured too.
struct UDoShellParam
{
    int32_t m_nRulerId = 0;
    // The region is the reference side of a ratio: it shows no shell of its own.
    bool m_bRatioSide = false;
    bool m_bShellOn = false;
    float m_fShellThickness = 0.0f;
    // With this set the layer also tells the shell data window to show or hide.
    bool m_bHistogram = false;
    int32_t m_nGroupId = 0;
    SpecialPath m_ePath{};
};
