// The thyroid nodule findings: TI-RADS points and categories, the stored
// findings and their merging with the algorithm's, the choice of source
// for the current nodule, and the rows of the result window.

#include "AppDataFixture.h"
#include "UDBData.h"
#include "UKeenThyroidDataHandler.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UObject.h"
#include "UThyroidAnalysisItemV2.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
using appdata_test::AppDataFixture;
using Record = UKeenThyroidNodulAnalyseResult;
using SectionMap = UKeenThyroidDataHandler::SectionMap;

// The handler is one shared instance, so tests vary its surroundings instead: the analysis object,
// the image side, the store and the configuration.
UKeenThyroidDataHandler* Handler() { return UKeenThyroidDataHandler::GetInstance(); }

// A stand-in for the thyroid analysis object: it answers from what the test
// sets and keeps the records handed to it.
class FakeThyroidAnalysisObject : public UObject
{
public:
    // The object carries the id that the handler addresses its messages to. Creating it is
    // therefore what makes a current nodule available.
    FakeThyroidAnalysisObject() : UObject(nullptr, UKeenThyroidDataHandler::s_nAnalysisObjectId) {}

    // Answers to the four state messages. Together with what is stored, they decide whether
    // GetAnalysisResult uses the store, the algorithm or both.
    bool bFirst = false, bSecond = false, bThird = false, bFourth = false;
    // The current selection as location, nodule and section code. Tests also shorten it to see how
    // missing numbers are treated.
    std::vector<int32_t> vecList;
    // Section codes by location and nodule, in that order.
    std::map<std::pair<int, int>, int> mapSectionCodes;
    // By location, the finished sections of its nodules: nodule number to list of sections.
    std::map<int, SectionMap> mapLocationSections;
    std::vector<Record> vecBuilt;
    // Counts the requests for an empty section map, which the handler makes when the location has
    // no finished sections.
    int nEmptyMapRequests = 0;

    // Answers travel in two ways: short ones in Result, larger ones through an address in LParam.
    // The messages are synchronous, so such an address is used only during the call.
    void HandleSyncMessage(UMessage* p_msg) override
    {
        const auto state = [&](bool b) { p_msg->Result = b ? 1 : 0; };
        switch (p_msg->Message)
        {
        case UKeenThyroidDataHandler::s_nMsgFirstState:
            // The parameter is part of the answer: the first three states are true only when asked
            // with 1, the fourth only with 0. A handler that asks with another parameter gets 0
            // and the test notices.
            state(bFirst && p_msg->LParam == 1);
            break;
        case UKeenThyroidDataHandler::s_nMsgSecondState:
            state(bSecond && p_msg->LParam == 1);
            break;
        case UKeenThyroidDataHandler::s_nMsgThirdState:
            state(bThird && p_msg->LParam == 1);
            break;
        case UKeenThyroidDataHandler::s_nMsgFourthState:
            state(bFourth && p_msg->LParam == 0);
            break;
        // LParam holds the address of the caller's vector, which is overwritten in place. Result
        // is not used for this message.
        case UKeenThyroidDataHandler::s_nMsgCurrentList:
            *reinterpret_cast<std::vector<int32_t>*>(static_cast<std::intptr_t>(p_msg->LParam)) = vecList;
            break;
        case UKeenThyroidDataHandler::s_nMsgSectionCode:
        {
            // A pair that was not set answers 0, which the handler does not take as a usable
            // section code.
            const auto it = mapSectionCodes.find({p_msg->WParam, static_cast<int>(p_msg->LParam)});
            p_msg->Result = it != mapSectionCodes.end() ? it->second : 0;
            break;
        }
        case UKeenThyroidDataHandler::s_nMsgSectionMap:
            // WParam separates two requests. With 1 the request is only counted; otherwise LParam
            // is a location and Result becomes the address of the map kept here, or 0 if there is
            // none. The map is not copied, so the entry must outlive the handler's use of it.
            if (p_msg->WParam == 1)
                ++nEmptyMapRequests;
            else
            {
                const auto it = mapLocationSections.find(static_cast<int>(p_msg->LParam));
                p_msg->Result = it != mapLocationSections.end()
                                    ? static_cast<long long>(reinterpret_cast<std::intptr_t>(&it->second))
                                    : 0;
            }
            break;
        case UKeenThyroidDataHandler::s_nMsgResultBuilt:
            // The record is copied because the address belongs to the caller. The order of the
            // copies shows which record was built first.
            vecBuilt.push_back(*reinterpret_cast<const Record*>(static_cast<std::intptr_t>(p_msg->LParam)));
            break;
        default:
            break;
        }
    }
};

// The image side's thyroid algorithm: it fills the findings it was set to
// find and notes the sections it was asked about.
class ThyroidAlgorithmImg : public meas_test::FakeMeasImgInterface
{
public:
    Record found;
    // One entry per call, so its size tells how often the algorithm was asked and its content
    // which sections were passed.
    std::vector<SectionMap> vecAsked;

    // Fills the findings and the category but leaves location and nodule alone. If those are right
    // afterwards, the handler has set or kept them itself.
    bool GetKeenThyroidNodulAnalyisResult(Record& result, std::map<int, std::vector<int>> map_sections) override
    {
        vecAsked.push_back(map_sections);
        result.eComposition = found.eComposition;
        result.eEchogenicity = found.eEchogenicity;
        result.eShape = found.eShape;
        result.eMargin = found.eMargin;
        result.vecEchogenicFoci = found.vecEchogenicFoci;
        result.nCategory = found.nCategory;
        return true;
    }
};

// A plain cast without a range check, so tests can also make codes that no item has, such as -3,
// 40 or 99.
THYROID_ANAYLSIS_VALUE Code(int n) { return static_cast<THYROID_ANAYLSIS_VALUE>(n); }

// Keeps order and duplicates, which the tests of unsorted and repeated foci rely on.
std::vector<THYROID_ANAYLSIS_VALUE> Codes(std::initializer_list<int> numbers)
{
    std::vector<THYROID_ANAYLSIS_VALUE> vec;
    for (int n : numbers)
        vec.push_back(Code(n));
    return vec;
}

// Makes a record from plain numbers, where -1 leaves a feature unset. The ranges are 0 to 3 for
// composition, 4 to 7 for echogenicity, 8 and 9 for shape, 10 to 13 for margin and 14 to 17 for
// foci. Location, nodule and category keep the record's defaults.
Record Findings(int n_composition, int n_echogenicity, int n_shape, int n_margin, std::initializer_list<int> foci)
{
    Record r;
    r.eComposition = Code(n_composition);
    r.eEchogenicity = Code(n_echogenicity);
    r.eShape = Code(n_shape);
    r.eMargin = Code(n_margin);
    r.vecEchogenicFoci = Codes(foci);
    return r;
}

