#pragma once

#include "UMeasStateON.h"

// Measuring on a frozen image; the trace key is lit while it is current.
class GAUGEWORK_EXPORT UMeasStateTrace : public UMeasStateON
{
public:
    using UMeasStateON::UMeasStateON;

    void OnMessage(UMessage* p_msg) override;
    void OnEntry() override;
    void OnLeave() override;

private:
    // Trace asked for again while in trace: re-entered while a page holds
    // measurement, left on a key press, otherwise nothing.
    void OnTraceAgain(UMessage* p_msg);
};
