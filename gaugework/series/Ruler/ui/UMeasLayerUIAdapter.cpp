/*
 * Carries out the layer's requests on the graphic tree: moving rulers between views, stacking the
 * layer and reporting the screen cursor. Stacking raises a flag that descendants can query while
 * it runs. Re-parenting takes a ruler through both trees, first the measurement objects and then
 * their groups.
 */
#include "UMeasLayerUIAdapter.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UMeasLayer.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"
#include "URuler.h"
#include "URulerUIProxy.h"

namespace
{
// A group clips its children to its own rectangle: the layer's spans its
// parent's.
URect ParentBound(UObject* p_parent)
{
    auto* p_graph = p_parent != nullptr && p_parent->IsGraphObject() ? static_cast<UGraphObject*>(p_parent) : nullptr;
    return p_graph != nullptr ? p_graph->GetBoundRect() : URect();
}
} // namespace

UMeasLayerUIAdapter::UMeasLayerUIAdapter(UObject* p_parent, int n_id)
    : UGraphGroup(p_parent, n_id, 0, 0, ParentBound(p_parent).Width(), ParentBound(p_parent).Height())
{
    // The layer's own area takes no mouse: its views do.
    InitMouseTransparent(true);
}

UMeasLayerUIAdapter::~UMeasLayerUIAdapter() = default;

bool UMeasLayerUIAdapter::OnChildRequest(UChildMessage* p_request)
{
    if (p_request->Message != s_nReqReParent)
        return false;
    auto* p_ruler = reinterpret_cast<URuler*>(static_cast<intptr_t>(p_request->LParam));
    UMeasLayer* p_layer = GetMeasLayer();
    UMeasView* p_view = p_layer != nullptr && p_ruler != nullptr ? p_layer->GetNewParent(p_ruler) : nullptr;
    // A request without a layer, a ruler or a new view still counts as answered; nothing is moved.
    if (p_view == nullptr)
        return true;
    p_ruler->ResetParent(p_view);
    if (URulerUIProxy* p_port = p_ruler->GetUIProxy())
    {
        UMeasViewUIProxy* p_view_port = p_view->GetUIProxy();
        // The port type is no graphic object itself, so the cast goes across to the adapter's
        // other base; it gives null for a view without a graphic port.
        auto* p_group = dynamic_cast<UGraphObject*>(p_view_port);
        p_port->ResetParent(p_group);
    }
    return true;
}

UPoint UMeasLayerUIAdapter::GetCurCursorPoint()
{
    UAbstractScreen* p_screen = RudevUrudev::GetScreen();
    UCursor* p_cursor = p_screen != nullptr ? p_screen->GetCursor() : nullptr;
    return p_cursor != nullptr ? UPoint(p_cursor->GetPosiX(), p_cursor->GetPosiY()) : UPoint(0, 0);
}

void UMeasLayerUIAdapter::PopLayerToTop()
{
    // The flag must be up for the whole of PopToTop: patterns asked to hide meanwhile query it and
    // repaint instead.
    m_bPop = true;
    PopToTop();
    m_bPop = false;
}

void UMeasLayerUIAdapter::PushLayerToBottom()
{
    PushToBottom();
}

void UMeasLayerUIAdapter::ReAllocateMouse()
{
    // The port and the group share this method's name; without the qualifier the call would
    // recurse endlessly.
    UGraphGroup::ReAllocateMouse();
}

void UMeasLayerUIAdapter::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == s_nReqPopping)
    {
        p_request->Result = m_bPop ? 1 : 0;
        return;
    }
    UGraphObject::HandleChildRequest(p_request);
}
