#include "UMeasFactoryImpBase.h"

#include "UException.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"

UMeasFactoryImpBase::~UMeasFactoryImpBase() = default;

UCustomNewItemDialog* UMeasFactoryImpBase::CreateAssignDialog(UObject* /*p_parent*/, int /*n_id*/, int16_t /*x*/,
                                                             int16_t /*y*/, int16_t /*w*/, int16_t /*h*/,
                                                             UCustomCreateItemData* /*p_data*/)
{
    return nullptr;
}

UMeasView* UMeasFactoryImpBase::CreateRawView(UObject* /*p_layer*/, MEAS_VIEW_TYPE /*e_type*/, const UGUID& /*img*/,
                                              int /*x*/, int /*y*/, int /*w*/, int /*h*/)
{
    ZUF_ASSERT(false);
    return nullptr;
}

UMeasView* UMeasFactoryImpBase::CreateMeasView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x,
                                               int y, int w, int h)
{
    UMeasView* p_view = CreateRawView(p_layer, e_type, img, x, y, w, h);
    if (p_view == nullptr)
        return nullptr;
    UMeasViewUIProxy* p_port = CreateViewUIProxy(p_layer, x, y, w, h);
    p_view->SetUIProxy(p_port);
    if (p_port != nullptr)
    {
        p_port->SetMeasView(p_view);
        p_port->ShowView();
    }
    return p_view;
}
