// The flow features' item lists over the general package (the late ruler
// kinds hidden or moved around the calculations), over a package of
// another region, the tools left out, the custom operations each facade
// takes, and the names, icons and unique names of the items.

#include "FlowFeatureFixture.h"

#include "ScopedAssertRecorder.h"
#include "UAppFieldDef.h"
#include "UException.h"

#include <climits>
#include <memory>

using namespace flow_test;

namespace
{
struct ListCase
{
    const char* szName;
    const Facade* pFacade;
    UGUID field;
    int nView;
    int nKindMask;
    std::vector<int> vecBefore;
    std::vector<int> vecExpected;
};

std::vector<ListCase> ListCases()
{
    const Facade* s = &Streamix();
    const Facade* k = &KeenFlow();
    const UGUID general = OtherField();
    const UGUID abd = UAppFieldDef::s_GUID_ABD;
    // A long list from the caller, holding one of the study's ids and the
    // smallest id there is.
    std::vector<int> vec_long = {INT32_MIN, kDist};
    for (int i = 1; i <= 1500; ++i)
        vec_long.push_back(-i);
    std::vector<int> vec_long_after = vec_long;
    for (int n_id : {kHistPseudo, kLVDiam, kThyroid, kNoSide, kOwnMeas, kOtherMeas})
        vec_long_after.push_back(n_id);
    return {
        {"long list before", s, general, 0, 2, vec_long, vec_long_after},
        // Measurements of a general package: no late rulers, no tools; the
        // pseudo operation stays under its histogram name.
        {"general measurements", s, general, 0, 2, {},
         {kDist, kHistPseudo, kLVDiam, kThyroid, kNoSide, kOwnMeas, kOtherMeas}},
        {"general measurements", k, general, 0, 2, {}, {kDist, kHistPseudo, kLVDiam, kThyroid, kNoSide, kOwnMeas}},
        // Calculations: ruler 50 first, ruler 45 last, then the own custom
        // calculation (calculations of other studies never count).
        {"general calculations", s, general, 0, 4, {}, {kLate50, kRatio, kIndex, kLate45, kOwnCalc}},
        {"general calculations", k, general, 0, 4, {}, {kLate50, kRatio, kIndex, kLate45, kOwnCalc}},
        // Every kind: the late rulers where they stand, the auto-bladder
        // study only for KeenFlow, never the place holder.
        {"general every kind", s, general, 0, 14, {},
         {kDist, kLate50, kRatio, kLate45, kHistPseudo, kLVDiam, kIndex, kThyroid, kNoSide, kOwnMeas, kOwnCalc,
          kOtherMeas}},
        {"general every kind", k, general, 0, 14, {},
         {kDist, kLate50, kRatio, kLate45, kHistPseudo, kBladderStudy, kLVDiam, kIndex, kThyroid, kNoSide, kOwnMeas,
          kOwnCalc}},
        // The colour view uses the B study; the custom measurement of the D
        // study draws on colour images too.
        {"colour view", s, general, 2, 2, {},
         {kDist, kHistPseudo, kLVDiam, kThyroid, kNoSide, kOwnMeas, kOtherMeas}},
        // Ids already listed are not repeated; the others stay in front.
        {"appended", s, general, 0, 4, {kLate45, 77}, {kLate45, 77, kLate50, kRatio, kIndex, kOwnCalc}},
        {"appended", k, general, 0, 2, {kLVDiam}, {kLVDiam, kDist, kHistPseudo, kThyroid, kNoSide, kOwnMeas}},
        // Another region's package keeps the late rulers in place; Streamix
        // adds the region's custom measurement of another study.
        {"abdomen measurements", s, abd, 0, 2, {}, {kLate50, kDist, kLate45, kOtherRegion}},
        {"abdomen measurements", k, abd, 0, 2, {}, {kLate50, kDist, kLate45}},
        {"abdomen calculations", s, abd, 0, 4, {}, {}},
        // No package for the region (obstetrics) or no study for the view.
        {"no package", s, UAppFieldDef::s_GUID_OB, 0, 14, {5}, {5}},
        {"no study", k, general, 5, 14, {5}, {5}},
        // A kind mask other than 2, 4 and 14 considers no custom operation.
        {"other mask", s, general, 0, 8, {}, {}},
        {"other mask", k, general, 0, 8, {}, {kBladderStudy}},
    };
}
} // namespace

