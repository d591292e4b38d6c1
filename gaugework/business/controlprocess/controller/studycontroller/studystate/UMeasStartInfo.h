#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

// A request to start an item, carried down to the study that owns it. The
// chain holds the item first and the sub study right below the receiving
// study last.
class GAUGEWORK_EXPORT UMeasStartInfo
{
public:
    explicit UMeasStartInfo(bool b_use_default) : m_bUseDefault(b_use_default) {}

    // The first value given for a name stays.
    void AddParam(const std::string& str_name, int32_t n_value);
    bool GetParam(const std::string& str_name, int32_t& n_value) const;
    bool UseDefault() const { return m_bUseDefault; }
    bool RulerSwitched() const { return m_bRulerSwitched; }
    void SetRulerSwitched(bool b_switched) { m_bRulerSwitched = b_switched; }

    std::list<int32_t> m_lstItemChain;
    std::map<std::string, int32_t> m_mapParam;
    bool m_bUseDefault;
    bool m_bRulerSwitched = false;
};
