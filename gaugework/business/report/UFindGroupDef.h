#pragma once

#include "UBaseFindItemDef.h"

#include <string>
#include <vector>

class UFindItemDef;

// A group of findings. The item list holds plain pointers: whoever built
// the items frees them; a copy shares them.
class GAUGEWORK_EXPORT UFindGroupDef final : public UBaseFindItemDef
{
public:
    UFindGroupDef() = default;
    UFindGroupDef(const UFindGroupDef& other) = default;
    UFindGroupDef& operator=(const UFindGroupDef& other) = default;
    UFindGroupDef(UFindGroupDef&& other) noexcept;
    UFindGroupDef& operator=(UFindGroupDef&& other) noexcept;
    ~UFindGroupDef() = default;

    bool IsFindGroup() const override { return true; }

    const std::vector<UFindItemDef*>& GetItems() const { return m_vecItems; }
    std::vector<UFindItemDef*>& Items() { return m_vecItems; }
    // 1 marks the fetus score group.
    int32_t GetGroupKind() const { return m_nGroupKind; }
    void SetGroupKind(int32_t n_kind) { m_nGroupKind = n_kind; }
    const std::string& GetExtraText() const { return m_strExtra; }
    void SetExtraText(const std::string& str_text) { m_strExtra = str_text; }

private:
    std::vector<UFindItemDef*> m_vecItems;
    int32_t m_nGroupKind = 0;
    std::string m_strExtra;
};
