// The small display widgets: the split line's image, the arrow against
// cairo, the shadow widget's drags and the location handle's moves, turns
// and taps.

#include "PaintedPixels.h"
#include "RecordingParentTest.h"
#include "ReferenceImage.h"
#include "ScopedClipRectPool.h"
#include "UArrowWidget.h"
#include "UGraphObjectNormalState.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "ULocationRotationWidget.h"
#include "UPainter.h"
#include "URegion.h"
#include "UShadowWidget.h"
#include "USplitHLine.h"
#include "WidgetMessages.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace WidgetMessages;

// The touch drag test writes this number and the next one out as text, "R 0x100208E" and "R
// 0x100208F", so a changed value has to be changed there as well.
constexpr int kDragEnd = 0x100208E;
constexpr int kReqPan = 0x100208F;
constexpr int kMoved = 0x1001034;
constexpr int kTapped = 0x1001036;
// The tie between sender and receiver: DisplayTarget registers under this id, and
// LocationHandleTest::Make hands the same id to each handle.
constexpr int kTargetId = 0x1A01;
constexpr double kPi = 3.14159265;

// Gives an address in the form a message's lParam carries it, so a test can check which object was
// sent, by identity and not by content.
long long AsLParam(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// Notes the messages the handle sends it.
class DisplayTarget : public UObject
{
public:
    DisplayTarget() : UObject(nullptr, kTargetId) {}
    // Keeps the number and the lParam by value, in order of arrival, so the list stays valid after
    // the message itself is gone.
    void HandleSyncMessage(UMessage* msg) override { m_Got.emplace_back(msg->Message, msg->LParam); }
    std::vector<std::pair<int, long long>> m_Got;
};

} // namespace

class DisplayWidgetsTest : public RecordingParentTest
{
protected:

    // As a fixture member it exists before a test body starts and outlives the widgets held as
    // locals there.
    ScopedClipRectPool m_Pool{4096};
};

TEST_F(DisplayWidgetsTest, ASplitLineOwnsACopyOfItsImageName)
{
    USplitHLine line(nullptr, 1, 0, 0, 30, 2);
    EXPECT_EQ(line.GetImage(), nullptr);
    std::string name = "Tile";
    line.AddImage(name.c_str());
    // Changes the caller's string after the call: a widget that had kept only the pointer would no
    // longer give "Tile".
    name = "Changed";
    EXPECT_STREQ(line.GetImage(), "Tile");
    // Null takes the name away again, and GetImage then gives null, not an empty string.
    line.AddImage(nullptr);
    EXPECT_EQ(line.GetImage(), nullptr);
}

TEST_F(DisplayWidgetsTest, TheArrowDefaultsAndHeadStrokes)
{
    {
        // An odd height: the middle is taken toward zero. The parent sits
        // away from the origin, so the points are the widget's own absolute
        // position, not the arguments.
        RecordingParentWidget offset(nullptr, 0, 7, 9, 400, 300);
        UArrowWidget odd(&offset, 0, 10, 20, 100, 31);
        EXPECT_EQ(odd.GetArrowColor(), 0xFFFFFFFFu);
        EXPECT_EQ(odd.GetLineWidth(), 2);
        // Start x is 7 + 10 = 17 and the end adds the width, 117. Both y values are 9 + 20 + 31 /
        // 2 = 29 + 15 = 44.
        EXPECT_EQ(odd.GetStartX(), 17);
        EXPECT_EQ(odd.GetStartY(), 44);
        EXPECT_EQ(odd.GetEndX(), 117);
        EXPECT_EQ(odd.GetEndY(), 44);
    }
    UArrowWidget arrow(m_pParent.get(), 0, 10, 20, 100, 31);
    EXPECT_EQ(arrow.GetStartX(), 10);
    EXPECT_EQ(arrow.GetStartY(), 35);
    EXPECT_EQ(arrow.GetEndX(), 110);
    EXPECT_EQ(arrow.GetEndY(), 35);

    // Each row gives the line's start and end, then the expected start of the head stroke for
    // false (ax, ay) and for true (bx, by). In the first row both lie 9 behind the tip at x 100,
    // one 4 below the line and the other 5 above it.
    const struct
    {
        int sx, sy, ex, ey;
        int ax, ay, bx, by;
    } cases[] = {
        // Truncation toward zero: the strokes are not mirror images.
        {0, 0, 100, 0, 91, 4, 91, -5},
        // No length: the angle 0, as an arrow pointing right.
        {50, 50, 50, 50, 41, 54, 41, 45},
        // Pointing left and up: no shorter than one pointing right.
        {100, 100, 90, 90, 99, 92, 92, 99},
        {0, 0, 0, 100, -5, 91, 4, 91},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sx * 1000 + c.ex);
        // One arrow serves all rows, so both ends are set each time; a point left over from the
        // row before would turn the head.
        arrow.SetLineStartPoint(c.sx, c.sy);
        arrow.SetLineEndPoint(c.ex, c.ey);
        int x = 0;
        int y = 0;
        arrow.HeadStrokeStart(false, x, y);
        EXPECT_EQ(x, c.ax);
        EXPECT_EQ(y, c.ay);
        arrow.HeadStrokeStart(true, x, y);
        EXPECT_EQ(x, c.bx);
        EXPECT_EQ(y, c.by);
    }
}

