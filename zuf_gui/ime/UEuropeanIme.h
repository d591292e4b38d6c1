#pragma once

#include "KeyBoardMap.h"
#include "SpecialKeyMap.h"
#include "UImeBase.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The base of the engines that give each key its character at once: it
// keeps up to two result characters and builds the result text from them.
class ZUF_GUI_EXPORT UEuropeanIme : public UImeBase
{
public:
    UEuropeanIme();
    ~UEuropeanIme() override;

    // The result characters' bytes, in order.
    char* GetResult() override;
    // Into the first empty one of the first two result values.
    virtual void PutResult(unsigned long character);

    // Fills the own key map (a later pair wins) and, with a count above 0,
    // replaces the special-key table.
    void InitKeyBoardData(const KeyBoardMap* keys, int keyCount, const SpecialKeyMap* specials, int specialCount);
    void InitResult();
    // Replaces the key by its entry of the own special-key table.
    bool ProcessSepcialKey(uint32_t& key) const;
    const std::map<uint32_t, uint32_t>& GetKeyBoardMap() const { return m_mapKeyBoard; }
    uint32_t GetResultValue(int index) const { return index >= 0 && index < 3 ? m_nResult[index] : 0; }

protected:
    void SetResultValue(int index, uint32_t character) { m_nResult[index] = character; }

    uint32_t m_nKey = 0;
    uint32_t m_nModifiers = 0;

private:
    std::map<uint32_t, uint32_t> m_mapKeyBoard;
    std::vector<SpecialKeyMap> m_vecSpecialKeyMap;
    uint32_t m_nResult[3] = {};
    std::string m_strResult;
};
