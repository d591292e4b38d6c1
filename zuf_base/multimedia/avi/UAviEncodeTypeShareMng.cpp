/*
 * Shares one encoding type number across the process, 0 until it is set; reads and writes go
 * through one static lock.
 */
#include "UAviEncodeTypeShareMng.h"

#include "ULock.h"

ULock UAviEncodeTypeShareMng::m_RW_Lock;

UAviEncodeTypeShareMng::UAviEncodeTypeShareMng() : m_nType(0) {}

UAviEncodeTypeShareMng* UAviEncodeTypeShareMng::Instance()
{
    static UAviEncodeTypeShareMng s_Instance;
    return &s_Instance;
}

void UAviEncodeTypeShareMng::SetAviEncodeType(int type)
{
    // Locked and unlocked by hand, so nothing between the two calls may return early.
    m_RW_Lock.Lock();
    m_nType = type;
    m_RW_Lock.Unlock();
}

void UAviEncodeTypeShareMng::GetAviEncodeType(int& type)
{
    m_RW_Lock.Lock();
    type = m_nType;
    m_RW_Lock.Unlock();
}

void UAviEncodeTypeShareMng::ResetForTesting()
{
    Instance()->SetAviEncodeType(0);
}
