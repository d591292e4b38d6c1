// The automatic edge and thickness rulers on a B view: the cross and line
// of the organ outline placed from the controller's commands, the
// intima-media box and the nuchal translucency box with their starting
// checks, sizes and what a scripted host's detection gives them.

#include "FakeMeasImgInterface.h"
#include "NullOutlinerHost.h"
#include "RecordingPrompts.h"
#include "RulerTestKit.h"
#include "UAutoCrossEdgeDrawer.h"
#include "UAutoLineEdgeDrawer.h"
#include "UIMTDrawer.h"
#include "UMail.h"
#include "UMeasParamMng.h"
#include "UNTAutoRulerDrawer.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "URulerAutoCrossEdge.h"
#include "URulerAutoLineEdge.h"
#include "URulerAutoNT.h"
#include "URulerCalculatorFactory.h"
#include "URulerCrossEdgeCmd.h"
#include "URulerIMT.h"
#include "URulerLineEdgeCmd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
// A host whose wall and translucency detection the test scripts; it notes
// the regions it was asked about.
class ScriptedDetectionHost : public meas_test::NullOutlinerHost
{
public:
    // The wall as two horizontal edges (rows) across the whole box; no
    // wall while unset.
    std::optional<int> lumenRow;
    // The wall is found only when both rows are set.
    std::optional<int> adventitiaRow;
    // Columns of the box whose adventitia lies one row lower.
    int nDeeperColumns = 0;
    // Unset means that no translucency is found. When it is set, fNTThickness is handed out with
    // it and is not derived from the line.
    std::optional<ULine> ntLine;
    float fNTThickness = 0.0F;
    std::vector<URect> vecIMTAsked;
    std::vector<bool> vecNearWall;
    std::vector<URect> vecNTAsked;

    // Gives one point per column for each edge, from Left() up to but not including Right(), so a
    // box 100 pixels wide yields 100 pairs.
    bool DetectIMTWall(const UGUID&, const URect& roi, bool b_near, std::vector<UPoint>& lumen,
                       std::vector<UPoint>& adventitia) override
    {
        // Noted before the check for a scripted wall, so that requests which find nothing are
        // recorded as well.
        vecIMTAsked.push_back(roi);
        vecNearWall.push_back(b_near);
        if (!lumenRow || !adventitiaRow)
            return false;
        for (int x = roi.Left(); x < roi.Right(); ++x)
        {
            lumen.emplace_back(int16_t(x), int16_t(*lumenRow));
            // With a box starting at column 150 and nDeeperColumns 25, columns 150 to 174 get the
            // extra row and column 175 is the first without it.
            const int n_deeper = x - roi.Left() < nDeeperColumns ? 1 : 0;
            adventitia.emplace_back(int16_t(x), int16_t(*adventitiaRow + n_deeper));
        }
        return true;
    }
    bool DetectNTBorder(const UGUID&, const URect& roi, ULine& widest, float& f_mm) override
    {
        // The region is recorded even when no line is scripted; the out parameters then stay as
        // the caller left them.
        vecNTAsked.push_back(roi);
        if (!ntLine)
            return false;
        widest = *ntLine;
        f_mm = fNTThickness;
        return true;
    }
};

// A host with the library's defaults for detection.
class PlainHost : public ScriptedDetectionHost
{
public:
    bool DetectIMTWall(const UGUID& img, const URect& roi, bool b_near, std::vector<UPoint>& lumen,
                       std::vector<UPoint>& adventitia) override
    {
        // The qualified name calls the library's base implementation directly. A plain call would
        // come back to this override and never end.
        return UOutlinerInterface::DetectIMTWall(img, roi, b_near, lumen, adventitia);
    }
    bool DetectNTBorder(const UGUID& img, const URect& roi, ULine& widest, float& f_mm) override
    {
        return UOutlinerInterface::DetectNTBorder(img, roi, widest, f_mm);
    }
};

class AutoEdgeRulerTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        // The wall qualifier is a program-wide setting. It is remembered here and put back in
        // TearDown so that other tests see it unchanged.
        m_nWall = UMeasParamMng::GetInstance()->GetMeasWallQualifier();
        // With 2 the far wall is measured and with 1 the near wall, as the wall test below checks.
        UMeasParamMng::GetInstance()->SetMeasWall(2);
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().imgRegion = URect(0, 0, 400, 300);
        m_pView->region = URect(0, 0, 400, 300);
        // In millimetres a pixel, so 100 pixels are 10 mm. The image side's 0.01 cm below is the
        // same scale in its own unit.
        m_pView->fDistanceScale = 0.1F;
        // The image side gives centimetres a pixel.
        Img().fBDistanceScale = 0.01F;
        m_pView->bImageAtPoint = true;
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&m_host);
    }
    void TearDown() override
    {
        // Has to happen before the fixture is destroyed, since m_host is a member and the
        // singleton would keep its address.
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        UMeasParamMng::GetInstance()->SetMeasWall(m_nWall);
        RulerTest::TearDown();
    }
    // Builds a ruler of the given class with the outputs its calculator is to deliver. The fixture
    // keeps no pointer to the ruler, and m_pPort refers to the port of the latest one only.
    template <typename T> T* Make(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        m_pPort->bound = URect(0, 0, 400, 300);
        auto* p_ruler = new T(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        return p_ruler;
    }
    // The value of the meaning in the last result set; none when absent.
    std::optional<float> Result(int n_meaning) const
    {
        // Nothing has been delivered before the first calculation. The tests turn a missing value
        // into -1, which none of the expected values comes near, so absence fails the check.
        if (m_controller.vecSets.empty())
            return std::nullopt;
        // Looks at the newest set only; results of earlier calculations do not count.
        for (const auto& r : m_controller.vecSets.back().vecResults)
        {
            if (r.nMeaning == n_meaning)
                return r.fValue;
        }
        return std::nullopt;
    }

    ScriptedDetectionHost m_host;
    int m_nWall = 0;
};

// --- the cross of the outline ------------------------------------------------------

TEST_F(AutoEdgeRulerTest, ACrossEdgeCommandPlacesBothDiametersAndLeavesTheLastEndOnTheCursor)
{
    auto* p_ruler = Make<URulerAutoCrossEdge>(114, {0, 1, 9, 10});
    // The second diameter is given bottom end first: the upper end leads.
    const ULine first(UPoint(100, 150), UPoint(220, 150));
    // The diameters cross at (160, 150), inside the region, which the command needs in order to be
    // accepted.
    const ULine second(UPoint(160, 210), UPoint(160, 90));
    const std::vector<UPoint> outline{UPoint(100, 90), UPoint(220, 90), UPoint(220, 210), UPoint(100, 210)};
    URulerCrossEdgeCmd cmd(first, second, outline);
    p_ruler->ParseCommand(&cmd);

    UAutoCrossEdgeDrawer* p_drawer = p_ruler->GetCrossDrawer();
    // The points are in drawing order and not in the command's order: the second diameter comes
    // first, upper end leading, and then the first diameter, whose right end is left for the user.
    ASSERT_EQ(p_drawer->GetPoints().size(), 4U);
    EXPECT_TRUE(p_drawer->GetPoints()[0].EqualTo(160, 90));
    EXPECT_TRUE(p_drawer->GetPoints()[1].EqualTo(160, 210));
    EXPECT_TRUE(p_drawer->GetPoints()[2].EqualTo(100, 150));
    EXPECT_TRUE(p_drawer->GetPoints()[3].EqualTo(220, 150)) << "the last end follows the cursor";
    EXPECT_TRUE(p_ruler->IsStarted());
    EXPECT_FALSE(p_ruler->IsFinished()) << "the user confirms the last end";
    EXPECT_EQ(p_drawer->GetCursorStrategyType(), UAutoCrossEdgeDrawer::s_nStrategyDefault);
    EXPECT_EQ(p_drawer->GetOutline().size(), outline.size());

    // Confirming a little further out measures what the user settled on.
    Move(p_ruler, 230, 150);
    // The click moves only the last end, from column 220 to column 230. The horizontal diameter
    // grows from 120 to 130 pixels, and the vertical one stays at 120.
    Click(p_ruler, 230, 150);
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_NEAR(Result(0).value_or(-1.0F), 12.0F, 1e-4F) << "120 pixels at 0.1 mm";
    EXPECT_NEAR(Result(1).value_or(-1.0F), 13.0F, 1e-4F);
    ASSERT_TRUE(Result(10).has_value());
    // 14400 pixels at 0.01 square millimetres each make about 144, so the bound leaves room for
    // how the outline's border is counted.
    EXPECT_GT(*Result(10), 100.0F) << "the outline's area, about 120 x 120 pixels";
}