// The stored form of a finding: the value in the upper 16 bits and the mark in the lower, where
// mark 1 means chosen by the user. Packed(1, 1) is 65537 and Packed(0, 1) is 1. The shift is done
// unsigned because the value may be -1, which gives -65536 with mark 0.
int Packed(int n_value, int n_mark) { return static_cast<int>(static_cast<uint32_t>(n_value) << 16) + n_mark; }
} // namespace

class KeenThyroidTest : public AppDataFixture
{
protected:
    void TearDown() override
    {
        // The analysis object goes first, while the store and the image side are still registered.
        m_pObject.reset();
        AppDataFixture::TearDown();
    }

    // Creates the object on first use. A test that does not call this runs without an analysis
    // object, and after a reset the next call gives one with default answers.
    FakeThyroidAnalysisObject& Object()
    {
        if (!m_pObject)
            m_pObject = std::make_unique<FakeThyroidAnalysisObject>();
        return *m_pObject;
    }
    ThyroidAlgorithmImg& Img()
    {
        // The registered image side is compared too, since a test may have unregistered it. In
        // that case the old pointer is not followed, and a new algorithm is made and registered.
        if (m_pImg == nullptr || UMeasImgInterfaceMng::GetInstance()->GetImgInterface() != m_pImg)
        {
            m_pImg = new ThyroidAlgorithmImg();
            UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        }
        return *m_pImg;
    }

    // Stores an item's text for a nodule as the analysis window does.
    void StoreFinding(THYROID_ANAYLSIS_ITEM e_item, int n_position_property, int n_nodule, const std::string& str_text)
    {
        // A finding is addressed by three parts: the thyroid position, the position property and
        // the nodule number. Reading it back needs the same three.
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
        qualifier.SetPositionPropertyQualifier(n_position_property);
        qualifier.SetValueByCategory(QUAL_MASS_NO, n_nodule);
        UDBStrData data;
        data.SetValue(str_text);
        // Marks the text as in range, as the flag is part of the stored data.
        data.SetFlag(MEAS_DATA_IN_RANGE);
        UDBInterface db(m_pDb);
        db.SaveBreastFindData(data, e_item, &qualifier);
    }
    // Location 0, 1, 2 are filed under 15, 14, 30.
    void StoreFinding(THYROID_ANAYLSIS_ITEM e_item, int n_location, int n_nodule, int n_packed)
    {
        // The type of the last argument picks the overload. With a number, the second argument is
        // a location from 0 to 2 and indexes this table; with a text, it is the position property
        // itself. A call with location 1 and a call with property 14 thus reach the same finding.
        static const int kProperty[] = {15, 14, 30};
        StoreFinding(e_item, kProperty[n_location], n_nodule, std::to_string(n_packed));
    }

    std::unique_ptr<FakeThyroidAnalysisObject> m_pObject;
    // Not owned here, hence a plain pointer. It is compared with the registered image side before
    // use.
    ThyroidAlgorithmImg* m_pImg = nullptr;
};

