#pragma once

// The definition fixture plus the rows the manager's tests add
// (tests/data/manager/manager.sql).

#include "MeasDefFixture.h"

#include <set>

namespace manager_test
{
using meas_test::kExamA;
using meas_test::kExamB;

inline void PutBackProcessState() { meas_test::PutBackDefinitionState(); }

class ManagerTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("manager/manager.sql");
    }
};

// A Zuvavir accessor whose licences and user role the test sets.
class TestZuvavirAccessor : public UMeasZuvavirAccessor
{
public:
    std::set<int32_t> setUnavailable;
    std::string strRole;
    bool IsMeasPackAvailable(int32_t n_pack) override { return setUnavailable.count(n_pack) == 0; }
    std::string GetCurrenUserRole() override { return strRole; }
};
} // namespace manager_test
