// Control descriptions and saved specs: the default answers of a
// description, the ids and paths of saved specs, what copies, clones and
// assignments carry, and the edit-command factory's optional commands.

#include "UCtrlSaveSpec.h"
#include "UFunCtrlSaveSpec.h"
#include "UTouchPadButton.h"
#include "UTouchpadEditCmdFactory.h"
#include "UWidgetInfo.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A description that gives only what every description must give.
class SpMinimalInfo : public UWidgetInfo
{
public:
    // The caller owns the copy; the test below holds it in a unique_ptr.
    UWidgetInfo* Clone() const override { return new SpMinimalInfo(*this); }
    // The numbers repeat the getters below and must change with them, since the control's width is
    // compared with the description's.
    UWidget* Create(UGraphObject* parent) override { return new UTouchPadButton(parent, 0, 4, 5, 60, 30); }
    std::string GetId() const override { return "minimal"; }
    int GetX() const override { return 4; }
    int GetY() const override { return 5; }
    int GetWidth() const override { return 60; }
    int GetHeight() const override { return 30; }
};

class TouchPadSpecsTest : public touchtest::TouchPadScene
{
};

TEST_F(TouchPadSpecsTest, DescriptionDefaults)
{
    SpMinimalInfo info;
    UWidgetInfo& base = info;
    EXPECT_EQ(base.GetText(), "");
    EXPECT_EQ(base.GetIconName(), "");
    EXPECT_EQ(base.GetGroupId(), -1);
    // The default setter drops its argument, so a description that needs a group must override
    // both setter and getter.
    base.SetGroupId(4);
    EXPECT_EQ(base.GetGroupId(), -1);
    // Nothing can be read back here; the call only has to be harmless on a description that does
    // not override it.
    base.SetIsSubstitute(true);
    EXPECT_EQ(base.GetTextHAlign(), Align_HCenter);
    EXPECT_EQ(base.GetTextVAlign(), Align_VCenter);
    EXPECT_EQ(base.GetTextLeftMargin(), 3);
    EXPECT_EQ(base.GetTextRightMargin(), 3);
    EXPECT_EQ(base.GetTextVMargin(), 3);
    EXPECT_EQ(base.GetIconStartPosi(), UPoint(-1, -1));
    EXPECT_TRUE(base.GetNeedChangeZOrder());
    base.SetNeedChangeZOrder(false);
    EXPECT_TRUE(base.GetNeedChangeZOrder());
    EXPECT_FALSE(base.isCustomBtnInfo());
    EXPECT_FALSE(base.isMeasBtnInfo());
    EXPECT_FALSE(base.isCommentBtnInfo());
    EXPECT_FALSE(base.isQuickStartFuncBtnInfo());
    EXPECT_FALSE(base.isOtherModeFuncBtnInfo());
    // The default hook gets a pointer to the caller's data and must leave what it points to alone.
    int untouched = 7;
    base.HandleBefore(&untouched);
    EXPECT_EQ(untouched, 7);
    EXPECT_EQ(base.CreateCustomAddButton(TouchAppLayer(), 1, 0, 0, 10, 10), nullptr);

    // Callers make the control and read its place from the description.
    std::unique_ptr<UWidgetInfo> copy(base.Clone());
    UWidget* made = copy->Create(TouchAppLayer());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetWidth(), copy->GetWidth());
    // The control belongs to the layer it was made under, not to the description, so only the copy
    // is freed here.
    EXPECT_EQ(made->Parent(), TouchAppLayer());
    EXPECT_EQ(copy->GetId(), "minimal");
}

// Paths are equal only element for element, byte for byte.
TEST_F(TouchPadSpecsTest, PathEquality)
{
    struct Case
    {
        const char* name;
        // An empty element still counts: one empty string against no elements is a length of 1
        // against 0, though both would join to the same text.
        std::vector<const char*> first, second;
        bool equal;
    } const cases[] = {
        {"both empty", {}, {}, true},
        {"the same", {"Page1", "Zone2"}, {"Page1", "Zone2"}, true},
        {"of other lengths", {"Page1"}, {"Page1", "Zone2"}, false},
        {"in another order", {"Page1", "Zone2"}, {"Zone2", "Page1"}, false},
        {"another case", {"Page1"}, {"page1"}, false},
        {"an empty element", {""}, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The two specs differ in type, place and size, so only their paths can make them equal.
        UCtrlSaveSpec a(0, 0, 10, 10);
        UFunCtrlSaveSpec b(5, 5, 20, 20, 3);
        for (const char* e : c.first)
            a.AppendPath(e);
        for (const char* e : c.second)
            b.AppendPath(e);
        EXPECT_EQ(a.IsPathEqual(b), c.equal);
        // Asked both ways, because a comparison that walks only its own elements would find a
        // shorter path equal to a longer one that starts the same.
        EXPECT_EQ(b.IsPathEqual(a), c.equal);
    }
    ScopedAssertRecorder asserts;
    UCtrlSaveSpec spec(0, 0, 1, 1);
    // A null element is reported and not added. SetSearchPath on this type is reported too and
    // sets nothing, so the path stays empty after both calls.
    spec.AppendPath(nullptr);
    spec.SetSearchPath("Page1/Zone2");
    EXPECT_TRUE(spec.GetSearchPath().empty());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"element", "false"}));
}

