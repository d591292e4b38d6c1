#include "UMeasFactoryImp.h"

UMeasResultView* UMeasFactoryImp::CreateMeasResultViewProcess(UObject* /*p_parent*/)
{
    return nullptr;
}

UResultView* UMeasFactoryImp::CreateResultView(UObject* /*p_layer*/, int /*n_id*/, int /*n_a*/, int /*n_b*/,
                                               bool /*b_flag*/)
{
    return nullptr;
}

UMeasViewUIProxy* UMeasFactoryImp::CreateViewUIProxy(UObject* /*p_layer*/, int /*x*/, int /*y*/, int /*w*/,
                                                     int /*h*/)
{
    return nullptr;
}

UCustomNewItemDialog* UMeasFactoryImp::CreateAssignDialog(UObject* /*p_parent*/, int /*n_id*/, int16_t /*x*/,
                                                         int16_t /*y*/, int16_t /*w*/, int16_t /*h*/,
                                                         UCustomCreateItemData* /*p_data*/)
{
    return nullptr;
}
