#pragma once

#include "ZufGuiExport.h"

struct UMessage;

// The message filter a holder of the multi-function encoders may bring: it
// sees each encoder message first and may consume it.
class ZUF_GUI_EXPORT UMultiEncoderDispatchStrategy
{
public:
    UMultiEncoderDispatchStrategy() = default;
    UMultiEncoderDispatchStrategy(const UMultiEncoderDispatchStrategy&) = default;
    UMultiEncoderDispatchStrategy& operator=(const UMultiEncoderDispatchStrategy&) = default;
    virtual ~UMultiEncoderDispatchStrategy();

    // True when the message was consumed; this base consumes nothing.
    virtual bool Dispatch(UMessage* msg);
    virtual UMultiEncoderDispatchStrategy* Clone();
};
