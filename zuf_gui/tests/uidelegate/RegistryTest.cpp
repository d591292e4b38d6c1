// The delegate builder's prototypes by name and the widget build factory's
// creators by type name: replacing, deleting, keeping the same object, and
// what unknown and emptied names give.

#include "UAbstractUIDelegate.h"
#include "UAbstractWidgetCreator.h"
#include "UUIDelegateBuilder.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetInfoConstants.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Counts the delegates of one test that are alive and destroyed; clones
// share the counters of their prototype.
struct RegistryLife
{
    // Raised by the constructors of both delegate classes below, copying included, and lowered by
    // their destructors, so it reads 0 once the clones are deleted and the builder is reset.
    int alive = 0;
    int destroyed = 0;
};

// The tag is copied with the object, so a clone shows which prototype it came from. That is how
// the tests tell a replaced prototype from a kept one.
class RegistryCloningDelegate : public UAbstractUIDelegate
{
public:
    RegistryCloningDelegate(RegistryLife& life, int tag) : m_Life(life), m_nTag(tag) { ++m_Life.alive; }
    // Written out because a generated copy constructor would leave the count alone while the
    // destructor still lowers it. Each deleted clone would then pull alive one too low.
    RegistryCloningDelegate(const RegistryCloningDelegate& other)
        : UAbstractUIDelegate(other), m_Life(other.m_Life), m_nTag(other.m_nTag)
    {
        ++m_Life.alive;
    }
    ~RegistryCloningDelegate() override
    {
        --m_Life.alive;
        ++m_Life.destroyed;
    }
    // Goes through the counting copy constructor and hands the new object to the caller, who must
    // delete it.
    UAbstractUIDelegate* Clone() override { return new RegistryCloningDelegate(*this); }
    void Paint(UPainter*, UGraphObject*) override {}
    int Tag() const { return m_nTag; }

private:
    RegistryLife& m_Life;
    int m_nTag;
};

// A delegate class that keeps the interface's Clone.
class RegistryPlainDelegate : public UAbstractUIDelegate
{
public:
    // Clone is deliberately absent here, so a lookup of this prototype ends in the inherited one,
    // which reports and gives null.
    explicit RegistryPlainDelegate(RegistryLife& life) : m_Life(life) { ++m_Life.alive; }
    ~RegistryPlainDelegate() override
    {
        --m_Life.alive;
        ++m_Life.destroyed;
    }
    void Paint(UPainter*, UGraphObject*) override {}

private:
    RegistryLife& m_Life;
};

class UIDelegateBuilderTest : public ::testing::Test
{
protected:
    // The builder is one object for the whole process. The reset before the test drops prototypes
    // left by others, and the one after it runs while the fixture's counters still exist, since
    // the prototypes' destructors write to them.
    void SetUp() override { UUIDelegateBuilder::Instance()->ResetForTesting(); }
    void TearDown() override { UUIDelegateBuilder::Instance()->ResetForTesting(); }

    // Outlives the prototypes, which the tear-down deletes.
    RegistryLife life;
};

TEST_F(UIDelegateBuilderTest, EveryCallMakesANewClone)
{
    UUIDelegateBuilder* builder = UUIDelegateBuilder::Instance();
    // The builder takes ownership at registration. The test keeps the pointer to compare addresses
    // and must not delete it.
    auto* prototype = new RegistryCloningDelegate(life, 7);
    builder->RegisterUIDelegate("UTouchPadNewListViewUIDel", prototype);

    UString name("UTouchPadNewListViewUIDel");
    UAbstractUIDelegate* first = builder->CreateUIDelegate(name);
    UAbstractUIDelegate* second = builder->CreateUIDelegate(name);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, prototype);
    EXPECT_NE(second, prototype);
    auto* clone = dynamic_cast<RegistryCloningDelegate*>(first);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Tag(), 7);
    // The prototype and its two clones.
    EXPECT_EQ(life.alive, 3);

    // The caller owns the clones; the builder keeps its prototype.
    delete first;
    delete second;
    EXPECT_EQ(life.alive, 1);
    // Deletes the remaining prototype, which takes alive from 1 to 0. The tear-down then resets an
    // already empty builder.
    builder->ResetForTesting();
    EXPECT_EQ(life.alive, 0);
}

