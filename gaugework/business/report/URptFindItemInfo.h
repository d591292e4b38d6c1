#pragma once

#include "UGUID.h"

#include <cstdint>
#include <string>
#include <vector>

// The find groups and items one report template shows, as a tree: the
// template root (null identifier, level 1) holds its groups (level 1),
// each group its items (level 2, no children). Copies are deep.
class URptFindItemInfo
{
public:
    static constexpr int32_t s_nGroupLevel = 1;
    static constexpr int32_t s_nItemLevel = 2;

    UGUID m_Id{0};
    std::string m_strCaption;
    bool m_bHasMultiFetus = false;
    bool m_bHasLeftRight = false;
    int32_t m_nLevel = s_nGroupLevel;
    std::vector<URptFindItemInfo> m_vecChildren;

    bool operator==(const URptFindItemInfo&) const = default;
};
