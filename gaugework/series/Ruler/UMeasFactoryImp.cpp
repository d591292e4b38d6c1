#include "UMeasFactoryImp.h"

#include "U2118CustomNewItemDialog.h"
#include "UGraphObject.h"
#include "UMeasLayer.h"
#include "UMeasLayerUIProxy.h"
#include "UMeasResultViewProcess.h"
#include "UMeasViewUIAdapter.h"
#include "UResultViewImp.h"

UMeasResultView* UMeasFactoryImp::CreateMeasResultViewProcess(UObject* p_parent)
{
    return new UMeasResultViewProcess(p_parent);
}

UResultView* UMeasFactoryImp::CreateResultView(UObject* p_layer, int n_id, int n_a, int n_b, bool b_flag)
{
    // The view hangs below the graphics of the layer's user-interface port;
    // without a port it has no parent.
    UObject* p_parent = nullptr;
    if (auto* p_meas_layer = dynamic_cast<UMeasLayer*>(p_layer))
        p_parent = dynamic_cast<UGraphObject*>(p_meas_layer->GetUIProxy());
    return new UResultViewImp(p_parent, n_id, n_a, n_b, b_flag);
}

UMeasViewUIProxy* UMeasFactoryImp::CreateViewUIProxy(UObject* p_layer, int x, int y, int w, int h)
{
    // The view's group goes into the layer's.
    auto* p_meas_layer = dynamic_cast<UMeasLayer*>(p_layer);
    auto* p_group = p_meas_layer != nullptr ? dynamic_cast<UGraphObject*>(p_meas_layer->GetUIProxy()) : nullptr;
    if (p_group == nullptr)
        return nullptr;
    return new UMeasViewUIAdapter(p_group, 0, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                  static_cast<int16_t>(w), static_cast<int16_t>(h));
}

UCustomNewItemDialog* UMeasFactoryImp::CreateAssignDialog(UObject* p_parent, int n_id, int16_t x, int16_t y,
                                                         int16_t w, int16_t h, UCustomCreateItemData* p_data)
{
    // The dialog builds its form and focuses its name field itself.
    return new U2118CustomNewItemDialog(p_parent, n_id, x, y, w, h, p_data);
}
