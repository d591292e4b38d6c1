// From a layout file to buttons: the zone's fixed controls become preset
// infos on their slots, the way an application's binder makes them, and
// the infos make a command button through the installed factory and a
// cycle and a spread button themselves.

#include "UAbstractTouchPadPresetWidgetFactory.h"
#include "UAbstractTouchPadPresetWidgetFactoryCreator.h"
#include "UCmdTouchPadButton.h"
#include "UCycleLightingTouchPadButton.h"
#include "UTouchPadLayoutParserEx.h"
#include "UTouchPadPresetCycleButtonInfo.h"
#include "UTouchPadPresetWidgetFactoryManager.h"
#include "UTouchPadSpreadButton.h"
#include "UTouchPadSpreadButtonInfo.h"

#include "HaldenIntList.h"
#include "ListParamOwner.h"
#include "ScopedMenuFuncLibrary.h"
#include "ScopedScreenSizes.h"
#include "TouchPadTestSupport.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The functions added in SetUp and the ListParamOwner share this id and the two messages below.
// They must stay the same on both sides, or a button's query would not reach the owner and its
// value list would be missing.
constexpr int kZoneOwnerId = 0x1001350;
constexpr int kZoneMsgIn = 0x2501;
constexpr int kZoneMsgOut = 0x2502;

// The application's factory: command buttons for touch type 0.
class ZoneCmdFactory : public UAbstractTouchPadPresetWidgetFactory
{
public:
    UWidget* CreateWidget(UGraphObject* parent, UTouchPadPresetWidgetInfo* info, ETouchType type) override
    {
        // Counted before the type check, so a request the factory turns down shows up in the count
        // as well.
        ++calls;
        if (type != TouchCmdButton)
            return nullptr;
        auto* button = new UCmdTouchPadButton(parent, 0, info->GetX(), info->GetY(), info->GetWidth(),
                                              info->GetHeight());
        // InitParam takes no arguments, so the function id has to be on the button before it runs.
        button->SetFuncId(info->GetFuncid());
        button->InitParam();
        return button;
    }
    int calls = 0;
};

// Holds the fixture's factory without owning it and hands out the same one on each call, so a
// single counter covers every request.
class ZoneCmdFactoryCreator : public UAbstractTouchPadPresetWidgetFactoryCreator
{
public:
    explicit ZoneCmdFactoryCreator(ZoneCmdFactory* factory) : m_pFactory(factory) {}
    UAbstractTouchPadPresetWidgetFactory* GetFactory() override { return m_pFactory; }

private:
    ZoneCmdFactory* m_pFactory;
};

class LayoutZoneButtonsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("TouchpadPopupListItemHeight", "20");
        functions.UseStaticTable();
        // Freeze is a plain command without an owner. Gain and Mode are both tied to the same
        // owner and messages, which is why the cycle and the spread button end up with the same
        // values.
        functions.Add(101, ScopedMenuFuncLibrary::CmdFunc, "Freeze");
        functions.AddOwned(102, ScopedMenuFuncLibrary::ParamFunc, "Gain", kZoneOwnerId, kZoneMsgIn, kZoneMsgOut);
        functions.AddOwned(103, ScopedMenuFuncLibrary::ParamFunc, "Mode", kZoneOwnerId, kZoneMsgIn, kZoneMsgOut);
        UTouchPadPresetWidgetFactoryManager::Instance()->SetFactoryCreator(new ZoneCmdFactoryCreator(&factory));
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 600, 200);
        // Set before any button is made on the page; the cycle button is later expected to show
        // its value as text.
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        // The creator points at the fixture's factory member, so it is taken out of the manager
        // before that member is destroyed.
        UTouchPadPresetWidgetFactoryManager::Instance()->SetFactoryCreator(nullptr);
        // The owner goes after the page and its widgets, but before the base scene is taken down.
        owner.reset();
        TouchPadScene::TearDown();
    }

    // The binder of the test: the fixed control's kind and its slot give
    // the info; the title names the function.
    std::unique_ptr<UTouchPadPresetWidgetInfo> InfoFor(const ReservationNode& fixed, const DataNode& slot)
    {
        const std::map<std::string, int> ids = {{"Freeze", 101}, {"Gain", 102}, {"Mode", 103}};
        // An unknown title gives -10 instead of throwing, because at() is reached only when
        // count() has found the key.
        const int funcId = ids.count(fixed.Title) != 0 ? ids.at(fixed.Title) : -10;
        const URect& r = slot.Rect;
        // The info takes a width and a height while the slot stores edges, so a slot from 150 to
        // 350 would give 200.
        const int w = r.Right() - r.Left();
        const int h = r.Bottom() - r.Top();
        if (fixed.WidgetType == "Cycle")
        {
            auto info = std::make_unique<UTouchPadPresetCycleButtonInfo>(funcId, TouchCycleLightingButton, &formatter,
                                                                         -1, -1, r.Left(), r.Top(), w, h);
            // Both lists are optional in the layout. A missing key leaves the info's list as it
            // was constructed.
            const auto values = fixed.ParamMap.find("Values");
            const auto lighting = fixed.ParamMap.find("Lighting");
            if (values != fixed.ParamMap.end())
                haldenlist::AppendInts(values->second.c_str(), info->m_ParamList);
            if (lighting != fixed.ParamMap.end())
                haldenlist::AppendInts(lighting->second.c_str(), info->m_LightingList);
            return info;
        }
        // The touch type is TouchNone because this info makes its button itself and the factory,
        // which accepts only TouchCmdButton, is not asked.
        if (fixed.WidgetType == "Spread")
            return std::make_unique<UTouchPadSpreadButtonInfo>(funcId, TouchNone, &formatter, -1, -1, r.Left(),
                                                               r.Top(), w, h, 0, slot.Position);
        // Any kind other than Cycle and Spread ends here as a command button, without a formatter.
        return std::make_unique<UTouchPadPresetWidgetInfo>(funcId, TouchCmdButton, nullptr, -1, -1, r.Left(), r.Top(),
                                                           w, h, 0, slot.Position);
    }

    ScopedScreenSizes sizes{1024, 768, 1024, 768};
    ScopedMenuFuncLibrary functions;
    // Infos receive the address of this formatter, so it is a fixture member and outlives the
    // infos and the buttons made from them.
    MenuTestParamToStr formatter{"z"};
    ZoneCmdFactory factory;
    // Held by pointer so that TearDown can end it at a chosen moment; a plain member would live on
    // past the base TearDown.
    std::unique_ptr<ListParamOwner> owner = std::make_unique<ListParamOwner>(kZoneOwnerId, kZoneMsgIn, kZoneMsgOut);
    touchtest::TouchPadTestPage* page = nullptr;
};
} // namespace

