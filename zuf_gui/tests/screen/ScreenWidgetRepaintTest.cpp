// Widgets with anti-aliased captions on the screen's repaint cycle: after
// a caption changes, the lazy repaint must leave exactly the picture of a
// second screen with the same tree that paints everything again, and both
// must show each caption blended once over its background, as the widget
// paints itself alone into a fresh picture.

#include "UColorChangableWidget.h"
#include "UColorChangableWidgetUIDel.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UUIManager.h"

#include "ScopedGuiFonts.h"
#include "ScreenOracleSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kCapW = 120;
constexpr int kCapH = 60;
constexpr unsigned kPanelBg = 0x828282;
constexpr unsigned kCaptionFg = 0xC0C0C0;

// A panel with a strip that shows the panel through it and a caption label
// that paints its own background or lets the panel's show through.
struct CaptionTree
{
    UColorChangableWidget* panel = nullptr;
    UColorChangableWidget* strip = nullptr;
    UColorChangableWidget* label = nullptr;
};

struct CaptionCase
{
    const char* name;
    bool labelSeeThrough;
    bool panelSeeThrough;
};

class ScreenWidgetRepaintTest : public ScreenOracleTest<kCapW, kCapH, CaptionTree>,
                                public ::testing::WithParamInterface<CaptionCase>
{
protected:
    void SetUp() override
    {
        ScreenOracleTest::SetUp();
        UUIManager::Instance()->RegisterUIDelegate(7, new UColorChangableWidgetUIDel());
    }
    void TearDown() override
    {
        ScreenOracleTest::TearDown();
        UUIManager::Instance()->ResetForTesting();
    }
    CaptionTree Build(UAbstractScreen& screen) override
    {
        CaptionTree t;
        // Made empty and sized once shown, as docks lay themselves out.
        t.panel = new UColorChangableWidget(screen.GetSysLayer(), -1, 4, 4, 0, 0);
        t.panel->SetBgColor(kPanelBg);
        t.panel->SetTransparentToParent(GetParam().panelSeeThrough);
        t.strip = new UColorChangableWidget(t.panel, -1, 0, 0, 0, 15);
        t.strip->SetTransparentToParent(true);
        t.label = new UColorChangableWidget(t.panel, -1, 2, 20, 70, 16);
        t.label->SetBgColor(kPanelBg);
        t.label->SetFgColor(kCaptionFg);
        t.label->SetTransparentToParent(GetParam().labelSeeThrough);
        t.label->SetTextFont(ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        t.label->SetCaption("1.5");
        t.panel->Show();
        t.panel->SetWidth(100);
        t.panel->SetHeight(40);
        t.strip->SetWidth(100);
        return t;
    }

    // What shows under the label: the panel, or through a see-through
    // panel the bare screen, which has no colour of its own.
    static unsigned Under() { return GetParam().panelSeeThrough ? 0x00000000u : 0xFF000000u | kPanelBg; }
    // The label's rectangle as the label paints it once over what shows
    // under it, into a picture of its own.
    std::vector<uint32_t> LabelAlone(UColorChangableWidget* label)
    {
        UImage image(kCapW, kCapH, nullptr, 0);
        for (int i = 0; i < kCapW * kCapH; ++i)
            image.Data()[i] = Under();
        UImageDevice device(&image);
        URegion area(label->GetBoundRect());
        UPainter painter(&device, &device, &area, label->GetPosi()->GetX(), label->GetPosi()->GetY());
        label->Paint(&painter);
        return Cut(std::vector<uint32_t>(image.Data(), image.Data() + kCapW * kCapH), label->GetBoundRect());
    }
    static std::vector<uint32_t> Cut(const std::vector<uint32_t>& pixels, const URect& r)
    {
        std::vector<uint32_t> out;
        for (int y = r.Top(); y < r.Bottom(); ++y)
            for (int x = r.Left(); x < r.Right(); ++x)
                out.push_back(pixels[static_cast<size_t>(y) * kCapW + x]);
        return out;
    }
    // Pixels of the caption colour's blend: the text was drawn at all.
    static int InkedPixels(const std::vector<uint32_t>& pixels)
    {
        int n = 0;
        for (uint32_t p : pixels)
            n += p != Under() ? 1 : 0;
        return n;
    }

    ScopedGuiFonts m_Fonts;
};
} // namespace

TEST_P(ScreenWidgetRepaintTest, ChangedCaptionRepaintsAsAForcedRepaintAndAsTheLabelAlone)
{
    MakeScreens();
    const URect label = m_LazyTree.label->GetBoundRect();
    for (const char* caption : {"1.5", "12.5", "8", "100.25"})
    {
        SCOPED_TRACE(caption);
        for (CaptionTree* t : {&m_LazyTree, &m_ForcedTree})
            t->label->SetCaption(caption);
        ASSERT_EQ(RepaintBoth(), "0 differ: ");
        const std::vector<uint32_t> alone = LabelAlone(m_LazyTree.label);
        EXPECT_GT(InkedPixels(alone), 20);
        const std::vector<uint32_t> shown = Cut(OraclePixels(*m_pForced), label);
        EXPECT_EQ(OracleDiff(shown, alone, label.Width()), "0 differ: ");
    }
}

// Forced repaints one over another show each caption blended once.
TEST_P(ScreenWidgetRepaintTest, RepeatedForcedRepaintsBlendEachCaptionOnce)
{
    MakeScreens();
    m_pForced->ForcibleRepaintSystem();
    const std::vector<uint32_t> once = OraclePixels(*m_pForced);
    m_pForced->ForcibleRepaintSystem();
    EXPECT_EQ(OracleDiff(OraclePixels(*m_pForced), once, kCapW), "0 differ: ");
    const URect label = m_ForcedTree.label->GetBoundRect();
    EXPECT_EQ(OracleDiff(Cut(once, label), LabelAlone(m_ForcedTree.label), label.Width()), "0 differ: ");
}

INSTANTIATE_TEST_SUITE_P(Captions, ScreenWidgetRepaintTest,
                         ::testing::Values(CaptionCase{"OpaqueLabel", false, false},
                                           CaptionCase{"SeeThroughLabel", true, false},
                                           CaptionCase{"SeeThroughLabelAndPanel", true, true}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });
