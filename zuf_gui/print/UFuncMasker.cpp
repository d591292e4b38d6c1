#include "UFuncMasker.h"

#include "UException.h"
#include "UMaskFuncReqParam.h"
#include "UObject.h"

#include <cstdint>

UFuncMasker::UFuncMasker(UObject* owner, const int* funcIds, int count, bool enable) : m_pOwner(owner)
{
    ZUF_ASSERT(owner);
    if (owner == nullptr)
        return;
    // The centre copies the request into the library before the call
    // returns, so a request on the stack is enough.
    UMaskFuncReqParam request(owner, funcIds, count, enable);
    owner->SendSyncMessage(Id_UICenter, MSG_MASK_FUNCS, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(&request)));
}

UFuncMasker::~UFuncMasker()
{
    if (m_pOwner != nullptr)
        m_pOwner->SendSyncMessage(Id_UICenter, MSG_RELINQUISH_MASK, 0,
                                  static_cast<long long>(reinterpret_cast<intptr_t>(m_pOwner)));
}

UFuncMasker& UFuncMasker::operator=(const UFuncMasker& other)
{
    m_pOwner = other.m_pOwner;
    return *this;
}
