#pragma once

#include "UMeasPackage.h"

// The package that stands in while no real package is entered: after a
// reset and for the empty package id. It holds one empty study and offers
// no top study of its own.
class GAUGEWORK_EXPORT UMeasEmptyPackage : public UMeasPackage
{
public:
    UMeasEmptyPackage(UObject* p_parent, int32_t n_pack_id);
    ~UMeasEmptyPackage() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void OnMessage(UMessage* p_msg) override;
    void PrepareMeas() override;

protected:
    void CollectNotifyInfo(UMeasMenuCreateInfo& info, MEAS_VIEW_TYPE e_view_type) override;
};
