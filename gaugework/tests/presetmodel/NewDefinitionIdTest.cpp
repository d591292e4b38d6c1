// New definition ids for the preset editors: the generator only counts the
// nodes made in this run, so an id a stored node holds is passed over.

#include "MeasDefFixture.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UPresetModelUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class NewDefinitionIdTest : public meas_test::MeasDefFixture
{
};

TEST_F(NewDefinitionIdTest, PassesOverIdsThatStoredNodesHold)
{
    for (int32_t n_space : {int32_t(UMeasIdGenerator::ID_NS_PACK), int32_t(UMeasIdGenerator::ID_NS_REPORT_STUDY)})
    {
        SCOPED_TRACE(n_space);
        BindConfig();
        ASSERT_NE(UMeasDefManagerEx::GetInstance(), nullptr);
        const int32_t n_first = UPresetModelUtil::NewUnusedDefinitionId(n_space);
        ASSERT_GT(n_first, 0);
        // Two stored nodes the generator has not seen: a typed node and a
        // node known only by its edge from that one.
        const std::string str_rows = "INSERT INTO DAGNodeType VALUES (" + std::to_string(n_first + 1) +
                                     ", 62, '');\nINSERT INTO MeasDAG (ParentId, ChildId) VALUES (" + std::to_string(n_first + 1) + ", " +
                                     std::to_string(n_first + 2) + ");\n";
        const CliResult r = RunSqliteCli(m_strDb, str_rows);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(UPresetModelUtil::NewUnusedDefinitionId(n_space), n_first + 3);
        meas_test::PutBackDefinitionState();
    }
}

} // namespace
