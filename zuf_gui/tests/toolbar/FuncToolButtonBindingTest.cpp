// Function tool buttons bound by their description (function id, output
// message, disabled state, frames), their clicks as UI events, the
// animation paused under the mouse, the copy of a description, and the
// panel entry made from it.

#include "ToolBarTestSupport.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonForExpanded.h"
#include "UFuncToolButtonSpec.h"
#include "UFuncToolButtonValue.h"
#include "UIconLib.h"
#include "UImage.h"

#include "SkinPngFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kParamFunc = 810;
constexpr int kCmdFunc = 811;
constexpr int kOddFunc = 812;
constexpr int kParamOut = 0x1000F31;
constexpr int kCmdOut = 0x1000F32;

class FuncButtonBinding : public ToolBarTest
{
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        m_Lib.AddOwned(kParamFunc, ScopedMenuFuncLibrary::ParamFunc, "Gain", 0x1000F30, 0x1000F33, kParamOut);
        m_Lib.AddOwned(kCmdFunc, ScopedMenuFuncLibrary::CmdFunc, "Freeze", 0x1000F30, 0x1000F34, kCmdOut);
        m_Lib.Add(kOddFunc, 3, "Odd");
        m_Dir = std::filesystem::temp_directory_path() / ("zuf_toolbar_icons_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_Dir);
        ToolBarTest::TearDown();
    }
    // A 2 x 2 icon file of one colour; its path names it.
    std::string Icon(const std::string& name, uint32_t colour)
    {
        const std::string path = (m_Dir / (name + ".png")).string();
        WriteSkinPng(path, std::vector<uint32_t>(4, colour), 2, 2, false);
        return path;
    }
    // A press and release of one mouse button on the button.
    static void Click(UFuncToolButton& button, bool left)
    {
        UMessage msg{};
        if (left)
        {
            button.MouseLBDown(&msg);
            button.MouseLBUp(&msg);
        }
        else
        {
            button.MouseRBDown(&msg);
            button.MouseRBUp(&msg);
        }
    }
    static std::vector<std::vector<long long>> TakeEvents()
    {
        std::vector<std::vector<long long>> out;
        for (const UStandardUi& e : UiQueueReader::Take())
            out.push_back({e.funcId, e.value, e.amount});
        return out;
    }
    std::filesystem::path m_Dir;
};

// Opens the description's dressing of a button to the tests.
class BindingSpec : public UFuncToolButtonSpec
{
public:
    using UFuncToolButtonSpec::UFuncToolButtonSpec;
    using UFuncToolButtonSpec::OnInitialButton;
};
} // namespace

TEST_F(FuncButtonBinding, TheDescriptionBindsTheButtonToItsFunction)
{
    BindingSpec spec(kParamFunc, "Tool_Gain", "Gain", 0x7400);
    spec.SetItemMouseTransparent(true);
    const std::string a = Icon("busy_a", 0xFF0000);
    const std::string b = Icon("busy_b", 0x00FF00);
    EXPECT_TRUE(spec.AddAnimIcon("Busy", UString(a.c_str())));
    EXPECT_TRUE(spec.AddAnimIcon("Busy", UString(b.c_str())));
    EXPECT_FALSE(spec.AddAnimIcon("Busy", UString(a.c_str())));
    EXPECT_FALSE(spec.AddAnimIcon("Busy", UString((m_Dir / "none.png").string().c_str())));
    EXPECT_EQ(spec.GetType(), SPEC_FUNC_TOOL_BUTTON);

    std::unique_ptr<UToolButton> made(spec.CreateCompatibleButton(40, 30));
    auto* button = dynamic_cast<UFuncToolButton*>(made.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->FuncId(), kParamFunc);
    EXPECT_TRUE(button->GetMouseTransparent());
    EXPECT_TRUE(button->GetTransparentToParent());
    EXPECT_STREQ(button->GetPicName(), "Tool_Gain");
    EXPECT_FALSE(button->IsDisabled());
    // It follows the function's output message, with the copied frames.
    UFuncToolButtonValue busy(UString("Busy"), 0);
    Publish(kParamOut, 4, Ptr(&busy));
    EXPECT_STREQ(button->GetPicName(), "Busy");
    EXPECT_TRUE(button->IsIconAnimating());
    EXPECT_EQ(button->GetAnimateCount(), 2);
    EXPECT_EQ(button->GetImage(UWidget::STATE_NORMAL), UIconLib::Instance()->LoadIcon(UString(a.c_str()), true));

    // A disabled function gives a disabled button.
    UFuncLibrary::GetInstance()->SetFuncState(kCmdFunc, FUNC_STATE_DISABLED, true);
    BindingSpec cmd(kCmdFunc, "Tool_Freeze", nullptr, 0x7401);
    std::unique_ptr<UToolButton> off(cmd.CreateCompatibleButton(40, 30));
    EXPECT_TRUE(off->IsDisabled());

    // A copy keeps the function but starts without frames; assignment
    // copies them.
    UFuncToolButtonSpec copy(spec);
    EXPECT_EQ(copy.GetFuncId(), kParamFunc);
    EXPECT_TRUE(copy.IsItemMouseTransparent());
    EXPECT_TRUE(copy.GetAnimIcons().empty());
    std::unique_ptr<UAbstractToolButtonSpec> clone(spec.Clone());
    EXPECT_TRUE(dynamic_cast<UFuncToolButtonSpec&>(*clone).GetAnimIcons().empty());
    UFuncToolButtonSpec assigned;
    assigned = spec;
    EXPECT_EQ(assigned.GetAnimIcons().at("Busy").size(), 2u);
}

