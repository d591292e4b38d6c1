/*
 * Builds the view object for an image kind and pairs it with a port. CreateMeasView gets the
 * object from CreateRawView, asks the derived factory for the port through CreateViewUIProxy,
 * links the two both ways and shows the port.
 */
#include "UMeasFactoryImpBase.h"

#include "UAnatomyMMeasView.h"
#include "UAurelMSCQAMeasView.h"
#include "UBMeasView.h"
#include "UDMeasView.h"
#include "UECGMeasView.h"
#include "UEIMeasView.h"
#include "UException.h"
#include "UExtImgMeasView.h"
#include "UMMeasView.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"
#include "UTVIMeasView.h"
#include "UVolumeMeasView.h"

UMeasFactoryImpBase::~UMeasFactoryImpBase() = default;

UCustomNewItemDialog* UMeasFactoryImpBase::CreateAssignDialog(UObject* /*p_parent*/, int /*n_id*/, int16_t /*x*/,
                                                             int16_t /*y*/, int16_t /*w*/, int16_t /*h*/,
                                                             UCustomCreateItemData* /*p_data*/)
{
    // A factory without such a dialog need not override this; null means there is none.
    return nullptr;
}

UMeasView* UMeasFactoryImpBase::CreateRawView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x, int y,
                                              int w, int h)
{
    // Places and sizes are narrowed to 16 bits, so they have to lie between -32768 and 32767.
    const auto n_x = static_cast<int16_t>(x);
    const auto n_y = static_cast<int16_t>(y);
    const auto n_w = static_cast<int16_t>(w);
    const auto n_h = static_cast<int16_t>(h);
    UMeasView* p_view = nullptr;
    // The switch works on the number because kinds 4, 5, 7, 9 and 10 are given as plain numbers
    // here.
    switch (static_cast<int>(e_type))
    {
    case MEAS_VIEW_B:
    case MEAS_VIEW_C:
        p_view = new UBMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case MEAS_VIEW_M:
        p_view = new UMMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case MEAS_VIEW_D:
        p_view = new UDMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case MEAS_VIEW_TVI:
        p_view = new UTVIMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case MEAS_VIEW_ANATOMY_M:
        p_view = new UAnatomyMMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case 9:
        p_view = new UECGMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case 4:
        p_view = new UExtImgMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case 5:
        p_view = new UVolumeMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case 7:
        p_view = new UEIMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        break;
    case 10:
        // A 2-D view until the layer's parameter step gives it its kind.
        p_view = new UAurelMSCQAMeasView(p_layer, 0, n_x, n_y, n_w, n_h, img);
        p_view->InitMeasViewType(MEAS_VIEW_B);
        // Returns before the common InitMeasViewType call, which would set kind 10 at once.
        return p_view;
    default:
        ZUF_ASSERT(false);
        // An unknown kind is reported and gives null, so CreateMeasView makes no port for it.
        return nullptr;
    }
    p_view->InitMeasViewType(e_type);
    return p_view;
}

UMeasView* UMeasFactoryImpBase::CreateMeasView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x,
                                               int y, int w, int h)
{
    UMeasView* p_view = CreateRawView(p_layer, e_type, img, x, y, w, h);
    if (p_view == nullptr)
        return nullptr;
    UMeasViewUIProxy* p_port = CreateViewUIProxy(p_layer, x, y, w, h);
    p_view->SetUIProxy(p_port);
    // The port learns its view before it is shown; a null port leaves a view that exists but has
    // no graphics.
    if (p_port != nullptr)
    {
        p_port->SetMeasView(p_view);
        p_port->ShowView();
    }
    return p_view;
}