// A copy and a clone carry the flag, the geometry and the ids, not the
// path; an assignment carries the path as well.
TEST_F(TouchPadSpecsTest, CopiesAgainstClones)
{
    UFunCtrlSaveSpec spec(10, 20, 80, 40, 37);
    spec.SetHasDelete(true);
    spec.AppendPath("Page1");
    spec.AppendPath("Zone2");
    // The default id is the path elements joined without a separator, then the function id: Page1,
    // Zone2 and 37.
    EXPECT_EQ(spec.CreateDefaultStrId(), "Page1Zone237");
    spec.SetId("Gain");

    const UFunCtrlSaveSpec copy(spec);
    std::unique_ptr<UCtrlSaveSpec> clone(spec.Clone());
    // Starts with zeros throughout, so each value found later must have come from the assignment.
    UFunCtrlSaveSpec assigned(0, 0, 0, 0, 0);
    assigned = spec;
    // Clone returns a base pointer; the static_cast to UFunCtrlSaveSpec in the loop is valid only
    // if the clone kept the derived type, so this must stop the test.
    ASSERT_NE(dynamic_cast<UFunCtrlSaveSpec*>(clone.get()), nullptr);
    for (const UCtrlSaveSpec* s : {static_cast<const UCtrlSaveSpec*>(&copy), static_cast<const UCtrlSaveSpec*>(clone.get()),
                                   static_cast<const UCtrlSaveSpec*>(&assigned)})
    {
        EXPECT_TRUE(s->GetHasDelete());
        EXPECT_EQ(s->GetX(), 10);
        EXPECT_EQ(s->GetY(), 20);
        EXPECT_EQ(s->GetWidth(), 80);
        EXPECT_EQ(s->GetHeight(), 40);
        EXPECT_EQ(s->GetId(), "Gain");
        EXPECT_EQ(static_cast<const UFunCtrlSaveSpec*>(s)->GetFuncId(), 37);
    }
    EXPECT_TRUE(copy.GetSearchPath().empty());
    EXPECT_FALSE(copy.IsPathEqual(spec));
    EXPECT_FALSE(clone->IsPathEqual(spec));
    // Without a path only the function id is left. The id set as Gain plays no part in the default
    // one.
    EXPECT_EQ(copy.CreateDefaultStrId(), "37");
    EXPECT_TRUE(assigned.IsPathEqual(spec));
    EXPECT_EQ(assigned.CreateDefaultStrId(), "Page1Zone237");

    UCtrlSaveSpec plain(1, 2, 3, 4);
    plain.AppendPath("Page1");
    std::unique_ptr<UCtrlSaveSpec> plainClone(plain.Clone());
    // The clone of a plain spec stays plain, so callers can tell the two kinds apart by
    // dynamic_cast.
    EXPECT_EQ(dynamic_cast<UFunCtrlSaveSpec*>(plainClone.get()), nullptr);
    EXPECT_TRUE(plainClone->GetSearchPath().empty());
}

TEST_F(TouchPadSpecsTest, Ids)
{
    UCtrlSaveSpec plain(0, 0, 1, 1);
    EXPECT_EQ(plain.GetId(), "NO_ID");
    // A plain spec has no id of its own: SetId is accepted without effect, and GetId keeps giving
    // the fixed text.
    plain.SetId("kept");
    EXPECT_EQ(plain.GetId(), "NO_ID");

    UFunCtrlSaveSpec none(0, 0, 1, 1, -10);
    // Until an id is set, the function id stands in as decimal text, sign included.
    EXPECT_EQ(none.GetId(), "-10");
    none.SetId("Freeze");
    EXPECT_EQ(none.GetId(), "Freeze");
    // An empty or null id removes the name that was set, and the function id shows again.
    none.SetId("");
    EXPECT_EQ(none.GetId(), "-10");
    none.SetId(nullptr);
    EXPECT_EQ(none.GetId(), "-10");
}

// The switch, insert and deform commands are an application's choice.
TEST_F(TouchPadSpecsTest, OptionalEditCommands)
{
    // Overrides the delete, add and commit commands only; the other three calls below reach the
    // base class and give null, which a caller must expect.
    class SpFactory : public UTouchpadEditCmdFactory
    {
    public:
        UTouchpadEditCommand* CreateDelCmd(const char*) override { return nullptr; }
        UTouchpadEditCommand* CreateAddCmd(UWidgetInfo* info, const char*) override
        {
            // The id is copied into the factory, so it can be read after the call without keeping
            // the description's pointer.
            added = info->GetId();
            return nullptr;
        }
        UTouchpadEditCommand* CreateCommitCmd() override { return nullptr; }
        std::string added;
    } factory;
    UTouchpadEditCmdFactory& base = factory;
    EXPECT_EQ(base.CreateSwitchCmd("a", "b"), nullptr);
    EXPECT_EQ(base.CreateInsertCmd("a", "b"), nullptr);
    EXPECT_EQ(base.CreateDeformCmd("a", "b"), nullptr);
    SpMinimalInfo info;
    base.CreateAddCmd(&info, "Page1");
    EXPECT_EQ(factory.added, "minimal");
}
} // namespace
