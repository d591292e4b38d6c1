#pragma once

#include "UInterrupt.h"

// An interrupt that calls its owner's OnTimer on every period while it is
// registered.
template <class Owner>
class UAnimationAssist : public UInterrupt
{
public:
    explicit UAnimationAssist(Owner* owner) : UInterrupt("UAnimationAssist"), m_pOwner(owner) {}
    void Response() override
    {
        if (m_pOwner != nullptr)
            m_pOwner->OnTimer();
    }

private:
    Owner* m_pOwner;
};
