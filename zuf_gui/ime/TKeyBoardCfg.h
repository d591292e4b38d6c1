#pragma once

#include "KeyBoardMap.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>
#include <vector>

// What the keys of one language and layout give: plainly (the key map),
// with AltGr, with AltGr and Shift, and the replacements made while Caps
// Lock is on before the key map is read. The keys of the Caps Lock list
// have AltGr characters that follow Caps Lock.
struct ZUF_GUI_EXPORT TKeyBoardCfg
{
    std::map<uint32_t, uint32_t> m_KeyMap;
    std::vector<KeyBoardMap> m_CapsLockMap;
    std::vector<KeyBoardMap> m_AltGrMap;
    std::vector<KeyBoardMap> m_AltGrShiftMap;
    std::vector<uint32_t> m_CapsLockList;
    // 1 in a record copied from another language's.
    int m_nCopyFlag = 0;

    // The key map's character of the key; 0 when the map has none.
    uint32_t MapKey(uint32_t key) const;
    // The first entry of the table for the key; 0 when there is none.
    static uint32_t Find(const std::vector<KeyBoardMap>& table, uint32_t key);
    bool InCapsLockList(uint32_t key) const;
};