TEST_F(FlowFeatureTest, ItemListsFollowKindMaskRegionAndFacade)
{
    for (const ListCase& c : ListCases())
    {
        SCOPED_TRACE(std::string(c.pFacade->szName) + ": " + c.szName);
        std::vector<int> vec_ids = c.vecBefore;
        c.pFacade->GetMeasItemList(c.field, c.nView, c.nKindMask, vec_ids);
        EXPECT_EQ(vec_ids, c.vecExpected);
    }
}

// The region table: each standard field lists its own package's study.
TEST_F(FlowFeatureTest, FieldsMapToTheirRegionPackages)
{
    // Only the abdomen (9) and the general package (1) exist: every other
    // field of the table finds no package, a field outside it the general
    // one.
    const std::vector<std::pair<UGUID, std::vector<int>>> cases = {
        {UAppFieldDef::s_GUID_ABD, {kLate50, kDist, kLate45}},
        {UAppFieldDef::s_GUID_CARD, {}},
        {UAppFieldDef::s_GUID_GYN, {}},
        {UAppFieldDef::s_GUID_OB, {}},
        {UAppFieldDef::s_GUID_URO, {}},
        {UAppFieldDef::s_GUID_SMP, {}},
        {UAppFieldDef::s_GUID_VAS, {}},
        {UAppFieldDef::s_GUID_PED, {}},
        {UAppFieldDef::s_GUID_EM, {}},
        {UAppFieldDef::s_GUID_NERV, {}},
        {OtherField(), {kDist, kHistPseudo, kLVDiam, kThyroid, kNoSide, kOwnMeas}},
    };
    for (const auto& [field, expected] : cases)
    {
        std::vector<int> vec_ids;
        UMeasKeenFlowInterface::GetMeasItemList(field, 0, 2, vec_ids);
        EXPECT_EQ(vec_ids, expected);
    }
}

// Each tool that the flow panels do not offer, by facade, over every kind.
TEST_F(FlowFeatureTest, ToolsLeftOutOfTheLists)
{
    struct Exclusion
    {
        int nId;
        bool bStreamix;
        bool bKeenFlow;
    };
    const std::vector<Exclusion> cases = {
        {kHistEllipse, false, false}, {kProfile, false, false},    {kStrain, false, false},
        {kBladderStudy, false, true}, {kHistPseudo, true, true},   {kPlaceHolder, false, false},
        {kOtherVel, false, false},    {kOtherRegion, false, false}, {kOtherMeas, true, false},
    };
    std::vector<int> vec_streamix, vec_keenflow;
    UMeasStreamixInterface::GetMeasItemList(OtherField(), 0, 14, vec_streamix);
    UMeasKeenFlowInterface::GetMeasItemList(OtherField(), 0, 14, vec_keenflow);
    const auto listed = [](const std::vector<int>& ids, int n_id) {
        return std::count(ids.begin(), ids.end(), n_id);
    };
    for (const Exclusion& c : cases)
    {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(listed(vec_streamix, c.nId), c.bStreamix ? 1 : 0);
        EXPECT_EQ(listed(vec_keenflow, c.nId), c.bKeenFlow ? 1 : 0);
    }
}

TEST_F(FlowFeatureTest, SubItemsOfAStudyOnly)
{
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {kBladderStudy, {5, kBladderVol, kRatio}}, {kGeneralD, {5, kDist}}, {kDist, {5}}, {kRatio, {5}},
        {kUnknown, {5}},
    };
    for (const auto& [n_id, expected] : cases)
    {
        std::vector<int> vec_ids = {5};
        UMeasStreamixInterface::GetMeasSubItemList(n_id, vec_ids);
        EXPECT_EQ(vec_ids, expected) << n_id;
    }
}

