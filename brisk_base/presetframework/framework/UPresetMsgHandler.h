#pragma once

#include "BriskBaseExport.h"

class UPresetMsg;
class UPresetServiceBase;

// One entry of a preset service's message map: a member operation of the
// service that takes the message record and answers true or false.
class BRISK_BASE_EXPORT UPresetMsgHandler
{
public:
    using Func = bool (UPresetServiceBase::*)(UPresetMsg*);

    UPresetMsgHandler() = default;
    UPresetMsgHandler(Func p_func) : m_pFunc(p_func) {}
    // A member operation of a derived service; the map only calls it on a
    // service of that class.
    template <class Derived>
    UPresetMsgHandler(bool (Derived::*p_func)(UPresetMsg*)) : m_pFunc(static_cast<Func>(p_func))
    {
    }

    bool IsEmpty() const { return m_pFunc == nullptr; }

    // Calls the operation on the service; false without a service or an
    // operation. A record's handled bit follows the answer.
    bool HandleMsg(UPresetServiceBase* p_service, UPresetMsg* p_msg) const;

private:
    Func m_pFunc = nullptr;
};
