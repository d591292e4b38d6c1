// Function tool buttons: the description that makes them, and the button
// following its function's output (picture key, tip, animation frames on
// the time tick) and enable state; a function the library does not hold
// leaves the button inert.

#include "KernelTestSupport.h"
#include "ScopedMenuFuncLibrary.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonSpec.h"
#include "UFuncToolButtonValue.h"
#include "UImage.h"
#include "UMessage.h"
#include "UToolButtonSpec.h"

#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFunc = 0x4100;
constexpr int kOutput = 0x1000F00;

long long Ptr(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

void Send(UObject* to, int message, short wParam, long long lParam)
{
    UMessage msg{};
    msg.Message = message;
    msg.WParam = wParam;
    msg.LParam = lParam;
    to->HandleSyncMessage(&msg);
}

// Opens the making of buttons to the tests.
template <class Spec>
class SpecProbe : public Spec
{
public:
    using Spec::Spec;
    using Spec::OnCreateButton;
};

class FuncToolButtonTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pLibrary = std::make_unique<ScopedMenuFuncLibrary>();
        // The program's static table, with the function whose output the
        // buttons follow.
        m_Rows[0] = UStaticFuncItem{kFunc, 9, 0, -10, 0, kOutput, 0, 0, UString("Freeze"), UString(""), true,
                                    UString("")};
        UFuncLibrary::GetInstance()->Initiate(1, m_Rows, m_States);
    }
    void TearDown() override
    {
        m_pLibrary.reset();
        MainTaskTest::TearDown();
    }
    ScopedLargeBufPools m_Pools;
    UStaticFuncItem m_Rows[1];
    unsigned char m_States[1] = {};
    std::unique_ptr<ScopedMenuFuncLibrary> m_pLibrary;
    ScopedAssertRecorder m_Asserts;
};
} // namespace

TEST_F(FuncToolButtonTest, DescriptionsMakeButtonsOfTheirKind)
{
    SpecProbe<UFuncToolButtonSpec> spec(kFunc, "Tool_Freeze", "Freeze the image", 0x7001);
    EXPECT_EQ(spec.GetFuncId(), kFunc);
    EXPECT_EQ(spec.GetId(), 0x7001);
    EXPECT_EQ(spec.GetPicName(), "Tool_Freeze");
    EXPECT_EQ(spec.GetTip(), "Freeze the image");
    EXPECT_EQ(spec.GetGroupIndex(), -1);
    std::unique_ptr<UToolButton> made(spec.OnCreateButton(40, 30));
    auto* button = dynamic_cast<UFuncToolButton*>(made.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), 0x7001);
    EXPECT_EQ(button->GetWidth(), 40);
    EXPECT_EQ(button->GetHeight(), 30);
    EXPECT_EQ(button->GetType(), 43);
    EXPECT_STREQ(button->GetClassName(), "UFuncToolButton");

    // A copy keeps the base fields and the function.
    UFuncToolButtonSpec copy(spec);
    EXPECT_EQ(copy.GetId(), 0x7001);
    EXPECT_EQ(copy.GetFuncId(), kFunc);
    EXPECT_EQ(copy.GetPicName(), "Tool_Freeze");

    SpecProbe<UToolButtonSpec> plain(0x7002, nullptr, nullptr, 4);
    EXPECT_EQ(plain.GetPicName(), "");
    EXPECT_EQ(plain.GetGroupIndex(), 4);
    std::unique_ptr<UToolButton> tool(plain.OnCreateButton(20, 10));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(dynamic_cast<UFuncToolButton*>(tool.get()), nullptr);
    EXPECT_EQ(tool->GetId(), 0x7002);
    EXPECT_EQ(tool->GetWidth(), 20);
}

