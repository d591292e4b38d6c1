// A page control and a tab widget painted as the screen paints them (each
// object through its delegate, inside its clip region) equal, at every tab's
// rectangle, the tab's delegate painting the tab alone at that rectangle.

#include "UGraphObjectCapture.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPageAndTab.h"
#include "UPageCtrl.h"
#include "UPageCtrlUIDel.h"
#include "UPageTab.h"
#include "UPageTabUIDel.h"
#include "UPageUIDel.h"
#include "UPainter.h"
#include "UTabBar.h"
#include "UTabWidget.h"
#include "UUIManager.h"

#include "DelegateOracle.h"
#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class PagesSceneTest : public PagesTest
{
protected:
    void SetUp() override
    {
        // The skin's region pool must outlive the screen made below.
        m_pSkin = std::make_unique<DelegateSkinScope>();
        PagesTest::SetUp();
        // No widening: neighbouring tabs do not overlap, so each shows whole.
        m_pSkin->Keys().Set("ZUF_ActiveTabWiden", "0");
        // The pages start below the tallest tab (the active one, 24 + 2 x 3):
        // a page in front of a tab row would cover the tabs' lowest rows.
        m_pSkin->Keys().Set("ZUF_ActiveTabHeighten", "3");
        m_pSkin->Keys().Set("ZUF_ActiveTabHeightChangged", "-3");
        m_pSkin->Keys().Set("ZUF_HORIZONTAL_TAB_HEIGHT", "24");
        m_pSkin->Keys().Set("MinTabWidth", "20");
        m_pSkin->Keys().Set("ZUF_MinHorizonalTabWidth", "8");
        UUIManager::Instance()->RegisterUIDelegate(27, new UPageTabUIDel);
        UUIManager::Instance()->RegisterUIDelegate(42, new UPageCtrlUIDel);
        UUIManager::Instance()->RegisterUIDelegate(49, new UPageUIDel);
    }
    void TearDown() override
    {
        PagesTest::TearDown();
        m_pSkin.reset();
    }
    UPageTab* SceneTab(const char* caption, OrientationMode mode = Orientation_North)
    {
        auto* tab = new UPageTab(caption, mode);
        tab->SetTextFont(m_pSkin->Font());
        tab->SetTransparentToParent(false);
        return tab;
    }
    // The tabs' pixels in the painting of the object's subtree against
    // their delegate painting each tab alone at its rectangle.
    void ExpectTabsAsTheirDelegatePaintsThem(UGraphObject* scene, const std::vector<UPageTab*>& tabs,
                                             const std::string& name)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<UImage> painted(UGraphObjectCapture(scene).SaveImg(IMG_RGB_OPAQUE, true, false));
        ASSERT_NE(painted, nullptr);
        const int sx = scene->GetPosi()->GetX(), sy = scene->GetPosi()->GetY();
        int shown = 0;
        for (size_t i = 0; i < tabs.size(); ++i)
        {
            UPageTab* tab = tabs[i];
            if (!tab->IsVisible())
                continue;
            ++shown;
            // The tab's rectangle, less the rounded corners its shape cuts off.
            const URect rect = DelegateOracleRect(*tab);
            const URegion shape = tab->GetClipRegion();
            EXPECT_TRUE(shape.GetBoundRect() == rect) << "tab " << i << " shows whole";
            UImage alone(m_pScreen->GetWidth(), m_pScreen->GetHeight(), nullptr, 0);
            UImageDevice device(&alone);
            URegion region(shape);
            UPainter painter(&device, &device, &region, static_cast<short>(rect.Left()),
                             static_cast<short>(rect.Top()));
            UPageTabUIDel del;
            del.Paint(&painter, tab);
            int differ = 0, drawn = 0;
            for (int y = rect.Top(); y < rect.Bottom(); ++y)
            {
                for (int x = rect.Left(); x < rect.Right(); ++x)
                {
                    if (!shape.PtInRegion(x, y))
                        continue;
                    const uint32_t want = alone.Data()[y * alone.Width() + x];
                    const uint32_t got = painted->Data()[(y - sy) * painted->Width() + (x - sx)];
                    differ += (want | 0xFF000000u) != (got | 0xFF000000u) ? 1 : 0;
                    drawn += want != 0 ? 1 : 0;
                }
            }
            EXPECT_EQ(differ, 0) << "tab " << i << " at " << rect.Left() << "," << rect.Top();
            EXPECT_GT(drawn, rect.Width() * rect.Height() / 2) << "the delegate paints the tab " << i;
        }
        EXPECT_EQ(shown, static_cast<int>(tabs.size())) << "every tab of the scene is shown";
    }

    std::unique_ptr<DelegateSkinScope> m_pSkin;
};
} // namespace

TEST_F(PagesSceneTest, APageControlRowPaintsEachTabAsItsDelegate)
{
    auto* ctrl = new UPageCtrl(m_pScreen.get(), 5, 20, 30, 420, 200, &m_Factory, Orientation_North);
    ctrl->Show();
    std::vector<UPageTab*> tabs;
    for (const char* caption : {"Patient", "Measure", "Report"})
    {
        tabs.push_back(SceneTab(caption));
        ctrl->AddPage(Page(caption), tabs.back(), -1);
    }
    ctrl->SetActivePage((*ctrl->GetPageAndTabList())[1]->GetPage());
    ExpectTabsAsTheirDelegatePaintsThem(ctrl, tabs, "page control");
    delete ctrl;
}

TEST_F(PagesSceneTest, ATabWidgetRowPaintsEachTabAsItsDelegate)
{
    auto* widget = new UTabWidget(m_pScreen.get(), 7, 30, 20, 400, 240, &m_Factory);
    widget->InitTabWidget();
    widget->SetTabPagePanelPosi(0, 40);
    widget->Show();
    std::vector<UPageTab*> tabs;
    for (const char* caption : {"Study", "Images", "Notes"})
    {
        tabs.push_back(SceneTab(caption));
        widget->AddPage(Page(caption), tabs.back(), -1);
    }
    widget->SetActivePage(widget->GetPageAndTabList()->back().GetPage());
    ExpectTabsAsTheirDelegatePaintsThem(widget, tabs, "tab widget");
    delete widget;
}
