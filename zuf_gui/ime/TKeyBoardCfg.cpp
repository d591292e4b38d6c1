/*
 * Looks characters up in one language's key tables; both character lookups answer 0 for a missing
 * key, so callers cannot tell that from an entry holding 0.
 */
#include "TKeyBoardCfg.h"

#include <algorithm>

uint32_t TKeyBoardCfg::MapKey(uint32_t key) const
{
    const auto it = m_KeyMap.find(key);
    return it != m_KeyMap.end() ? it->second : 0;
}

uint32_t TKeyBoardCfg::Find(const std::vector<KeyBoardMap>& table, uint32_t key)
{
    for (const KeyBoardMap& entry : table)
    {
        if (entry.key == key)
            return entry.character;
    }
    return 0;
}

bool TKeyBoardCfg::InCapsLockList(uint32_t key) const
{
    return std::find(m_CapsLockList.begin(), m_CapsLockList.end(), key) != m_CapsLockList.end();
}
