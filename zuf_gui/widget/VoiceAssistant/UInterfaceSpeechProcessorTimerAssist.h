/*
 * Declares the timer object that links a delay registered by the processor to that processor's
 * OnTimer.
 */
#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UInterfaceSpeechProcessor;

// The delay after which a speech processor gathers its window's words anew.
class ZUF_GUI_EXPORT UInterfaceSpeechProcessorTimerAssist : public UInterrupt
{
public:
    explicit UInterfaceSpeechProcessorTimerAssist(UInterfaceSpeechProcessor* processor);
    ~UInterfaceSpeechProcessorTimerAssist() override;
    UInterfaceSpeechProcessorTimerAssist(const UInterfaceSpeechProcessorTimerAssist&) = delete;
    UInterfaceSpeechProcessorTimerAssist& operator=(const UInterfaceSpeechProcessorTimerAssist&) = delete;

    void Response() override;

private:
    // Not owned: the processor creates this timer and deletes it first in its own destructor, so
    // it outlives the timer.
    UInterfaceSpeechProcessor* m_pProcessor;
};
