// The items measured so far in the current exam, as the programs ask for
// them: one entry per operation the finished controllers of the studies
// carried out (the study's current controller left out), with the values of
// the first displayed result, and the stored position of a breast mass.

#include "RootTreeFixture.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UMeasUtility4App.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace roottree_test
{
namespace
{
namespace ids = meas_test::step_ids;

constexpr int32_t kMassOp = 169001;
constexpr int32_t kMassLength = 169011;
constexpr int32_t kMassPosition = 169012;
constexpr int32_t kPlaceHolder = 5001;
constexpr int32_t kPseudoHist = 161102;

using Entry = UMeasUtility4App::MeasInfo;

// A finished controller that also finished other operations.
class ListingStepCtl : public TreeStepCtl
{
public:
    ListingStepCtl(UObject* p_parent, int32_t n_meas, std::vector<int32_t> vec_finished)
        : TreeStepCtl(p_parent, n_meas, 21), m_vecFinished(std::move(vec_finished))
    {
    }
    void GetFinishedOp(std::vector<int32_t>& vec_ops) override
    {
        vec_ops.insert(vec_ops.end(), m_vecFinished.begin(), m_vecFinished.end());
    }

private:
    std::vector<int32_t> m_vecFinished;
};

std::string QualifierOf(int32_t n_fetus, int32_t n_side, int32_t n_angle, int32_t n_property)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
    qualifier.SetValueByCategory(QUAL_POSITION_PROPERTY, n_property);
    return qualifier.CreateQualifierString();
}

Entry Basic(int32_t n_op, const std::string& str_name, int32_t n_ruler)
{
    return {{MEAS_INFO_ID, std::to_string(n_op)},
            {MEAS_INFO_UNIQUE_NAME, str_name},
            {MEAS_INFO_RULER_TYPE, std::to_string(n_ruler)}};
}

class ExistMeasItemsTest : public RootTreeTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/step-items.sql") +
                           meas_test::ReadTestScript("definition/roottree-packages.sql") +
                           meas_test::ReadTestScript("exchange/exist-items.sql"));
    }

    void SetUp() override
    {
        RootTreeTest::SetUp();
        m_pManager->setForwarded = {26157};
        auto* p_package = m_pRoot->GetCurrrentChild();
        m_pStudyA = new UMeasStudy(p_package, kStudyB, MEAS_VIEW_B);
        m_pStudyB = new UMeasStudy(p_package, kStudyM, MEAS_VIEW_M);
        // The current controllers, with results of their own: left out.
        auto* p_current_a = new TreeStepCtl(m_pStudyA, ids::kDistOp, 11);
        p_current_a->GetResultList().push_back(meas_test::CrossRecord(ids::kDist, 1.0f));
        p_current_a->BecomeCurrent();
        auto* p_current_b = new TreeStepCtl(m_pStudyB, ids::kLVIDdOp, 12);
        p_current_b->BecomeCurrent();
        // The finished ones, in walk order.
        m_pMass = new TreeStepCtl(m_pStudyA, kMassOp, 13);
        m_pCross = new TreeStepCtl(m_pStudyA, ids::kCrossOp, 14);
        m_pListing = new ListingStepCtl(m_pStudyA, ids::kDistOp,
                                        {ids::kCalcsOp, kPlaceHolder, 999999, kPseudoHist, ids::kDistOp});
        m_pAsserts->Clear();
    }

    // The mass result of fetus A, left side.
    std::string MassQualifier() const { return QualifierOf(1, 1, -1, -1); }

    std::vector<Entry> Collect()
    {
        std::vector<Entry> vec_entries;
        UMeasUtility4App::GetCurExistMeasItems(vec_entries);
        return vec_entries;
    }

    // What the listing controller contributes: its operations in its
    // order, its own once; the place holder and the unknown id are skipped.
    static std::vector<Entry> ListingEntries()
    {
        return {Basic(ids::kCalcsOp, "COPID.GEN.Step.Calcs", -1),
                Basic(kPseudoHist, "B.MOPID.GEN.B.HistEllipse", 5),
                Basic(ids::kDistOp, "B.MOPID.GEN.Step.Dist", 1)};
    }

    UMeasStudy* m_pStudyA = nullptr;
    UMeasStudy* m_pStudyB = nullptr;
    TreeStepCtl* m_pMass = nullptr;
    TreeStepCtl* m_pCross = nullptr;
    ListingStepCtl* m_pListing = nullptr;
};
} // namespace

TEST_F(ExistMeasItemsTest, EntriesOfTheFinishedControllers)
{
    m_pMass->GetResultList().push_back(meas_test::CrossRecord(kMassLength, 12.0f, MassQualifier()));
    StoreValue(kMassPosition, MassQualifier(), 0, 3.0f, 13000);
    // The first result is not one the cross operation displays.
    m_pCross->GetResultList().push_back(meas_test::CrossRecord(ids::kDist, 1.0f, QualifierOf(1, 1, 1, -1)));
    m_pCross->GetResultList().push_back(meas_test::CrossRecord(ids::kCrossD1, 2.0f, QualifierOf(2, 2, 2, 5)));

    Entry mass = Basic(kMassOp, "MOPID.SML.Breast.Mass.1.Len", 1);
    mass[MEAS_INFO_FETUS] = "1";
    mass[MEAS_INFO_ANGLE_OR_MASS_POSITION] = "3";
    mass[MEAS_INFO_POSITION_PROPERTY] = "";
    mass[MEAS_INFO_LOC] = "Left";
    Entry cross = Basic(ids::kCrossOp, "B.MOPID.GEN.Step.Cross", 15);
    cross[MEAS_INFO_FETUS] = "2";
    cross[MEAS_INFO_ANGLE_OR_MASS_POSITION] = "2";
    cross[MEAS_INFO_POSITION_PROPERTY] = "Prox";
    cross[MEAS_INFO_LOC] = "Right";
    std::vector<Entry> expected = {mass, cross};
    for (const Entry& entry : ListingEntries())
        expected.push_back(entry);

    // Appended to what the list held.
    std::vector<Entry> vec_entries = {Basic(1, "kept", 0)};
    UMeasUtility4App::GetCurExistMeasItems(vec_entries);
    ASSERT_FALSE(vec_entries.empty());
    EXPECT_EQ(vec_entries.front(), Basic(1, "kept", 0));
    vec_entries.erase(vec_entries.begin());
    EXPECT_EQ(vec_entries, expected);
}

// Without a displayed result an entry holds keys 0 to 2 only; a mass
// without a stored position (or a position of 0) has no key 4.
TEST_F(ExistMeasItemsTest, EntriesWithoutResultsOrPosition)
{
    m_pCross->GetResultList().push_back(meas_test::CrossRecord(ids::kDist, 1.0f));
    m_pMass->GetResultList().push_back(meas_test::CrossRecord(kMassLength, 12.0f, MassQualifier()));
    StoreValue(kMassPosition, MassQualifier(), 0, 0.0f, 13000);

    Entry mass = Basic(kMassOp, "MOPID.SML.Breast.Mass.1.Len", 1);
    mass[MEAS_INFO_FETUS] = "1";
    mass[MEAS_INFO_POSITION_PROPERTY] = "";
    mass[MEAS_INFO_LOC] = "Left";
    std::vector<Entry> expected = {mass, Basic(ids::kCrossOp, "B.MOPID.GEN.Step.Cross", 15)};
    for (const Entry& entry : ListingEntries())
        expected.push_back(entry);
    EXPECT_EQ(Collect(), expected);
}

// No store to read the mass position from: the query reports it and the
// key stays unset.
TEST_F(ExistMeasItemsTest, MassPositionWithoutAStore)
{
    m_pMass->GetResultList().push_back(meas_test::CrossRecord(kMassLength, 12.0f, MassQualifier()));
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    m_pDb = nullptr;
    const std::vector<Entry> entries = Collect();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].count(MEAS_INFO_ANGLE_OR_MASS_POSITION), 0u);
    EXPECT_EQ(entries[0].at(MEAS_INFO_FETUS), "1");
    EXPECT_GE(std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), "NULL != m_pDataBase"), 1);
}

// A manager that does not walk its tree collects nothing.
TEST_F(ExistMeasItemsTest, NothingCollectedNothingAppended)
{
    m_pManager->setForwarded.clear();
    std::vector<Entry> vec_entries = {Basic(1, "kept", 0)};
    UMeasUtility4App::GetCurExistMeasItems(vec_entries);
    EXPECT_EQ(vec_entries, (std::vector<Entry>{Basic(1, "kept", 0)}));
}
} // namespace roottree_test