TEST_F(DisplayWidgetsTest, TheArrowMatchesCairoDrawingTheSameStrokes)
{
    constexpr int W = 130;
    constexpr int H = 40;
    // The first arrow lies on the picture's top row, so its second head stroke, starting at y -5,
    // begins outside the picture. The slanted one has an alpha below 0xFF, and the last one has no
    // length.
    const struct
    {
        const char* name;
        int sx, sy, ex, ey;
        unsigned colour;
    } cases[] = {
        {"arrow_right", 0, 0, 100, 0, 0xFFFFFFFF},
        {"arrow_shifted", 5, 20, 105, 20, 0xFF3366CC},
        {"arrow_slant", 120, 35, 20, 5, 0x80CC3311},
        {"arrow_point", 60, 20, 60, 20, 0xFF00FF00},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UArrowWidget arrow(nullptr, 0, 0, 0, W, H);
        arrow.SetLineStartPoint(c.sx, c.sy);
        arrow.SetLineEndPoint(c.ex, c.ey);
        arrow.SetArrowColor(c.colour);
        const std::vector<uint32_t> actual = PaintedPixels(arrow, W, H);
        const std::string out = std::string(TEST_BINARY_DIR) + "/" + c.name + ".reference.argb";
        char colour[16];
        std::snprintf(colour, sizeof(colour), "%08X", c.colour);
        std::string starts;
        // The script gets the same size, colour and end points; the "2" is the default line width,
        // which this test never sets on the widget. It writes its picture to out and its stroke
        // starts into starts. A failed run ends the test, as there would be no picture to compare
        // with.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("displaywidgets/arrow_ref.py"), std::to_string(W),
                              std::to_string(H), colour, "2", std::to_string(c.sx),
                              std::to_string(c.sy), std::to_string(c.ex), std::to_string(c.ey), out},
                             starts),
                  0);
        // The reference found the head strokes on its own.
        int x = 0;
        int y = 0;
        // Must match the script's text line for line: the start point, then the stroke for false,
        // then the one for true. For arrow_right that is 0,0 then 91,4 then 91,-5.
        std::ostringstream mine;
        mine << c.sx << "," << c.sy << "\n";
        arrow.HeadStrokeStart(false, x, y);
        mine << x << "," << y << "\n";
        arrow.HeadStrokeStart(true, x, y);
        mine << x << "," << y << "\n";
        EXPECT_EQ(starts, mine.str());
        EXPECT_EQ(DiffPictures("displaywidgets", "arrow_ref.py", c.name, actual, ReadArgb(out), W, H), 0);
        // Two empty pictures would also be equal, so at least one pixel has to be painted.
        int drawn = 0;
        for (uint32_t p : actual)
            drawn += p != 0;
        EXPECT_GT(drawn, 0);
    }
}

