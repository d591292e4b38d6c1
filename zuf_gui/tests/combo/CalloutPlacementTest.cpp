// Where a callout box stands beside the widget it points at, on a 640 x 480
// screen: below, above, at either side with the 6-pixel clamps, without room
// and without a centre widget.

#include "ComboTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UNormalAutoCalPosiStrategy.h"
#include "URect.h"
#include "UWidget.h"

#include <gtest/gtest.h>

namespace
{
struct PlacementCase
{
    const char* name;
    int cx, cy, cw, ch;
    int bw, bh;
    int left, top;
    bool noRoom;
};
} // namespace

class CalloutPlacementTest : public ComboTest
{
};

TEST_F(CalloutPlacementTest, TheBoxStandsBelowAboveOrBesideItsCentreWidget)
{
    const PlacementCase cases[] = {
        {"below, centred", 100, 60, 120, 28, 200, 100, 60, 88, false},
        {"below, kept off the left edge", 10, 60, 40, 28, 200, 100, 0, 88, false},
        // A box wider than its centre widget stays within the right edge.
        {"below, kept off the right edge", 580, 60, 50, 28, 200, 100, 440, 88, false},
        {"below, exactly to the bottom", 100, 352, 120, 28, 200, 100, 60, 380, false},
        {"above", 100, 400, 120, 28, 200, 100, 60, 300, false},
        {"above, kept off the right edge", 600, 400, 30, 28, 100, 100, 540, 300, false},
        {"right, centred vertically", 100, 200, 120, 40, 150, 300, 220, 70, false},
        {"right, 6 from the top", 100, 50, 120, 40, 150, 450, 220, 6, false},
        {"right, 6 from the bottom", 100, 400, 120, 40, 150, 450, 220, 24, false},
        {"left when the right is narrow", 550, 200, 60, 40, 150, 300, 400, 70, false},
        {"no room on any side", 100, 200, 440, 40, 150, 300, 0, 0, true},
    };
    UNormalAutoCalPosiStrategy strategy;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        UWidget centre(m_pParent, 0, static_cast<short>(c.cx), static_cast<short>(c.cy), static_cast<short>(c.cw),
                       static_cast<short>(c.ch));
        // Only the box's size counts, not where it stood.
        const URect placed = strategy.CalPosi(&centre, URect(33, 44, 33 + c.bw, 44 + c.bh));
        EXPECT_EQ(placed, URect(c.left, c.top, c.left + c.bw, c.top + c.bh));
        if (c.noRoom)
        {
            ASSERT_EQ(asserts.Count(), 1u);
            EXPECT_EQ(asserts.Reported()[0], "false");
        }
        else
        {
            EXPECT_EQ(asserts.Count(), 0u);
        }
    }
}

TEST_F(CalloutPlacementTest, WithoutACentreWidgetTheBoxKeepsItsPlace)
{
    UNormalAutoCalPosiStrategy strategy;
    const URect box(-20, 470, 180, 570);
    EXPECT_EQ(strategy.CalPosi(nullptr, box), box);
}