TEST_F(AutoEdgeRulerTest, CrossEdgeCommandsThatCannotBePlacedLeaveTheRulerUntouched)
{
    struct Case
    {
        const char* szWhy;
        int nType;
        ULine first;
        ULine second;
    };
    // The first two cases fail by their geometry: a crossing at (550, 100), right of the 400-pixel
    // region, and a diameter whose two ends coincide. The third is well placed and fails by the
    // ruler type alone.
    const Case cases[] = {
        {"crossing outside the region", 114, ULine(UPoint(500, 100), UPoint(600, 100)),
         ULine(UPoint(550, 50), UPoint(550, 150))},
        {"an empty second diameter", 114, ULine(UPoint(100, 100), UPoint(200, 100)),
         ULine(UPoint(150, 100), UPoint(150, 100))},
        {"another ruler type", 1, ULine(UPoint(100, 100), UPoint(200, 100)), ULine(UPoint(150, 50), UPoint(150, 150))},
    };
    for (const Case& c : cases)
    {
        auto* p_ruler = Make<URulerAutoCrossEdge>(c.nType, {0, 1});
        URulerCrossEdgeCmd cmd(c.first, c.second, {});
        p_ruler->ParseCommand(&cmd);
        EXPECT_FALSE(p_ruler->IsStarted()) << c.szWhy;
        EXPECT_FALSE(p_ruler->GetCrossDrawer()->IsPrepared()) << c.szWhy;
        EXPECT_EQ(p_ruler->GetCrossDrawer()->GetCurState(), 0) << c.szWhy;
        // Deleted in each pass, because Make does not take care of an earlier ruler.
        delete p_ruler;
    }
    URulerLineEdgeCmd other(ULine(UPoint(10, 10), UPoint(50, 50)), {});
    auto* p_ruler = Make<URulerAutoCrossEdge>(114, {0});
    // The ruler type is right this time, so it is the kind of command that makes the ruler ignore
    // it.
    p_ruler->ParseCommand(&other);
    EXPECT_FALSE(p_ruler->IsStarted()) << "a line command does not place a cross";
}

// --- the line of the outline ---------------------------------------------------------

TEST_F(AutoEdgeRulerTest, ALineEdgeCommandShowsTheOutlineFixesTheStartAndDragsTheEnd)
{
    auto* p_ruler = Make<URulerAutoLineEdge>(115, {15});
    const std::vector<UPoint> outline{UPoint(50, 60), UPoint(90, 40), UPoint(130, 60)};
    URulerLineEdgeCmd cmd(ULine(UPoint(50, 60), UPoint(130, 60)), outline);
    p_ruler->ParseCommand(&cmd);
    UAutoLineEdgeDrawer* p_drawer = p_ruler->GetLineDrawer();
    EXPECT_EQ(p_drawer->GetOutline().size(), 3U);
    EXPECT_TRUE(p_drawer->m_bLineDisplay);
    ASSERT_EQ(p_drawer->GetPoints().size(), 2U);
    // The start is fixed by the command, while the end stays on the cursor until it is confirmed.
    EXPECT_TRUE(p_drawer->GetPoints()[0].EqualTo(50, 60));
    EXPECT_TRUE(p_drawer->GetPoints()[1].EqualTo(130, 60));
    EXPECT_TRUE(p_ruler->GetStartPos().EqualTo(50, 60));
    EXPECT_FALSE(p_ruler->IsFinished());
    // Clicking on the proposed end accepts it unchanged: 80 pixels at 0.1 mm give the 8 mm
    // expected below.
    Click(p_ruler, 130, 60);
    EXPECT_TRUE(p_ruler->IsFinished());
    EXPECT_NEAR(Result(15).value_or(-1.0F), 8.0F, 1e-4F);
}