TEST_F(DisplayWidgetsTest, TheShadowWidgetEndsAMouseDragWithItself)
{
    auto* shadow = new UShadowWidget(m_pParent.get(), 0, 10, 10, 40, 40);
    UMessage down = Mouse(0, 20, 20);
    UMessage up = Mouse(0, 25, 25);
    shadow->MouseLBDown(&down);
    EXPECT_TRUE(shadow->IsPressed());
    // The press alone only marks the widget as pressed; the first state change after it starts the
    // move, and that state stays in place until the move ends.
    auto* first = new UGraphObjectNormalState(shadow);
    shadow->ChangeState(first);
    EXPECT_TRUE(shadow->IsMoving());
    EXPECT_EQ(shadow->GetGraphObjectState(), first);
    // A second state change does not restart the move.
    shadow->ChangeState(new UGraphObjectNormalState(shadow));
    EXPECT_EQ(shadow->GetGraphObjectState(), first);
    EXPECT_TRUE(shadow->IsMoving());
    // Drops what was recorded so far, so the count below covers the release alone.
    m_pParent->Clear();
    shadow->MouseLBUp(&up);
    EXPECT_FALSE(shadow->IsMoving());
    EXPECT_FALSE(shadow->IsPressed());
    // Only the addresses are compared; the old state may be gone by now and must not be read.
    EXPECT_NE(shadow->GetGraphObjectState(), first);
    const auto ends = m_pParent->EventsOf(kDragEnd);
    ASSERT_EQ(ends.size(), 1u);
    // A drag ended by the mouse reports the widget itself, while one ended by touch reports a
    // point, as the touch drag test checks.
    EXPECT_EQ(ends[0].lParam, AsLParam(shadow));
    // The next state change starts a new move.
    shadow->ChangeState(new UGraphObjectNormalState(shadow));
    // No press came before this one: a state change is enough to start a move.
    EXPECT_TRUE(shadow->IsMoving());
}

// The press decides, not the move: the widget is moving here, yet without a press the release
// neither reports an end nor stops the move.
TEST_F(DisplayWidgetsTest, AReleaseNeverPressedDoesNothing)
{
    auto* shadow = new UShadowWidget(m_pParent.get(), 0, 10, 10, 40, 40);
    shadow->ChangeState(new UGraphObjectNormalState(shadow));
    m_pParent->Clear();
    UMessage up = Mouse(0, 25, 25);
    shadow->MouseLBUp(&up);
    m_pParent->DeliverMail();
    EXPECT_TRUE(m_pParent->m_Events.empty());
    EXPECT_TRUE(shadow->IsMoving());
}

