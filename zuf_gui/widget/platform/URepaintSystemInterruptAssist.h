#pragma once

#include "UInterrupt.h"

// Runs the owner's system repaint from the message loop.
template <class Owner> class URepaintSystemInterruptAssist : public UInterrupt
{
public:
    explicit URepaintSystemInterruptAssist(Owner* owner) : UInterrupt("URepaintSystemInterruptAssist"), m_pOwner(owner)
    {
    }
    void Response() override { m_pOwner->OnRepaintSystemInterrupt(); }

private:
    Owner* m_pOwner;
};
