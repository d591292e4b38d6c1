#include "UMeasFactoryImp.h"

#include "UMeasLayer.h"
#include "UMeasLayerUIProxy.h"
#include "UMeasViewUIAdapter.h"

UMeasResultView* UMeasFactoryImp::CreateMeasResultViewProcess(UObject* /*p_parent*/)
{
    return nullptr;
}

UResultView* UMeasFactoryImp::CreateResultView(UObject* /*p_layer*/, int /*n_id*/, int /*n_a*/, int /*n_b*/,
                                               bool /*b_flag*/)
{
    return nullptr;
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

UCustomNewItemDialog* UMeasFactoryImp::CreateAssignDialog(UObject* /*p_parent*/, int /*n_id*/, int16_t /*x*/,
                                                         int16_t /*y*/, int16_t /*w*/, int16_t /*h*/,
                                                         UCustomCreateItemData* /*p_data*/)
{
    return nullptr;
}