TEST_F(DisplayWidgetsTest, TheShadowWidgetFollowsATouchDrag)
{
    // A pan is passed on whether or not the widget is moving, but an end is reported only during a
    // move. When one gesture carries both flags, the end wins and the pan is not sent.
    const struct
    {
        const char* name;
        bool moving;
        int flags;
        std::vector<std::string> script;
        bool stillMoving;
    } cases[] = {
        {"pan while moving", true, kPan, {"R 0x100208F"}, true},
        {"end while moving", true, kPan | kEnd, {"R 0x100208E"}, false},
        {"end without pan", true, kEnd, {"R 0x100208E"}, false},
        {"pan not moving", false, kPan, {"R 0x100208F"}, false},
        {"end not moving", false, kEnd, {}, false},
        {"begin only", true, kBegin, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto shadow = std::make_unique<UShadowWidget>(m_pParent.get(), 0, 10, 10, 40, 40);
        if (c.moving)
            shadow->ChangeState(new UGraphObjectNormalState(shadow.get()));
        // Comes after the state change, so the script holds only what the gesture itself causes.
        m_pParent->Clear();
        UGestureInfo info = Gesture(c.flags, 1, 2, -3, 7);
        UMessage msg = GestureMsg(info);
        shadow->TPGesture(&msg);
        EXPECT_EQ(m_pParent->Script(), c.script);
        EXPECT_EQ(shadow->IsMoving(), c.stillMoving);
        // The gesture ends at (-3, 7): -3 as 16 bits is 0xFFFD in the low half and 7 is the high
        // half, which gives 0x0007FFFD.
        if (!c.script.empty() && c.script[0] == "R 0x100208E")
        {
            // The current point, 16-bit x low and 16-bit y high.
            EXPECT_EQ(m_pParent->m_Events[0].lParam, 0x0007FFFDLL);
        }
        if (!c.script.empty() && c.script[0] == "R 0x100208F")
        {
            // The message carries the address of the caller's own gesture info, so a receiver can
            // use it only while that info is alive.
            EXPECT_EQ(m_pParent->m_Events[0].lParam, AsLParam(&info));
        }
    }
}

namespace
{
// Turns of the handle at (0, 0): its centre is (150, 150).
UPoint OnCircle(double degrees, double radius = 100)
{
    // Angle 0 points right and y grows downward, so 90 degrees is the point (150, 250), below the
    // centre. Rounding to whole pixels shifts a direction by less than half a degree at radius
    // 100.
    const double a = degrees * kPi / 180;
    return UPoint(static_cast<int16_t>(std::lround(150 + radius * std::cos(a))),
                  static_cast<int16_t>(std::lround(150 + radius * std::sin(a))));
}

// Sends one gesture step straight to the handle. A step with kBegin picks the mode by its starting
// point: in the centre the handle moves, outside it turns. Later steps keep that mode until kEnd.
void Pan(UGraphObject& handle, int flags, const UPoint& from, const UPoint& to)
{
    UGestureInfo info = Gesture(flags, from.GetX(), from.GetY(), to.GetX(), to.GetY());
    UMessage msg = GestureMsg(info);
    handle.TPGesture(&msg);
}

int DegreesOf(float radians)
{
    // Rounds instead of cutting, since a float angle can lie just below the whole degree it stands
    // for.
    return static_cast<int>(std::lround(radians * 180 / kPi));
}
} // namespace

class LocationHandleTest : public DisplayWidgetsTest
{
protected:
    std::unique_ptr<ULocationRotationWidget> Make(int step, int centre = 40, int x = 0, int y = 0, int angle = 0)
    {
        // There is no parent, so x and y are absolute. The handle is 300 by 300 whatever the
        // centre size, which puts its middle at (x + 150, y + 150).
        return std::make_unique<ULocationRotationWidget>(nullptr, 0, x, y, kTargetId, step, centre, angle);
    }
    // Has to exist before a handle reports anything; as a member it also outlives the handles,
    // which are locals of the tests.
    DisplayTarget m_Target;
};

TEST_F(LocationHandleTest, TurnsGoInWholeStepsAndKeepTheRest)
{
    auto handle = Make(15);
    EXPECT_EQ(handle->GetWidth(), 300);
    EXPECT_EQ(handle->GetHeight(), 300);
    Pan(*handle, kPan | kBegin, OnCircle(0), OnCircle(0));
    EXPECT_TRUE(handle->IsRotating());
    // The rest is carried from step to step with a step of 15. After 10, another 10 makes 20: one
    // step, rest 5. Then 5 - 10 = -5 gives no step; -5 - 20 = -25 gives one step back, rest -10;
    // and -10 - 20 = -30 gives two steps back, ending at -30.
    const struct
    {
        double from, to;
        int remainder;
        int angle;
    } steps[] = {{0, 10, 10, 0}, {10, 20, 5, 15}, {20, 10, -5, 15}, {100, 80, -10, 0}, {80, 60, 0, -30}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.to);
        // Only the two points of a gesture count: the jump from 10 to 100 degrees between the
        // third and fourth step adds no turn.
        Pan(*handle, kPan, OnCircle(s.from), OnCircle(s.to));
        EXPECT_EQ(handle->GetAngleRemainder(), s.remainder);
        EXPECT_EQ(DegreesOf(handle->GetAngle()), s.angle);
    }
    EXPECT_TRUE(m_Target.m_Got.empty());
    Pan(*handle, kPan | kEnd, OnCircle(60), OnCircle(60));
    EXPECT_FALSE(handle->IsRotating());
}

