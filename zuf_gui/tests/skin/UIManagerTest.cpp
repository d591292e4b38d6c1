// The UI delegate interface's defaults and widget creation, and the UI
// manager's map from widget type code to delegate.

#include "UAbstractUIDelegate.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UUIManager.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stand-ins for objects whose classes the tests never look into: the
// delegate only passes these pointers on.
UGraphObject* const kMadeWidget = reinterpret_cast<UGraphObject*>(0x1000);
UObject* const kParent = reinterpret_cast<UObject*>(0x2000);
UCtrlAbstractFactory* const kFactory = reinterpret_cast<UCtrlAbstractFactory*>(0x3000);

// A delegate that records what reaches it and counts its destructions.
class RecordingDelegate : public UAbstractUIDelegate
{
public:
    struct Calls
    {
        std::vector<std::string> order;
        UObject* parent = nullptr;
        int id = 0;
        short x = 0, y = 0, width = 0, height = 0;
        UCtrlAbstractFactory* factory = nullptr;
        UGraphObject* initTarget = nullptr;
        UUIStyleType initStyle = MaxUIStyleType;
        int destroyed = 0;
    };

    explicit RecordingDelegate(Calls& calls) : m_Calls(calls) {}
    ~RecordingDelegate() override { ++m_Calls.destroyed; }

    void Paint(UPainter*, UGraphObject*) override {}
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override
    {
        m_Calls.order.push_back("Create");
        m_Calls.parent = parent;
        m_Calls.id = id;
        m_Calls.x = x;
        m_Calls.y = y;
        m_Calls.width = width;
        m_Calls.height = height;
        m_Calls.factory = factory;
        return kMadeWidget;
    }
    void InitWidget(UGraphObject* target, UUIStyleType style) override
    {
        m_Calls.order.push_back("InitWidget");
        m_Calls.initTarget = target;
        m_Calls.initStyle = style;
    }

    UColorGroup* GroupOf(UUIStyleType style) { return GetColorGroup(style); }
    UColorGroup* LastGroup() const { return m_pColorGroup; }
    UPainter* Painter() const { return m_pPainter; }

private:
    Calls& m_Calls;
};

// Only the interface's own answers.
class PlainDelegate : public UAbstractUIDelegate
{
public:
    void Paint(UPainter*, UGraphObject*) override {}
    UColorGroup* GroupOf(UUIStyleType style) { return GetColorGroup(style); }
    UColorGroup* LastGroup() const { return m_pColorGroup; }
};

TEST(AbstractUIDelegateTest, DefaultAnswers)
{
    ScopedAssertRecorder asserts;
    PlainDelegate del;
    EXPECT_EQ(del.Clone(), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    EXPECT_EQ(del.GetFolderFileName(8, STATE_FLOAT, nullptr), nullptr);
    EXPECT_EQ(del.GetBkGroundColor(nullptr), 0u);
    EXPECT_EQ(del.GetFontColor(nullptr), 0u);
    EXPECT_FALSE(del.IsImgPasteUiStyle());
    EXPECT_TRUE(del.MouseHabitatCaptionCanBeDisplayComplete(nullptr));
    EXPECT_EQ(del.Create(kParent, 1, 0, 0, 10, 10, kFactory), nullptr);
    EXPECT_EQ(del.CreateWidget(kParent, 1, 0, 0, 10, 10, UI_STYLE_IMAGE, kFactory), nullptr);
    EXPECT_EQ(del.LastGroup(), nullptr);
    EXPECT_EQ(STATE_MAX, 18);
}

// The colour group is the colour-role library's group of the style and is
// kept; a style outside 0..2 gives null with the library's report and the
// delegate's own.
TEST(AbstractUIDelegateTest, ColourGroupOfTheStyle)
{
    PlainDelegate del;
    for (UUIStyleType style : {UI_STYLE_DIALOG, UI_STYLE_IMAGE, UI_STYLE_EXTRA})
    {
        EXPECT_EQ(del.GroupOf(style), UColorRoleLib::Instance()->GetColorGroup(style));
        EXPECT_EQ(del.LastGroup(), UColorRoleLib::Instance()->GetColorGroup(style));
    }
    PlainDelegate copy(del);
    EXPECT_EQ(copy.LastGroup(), del.LastGroup());
    PlainDelegate assigned;
    assigned = del;
    EXPECT_EQ(assigned.LastGroup(), del.LastGroup());

    ScopedAssertRecorder asserts;
    EXPECT_EQ(del.GroupOf(MaxUIStyleType), nullptr);
    EXPECT_EQ(del.LastGroup(), nullptr);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[1], "m_pColorGroup");
}

