// The touch-pad areas and layers: their places from the layout keys and
// their settings; the custom gesture trace and the manager that makes and
// removes it.

#include "TouchPadTestSupport.h"

#include "CaptureLogOutput.h"
#include "RecordingPointExport.h"
#include "ScopedScreenSizes.h"

#include "UColorGroup.h"
#include "ULine.h"
#include "UPointFilter.h"
#include "UTouchPadFunctionArea.h"
#include "UTouchPadGestureLayer.h"
#include "UTouchPadGestureLayerMng.h"
#include "UTouchPadLocationWidgetLayer.h"
#include "UTouchPadParamArea.h"
#include "UTouchPadScreenTopLayer.h"
#include "UTouchPadShadowExtUILayer.h"
#include "UTouchPadShadowUILayer.h"
#include "UTouchPadSysLayer.h"
#include "UTouchPadTopmostLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using touchtest::TouchPadScene;

// Places each touch-pad area and layer on a simulated second screen and feeds mouse messages to
// the gesture trace. The area tests run over one table of factories and compare each object with
// the rectangle its layout keys describe. The trace tests send messages to the manager by its id;
// a button down makes a trace layer, moves add dots to it and a button up removes it. The expected
// dots come from drawing each segment alone with the layer's own pen constants. The fixtures build
// on each other, so the second screen has to stand before an area or the manager is made.
struct AreaCase
{
    const char* name;
    const char* prefix; // of the four keys; null for the whole second screen
    // Makes a new object at each call, and the caller takes ownership. The constructors get no
    // parent, so each area has to find the second screen by itself.
    std::function<UGraphObject*()> make;
};

// Each area on a rectangle of its own keys; the other prefixes get other
// values, so that a class reading the wrong keys is seen.
std::vector<AreaCase> AreaCases()
{
    // Five of the classes share the TOUCHPAD_IMAGE_OFF keys, so only the name in the failure
    // message tells them apart.
    return {
        {"function area", "TOUCHPAD_FUNCTIONAREA", [] { return new UTouchPadFunctionArea; }},
        {"parameter area", "TOUCHPAD_IMAGE_OFF", [] { return new UTouchPadParamArea; }},
        {"location widget layer", "TOUCHPAD_IMAGE_OFF", [] { return new UTouchPadLocationWidgetLayer; }},
        {"shadow layer", "TOUCHPAD_IMAGE_OFF", [] { return new UTouchPadShadowUILayer; }},
        {"extended shadow layer", "TOUCHPAD_SHADOW_EXT", [] { return new UTouchPadShadowExtUILayer; }},
        {"topmost layer", "TOUCHPAD_IMAGE_OFF", [] { return new UTouchPadTopmostLayer; }},
        {"system layer", "TOUCHPAD_IMAGE_OFF", [] { return new UTouchPadSysLayer; }},
        {"screen top layer", nullptr, [] { return new UTouchPadScreenTopLayer; }},
    };
}

struct KeyRect
{
    const char* prefix;
    int x, y, width, height;
};
// The rectangles differ in all four values, so no key can stand in for another unnoticed. The last
// is 190 wide on a screen of 180, which also shows that an area is not cut to the screen. The
// order matters too, as one test takes the image rectangle by its index, 1.
constexpr KeyRect kKeyRects[] = {
    {"TOUCHPAD_FUNCTIONAREA", 4, 70, 150, 40},
    {"TOUCHPAD_IMAGE_OFF", 12, 8, 160, 90},
    {"TOUCHPAD_SHADOW_EXT", 0, 2, 190, 100},
};
constexpr int kLayoutTouchW = 180, kLayoutTouchH = 110;