TEST_F(LocationHandleTest, TurnsInEveryQuadrantMatchTheDirectionDifference)
{
    // Pairs of directions in each quadrant and across the axes, at least 3
    // degrees apart, and points off the circle.
    std::vector<std::pair<UPoint, UPoint>> turns;
    // The pairs across an axis catch wrong wrapping: 170 to 190 must be a turn of 20, not -340,
    // and -20 to 30 passes through 0.
    const double pairs[][2] = {{5, 40},    {40, 5},     {95, 170},  {170, 95},  {190, 260}, {260, 190},
                               {280, 355}, {355, 280},  {-20, 30},  {30, -20},  {80, 100},  {100, 80},
                               {170, 190}, {260, 280},  {0, 3},     {90, 87},   {45, 135},  {225, 315}};
    for (const auto& p : pairs)
        turns.emplace_back(OnCircle(p[0]), OnCircle(p[1]));
    // Straight above or below the centre the x difference is 0, where a slope of y over x would
    // divide by zero.
    turns.emplace_back(UPoint(150, 40), UPoint(200, 60));  // from straight above
    turns.emplace_back(UPoint(150, 260), UPoint(120, 230)); // from straight below
    turns.emplace_back(UPoint(230, 150), UPoint(150, 20));
    turns.emplace_back(UPoint(30, 170), UPoint(60, 290));

    // The centre comes first, then one "fromX,fromY,toX,toY" argument per turn. The script prints
    // one whole number per turn in the same order, so the loop below must walk the list the same
    // way.
    std::vector<std::string> args{"/usr/bin/python3", GuiFixture("displaywidgets/turn_ref.py"), "150", "150"};
    for (const auto& [from, to] : turns)
        args.push_back(std::to_string(from.GetX()) + "," + std::to_string(from.GetY()) + "," +
                       std::to_string(to.GetX()) + "," + std::to_string(to.GetY()));
    std::string out;
    ASSERT_EQ(RunProgram(args, out), 0);
    std::istringstream expected(out);
    for (const auto& [from, to] : turns)
    {
        int degrees = 0;
        ASSERT_TRUE(static_cast<bool>(expected >> degrees));
        SCOPED_TRACE(std::to_string(from.GetX()) + "," + std::to_string(from.GetY()) + " -> " +
                     std::to_string(to.GetX()) + "," + std::to_string(to.GetY()));
        ASSERT_GE(std::abs(degrees), 3);
        // A new handle for each turn keeps earlier angles out of the result, and a step of 1
        // leaves no rest. The begin at the corner (0, 0) selects turning, and its equal points add
        // no angle.
        auto handle = Make(1);
        Pan(*handle, kPan | kBegin, UPoint(0, 0), UPoint(0, 0));
        Pan(*handle, kPan, from, to);
        EXPECT_EQ(DegreesOf(handle->GetAngle()), degrees);
        EXPECT_EQ(handle->GetAngleRemainder(), 0);
    }
}

TEST_F(LocationHandleTest, TheLineRunsFromTheCircleOutwardAtTheAngle)
{
    for (int start : {0, 30, 90, 135, 200, -60})
    {
        SCOPED_TRACE(start);
        auto handle = Make(15, 41, 20, 30, start);
        UPoint inner;
        UPoint outer;
        handle->GetLineEnds(inner, outer);
        // Rounded to float on purpose, since cutting to whole pixels magnifies tiny differences.
        // At 90 degrees the float lies just above a right angle, so 170 + 28 * cos falls just
        // under 170 and is cut to 169; the unrounded value would give 170.
        const double angle = static_cast<float>(start * kPi / 180);
        const int cx = 170;
        const int cy = 180;
        // Half the centre size, 41 / 2 = 20, times 1.414 is cut to 28. Unturned, the line thus
        // runs from x 198 to x 278 on the row y 180.
        const int a = static_cast<int>(20 * 1.414);
        // The rotation formula with both terms, the points on the centre's
        // row before turning.
        auto turned = [&](int x, int y) {
            return UPoint(static_cast<int16_t>((x - cx) * std::cos(angle) - (y - cy) * std::sin(angle) + cx),
                          static_cast<int16_t>((y - cy) * std::cos(angle) + (x - cx) * std::sin(angle) + cy));
        };
        EXPECT_EQ(inner, turned(cx + a, cy));
        EXPECT_EQ(outer, turned(cx + a + 80, cy));
        ASSERT_GT(handle->Length(), 0);
        bool hasInner = false;
        bool hasOuter = false;
        for (int i = 0; i < handle->Length(); ++i)
        {
            // The handle is also a list of points; both line ends must be in it, at whatever
            // index.
            hasInner = hasInner || (*handle)[i] == inner;
            hasOuter = hasOuter || (*handle)[i] == outer;
        }
        EXPECT_TRUE(hasInner);
        EXPECT_TRUE(hasOuter);
    }
}