// The published TI-RADS points chart, code by code.
TEST(KeenThyroidScoreTest, EveryCodeScoresAsThePublishedChart)
{
    struct Case
    {
        THYROID_ANAYLSIS_ITEM eItem;
        int nCode;
        int nPoints;
    };
    // The codes run on from item to item without overlap. The cross-check below needs this: a code
    // given to a different item must be foreign to it.
    const Case chart[] = {
        {THYROID_ANAYLSIS_COMPOSITION, 0, 0},      {THYROID_ANAYLSIS_COMPOSITION, 1, 0},
        {THYROID_ANAYLSIS_COMPOSITION, 2, 1},      {THYROID_ANAYLSIS_COMPOSITION, 3, 2},
        {THYROID_ANAYLSIS_ECHOGENICITY, 4, 0},     {THYROID_ANAYLSIS_ECHOGENICITY, 5, 1},
        {THYROID_ANAYLSIS_ECHOGENICITY, 6, 2},     {THYROID_ANAYLSIS_ECHOGENICITY, 7, 3},
        {THYROID_ANAYLSIS_SHAPE, 8, 0},            {THYROID_ANAYLSIS_SHAPE, 9, 3},
        {THYROID_ANAYLSIS_MARGIN, 10, 0},          {THYROID_ANAYLSIS_MARGIN, 11, 0},
        {THYROID_ANAYLSIS_MARGIN, 12, 2},          {THYROID_ANAYLSIS_MARGIN, 13, 3},
        {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 14, 0},  {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 15, 1},
        {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 16, 2},  {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 17, 3},
    };
    for (const Case& c : chart)
    {
        SCOPED_TRACE(c.nCode);
        // 99 is no possible score, so a call that leaves the points alone can be told from one
        // that sets 0.
        int n_points = 99;
        Handler()->GetFeatureScores(c.eItem, c.nCode, n_points);
        EXPECT_EQ(n_points, c.nPoints);
        // The feature alone makes the total.
        Record r;
        // Sets just the one feature and leaves the others unset, so the total must equal that
        // feature's points. A set feature worth 0 gives 0, not the -1 of an empty record.
        if (c.eItem == THYROID_ANAYLSIS_ECHOGENIC_FOCI)
            r.vecEchogenicFoci = {Code(c.nCode)};
        else if (c.eItem == THYROID_ANAYLSIS_COMPOSITION)
            r.eComposition = Code(c.nCode);
        else if (c.eItem == THYROID_ANAYLSIS_ECHOGENICITY)
            r.eEchogenicity = Code(c.nCode);
        else if (c.eItem == THYROID_ANAYLSIS_SHAPE)
            r.eShape = Code(c.nCode);
        else
            r.eMargin = Code(c.nCode);
        EXPECT_EQ(Handler()->GetTotalScore(r), c.nPoints);
        // Codes of the other items leave the points alone.
        for (const Case& other : chart)
        {
            if (other.eItem == c.eItem)
                continue;
            int n_unchanged = 99;
            Handler()->GetFeatureScores(other.eItem, c.nCode, n_unchanged);
            EXPECT_EQ(n_unchanged, 99) << other.eItem;
        }
    }
    // The category is not a scored feature: asking for its points reports a check and changes
    // nothing. The recorder is local because these tests run without the fixture.
    ScopedAssertRecorder asserts;
    int n_points = 99;
    Handler()->GetFeatureScores(THYROID_ANAYLSIS_CATEGORY, 3, n_points);
    EXPECT_EQ(n_points, 99);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST(KeenThyroidScoreTest, CategoriesFollowThePointThresholds)
{
    // Both sides of the thresholds are covered: 0 and 1 give category 1, 2 gives 2, 3 gives 3, 4
    // to 6 give 4, and 7 and above give 5. A negative score means nothing was scored and gives -1.
    const std::pair<int, int> thresholds[] = {{-7, -1}, {-1, -1}, {0, 1}, {1, 1}, {2, 2},  {3, 3},
                                              {4, 4},   {5, 4},   {6, 4}, {7, 5}, {12, 5}, {30, 5}};
    for (const auto& [n_score, n_category] : thresholds)
        EXPECT_EQ(Handler()->GetDiagnosisCategory(n_score), n_category) << n_score;
}

TEST(KeenThyroidScoreTest, TotalsAddFeaturesButCountOnlyTheMostSuspiciousFocus)
{
    struct Case
    {
        Record record;
        int nTotal;
        int nCategory;
    };
    // In the first case composition 3 gives 2 points, echogenicity 6 gives 2, shape 9 gives 3 and
    // margin 12 gives 2. Foci 15 and 17 add 3, the higher of 1 and 3, not their sum: 2 + 2 + 3 + 2
    // + 3 = 12, category 5.
    const Case cases[] = {
        {Findings(3, 6, 9, 12, {15, 17}), 12, 5},
        // An unsorted list counts its highest code, not its last.
        {Findings(-1, -1, -1, -1, {17, 15}), 3, 3},
        {Findings(-1, -1, -1, -1, {15, 16, 17}), 3, 3},
        {Findings(-1, -1, -1, -1, {16, 14}), 2, 2},
        {Findings(-1, -1, -1, -1, {14}), 0, 1},
        {Findings(-1, -1, 8, -1, {}), 0, 1},
        {Findings(2, 5, -1, 11, {}), 2, 2},
        {Findings(1, 4, 8, 10, {14}), 0, 1},
        {Findings(3, 7, 9, 13, {17}), 14, 5},
        // Codes of another item count as unset.
        {Findings(5, 1, 12, 8, {}), -1, -1},
        {Findings(-1, -1, -1, -1, {}), -1, -1},
    };
    for (const Case& c : cases)
    {
        // The total is passed straight on, so -1 for a record without valid features must reach
        // the category as -1. A total of 0 from harmless features gives category 1 instead.
        const int n_total = Handler()->GetTotalScore(c.record);
        EXPECT_EQ(n_total, c.nTotal);
        EXPECT_EQ(Handler()->GetDiagnosisCategory(n_total), c.nCategory);
    }
}

TEST(KeenThyroidScoreTest, PanelIndexesAndStoredCodesConvertPerItem)
{
    struct Case
    {
        THYROID_ANAYLSIS_ITEM eItem;
        int nIndex;
        int nCode; // -5: unchanged
    };
    // A panel index counts from 0 within its item and the code is the item's first code plus the
    // index: margin 3 gives 10 + 3 = 13. Indexes outside the item change nothing, and neither do
    // foci or the category in this single-value form.
    const Case cases[] = {
        {THYROID_ANAYLSIS_COMPOSITION, 0, 0},   {THYROID_ANAYLSIS_COMPOSITION, 3, 3},
        {THYROID_ANAYLSIS_COMPOSITION, 4, -5},  {THYROID_ANAYLSIS_COMPOSITION, -1, -5},
        {THYROID_ANAYLSIS_ECHOGENICITY, 0, 4},  {THYROID_ANAYLSIS_ECHOGENICITY, 3, 7},
        {THYROID_ANAYLSIS_SHAPE, 0, 8},         {THYROID_ANAYLSIS_SHAPE, 1, 9},
        {THYROID_ANAYLSIS_SHAPE, 2, -5},        {THYROID_ANAYLSIS_MARGIN, 0, 10},
        {THYROID_ANAYLSIS_MARGIN, 3, 13},       {THYROID_ANAYLSIS_MARGIN, 4, -5},
        {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 0, -5}, {THYROID_ANAYLSIS_CATEGORY, 1, -5},
    };
    for (const Case& c : cases)
    {
        // -5 is neither a code nor the unset value -1, so an untouched output is recognisable.
        THYROID_ANAYLSIS_VALUE e_code = Code(-5);
        Handler()->GetAnalysisItemValue(c.eItem, e_code, c.nIndex);
        EXPECT_EQ(e_code, c.nCode) << c.eItem << " " << c.nIndex;
    }
    // The list form adds to what is already there: 16 stays in front, 14, 17 and 15 follow in the
    // order given, and 3 and 18 are dropped because they are not foci codes.
    std::vector<THYROID_ANAYLSIS_VALUE> vec_codes = {Code(16)};
    Handler()->GetAnalysisItemValue(THYROID_ANAYLSIS_ECHOGENIC_FOCI, vec_codes, {14, 3, 17, 15, 18});
    EXPECT_EQ(vec_codes, Codes({16, 14, 17, 15}));
    // The list form serves foci only. For shape the four entries stay as they were, even though 14
    // is a valid focus.
    Handler()->GetAnalysisItemValue(THYROID_ANAYLSIS_SHAPE, vec_codes, {14});
    EXPECT_EQ(vec_codes.size(), 4u);

    // A code is stored under its own number if it belongs to the item. Margin 14 is already a
    // focus and composition 5 an echogenicity, so both leave the output unchanged.
    const std::tuple<THYROID_ANAYLSIS_ITEM, int, int> saves[] = {
        {THYROID_ANAYLSIS_COMPOSITION, 3, 3}, {THYROID_ANAYLSIS_COMPOSITION, 5, -5},
        {THYROID_ANAYLSIS_ECHOGENICITY, 7, 7}, {THYROID_ANAYLSIS_SHAPE, 9, 9},
        {THYROID_ANAYLSIS_MARGIN, 10, 10},    {THYROID_ANAYLSIS_MARGIN, 14, -5},
        {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 15, -5},
    };
    for (const auto& [e_item, n_code, n_value] : saves)
    {
        int n_out = -5;
        Handler()->GetAnalysisItemSaveDBValue(e_item, Code(n_code), n_out);
        EXPECT_EQ(n_out, n_value) << e_item << " " << n_code;
    }
    std::vector<int> vec_values;
    // Code 2 is a composition and is left out of the foci; the rest keep their order.
    Handler()->GetAnalysisItemSaveDBValue(THYROID_ANAYLSIS_ECHOGENIC_FOCI, Codes({14, 15, 2, 17}), vec_values);
    EXPECT_EQ(vec_values, (std::vector<int>{14, 15, 17}));
    // For an item other than foci the list is left alone, so the three values from before remain.
    Handler()->GetAnalysisItemSaveDBValue(THYROID_ANAYLSIS_COMPOSITION, Codes({1}), vec_values);
    EXPECT_EQ(vec_values.size(), 3u);
}

TEST_F(KeenThyroidTest, StoredFindingsReadPackedAndDecoded)
{
    UDBInterface db(m_pDb);
    const auto position = [](int n) { return static_cast<QUAL_POSITION_PROPERTY_ENUM>(n); };
    const auto nodule = [](int n) { return static_cast<QUAL_MASSNO_ENUM>(n); };
    // Text "1" is value 0 with mark 1, and "65537" on the next line is value 1 with mark 1. The
    // properties 15, 14 and 30 used here are locations 0, 1 and 2.
    StoreFinding(THYROID_ANAYLSIS_COMPOSITION, 15, 1, "1");
    StoreFinding(THYROID_ANAYLSIS_ECHOGENICITY, 15, 1, "65537");
    StoreFinding(THYROID_ANAYLSIS_SHAPE, 30, 2, std::to_string(Packed(-1, 0)));
    StoreFinding(THYROID_ANAYLSIS_ECHOGENIC_FOCI, 14, 3,
                 std::to_string(Packed(15, 1)) + ";" + std::to_string(Packed(17, 1)));
    // For foci the text "1" alone has a special meaning: the user chose that there are none.
    StoreFinding(THYROID_ANAYLSIS_ECHOGENIC_FOCI, 15, 4, "1");
    // Damaged on purpose, with empty pieces and one that is no number.
    StoreFinding(THYROID_ANAYLSIS_MARGIN, 14, 5, ";;27;x;");

    struct Case
    {
        THYROID_ANAYLSIS_ITEM eItem;
        int nPosition;
        int nNodule;
        bool bFound;
        int nValue;
        bool bMark;
    };
    // A position may be given as location or as property, so 0 and 15 find the same row. A single
    // read of foci yields the first of the list, here 15, and fails for the text "1", which has no
    // focus to give.
    const Case singles[] = {
        {THYROID_ANAYLSIS_COMPOSITION, 0, 1, true, 0, true},
        {THYROID_ANAYLSIS_COMPOSITION, 15, 1, true, 0, true},
        {THYROID_ANAYLSIS_ECHOGENICITY, 0, 1, true, 1, true},
        {THYROID_ANAYLSIS_SHAPE, 2, 2, true, -1, false},
        {THYROID_ANAYLSIS_SHAPE, 30, 2, true, -1, false},
        {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 1, 3, true, 15, true},
        {THYROID_ANAYLSIS_ECHOGENIC_FOCI, 0, 4, false, -9, false},
        {THYROID_ANAYLSIS_COMPOSITION, 1, 1, false, -9, false},
        {THYROID_ANAYLSIS_COMPOSITION, 0, 2, false, -9, false},
    };
    for (const Case& c : singles)
    {
        SCOPED_TRACE(std::to_string(c.eItem) + " " + std::to_string(c.nPosition) + " " + std::to_string(c.nNodule));
        // -9 is not stored anywhere, so a failed read that altered the output would show.
        int n_value = -9;
        bool b_mark = false;
        EXPECT_EQ(UThyroidAnalysisItemV2::GetAnalysisItemFromDB(c.eItem, &db, position(c.nPosition), nodule(c.nNodule),
                                                                n_value, b_mark),
                  c.bFound);
        EXPECT_EQ(n_value, c.nValue);
        EXPECT_EQ(b_mark, c.bMark);
    }

    std::vector<int> vec_values;
    bool b_mark = false;
    ASSERT_TRUE(UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ECHOGENIC_FOCI, &db, position(1),
                                                              nodule(3), vec_values, b_mark));
    EXPECT_EQ(vec_values, (std::vector<int>{15, 17}));
    EXPECT_TRUE(b_mark);
    // Filled beforehand to show that the read empties the list. The true result with an empty list
    // and a set mark says "no foci, chosen by the user", which differs from nothing stored.
    vec_values = {9};
    b_mark = false;
    ASSERT_TRUE(UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ECHOGENIC_FOCI, &db, position(0),
                                                              nodule(4), vec_values, b_mark));
    EXPECT_TRUE(vec_values.empty());
    EXPECT_TRUE(b_mark);
    // The plain reads keep the packed codes.
    ASSERT_TRUE(UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ECHOGENIC_FOCI, &db, position(14),
                                                              nodule(3), vec_values));
    // Without the mark parameter the numbers come back as stored, and the caller has to unpack
    // them.
    EXPECT_EQ(vec_values, (std::vector<int>{Packed(15, 1), Packed(17, 1)}));
    int n_packed = 0;
    ASSERT_TRUE(UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ECHOGENICITY, &db, position(0),
                                                              nodule(1), n_packed));
    EXPECT_EQ(n_packed, 65537);
    // A damaged text keeps what its pieces give.
    ASSERT_TRUE(UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_MARGIN, &db, position(1), nodule(5),
                                                              vec_values));
    // From ";;27;x;" the empty pieces are skipped, 27 is read, and "x" becomes 0 instead of being
    // dropped.
    EXPECT_EQ(vec_values, (std::vector<int>{27, 0}));

    // A missing store interface reports a check and returns false. The local recorder takes the
    // report so that the fixture's TearDown does not count it as a failure.
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_COMPOSITION, nullptr, position(0),
                                                               nodule(1), vec_values));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"pDataHandler != NULL"});
}

