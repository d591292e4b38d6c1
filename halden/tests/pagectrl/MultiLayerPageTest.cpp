// The multi-layer page and the multi-page widget: layers built on demand,
// the packed layer parameter, a reset by an index out of range and the
// layer built again afterwards, stepping through the layers of the active
// page, the layer questions, the layer buttons and the page chosen by its
// tab's library index.

#include "ULibIndexPageTab.h"
#include "UMultiLayerPage.h"
#include "UMultiPageWidget.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include "UButton.h"
#include "UMessage.h"
#include "UPageAndTab.h"
#include "UPageCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A widget that notes its end.
class NotedWidget : public UWidget
{
public:
    NotedWidget(UObject* parent, int* gone) : UWidget(parent, 0, 0, 0, 10, 10), m_pGone(gone) {}
    ~NotedWidget() override { ++*m_pGone; }

private:
    int* m_pGone;
};

// Its layer n holds n + 1 widgets; the widgets of the previous layer go.
class CountingLayerPage : public UMultiLayerPage
{
public:
    CountingLayerPage(int layers, int* gone) : UMultiLayerPage(0), m_pGone(gone) { m_nUpLimt = layers; }
    std::vector<int> built;
    size_t WidgetCount() const { return m_LayerWidgets.size(); }
    bool AllShown() const
    {
        for (UGraphObject* widget : m_LayerWidgets)
            if (!widget->GetCanBeVisible())
                return false;
        return true;
    }
    int Param() const { return GetDisplayPageParam(); }

protected:
    void CreateLayer(int layer) override
    {
        built.push_back(layer);
        for (UGraphObject* old : m_LayerWidgets)
            delete old;
        m_LayerWidgets.clear();
        for (int i = 0; i <= layer; ++i)
            m_LayerWidgets.push_back(new NotedWidget(this, m_pGone));
    }

private:
    int* m_pGone;
};

// A multi-page widget whose subclass part sets up the page control with
// pages of the given layer counts, their tabs carrying library indexes 70,
// 71, ..., and the two buttons.
class TestMultiPageWidget : public UMultiPageWidget
{
public:
    TestMultiPageWidget(UGraphObject* parent, const std::vector<int>& layers, int* gone)
        : UMultiPageWidget(parent, 0, 0, 0, 200, 120)
    {
        m_pMultiPageCtrl = new UPageCtrl(this, 0, 0, 0, 200, 100);
        for (size_t i = 0; i < layers.size(); ++i)
        {
            auto* page = new CountingLayerPage(layers[i], gone);
            auto* tab = new ULibIndexPageTab(("L" + std::to_string(i)).c_str(), 70 + static_cast<int>(i));
            m_pMultiPageCtrl->AddPage(page, tab);
            pages.push_back(page);
        }
        m_pPreButton = new UButton(this, 0, 0, 100, 40, 20);
        m_pNextButton = new UButton(this, 0, 160, 100, 40, 20);
    }
    void LayerMessage(UMessage* msg) { OnLayerChangeMsg(msg); }
    void DropButtons()
    {
        delete m_pPreButton;
        m_pPreButton = nullptr;
    }
    void HideTabs() { HidePageTab(); }
    int Param() const { return GetDisplayPageParam(); }
    UPageCtrl* Ctrl() const { return m_pMultiPageCtrl; }
    UButton* Pre() const { return m_pPreButton; }
    UButton* Next() const { return m_pNextButton; }
    std::vector<CountingLayerPage*> pages;
};

class MultiLayerPageTest : public touchtest::TouchPadScene
{
protected:
    int gone = 0;
};
} // namespace

// A layer is built once and shown; showing it again builds nothing; the
// parameter packs layer n + 1 of m.
TEST_F(MultiLayerPageTest, LayersAreBuiltOnDemand)
{
    CountingLayerPage page(3, &gone);
    EXPECT_EQ(page.GetCurPage(), -1);
    EXPECT_EQ(page.Param(), 3);
    page.ShowLayer(0);
    EXPECT_EQ(page.Param(), 0x10003);
    page.ShowLayer(0);
    EXPECT_EQ(page.built, (std::vector<int>{0}));
    page.ShowLayer(2);
    EXPECT_EQ(page.built, (std::vector<int>{0, 2}));
    EXPECT_EQ(page.GetCurPage(), 2);
    EXPECT_EQ(page.WidgetCount(), 3u);
    EXPECT_TRUE(page.AllShown());
    EXPECT_EQ(page.Param(), 0x30003);
    EXPECT_EQ(gone, 1);
}

// An index out of range deletes the layer's widgets and keeps the index;
// showing that index afterwards builds the layer again.
TEST_F(MultiLayerPageTest, ResetKeepsTheIndexAndTheLayerBuildsAgain)
{
    for (int outside : {-1, 3})
    {
        SCOPED_TRACE(outside);
        gone = 0;
        CountingLayerPage page(3, &gone);
        page.ShowLayer(1);
        ASSERT_EQ(page.WidgetCount(), 2u);
        page.ShowLayer(outside);
        EXPECT_EQ(gone, 2);
        EXPECT_EQ(page.WidgetCount(), 0u);
        EXPECT_EQ(page.GetCurPage(), 1);
        EXPECT_EQ(page.FirstChild(), nullptr);
        page.ShowLayer(1);
        EXPECT_EQ(page.built, (std::vector<int>{1, 1}));
        EXPECT_EQ(page.WidgetCount(), 2u);
        EXPECT_TRUE(page.AllShown());
    }
}