TEST_F(LocationHandleTest, ATapIsReportedOnlyWithoutAMove)
{
    auto handle = Make(15);
    // Press and release are given null, so the handle must manage both without reading a message.
    handle->MouseLBDown(nullptr);
    handle->MouseLBUp(nullptr);
    ASSERT_EQ(m_Target.m_Got.size(), 1u);
    EXPECT_EQ(m_Target.m_Got[0].first, kTapped);
    m_Target.m_Got.clear();

    handle->MouseLBDown(nullptr);
    Pan(*handle, kPan | kBegin, UPoint(150, 150), UPoint(150, 150));
    Pan(*handle, kPan, UPoint(150, 150), UPoint(160, 145));
    Pan(*handle, kPan, UPoint(160, 145), UPoint(157, 150));
    handle->MouseLBUp(nullptr);
    ASSERT_EQ(m_Target.m_Got.size(), 2u);
    // The low 16 bits hold the x step and the high 16 the y step. The -3 below is masked, as its
    // sign bits would otherwise overwrite the y half.
    EXPECT_EQ(m_Target.m_Got[0], std::make_pair(kMoved, static_cast<long long>((-5 << 16) | 10)));
    EXPECT_EQ(m_Target.m_Got[1], std::make_pair(kMoved, static_cast<long long>((5 << 16) | (-3 & 0xFFFF))));
    const UPoint* at = handle->GetPosi();
    // The steps add up to 10 - 3 = 7 and -5 + 5 = 0. With no move area set, nothing stops the
    // handle at y -5 in between.
    EXPECT_EQ(at->GetX(), 7);
    EXPECT_EQ(at->GetY(), 0);
    // A release without a press reports nothing.
    m_Target.m_Got.clear();
    handle->MouseLBUp(nullptr);
    EXPECT_TRUE(m_Target.m_Got.empty());
}

TEST_F(LocationHandleTest, MovesStayInsideTheMoveArea)
{
    auto handle = Make(15, 40, 50, 50);
    handle->LimitMoveArea(URect(0, 0, 500, 400));
    // A pan that begins in the centre moves the handle even when it leaves
    // the circle; the right edge stops it at right - 300.
    Pan(*handle, kPan | kBegin, UPoint(200, 200), UPoint(200, 200));
    EXPECT_FALSE(handle->IsRotating());
    Pan(*handle, kPan, UPoint(200, 200), UPoint(400, 210));
    // The pan asks for x 50 + 200 = 250 but the limit is 500 - 300 = 200. The message therefore
    // reports the 150 really moved, not the 200 asked for, along with the full 10 in y.
    EXPECT_EQ(handle->GetPosi()->GetX(), 200);
    EXPECT_EQ(handle->GetPosi()->GetY(), 60);
    ASSERT_EQ(m_Target.m_Got.size(), 1u);
    EXPECT_EQ(m_Target.m_Got[0].second, static_cast<long long>((10 << 16) | 150));
    Pan(*handle, kPan, UPoint(400, 210), UPoint(100, -300));
    // 200 - 300 and 60 - 510 both fall below the area, so the left and top edges hold the handle
    // at 0.
    EXPECT_EQ(handle->GetPosi()->GetX(), 0);
    EXPECT_EQ(handle->GetPosi()->GetY(), 0);
    // A further value skips the move; the same point is no move.
    m_Target.m_Got.clear();
    UGestureInfo info = Gesture(kPan, 0, 0, 50, 50);
    info.Value1 = 1;
    handle->OnGesturePan(&info);
    Pan(*handle, kPan, UPoint(30, 30), UPoint(30, 30));
    EXPECT_TRUE(m_Target.m_Got.empty());
    EXPECT_EQ(handle->GetPosi()->GetX(), 0);

    // A smaller area is reported and kept; the handle is put inside it.
    ScopedAssertRecorder asserts;
    // The area is 200 by 200 for a handle of 300 by 300. The right edge would ask for x 210 - 300
    // = -90, so the left and top edges win and the handle ends at (10, 20).
    handle->LimitMoveArea(URect(10, 20, 210, 220));
    ASSERT_EQ(asserts.Count(), 1u);
    // The text of the checked expression is compared as written, so rewording that check breaks
    // this line.
    EXPECT_EQ(asserts.Reported()[0], "move_area.Width() >= GetWidth() && move_area.Height() >= GetHeight()");
    EXPECT_EQ(handle->GetMoveArea().Right(), 210);
    EXPECT_EQ(handle->GetPosi()->GetX(), 10);
    EXPECT_EQ(handle->GetPosi()->GetY(), 20);
}

TEST_F(LocationHandleTest, AHiddenHandleTakesNoGesture)
{
    auto handle = Make(15, 40, 0, 0);
    // The point lies in the centre, where a pan would otherwise move the handle, so its place is
    // not why the gesture is refused.
    UGestureInfo centre = Gesture(kPan | kBegin, 160, 160, 160, 160);
    EXPECT_FALSE(handle->CanProcessGesture(&centre));
    const UPoint focus = handle->GetFocusPos();
    EXPECT_EQ(focus, UPoint(150, 150));
}
