// Saving the results of the automatic analyses (follicles, IVC, B-lines)
// into the current exam's store, read back through the query interface.

#include "AppDataFixture.h"
#include "KEEN_B_LINES.h"
#include "UAutoFollicleMeasInterface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using appdata_test::AppDataFixture;

// The image side of an automatic IVC and B-line analysis.
class AutoResultImg : public meas_test::FakeMeasImgInterface
{
public:
    // Lists the getters below hand over. A list left empty stands for a result the analysis did
    // not produce.
    std::vector<int> vecDmax, vecDmin, vecCI, vecDI, vecV;
    int nBreath = 0;
    bool bBLines = false;
    // The number of zones the image side claims to have. The save compares zone indexes with it,
    // so a test lowers it to 4 to cut a zone off or raises it to 13 to let index 12 through.
    int nBLinePoints = 12;
    // Zones by index. The expected item names show the mapping used here: 0 is 1R, 1 is 1L, 3 is
    // 2L and 5 is 3L.
    std::map<KEEN_B_LINE_INDEX, KEEN_B_LINES> mapZones;
    std::string strDiagnosis;

    // The getters replace the caller's list by a copy, so a list kept between two saves gives the
    // same values again.
    void GetIVCDmax(std::vector<int>& v) override { v = vecDmax; }
    void GetIVCDmin(std::vector<int>& v) override { v = vecDmin; }
    void GetIVCCI(std::vector<int>& v) override { v = vecCI; }
    void GetIVCDI(std::vector<int>& v) override { v = vecDI; }
    void GetIVCV(std::vector<int>& v) override { v = vecV; }
    int GetBreathType() override { return nBreath; }
    int GetKeenBLinesPointCount() override { return nBLinePoints; }
    // The zones and the diagnosis are handed over even when the return value is false. A test can
    // thus show that the save obeys the return value and not merely an empty map.
    bool GetKeenBLinesResult(std::map<KEEN_B_LINE_INDEX, KEEN_B_LINES>& map_zones, std::string& str_diag) override
    {
        map_zones = mapZones;
        str_diag = strDiagnosis;
        return bBLines;
    }
};

// Registers the image side and returns it so that the test can fill it afterwards. The pointer is
// for use only until another image side is registered; the fixture's TearDown registers null.
AutoResultImg* InstallAutoImg()
{
    auto* p_img = new AutoResultImg();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    return p_img;
}

// Derives the measures from one base so that no two are equal and a value filed under the wrong
// item shows. Base 12.5 gives length 12.5, width 13.5, height 14.5, further 15.5, mean diameter
// 16.5 and volume 125. The mean is just another distinct number, not computed from the lengths.
UFollicleData AutoFollicle(int32_t n_number, QUAL_LOC_ENUM e_side, float f_base)
{
    UFollicleData f;
    f.nNumber = n_number;
    f.length = UValueWithUnit(f_base, 3002);
    f.width = UValueWithUnit(f_base + 1, 3002);
    f.height = UValueWithUnit(f_base + 2, 3002);
    f.further = UValueWithUnit(f_base + 3, 3002);
    f.meanDiameter = UValueWithUnit(f_base + 4, 3002);
    f.volume = UValueWithUnit(f_base * 10, 13000);
    f.eSide = e_side;
    return f;
}

// Builds the side's qualifier text through UMeasQualifier itself, so the expectations do not
// depend on how that text is spelled.
std::string SideText(QUAL_LOC_ENUM e_side)
{
    UMeasQualifier q;
    q.SetValueByCategory(QUAL_LOC, e_side);
    return q.GetQualifier();
}

// "qualifier@index=value" of every row, for whole-item comparisons.
std::vector<std::string> Describe(const std::vector<UMeasDBData>& vec_rows)
{
    std::vector<std::string> vec_out;
    for (const UMeasDBData& row : vec_rows)
    {
        std::string str_value = row.GetValueStr();
        // Type 0 rows hold a float. Printing with %g drops trailing zeros, so 10.0 reads "10" and
        // 12.5 stays "12.5"; rows of other types use their own text.
        if (row.GetValueType() == 0)
        {
            char sz_value[32];
            std::snprintf(sz_value, sizeof(sz_value), "%g", row.GetFloatValue());
            str_value = sz_value;
        }
        vec_out.push_back(row.GetQualifier() + "@" + std::to_string(row.GetIndex()) + "=" + str_value);
    }
    return vec_out;
}
} // namespace

