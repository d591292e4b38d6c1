// The saved control specs of the touch-panel buttons: clones of their own
// class with every field, path equality and the default id text.

#include "UCmdTouchPadButtonSaveSpec.h"
#include "UCycleLightingTouchPadButtonSaveSpec.h"
#include "UExpandCycleLightingTouchPadButtonSaveSpec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
void FillSpec(UFunCtrlSaveSpec& spec)
{
    spec.AppendPath("Page1");
    spec.AppendPath("Zone2");
    spec.SetId("btn-7");
    spec.SetHasDelete(true);
}

void ExpectSameFunSpec(const UFunCtrlSaveSpec& clone, const UFunCtrlSaveSpec& source)
{
    EXPECT_EQ(clone.GetX(), source.GetX());
    EXPECT_EQ(clone.GetY(), source.GetY());
    EXPECT_EQ(clone.GetWidth(), source.GetWidth());
    EXPECT_EQ(clone.GetHeight(), source.GetHeight());
    EXPECT_EQ(clone.GetFuncId(), source.GetFuncId());
    EXPECT_EQ(clone.GetId(), "btn-7");
    EXPECT_EQ(clone.GetHasDelete(), true);
    EXPECT_EQ(clone.GetSearchPath(), (std::vector<std::string>{"Page1", "Zone2"}));
    EXPECT_TRUE(clone.IsPathEqual(source));
    EXPECT_EQ(clone.CreateDefaultStrId(), "Page1Zone237");
}
} // namespace

TEST(SaveSpecsTest, ClonesAreOfTheirOwnClassWithEveryField)
{
    struct Row
    {
        const char* name;
        std::function<UFunCtrlSaveSpec*()> make;
        std::function<bool(const UCtrlSaveSpec*)> sameClass;
    };
    const Row rows[] = {
        {"command", [] { return new UCmdTouchPadButtonSaveSpec(10, 20, 80, 40, 37); },
         [](const UCtrlSaveSpec* s) { return dynamic_cast<const UCmdTouchPadButtonSaveSpec*>(s) != nullptr; }},
        {"cycle lighting", [] { return new UCycleLightingTouchPadButtonSaveSpec(10, 20, 80, 40, 37); },
         [](const UCtrlSaveSpec* s) {
             return dynamic_cast<const UCycleLightingTouchPadButtonSaveSpec*>(s) != nullptr &&
                    dynamic_cast<const UExpandCycleLightingTouchPadButtonSaveSpec*>(s) == nullptr;
         }},
        {"expandable cycle lighting", [] { return new UExpandCycleLightingTouchPadButtonSaveSpec(10, 20, 80, 40, 37, 9); },
         [](const UCtrlSaveSpec* s) {
             return dynamic_cast<const UExpandCycleLightingTouchPadButtonSaveSpec*>(s) != nullptr;
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<UFunCtrlSaveSpec> spec(row.make());
        FillSpec(*spec);
        std::unique_ptr<UCtrlSaveSpec> clone(spec->Clone());
        ASSERT_TRUE(row.sameClass(clone.get()));
        ExpectSameFunSpec(*dynamic_cast<UFunCtrlSaveSpec*>(clone.get()), *spec);
        // The clone is its own: changing it leaves the source alone.
        clone->AppendPath("Extra");
        EXPECT_FALSE(clone->IsPathEqual(*spec));
        EXPECT_EQ(spec->GetSearchPath().size(), 2u);
    }
}

TEST(SaveSpecsTest, OwnFieldsSurviveTheClone)
{
    UCmdTouchPadButtonSaveSpec command(1, 2, 3, 4, 5);
    EXPECT_EQ(command.GetText(), "") << "the button leaves the text empty";
    command.SetText("Freeze");
    std::unique_ptr<UCtrlSaveSpec> commandClone(command.Clone());
    EXPECT_EQ(dynamic_cast<UCmdTouchPadButtonSaveSpec&>(*commandClone).GetText(), "Freeze");

    UExpandCycleLightingTouchPadButtonSaveSpec expand(1, 2, 3, 4, 5, 66);
    std::unique_ptr<UCtrlSaveSpec> expandClone(expand.Clone());
    EXPECT_EQ(dynamic_cast<UExpandCycleLightingTouchPadButtonSaveSpec&>(*expandClone).GetSubFuncId(), 66);
}

TEST(SaveSpecsTest, PathEqualityAndDefaultIds)
{
    struct Row
    {
        std::vector<std::string> a, b;
        bool equal;
    };
    const Row rows[] = {
        {{"P", "Z"}, {"P", "Z"}, true}, {{"P", "Z"}, {"Z", "P"}, false}, {{"P"}, {"P", "Z"}, false},
        {{}, {}, true},                 {{"PZ"}, {"P", "Z"}, false},
    };
    for (const Row& row : rows)
    {
        UCmdTouchPadButtonSaveSpec a(0, 0, 1, 1, 4);
        UCycleLightingTouchPadButtonSaveSpec b(0, 0, 1, 1, 4);
        for (const std::string& e : row.a)
            a.AppendPath(e.c_str());
        for (const std::string& e : row.b)
            b.AppendPath(e.c_str());
        EXPECT_EQ(a.IsPathEqual(b), row.equal);
    }
    UCmdTouchPadButtonSaveSpec spec(0, 0, 1, 1, 12);
    EXPECT_EQ(spec.CreateDefaultStrId(), "12");
    EXPECT_EQ(spec.GetId(), "12") << "no id text yet: the function id";
    spec.AppendPath("Meas");
    EXPECT_EQ(spec.CreateDefaultStrId(), "Meas12");
}
