#include "UAppLayer.h"
#include "UChildMessage.h"
#include "UMessage.h"
#include "USysLayer.h"
#include "USystemTip.h"
#include "UTopmostLayer.h"

#include "KernelTestSupport.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
class LayerTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pScreen = std::make_unique<TestMainScreen>();
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    // A shown child bar of a layer.
    URectView* Bar(UGraphObject* layer, int id)
    {
        auto* bar = new URectView(layer, id, 0, 0, 10, 10);
        bar->Show();
        return bar;
    }

    long long Send(int id, int message, long long lParam)
    {
        return m_Sender.SendSyncMessage(id, message, 0, lParam);
    }

    // Regions take their rectangles from the pool; it outlives the screen.
    ScopedClipRectPool m_Pool{8192};
    std::unique_ptr<TestMainScreen> m_pScreen;
    UObject m_Sender{nullptr, 0};
};

// Notes the published messages of one id.
class Subscriber : public UObject
{
public:
    explicit Subscriber(int id) : UObject(nullptr, 0) { SubscribeMessage(id); }
    void HandleSyncMessage(UMessage*) override { ++count; }
    int count = 0;
};

class Receiver : public UObject
{
public:
    explicit Receiver(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override { messages.push_back(msg->Message); }
    std::vector<int> messages;
};
} // namespace

TEST_F(LayerTest, LayersLieApplicationSystemTopmostAndArePublished)
{
    UGraphObject* app = m_pScreen->GetAppLayer();
    UGraphObject* sys = m_pScreen->GetSysLayer();
    UGraphObject* top = m_pScreen->GetTopmostLayer();
    // The first child is the topmost.
    EXPECT_EQ(m_pScreen->FirstChild(), top);
    EXPECT_EQ(top->Next(), sys);
    EXPECT_EQ(sys->Next(), app);
    EXPECT_TRUE(app->IsLastSibling());

    EXPECT_EQ(static_cast<UGraphObject*>(RudevUrudev::GetAppLayer()), app);
    EXPECT_EQ(static_cast<UGraphObject*>(RudevUrudev::GetSysLayer()), sys);
    EXPECT_EQ(static_cast<UGraphObject*>(RudevUrudev::GetTopmostLayer()), top);
    EXPECT_EQ(app->GetId(), 0x100102A);
    EXPECT_EQ(sys->GetId(), 0x1001010);
    EXPECT_EQ(top->GetId(), 0x1001004);
    EXPECT_FALSE(sys->GetCanBeFocusTerminal());
    EXPECT_FALSE(top->GetCanBeFocusTerminal());
    // The system layer makes the system tip with itself.
    EXPECT_NE(dynamic_cast<USystemTip*>(sys->ChildWithId(USystemTip::Id_SystemTip)), nullptr);
}

TEST_F(LayerTest, DestroyingTheScreenClearsTheLayerPointers)
{
    m_pScreen.reset();
    EXPECT_EQ(RudevUrudev::GetAppLayer(), nullptr);
    EXPECT_EQ(RudevUrudev::GetSysLayer(), nullptr);
    EXPECT_EQ(RudevUrudev::GetTopmostLayer(), nullptr);
}

TEST_F(LayerTest, IgnoringTheMouseMakesOneShownCatcher)
{
    auto* app = static_cast<UAppLayer*>(m_pScreen->GetAppLayer());
    app->IgnoreMouse(false); // no catcher: nothing
    EXPECT_EQ(app->GetMouseCatcher(), nullptr);
    app->IgnoreMouse(true);
    UGraphGroup* catcher = app->GetMouseCatcher();
    ASSERT_NE(catcher, nullptr);
    app->IgnoreMouse(true);
    EXPECT_EQ(app->GetMouseCatcher(), catcher);
    EXPECT_EQ(app->ChildWithId(-1), catcher);
    EXPECT_TRUE(catcher->IsVisible());
    EXPECT_FALSE(catcher->GetMouseTransparent());
    app->IgnoreMouse(false);
    EXPECT_EQ(app->GetMouseCatcher(), nullptr);
    EXPECT_EQ(app->ChildWithId(-1), nullptr);
}

