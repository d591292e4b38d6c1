/*
 * Forwards creation calls to a registered product factory that it owns. SetProductFactory has to
 * run before the first Create call, because without a factory these answer null.
 */
#include "UMeasFactory.h"

#include "UException.h"
#include "UMeasFactoryImpBase.h"

UMeasFactory* UMeasFactory::Instance()
{
    // Built on the first call; at program exit its destructor deletes the product factory.
    static UMeasFactory s_factory;
    return &s_factory;
}

UMeasFactory::~UMeasFactory()
{
    delete m_pProduct;
    m_pProduct = nullptr;
}

void UMeasFactory::SetProductFactory(UMeasFactoryImpBase* p_factory)
{
    // Without this test, setting the same factory again would delete it and keep a dangling
    // pointer.
    if (p_factory == m_pProduct)
        return;
    delete m_pProduct;
    m_pProduct = p_factory;
}

bool UMeasFactory::HasProduct() const
{
    // Reports the missing factory; the returned false makes the caller answer null.
    ZUF_ASSERT(m_pProduct);
    return m_pProduct != nullptr;
}

UMeasView* UMeasFactory::CreateMeasView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x, int y,
                                        int w, int h)
{
    return HasProduct() ? m_pProduct->CreateMeasView(p_layer, e_type, img, x, y, w, h) : nullptr;
}

UResultView* UMeasFactory::CreateResultView(UObject* p_parent, int n_id, int n_a, int n_b, bool b_flag)
{
    return HasProduct() ? m_pProduct->CreateResultView(p_parent, n_id, n_a, n_b, b_flag) : nullptr;
}

UMeasResultView* UMeasFactory::CreateMeasResultViewProcess(UObject* p_parent)
{
    return HasProduct() ? m_pProduct->CreateMeasResultViewProcess(p_parent) : nullptr;
}

UCustomNewItemDialog* UMeasFactory::CreateAssignDialog(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w,
                                                       int16_t h, UCustomCreateItemData* p_data)
{
    return HasProduct() ? m_pProduct->CreateAssignDialog(p_parent, n_id, x, y, w, h, p_data) : nullptr;
}
