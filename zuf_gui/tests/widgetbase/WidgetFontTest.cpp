// The widget's text font pointer.

#include "UFontDescriptor.h"
#include "URegion.h"
#include "UWidget.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

namespace
{
class WidgetFontRepaints : public UWidget
{
public:
    WidgetFontRepaints() : UWidget(nullptr, 0, 0, 0, 60, 20) {}
    void InvalidateRegion(const URegion* r) override
    {
        ++m_Repaints;
        UWidget::InvalidateRegion(r);
    }
    int m_Repaints = 0;
};
} // namespace

// The test thread is the main task.
class WidgetFontTest : public MainTaskTest
{
};

TEST_F(WidgetFontTest, ANullFontIsReportedAndTheCurrentKept)
{
    ScopedAssertRecorder asserts;
    UFontDescriptor font;
    WidgetFontRepaints widget;
    widget.SetTextFont(&font);
    EXPECT_EQ(widget.GetTextFont(), &font);
    const int before = widget.m_Repaints;
    EXPECT_EQ(before, 1);
    widget.SetTextFont(static_cast<UFontDescriptor*>(nullptr));
    EXPECT_EQ(widget.GetTextFont(), &font);
    EXPECT_EQ(widget.m_Repaints, before);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"font"}));
}
