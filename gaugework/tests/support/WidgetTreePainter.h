#pragma once

// Paints a widget and its subtree into an output device the way the screen
// paints completed windows: in painting order, each widget that may be
// visible through its delegate, with a painter whose origin is the widget's
// corner and whose region is the widget's rectangle cut by every ancestor's
// up to the root. Other graphic objects (patterns) are drawn by the screen's
// pattern manager, not here.

#include "UGraphObject.h"
#include "UOutputDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UWidget.h"

namespace meas_test
{
inline UGraphObject* GraphParentOf(UObjectData* p_object)
{
    UObjectData* p_parent = p_object != nullptr ? p_object->Parent() : nullptr;
    return p_parent != nullptr ? dynamic_cast<UGraphObject*>(static_cast<UObject*>(p_parent)) : nullptr;
}

inline void PaintWidgetTree(UGraphObject* p_root, UOutputDevice* p_device)
{
    for (ZOrder_Iterator it = p_root->Begin(); it != p_root->End(); ++it)
    {
        auto* p_widget = dynamic_cast<UWidget*>(static_cast<UObject*>(*it));
        if (p_widget == nullptr || !p_widget->GetCanBeVisible())
            continue;
        URect clip = p_widget->GetBoundRect();
        bool b_shown = true;
        if (p_widget != p_root)
            for (UGraphObject* p_up = GraphParentOf(p_widget); p_up != nullptr; p_up = GraphParentOf(p_up))
            {
                b_shown = b_shown && p_up->GetCanBeVisible();
                clip &= p_up->GetBoundRect();
                if (p_up == p_root)
                    break;
            }
        if (!b_shown || clip.Width() <= 0 || clip.Height() <= 0)
            continue;
        URegion region(clip);
        UPainter painter(p_device, p_device, &region, p_widget->GetPosi()->GetX(), p_widget->GetPosi()->GetY());
        p_widget->Paint(&painter);
    }
}
} // namespace meas_test