TEST_F(LayoutZoneButtonsTest, ZoneSlotsMakeCommandCycleAndSpreadButtons)
{
    // The current value is one of the listed values. 30 is the third of 10, 20 and 30, hence index
    // 2 in both buttons below and the text "z30" from the formatter's prefix.
    owner->m_Value = 30;
    owner->m_Values = {10, 20, 30};
    UTouchPadLayoutParserEx parser((std::string(TEST_DATA_DIR) + "/layout/zone_buttons.xml").c_str());
    ASSERT_TRUE(parser.Parse());
    const ApplicationNode app = parser.GetLayout();
    ASSERT_EQ(app.Zones.size(), 1u);
    const ZoneNode& zone = app.Zones[0];
    ASSERT_EQ(zone.ReservationNodes.size(), 3u);
    // Owns the widgets inside the test body, so they are gone before TearDown deletes their page,
    // even when an ASSERT leaves the test early.
    std::vector<std::unique_ptr<UWidget>> made;
    for (const ReservationNode& fixed : zone.ReservationNodes)
    {
        // A control and its slot are paired by Position, not by their order in the file. With two
        // slots on one position the last would win; with none the test stops before the pointer is
        // used.
        const DataNode* slot = nullptr;
        for (const DataNode& data : zone.DataNodes)
            if (data.Position == fixed.Position)
                slot = &data;
        ASSERT_NE(slot, nullptr) << fixed.Title;
        // The info lives for one pass of the loop only, so the checks below also show that the
        // buttons keep what they need after their info is gone.
        std::unique_ptr<UTouchPadPresetWidgetInfo> info = InfoFor(fixed, *slot);
        made.emplace_back(info->Create(page));
        ASSERT_NE(made.back(), nullptr) << fixed.Title;
    }
    // Three buttons were made but only the command button went through the factory.
    EXPECT_EQ(factory.calls, 1);

    // The widgets stand in the order of the reservation nodes, so the indices 0, 1 and 2 rely on
    // the layout file listing command, cycle and spread in that order.
    auto* cmd = dynamic_cast<UCmdTouchPadButton*>(made[0].get());
    ASSERT_NE(cmd, nullptr);
    EXPECT_STREQ(cmd->GetCaption(), "Freeze");
    EXPECT_EQ(cmd->GetWidth(), 146);

    auto* cycle = dynamic_cast<UCycleLightingTouchPadButton*>(made[1].get());
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->GetParamList(), (std::vector<int64_t>{10, 20, 30}));
    EXPECT_EQ(cycle->GetStoredIndex(), 2);
    EXPECT_STREQ(cycle->GetParamStr(), "z30");
    EXPECT_EQ(static_cast<int>(cycle->GetWidgetState()), 7);
    UPoint at;
    cycle->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 150);

    auto* spread = dynamic_cast<UTouchPadSpreadButton*>(made[2].get());
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->GetValues(), (std::vector<int64_t>{10, 20, 30}));
    EXPECT_EQ(spread->GetCurrentIndex(), 2);
    EXPECT_EQ(spread->GetWidth(), 200);
    EXPECT_EQ(spread->GetHeight(), 80);
}