class TouchPadLayerTest : public TouchPadScene
{
protected:
    // Kept out of SetUp so that a test can also run with the keys absent.
    void SetKeys()
    {
        for (const KeyRect& k : kKeyRects)
        {
            const std::string p = k.prefix;
            keys.Set((p + "_X").c_str(), std::to_string(k.x).c_str());
            keys.Set((p + "_Y").c_str(), std::to_string(k.y).c_str());
            keys.Set((p + "_WIDTH").c_str(), std::to_string(k.width).c_str());
            keys.Set((p + "_HEIGHT").c_str(), std::to_string(k.height).c_str());
        }
    }
    // The keys give a position and a size, while URect takes two corners. TOUCHPAD_IMAGE_OFF with
    // 12, 8, 160, 90 becomes (12, 8, 172, 98). An unlisted prefix gives a default rectangle.
    static URect Expected(const char* prefix)
    {
        if (prefix == nullptr)
            return URect(0, 0, kLayoutTouchW, kLayoutTouchH);
        for (const KeyRect& k : kKeyRects)
            if (std::string(k.prefix) == prefix)
                return URect(k.x, k.y, k.x + k.width, k.y + k.height);
        return URect();
    }
    // Builds the rectangle the same way as Expected, from the position and the size, so that the
    // two can be compared directly.
    static URect Placed(UGraphObject* area)
    {
        const UPoint* p = area->GetPosi();
        return URect(p->GetX(), p->GetY(), p->GetX() + area->GetWidth(), p->GetY() + area->GetHeight());
    }

    // As a member it is constructed before SetUp runs, so screens made there already find these
    // sizes.
    ScopedScreenSizes sizes{kMainW, kMainH, kLayoutTouchW, kLayoutTouchH};
};

void ExpectAreaSettings(UGraphObject* area, UObject* parent, const AreaCase& c)
{
    EXPECT_EQ(area->Parent(), parent) << c.name;
    EXPECT_EQ(area->GetId(), -2) << c.name;
    EXPECT_TRUE(area->IsVisible()) << c.name;
    EXPECT_TRUE(area->GetMouseTransparent()) << c.name;
    EXPECT_TRUE(area->IsFocusEnabled()) << c.name;
}

TEST_F(TouchPadLayerTest, EveryAreaStandsOnTheSecondScreenAtItsOwnKeys)
{
    SetKeys();
    for (const AreaCase& c : AreaCases())
    {
        // The owner ends with the loop body, so each area is gone before the next one is made.
        std::unique_ptr<UGraphObject> area(c.make());
        EXPECT_EQ(Placed(area.get()), Expected(c.prefix)) << c.name;
        ExpectAreaSettings(area.get(), touchScreen.get(), c);
    }
}

TEST_F(TouchPadLayerTest, AbsentKeysPlaceTheAreasAtZeroWithNoSize)
{
    for (const AreaCase& c : AreaCases())
    {
        // The screen top layer takes its size from the screen and not from keys, so absent keys
        // say nothing about it.
        if (c.prefix == nullptr)
            continue;
        std::unique_ptr<UGraphObject> area(c.make());
        EXPECT_EQ(Placed(area.get()), URect(0, 0, 0, 0)) << c.name;
    }
}

TEST_F(TouchPadLayerTest, ASystemLayerUnderAGivenParentStandsAtItsOriginWithTheImageAreaSize)
{
    SetKeys();
    // The parent stands away from the screen's corner, so a position relative to the parent can be
    // told from one on the screen.
    auto* parent = new UGraphGroup(touchScreen.get(), 0, 30, 20, 150, 100);
    parent->Show();
    UTouchPadSysLayer layer(parent);
    const KeyRect& image = kKeyRects[1];
    EXPECT_EQ(layer.Parent(), parent);
    // Positions read back are those on the screen. If the layer also used the image keys for its
    // place, this would be 30 + 12 = 42.
    EXPECT_EQ(layer.GetPosi()->GetX(), 30); // (0, 0) of the parent
    EXPECT_EQ(layer.GetPosi()->GetY(), 20);
    EXPECT_EQ(layer.GetWidth(), image.width);
    EXPECT_EQ(layer.GetHeight(), image.height);
    EXPECT_TRUE(layer.IsTransparent());
    EXPECT_TRUE(layer.GetCanBeFocusTerminal());
}

