#pragma once

// The manager's fixture plus the definitions whose unique names the facade
// decides by (tests/data/facade/facade.sql).

#include "ManagerTestSupport.h"
#include "UBaseMeasItemDefEx.h"

#include <set>

namespace manager_test
{
class FacadeTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        AddRows("facade/facade.sql");
        ASSERT_NE(Manager()->SearchNode(1101), nullptr);
    }
};

// A preset accessor that refuses the items the test names: the test's
// measurement option set.
class OptionSetAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit OptionSetAccessor(std::set<int32_t> set_refused) : m_setRefused(std::move(set_refused)) {}
    bool IsItemUsable(UBaseMeasItemDefEx* p_item) override
    {
        return p_item != nullptr && m_setRefused.count(p_item->GetNodeId()) == 0;
    }

private:
    std::set<int32_t> m_setRefused;
};
} // namespace manager_test
