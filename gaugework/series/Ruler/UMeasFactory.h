#pragma once

// The process-wide maker of the measurement layer's views and result
// views: forwards to the product factory start-up registers, and owns it.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"

#include <cstdint>

class UCustomCreateItemData;
class UCustomNewItemDialog;
class UMeasFactoryImpBase;
class UMeasResultView;
class UMeasView;
class UObject;
class UResultView;

class GAUGEWORK_EXPORT UMeasFactory
{
public:
    static UMeasFactory* Instance();

    // Another factory replaces (and deletes) the current one; the same one
    // changes nothing.
    void SetProductFactory(UMeasFactoryImpBase* p_factory);
    UMeasFactoryImpBase* GetProductFactory() const { return m_pProduct; }

    // Each answers null (reported) without a product factory.
    UMeasView* CreateMeasView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x, int y, int w, int h);
    UResultView* CreateResultView(UObject* p_parent, int n_id, int n_a, int n_b, bool b_flag);
    UMeasResultView* CreateMeasResultViewProcess(UObject* p_parent);
    UCustomNewItemDialog* CreateAssignDialog(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h,
                                             UCustomCreateItemData* p_data);

    UMeasFactory(const UMeasFactory&) = delete;
    UMeasFactory& operator=(const UMeasFactory&) = delete;

private:
    UMeasFactory() = default;
    ~UMeasFactory();
    bool HasProduct() const;

    UMeasFactoryImpBase* m_pProduct = nullptr;
};
