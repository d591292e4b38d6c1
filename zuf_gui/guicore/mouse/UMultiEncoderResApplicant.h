#pragma once

#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

class UMultiEncoderAcceleratorstrategy;
class UMultiEncoderDispatchStrategy;

// The applicant of a control that wants the rotary encoders
// ("MULTIENCODER"). The manager it names delivers each encoder message of
// the holder, accelerated and past the holder's filter, to the context.
class ZUF_GUI_EXPORT UMultiEncoderResApplicant : public UResourceApplicant
{
public:
    // Dialogs name the manager 0x1000005, touch-pad function buttons
    // 0x100102D.
    UMultiEncoderResApplicant(UObject* context, int managerId);
    UMultiEncoderResApplicant(const UMultiEncoderResApplicant& other);
    ~UMultiEncoderResApplicant() override;

    // Both strategies (either may be null) belong to the call: the manager
    // keeps clones and these are deleted before it returns.
    ResourceCaptureResult CaptureRes(ResApplicantPRI priority, UMultiEncoderAcceleratorstrategy* accelerator,
                                     UMultiEncoderDispatchStrategy* dispatch);
    // An encoder message for the context's HandleMessage.
    void OnDispatch(UMessage* msg) override;
};
