// Qualifiers as the flow features give and take them: the qualifier texts
// of a distance and a side, the records of inserted measurements, the name
// tuples, the side and position questions, and the side and position
// property taken from the feature's attributes.

#include "FlowFeatureFixture.h"

#include "CaptureLogOutput.h"
#include "CustomizedStreamixMassMeas.h"
#include "UQualifierTypes.h"

#include <memory>

using namespace flow_test;

TEST_F(FlowFeatureTest, QualifierTextsOfDistanceAndSide)
{
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {2, 1, "Loc=Left;Dist=Mid"}, {1, 2, "Loc=Right;Dist=Far"}, {-1, 2, "Loc=Right"},
        {4, -1, "Dist=None"},        {-1, -1, ""},                 {9, 1, "Loc=Left"},
        {3, 7, "Dist=Near"},
    };
    for (const Facade* p_facade : BothFacades())
    {
        for (const auto& [n_distance, n_side, str_expected] : cases)
            EXPECT_EQ(p_facade->Qualifier(n_distance, n_side), str_expected)
                << p_facade->szName << " " << n_distance << "," << n_side;
    }
}

TEST_F(FlowFeatureTest, InsertedMeasurementRecords)
{
    struct RecordCase
    {
        std::string strText;
        std::map<UQualifierCategory, int> categories;
    };
    const std::vector<RecordCase> cases = {
        {"Loc=Left;Dist=Far", {{QUAL_LOC, 1}, {QUAL_DIST, 1}}},
        {"PositionProperty=Mid", {{QUAL_POSITION_PROPERTY, 6}}},
        {"", {}},
        {"Loc=Sideways", {}},
        {"garbage", {}},
    };
    const UGUID guid(meas_test::kExamA);
    for (const Facade* p_facade : BothFacades())
    {
        for (const RecordCase& c : cases)
        {
            SCOPED_TRACE(std::string(p_facade->szName) + " '" + c.strText + "'");
            std::unique_ptr<CustomizedStreamixMassMeas> p_record(
                static_cast<CustomizedStreamixMassMeas*>(p_facade->Generate(kDist, guid, "My Dist", c.strText)));
            ASSERT_NE(p_record, nullptr);
            EXPECT_EQ(p_record->m_nOpId, kDist);
            EXPECT_EQ(p_record->m_ExamMode, guid);
            EXPECT_EQ(p_record->m_strName, "My Dist");
            EXPECT_EQ(p_record->m_Qualifier.GetCategoryMap(), c.categories);
            if (c.categories.empty())
            {
                // Without categories the text is rebuilt, so the bad text
                // never reaches a store.
                EXPECT_TRUE(p_record->m_Qualifier.IsChanged());
                EXPECT_EQ(p_record->m_Qualifier.GetQualifier(), "");
            }
            else
                EXPECT_EQ(p_record->m_Qualifier.GetQualifier(), c.strText);
        }
    }
}

// The flag tells that the text is one of the names.
TEST_F(FlowFeatureTest, NameTuples)
{
    const std::tuple<const char*, const char*> sides{"Left", "Right"};
    const std::tuple<const char*, const char*, const char*> distances{"Prox", "Mid", "Dist"};
    const std::vector<std::pair<std::string, std::tuple<bool, int>>> side_cases = {
        {"Left", {true, 1}}, {"Right", {true, 2}}, {"left", {false, -1}}, {"", {false, -1}}, {"Left ", {false, -1}},
    };
    const std::vector<std::pair<std::string, std::tuple<bool, int>>> distance_cases = {
        {"Prox", {true, 1}}, {"Mid", {true, 2}}, {"Dist", {true, 3}}, {"Distal", {false, -1}}, {"", {false, -1}},
    };
    for (const Facade* p_facade : BothFacades())
    {
        SCOPED_TRACE(p_facade->szName);
        for (const auto& [str_text, expected] : side_cases)
            EXPECT_EQ(p_facade->IsQualLoc(str_text, sides), expected) << str_text;
        for (const auto& [str_text, expected] : distance_cases)
            EXPECT_EQ(p_facade->IsQualDist(str_text, distances), expected) << str_text;
        // The first equal name counts; a missing name matches nothing.
        EXPECT_EQ(p_facade->IsQualLoc("Same", {"Same", "Same"}), std::make_tuple(true, 1));
        EXPECT_EQ(p_facade->IsQualDist("Mid", {nullptr, "Mid", "Mid"}), std::make_tuple(true, 2));
    }
}

