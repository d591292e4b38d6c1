#pragma once

// Objects addressed by well-known id that no part of this package creates.
// While none holds an id, every message to it answers 0 and each sender
// takes the path it has for that answer.

#include <cstdint>

namespace meas_outer
{
// The measurement command host: clears, strain results, the automatic VTI
// overlay's state and delete requests of result rows (nothing is read back).
constexpr int32_t s_nStrainResultId = 2473;
constexpr int32_t s_nMeasCommandId = s_nStrainResultId;
constexpr int32_t s_nMsgClearExamData = 26316;
constexpr int32_t s_nMsgStrainMeasDone = 26286;
// Synchronous, wParam s_nKeenVTISource: lParam the overlay's edit-enabled
// flag when its image's freeze state changes, 0 when its switches are
// cleared and when it goes.
constexpr int32_t s_nMsgKeenVTIEditState = 5464;
// Synchronous, (s_nKeenVTISource, 0): the overlay's switches were cleared
// or it stopped, or the overlay or the trend graph went while the graph
// was on.
constexpr int32_t s_nMsgKeenVTIGraphState = 5468;
constexpr int16_t s_nKeenVTISource = 4;
// Posted, wParam the form view's kind (1), lParam a new record {32-bit
// command 10, 32-bit row id, 8-bit 1} that the receiver owns and frees.
constexpr int32_t s_nMsgDeleteRow = 26477;
constexpr int16_t s_nDeleteRowFormView = 1;

// Values from automatically recognised planes.
constexpr int32_t s_nPlanesValueId = 2485;
constexpr int32_t s_nMsgPlanesValueInUse = 26123; // non-zero: planes values are in use
constexpr int32_t s_nMsgPlanesModifyDone = 26128;
constexpr int32_t s_nMsgPlanesStoredValue = 26209; // lParam: a stored-value request the receiver fills

constexpr int32_t s_nOuterChangeId = 2486;
constexpr int32_t s_nMsgOuterChange = 26220;

// The thyroid analysis host. All messages are synchronous.
constexpr int32_t s_nThyroidAnalysisId = 2493;
// (0, 0): answers a pointer to the nodule's fetched analysis result.
constexpr int32_t s_nMsgThyroidFetchedResult = 26231;
// (1, 0): the findings were confirmed.
constexpr int32_t s_nMsgThyroidConfirmed = 26633;
// (0, 0): the nodule panel goes.
constexpr int32_t s_nMsgThyroidPanelClosed = 26639;
// (0, pointer to a std::vector<int32_t>): the host appends the current side
// and nodule number; a list left empty means there is no current nodule.
constexpr int32_t s_nMsgThyroidCurrentNodule = 26649;
// (side, nodule number): answers the nodule's image view (1 and 2 name one).
constexpr int32_t s_nMsgThyroidNoduleView = 26650;
// (0, 0): the end of saving.
constexpr int32_t s_nMsgThyroidSaved = 26653;
// (7, 0): answers a pointer to a map from side (0 left lobe, 1 right lobe,
// 2 isthmus) to the set of nodule numbers with analysis data; the caller
// reads it during the call and keeps nothing.
constexpr int32_t s_nMsgThyroidNoduleMap = 26661;
constexpr int16_t s_nThyroidNoduleMapKind = 7;
// (0, 0): answers 1 while the thyroid analysis saves itself; the layer
// lets the breast mass window save only otherwise.
constexpr int32_t s_nMsgThyroidOwnsSave = 26663;
// (0, pointer to the current nodule result): the host takes the edit.
constexpr int32_t s_nMsgThyroidEditedResult = 26670;
} // namespace meas_outer