TEST_F(KeenThyroidTest, StoreQueriesTellAnyDataFromOnlyACategory)
{
    StoreFinding(THYROID_ANAYLSIS_CATEGORY, 0, 1, Packed(4, 1));
    StoreFinding(THYROID_ANAYLSIS_COMPOSITION, 1, 1, Packed(2, 0));
    StoreFinding(THYROID_ANAYLSIS_CATEGORY, 2, 3, Packed(3, 1));
    // Packed value 1 is the text for "no foci, chosen by the user". It counts as a finding, so
    // nodule 3 does not hold only a category.
    StoreFinding(THYROID_ANAYLSIS_ECHOGENIC_FOCI, 2, 3, 1);
    StoreFinding(THYROID_ANAYLSIS_MARGIN, 2, 4, Packed(12, 0));
    // "Only a category" is false when nothing is stored at all. The last case asks for nodule 3 at
    // location 1, while its data is at location 2: location and nodule must both match.
    const std::tuple<int, int, bool, bool> cases[] = {
        {0, 1, true, true},   {1, 1, true, false}, {2, 3, true, false},
        {2, 4, true, false},  {0, 2, false, false}, {1, 3, false, false},
    };
    for (const auto& [n_location, n_nodule, b_any, b_only] : cases)
    {
        EXPECT_EQ(Handler()->HasAnalysisDataInNoduler(n_location, n_nodule), b_any) << n_location << n_nodule;
        EXPECT_EQ(Handler()->HasOnlyAssessmentAnalysisDataInNoduler(n_location, n_nodule), b_only)
            << n_location << n_nodule;
    }
}

