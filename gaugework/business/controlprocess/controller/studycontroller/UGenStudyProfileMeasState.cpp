/*
 * Claims items with displayed meaning 16, starting a graph measurement on entry and deleting the
 * graphs on exit.
 */
#include "UGenStudyProfileMeasState.h"

#include <iterator>

namespace
{
// An array even for one value: CanHandleItem takes its count from std::size, so the two cannot
// drift apart.
constexpr int32_t kProfileMeanings[] = {16};
} // namespace

bool UGenStudyProfileMeasState::CanHandleItem(UBaseMeasOpDef* p_op)
{
    return HasDisplayedMeaning(p_op, kProfileMeanings, static_cast<int32_t>(std::size(kProfileMeanings)), true);
}

void UGenStudyProfileMeasState::Init() { StartGraphMeasurement(); }

void UGenStudyProfileMeasState::Exit() { DeleteGraphs(); }

void UGenStudyProfileMeasState::SetResultWindowVisible(bool b_visible) { SetGraphWindowVisible(b_visible); }

int32_t UGenStudyProfileMeasState::GetType() { return PROFILE; }

void UGenStudyProfileMeasState::InitMeasChannel() { Init(); }

UChannelMng* UGenStudyProfileMeasState::GetChannelMng() { return HistProfChannelMng(); }
