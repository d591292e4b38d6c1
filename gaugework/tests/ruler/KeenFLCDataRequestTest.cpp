// The follicle data request against a scripted image-side follicle service
// that records every call: what it forwards (with the points and lines
// the service prepared), the follicle records it builds from the drawer's
// shapes, the pattern bookkeeping, colours, action texts and the engineer
// option.

#include "RecordingFLCInterface.h"
#include "RulerTestKit.h"
#include "UErose.h"
#include "UFLCGraphDataProvider.h"
#include "UKeenFLCDataRequestImpl.h"
#include "UKeenFLCShape.h"
#include "UMeasKeenFLCSettingDataMng.h"
#include "UMeasParamMng.h"
#include "UUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

using namespace ruler_test;
using meas_test::RecordingFLCInterface;

namespace
{
// Answers the current-user message with whatever pUser holds at that moment, so a test can switch
// users between calls while one service stays alive. A null pUser comes back as 0, which stands
// for nobody being logged on.
class UserService : public UObject
{
public:
    UserService() : UObject(nullptr, UKeenFLCDataRequestImpl::s_nUserServiceId) {}
    const UUser* pUser = nullptr;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // The user travels as a plain integer in Result, so the UUser behind it must stay alive
        // while the caller uses the answer. Other messages leave Result untouched.
        if (p_msg->Message == UKeenFLCDataRequestImpl::s_nMsgCurrentUser)
            p_msg->Result = reinterpret_cast<long long>(pUser);
    }
};

// Points are appended in list order, and the checks on vecX and vecY depend on that order. An
// empty list is not used here; the damaged hand-over builds its empty outline directly.
UErose Outline(std::initializer_list<UPoint> points)
{
    UErose outline(16, 16);
    for (const UPoint& p : points)
        outline.AddPoint(nullptr, p.GetX(), p.GetY());
    return outline;
}

class KeenFLCDataRequestTest : public RulerTest
{
protected:
    // The image, the service pointer and the result window state have to be set before the request
    // is built at the end, because its constructor already looks up the service for this image id.
    void SetUp() override
    {
        RulerTest::SetUp();
        auto img = meas_test::FakeMeasImgInterface::MakeImg(7, 0);
        // The corner (10, 20) is what the request adds to outline points and later reports as the
        // image origin. Changing it shifts the expected coordinates and centres throughout these
        // tests.
        img.bound = URect(10, 20, 610, 460);
        Img().vecImgs.push_back(img);
        Img().pFLC = &m_flc;
        // The state lives in a singleton that outlasts the test, so it is saved here and put back
        // in TearDown.
        m_bResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        UMeasParamMng::GetInstance()->SetResultWinState(true);
        static const char kTexts[] = "Del#03\0Entfernen\0Add#04\0Hinzu\0Merge\0Vereinen\0Split#03\0Teilen\0";
        // The table alternates key and translation, each ended by a zero. Taking 1 off sizeof
        // drops only the terminator the compiler adds, so the last translation keeps its own. A
        // text beginning with an octal digit must not directly follow \0, because the digit would
        // join the escape.
        NLSSetup(kTexts, sizeof(kTexts) - 1);
        m_pRequest = std::make_unique<UKeenFLCDataRequestImpl>(img.id);
    }
    void TearDown() override
    {
        // The request goes first: its destructor still calls the service and hands it back through
        // the image interface, so both must exist at this point.
        m_pRequest.reset();
        UMeasParamMng::GetInstance()->SetResultWinState(m_bResultWin);
        UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(-1);
        RulerTest::TearDown();
    }
    // Two follicles, numbers 4 and 9, handed over by the drawer.
    int HandOver()
    {
        // The numbers 4 and 9 differ from the positions 1 and 2 and from the indices 0 and 1, so a
        // mix-up of the three shows in the checks. The return value is the service's answer to the
        // applied result.
        UKeenFLCShape shape;
        shape.m_nValue0 = 11;
        shape.m_nValue1 = 22;
        shape.m_vtCoNum = {4, 9};
        shape.m_vtErose = {Outline({UPoint(0, 0), UPoint(10, 0), UPoint(10, 7)}),
                           Outline({UPoint(100, 50), UPoint(120, 50), UPoint(120, 70), UPoint(100, 70)})};
        shape.m_vtlong_axis = {ULine(1, 2, 3, 4), ULine(100, 60, 120, 60)};
        shape.m_vtShort_axis = {ULine(5, 6, 7, 8), ULine(110, 50, 110, 70)};
        return m_pRequest->SetFollicleShapes(&shape);
    }
    // Patterns 101 and 102 for the two follicles.
    void MakePatterns()
    {
        // The callback's return value becomes the pattern id. Positions start at 1, which gives
        // 101 and 102. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(m_pRequest->CreateFolliclePatterns(
            [](int n_position, int32_t, int32_t, const int32_t*, const int32_t*, const UPoint&) {
                return 100 + n_position;
            }));
    }

    // Declared before the request so that it is destroyed after it, even when a test ends early.
    RecordingFLCInterface m_flc;
    std::unique_ptr<UKeenFLCDataRequestImpl> m_pRequest;
    bool m_bResultWin = true;
};