TEST_F(KeenThyroidTest, MergingKeepsUserChoicesAndTheMoreSuspiciousFinding)
{
    // Every case works on its own nodule: section code 1001 makes the
    // algorithm look at both sections.
    struct Case
    {
        const char* szName;
        int nStored;   // packed, or -100 for nothing stored
        int nAlg;
        int nResult;
    };
    // The mark decides first: a user's 5 stays although the algorithm says 7. Without the mark the
    // higher code wins, whichever side it comes from. Unset -1 loses to any finding, and an
    // invalid -3 from the algorithm ends as -1.
    const Case echogenicity[] = {
        {"user choice kept", Packed(5, 1), 7, 5},
        {"algorithm more suspicious", Packed(5, 0), 7, 7},
        {"stored more suspicious", Packed(7, 0), 5, 7},
        {"stored unset", Packed(-1, 0), 6, 6},
        {"nothing stored, nothing found", -100, -1, -1},
        {"nothing stored, damaged algorithm code", -100, -3, -1},
        {"nothing stored", -100, 6, 6},
    };
    int n_nodule = 0;
    for (const Case& c : echogenicity)
    {
        SCOPED_TRACE(c.szName);
        // A new nodule number per case keeps the rows stored by earlier cases out of the way,
        // since the store is shared within the test.
        ++n_nodule;
        Object().mapSectionCodes[{1, n_nodule}] = 1001;
        if (c.nStored != -100)
            StoreFinding(THYROID_ANAYLSIS_ECHOGENICITY, 1, n_nodule, c.nStored);
        Img().found = Findings(-1, c.nAlg, -1, -1, {});
        // The image side lives on through the loop, so the calls of earlier cases are removed
        // before the single expected one is checked.
        Img().vecAsked.clear();
        Record r;
        r.nLocation = 1;
        r.nNodule = n_nodule;
        Handler()->GetAnalysisValueOnUpdateNoduleIndex(r);
        EXPECT_EQ(r.eEchogenicity, c.nResult);
        EXPECT_EQ(r.nLocation, 1);
        EXPECT_EQ(r.nNodule, n_nodule);
        // Code 1001 was turned into sections 1 and 2 under this nodule's number.
        EXPECT_EQ(Img().vecAsked, (std::vector<SectionMap>{{{n_nodule, {1, 2}}}}));
    }

    struct FociCase
    {
        const char* szName;
        std::string strStored; // empty: nothing stored
        std::vector<int> vecAlg;
        std::vector<int> vecResult;
    };
    // Unmarked foci are united with the algorithm's, sorted and without duplicates: 16 with {16,
    // 14} gives {14, 16}. A user's choice replaces the algorithm's list entirely, even when the
    // choice is to have none.
    const FociCase foci[] = {
        {"stored without flag joins the algorithm", std::to_string(Packed(16, 0)), {16, 14}, {14, 16}},
        {"no foci chosen by the user", "1", {17, 15}, {}},
        {"user's list kept", std::to_string(Packed(15, 1)), {17}, {15}},
        {"nothing stored", "", {17, 14, 17}, {14, 17}},
    };
    for (const FociCase& c : foci)
    {
        SCOPED_TRACE(c.szName);
        ++n_nodule;
        // Code 2 is usable too, so the algorithm is asked here and its foci enter the merging.
        Object().mapSectionCodes[{1, n_nodule}] = 2;
        if (!c.strStored.empty())
            StoreFinding(THYROID_ANAYLSIS_ECHOGENIC_FOCI, 14, n_nodule, c.strStored);
        Img().found = Record();
        for (int n : c.vecAlg)
            Img().found.vecEchogenicFoci.push_back(Code(n));
        Record r;
        r.nLocation = 1;
        r.nNodule = n_nodule;
        Handler()->GetAnalysisValueOnUpdateNoduleIndex(r);
        EXPECT_EQ(std::vector<int>(r.vecEchogenicFoci.begin(), r.vecEchogenicFoci.end()), c.vecResult);
    }
    // Updating on a change of nodule only fills the record; no result is announced to the analysis
    // object.
    EXPECT_TRUE(Object().vecBuilt.empty());
}

TEST_F(KeenThyroidTest, AlgorithmIsAskedOnlyForUsableSectionCodes)
{
    // Codes 1 and 2 name a section, 1001 stands for both, and 1002 is passed on as it is. The
    // other codes, 1000 among them, do not lead to a question to the algorithm.
    const std::pair<int, std::vector<int>> cases[] = {
        {1001, {1, 2}}, {1, {1}}, {2, {2}}, {1002, {1002}}, {500, {}}, {3, {}}, {1000, {}}, {-1, {}}};
    for (const auto& [n_code, vec_sections] : cases)
    {
        SCOPED_TRACE(n_code);
        Object().mapSectionCodes[{2, 4}] = n_code;
        Img().found = Findings(3, 6, 9, 12, {15});
        Img().vecAsked.clear();
        // Filled with findings unlike the algorithm's, so composition tells which remain: 0 if it
        // was not asked, 3 if it was. Location and nodule are set either way.
        Record r = Findings(0, 4, 8, 10, {14});
        Handler()->GetResultFromAlgByLocationNoduler(r, 2, 4);
        EXPECT_EQ(r.nLocation, 2);
        EXPECT_EQ(r.nNodule, 4);
        if (vec_sections.empty())
        {
            EXPECT_TRUE(Img().vecAsked.empty());
            EXPECT_EQ(r.eComposition, 0);
        }
        else
        {
            EXPECT_EQ(Img().vecAsked, (std::vector<SectionMap>{{{4, vec_sections}}}));
            EXPECT_EQ(r.eComposition, 3);
        }
    }
}