TEST_F(AutoEdgeRulerTest, LineEdgeCommandsOutsideTheRegionOrOfNoLengthAreIgnored)
{
    // One line ends right of the region, one starts left of it, and one has both ends on the same
    // point. A single bad end is enough for the command to be ignored.
    const ULine lines[] = {ULine(UPoint(50, 60), UPoint(450, 60)), ULine(UPoint(-5, 60), UPoint(50, 60)),
                           ULine(UPoint(70, 70), UPoint(70, 70))};
    for (const ULine& line : lines)
    {
        auto* p_ruler = Make<URulerAutoLineEdge>(115, {15});
        URulerLineEdgeCmd cmd(line, {UPoint(1, 1), UPoint(2, 2)});
        p_ruler->ParseCommand(&cmd);
        EXPECT_FALSE(p_ruler->IsStarted());
        // The outline must not be taken over either, or it would be shown without a line belonging
        // to it.
        EXPECT_TRUE(p_ruler->GetLineDrawer()->GetOutline().empty());
        delete p_ruler;
    }
}

// --- the intima-media box ---------------------------------------------------------------

TEST_F(AutoEdgeRulerTest, TheIMTBoxTakesTheControllersWidthOrTenMillimetres)
{
    // A width of zero counts as not set, so the default applies.
    m_controller.fROIWidth = 0.0F;
    auto* p_default = Make<URulerIMT>(82, {0});
    EXPECT_FLOAT_EQ(p_default->GetIMTDrawer()->GetROIWidth(), 10.0F);
    Move(p_default, 200, 150);
    EXPECT_EQ(p_default->GetIMTDrawer()->GetROI().Width(), 100) << "10 mm at 0.1 mm a pixel";
    delete p_default;

    m_controller.fROIWidth = 6.0F;
    auto* p_set = Make<URulerIMT>(82, {0});
    EXPECT_FLOAT_EQ(p_set->GetIMTDrawer()->GetROIWidth(), 6.0F);
    Move(p_set, 200, 150);
    // 6 mm divided by 0.1 mm a pixel gives 60 columns.
    EXPECT_EQ(p_set->GetIMTDrawer()->GetROI().Width(), 60);
    delete p_set;
}

TEST_F(AutoEdgeRulerTest, TheWallQualifierPicksTheWallTheHostIsAskedAbout)
{
    // Set before the ruler is made, because the drawer is asked for its wall before any mouse
    // move.
    UMeasParamMng::GetInstance()->SetMeasWall(1);
    auto* p_near = Make<URulerIMT>(82, {0});
    EXPECT_TRUE(p_near->GetIMTDrawer()->IsNearWall());
    // Moving the box is what makes it ask the host; without a move vecNearWall would stay empty.
    Move(p_near, 200, 150);
    ASSERT_FALSE(m_host.vecNearWall.empty());
    EXPECT_TRUE(m_host.vecNearWall.back());
    delete p_near;

    UMeasParamMng::GetInstance()->SetMeasWall(2);
    auto* p_far = Make<URulerIMT>(82, {0});
    EXPECT_FALSE(p_far->GetIMTDrawer()->IsNearWall());
    Move(p_far, 200, 150);
    EXPECT_FALSE(m_host.vecNearWall.back());
}

TEST_F(AutoEdgeRulerTest, IMTWarningsComeInTheOrderOfTheChecksAndOnlyTheFirstIsShown)
{
    struct Case
    {
        long long nFrozen;
        long long nFlipped;
        long long nRotated;
        bool bSupport;
        const char* szWarning;
    };
    // Each case also fails every check that comes after its own: the first is unfrozen, flipped,
    // rotated and without support all at once. A warning that fits only the first failure
    // therefore proves the order.
    const Case cases[] = {
        {0, 1, 1, false, "you should freeze the image"},
        {1, 1, 1, false, "Can not measure on filp image"},
        {1, 0, 1, false, "Can not measure on rotation image"},
        {1, 0, 0, false, "Only linear array supports IMT"},
    };
    for (const Case& c : cases)
    {
        // Made anew in each pass, so the count of one prompt covers this click alone.
        meas_test::ScopedRecordingPrompts prompts;
        m_pView->nFrameBinding = c.nFrozen;
        m_pView->nVRevert = c.nFlipped;
        m_pView->nRotated = c.nRotated;
        Img().bSupportIMT = c.bSupport;
        auto* p_ruler = Make<URulerIMT>(82, {0});
        Move(p_ruler, 200, 150);
        UMessage msg = RulerMouse(200, 150);
        p_ruler->MouseLBDown(&msg);
        ASSERT_EQ(prompts.Prompts().size(), 1U) << c.szWarning;
        EXPECT_EQ(prompts.Prompts()[0].strText, c.szWarning);
        EXPECT_EQ(prompts.Prompts()[0].strCaption, "Warning");
        // A refused click that showed a warning is used up. A click refused without a warning is
        // left unmarked, as the next test checks.
        EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
        EXPECT_FALSE(p_ruler->IsStarted());
        delete p_ruler;
    }
}

