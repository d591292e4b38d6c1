/*
 * Moves measurement one view forward or back through a list of views fetched by message, wrapping
 * at both ends. The add and subtract handlers share Step, which looks the current view up in that
 * list and sends a switch only when the target differs.
 */
#include "UMeasImageTypeSwitch.h"

#include "UMeasCodes.h"
#include "UMessage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
constexpr int s_nImageSwitchMsgViewType = 26134;
constexpr int s_nImageSwitchMsgViews = 26133;
constexpr int s_nImageSwitchMsgSwitch = 26130;
constexpr int s_nImageSwitchLayerId = 2469;

int ImageSwitchCurrentView()
{
    return static_cast<int>(UMeasParamAdjust::SendTo(UMeasParamAdjust::s_nMeasManagerId, s_nImageSwitchMsgViewType, 0, 0));
}
} // namespace

UMeasImageTypeSwitch::~UMeasImageTypeSwitch() = default;


void UMeasImageTypeSwitch::Step(int n_direction)
{
    const int n_current = ImageSwitchCurrentView();
    std::vector<MEAS_VIEW_TYPE> vec_views;
    SendTo(s_nImageSwitchLayerId, s_nImageSwitchMsgViews, 1,
           static_cast<long long>(reinterpret_cast<intptr_t>(&vec_views)));
    const auto it = std::find(vec_views.begin(), vec_views.end(), static_cast<MEAS_VIEW_TYPE>(n_current));
    // This also catches an empty list, so n_count is at least 1 in the modulo below.
    if (it == vec_views.end())
        return;
    const int n_count = static_cast<int>(vec_views.size());
    const int n_index = static_cast<int>(it - vec_views.begin());
    // Adding n_count keeps the sum from going negative: with 3 views, index 0 and direction -1
    // give (0 - 1 + 3) % 3 = 2.
    const int n_next = (n_index + n_direction + n_count) % n_count;
    // With a single view the step lands on itself and nothing is sent.
    if (vec_views[n_next] != n_current)
        SendTo(s_nMeasManagerId, s_nImageSwitchMsgSwitch, 0, vec_views[n_next]);
}

void UMeasImageTypeSwitch::OnAddParam() { Step(1); }

void UMeasImageTypeSwitch::OnSubParam() { Step(-1); }

int UMeasImageTypeSwitch::OnAskParam() { return ImageSwitchCurrentView(); }

int UMeasImageTypeSwitch::OnAskPercent() { return 0; }

void UMeasImageTypeSwitch::OnAskProgress(UCurProgressParam*) {}