TEST_F(KeenThyroidTest, FinishedSectionsOfTheLocationAreAnalysedForKnownNodulesOnly)
{
    Object().mapLocationSections[0] = {{3, {1}}, {5, {1, 2}}};
    Img().found = Findings(2, -1, -1, -1, {});
    // Nodule 10 is asked about although the map does not list it, while 0 and 11 are refused.
    // Locations -1 and 3 are refused too, and location 1 is skipped because it has no finished
    // sections.
    const std::tuple<int, int, bool> cases[] = {
        {0, 3, true}, {0, 10, true}, {0, 11, false}, {3, 3, false}, {-1, 3, false}, {0, 0, false}, {1, 3, false}};
    for (const auto& [n_location, n_nodule, b_asked] : cases)
    {
        Img().vecAsked.clear();
        Record r;
        r.nLocation = n_location;
        r.nNodule = n_nodule;
        Handler()->GetResultFromAlgorithmBasedOnFinishedInfo(r);
        EXPECT_EQ(Img().vecAsked.size(), b_asked ? 1u : 0u) << n_location << " " << n_nodule;
        if (b_asked)
        {
            // The whole map of the location is passed, with nodule 5 as well, not just the nodule
            // in question.
            EXPECT_EQ(Img().vecAsked.front(), Object().mapLocationSections[0]);
        }
    }
    // Without an image side the call reports a check and returns, leaving the findings unset. The
    // stored pointer is cleared along with the registration.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    m_pImg = nullptr;
    ScopedAssertRecorder asserts;
    Record r;
    r.nLocation = 0;
    r.nNodule = 3;
    Handler()->GetResultFromAlgorithmBasedOnFinishedInfo(r);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"pImgInterface"});
    EXPECT_EQ(r.eComposition, -1);
}

TEST_F(KeenThyroidTest, DeletedSectionsLeaveTheStoredFindingsOrAskTheAlgorithmAgain)
{
    StoreFinding(THYROID_ANAYLSIS_COMPOSITION, 1, 3, Packed(3, 0));
    StoreFinding(THYROID_ANAYLSIS_ECHOGENIC_FOCI, 1, 3, Packed(16, 0));
    Object().mapLocationSections[1] = {{3, {2}}, {4, {1}}};
    Img().found = Findings(1, 5, 8, 10, {14});

    // Filled with values that differ from the store, so that a leftover would be seen after the
    // update.
    Record stored = Findings(0, 7, 9, 13, {17});
    stored.nLocation = 1;
    stored.nNodule = 3;
    Handler()->UpdateResultOnDeleteSectionFiles(1, 3, stored);
    // Stored findings are enough even without a user mark, so the algorithm is not consulted.
    EXPECT_TRUE(Img().vecAsked.empty());
    EXPECT_EQ(stored.nLocation, 1);
    EXPECT_EQ(stored.nNodule, 3);
    EXPECT_EQ(stored.eComposition, 3);
    // The store has no echogenicity or shape for this nodule. The old 7 and 9 are reset instead of
    // being mixed with the stored values.
    EXPECT_EQ(stored.eEchogenicity, -1);
    EXPECT_EQ(stored.eShape, -1);
    EXPECT_EQ(stored.vecEchogenicFoci, Codes({16}));

    Record unstored;
    unstored.nLocation = 1;
    unstored.nNodule = 4;
    Handler()->UpdateResultOnDeleteSectionFiles(1, 4, unstored);
    // Nothing is stored for nodule 4, so the finished sections are analysed once and the
    // algorithm's findings are taken.
    ASSERT_EQ(Img().vecAsked.size(), 1u);
    EXPECT_EQ(unstored.eComposition, 1);
    EXPECT_EQ(unstored.vecEchogenicFoci, Codes({14}));
}

TEST_F(KeenThyroidTest, WithoutTheAnalysisObjectNoNoduleIsCurrent)
{
    // The algorithm has findings ready, but Object() is not called in this test. Any finding in
    // the record would have to come from a wrong path.
    Img().found = Findings(3, 6, 9, 12, {15});
    Record r;
    r.nCategory = 4;
    // Starts as true so that the handler has to set it to false.
    bool b_from_alg_only = true;
    Handler()->GetAnalysisResult(r, b_from_alg_only);
    EXPECT_FALSE(b_from_alg_only);
    EXPECT_EQ(r.nLocation, -1);
    EXPECT_EQ(r.nNodule, -1);
    EXPECT_EQ(r.eComposition, -1);
    // The category is left as the caller had it, while location, nodule and findings are unset.
    EXPECT_EQ(r.nCategory, 4);
    EXPECT_TRUE(Img().vecAsked.empty());

    UMeasResultGroup group;
    // A null record is allowed and adds neither rows nor list entries.
    Handler()->AnalysisToResultWindow(group, nullptr);
    EXPECT_TRUE(group.m_vecItem.empty());
    EXPECT_TRUE(group.m_vecResultList.empty());
}

class KeenThyroidSourceTest : public KeenThyroidTest
{
protected:
    // The current nodule: right lobe (1), nodule 2, section 1 just
    // finished; the algorithm finds composition 2 and echogenicity 6 with
    // category 2; the store holds category 4 chosen by the user and, unless
    // only a category is stored, composition 3 chosen by the user.
    void Prepare(bool b_only_category)
    {
        // Location 1, nodule 2, section code 1.
        Object().vecList = {1, 2, 1};
        Object().mapSectionCodes[{1, 2}] = 1;
        // Section 2 was finished earlier. Section 1 is only in the current list, which shows
        // whether the handler adds it.
        Object().mapLocationSections[1] = {{2, {2}}};
        Img().found = Findings(2, 6, -1, -1, {});
        Img().found.nCategory = 2;
        // Differs from the algorithm's category 2 and, like composition 3 against 2, reveals which
        // source a result came from.
        StoreFinding(THYROID_ANAYLSIS_CATEGORY, 1, 2, Packed(4, 1));
        if (!b_only_category)
            StoreFinding(THYROID_ANAYLSIS_COMPOSITION, 1, 2, Packed(3, 1));
    }
    // Binds an environment configuration with or without the display key.
    void BindDisplayKey(const char* sz_value)
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\n";
        if (sz_value != nullptr)
            out << "IsDisplayKeenThyroidTR=" << sz_value << "\n";
        // Closing writes the text out before the configuration reads the file.
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }
    // This runs for tests that bound no file of their own too. The configuration must leave the
    // test's folder before that folder goes away with the fixture object.
    void TearDown() override
    {
        // The suite's configuration names the definition file again.
        UEnvironmentConfig::GetInstance()->BindProfileFile(s_pFolder->File("envconfig.ini").c_str());
        UEnvironmentConfig::GetInstance()->Reload();
        KeenThyroidTest::TearDown();
    }

    TempFolder m_folder;
};