TEST_F(AutoEdgeRulerTest, AnIMTBoxReachingBeyondTheImageIgnoresTheClickSilently)
{
    meas_test::ScopedRecordingPrompts prompts;
    // The image ends at row 120 while the view's region still goes on to row 300, so the click is
    // inside the region but the box is not wholly on the image.
    Img().imgRegion = URect(0, 0, 400, 120);
    auto* p_ruler = Make<URulerIMT>(82, {0});
    // The box is 100 by 50 pixels: centred on row 110 it reaches row 134.
    Move(p_ruler, 200, 110);
    UMessage msg = RulerMouse(200, 110);
    p_ruler->MouseLBDown(&msg);
    EXPECT_TRUE(prompts.Prompts().empty());
    EXPECT_FALSE(UMail::MessageBeenProcessed(&msg));
    EXPECT_FALSE(p_ruler->IsStarted());
    // The image under the box's centre was asked for.
    ASSERT_FALSE(m_pView->vecImageAtPointAsked.empty());
    EXPECT_TRUE(m_pView->vecImageAtPointAsked.back().EqualTo(200, 110));

    // Without an image under the centre the box cannot start either.
    Img().imgRegion = URect(0, 0, 400, 300);
    m_pView->bImageAtPoint = false;
    // Both conditions are needed: the box now fits the image, but nothing is reported under its
    // centre.
    p_ruler->MouseLBDown(&msg);
    EXPECT_FALSE(p_ruler->IsStarted());
    m_pView->bImageAtPoint = true;
    // With both conditions met, a single click starts and finishes the measurement.
    p_ruler->MouseLBDown(&msg);
    EXPECT_TRUE(p_ruler->IsFinished());
}

TEST_F(AutoEdgeRulerTest, TheIMTBoxSettlesOnTheDetectedWallAndMeasuresItColumnByColumn)
{
    // Lumen edge on row 150, adventitia on row 158, one row deeper in the
    // first 25 columns: thicknesses 9 (25 columns) and 8 (75 columns). The
    // box (50 rows) centred on row 140 holds them; their middle is row 154.
    m_host.lumenRow = 150;
    m_host.adventitiaRow = 158;
    m_host.nDeeperColumns = 25;
    auto* p_ruler = Make<URulerIMT>(82, {0, 1, 2, 3, 75, 15, 76});
    // Centred on row 140 the box covers rows 115 to 164, so both edges are inside it and can be
    // found before it moves.
    Move(p_ruler, 200, 140);
    const URect roi = p_ruler->GetIMTDrawer()->GetROI();
    // The middle of rows 150 and 158 is 154. The deeper columns raise the average of the lower
    // edge by only a quarter of a row, which does not change the whole-number result.
    EXPECT_EQ(roi.Top() + roi.Height() / 2, 154) << "the box moved onto the wall's middle";
    // The cursor is taken along with the box, so the click that follows is made on row 154.
    EXPECT_TRUE(m_pPort->cursor.EqualTo(200, 154));

    Click(p_ruler, 200, 154);
    ASSERT_TRUE(p_ruler->IsFinished());
    // (225 + 600) / 100 gives 8.25 pixels, or 0.825 mm.
    const float mean = (25 * 9 + 75 * 8) / 100.0F;
    EXPECT_NEAR(Result(0).value_or(-1.0F), mean * 0.1F, 1e-4F);
    EXPECT_NEAR(Result(1).value_or(-1.0F), 0.9F, 1e-4F);
    EXPECT_NEAR(Result(2).value_or(-1.0F), 0.8F, 1e-4F);
    // For two values one pixel apart, with shares 0.25 and 0.75, the deviation is the root of
    // their product: about 0.433 pixels, or 0.043 mm. The wider tolerance also admits dividing by
    // 99 instead of 100.
    const float sd = std::sqrt(0.25F * 0.75F);
    EXPECT_NEAR(Result(3).value_or(-1.0F), sd * 0.1F, 1e-3F);
    // 75 of the 100 columns are 8 pixels thick, so the middle of the sorted values is 8 and the
    // deeper columns do not shift it.
    EXPECT_NEAR(Result(75).value_or(-1.0F), 0.8F, 1e-4F) << "the median";
    EXPECT_NEAR(Result(15).value_or(-1.0F), 10.0F, 1e-4F) << "the box width";
    EXPECT_NEAR(Result(76).value_or(-1.0F), 100.0F, 1e-4F) << "columns measured";
}