TEST_F(TouchPadLayerTest, TheFunctionAreaAbsorbsOnlyTheGestureRequestsOfItsChildren)
{
    SetKeys();
    // Both messages are put on the screen's list of requests to record. The gesture request
    // missing below therefore means that the area kept it, not that the screen ignored it.
    touchScreen->noted = {UTouchPadFunctionArea::REQ_GESTURE, 0x1002099};
    UTouchPadFunctionArea area;
    auto* child = new UGraphGroup(&area, 7, 0, 0, 10, 10);
    child->RequestToParent(UTouchPadFunctionArea::REQ_GESTURE, 0);
    child->RequestToParent(0x1002099, 5);
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(touchScreen->requests.size(), 1u);
    EXPECT_EQ(touchScreen->requests[0].message, 0x1002099);
}

// --- the gesture trace ------------------------------------------------------------

// The dots of the trace's pen along one segment, as a line drawn alone
// gives them, without those off the layer.
std::vector<UPoint> SegmentDots(UPoint from, UPoint to, int width, int height)
{
    // The points are recorded instead of painted, so the result is a list in drawing order that
    // can be compared dot by dot.
    RecordingPointExport out;
    // The pen is built from the layer's own constants, so changing them moves the expected dots
    // along with the real ones.
    UPointFilter pen(UTouchPadGestureLayer::kPenSegments, UTouchPadGestureLayer::kPenLengths,
                     UTouchPadGestureLayer::kPenWidths, 1.0f);
    ULine line(from, to);
    line.SetFilter(&pen);
    line.SetCoordinate(&out, LINE_CUSTOM);
    std::vector<UPoint> inside;
    for (const UPoint& p : out.points)
        if (p.GetX() >= 0 && p.GetY() >= 0 && p.GetX() < width && p.GetY() < height)
            inside.push_back(p);
    return inside;
}

// Keeps the layer's order, so a comparison also fails when the right dots come in the wrong
// sequence.
std::vector<UPoint> TraceDots(const UTouchPadGestureLayer& layer)
{
    std::vector<UPoint> dots;
    for (int i = 0; i < layer.Length(); ++i)
        dots.push_back(layer[i]);
    return dots;
}

long long Packed(int x, int y)
{
    // The y value goes into the upper 16 bits and x into the lower: (10, 20) becomes 0x0014000A,
    // or 1310730. The casts through uint16_t keep the sign bits of a negative x out of the y half.
    return static_cast<long long>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                  static_cast<uint16_t>(x));
}

class GestureTraceTest : public TouchPadLayerTest
{
protected:
    void SetUp() override
    {
        // The manager puts itself under the second screen, so the base has to build that first.
        // TearDown goes the other way round.
        TouchPadLayerTest::SetUp();
        manager = std::make_unique<UTouchPadGestureLayerMng>();
    }
    void TearDown() override
    {
        manager.reset();
        TouchPadLayerTest::TearDown();
    }

    void Send(int message, long long lParam = 0)
    {
        // A throwaway object is enough as sender, since the manager is found by its id. The
        // message is synchronous, so its effect can be checked as soon as Send returns.
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(UTouchPadGestureLayerMng::Id_GestureLayerMng, message, 0, lParam);
    }
    void Trace(const std::vector<UPoint>& points)
    {
        // Sends moves and no button down, so each test decides whether a trace exists at that
        // time.
        for (const UPoint& p : points)
            Send(UTouchPadGestureLayerMng::MSG_MOUSE_MOVE, Packed(p.GetX(), p.GetY()));
    }
    // This name hides the base's Expected for rectangles inside the trace tests. Each segment is
    // drawn on its own, so dots at a shared corner are listed once for each segment that meets
    // there.
    std::vector<UPoint> Expected(const std::vector<std::pair<UPoint, UPoint>>& segments) const
    {
        std::vector<UPoint> all;
        for (const auto& [from, to] : segments)
        {
            const std::vector<UPoint> dots = SegmentDots(from, to, kLayoutTouchW, kLayoutTouchH);
            all.insert(all.end(), dots.begin(), dots.end());
        }
        return all;
    }
    int TraceLayers() const
    {
        int n = 0;
        // The callback captures nothing, so the counter travels through the void pointer. Counting
        // the screen's children finds a layer that the manager no longer points to.
        touchScreen->ForEach(
            [](UObjectData* child, void* count) {
                if (dynamic_cast<UTouchPadGestureLayer*>(child) != nullptr)
                    ++*static_cast<int*>(count);
            },
            &n);
        return n;
    }