TEST_F(KeenFLCDataRequestTest, TheServiceIsTakenOnceAndGivenBackClearedAtTheEnd)
{
    // The single query comes from the constructor in SetUp; later calls reuse the pointer it got.
    EXPECT_EQ(Img().nFLCQueries, 1);
    HandOver();
    // Dropping the calls made by the hand-over leaves only what the destructor does in the record.
    m_flc.vecCalls.clear();
    m_flc.vecResults.clear();
    m_pRequest.reset();
    EXPECT_EQ(m_flc.vecCalls, std::vector<std::string>{"ClearFollicleResult"});
    EXPECT_EQ(Img().vecFLCReleased, std::vector<UMeasImgInterface_FLC*>{&m_flc});

    // Without a service the request reports it and forwards nothing.
    Img().pFLC = nullptr;
    // The image id is the same valid one as before, so the missing service is the only thing that
    // can cause the report.
    UKeenFLCDataRequestImpl lonely(Img().vecImgs.back().id);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"m_ptrImgInterface != nullptr"});
    m_pAsserts->Clear();
    // The starting text "x" shows that the call empties the string instead of leaving it as it
    // was.
    std::string text = "x";
    lonely.GetPointActionText(1, 2, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(lonely.ApplyPointAction(1, 2, nullptr), 0);
}