TEST_F(AutoEdgeRulerTest, WithoutDetectionTheIMTBoxMeasuresNothing)
{
    PlainHost plain;
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&plain);
    auto* p_ruler = Make<URulerIMT>(82, {0, 15, 76});
    Move(p_ruler, 200, 150);
    EXPECT_TRUE(m_pPort->cursor.EqualTo(200, 150)) << "nothing to settle on";
    Click(p_ruler, 200, 150);
    ASSERT_TRUE(p_ruler->IsFinished());
    // A delivered zero is expected and not a missing value, which would show up as -1. The box
    // width below does not depend on the wall and is still measured.
    EXPECT_FLOAT_EQ(Result(0).value_or(-1.0F), 0.0F);
    EXPECT_FLOAT_EQ(Result(76).value_or(-1.0F), 0.0F);
    EXPECT_NEAR(Result(15).value_or(-1.0F), 10.0F, 1e-4F);
    // plain ends with this test, so the registration goes back to the fixture's host before its
    // address becomes invalid.
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&m_host);
}

TEST_F(AutoEdgeRulerTest, TheIMTColoursGoToThePortAndTheTracedEdges)
{
    auto* p_ruler = Make<URulerIMT>(82, {0});
    p_ruler->ChangeColor(RULER_COLOR_TYPE(2));
    EXPECT_EQ(m_pPort->nColor, 0xFFFFFFU);
    EXPECT_EQ(p_ruler->GetIMTDrawer()->GetTraceCanvasColor(), 0xFFFFFFU);
    // Moves the trace colour away from the port's first, so the equality below can only come from
    // the second ChangeColor.
    p_ruler->GetIMTDrawer()->ChangeTraceCanvasColor(0x123456);
    p_ruler->ChangeColor(RULER_COLOR_TYPE(1));
    EXPECT_EQ(p_ruler->GetIMTDrawer()->GetTraceCanvasColor(), m_pPort->nColor);
}

TEST_F(AutoEdgeRulerTest, AScaleChangeReachesTheIMTDrawer)
{
    auto* p_ruler = Make<URulerIMT>(82, {0});
    m_pView->fDistanceScale = 0.2F;
    // The view's new scale does not reach the drawer by itself in this test; this call hands it
    // over. At 0.2 mm a pixel the 10 mm box shrinks from 100 to 50 columns.
    p_ruler->SetConcernedParamInDrawer(CHANGED_SIZE);
    EXPECT_FLOAT_EQ(p_ruler->GetIMTDrawer()->m_fDistanceScale, 0.2F);
    Move(p_ruler, 200, 150);
    EXPECT_EQ(p_ruler->GetIMTDrawer()->GetROI().Width(), 50);
}

// --- the nuchal translucency box ---------------------------------------------------------

TEST_F(AutoEdgeRulerTest, TheNTBoxIsTenBySixMillimetresOrTenBySixPixelsWithoutAScale)
{
    auto* p_scaled = Make<URulerAutoNT>(112, {15});
    EXPECT_EQ(p_scaled->GetNTDrawer()->GetROIWidth(), 100);
    EXPECT_EQ(p_scaled->GetNTDrawer()->GetROIHeight(), 60);
    delete p_scaled;

    // Millimetres cannot be turned into pixels with a scale of zero, so the numbers 10 and 6 are
    // used as pixels directly and the failed check is reported.
    m_pView->fDistanceScale = 0.0F;
    auto* p_plain = Make<URulerAutoNT>(112, {15});
    EXPECT_EQ(p_plain->GetNTDrawer()->GetROIWidth(), 10);
    EXPECT_EQ(p_plain->GetNTDrawer()->GetROIHeight(), 6);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"!FLOAT_EQUAL(0.0, dis_scale)"});
    // The report was expected and has been checked, so it is removed from the list.
    m_pAsserts->Clear();
}