TEST_F(FuncButtonBinding, ClicksPutUiEventsByFunctionKind)
{
    UFuncToolButton param(m_pParent, 0x7400, 0, 0, 40, 30);
    param.SetFuncId(kParamFunc);
    UFuncToolButton cmd(m_pParent, 0x7401, 50, 0, 40, 30);
    cmd.SetFuncId(kCmdFunc);
    // An unknown function still puts its events.
    UFuncToolButton unknown(m_pParent, 0x7402, 100, 0, 40, 30);
    unknown.SetFuncId(899);
    struct Row
    {
        UFuncToolButton* button;
        bool left;
        std::vector<std::vector<long long>> events;
    };
    const Row rows[] = {
        {&param, true, {{kParamFunc, 4, 1}}},
        {&param, false, {{kParamFunc, 4, -1}}},
        {&cmd, true, {{kCmdFunc, 2, 0}}},
        {&cmd, false, {}},
        {&unknown, true, {{899, 2, 0}}},
    };
    for (const Row& row : rows)
    {
        Click(*row.button, row.left);
        EXPECT_EQ(TakeEvents(), row.events) << row.button->GetId() << (row.left ? " left" : " right");
    }
    // A release without a press on the button is no click.
    UMessage msg{};
    param.MouseLBUp(&msg);
    param.MouseRBUp(&msg);
    EXPECT_TRUE(TakeEvents().empty());
    // A right press that left the button is forgotten.
    param.MouseRBDown(&msg);
    param.OnMouseOut();
    param.MouseRBUp(&msg);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(Checks().empty());

    UFuncToolButton odd(m_pParent, 0x7403, 150, 0, 40, 30);
    odd.SetFuncId(kOddFunc);
    EXPECT_FALSE(odd.IsParam());
    EXPECT_EQ(Checks(), (std::vector<std::string>{"false"}));
}

TEST_F(FuncButtonBinding, TheAnimationPausesUnderTheMouse)
{
    UFuncToolButton button(m_pParent, 0x7400, 0, 0, 40, 30);
    button.SetFuncId(kParamFunc);
    button.SubscribeMessage(kParamOut);
    button.Show();
    UImage frames[3] = {UImage(2, 2, nullptr, 0), UImage(2, 2, nullptr, 0), UImage(2, 2, nullptr, 0)};
    for (UImage& frame : frames)
        button.AddAnimIcon("Busy", &frame);
    UFuncToolButtonValue busy(UString("Busy"), 0);
    Publish(kParamOut, 4, Ptr(&busy));
    const auto tick = [] { Publish(0x1000002, 0, 50); };
    tick();
    EXPECT_EQ(button.GetAnimFrame(), 1);
    EXPECT_EQ(button.GetImage(UWidget::STATE_NORMAL), &frames[1]);
    UMessage in{};
    button.OnMouseIn(&in);
    for (int i = 0; i < 4; ++i)
        tick();
    EXPECT_EQ(button.GetAnimFrame(), 1);
    button.OnMouseOut();
    EXPECT_TRUE(button.IsTickSubscribed());
    tick();
    EXPECT_EQ(button.GetAnimFrame(), 2);
    tick();
    EXPECT_EQ(button.GetAnimFrame(), 0);
}

TEST_F(FuncButtonBinding, ThePanelEntryShowsItsTipAsCaption)
{
    UFuncToolButtonSpec spec(kCmdFunc, "Tool_Freeze", "Freeze the image", 0x7405);
    std::unique_ptr<UToolButton> entry(spec.CreateExpandedCompatibleButton(200, 50));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetType(), 47);
    EXPECT_STREQ(entry->GetClassName(), "UFuncToolButton");
    EXPECT_STREQ(entry->GetVisibleCaption(), "Freeze the image");
    EXPECT_EQ(entry->GetTextVMargin(), 60);
    EXPECT_EQ(entry->GetWidth(), 200);
    EXPECT_EQ(dynamic_cast<UFuncToolButton&>(*entry).FuncId(), kCmdFunc);
}
