// Elastography standard studies in the two elastography sub-modules: the
// shear-wave study over HQE Off and On, the strain study over the shells
// that have data.

#include "ReportWalkSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using reportmgr_test::MakeTemplate;

constexpr int32_t kElastoRoot = 9790005;
constexpr int32_t kElastoItem = 9690305;

std::string ElastoQualifier(int32_t n_shell, int32_t n_hqe)
{
    UMeasQualifier qualifier;
    if (n_shell != -1)
        qualifier.SetValueByCategory(QUAL_SHELL, n_shell);
    if (n_hqe != -1)
    {
        qualifier.SetValueByCategory(QUAL_METRIC, 0);
        qualifier.SetValueByCategory(QUAL_HQE, n_hqe);
    }
    return qualifier.CreateQualifierString();
}

class ElastographyTest : public report_walk_test::ReportWalkFixture
{
protected:
    std::string WalkModule(int32_t n_module)
    {
        Open(MakeTemplate("ELASTO", 1, 1, kElastoRoot));
        m_pManager->SetCurDisplayReport(n_module);
        m_pManager->SetCurElasMetric(0);
        MakeParser()->Parse(m_pManager->GetCurReportTemplate(), true);
        return m_pObserver->Stream();
    }
};
} // namespace

// Sub-module 5: the shear-wave study twice, HQE Off first; the strain
// study not at all.
TEST_F(ElastographyTest, ShearWaveStudyOverHQEOffThenOn)
{
    Save(kElastoItem, 2.0F, 0, ElastoQualifier(-1, 2));
    Save(kElastoItem, 3.0F, 0, ElastoQualifier(-1, 1));
    report_dump::ExpectGolden(WalkModule(5), "report/walk/elasto-hqe.txt");
}

// Sub-module 6: the strain study once, with a group per shell that has
// data (3 then 7) below the items without shell; no shear-wave group.
TEST_F(ElastographyTest, StrainStudyOverTheShellsWithData)
{
    Save(kElastoItem, 1.0F, 0);
    Save(kElastoItem, 4.0F, 0, ElastoQualifier(7, -1));
    Save(kElastoItem, 5.0F, 0, ElastoQualifier(3, -1));
    Save(kElastoItem, 6.0F, 0, ElastoQualifier(-1, 2));
    report_dump::ExpectGolden(WalkModule(6), "report/walk/elasto-shells.txt");
}
