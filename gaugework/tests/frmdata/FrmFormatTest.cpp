// The "Measure" group as written against the listing an independent Python
// oracle makes from the same records, and the records read back field by
// field.

#include "FrmDataSupport.h"
#include "UFrmMeasNodeNames.h"

#include <cmath>

namespace
{
// Writes measurement records into a group tree and checks both the tree and what is read back from
// it. The JSON records are the shared input of two tests: one compares the listing of each written
// tree with the oracle's lines, the other reads the same kind of tree into a fresh UFrmMeasData
// and compares it with the record FileFrom makes straight from the JSON. A field misplaced alike
// by writer and reader would pass the second test, so the listing is what pins the layout. The
// remaining tests build their data by hand, for the version and the empty record and for the order
// of longer lists.
class FrmFormatTest : public frm_test::FrmDataFixture
{
};

// Searches the files in order and returns the first match, or null when no file has the name. The
// pointer leads into records, so the caller must keep that object alive while using it.
const frm_test::Json* FormatFileNamed(const frm_test::Json& records, const std::string& name)
{
    for (const frm_test::Json& f : records.at("files"))
    {
        if (f.at("name").get<std::string>() == name)
            return &f;
    }
    return nullptr;
}
} // namespace

TEST_F(FrmFormatTest, WrittenTreeEqualsTheOracleLineByLine)
{
    const frm_test::Json records = frm_test::LoadRecords();
    const auto oracle = frm_test::OracleListings();
    // The loop below walks the oracle's side only; without this count a record file that has no
    // listing would go unnoticed.
    ASSERT_EQ(oracle.size(), records.at("files").size());
    for (const auto& [name, expected] : oracle)
    {
        SCOPED_TRACE(name);
        const frm_test::Json* p_file = FormatFileNamed(records, name);
        ASSERT_NE(p_file, nullptr);
        const auto root = frm_test::WrittenRoot(*p_file);
        const std::vector<std::string> actual = frm_test::Listing(*root);
        // Must stop here on a difference, since the loop indexes expected with the positions of
        // actual. Inside the loop EXPECT is enough, so one run reports each differing line of the
        // file.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    }
}

TEST_F(FrmFormatTest, WritingSetsTheVersionAndRefusesNoParent)
{
    UFrmMeasData data;
    data.m_nVersion = 2;
    // The refusal has to come before the record is touched: the version is still 2 afterwards.
    EXPECT_FALSE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(nullptr, data));
    EXPECT_EQ(data.m_nVersion, 2);
    UGroupParaNode root("");
    // A successful write changes the record passed in as well as the tree: its version goes from 2
    // to 5.
    EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&root, data));
    EXPECT_EQ(data.m_nVersion, 5);
    // An empty record still writes its size, so a reader counts nothing.
    EXPECT_EQ(frm_test::Listing(root),
              (std::vector<std::string>{"Measure\tgroup\t", "Measure/Measurement_Meas_Type\tint\t0",
                                        "Measure/Measurement_Version\tint\t5",
                                        "Measure/Measurement_Controller_Group\tgroup\t",
                                        "Measure/Measurement_Controller_Group/Measurement_Controller_Size\tint\t0"}));
}