TEST_F(KeenThyroidSourceTest, TheAnalysisStatesChooseTheSource)
{
    enum Source
    {
        Store,
        Alg,
        Both
    };
    struct Case
    {
        bool bFourth, bFirst, bOnlyCategory, bThird, bSecond;
        Source eSource;
    };
    // The fourth state alone gives both sources. Otherwise, with the first state set, a store
    // holding only a category gives both, then the third state gives the algorithm, then the
    // second gives both, and with neither the store is used. Without the first state the third
    // gives the algorithm, the second both, and neither the algorithm again.
    const Case table[] = {
        {true, false, false, false, false, Both},  {true, true, false, true, true, Both},
        {false, true, true, false, false, Both},   {false, true, true, true, false, Both},
        {false, true, false, true, false, Alg},    {false, true, false, true, true, Alg},
        {false, true, false, false, true, Both},   {false, true, false, false, false, Store},
        {false, false, false, true, false, Alg},   {false, false, true, true, true, Alg},
        {false, false, false, false, false, Alg},  {false, false, true, false, false, Alg},
        {false, false, false, false, true, Both},  {false, false, true, false, true, Both},
    };
    for (const Case& c : table)
    {
        SCOPED_TRACE(std::to_string(c.bFourth) + std::to_string(c.bFirst) + std::to_string(c.bOnlyCategory) +
                     std::to_string(c.bThird) + std::to_string(c.bSecond));
        // Store and analysis object are renewed per case, because Prepare adds findings and the
        // flags must start as false. The image side stays, so its list of calls is cleared below.
        FreshStore();
        m_pObject.reset();
        Prepare(c.bOnlyCategory);
        Object().bFourth = c.bFourth;
        Object().bFirst = c.bFirst;
        Object().bThird = c.bThird;
        Object().bSecond = c.bSecond;
        Img().vecAsked.clear();

        Record r;
        bool b_from_alg_only = false;
        Handler()->GetAnalysisResult(r, b_from_alg_only);
        EXPECT_EQ(r.nLocation, 1);
        EXPECT_EQ(r.nNodule, 2);
        EXPECT_EQ(b_from_alg_only, c.eSource == Alg);
        const int n_stored_composition = c.bOnlyCategory ? -1 : 3;
        switch (c.eSource)
        {
        case Store:
            EXPECT_EQ(r.eComposition, n_stored_composition);
            // The store has no echogenicity. A 6 here would mean that the algorithm had been mixed
            // in.
            EXPECT_EQ(r.eEchogenicity, -1);
            EXPECT_EQ(r.nCategory, 4);
            EXPECT_TRUE(Img().vecAsked.empty());
            EXPECT_TRUE(Object().vecBuilt.empty());
            break;
        case Alg:
            EXPECT_EQ(r.eComposition, 2);
            EXPECT_EQ(r.eEchogenicity, 6);
            EXPECT_EQ(r.nCategory, 2);
            // The algorithm's record is handed to the analysis object once, as no merging follows.
            EXPECT_EQ(Object().vecBuilt.size(), 1u);
            break;
        case Both:
            // The user's composition 3 wins over the algorithm's 2. If only a category is stored,
            // the 2 fills the gap. Echogenicity comes from the algorithm and category 4 from the
            // user in both cases.
            EXPECT_EQ(r.eComposition, c.bOnlyCategory ? 2 : 3);
            EXPECT_EQ(r.eEchogenicity, 6);
            EXPECT_EQ(r.nCategory, 4);
            // The algorithm's record, then the merged one.
            ASSERT_EQ(Object().vecBuilt.size(), 2u);
            EXPECT_EQ(Object().vecBuilt[1].eComposition, r.eComposition);
            EXPECT_EQ(Object().vecBuilt[1].nLocation, 1);
            break;
        }
        if (c.eSource != Store)
        {
            // The section just finished joins the nodule's list.
            EXPECT_EQ(Img().vecAsked, (std::vector<SectionMap>{{{2, {2, 1}}}}));
        }
    }
}

TEST_F(KeenThyroidSourceTest, TheDisplayKeyReplacesTheCategoryByTheScore)
{
    // The tested values "1" and "7" switch the key on; "0" and an absent key leave the algorithm's
    // category 2. In the last case the store is the source, and its category 4 is not replaced
    // even with the key on.
    const std::tuple<const char*, bool, int> cases[] = {
        {"1", false, 3}, {"7", false, 3}, {"0", false, 2}, {nullptr, false, 2}, {"1", true, 4}};
    for (const auto& [sz_value, b_store_only, n_category] : cases)
    {
        SCOPED_TRACE(sz_value != nullptr ? sz_value : "absent");
        FreshStore();
        m_pObject.reset();
        Prepare(false);
        // The first state alone selects the store, as the other states are false and more than a
        // category is stored. With no state set the algorithm is the source.
        Object().bFirst = b_store_only;
        BindDisplayKey(sz_value);
        Record r;
        bool b_from_alg_only = false;
        Handler()->GetAnalysisResult(r, b_from_alg_only);
        // Composition 2 (1 point) and echogenicity 6 (2 points) make 3.
        EXPECT_EQ(r.nCategory, n_category);
    }
}

TEST_F(KeenThyroidSourceTest, OnlyUsableSectionCodesLetTheAnalysisGoOn)
{
    // A usable code in the list's third place is enough. If it is missing or unusable, like 5, the
    // object is asked for the nodule's code, and 1001 or 2 then lets the analysis go on. A list
    // without a nodule ends it, whatever the code.
    const std::tuple<std::vector<int32_t>, int, bool> cases[] = {
        {{1, 2, 1}, -1, true},    {{1, 2, 5}, -1, false},  {{1, 2, 5}, 1001, true}, {{1, 2}, -1, false},
        {{1, 2}, 2, true},        {{1, 2, -1}, 999, false}, {{1}, 1, false},        {{}, 1, false},
    };
    for (const auto& [vec_list, n_asked, b_goes_on] : cases)
    {
        m_pObject.reset();
        // No state is set, so the algorithm is the source and being asked is the sign that the
        // analysis went on.
        Prepare(true);
        Object().vecList = vec_list;
        Object().mapSectionCodes[{1, 2}] = n_asked;
        Img().vecAsked.clear();
        Record r;
        bool b_from_alg_only = false;
        Handler()->GetAnalysisResult(r, b_from_alg_only);
        EXPECT_EQ(!Img().vecAsked.empty(), b_goes_on) << vec_list.size() << " " << n_asked;
        // A list with one number still gives the location; only an empty list leaves it at -1.
        EXPECT_EQ(r.nLocation, vec_list.empty() ? -1 : 1);
    }
}