    std::unique_ptr<UTouchPadGestureLayerMng> manager;
};

TEST_F(GestureTraceTest, TheManagerStandsUnderTheSecondScreenWithoutATrace)
{
    EXPECT_EQ(manager->Parent(), touchScreen.get());
    EXPECT_EQ(manager->GetId(), 0x1001020);
    EXPECT_EQ(manager->GetGestureLayer(), nullptr);
}

TEST_F(GestureTraceTest, ATraceOverTheWholeSecondScreenHoldsTheDotsOfItsSegmentsDrawnAlone)
{
    UColorGroup colours;
    // The colour has to be in place before the button down, because the layer is made at that
    // message and PenColor is read from it afterwards.
    colours.SetSysColor(UString("COLOR_CHAR_DARK"), 0xFF204060u);
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(&colours);
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN);
    UTouchPadGestureLayer* layer = manager->GetGestureLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Parent(), touchScreen.get());
    EXPECT_EQ(layer->GetId(), -1);
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_TRUE(layer->GetMouseTransparent());
    EXPECT_EQ(layer->GetWidth(), kLayoutTouchW);
    EXPECT_EQ(layer->GetHeight(), kLayoutTouchH);
    EXPECT_EQ(layer->PenColor(), 0xFF204060u);
    RudevUrudev::SetSysColorGroup(saved);

    // Four points give three segments. The last one ends two pixels from the far corner, so the
    // edge of the layer is part of the comparison.
    Trace({UPoint(10, 20), UPoint(60, 45), UPoint(30, 80), UPoint(178, 108)});
    // Guards the comparison below, which would also hold if both lists were empty.
    EXPECT_GT(layer->Length(), 100);
    EXPECT_EQ(TraceDots(*layer), Expected({{UPoint(10, 20), UPoint(60, 45)},
                                           {UPoint(60, 45), UPoint(30, 80)},
                                           {UPoint(30, 80), UPoint(178, 108)}}));
    EXPECT_EQ(layer->GetLastX(), 178);
    EXPECT_EQ(layer->GetLastY(), 108);
}

TEST_F(GestureTraceTest, AFirstPointAtZeroStartsNothing)
{
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN);
    // A last point of (0, 0) counts as "no point yet". The move to (20, 20) thus becomes the
    // start, and the first line drawn goes from there to (50, 30).
    Trace({UPoint(0, 0), UPoint(20, 20), UPoint(50, 30)});
    EXPECT_EQ(TraceDots(*manager->GetGestureLayer()), Expected({{UPoint(20, 20), UPoint(50, 30)}}));
}

TEST_F(GestureTraceTest, ATracePassingThroughZeroStartsANewSegmentAfterIt)
{
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN);
    // The line into (0, 0) is still drawn, but after it the last point reads as unset. (40, 10)
    // then starts anew, and no line joins the two.
    Trace({UPoint(30, 30), UPoint(0, 0), UPoint(40, 10), UPoint(60, 20)});
    EXPECT_EQ(TraceDots(*manager->GetGestureLayer()),
              Expected({{UPoint(30, 30), UPoint(0, 0)}, {UPoint(40, 10), UPoint(60, 20)}}));
}