TEST_F(AutoEdgeRulerTest, TheNTBoxMeasuresTheWidestTranslucencyTheHostFinds)
{
    // The line is 12 pixels long, which at 0.1 mm a pixel agrees with the thickness the host gives
    // with it.
    m_host.ntLine = ULine(UPoint(190, 140), UPoint(190, 152));
    m_host.fNTThickness = 1.2F;
    auto* p_ruler = Make<URulerAutoNT>(112, {15});
    Move(p_ruler, 200, 150);
    ASSERT_FALSE(m_host.vecNTAsked.empty());
    // 100 by 60 pixels centred on (200, 150) give columns 150 to 249 and rows 120 to 179; right
    // and bottom are exclusive.
    EXPECT_EQ(m_host.vecNTAsked.back(), URect(150, 120, 250, 180));
    Click(p_ruler, 200, 150);
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_NEAR(Result(15).value_or(-1.0F), 1.2F, 1e-5F);
    ULine line;
    EXPECT_TRUE(p_ruler->GetNTDrawer()->GetNTLine(line));

    // A line the host puts outside the box is no find.
    m_host.ntLine = ULine(UPoint(10, 10), UPoint(10, 20));
    auto* p_other = Make<URulerAutoNT>(112, {15});
    Move(p_other, 200, 150);
    // The host does report a find here, so it is the drawer that rejects the line, and the
    // thickness stays zero with it.
    EXPECT_FALSE(p_other->GetNTDrawer()->GetNTLine(line));
    EXPECT_FLOAT_EQ(p_other->GetNTDrawer()->GetThickness(), 0.0F);
}

TEST_F(AutoEdgeRulerTest, TheNTBoxStartsOnlyWhereItLiesOnTheImage)
{
    // The image ends at column 230. Centred on column 150, as tried second, the box covers columns
    // 100 to 199 and fits.
    Img().imgRegion = URect(0, 0, 230, 300);
    auto* p_ruler = Make<URulerAutoNT>(112, {15});
    Move(p_ruler, 200, 150);
    Click(p_ruler, 200, 150);
    EXPECT_FALSE(p_ruler->IsStarted()) << "the box reaches column 249";
    Move(p_ruler, 150, 150);
    Click(p_ruler, 150, 150);
    EXPECT_TRUE(p_ruler->IsFinished());
}

TEST_F(AutoEdgeRulerTest, TheAnchorChangeStartsTheNTBoxAndSwitchesToResizing)
{
    auto* p_ruler = Make<URulerAutoNT>(112, {15});
    Move(p_ruler, 200, 150);
    UMessage msg = RulerMouse(200, 150);
    p_ruler->OnChange(&msg);
    EXPECT_TRUE(p_ruler->IsStarted());
    EXPECT_TRUE(p_ruler->GetNTDrawer()->IsResizing());
    // The change is carried out, but the message is left unmarked for others.
    EXPECT_FALSE(UMail::MessageBeenProcessed(&msg));
    // Resizing keeps the left-top corner.
    Move(p_ruler, 260, 200);
    // The corner stays at (150, 120), where the first move put it. The mouse position is the last
    // pixel inside the box, so the exclusive edges are 261 and 201.
    EXPECT_EQ(p_ruler->GetNTDrawer()->GetROI(), URect(150, 120, 261, 201));
    p_ruler->OnChange(&msg);
    EXPECT_FALSE(p_ruler->GetNTDrawer()->IsResizing());
    Move(p_ruler, 200, 150);
    // 261 - 150 gives 111 columns. From now on a move shifts the box as a whole instead of
    // stretching it.
    EXPECT_EQ(p_ruler->GetNTDrawer()->GetROI().Width(), 111) << "the box keeps its new size";
}
} // namespace
