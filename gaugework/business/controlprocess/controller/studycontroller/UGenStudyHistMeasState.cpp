/*
 * Claims items with displayed meaning 12, 117 or 159, starting a graph measurement in Init and
 * deleting the graphs again in Exit.
 */
#include "UGenStudyHistMeasState.h"

#include <iterator>

namespace
{
constexpr int32_t kHistMeanings[] = {12, 117, 159};
} // namespace

bool UGenStudyHistMeasState::CanHandleItem(UBaseMeasOpDef* p_op)
{
    return HasDisplayedMeaning(p_op, kHistMeanings, static_cast<int32_t>(std::size(kHistMeanings)), true);
}

void UGenStudyHistMeasState::Init() { StartGraphMeasurement(); }

void UGenStudyHistMeasState::Exit() { DeleteGraphs(); }

void UGenStudyHistMeasState::SetResultWindowVisible(bool b_visible) { SetGraphWindowVisible(b_visible); }

int32_t UGenStudyHistMeasState::GetType() { return HIST; }

// Goes through Init, so preparing the channel also starts the graph measurement.
void UGenStudyHistMeasState::InitMeasChannel() { Init(); }

UChannelMng* UGenStudyHistMeasState::GetChannelMng() { return HistProfChannelMng(); }
