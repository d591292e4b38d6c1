#pragma once

#include "ResUserInfo.h"
#include "ZufGuiExport.h"

class UMultiEncoderAcceleratorstrategy;
class UMultiEncoderDispatchStrategy;

// A request for the multi-function encoders. Besides the applicant and its
// priority it may bring its own step acceleration and a filter that sees
// each encoder message before the holder does. Both are owned: a copy gets
// clones of them, so the manager's stored record never shares them with the
// request it was cloned from.
class ZUF_GUI_EXPORT MultiEncoderResUserInfo : public ResUserInfo
{
public:
    MultiEncoderResUserInfo();
    MultiEncoderResUserInfo(const MultiEncoderResUserInfo& other);
    MultiEncoderResUserInfo& operator=(const MultiEncoderResUserInfo& other);
    ~MultiEncoderResUserInfo() override;

    ResUserInfo* Clone() const override;
    // Deletes both strategies and forgets them.
    void FreeRes() override;

    // Null: the manager's default acceleration.
    UMultiEncoderAcceleratorstrategy* m_pAccelerator = nullptr;
    // Null: every message reaches the holder.
    UMultiEncoderDispatchStrategy* m_pDispatchStrategy = nullptr;
};