TEST_F(FlowFeatureTest, SideAndPositionQuestions)
{
    UMeasThyroidQualModify::RegisterThyroidId(kThyroid);
    struct PositionCase
    {
        int nId;
        bool bLR;
        bool bPosition;
        std::vector<std::string> captions;
        std::vector<std::string> keys;
    };
    const std::vector<PositionCase> cases = {
        {kLVDiam, true, true, {"Prox", "Mid", "Dist", "None"}, {"Prox", "Mid", "Dist", "None"}},
        // Thyroid operations show the thyroid captions, keep the plain keys.
        {kThyroid, false, true, {"Right Lobe", "Isthmus#Thyroid", "Left Lobe"}, {"Right", "Thmus", "Left"}},
        {kNoSide, false, false, {}, {}},
        {kDist, false, false, {}, {}},
        {kUnknown, false, false, {}, {}},
    };
    for (const Facade* p_facade : BothFacades())
    {
        for (const PositionCase& c : cases)
        {
            SCOPED_TRACE(std::string(p_facade->szName) + " " + std::to_string(c.nId));
            EXPECT_EQ(p_facade->IsLRMeas(c.nId), c.bLR);
            std::vector<std::string> vec_captions = {"kept"};
            std::vector<std::string> vec_keys = {"kept"};
            EXPECT_EQ(p_facade->IsPositionMeas(c.nId, vec_captions, vec_keys), c.bPosition);
            std::vector<std::string> expected_captions = {"kept"}, expected_keys = {"kept"};
            expected_captions.insert(expected_captions.end(), c.captions.begin(), c.captions.end());
            expected_keys.insert(expected_keys.end(), c.keys.begin(), c.keys.end());
            EXPECT_EQ(vec_captions, expected_captions);
            EXPECT_EQ(vec_keys, expected_keys);
        }
    }
    // Not registered as thyroid: the captions of the values themselves.
    UMeasThyroidQualModify::ResetForTesting();
    std::vector<std::string> vec_captions, vec_keys;
    ASSERT_TRUE(UMeasStreamixInterface::IsPositionMeas(kThyroid, vec_captions, vec_keys));
    EXPECT_EQ(vec_captions, (std::vector<std::string>{"Right", "Isthmus", "Left"}));
}

namespace
{
struct PrepareCase
{
    const char* szName;
    int nId;
    std::map<std::string, std::string> attributes;
    int nSideAfter;
    int nPropertyAfter;
    std::vector<std::string> lines;
};
} // namespace

// What the attributes set, and the Info lines for values the package does
// not know (the side kept as it was).
TEST_F(FlowFeatureTest, PrepareQualifierFromAttributes)
{
    // Every case starts from the left side, so that a side set shows.
    const std::vector<PrepareCase> cases = {
        {"both known", kLVDiam, {{"Meas_LocationType", "Right"}, {"Meas_DistanceType", "Dist"}}, 2, 7, {}},
        {"left and mid", kLVDiam, {{"Meas_LocationType", "Left"}, {"Meas_DistanceType", "Mid"}}, 1, 6, {}},
        {"nothing given", kLVDiam, {}, 1, -1, {"invalid meas side attribute ", "invalid meas position attribute "}},
        {"wrong case", kLVDiam, {{"Meas_LocationType", "right"}, {"Meas_DistanceType", "Thmus"}}, 1, -1,
         {"invalid meas side attribute right", "invalid meas position attribute Thmus"}},
        {"thyroid list", kThyroid, {{"Meas_LocationType", "Right"}, {"Meas_DistanceType", "Thmus"}}, 1, 30, {}},
        {"side parameter 0", kNoSide, {{"Meas_LocationType", "Right"}}, 1, -1, {}},
        {"no operation", kUnknown, {{"Meas_LocationType", "Right"}}, 1, -1, {}},
    };
    for (const Facade* p_facade : BothFacades())
    {
        for (const PrepareCase& c : cases)
        {
            SCOPED_TRACE(std::string(p_facade->szName) + ": " + c.szName);
            UMeasParamMng::DelInstance();
            UMeasParamMng* p_params = UMeasParamMng::GetInstance();
            p_params->SetMeasSide(1);
            std::vector<CapturedLine> vec_lines;
            {
                ScopedCaptureLog capture;
                p_facade->PrepareMeasQualifier(c.nId, c.attributes);
                vec_lines = capture.Lines();
            }
            std::vector<std::string> vec_texts;
            for (const CapturedLine& line : vec_lines)
            {
                EXPECT_EQ(line.level, "Info");
                EXPECT_EQ(line.logger, p_facade->szLogger);
                vec_texts.push_back(line.text);
            }
            EXPECT_EQ(vec_texts, c.lines);
            EXPECT_EQ(p_params->GetMeasSideQualifier(), c.nSideAfter);
            // Streamix keeps the property for the operation, KeenFlow as the
            // default of the operation's position list.
            // An operation without a property of its own reads its list's
            // first one: the untouched figures come from a new instance.
            int n_by_meas = -1;
            p_params->GetPositionPropertyByMeasId(c.nId, n_by_meas);
            const int n_list = c.nId == kThyroid ? QUAL_POSITION_THYROID : QUAL_POSITION_PROX_MID_DIST;
            const int n_default = p_params->GetMeasPositionPropertyQualifier(n_list);
            UMeasParamMng::DelInstance();
            int n_untouched_by_meas = -1;
            UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(c.nId, n_untouched_by_meas);
            const int n_untouched_default = UMeasParamMng::GetInstance()->GetMeasPositionPropertyQualifier(n_list);
            const bool b_set = c.nPropertyAfter != -1;
            EXPECT_EQ(n_by_meas, p_facade->bStreamix && b_set ? c.nPropertyAfter : n_untouched_by_meas);
            EXPECT_EQ(n_default, !p_facade->bStreamix && b_set ? c.nPropertyAfter : n_untouched_default);
        }
    }
}