TEST_F(KeenFLCDataRequestTest, HandedOverFollicleShapesBecomeRecordsOnTheScreen)
{
    // The scripted answer 5 must come back unchanged through SetFollicleShapes. The old result is
    // cleared before the new one is applied.
    m_flc.nApply = 5;
    EXPECT_EQ(HandOver(), 5);
    EXPECT_EQ(m_flc.vecCalls, (std::vector<std::string>{"ClearFollicleResult", "ApplyResult"}));
    // The addresses are compared, not the contents: the service works on the request's own result
    // object, so what it changes there is visible through GetResult.
    EXPECT_EQ(m_flc.vecResults.back(), &m_pRequest->GetResult()) << "the shared result";
    const UKeenFLCResult& result = m_pRequest->GetResult();
    // The two values are stored crosswise, so the shape's 11 lands in nValue1 and its 22 in
    // nValue0. GetShapeValues crosses them back and returns 11 and 22 in the drawer's order.
    EXPECT_EQ(result.nValue0, 22);
    EXPECT_EQ(result.nValue1, 11);
    int32_t n_first = 0;
    int32_t n_second = 0;
    m_pRequest->GetShapeValues(n_first, n_second);
    EXPECT_EQ(n_first, 11);
    EXPECT_EQ(n_second, 22);
    ASSERT_EQ(result.vecFollicles.size(), 2U);
    const UKeenFLCResult::Follicle& a = *result.vecFollicles[0];
    EXPECT_EQ(a.nNumber, 4);
    EXPECT_EQ(a.nPointNum, 3);
    // Moved by the image's corner (10, 20).
    EXPECT_EQ(a.vecX, (std::vector<int32_t>{10, 20, 20}));
    EXPECT_EQ(a.vecY, (std::vector<int32_t>{20, 20, 27}));
    // Integer means: 50 / 3 and 67 / 3.
    EXPECT_EQ(a.nCentreX, 16);
    EXPECT_EQ(a.nCentreY, 22);
    // Unlike the outline points, the axes are stored exactly as the drawer gave them, without the
    // image corner added.
    EXPECT_EQ(a.longAxis, ULine(1, 2, 3, 4));
    EXPECT_EQ(a.shortAxis, ULine(5, 6, 7, 8));
    const UKeenFLCResult::Follicle& b = *result.vecFollicles[1];
    EXPECT_EQ(b.nNumber, 9);
    // The shifted points have x = 110, 130, 130, 110 with sum 480, and y = 70, 70, 90, 90 with sum
    // 320. Divided by 4 points this gives (120, 80).
    EXPECT_EQ(b.nCentreX, 120);
    EXPECT_EQ(b.nCentreY, 80);

    // Positions are 1-based.
    ULine l;
    ULine s;
    // The values lie just below the range, just above it and below zero.
    for (int n : {0, 3, -1})
        EXPECT_FALSE(m_pRequest->GetFollicleAxes(n, l, s)) << n;
    ASSERT_TRUE(m_pRequest->GetFollicleAxes(2, l, s));
    EXPECT_EQ(l, ULine(100, 60, 120, 60));
    EXPECT_EQ(s, ULine(110, 50, 110, 70));
    // This index counts from 0, whereas GetFollicleAxes counts from 1: follicle 9 has index 1 but
    // position 2. An unknown number gives -1.
    EXPECT_EQ(m_pRequest->GetFollicleIndex(9), 1);
    EXPECT_EQ(m_pRequest->GetFollicleIndex(5), -1);
}

TEST_F(KeenFLCDataRequestTest, DamagedHandOversAreReportedAndReadOnlyAsFarAsAllListsGo)
{
    // A null shape is reported and answered with 0 before the service is touched, so the earlier
    // result is not cleared either.
    EXPECT_EQ(m_pRequest->SetFollicleShapes(nullptr), 0);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_flc_shape"});
    m_pAsserts->Clear();
    EXPECT_TRUE(m_flc.vecCalls.empty());

    // The lists hold 3 numbers, 2 outlines, 4 long axes and 2 short axes. Reading stops at the
    // shortest, so two records are built. The second outline has no points and brings the third
    // report.
    UKeenFLCShape shape;
    shape.m_vtCoNum = {1, 2, 3};
    shape.m_vtErose = {Outline({UPoint(1, 1), UPoint(5, 1), UPoint(5, 5)}), UErose(4, 4)};
    shape.m_vtlong_axis = {ULine(), ULine(), ULine(), ULine()};
    shape.m_vtShort_axis = {ULine(), ULine()};
    m_pRequest->SetFollicleShapes(&shape);
    EXPECT_EQ(m_pAsserts->Reported(),
              (std::vector<std::string>{"p_flc_shape->m_vtCoNum.size() == p_flc_shape->m_vtlong_axis.size()",
                                        "p_flc_shape->m_vtlong_axis.size() == p_flc_shape->m_vtErose.size()",
                                        "outLineData.num > 0"}));
    m_pAsserts->Clear();
    ASSERT_EQ(m_pRequest->GetResult().vecFollicles.size(), 2U);
    // An outline without points still takes its place in the list. Its centre stays 0 and is
    // neither divided by the point count nor moved by the image corner.
    EXPECT_EQ(m_pRequest->GetResult().vecFollicles[1]->nPointNum, 0);
    EXPECT_EQ(m_pRequest->GetResult().vecFollicles[1]->nCentreX, 0);
}

