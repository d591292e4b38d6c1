#pragma once

#include "UBaseFindItemDef.h"

#include <vector>

class UFindGroupDef;

// A page of find groups. The list holds plain pointers: whoever built the
// groups frees them; a copy shares them.
class GAUGEWORK_EXPORT UFindPageData final : public UBaseFindItemDef
{
public:
    UFindPageData() = default;
    UFindPageData(const UFindPageData& other) = default;
    UFindPageData& operator=(const UFindPageData& other) = default;
    UFindPageData(UFindPageData&& other) noexcept;
    UFindPageData& operator=(UFindPageData&& other) noexcept;
    ~UFindPageData() = default;

    const std::vector<UFindGroupDef*>& GetGroups() const { return m_vecGroups; }
    std::vector<UFindGroupDef*>& Groups() { return m_vecGroups; }

private:
    std::vector<UFindGroupDef*> m_vecGroups;
};