// For each file the tree is written, read into an empty record and compared with the record parsed
// from the JSON. ASSERT guards the sizes and keys that later indexing relies on, EXPECT the plain
// values, so one wrong field does not hide the next.
TEST_F(FrmFormatTest, RecordsReadBackFieldByField)
{
    const frm_test::Json records = frm_test::LoadRecords();
    for (const frm_test::Json& file : records.at("files"))
    {
        SCOPED_TRACE(file.at("name").get<std::string>());
        const auto root = frm_test::WrittenRoot(file);
        UFrmMeasData expected;
        frm_test::FileFrom(file, expected);
        UFrmMeasData read;
        // Starts from 0 so that the 5 expected below has to come from the read.
        read.m_nVersion = 0;
        {
            // What was stored, without the updates of a read on the main task.
            frm_test::ScopedOffMainTask off_main;
            ASSERT_TRUE(UFrmMeasDataVisitor::ReadMeasFromFrm(root.get(), read, "/img"));
        }
        EXPECT_EQ(read.m_nVersion, 5);
        EXPECT_EQ(read.m_nReserved, expected.m_nReserved);
        ASSERT_EQ(read.m_vecController.size(), expected.m_vecController.size());
        for (size_t i = 0; i < read.m_vecController.size(); ++i)
        {
            const UFrmControllerData& a = *read.m_vecController[i];
            const UFrmControllerData& e = *expected.m_vecController[i];
            // The version is compared with 5 and not with the record, because the writer stores
            // the current version whatever the record held.
            EXPECT_EQ(a.m_nVersion, 5);
            EXPECT_EQ(a.m_strGuid, e.m_strGuid);
            // Records with this guid take a shorter form. Two expectations depend on it: the data
            // handle type reads back as 3 whatever the source record holds, and the result group
            // is not marked as loaded.
            const bool b_breast = e.m_strGuid == "KeenBreastRuler";
            // A breast record stores none of the other fields.
            EXPECT_EQ(a.m_nChannel, e.m_nChannel);
            EXPECT_EQ(a.m_nMeasId, e.m_nMeasId);
            EXPECT_EQ(a.m_nDataHandleType, b_breast ? 3 : e.m_nDataHandleType);
            // Six decimals: 0.1234567 comes back as 0.123457.
            EXPECT_FLOAT_EQ(a.m_fROIWidth, std::round(e.m_fROIWidth * 1e6f) / 1e6f);
            EXPECT_EQ(a.m_bVFDiamOp, e.m_bVFDiamOp);
            EXPECT_FLOAT_EQ(a.m_fShellThick, e.m_fShellThick);
            EXPECT_EQ(a.m_bShadow, e.m_bShadow);
            EXPECT_EQ(a.m_nRootControllerType, e.m_nRootControllerType);
            EXPECT_EQ(a.m_nKeenPFResultDisplay, e.m_nKeenPFResultDisplay);
            EXPECT_EQ(a.m_nResultWinX, e.m_nResultWinX);
            EXPECT_EQ(a.m_nResultWinY, e.m_nResultWinY);
            EXPECT_EQ(a.m_strExtendInfo, e.m_strExtendInfo);
            EXPECT_EQ(a.m_vecResultList, e.m_vecResultList);
            // Equal sizes together with each expected key being found prove that both maps have
            // the same keys.
            ASSERT_EQ(a.m_mapFloatSeg.size(), e.m_mapFloatSeg.size());
            for (const auto& [n_id, floats] : e.m_mapFloatSeg)
            {
                ASSERT_EQ(a.m_mapFloatSeg.count(n_id), 1u) << n_id;
                const std::vector<float>& got = a.m_mapFloatSeg.at(n_id);
                ASSERT_EQ(got.size(), floats.size());
                // The tolerance is half a step of the sixth decimal: 0.1234567 stored as 0.123457
                // is off by 3e-7 and passes, while an error of a whole step, 1e-6, fails.
                for (size_t x = 0; x < floats.size(); ++x)
                    EXPECT_NEAR(got[x], floats[x], 5e-7) << n_id << "/" << x;
            }

            ASSERT_EQ(a.m_vecRuler.size(), e.m_vecRuler.size());
            for (size_t k = 0; k < a.m_vecRuler.size(); ++k)
            {
                const UFrmRulerData& ar = *a.m_vecRuler[k];
                const UFrmRulerData& er = *e.m_vecRuler[k];
                EXPECT_EQ(ar.m_nVersion, 5);
                EXPECT_EQ(ar.m_nLabel, er.m_nLabel);
                EXPECT_EQ(ar.m_nRulerType, er.m_nRulerType);
                EXPECT_EQ(ar.m_imageId, er.m_imageId);
                EXPECT_EQ(ar.m_bVisible, er.m_bVisible);
                EXPECT_EQ(ar.m_nChannel, er.m_nChannel);
                EXPECT_EQ(ar.m_nShapeCount, er.m_nShapeCount);
                EXPECT_EQ(ar.m_nMeasId, er.m_nMeasId);
                EXPECT_EQ(ar.m_nControllerType, er.m_nControllerType);
                EXPECT_EQ(ar.m_bStrain, er.m_bStrain);
                EXPECT_EQ(ar.m_vecOutputItem, er.m_vecOutputItem);
                for (int slot = 0; slot < UFrmRulerData::s_nShapeSlotNum; ++slot)
                {
                    // The cast gives null for an empty slot and also for a shape that is not a
                    // UPersistShape, so both kinds are passed over in the same way.
                    const auto* p_a = dynamic_cast<const UPersistShape*>(ar.m_apShape[slot]);
                    const auto* p_e = dynamic_cast<const UPersistShape*>(er.m_apShape[slot]);
                    // Both sides must be null or both set; after this, testing p_a alone is enough
                    // to dereference p_e too.
                    ASSERT_EQ(p_a == nullptr, p_e == nullptr) << slot;
                    if (p_a == nullptr)
                        continue;
                    EXPECT_STREQ(p_a->GetClassName(), p_e->GetClassName());
                    // The point count bounds the reads from the arrays of both shapes, so a
                    // difference must end the test here.
                    ASSERT_EQ(p_a->m_nPointNum, p_e->m_nPointNum);
                    for (int p = 0; p < p_a->m_nPointNum; ++p)
                    {
                        EXPECT_EQ(p_a->m_pScreenPoints[p].x, p_e->m_pScreenPoints[p].x);
                        EXPECT_EQ(p_a->m_pImagePoints[p].y, p_e->m_pImagePoints[p].y);
                        // The array is read with two values per point: for point 2 this is index
                        // 5, the second of the pair at 4 and 5.
                        EXPECT_EQ(p_a->m_pBCoords[2 * p + 1], p_e->m_pBCoords[2 * p + 1]);
                    }
                    EXPECT_EQ(p_a->m_nFrmNo, p_e->m_nFrmNo);
                    EXPECT_EQ(p_a->GetAngle(), p_e->GetAngle());
                }
            }

            const UMeasResultGroup& ag = a.m_resultGroup;
            const UMeasResultGroup& eg = e.m_resultGroup;
            // Compared with the kind of record and not with eg, since the flag tells whether the
            // read found a result group.
            EXPECT_EQ(ag.m_bLoaded, !b_breast);
            EXPECT_EQ(ag.m_nGroupId, eg.m_nGroupId);
            EXPECT_EQ(ag.m_bState, eg.m_bState);
            EXPECT_EQ(ag.m_nChannel, eg.m_nChannel);
            EXPECT_EQ(ag.m_nMarkType, eg.m_nMarkType);
            EXPECT_EQ(ag.m_vecResultList, eg.m_vecResultList);
            EXPECT_EQ(ag.m_nMeasId, eg.m_nMeasId);
            ASSERT_EQ(ag.m_vecItem.size(), eg.m_vecItem.size());
            for (size_t n = 0; n < ag.m_vecItem.size(); ++n)
            {
                SCOPED_TRACE(n);
                const UMeasResultItem& ai = ag.m_vecItem[n];
                const UMeasResultItem& ei = eg.m_vecItem[n];
                // Keys, names, validity, unit, mark, value and properties.
                EXPECT_TRUE(ai == ei);
                EXPECT_TRUE(ai.IsValueEqual(ei.m_pValue));
                EXPECT_EQ(ai.m_nUnit, ei.m_nUnit);
                EXPECT_EQ(ai.m_nValueRangeTag, ei.m_nValueRangeTag);
                EXPECT_EQ(ai.m_vecProperty, ei.m_vecProperty);
                ASSERT_EQ(ai.m_mapRefItem.size(), ei.m_mapRefItem.size());
                for (const auto& [n_ref, qualifier] : ei.m_mapRefItem)
                {
                    ASSERT_EQ(ai.m_mapRefItem.count(n_ref), 1u);
                    EXPECT_EQ(ai.m_mapRefItem.at(n_ref).GetQualifier(), qualifier.GetQualifier());
                    EXPECT_TRUE(ai.m_mapRefItem.at(n_ref) == qualifier);
                }
                EXPECT_EQ(ai.m_validRange.m_nFlag, ei.m_validRange.m_nFlag);
                EXPECT_EQ(ai.m_validRange.m_bGADependent, ei.m_validRange.m_bGADependent);
                EXPECT_FLOAT_EQ(ai.m_validRange.m_fMin, std::round(ei.m_validRange.m_fMin * 1e6f) / 1e6f);
                // Compared without rounding, unlike m_fMin, so the maxima in the records have to
                // survive six decimals as they are.
                EXPECT_FLOAT_EQ(ai.m_validRange.m_fMax, ei.m_validRange.m_fMax);
                EXPECT_EQ(ai.m_validRange.m_nUnit, ei.m_validRange.m_nUnit);
            }
        }
    }
}