class AutoFollicleSaveTest : public AppDataFixture
{
};

TEST_F(AutoFollicleSaveTest, FollicleValuesAreStoredUnderTheirItemsWithSideUnitAndRangeFlag)
{
    // Length 150 mm lies outside the item's 0 to 100 mm.
    std::vector<UFollicleData> vec = {AutoFollicle(1, QUAL_LOC_LEFT, 12.5f), AutoFollicle(3, QUAL_LOC_RIGHT, 150.0f)};
    // One call saves both follicles, and each keeps its own side.
    ASSERT_TRUE(UAutoFollicleMeasInterface::SaveAutoFollicleData(vec));

    struct Case
    {
        const char* szItem;
        QUAL_LOC_ENUM eSide;
        float fValue;
        int32_t nUnit;
        int32_t nFlag;
    };
    // The values follow from the bases 12.5 and 150: the right mean diameter is 150 + 4 = 154 and
    // the volume 150 * 10 = 1500. Flag 2 marks a value in range and 1 one outside. The flag is set
    // per item, so follicle 3 has a volume flagged 2 beside lengths flagged 1.
    const Case cases[] = {
        {"GYN.AutoFollicle1.L", QUAL_LOC_LEFT, 12.5f, 3002, 2},
        {"GYN.AutoFollicle1.W", QUAL_LOC_LEFT, 13.5f, 3002, 2},
        {"GYN.AutoFollicle1.H", QUAL_LOC_LEFT, 14.5f, 3002, 2},
        {"GYN.AutoFollicle1.MeanDiam", QUAL_LOC_LEFT, 16.5f, 3002, 2},
        {"GYN.AutoFollicle1.Vol", QUAL_LOC_LEFT, 125.0f, 13000, 2},
        {"GYN.AutoFollicle3.L", QUAL_LOC_RIGHT, 150.0f, 3002, 1},
        {"GYN.AutoFollicle3.MeanDiam", QUAL_LOC_RIGHT, 154.0f, 3002, 1},
        {"GYN.AutoFollicle3.Vol", QUAL_LOC_RIGHT, 1500.0f, 13000, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szItem);
        const std::vector<UMeasDBData> rows = Rows(c.szItem);
        // This must stop the test on failure, because the lines below read rows[0].
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].GetQualifier(), SideText(c.eSide));
        EXPECT_EQ(rows[0].GetIndex(), 0);
        EXPECT_FLOAT_EQ(rows[0].GetFloatValue(), c.fValue);
        EXPECT_EQ(rows[0].GetUnit(), c.nUnit);
        EXPECT_EQ(rows[0].GetValidFlag(), c.nFlag);
        EXPECT_EQ(rows[0].GetValueType(), 0);
        EXPECT_EQ(rows[0].GetScanMode(), 0);
    }
    // Number 2 was not in the list, so its items stay without rows.
    EXPECT_TRUE(Rows("GYN.AutoFollicle2.L").empty());
}