TEST_F(UIDelegateBuilderTest, ReplacingDeletesKeepingTheSameObjectDoesNot)
{
    UUIDelegateBuilder* builder = UUIDelegateBuilder::Instance();
    auto* first = new RegistryCloningDelegate(life, 1);
    auto* second = new RegistryCloningDelegate(life, 2);
    builder->RegisterUIDelegate("Prototype", first);
    builder->RegisterUIDelegate("Other", second);

    // The same prototype again under its own name stays registered and
    // alive (a freed prototype would show in the sanitiser run).
    builder->RegisterUIDelegate("Prototype", first);
    EXPECT_EQ(life.destroyed, 0);
    UString name("Prototype");
    UAbstractUIDelegate* clone = builder->CreateUIDelegate(name);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(static_cast<RegistryCloningDelegate*>(clone)->Tag(), 1);
    delete clone;
    // The one destruction is the clone deleted above, so registering the same object twice has
    // deleted nothing.
    EXPECT_EQ(life.destroyed, 1);

    // A null prototype changes nothing.
    builder->RegisterUIDelegate("Prototype", nullptr);
    // The tag is still 1, so the null registration neither removed nor replaced the prototype. The
    // widget build factory differs here: a null creator does replace the registered one.
    clone = builder->CreateUIDelegate(name);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(static_cast<RegistryCloningDelegate*>(clone)->Tag(), 1);
    delete clone;

    // A new prototype deletes the one it replaces, and only that one.
    const int before = life.destroyed;
    // Two clones have been deleted so far, so before is 2 and the replaced prototype makes it 3.
    // Alive is then 2: the new prototype with tag 3 and the one under Other with tag 2.
    builder->RegisterUIDelegate("Prototype", new RegistryCloningDelegate(life, 3));
    EXPECT_EQ(life.destroyed, before + 1);
    EXPECT_EQ(life.alive, 2);
    clone = builder->CreateUIDelegate(name);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(static_cast<RegistryCloningDelegate*>(clone)->Tag(), 3);
    delete clone;

    UString other("Other");
    clone = builder->CreateUIDelegate(other);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(static_cast<RegistryCloningDelegate*>(clone)->Tag(), 2);
    delete clone;

    builder->ResetForTesting();
    EXPECT_EQ(life.alive, 0);
}

TEST_F(UIDelegateBuilderTest, UnknownNamesAndPrototypesWithoutCloneGiveNull)
{
    UUIDelegateBuilder* builder = UUIDelegateBuilder::Instance();
    builder->RegisterUIDelegate("Plain", new RegistryPlainDelegate(life));
    builder->RegisterUIDelegate("Cloning", new RegistryCloningDelegate(life, 1));

    struct Case
    {
        const char* name;
        bool made;
        // The texts of the failed assertions, in order. A lookup that finds no prototype and one
        // whose prototype cannot clone both report the same text.
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"Cloning", true, {}},
        {"Plain", false, {"false"}},      // the interface's Clone reports
        {"Unregistered", false, {"false"}},
        {"cloning", false, {"false"}},    // names compare exactly
        {"", false, {"false"}},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so the reports of one lookup do not count for the next.
        ScopedAssertRecorder asserts;
        UString name(c.name);
        UAbstractUIDelegate* made = builder->CreateUIDelegate(name);
        EXPECT_EQ(made != nullptr, c.made) << c.name;
        EXPECT_EQ(asserts.Reported(), c.reports) << c.name;
        // Null in all cases but the first, where deleting does nothing.
        delete made;
    }
    // The two prototypes are left; the failed lookups have neither deleted nor added one.
    EXPECT_EQ(life.alive, 2);
    builder->ResetForTesting();
    EXPECT_EQ(life.alive, 0);
}

// Stand-ins for objects the factory only passes on.
UGraphObject* const kRegistryMadeWidget = reinterpret_cast<UGraphObject*>(0x1000);
// These addresses are compared and passed on but never dereferenced, as no object lies behind
// them.
UObject* const kRegistryParent = reinterpret_cast<UObject*>(0x2000);
UCtrlAbstractFactory* const kRegistryFactory = reinterpret_cast<UCtrlAbstractFactory*>(0x3000);

// Writes what it sees into a record outside itself, because the factory deletes the creator and
// the test still has to read the destroyed count afterwards.
class RegistryRecordingCreator : public UAbstractWidgetCreator
{
public:
    struct Calls
    {
        int made = 0;
        int destroyed = 0;
        UObject* parent = nullptr;
        int id = 0;
        short x = 0, y = 0, width = 0, height = 0;
        UCtrlAbstractFactory* factory = nullptr;
    };
    explicit RegistryRecordingCreator(Calls& calls) : m_Calls(calls) {}
    ~RegistryRecordingCreator() override { ++m_Calls.destroyed; }
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override
    {
        ++m_Calls.made;
        m_Calls.parent = parent;
        m_Calls.id = id;
        m_Calls.x = x;
        m_Calls.y = y;
        m_Calls.width = width;
        m_Calls.height = height;
        m_Calls.factory = factory;
        return kRegistryMadeWidget;
    }

private:
    Calls& m_Calls;
};

class WidgetBuildFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { UWidgetBuildFactory::Instance()->ResetForTesting(); }
    void TearDown() override { UWidgetBuildFactory::Instance()->ResetForTesting(); }

    // The numbers all differ and x is negative, so swapped arguments or a lost sign would show in
    // the recorded call.
    static UGraphObject* Make(const char* name)
    {
        return UWidgetBuildFactory::Instance()->CreateWidget(name, kRegistryParent, 42, -3, 4, 50, 60,
                                                             kRegistryFactory);
    }

    // Outlive the creators, which the tear-down deletes.
    RegistryRecordingCreator::Calls calls;
    // Separate records for the replacing test, so each count belongs to one creator even after the
    // other has taken over its name.
    RegistryRecordingCreator::Calls first;
    RegistryRecordingCreator::Calls second;
};

TEST_F(WidgetBuildFactoryTest, TheCreatorOfTheNameGetsTheArguments)
{
    // Registered through the constant but looked up by the literal below, so the test also fixes
    // the text of the constant.
    UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UWidgetInfoConstants::T_PANELCTRL,
                                                           new RegistryRecordingCreator(calls));
    ScopedAssertRecorder asserts;
    EXPECT_EQ(Make("UPanelCtrl"), kRegistryMadeWidget);
    EXPECT_EQ(calls.made, 1);
    EXPECT_EQ(calls.parent, kRegistryParent);
    EXPECT_EQ(calls.id, 42);
    EXPECT_EQ(calls.x, -3);
    EXPECT_EQ(calls.y, 4);
    EXPECT_EQ(calls.width, 50);
    EXPECT_EQ(calls.height, 60);
    EXPECT_EQ(calls.factory, kRegistryFactory);
    EXPECT_EQ(asserts.Count(), 0u);
    UWidgetBuildFactory::Instance()->ResetForTesting();
    EXPECT_EQ(calls.destroyed, 1);
}

// Names never registered report; names whose creator is null (registered
// so, or unregistered) give null quietly.
TEST_F(WidgetBuildFactoryTest, UnregisteredAndNullNames)
{
    UWidgetBuildFactory* factory = UWidgetBuildFactory::Instance();
    factory->RegisterWidgetCreator("Registered", new RegistryRecordingCreator(calls));
    factory->RegisterWidgetCreator("NullCreator", nullptr);
    factory->RegisterWidgetCreator("Dropped", new RegistryRecordingCreator(calls));
    // Deletes the creator at once but leaves the name known with a null creator, which is why
    // Dropped gives null without a report below.
    factory->UnRegisterWidgetCreator("Dropped");
    EXPECT_EQ(calls.destroyed, 1);
    // Unregistering a name that was never registered makes it known too: NeverSeen then gives null
    // quietly, where an unknown name such as UWidget reports.
    factory->UnRegisterWidgetCreator("NeverSeen");

    struct Case
    {
        const char* name;
        UGraphObject* made;
        size_t reports;
    };
    const Case cases[] = {
        {"Registered", kRegistryMadeWidget, 0}, {"registered", nullptr, 1}, {"UWidget", nullptr, 1},
        {"NullCreator", nullptr, 0},            {"Dropped", nullptr, 0},    {"NeverSeen", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(Make(c.name), c.made) << c.name;
        EXPECT_EQ(asserts.Count(), c.reports) << c.name;
        if (c.reports != 0)
        {
            EXPECT_EQ(asserts.Reported()[0], "false") << c.name;
        }
    }
    // Of the six lookups just the exact name reached a creator; registered in lower case did not
    // match.
    EXPECT_EQ(calls.made, 1);
    factory->ResetForTesting();
    // One creator was deleted when Dropped was unregistered, the other by this reset.
    EXPECT_EQ(calls.destroyed, 2);
}

TEST_F(WidgetBuildFactoryTest, ReplacingDeletesKeepingTheSameObjectDoesNot)
{
    UWidgetBuildFactory* factory = UWidgetBuildFactory::Instance();
    auto* creator = new RegistryRecordingCreator(first);
    factory->RegisterWidgetCreator("Name", creator);
    // The factory must notice that the pointer is the one it already holds. If it deleted the old
    // creator first, the next call would run on a freed object.
    factory->RegisterWidgetCreator("Name", creator);
    EXPECT_EQ(first.destroyed, 0);
    EXPECT_EQ(Make("Name"), kRegistryMadeWidget);
    EXPECT_EQ(first.made, 1);

    factory->RegisterWidgetCreator("Name", new RegistryRecordingCreator(second));
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(Make("Name"), kRegistryMadeWidget);
    // Still 1, because the second creator now answers for the name.
    EXPECT_EQ(first.made, 1);
    EXPECT_EQ(second.made, 1);

    // A null creator replaces (and deletes) the registered one too.
    factory->RegisterWidgetCreator("Name", nullptr);
    EXPECT_EQ(second.destroyed, 1);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(Make("Name"), nullptr);
    EXPECT_EQ(asserts.Count(), 0u);

    // A name holding null can take a creator again. Its deletion by the reset is the second one
    // counted in this record, after the replacement further up.
    factory->RegisterWidgetCreator("Name", new RegistryRecordingCreator(first));
    factory->ResetForTesting();
    EXPECT_EQ(first.destroyed, 2);
}
} // namespace