TEST_F(GestureTraceTest, TheLayerItselfTakesThePointOfAMouseMove)
{
    UTouchPadGestureLayer layer(touchScreen.get(), 5, 0, 0, kLayoutTouchW, kLayoutTouchH);
    EXPECT_TRUE(layer.IsVisible());
    for (const UPoint& p : {UPoint(15, 90), UPoint(100, 12)})
    {
        UMessage move{};
        move.Message = UTouchPadGestureLayerMng::MSG_MOUSE_MOVE;
        move.LParam = Packed(p.GetX(), p.GetY());
        // Without a manager or a button down, the first move sets the start and the second draws
        // the segment.
        layer.MouseMove(&move);
    }
    EXPECT_EQ(TraceDots(layer), Expected({{UPoint(15, 90), UPoint(100, 12)}}));
}

TEST_F(GestureTraceTest, ASecondButtonDownReplacesTheTraceWithAFreshOne)
{
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN);
    Trace({UPoint(10, 10), UPoint(40, 40)});
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN);
    // Counts the layers on the screen too, since a new pointer in the manager would not show that
    // the old layer is gone.
    EXPECT_EQ(TraceLayers(), 1);
    ASSERT_NE(manager->GetGestureLayer(), nullptr);
    EXPECT_EQ(manager->GetGestureLayer()->Length(), 0);
    // The last point is back at zero, so the next move starts a line instead of joining on to the
    // old trace.
    EXPECT_EQ(manager->GetGestureLayer()->GetLastX(), 0);
}

TEST_F(GestureTraceTest, TheButtonUpRemovesTheTraceAndMovesWithoutATraceDrawNothing)
{
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN);
    Trace({UPoint(10, 10), UPoint(40, 40)});
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_UP);
    EXPECT_EQ(manager->GetGestureLayer(), nullptr);
    EXPECT_EQ(TraceLayers(), 0);
    // Moves alone must not bring a layer into being; that takes a button down.
    Trace({UPoint(50, 50), UPoint(60, 60)});
    EXPECT_EQ(TraceLayers(), 0);
}

TEST_F(GestureTraceTest, TheStartAndEveryEndAreLogged)
{
    struct Step
    {
        int message;
        const char* line; // null: nothing logged
    };
    // The order of the rows matters, because each message meets the state left by the one before.
    // The last row arrives when the button up has already removed the trace, and is logged all the
    // same.
    const Step steps[] = {
        {UTouchPadGestureLayerMng::MSG_MOUSE_LB_UP, "Custom Gesture End"}, // no trace: still logged
        {UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN, "Custom Gesture Start"},
        {UTouchPadGestureLayerMng::MSG_GESTURE_IGNORED_1, nullptr},
        {UTouchPadGestureLayerMng::MSG_GESTURE_IGNORED_2, nullptr},
        {UTouchPadGestureLayerMng::MSG_MOUSE_LB_UP, "Custom Gesture End"},
        {UTouchPadGestureLayerMng::MSG_GESTURE_END, "Custom Gesture End"},
    };
    for (const Step& step : steps)
    {
        // A fresh capture for each step, so a line can't be counted for the wrong message.
        ScopedCaptureLog log;
        Send(step.message);
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.zuf.gui");
        if (step.line == nullptr)
        {
            EXPECT_TRUE(lines.empty()) << std::hex << step.message;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << std::hex << step.message;
        EXPECT_EQ(lines[0].level, "Debug");
        EXPECT_EQ(lines[0].text, step.line);
    }
    // The ignored messages leave the trace alone.
    Send(UTouchPadGestureLayerMng::MSG_MOUSE_LB_DOWN);
    Send(UTouchPadGestureLayerMng::MSG_GESTURE_IGNORED_1);
    // The end message is logged like a button up, yet it leaves the layer in place.
    Send(UTouchPadGestureLayerMng::MSG_GESTURE_END);
    EXPECT_NE(manager->GetGestureLayer(), nullptr);
}
} // namespace
