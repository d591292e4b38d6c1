/*
 * Claims items whose displayed meaning is 13 and measures them on histogram-profile channels;
 * entering the state resets the channel and starts no graph measurement.
 */
#include "UGenStudyColorProMeasState.h"

namespace
{
constexpr int32_t kColorProMeaning = 13;
} // namespace

bool UGenStudyColorProMeasState::CanHandleItem(UBaseMeasOpDef* p_op)
{
    return HasDisplayedMeaning(p_op, &kColorProMeaning, 1, false);
}

void UGenStudyColorProMeasState::Init() { ResetChannel(); }

int32_t UGenStudyColorProMeasState::GetType() { return COLOR_PROFILE; }

void UGenStudyColorProMeasState::InitMeasChannel() { Init(); }

UChannelMng* UGenStudyColorProMeasState::GetChannelMng() { return HistProfChannelMng(); }