TEST_F(AutoFollicleSaveTest, SavingOneSideClearsOnlyThatSide)
{
    // Follicle 1 is present on both sides, which gives its items two rows, told apart by the
    // qualifier. Follicle 16 is on the right only.
    ASSERT_TRUE(UAutoFollicleMeasInterface::SaveAutoFollicleData(
        {AutoFollicle(1, QUAL_LOC_LEFT, 10.0f), AutoFollicle(1, QUAL_LOC_RIGHT, 20.0f),
         AutoFollicle(16, QUAL_LOC_RIGHT, 30.0f)}));
    ASSERT_EQ(Rows("GYN.AutoFollicle1.L").size(), 2u);

    // A new analysis of side 2 only.
    ASSERT_TRUE(UAutoFollicleMeasInterface::SaveAutoFollicleData({AutoFollicle(2, QUAL_LOC_RIGHT, 40.0f)}));

    // The right-hand save removed follicle 1's right value 20 and left the 10 on the left. Volume
    // follows the same rule: 10 * 10 = 100 remains.
    EXPECT_EQ(Describe(Rows("GYN.AutoFollicle1.L")), std::vector<std::string>{SideText(QUAL_LOC_LEFT) + "@0=10"});
    EXPECT_EQ(Describe(Rows("GYN.AutoFollicle1.Vol")), std::vector<std::string>{SideText(QUAL_LOC_LEFT) + "@0=100"});
    // Follicle 16 is not in the new list, yet its right-hand rows are gone: clearing goes by side
    // over the follicle items, not by the numbers being saved.
    EXPECT_TRUE(Rows("GYN.AutoFollicle16.L").empty());
    EXPECT_TRUE(Rows("GYN.AutoFollicle16.Vol").empty());
    EXPECT_EQ(Describe(Rows("GYN.AutoFollicle2.L")), std::vector<std::string>{SideText(QUAL_LOC_RIGHT) + "@0=40"});
}

TEST_F(AutoFollicleSaveTest, AFollicleWithoutItemsStopsTheSavingButNotTheClearing)
{
    // A right-hand value of a follicle that is not in the list below. Only a clearing of the whole
    // side can remove it.
    Store(IdOf("GYN.AutoFollicle5.H"), SideText(QUAL_LOC_RIGHT), 0, 7.0f);
    // Number 17 has no items: the first follicle is saved, the third not,
    // but its side's earlier values still go.
    EXPECT_FALSE(UAutoFollicleMeasInterface::SaveAutoFollicleData(
        {AutoFollicle(1, QUAL_LOC_LEFT, 10.0f), AutoFollicle(17, QUAL_LOC_LEFT, 20.0f),
         AutoFollicle(2, QUAL_LOC_RIGHT, 30.0f)}));
    // Follicle 1 comes before the failing number and stays saved; a failure does not roll back
    // earlier follicles.
    EXPECT_EQ(Rows("GYN.AutoFollicle1.Vol").size(), 1u);
    EXPECT_TRUE(Rows("GYN.AutoFollicle2.L").empty());
    // The right side occurs only in the third follicle, after the failing one. The sides to clear
    // therefore come from the whole list, not from the part that was saved.
    EXPECT_TRUE(Rows("GYN.AutoFollicle5.H").empty());
}

TEST_F(AutoFollicleSaveTest, EmptyListSucceedsAndNoStoreFails)
{
    // With nothing to save there is nothing that can fail, so the result is true.
    EXPECT_TRUE(UAutoFollicleMeasInterface::SaveAutoFollicleData({}));
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    EXPECT_FALSE(UAutoFollicleMeasInterface::SaveAutoFollicleData({AutoFollicle(1, QUAL_LOC_LEFT, 10.0f)}));
    // The IVC and B-line saves do nothing without a store.
    AutoResultImg* p_img = InstallAutoImg();
    // Results are on offer here, so the absent store is the only reason to save nothing. The
    // fixture's recorder is still active, and TearDown fails the test if one of the two calls
    // reports a check.
    p_img->vecDmax = {1};
    p_img->bBLines = true;
    UAutoFollicleMeasInterface::SaveKeenIVCData();
    UAutoFollicleMeasInterface::SaveKeenBLinesData();
}

