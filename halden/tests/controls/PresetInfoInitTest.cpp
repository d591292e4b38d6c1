// A preset info sets up an N-choose-1 button: function, formatter and
// subscribe id from the info, items from the values the function's owner
// answers (none without an owner or without an answer).

#include "UTouchPadPresetWidgetInfo.h"

#include "FakeParamOwner.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UNChoose1Button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kInitFunc = 7301;
constexpr int kInitOwnerId = 0x1001322;
constexpr int kInitMsgIn = 0x2231;
constexpr int kInitMsgOut = 0x2232;
// Stored with the function item and expected back as the index of the owner's first query.
constexpr int kInitMsgWp = 2;

// Opens the protected set-up step to the test.
class OpenInfo : public UTouchPadPresetWidgetInfo
{
public:
    using UTouchPadPresetWidgetInfo::UTouchPadPresetWidgetInfo;
    using UTouchPadPresetWidgetInfo::GetFuncItemName;
    using UTouchPadPresetWidgetInfo::InitNChoose1Button;
};

class PresetInfoInitTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        // The item ties the function to the owner's id and messages, but creates no owner. Each
        // case decides for itself whether one exists.
        UFuncItem item;
        item.SetDynFuncItem(kInitFunc, ScopedMenuFuncLibrary::ParamFunc, 0, kInitOwnerId, kInitMsgIn, kInitMsgOut, 0, kInitMsgWp,
                            UString("Spread"), 0, UString(""), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }

    ScopedMenuFuncLibrary functions;
};
} // namespace

TEST_F(PresetInfoInitTest, ItemsAreTheOwnersAnswer)
{
    // answerNull matters only together with withOwner, since without an owner nobody is there to
    // answer.
    struct Case
    {
        bool withOwner;
        bool answerNull;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {true, false, {10, 20, 30}},
        {true, true, {}},
        {false, false, {}},
    };
    for (const Case& c : cases)
    {
        // Declared inside the loop, so an owner from one case is gone before the next and cannot
        // answer in the case without one.
        std::unique_ptr<FakeParamOwner> owner;
        if (c.withOwner)
        {
            owner = std::make_unique<FakeParamOwner>(kInitOwnerId, kInitMsgIn, kInitMsgOut);
            owner->m_Values = {10, 20, 30};
            owner->m_AnswerNull = c.answerNull;
        }
        OpenInfo info(kInitFunc, TouchCmdButton, nullptr, -1, -1, 0, 0, 80, 40, -1, -1);
        std::unique_ptr<UNChoose1Button> button(new UNChoose1Button(TouchAppLayer(), 0, 0, 0, 80, 40));
        // The info is both the object that runs the set-up and the source it reads from.
        info.InitNChoose1Button(button.get(), &info);
        EXPECT_EQ(button->GetValues(), c.expected) << c.withOwner << c.answerNull;
        EXPECT_EQ(button->GetFuncId(), kInitFunc);
        // Holds in the case without an owner too, so the subscribe id comes from the function item
        // and not from a living owner.
        EXPECT_EQ(button->GetSubscribeId(), kInitOwnerId);
        if (owner != nullptr)
        {
            // Stops the test before front() is called on an empty list, which would be undefined.
            ASSERT_FALSE(owner->m_Queries.empty());
            EXPECT_EQ(owner->m_Queries.front().index, kInitMsgWp);
            EXPECT_EQ(owner->m_Queries.front().code, FakeParamOwner::CodeValues);
        }
        // The button goes while the info and the owner are still alive.
        button.reset();
    }
}

TEST_F(PresetInfoInitTest, FuncItemNameOfTheFirstItemWithTheId)
{
    // A default info is enough, as the name is looked up by the id passed in. 7301 was inserted in
    // SetUp; 7302 was not and gives an empty name.
    OpenInfo info;
    EXPECT_EQ(info.GetFuncItemName(kInitFunc), "Spread");
    EXPECT_EQ(info.GetFuncItemName(kInitFunc + 1), "");
}