TEST_F(FuncToolButtonTest, TheEnableStateOfItsFunctionEnablesOrDisablesIt)
{
    UFuncToolButton button(nullptr, 1, 0, 0, 40, 30);
    button.SetFuncId(kFunc);
    const UFuncEnState states[] = {{kFunc + 1, true}, {kFunc, false}, {kFunc, true}};
    // Published as the library does.
    UObject library(nullptr, 0);
    library.PublishMessage(0x100000E, 3, Ptr(states));
    EXPECT_TRUE(button.IsDisabled());
    const UFuncEnState on[] = {{kFunc, true}};
    Send(&button, 0x100000E, 1, Ptr(on));
    EXPECT_FALSE(button.IsDisabled());
    // Records of other functions, and records beyond the count, are not its.
    const UFuncEnState others[] = {{kFunc + 1, false}, {kFunc, false}};
    Send(&button, 0x100000E, 1, Ptr(others));
    EXPECT_FALSE(button.IsDisabled());

    // A function the library does not hold leaves the button inert.
    UFuncToolButton inert(nullptr, 2, 0, 0, 40, 30);
    inert.SetFuncId(kFunc + 7);
    const UFuncEnState off[] = {{kFunc + 7, false}};
    Send(&inert, 0x100000E, 1, Ptr(off));
    EXPECT_FALSE(inert.IsDisabled());
}

TEST_F(FuncToolButtonTest, TheOutputValueSetsThePictureKeyTipAndAnimation)
{
    UFuncToolButton button(nullptr, 1, 0, 0, 40, 30);
    button.SetFuncId(kFunc);
    UImage a(2, 2, nullptr, 0);
    UImage b(2, 2, nullptr, 0);
    UImage c(2, 2, nullptr, 0);
    EXPECT_TRUE(button.AddAnimIcon("Busy", &a));
    EXPECT_TRUE(button.AddAnimIcon("Busy", &b));
    EXPECT_TRUE(button.AddAnimIcon("Busy", &c));
    EXPECT_FALSE(button.AddAnimIcon("Busy", &b));
    EXPECT_FALSE(button.AddAnimIcon("", &a));
    EXPECT_FALSE(button.AddAnimIcon("Still", nullptr));
    EXPECT_TRUE(button.AddAnimIcon("Still", &a));

    UFuncToolButtonValue busy(UString("Busy"), 0);
    busy.SetTip("Working");
    // Only wParam 4 carries a value.
    Send(&button, kOutput, 3, Ptr(&busy));
    EXPECT_EQ(button.GetPicName(), nullptr);
    Send(&button, kOutput, 4, Ptr(&busy));
    EXPECT_STREQ(button.GetPicName(), "Busy");
    EXPECT_STREQ(button.TipText(), "Working");
    EXPECT_TRUE(button.IsIconAnimating());
    EXPECT_TRUE(button.IsTickSubscribed());
    EXPECT_EQ(button.GetAnimateCount(), 3);

    // A frame lasts at least 50 ms: 20-ms ticks advance every third tick,
    // and the frames wrap.
    UObject ticker(nullptr, 0);
    std::vector<int> frames;
    for (int tick = 0; tick < 9; ++tick)
    {
        ticker.PublishMessage(0x1000002, 0, 20);
        frames.push_back(button.GetAnimFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 0}));

    // The same key again changes only the tip.
    UFuncToolButtonValue again(UString("Busy"), 0);
    Send(&button, kOutput, 4, Ptr(&again));
    EXPECT_EQ(button.GetAnimFrame(), 0);
    EXPECT_TRUE(button.IsIconAnimating());
    EXPECT_EQ(button.TipText(), nullptr);

    // A key with one frame, or none, stops the animation and the tick.
    UFuncToolButtonValue still(UString("Still"), 0);
    Send(&button, kOutput, 4, Ptr(&still));
    EXPECT_FALSE(button.IsIconAnimating());
    EXPECT_FALSE(button.IsTickSubscribed());
    EXPECT_EQ(button.GetAnimateCount(), 1);
    Send(&button, kOutput, 4, Ptr(&busy));
    UFuncToolButtonValue unknown(UString("Idle"), 0);
    Send(&button, kOutput, 4, Ptr(&unknown));
    EXPECT_STREQ(button.GetPicName(), "Idle");
    EXPECT_FALSE(button.IsIconAnimating());
    EXPECT_FALSE(button.IsTickSubscribed());
    ticker.PublishMessage(0x1000002, 0, 100);
    EXPECT_EQ(button.GetAnimFrame(), 0);

    // No value: reported, nothing changes.
    Send(&button, kOutput, 4, 0);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"value"});
    EXPECT_STREQ(button.GetPicName(), "Idle");
}