TEST_F(KeenFLCDataRequestTest, PatternsMapToFollicleNumbersOnlyWhileTheResultWindowIsOn)
{
    HandOver();
    MakePatterns();
    EXPECT_EQ(m_pRequest->GetPatternMap(), (std::map<int, int32_t>{{101, 4}, {102, 9}}));
    // The lookup goes from pattern to number to index: 102 gives follicle 9, which sits at index
    // 1. A pattern that is not in the map gives -1.
    EXPECT_EQ(m_pRequest->GetFollicleIndexOfPattern(102), 1);
    EXPECT_EQ(m_pRequest->GetFollicleIndexOfPattern(103), -1);
    EXPECT_EQ(m_pRequest->GetPatternOfFollicle(4), 101);
    EXPECT_EQ(m_pRequest->GetPatternOfFollicle(5), -1);
    UPoint centre;
    ASSERT_TRUE(m_pRequest->GetFollicleCentre(102, centre));
    EXPECT_EQ(centre, UPoint(120, 80));
    EXPECT_FALSE(m_pRequest->GetFollicleCentre(7, centre));

    std::vector<std::string> reported;
    // The text holds position, number, point count, last outline point and centre. Reading index
    // n_points - 1 shows that the arrays are as long as the count says. For pattern 102 the last
    // point is (100, 70) moved to (110, 90).
    auto note = [&](int n_position, int32_t n_number, int32_t n_points, const int32_t* x, const int32_t* y,
                    const UPoint& c) {
        reported.push_back(std::to_string(n_position) + " " + std::to_string(n_number) + " " +
                           std::to_string(n_points) + " " + std::to_string(x[n_points - 1]) + "," +
                           std::to_string(y[n_points - 1]) + " " + RecordingFLCInterface::Text(c));
        // The 0 returned here does not matter to the caller: ReportFollicleOfPattern still gives
        // true, because the pattern was found.
        return 0;
    };
    EXPECT_TRUE(m_pRequest->ReportFollicleOfPattern(102, note));
    EXPECT_EQ(reported, std::vector<std::string>{"2 9 4 110,90 120,80"});
    EXPECT_FALSE(m_pRequest->ReportFollicleOfPattern(5, note));
    // Pattern 101 is mapped, so the empty callback alone is the reason for the refusal.
    EXPECT_FALSE(m_pRequest->ReportFollicleOfPattern(101, nullptr));

    std::vector<std::string> axes;
    m_pRequest->ForFollicleAxesOfPattern(101, [&](int32_t n, const ULine& l, const ULine& s) {
        axes.push_back(std::to_string(n) + " " + RecordingFLCInterface::Text(l) + " " + RecordingFLCInterface::Text(s));
    });
    // An unmapped pattern must not reach the callback, or "55" would appear in the list. The call
    // after it needs no pattern and visits the follicles in result order.
    m_pRequest->ForFollicleAxesOfPattern(55, [&](int32_t, const ULine&, const ULine&) { axes.push_back("55"); });
    m_pRequest->ForEachFollicleAxes([&](int32_t n, const ULine&, const ULine&) { axes.push_back(std::to_string(n)); });
    EXPECT_EQ(axes, (std::vector<std::string>{"4 1,2-3,4 5,6-7,8", "4", "9"}));

    // With the result window off no pattern is made or reported.
    UMeasParamMng::GetInstance()->SetResultWinState(false);
    int n_calls = 0;
    // This callback would return valid positive ids, so false together with a count of 0 shows
    // that it was not called at all.
    auto count = [&](int, int32_t, int32_t, const int32_t*, const int32_t*, const UPoint&) { return ++n_calls; };
    EXPECT_FALSE(m_pRequest->CreateFolliclePatterns(count));
    EXPECT_FALSE(m_pRequest->ReportFollicleOfPattern(101, count));
    EXPECT_EQ(n_calls, 0);
    EXPECT_EQ(m_pRequest->GetPatternMap().size(), 2U) << "the map stays";
}

