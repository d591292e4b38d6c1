#pragma once

// The measurement view a ruler sits on, for ruler tests and benchmarks: it
// answers the ruler's child requests (region, scale, frame binding, view
// kind, image identities, following) from fields the test sets and notes
// every request.

#include "FakeMeasImgInterface.h"
#include "UChildMessage.h"
#include "UGUID.h"
#include "UObject.h"
#include "UPoint.h"
#include "URect.h"
#include "UShapePersistObject.h"

#include <cstdint>
#include <vector>

namespace meas_test
{
template <typename T> T* RulerViewParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

struct ViewRequest
{
    int nMessage = 0;
    short nWParam = 0;
    long long nLParam = 0;
};

// The measurement view a ruler sits on.
class RulerTestView : public UObject
{
public:
    RulerTestView() : UObject(nullptr, 0) {}

    URect region{0, 0, 200, 150};
    float fDistanceScale = 0.5F;
    // The spectrum's velocity scale (27059), base-line row (27060) and
    // vertical reverse answer (27073).
    float fVelocityScale = 1.0F;
    int32_t nBaseLine = 0;
    long long nVRevert = 0;
    // The colour velocity scale (27062, two floats), the row the scan
    // origin lies on (27067 moves a point there) and the profile graph's
    // rectangle (27086).
    float afColourScale[2] = {-64.0F, 64.0F};
    int16_t nScanOriginRow = 0;
    URect graphRect{10, 10, 110, 60};
    long long nFrameBinding = 1;
    long long nViewType = 0;
    UGUID image = FakeMeasImgInterface::MakeImg(7, 0).id;
    bool bHasImage = true;
    UGUID second = FakeMeasImgInterface::MakeImg(8, 0).id;
    bool bHasSecond = false;
    long long nFollows = 1;
    // The rotation answer (27074) and the image the layer finds under a
    // point (26312; none while null), with the points asked about.
    long long nRotated = 0;
    bool bImageAtPoint = false;
    std::vector<UPoint> vecImageAtPointAsked;
    // 27088 answers 1 for a shape of every frame and for this frame.
    int nShownFrame = 0;
    std::vector<ViewRequest> vecRequests;
    // Benchmarks turn the noting off.
    bool bNoting = true;

    void HandleChildRequest(UChildMessage* p_req) override
    {
        if (bNoting)
            vecRequests.push_back({p_req->Message, p_req->WParam, p_req->LParam});
        switch (p_req->Message)
        {
        case 27056:
            *RulerViewParam<URect>(p_req->LParam) = region;
            break;
        case 27057:
            *RulerViewParam<float>(p_req->LParam) = fDistanceScale;
            break;
        case 27059:
            *RulerViewParam<float>(p_req->LParam) = fVelocityScale;
            break;
        case 27060:
            *RulerViewParam<int32_t>(p_req->LParam) = nBaseLine;
            break;
        case 27073:
            p_req->Result = nVRevert;
            break;
        case 27062:
            RulerViewParam<float>(p_req->LParam)[0] = afColourScale[0];
            RulerViewParam<float>(p_req->LParam)[1] = afColourScale[1];
            break;
        case 27067:
            RulerViewParam<UPoint>(p_req->LParam)->SetY(nScanOriginRow);
            break;
        case 27086:
            *RulerViewParam<URect>(p_req->LParam) = graphRect;
            break;
        case 27061:
            p_req->Result = nFrameBinding;
            break;
        case 27069:
            p_req->Result = nViewType;
            break;
        case 27077:
            if (p_req->WParam == 1 && p_req->LParam != 0 && bHasSecond)
                *RulerViewParam<const UGUID*>(p_req->LParam) = &second;
            p_req->Result = bHasImage ? static_cast<long long>(reinterpret_cast<intptr_t>(&image)) : 0;
            break;
        case 27087:
            p_req->Result = nFollows;
            break;
        case 27074:
            p_req->Result = nRotated;
            break;
        case 26312:
            if (const auto* p_point = RulerViewParam<const UPoint>(p_req->LParam))
                vecImageAtPointAsked.push_back(*p_point);
            p_req->Result = bImageAtPoint ? static_cast<long long>(reinterpret_cast<intptr_t>(&image)) : 0;
            break;
        case 27088:
            p_req->Result = (p_req->LParam == UShapePersistObject::kAllFrames || p_req->LParam == nShownFrame) ? 1 : 0;
            break;
        default:
            break;
        }
    }

    std::vector<ViewRequest> Of(int n_message) const
    {
        std::vector<ViewRequest> of;
        for (const ViewRequest& r : vecRequests)
        {
            if (r.nMessage == n_message)
                of.push_back(r);
        }
        return of;
    }
};

} // namespace meas_test