TEST_F(AutoFollicleSaveTest, IVCResultsShareTheNextSequenceAndMissingOnesAreDeletedThere)
{
    AutoResultImg* p_img = InstallAutoImg();
    // Only the first entry of a list is stored: 21 appears in the rows below and 99 does not.
    p_img->vecDmax = {21, 99};
    p_img->vecDmin = {9};
    p_img->vecCI = {57};
    p_img->vecDI = {133};
    p_img->vecV = {40};
    p_img->nBreath = 2;
    UAutoFollicleMeasInterface::SaveKeenIVCData();

    // A stale collapsibility index where the second analysis goes.
    Store(IdOf("CAR.KeenIVC.CI"), "", 1, 66.0f);
    // The lists not touched here keep their values, so 9, 133 and 40 are stored a second time at
    // index 1.
    p_img->vecDmax = {25};
    p_img->vecCI.clear();
    p_img->nBreath = 1;
    UAutoFollicleMeasInterface::SaveKeenIVCData();

    // The second analysis goes to index 1 for all its items. The stale row at index 1 did not push
    // it on to index 2.
    EXPECT_EQ(Describe(Rows("CAR.KeenIVC.DMAX")), (std::vector<std::string>{"@0=21", "@1=25"}));
    EXPECT_EQ(Describe(Rows("CAR.KeenIVC.DMIN")), (std::vector<std::string>{"@0=9", "@1=9"}));
    // The second analysis had no collapsibility index, so the 66 at index 1 was deleted rather
    // than left to look like part of it. The value of index 0 is untouched.
    EXPECT_EQ(Describe(Rows("CAR.KeenIVC.CI")), (std::vector<std::string>{"@0=57"}));
    EXPECT_EQ(Describe(Rows("CAR.KeenIVC.DI")), (std::vector<std::string>{"@0=133", "@1=133"}));
    EXPECT_EQ(Describe(Rows("CAR.KeenIVC.V")), (std::vector<std::string>{"@0=40", "@1=40"}));
    const std::vector<UMeasDBData> breath = Rows("CAR.KeenIVC.Breath.Style");
    EXPECT_EQ(Describe(breath), (std::vector<std::string>{"@0=2", "@1=1"}));
    ASSERT_EQ(breath.size(), 2u);
    // The breath type is stored with value type 1, unlike the float measures. Its size was checked
    // just above because this reads the first row.
    EXPECT_EQ(breath[0].GetValueType(), 1);
    const std::vector<UMeasDBData> dmax = Rows("CAR.KeenIVC.DMAX");
    ASSERT_FALSE(dmax.empty());
    EXPECT_EQ(dmax[0].GetUnit(), 3002);
    EXPECT_EQ(dmax[0].GetValidFlag(), 2);
    // IVC rows carry scan mode -1, whereas the follicle rows carry 0.
    EXPECT_EQ(dmax[0].GetScanMode(), -1);
    EXPECT_EQ(Rows("CAR.KeenIVC.CI").front().GetUnit(), 14000);
}

TEST_F(AutoFollicleSaveTest, IVCWithTheDefaultImageSideDeletesAndStoresTheBreathType)
{
    // A leftover value at index 0, where the first analysis goes when the breath type has no row
    // yet.
    Store(IdOf("CAR.KeenIVC.DMIN"), "", 0, 5.0f);
    InstallAutoImg();
    UAutoFollicleMeasInterface::SaveKeenIVCData();
    EXPECT_TRUE(Rows("CAR.KeenIVC.DMIN").empty());
    // Breath type 0 is a value of its own and is stored; only the empty lists count as missing
    // results.
    EXPECT_EQ(Describe(Rows("CAR.KeenIVC.Breath.Style")), (std::vector<std::string>{"@0=0"}));
}

