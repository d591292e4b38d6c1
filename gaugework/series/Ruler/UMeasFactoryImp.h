#pragma once

// The view factory start-up registers. A view's port is an adapter in the
// layer's group (none while the layer has no group); the result view hangs
// below the layer's port, the measurement result view process below the
// layer, and the new-item dialog is made on request.

#include "UMeasFactoryImpBase.h"

class GAUGEWORK_EXPORT UMeasFactoryImp : public UMeasFactoryImpBase
{
public:
    UMeasResultView* CreateMeasResultViewProcess(UObject* p_parent) override;
    UResultView* CreateResultView(UObject* p_layer, int n_id, int n_a, int n_b, bool b_flag) override;
    UMeasViewUIProxy* CreateViewUIProxy(UObject* p_layer, int x, int y, int w, int h) override;
    UCustomNewItemDialog* CreateAssignDialog(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h,
                                             UCustomCreateItemData* p_data) override;
};
