/*
 * Turns an encoding definition into a configured bit rate and shares it across the process. The
 * setter looks the rate up once and stores it; getters return the stored number, so a later change
 * of the configuration shows only after another set.
 */
#include "UAviEncodeDefinitonShareMng.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "ULock.h"
#include "UZufBaseConfigManager.h"

namespace
{
// Indexed by the definition, so the order is fixed. The spelling is part of the key that is looked
// up.
const char* const kBitRateKeys[] = {"AVIEncodeHighDefinitionBitRate", "AVIEncodeStardardDefinitionBitRate",
                                    "AVIEncodeLowDefinitionBitRate"};
}

ULock UAviEncodeDefinitonShareMng::m_RW_Lock;

UAviEncodeDefinitonShareMng::UAviEncodeDefinitonShareMng() : m_nBitRate(0) {}

UAviEncodeDefinitonShareMng* UAviEncodeDefinitonShareMng::Instance()
{
    static UAviEncodeDefinitonShareMng s_Instance;
    return &s_Instance;
}

void UAviEncodeDefinitonShareMng::SetAviEncodeDefiniton(int definition)
{
    // Looked up before the lock is taken, so readers do not wait for the configuration.
    const int bitRate = ConvertDefinitonToBitRate(definition);
    m_RW_Lock.Lock();
    m_nBitRate = bitRate;
    m_RW_Lock.Unlock();
}

void UAviEncodeDefinitonShareMng::GetAviEncodeBitRate(int& bitRate)
{
    m_RW_Lock.Lock();
    bitRate = m_nBitRate;
    m_RW_Lock.Unlock();
}

void UAviEncodeDefinitonShareMng::ResetForTesting()
{
    UAviEncodeDefinitonShareMng* self = Instance();
    m_RW_Lock.Lock();
    self->m_nBitRate = 0;
    m_RW_Lock.Unlock();
}

int UAviEncodeDefinitonShareMng::ConvertDefinitonToBitRate(int definition)
{
    // Keeps the index inside the three keys: 3 or -1 is reported and stored as a bit rate of 0.
    if (definition < 0 || definition > 2)
    {
        ZUF_ASSERT(false);
        return 0;
    }
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    if (!config)
        return -1;
    return config->GetKeyValue(kBitRateKeys[definition], -1);
}