// Measurements show their prefix (the full name holds it once); other
// kinds their caption.
TEST_F(FlowFeatureTest, NamesWithPrefixes)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {kDist, "Dist"},           {kLVDiam, "LV Diam"}, {kIndex, "Index"}, {kGeneralB, "General B"},
        {kOwnMeas, "Own Meas*"},   {kHistPseudo, "Hist Trace"}, {kUnknown, nullptr},
    };
    for (const Facade* p_facade : BothFacades())
    {
        for (const auto& [n_id, sz_expected] : cases)
        {
            SCOPED_TRACE(std::string(p_facade->szName) + " " + std::to_string(n_id));
            const char* sz_name = p_facade->GetItemName(n_id);
            if (sz_expected == nullptr)
                EXPECT_EQ(sz_name, nullptr);
            else
                EXPECT_STREQ(sz_name != nullptr ? sz_name : "(null)", sz_expected);
        }
    }
    // One buffer per class: the other class's call leaves a built name as
    // it was.
    const char* sz_streamix = UMeasStreamixInterface::GetItemName(kLVDiam);
    const char* sz_keenflow = UMeasKeenFlowInterface::GetItemName(kLVDiam);
    ASSERT_NE(sz_streamix, nullptr);
    EXPECT_NE(sz_streamix, sz_keenflow);
    UMeasKeenFlowInterface::GetItemName(kDist);
    EXPECT_STREQ(sz_streamix, "LV Diam");
}

TEST_F(FlowFeatureTest, IconsAndColours)
{
    struct IconCase
    {
        int nId;
        bool bOpen;
        const char* szStreamix;
        const char* szKeenFlow;
        unsigned int nColour;
    };
    const std::vector<IconCase> cases = {
        {kDist, false, "measicon", "measicon", 65793},
        {kHistPseudo, true, "measicon", "measicon", 65793},
        {kLate50, false, "calcicon", "calcicon", 65793},
        {kLate45, true, "calcicon", "calcicon", 65793},
        {kRatio, false, "calcicon", "calcicon", 65793},
        {kBladderStudy, true, "studyiconopn", "studyiconclosed", 332840},
        {kBladderStudy, false, "studyiconclosed", "studyiconclosed", 332840},
        {kPlaceHolder, false, "", "", 65793},
        {kUnknown, true, "", "", 65793},
    };
    for (const IconCase& c : cases)
    {
        SCOPED_TRACE(c.nId);
        std::string str_icon = "stale";
        unsigned int n_colour = 7;
        UMeasStreamixInterface::GetItemIcon(c.nId, str_icon, n_colour, c.bOpen);
        EXPECT_EQ(str_icon, c.szStreamix);
        EXPECT_EQ(n_colour, c.nColour);
        str_icon = "stale";
        n_colour = 7;
        UMeasKeenFlowInterface::GetItemIcon(c.nId, str_icon, n_colour);
        EXPECT_EQ(str_icon, c.szKeenFlow);
        EXPECT_EQ(n_colour, c.nColour);
    }
}

TEST_F(FlowFeatureTest, UniqueNamesAndIds)
{
    EXPECT_EQ(UMeasStreamixInterface::GetIdByUniqueName("GEN.MOP.LVDiam"), kLVDiam);
    EXPECT_EQ(UMeasStreamixInterface::GetIdByUniqueName("GEN.B"), kGeneralB);
    EXPECT_EQ(UMeasStreamixInterface::GetIdByUniqueName("GEN.MOP.Nothing"), -1);
    EXPECT_EQ(UMeasStreamixInterface::GetIdByUniqueName(nullptr), -1);
    EXPECT_EQ(UMeasStreamixInterface::GetUniqueNameById(kRatio), "GEN.COP.Ratio");
    EXPECT_EQ(UMeasStreamixInterface::GetUniqueNameById(kUnknown), "");

    for (const Facade* p_facade : BothFacades())
    {
        SCOPED_TRACE(p_facade->szName);
        std::string str_name = "stale";
        p_facade->GetUMeasUnicNameFromId(kLVDiam, str_name);
        EXPECT_EQ(str_name, "GEN.MOP.LVDiam");
        p_facade->GetUMeasUnicNameFromId(kUnknown, str_name);
        EXPECT_EQ(str_name, "");

        EXPECT_EQ(p_facade->GetMeasIdFromUnicName(""), 0);
        EXPECT_EQ(p_facade->GetMeasIdFromUnicName("GEN.MOP.LVDiam"), kLVDiam);
        EXPECT_EQ(p_facade->GetMeasIdFromUnicName("GEN.MOP.Nothing"), -1);
    }
}