TEST_F(KeenThyroidSourceTest, WithoutSectionsTheFirstStateDecidesWhetherTheAlgorithmIsAsked)
{
    Prepare(false);
    // The location now has no finished sections, so the section map request answers 0.
    Object().mapLocationSections.clear();
    Object().bThird = true;
    Record r;
    bool b_from_alg_only = false;
    Handler()->GetAnalysisResult(r, b_from_alg_only);
    // Without the first state the handler requests an empty map and still asks the algorithm, with
    // no sections. The current section is not added, and no built record is announced.
    EXPECT_EQ(Object().nEmptyMapRequests, 1);
    EXPECT_EQ(Img().vecAsked, std::vector<SectionMap>{SectionMap()});
    EXPECT_TRUE(Object().vecBuilt.empty());

    Img().vecAsked.clear();
    Object().bFirst = true;
    Record first;
    Handler()->GetAnalysisResult(first, b_from_alg_only);
    EXPECT_TRUE(b_from_alg_only);
    // The count stays at 1 from the first call: with the first state set the handler neither
    // requests the empty map nor asks the algorithm. The source is still reported as the
    // algorithm, so composition is -1 and not the stored 3.
    EXPECT_EQ(Object().nEmptyMapRequests, 1);
    EXPECT_TRUE(Img().vecAsked.empty());
    EXPECT_EQ(first.nLocation, 1);
    EXPECT_EQ(first.eComposition, -1);
}

TEST_F(KeenThyroidTest, ResultWindowRowsFollowTheLexiconOrder)
{
    UMeasResultGroup group;
    group.m_nMeasId = 77;
    group.m_uid = UGUID();
    Record r = Findings(3, -1, -1, -1, {15, 16});
    Handler()->AnalysisToResultWindow(group, &r);
    ASSERT_EQ(group.m_vecItem.size(), 2u);
    // A key is the group's measurement id, an underscore and the row's number. Features left unset
    // make no row, so 104 follows 101 directly.
    EXPECT_STREQ(group.m_vecItem[0].m_szKey, "77_101");
    EXPECT_STREQ(group.m_vecItem[0].m_szName, "Solid or almost completely solid");
    ASSERT_NE(group.m_vecItem[0].m_pValue, nullptr);
    EXPECT_EQ(group.m_vecItem[0].m_pValue->GetType(), MEAS_VALUE_STR);
    EXPECT_STREQ(group.m_vecItem[1].m_szKey, "77_104");
    // The names of foci 15 and 16 share one row, joined by a comma. With two names the value has
    // the multi-string type; the single focus further down gives a plain string.
    EXPECT_STREQ(group.m_vecItem[1].m_szName, "Macrocalcifications,Peripheral (rim) calcifications");
    ASSERT_NE(group.m_vecItem[1].m_pValue, nullptr);
    EXPECT_EQ(group.m_vecItem[1].m_pValue->GetType(), MEAS_VALUE_MULTI_STR);
    for (const UMeasResultItem& item : group.m_vecItem)
    {
        EXPECT_TRUE(item.m_bValid);
        EXPECT_FALSE(item.m_bTemporary);
        EXPECT_EQ(item.m_nUnit, 0);
        EXPECT_EQ(item.m_nMeasSequence, -8);
        EXPECT_EQ(item.m_resultUID, group.m_uid);
    }
    EXPECT_EQ(group.m_vecResultList, (std::vector<int32_t>{101, 104}));

    UMeasResultGroup full;
    full.m_nMeasId = 5;
    Record all = Findings(0, 7, 9, 13, {17});
    Handler()->AnalysisToResultWindow(full, &all);
    // The second call is deliberate: rows are appended again, giving ten, whereas the result list
    // takes a number only once.
    Handler()->AnalysisToResultWindow(full, &all);
    std::vector<std::string> vec_keys;
    for (const UMeasResultItem& item : full.m_vecItem)
        vec_keys.push_back(item.m_szKey);
    EXPECT_EQ(vec_keys, (std::vector<std::string>{"5_101", "5_102", "5_103", "5_104", "5_105", "5_101", "5_102",
                                                  "5_103", "5_104", "5_105"}));
    EXPECT_EQ(full.m_vecResultList, (std::vector<int32_t>{101, 102, 103, 104, 105}));
    EXPECT_EQ(full.m_vecItem[3].m_pValue->GetType(), MEAS_VALUE_STR);
    // Shape comes last here, after the foci at index 3, although the record lists it third.
    EXPECT_STREQ(full.m_vecItem[4].m_szName, "Taller-than-wide");

    // Codes the lexicon lacks give no row.
    UMeasResultGroup odd;
    // Composition 40 and focus 99 have no text, and without a text the row is left out rather than
    // shown empty.
    Record unknown = Findings(40, -1, -1, -1, {99});
    Handler()->AnalysisToResultWindow(odd, &unknown);
    EXPECT_TRUE(odd.m_vecItem.empty());
}

TEST_F(KeenThyroidTest, WithoutAStoreNothingIsFoundAndTheAlgorithmAlone)
{
    // Stored while the store is still registered. This user's choice of 3 would win the merging if
    // it could be read.
    StoreFinding(THYROID_ANAYLSIS_COMPOSITION, 1, 2, Packed(3, 1));
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    // The accesses without a store report checks. This recorder takes them, so the fixture's own
    // stays empty for TearDown.
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(Handler()->HasAnalysisDataInNoduler(1, 2));
    EXPECT_FALSE(Handler()->HasOnlyAssessmentAnalysisDataInNoduler(1, 2));
    Object().mapSectionCodes[{1, 2}] = 1;
    Img().found = Findings(1, -1, -1, -1, {});
    Record r;
    r.nLocation = 1;
    r.nNodule = 2;
    Handler()->GetAnalysisValueOnUpdateNoduleIndex(r);
    // With the store gone the algorithm's 1 is used unmerged; the missing store does not stop the
    // update.
    EXPECT_EQ(r.eComposition, 1);
    // At least one report is required first, because the loop below would pass on an empty list.
    ASSERT_FALSE(asserts.Reported().empty());
    for (const std::string& str_reported : asserts.Reported())
        EXPECT_EQ(str_reported, "NULL != m_pDataBase");
}
