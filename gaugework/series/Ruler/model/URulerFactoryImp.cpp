/*
 * Builds the drawing port of a ruler inside the graphic group of its view. The ruler type alone
 * decides between a plain adapter and a strain adapter that also carries a shell canvas.
 */
#include "URulerFactoryImp.h"

#include "UMeasPresetInfoAccessor.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"
#include "URulerCanvas.h"
#include "URulerInfo.h"
#include "URulerStrainUIAdapter.h"
#include "URulerUIAdapter.h"

#include <algorithm>
#include <array>

namespace
{
// The kinds drawn with a shell around their region.
constexpr std::array<int, 7> kShellTypes{5, 6, 103, 104, 143, 149, 188};
} // namespace

URulerUIProxy* URulerFactoryImp::CreateRulerUIProxy(UMeasView* p_view, const URulerInfo& info)
{
    UMeasViewUIProxy* p_view_port = p_view != nullptr ? p_view->GetUIProxy() : nullptr;
    // The cast yields null for a null pointer too, so one test covers a missing view, a view
    // without a port and a port that is no UGraphObject.
    auto* p_group = dynamic_cast<UGraphObject*>(p_view_port);
    if (p_group == nullptr)
        return nullptr;
    const int n_type = static_cast<int>(info.m_eRulerType);
    // Type 8 is not in the table and gets the plain adapter; type 103 is found and goes on to the
    // shell.
    if (std::find(kShellTypes.begin(), kShellTypes.end(), n_type) == kShellTypes.end())
        return new URulerUIAdapter(p_group);
    auto* p_port = new URulerStrainUIAdapter(p_group);
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    const uint32_t n_colour = p_accessor != nullptr ? p_accessor->GetActiveRulerColor() : 0;
    // The qualified calls read the rectangle of UGraphGroup itself, even if the adapter overrides
    // GetBoundRect.
    auto* p_shell = new URulerCanvas(p_port, 0, n_colour, 0, 0, p_port->UGraphGroup::GetBoundRect().Width(),
                                     p_port->UGraphGroup::GetBoundRect().Height());
    p_shell->SetInGroupPtnMouseTransparent(true);
    p_port->SetShellCanvas(p_shell);
    return p_port;
}