namespace
{
struct ReportedAssert
{
    std::string condition, comment, file;
    int line;
    bool operator==(const ReportedAssert&) const = default;
};
std::vector<ReportedAssert>& Reports()
{
    static std::vector<ReportedAssert> reports;
    return reports;
}
bool NoteAssert(const char* condition, const char* comment, const char* file, int line)
{
    Reports().push_back({condition, comment, file, line});
    return false;
}
} // namespace

// A name of the "$" kind is no unique name: reported with the class's own
// source, and looked up as the empty name, which names nothing.
TEST_F(FlowFeatureTest, DollarNamesAreReported)
{
    Reports().clear();
    UException().SetAssertHook(&NoteAssert);
    const int n_streamix = UMeasStreamixInterface::GetMeasIdFromUnicName("$GEN.MOP.LVDiam");
    const int n_keenflow = UMeasKeenFlowInterface::GetMeasIdFromUnicName("$");
    UException().SetAssertHook(nullptr);
    EXPECT_EQ(n_streamix, -1);
    EXPECT_EQ(n_keenflow, -1);
    EXPECT_EQ(Reports(), (std::vector<ReportedAssert>{
                             {"false", "invalid meas uniquename", "UMeasStreamixInterface", 618},
                             {"false", "invalid meas uniquename", "UMeasKeenFlowInterface", 561},
                         }));
    Reports().clear();
}

// A study stored under a view type outside the known views: Streamix
// cannot tell whether another study's custom measurement suits it, reports
// each one it asks about and lists none.
TEST_F(FlowFeatureTest, UnknownViewTypeListsNoOtherStudyOperation)
{
    Reports().clear();
    UException().SetAssertHook(&NoteAssert);
    std::vector<int> vec_streamix, vec_keenflow;
    UMeasStreamixInterface::GetMeasItemList(OtherField(), 12, 2, vec_streamix);
    const size_t n_streamix_reports = Reports().size();
    UMeasKeenFlowInterface::GetMeasItemList(OtherField(), 12, 2, vec_keenflow);
    UException().SetAssertHook(nullptr);
    EXPECT_TRUE(vec_streamix.empty());
    EXPECT_TRUE(vec_keenflow.empty());
    // The own measurement of the B study, the D study's of region 1 and its
    // spectrum one; not the region-9 one, which fails before the view.
    ASSERT_EQ(n_streamix_reports, 3u);
    EXPECT_EQ(Reports().size(), 3u);
    for (const ReportedAssert& report : Reports())
        EXPECT_EQ(report.condition, "e_meas_view_type >= MEAS_VIEW_B && e_meas_view_type < UNDEF_MEAS_VIEW");
    Reports().clear();
}

TEST_F(FlowFeatureTest, GenericOperations)
{
    for (const Facade* p_facade : BothFacades())
    {
        SCOPED_TRACE(p_facade->szName);
        EXPECT_TRUE(p_facade->IsGenOpItemById(kDist));
        EXPECT_TRUE(p_facade->IsGenOpItemById(kHistEllipse));
        EXPECT_FALSE(p_facade->IsGenOpItemById(kLate50));
        EXPECT_FALSE(p_facade->IsGenOpItemById(kUnknown));
        EXPECT_TRUE(p_facade->IsGenOpItemByName("B.MOPID.GEN.Dist"));
        EXPECT_FALSE(p_facade->IsGenOpItemByName("GEN.MOP.Late50"));
        // A generic name without a definition is no item.
        EXPECT_FALSE(p_facade->IsGenOpItemByName("B.MOPID.GEN.Nowhere"));
        EXPECT_FALSE(p_facade->IsGenOpItemByName(""));
    }
}