TEST(AbstractUIDelegateTest, CreateWidgetCreatesThenGivesTheStyle)
{
    RecordingDelegate::Calls calls;
    RecordingDelegate del(calls);
    EXPECT_EQ(del.CreateWidget(kParent, 77, 1, 2, 30, 40, UI_STYLE_EXTRA, kFactory), kMadeWidget);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"Create", "InitWidget"}));
    EXPECT_EQ(calls.parent, kParent);
    EXPECT_EQ(calls.id, 77);
    EXPECT_EQ(calls.x, 1);
    EXPECT_EQ(calls.y, 2);
    EXPECT_EQ(calls.width, 30);
    EXPECT_EQ(calls.height, 40);
    EXPECT_EQ(calls.factory, kFactory);
    EXPECT_EQ(calls.initTarget, kMadeWidget);
    EXPECT_EQ(calls.initStyle, UI_STYLE_EXTRA);
    EXPECT_EQ(del.Painter(), nullptr);
}

class UIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { UUIManager::Instance()->ResetForTesting(); }
    void TearDown() override { UUIManager::Instance()->ResetForTesting(); }
};

// A later registration for a code replaces and deletes the earlier one; a
// null delegate or a negative code changes nothing; registering the same
// delegate again keeps it alive.
TEST_F(UIManagerTest, RegistrationReplacesAndOwns)
{
    UUIManager* manager = UUIManager::Instance();
    EXPECT_EQ(manager, UUIManager::Instance());
    RecordingDelegate::Calls first, second, negative;
    auto* a = new RecordingDelegate(first);
    manager->RegisterUIDelegate(8, a);
    EXPECT_EQ(manager->GetWidgetUIDelegate(8), a);
    EXPECT_EQ(manager->GetWidgetUIDelegate(57), nullptr);

    manager->RegisterUIDelegate(8, a);
    EXPECT_EQ(first.destroyed, 0);
    EXPECT_EQ(manager->GetWidgetUIDelegate(8), a);

    manager->RegisterUIDelegate(8, nullptr);
    EXPECT_EQ(manager->GetWidgetUIDelegate(8), a);

    RecordingDelegate refused(negative);
    manager->RegisterUIDelegate(-1, &refused);
    EXPECT_EQ(manager->GetWidgetUIDelegate(-1), nullptr);

    auto* b = new RecordingDelegate(second);
    manager->RegisterUIDelegate(8, b);
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(manager->GetWidgetUIDelegate(8), b);

    manager->ResetForTesting();
    EXPECT_EQ(second.destroyed, 1);
    EXPECT_EQ(manager->GetWidgetUIDelegate(8), nullptr);
}

TEST_F(UIManagerTest, CreateWidgetThroughTheDelegateOfTheCode)
{
    RecordingDelegate::Calls calls;
    UUIManager::Instance()->RegisterUIDelegate(30, new RecordingDelegate(calls));
    EXPECT_EQ(UUIManager::Instance()->CreateWidget(30, UI_STYLE_IMAGE, kParent, 5, 10, 20, 100, 24, kFactory),
              kMadeWidget);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"Create", "InitWidget"}));
    EXPECT_EQ(calls.id, 5);
    EXPECT_EQ(calls.width, 100);
    EXPECT_EQ(calls.initStyle, UI_STYLE_IMAGE);

    ScopedAssertRecorder asserts;
    EXPECT_EQ(UUIManager::Instance()->CreateWidget(57, UI_STYLE_DIALOG, kParent, 5, 0, 0, 1, 1, nullptr), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"del"}));
}
} // namespace
