#pragma once

#include "UInterrupt.h"

// Has the owner look where the system cursor is, from the message loop.
template <class Owner> class UDetectMousePosInterruptAssist : public UInterrupt
{
public:
    explicit UDetectMousePosInterruptAssist(Owner* owner)
        : UInterrupt("UDetectMousePosInterruptAssist"), m_pOwner(owner)
    {
    }
    void Response() override { m_pOwner->OnDetectMousePosInterrupt(); }

private:
    Owner* m_pOwner;
};
