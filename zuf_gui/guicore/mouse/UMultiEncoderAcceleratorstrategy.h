#pragma once

#include "ZufGuiExport.h"

// Turns the step count of one multi-function encoder message into the count
// that is delivered. This base delivers the count unchanged; the encoder
// manager's default is one of these.
class ZUF_GUI_EXPORT UMultiEncoderAcceleratorstrategy
{
public:
    UMultiEncoderAcceleratorstrategy() = default;
    UMultiEncoderAcceleratorstrategy(const UMultiEncoderAcceleratorstrategy&) = default;
    UMultiEncoderAcceleratorstrategy& operator=(const UMultiEncoderAcceleratorstrategy&) = default;
    virtual ~UMultiEncoderAcceleratorstrategy();

    virtual int Accelerate(int steps);
    // A new strategy of the same kind, owned by the caller.
    virtual UMultiEncoderAcceleratorstrategy* Clone();
};
