#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

class UObjectData;

// Finds the live controller of a result group: a step controller directly
// under a study, or the automatic-calculation controller. The last hit of
// the walk wins.
class GAUGEWORK_EXPORT UGroupIdFindFunctor_V2 : public UTravelFunctor
{
public:
    explicit UGroupIdFindFunctor_V2(int32_t n_group_id);
    UGroupIdFindFunctor_V2(const UGroupIdFindFunctor_V2&) = default;
    UGroupIdFindFunctor_V2(UGroupIdFindFunctor_V2&&) = default;
    UGroupIdFindFunctor_V2& operator=(const UGroupIdFindFunctor_V2&) = default;
    UGroupIdFindFunctor_V2& operator=(UGroupIdFindFunctor_V2&&) = default;
    ~UGroupIdFindFunctor_V2() override;

    void Visit(UObjectData* p_node) override;

    // Not owned; valid until the tree changes.
    UObjectData* m_pFound = nullptr;
    int32_t m_nGroupId;
};