TEST_F(AutoFollicleSaveTest, BLineZonesReplaceTheirValuesAndLeaveOtherZones)
{
    AutoResultImg* p_img = InstallAutoImg();
    // Old values in several states: two rows for one item, an image row at index 2, a zone that
    // the result will not contain, and an overall diagnosis. Store writes floats, even for items
    // that later receive text.
    Store(IdOf("CAR.KeenBLine.Lines.1R"), "", 0, 1.0f);
    Store(IdOf("CAR.KeenBLine.Lines.1R"), "", 1, 2.0f);
    Store(IdOf("CAR.KeenBLine.Img.2L"), "", 2, 3.0f);
    Store(IdOf("CAR.KeenBLine.Lines.1L"), "", 0, 4.0f);
    Store(IdOf("CAR.KeenBLine.Diagnosis.Sum"), "", 0, 5.0f);

    KEEN_B_LINES zone_1r;
    zone_1r.nLines = 3;
    zone_1r.fPercent = 12.5f;
    zone_1r.strScore = "B1";
    zone_1r.vecImages = {"a.png", "b.png"};
    zone_1r.vecDiagnoses = {"ok"};
    // This zone sets only lines and score. Its empty image and diagnosis lists test that old rows
    // go without new ones being written.
    KEEN_B_LINES zone_2l;
    zone_2l.nLines = 7;
    zone_2l.strScore = "B2";
    KEEN_B_LINES zone_beyond;
    zone_beyond.nLines = 9;
    p_img->mapZones = {{0, zone_1r}, {3, zone_2l}, {12, zone_beyond}};
    // With 13 points, index 12 passes the point count, so something other than that count has to
    // keep the zone out.
    p_img->nBLinePoints = 13;
    p_img->bBLines = true;
    UAutoFollicleMeasInterface::SaveKeenBLinesData();

    // Both old rows, at index 0 and 1, were replaced by the single new row at index 0.
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Lines.1R")), std::vector<std::string>{"@0=3"});
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Percent.1R")), std::vector<std::string>{"@0=12.5"});
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Score.1R")), std::vector<std::string>{"@0=B1"});
    // Several image names share one row, joined by a semicolon.
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Img.1R")), std::vector<std::string>{"@0=a.png;b.png"});
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Diagnosis.1R")), std::vector<std::string>{"@0=ok"});
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Lines.2L")), std::vector<std::string>{"@0=7"});
    // No image names: the old value went and nothing new was written.
    EXPECT_TRUE(Rows("CAR.KeenBLine.Img.2L").empty());
    EXPECT_TRUE(Rows("CAR.KeenBLine.Diagnosis.2L").empty());
    // Zone 1L is not in the result; zone index 12 is beyond the lungs.
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Lines.1L")), std::vector<std::string>{"@0=4"});
    EXPECT_TRUE(Rows("CAR.KeenBLine.Lines.6L").empty());
    // An empty overall diagnosis keeps the stored one.
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Diagnosis.Sum")), std::vector<std::string>{"@0=5"});
    const std::vector<UMeasDBData> score = Rows("CAR.KeenBLine.Score.1R");
    ASSERT_EQ(score.size(), 1u);
    // Scores are stored as text, type 2, and line counts as type 1.
    EXPECT_EQ(score[0].GetValueType(), 2);
    EXPECT_EQ(Rows("CAR.KeenBLine.Lines.1R").front().GetValueType(), 1);

    p_img->strDiagnosis = "B-line pattern";
    // Index 1 is zone 1L, so its old 4 becomes 7, while zone 1R is absent from this result and
    // keeps its 3. The diagnosis is no longer empty and replaces the stored 5.
    p_img->mapZones = {{1, zone_2l}};
    UAutoFollicleMeasInterface::SaveKeenBLinesData();
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Diagnosis.Sum")), std::vector<std::string>{"@0=B-line pattern"});
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Lines.1L")), std::vector<std::string>{"@0=7"});
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Lines.1R")), std::vector<std::string>{"@0=3"});
}

TEST_F(AutoFollicleSaveTest, BLineZonesBeyondThePointCountOrWithoutAResultAreNotSaved)
{
    AutoResultImg* p_img = InstallAutoImg();
    KEEN_B_LINES zone;
    zone.nLines = 2;
    p_img->mapZones = {{0, zone}, {5, zone}};
    p_img->strDiagnosis = "sum";
    // With 4 points the indexes 0 to 3 count, so zone 0 can be saved and zone 5 cannot.
    p_img->nBLinePoints = 4;
    p_img->bBLines = false;
    UAutoFollicleMeasInterface::SaveKeenBLinesData();
    // A false return blocks the overall diagnosis as well as the zones, although both were handed
    // over.
    EXPECT_TRUE(Rows("CAR.KeenBLine.Lines.1R").empty());
    EXPECT_TRUE(Rows("CAR.KeenBLine.Diagnosis.Sum").empty());

    p_img->bBLines = true;
    UAutoFollicleMeasInterface::SaveKeenBLinesData();
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Lines.1R")), std::vector<std::string>{"@0=2"});
    // Index 5 is zone 3L, beyond the 4 points. The diagnosis belongs to no zone and is saved
    // regardless.
    EXPECT_TRUE(Rows("CAR.KeenBLine.Lines.3L").empty());
    EXPECT_EQ(Describe(Rows("CAR.KeenBLine.Diagnosis.Sum")), std::vector<std::string>{"@0=sum"});
}
