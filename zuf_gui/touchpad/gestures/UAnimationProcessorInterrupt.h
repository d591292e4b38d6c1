#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UAnimationProcessor;

// The periodic tick of a slide animation: each response moves its
// processor one step.
class ZUF_GUI_EXPORT UAnimationProcessorInterrupt : public UInterrupt
{
public:
    explicit UAnimationProcessorInterrupt(UAnimationProcessor* processor);
    ~UAnimationProcessorInterrupt() override;
    UAnimationProcessorInterrupt(const UAnimationProcessorInterrupt&) = delete;
    UAnimationProcessorInterrupt& operator=(const UAnimationProcessorInterrupt&) = delete;

    void Response() override;

private:
    UAnimationProcessor* m_pProcessor; // not owned; owns this interrupt
};
