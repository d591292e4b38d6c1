#pragma once

// Objects addressed by well-known id that no part of this package creates.
// While none holds an id, every message to it answers 0 and each sender
// takes the path it has for that answer.

#include <cstdint>

namespace meas_outer
{
// Clears and strain results (nothing is read back).
constexpr int32_t s_nStrainResultId = 2473;
constexpr int32_t s_nMsgClearExamData = 26316;
constexpr int32_t s_nMsgStrainMeasDone = 26286;

// Values from automatically recognised planes.
constexpr int32_t s_nPlanesValueId = 2485;
constexpr int32_t s_nMsgPlanesValueInUse = 26123; // non-zero: planes values are in use
constexpr int32_t s_nMsgPlanesModifyDone = 26128;
constexpr int32_t s_nMsgPlanesStoredValue = 26209; // lParam: a stored-value request the receiver fills

constexpr int32_t s_nOuterChangeId = 2486;
constexpr int32_t s_nMsgOuterChange = 26220;

// The thyroid analysis object.
constexpr int32_t s_nThyroidAnalysisId = 2493;
} // namespace meas_outer