// At layer 2 of 3 there is no next layer; the previous one is shown and
// its index answered; at 0 there is no previous one.
TEST_F(MultiLayerPageTest, StepsThroughTheLayersOfTheActivePage)
{
    TestMultiPageWidget widget(TouchAppLayer(), {3}, &gone);
    CountingLayerPage* page = widget.pages[0];
    ASSERT_EQ(widget.Ctrl()->GetActivePage(), page);
    page->ShowLayer(2);
    UMessage msg{};
    msg.Result = -7;
    EXPECT_FALSE(widget.OnCurAdd(&msg));
    EXPECT_EQ(msg.Result, -7);
    EXPECT_TRUE(widget.OnCurSub(&msg));
    EXPECT_EQ(msg.Result, 1);
    EXPECT_EQ(page->GetCurPage(), 1);
    EXPECT_TRUE(widget.OnCurSub(&msg));
    EXPECT_FALSE(widget.OnCurSub(&msg));
    EXPECT_EQ(page->GetCurPage(), 0);
    EXPECT_EQ(widget.Param(), 0x10003);
    EXPECT_TRUE(widget.OnCurAdd(&msg));
    EXPECT_EQ(msg.Result, 1);

    TestMultiPageWidget empty(TouchAppLayer(), {}, &gone);
    EXPECT_FALSE(empty.OnCurAdd(&msg));
    EXPECT_FALSE(empty.OnCurSub(&msg));
    EXPECT_EQ(empty.Param(), 0);
}

// The layer messages by their wParam.
TEST_F(MultiLayerPageTest, LayerQuestionsAndCommands)
{
    TestMultiPageWidget widget(TouchAppLayer(), {4}, &gone);
    widget.pages[0]->ShowLayer(1);
    struct Row
    {
        short wParam;
        long long result;
        int layerAfter;
    };
    const Row rows[] = {
        {9, 2, 1}, {29, 4, 1}, {30, 1, 1}, {31, 1, 1}, {2, 2, 2}, {3, 1, 1}, {5, -1, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.wParam);
        UMessage msg{};
        msg.WParam = row.wParam;
        msg.Result = -1;
        widget.LayerMessage(&msg);
        EXPECT_EQ(msg.Result, row.result);
        EXPECT_EQ(widget.pages[0]->GetCurPage(), row.layerAfter);
    }
}

// The buttons: one layer hides both; the first of three hides the
// previous one, the last the next one; without pages both go; a missing
// button is reported and skipped.
TEST_F(MultiLayerPageTest, LayerButtons)
{
    struct Row
    {
        const char* name;
        int layers;
        int layer;
        bool pre;
        bool next;
    };
    const Row rows[] = {
        {"one layer", 1, 0, false, false},
        {"first of three", 3, 0, false, true},
        {"middle of three", 3, 1, true, true},
        {"last of three", 3, 2, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestMultiPageWidget widget(TouchAppLayer(), {row.layers}, &gone);
        widget.pages[0]->ShowLayer(row.layer);
        widget.UpdatePageButtonsState();
        EXPECT_EQ(widget.Pre()->GetCanBeVisible(), row.pre);
        EXPECT_EQ(widget.Next()->GetCanBeVisible(), row.next);
    }
    TestMultiPageWidget empty(TouchAppLayer(), {}, &gone);
    empty.Pre()->SetCanBeVisible(true);
    empty.UpdatePageButtonsState();
    EXPECT_FALSE(empty.Pre()->GetCanBeVisible());
    EXPECT_FALSE(empty.Next()->GetCanBeVisible());

    TestMultiPageWidget missing(TouchAppLayer(), {3}, &gone);
    missing.pages[0]->ShowLayer(1);
    missing.DropButtons();
    ScopedAssertRecorder asserts;
    missing.UpdatePageButtonsState();
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pPreButton"}));
    EXPECT_TRUE(missing.Next()->GetCanBeVisible());
}

// A page is chosen by its tab's library index; an unknown index or the
// active one changes nothing; hidden tabs take no room.
TEST_F(MultiLayerPageTest, ActivePageByLibraryIndex)
{
    TestMultiPageWidget widget(TouchAppLayer(), {1, 2, 3}, &gone);
    ASSERT_EQ(widget.Ctrl()->GetActivePage(), widget.pages[0]);
    widget.ActivePage(72, 0);
    EXPECT_EQ(widget.Ctrl()->GetActivePage(), widget.pages[2]);
    widget.ActivePage(99, 0);
    EXPECT_EQ(widget.Ctrl()->GetActivePage(), widget.pages[2]);
    widget.ActivePage(72, 0);
    EXPECT_EQ(widget.Ctrl()->GetActivePage(), widget.pages[2]);
    widget.ActivePage(71, 0);
    EXPECT_EQ(widget.Ctrl()->GetActivePage(), widget.pages[1]);
    widget.HideTabs();
    for (UPageAndTab* pair : *widget.Ctrl()->GetPageAndTabList())
    {
        EXPECT_EQ(pair->GetTab()->GetWidth(), 0);
        EXPECT_EQ(pair->GetTab()->GetHeight(), 0);
    }
    EXPECT_TRUE(widget.GetNeed3DHLine());
    widget.SetNeed3DHLine(false);
    EXPECT_FALSE(widget.GetNeed3DHLine());
}