// Twelve controllers with eleven rulers each take both indices past 9. An order taken from numbers
// sorted as text would put 10 before 2 and fail here.
TEST_F(FrmFormatTest, ControllerAndRulerOrderSurviveManyRecords)
{
    UFrmMeasData data;
    for (int i = 0; i < 12; ++i)
    {
        auto* p_c = new UFrmControllerData();
        p_c->m_nMeasId = 100 + i;
        for (int k = 0; k < 11; ++k)
        {
            auto* p_r = new UFrmRulerData();
            // The label encodes both positions: ruler 10 of controller 11 gets 1110. With k below
            // 100 no two rulers share a label, so one moved to another controller is noticed as
            // well.
            p_r->m_nLabel = i * 100 + k;
            p_r->m_nRulerType = 1;
            p_r->m_apShape[0] = new UPersistBLine();
            p_c->m_vecRuler.push_back(p_r);
        }
        data.m_vecController.push_back(p_c);
    }
    UGroupParaNode root("");
    ASSERT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&root, data));
    UFrmMeasData read;
    // A null image path is accepted here. The read also runs without the off-main guard, and ids,
    // labels and order must hold all the same.
    ASSERT_TRUE(UFrmMeasDataVisitor::ReadMeasFromFrm(&root, read, nullptr));
    ASSERT_EQ(read.m_vecController.size(), 12u);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(read.m_vecController[i]->m_nMeasId, 100 + i);
        ASSERT_EQ(read.m_vecController[i]->m_vecRuler.size(), 11u);
        for (int k = 0; k < 11; ++k)
            EXPECT_EQ(read.m_vecController[i]->m_vecRuler[k]->m_nLabel, i * 100 + k);
    }
}