TEST_F(LayerTest, HidingToolBarsHidesOnlyTheLayersOwnBarsUntilShownAgain)
{
    struct Case
    {
        UGraphObject* layer;
        std::vector<int> bars;
    };
    const Case cases[] = {
        {m_pScreen->GetSysLayer(), {0x1001011, 0x1001015, 0x1001016, 0x1001019}},
        {m_pScreen->GetTopmostLayer(), {0x1001017, 0x1001021, 0x1001022}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layer->GetId());
        std::vector<URectView*> bars;
        for (int id : c.bars)
            bars.push_back(Bar(c.layer, id));
        URectView* other = Bar(c.layer, 0x1001100);

        Send(c.layer->GetId(), 0x1000043, 0);
        for (URectView* bar : bars)
        {
            EXPECT_FALSE(bar->IsVisible());
            bar->Show(); // forbidden until the layer allows it
            EXPECT_FALSE(bar->IsVisible());
        }
        EXPECT_TRUE(other->IsVisible());

        Send(c.layer->GetId(), 0x1000044, 0);
        for (URectView* bar : bars)
            EXPECT_TRUE(bar->IsVisible());
        // Absent bars are no fault.
        for (URectView* bar : bars)
            delete bar;
        Send(c.layer->GetId(), 0x1000043, 0);
        Send(c.layer->GetId(), 0x1000044, 0);
        EXPECT_TRUE(other->IsVisible());
        delete other;
    }
}

TEST_F(LayerTest, SystemLayerFindsAndDeletesChildrenById)
{
    UGraphObject* sys = m_pScreen->GetSysLayer();
    URectView* bar = Bar(sys, 0x1001200);
    EXPECT_EQ(Send(sys->GetId(), 0x100100B, 0x1001200), reinterpret_cast<intptr_t>(bar));
    EXPECT_EQ(Send(sys->GetId(), 0x100100B, 0x1001201), 0);
    Send(sys->GetId(), 0x100100A, 0x1001201); // absent: nothing
    Send(sys->GetId(), 0x100100A, 0x1001200);
    EXPECT_EQ(sys->ChildWithId(0x1001200), nullptr);
    EXPECT_EQ(Send(sys->GetId(), 0x100100B, 0x1001200), 0);
}

TEST_F(LayerTest, SystemMenuMailPublishesOnlyWhenTheCursorLeftTheMenu)
{
    UGraphObject* sys = m_pScreen->GetSysLayer();
    auto* menu = new URectView(sys, USysLayer::Id_SystemMenu, 100, 100, 50, 50);
    menu->Show();
    URectView* other = Bar(sys, 0x1001300);
    Subscriber left(USysLayer::PUB_MOUSE_LEFT_SYSTEM_MENU);
    struct Case
    {
        int child;
        int x, y;
        int published;
    };
    const Case cases[] = {
        {USysLayer::Id_SystemMenu, 120, 120, 0},
        {USysLayer::Id_SystemMenu, 149, 149, 0},
        {USysLayer::Id_SystemMenu, 150, 120, 1},
        {USysLayer::Id_SystemMenu, 10, 10, 1},
        {0x1001300, 10, 10, 0}, // any other child: dropped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.child << " " << c.x << "," << c.y);
        left.count = 0;
        m_pScreen->GetCursor()->SetPosi(c.x, c.y);
        UChildMessage mail{c.child, USysLayer::MAIL_SYSTEM_MENU_MOUSE, 0, 0, 0};
        sys->HandleChildMessage(&mail);
        EXPECT_EQ(left.count, c.published);
    }
    (void)other;
}

TEST_F(LayerTest, SystemLayerClosesTheSystemMenuOnRequest)
{
    Receiver menu(USysLayer::Id_SystemMenu);
    URectView* child = Bar(m_pScreen->GetSysLayer(), 0x1001400);
    child->RequestToParent(USysLayer::REQ_CLOSE_SYSTEM_MENU, 0);
    EXPECT_EQ(menu.messages, std::vector<int>{USysLayer::MSG_CLOSE_SYSTEM_MENU});
}
