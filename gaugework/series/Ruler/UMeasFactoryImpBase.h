#pragma once

// A product factory of the measurement layer's views: the view object of
// each image kind with its port, and the result views and dialog that the
// registered factory supplies.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"

#include <cstdint>

class UCustomCreateItemData;
class UCustomNewItemDialog;
class UMeasResultView;
class UMeasView;
class UMeasViewUIProxy;
class UObject;
class UResultView;

class GAUGEWORK_EXPORT UMeasFactoryImpBase
{
public:
    virtual ~UMeasFactoryImpBase();
    virtual UMeasResultView* CreateMeasResultViewProcess(UObject* p_parent) = 0;
    virtual UResultView* CreateResultView(UObject* p_layer, int n_id, int n_a, int n_b, bool b_flag) = 0;
    virtual UMeasViewUIProxy* CreateViewUIProxy(UObject* p_layer, int x, int y, int w, int h) = 0;
    virtual UCustomNewItemDialog* CreateAssignDialog(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w,
                                                     int16_t h, UCustomCreateItemData* p_data);

    // The view of the type's class, paired with a port at the view's place
    // and shown; null (reported) for a type without a view class.
    UMeasView* CreateMeasView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x, int y, int w, int h);

protected:
    UMeasFactoryImpBase() = default;
    // The view kinds add their classes here.
    virtual UMeasView* CreateRawView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x, int y, int w,
                                     int h);
};
