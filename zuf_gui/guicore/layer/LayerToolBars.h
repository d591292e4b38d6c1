#pragma once

#include "UGraphObject.h"
#include "UObject.h"

// The layers hide their well-known tool bars in two steps, hide and then
// forbid showing, so that a Show from elsewhere does nothing until the
// layer allows it again; showing reverses the order.
namespace LayerToolBars
{
inline UGraphObject* Find(UObject* layer, int id)
{
    UObject* child = layer->ChildWithId(id);
    return child != nullptr && child->IsGraphObject() ? static_cast<UGraphObject*>(child) : nullptr;
}

inline void Hide(UObject* layer, int id)
{
    if (UGraphObject* bar = Find(layer, id))
    {
        bar->Hide();
        bar->SetCanBeVisible(false);
    }
}

inline void Show(UObject* layer, int id)
{
    if (UGraphObject* bar = Find(layer, id))
    {
        bar->SetCanBeVisible(true);
        bar->Show();
    }
}
} // namespace LayerToolBars