TEST_F(KeenFLCDataRequestTest, ColoursComeFromThePaletteAndAnUnknownIndexGetsTheDefault)
{
    // The expected colours are read from the real palette, so the test follows a change of its
    // entries.
    std::map<int32_t, std::string> palette;
    InitCurveColorMap(palette);
    ASSERT_FALSE(palette.empty());
    for (const auto& [n_index, text] : palette)
    {
        SCOPED_TRACE(n_index);
        // The comparison skips the first character and reads the other six as hexadecimal digits,
        // so a text of another length would give a wrong expected value.
        ASSERT_EQ(text.size(), 7U);
        EXPECT_EQ(m_pRequest->GetFollicleColour(n_index), std::strtoul(text.c_str() + 1, nullptr, 16));
    }
    // This guards the next check: if the palette gained an entry 25, the default colour would no
    // longer be what is tested.
    EXPECT_EQ(palette.count(25), 0U);
    EXPECT_EQ(m_pRequest->GetFollicleColour(25), 0xF58181U);
    EXPECT_EQ(m_pRequest->GetFollicleColour(-1), 0xF58181U);

    HandOver();
    std::vector<std::pair<int32_t, uint32_t>> colours;
    EXPECT_TRUE(m_pRequest->ReportFollicleAxes(
        [&](const UPoint&, const UPoint&, const UPoint&, const UPoint&, uint32_t n_colour, int32_t n_number) {
            colours.emplace_back(n_number, n_colour);
        }));
    // The palette index is the follicle number minus one, so follicle 4 takes colour 3 and
    // follicle 9 takes colour 8.
    EXPECT_EQ(colours, (std::vector<std::pair<int32_t, uint32_t>>{{4, m_pRequest->GetFollicleColour(3)},
                                                                  {9, m_pRequest->GetFollicleColour(8)}}));
    EXPECT_FALSE(m_pRequest->ReportFollicleAxes(nullptr));
}

TEST_F(KeenFLCDataRequestTest, ActionTextsAskTheServiceAboutThePreparedPointOrLine)
{
    // The service moves each point it prepares to (33, 44). The later question must carry that
    // point and not the original (5, 6).
    m_flc.bMovePoint = true;
    m_flc.ptPrepared = UPoint(33, 44);
    std::string text;
    m_flc.bOnFollicle = true;
    m_pRequest->GetPointActionText(5, 6, text);
    EXPECT_EQ(text, "Entfernen");
    m_flc.bOnFollicle = false;
    m_pRequest->GetPointActionText(5, 6, text);
    EXPECT_EQ(text, "Hinzu");
    EXPECT_EQ(m_flc.vecCalls[0], "PreparePoint 5,6");
    EXPECT_EQ(m_flc.vecCalls[1], "IsOnFollicle 33,44");
    m_flc.vecCalls.clear();
    struct Case
    {
        int32_t nAnswer;
        const char* szText;
    };
    // Answer 1 stands for merging and 0 for splitting; other answers give no text. As text is
    // reused between cases, answer 2 also shows that the earlier "Teilen" is wiped.
    for (const Case& c : {Case{1, "Vereinen"}, Case{0, "Teilen"}, Case{2, ""}, Case{-1, ""}})
    {
        m_flc.nLineAction = c.nAnswer;
        m_pRequest->GetLineActionText(ULine(1, 2, 3, 4), text);
        EXPECT_EQ(text, c.szText) << c.nAnswer;
    }
    EXPECT_EQ(m_flc.vecCalls[0], "PrepareLine 1,2-3,4");
    // Preparing moves only the start of the line here; the end (3, 4) goes on unchanged.
    EXPECT_EQ(m_flc.vecCalls[1], "GetLineAction 33,44-3,4");
}

TEST_F(KeenFLCDataRequestTest, EditsReachTheServiceWithTheSharedResultAndReportWhatChanged)
{
    HandOver();
    MakePatterns();
    // The checks below address calls by index, so the record has to start empty after the
    // hand-over.
    m_flc.vecCalls.clear();
    m_flc.vecResults.clear();
    m_flc.bMovePoint = true;
    m_flc.ptPrepared = UPoint(70, 80);
    m_flc.nAddOrDelete = 3;
    // The script reports follicle 9 as changed on each edit that arrives. The three edits below
    // therefore collect 9 three times.
    m_flc.vecChangedOnEdit = {9};
    int n_context = 0;
    EXPECT_EQ(m_pRequest->ApplyPointAction(5, 6, &n_context), 3);
    EXPECT_EQ(m_flc.pLastContext, &n_context);
    m_pRequest->ApplyLineAction(ULine(1, 1, 9, 9));
    // Unmapped pattern and an unplaced first point change nothing.
    m_pRequest->EditFollicleOutline(7, UPoint(1, 1), UPoint(2, 2), true);
    m_pRequest->EditFollicleOutline(101, UPoint(0, 0), UPoint(2, 2), true);
    // Pattern 102 is translated to follicle 9 before forwarding, so the service sees the number
    // and not the pattern id.
    m_pRequest->EditFollicleOutline(102, UPoint(1, 1), UPoint(2, 2), true);
    EXPECT_EQ(m_flc.vecCalls,
              (std::vector<std::string>{"PreparePoint 5,6", "AddOrDeleteAt 70,80", "PrepareLine 1,1-9,9",
                                        "MergeOrSplit 70,80-9,9", "PrepareLine 1,1-2,2", "EditOutline 9 70,80-2,2 1"}));
    // Each edit follows its own prepare call, which puts the edits at the odd indices. vecResults
    // runs parallel to vecCalls.
    for (size_t i : {1U, 3U, 5U})
        EXPECT_EQ(m_flc.vecResults[i], &m_pRequest->GetResult()) << m_flc.vecCalls[i];

    // The 77 must vanish, because taking the changes replaces the list instead of adding to it.
    std::vector<int32_t> changed = {77};
    m_pRequest->TakeChangedFollicles(changed);
    EXPECT_EQ(changed, (std::vector<int32_t>{9, 9, 9}));
    m_pRequest->TakeChangedFollicles(changed);
    EXPECT_TRUE(changed.empty()) << "taken once";

    // The point is changed in place to the prepared one, while the return value is the service's
    // own answer.
    UPoint point(1, 2);
    m_flc.nPrepare = 12;
    EXPECT_EQ(m_pRequest->PreparePointOnly(point), 12);
    EXPECT_EQ(point, UPoint(70, 80));
    EXPECT_EQ(m_pRequest->GetOperationMode(), 0);
    int16_t n_left = 0;
    int16_t n_top = 0;
    m_pRequest->GetImageOrigin(n_left, n_top);
    EXPECT_EQ(n_left, 10);
    EXPECT_EQ(n_top, 20);
}

TEST_F(KeenFLCDataRequestTest, OnlyTheUserNamedEngineerExactlyGetsTheEngineerOption)
{
    UUser engineer("Engineer", "", "", "", false);
    UUser lower("engineer", "", "", "", false);
    UUser upper("ENGINEER", "", "", "", false);
    m_pAsserts->Clear();
    UserService service;
    struct Case
    {
        const UUser* pUser;
        int32_t nSetting;
        bool bOn;
    };
    // The option needs both the exact name and bit 0x80. 0x7F sets every lower bit but not that
    // one, and the rows with 0xFF have the bit set, so there only the name or the missing user can
    // refuse.
    const Case cases[] = {
        {&engineer, 0x80, true}, {&engineer, 0x7F, false}, {&lower, 0xFF, false},
        {&upper, 0xFF, false},   {nullptr, 0xFF, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.pUser != nullptr ? c.pUser->GetName() : "nobody") + std::string(" ") +
                     std::to_string(c.nSetting));
        service.pUser = c.pUser;
        UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(c.nSetting);
        EXPECT_EQ(m_pRequest->IsEngineerOptionOn(), c.bOn);
    }
    // 0x2 sets only bit 1 and 0xFD clears only that one among the lower eight. The service still
    // answers with nobody from the last case, so this setting does not depend on the user.
    UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(0x2);
    EXPECT_TRUE(m_pRequest->IsSettingBit1());
    UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(0xFD);
    EXPECT_FALSE(m_pRequest->IsSettingBit1());
}
} // namespace
