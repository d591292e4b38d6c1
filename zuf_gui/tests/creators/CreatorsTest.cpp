/*
 * Tests when registered menu creators are deleted, and that menu items are built by the creator
 * registered for a record's kind. A counting creator keeps the number of its live instances, so a
 * registration, replacement or copy can be judged by that number. The ownership tests mainly use
 * local managers, which free their creators when they leave scope. The item factory works through
 * the shared UMenuCreatorManager instead, so the fixture empties it before and after each test and
 * then expects a count of zero, which exposes a leaked creator.
 */
#include "ScopedAssertRecorder.h"
#include "UAbstractDataAdapter.h"
#include "UCmdItemData.h"
#include "UCreatorManager.h"
#include "UMenuCmdItem.h"
#include "UMenuCmdItemCreator.h"
#include "UMenuItemCreator.h"
#include "UMenuCreatorManager.h"
#include "UMenuElemCreator.h"
#include "UMenuElement.h"
#include "UMenuItemFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A creator that counts the live instances and makes a plain element.
class CreatorsCountingCreator : public UMenuElemCreator
{
public:
    CreatorsCountingCreator() { ++Live(); }
    // Copies must be counted as well, because the destructor counts down for them too; otherwise a
    // copy would make the total too low.
    CreatorsCountingCreator(const CreatorsCountingCreator& other) : UMenuElemCreator(other) { ++Live(); }
    ~CreatorsCountingCreator() override { --Live(); }
    static int& Live()
    {
        static int live = 0;
        return live;
    }

protected:
    UMenuElement* CreateDefaultMenuElem(UObject*, UCtrlData*) override
    {
        // The parent argument is ignored on purpose of this double: an element found under its
        // parent later must have been attached by the calling code.
        return new UMenuElement(nullptr, 5, 0, 0, 20, 10);
    }
};

class CreatorsAdapter : public UAbstractDataAdapter
{
public:
    void OnDataChanged(UCtrlData*) override { ++calls; }
    int calls = 0;
};

class CreatorsTest : public ::testing::Test
{
protected:
    void SetUp() override { UMenuCreatorManager::Instance()->Clear(); }
    void TearDown() override
    {
        // Clearing comes first, since creators still held by the shared manager count as live.
        // Managers local to a test are gone by now.
        UMenuCreatorManager::Instance()->Clear();
        EXPECT_EQ(0, CreatorsCountingCreator::Live());
    }
};
} // namespace

TEST_F(CreatorsTest, ReplacingACreatorDeletesTheFirstAndNullOrTheSameChangesNothing)
{
    UCreatorManager manager;
    auto* first = new CreatorsCountingCreator;
    auto* second = new CreatorsCountingCreator;
    manager.RegisterCreator(6, first);
    manager.RegisterCreator(6, second);
    EXPECT_EQ(1, CreatorsCountingCreator::Live());
    EXPECT_EQ(second, manager.GetCreator(6));

    // Null neither removes nor replaces the registered creator.
    manager.RegisterCreator(6, nullptr);
    EXPECT_EQ(second, manager.GetCreator(6));

    // Registered again under its own code, the creator is kept, not deleted.
    manager.RegisterCreator(6, second);
    EXPECT_EQ(1, CreatorsCountingCreator::Live());
    EXPECT_EQ(second, manager.GetCreator(6));

    // One creator under two codes survives the replacement of one of them.
    manager.RegisterCreator(7, second);
    // The creator under 7 and the new one under 6 make two. Deleting the old one because code 6
    // let go of it would leave 7 with a dangling pointer.
    manager.RegisterCreator(6, new CreatorsCountingCreator);
    EXPECT_EQ(2, CreatorsCountingCreator::Live());
    EXPECT_EQ(second, manager.GetCreator(7));
}

TEST_F(CreatorsTest, AnUnknownCodeIsReportedAndGivesNull)
{
    UCreatorManager manager;
    ScopedAssertRecorder asserts;
    EXPECT_EQ(nullptr, manager.GetCreator(3));
    ASSERT_EQ(1u, asserts.Count());
    // The recorder keeps the text of the failed expression, here a literal 0.
    EXPECT_EQ("0", asserts.Reported()[0]);
}

TEST_F(CreatorsTest, ACopiedManagerOwnsAndDeletesNone)
{
    auto* creator = new CreatorsCountingCreator;
    {
        UCreatorManager original;
        original.RegisterCreator(2, creator);
        {
            UCreatorManager copy(original);
            EXPECT_EQ(creator, copy.GetCreator(2));
            UCreatorManager assigned;
            assigned.RegisterCreator(4, new CreatorsCountingCreator);
            // The target's own creator is deleted, while the original's is only shared, so the
            // count falls from 2 to 1.
            assigned = original;
            EXPECT_EQ(1, CreatorsCountingCreator::Live()) << "assignment frees what the target owned";
            EXPECT_EQ(creator, assigned.GetCreator(2));
            // Replacing the shared creator in the copy leaves the original's.
            copy.RegisterCreator(2, new CreatorsCountingCreator);
            EXPECT_EQ(2, CreatorsCountingCreator::Live());
        }
        // The copy has deleted the replacement it was given, but not the creator it shared with
        // the original.
        EXPECT_EQ(1, CreatorsCountingCreator::Live());
        // Under ASan a creator deleted by a copy would be used after free.
        EXPECT_EQ(creator, original.GetCreator(2));
        // Making an element uses the creator itself, not just its address, so it has to be still
        // alive.
        std::unique_ptr<UMenuElement> element(creator->CreateElem(nullptr, nullptr));
        EXPECT_NE(nullptr, element);
    }
    EXPECT_EQ(0, CreatorsCountingCreator::Live());

    UMenuCreatorManager::Instance()->RegisterCreator(1, new CreatorsCountingCreator);
    {
        UMenuCreatorManager copy(*UMenuCreatorManager::Instance());
        EXPECT_EQ(UMenuCreatorManager::Instance()->GetCreator(1), copy.GetCreator(1));
    }
    EXPECT_EQ(1, CreatorsCountingCreator::Live());
}

TEST_F(CreatorsTest, TheItemFactoryGoesThroughTheCreatorOfTheRecordsKind)
{
    UCmdItemData record(12, false, nullptr, nullptr);
    {
        ScopedAssertRecorder asserts;
        // Nothing is registered for the record's kind yet, so the lookup reports once and the
        // result is null.
        EXPECT_EQ(nullptr, UMenuItemFactory::Instance()->CreateItem(nullptr, &record));
        EXPECT_EQ(1u, asserts.Count());
        EXPECT_EQ(nullptr, UMenuItemFactory::Instance()->CreateItem(nullptr, nullptr));
    }

    UMenuCreatorManager::Instance()->RegisterCreator(6, new UMenuCmdItemCreator);
    std::unique_ptr<UMenuElement> made(UMenuItemFactory::Instance()->CreateItem(nullptr, &record));
    EXPECT_NE(nullptr, dynamic_cast<UMenuCmdItem*>(made.get()));

    auto* counting = new CreatorsCountingCreator;
    CreatorsAdapter adapter;
    counting->SetDefaultAdapter(&adapter);
    // This replaces the creator registered above, which the manager deletes; the next item for the
    // same record comes from the counting one.
    UMenuCreatorManager::Instance()->RegisterCreator(6, counting);
    UMenuElement parent(nullptr, 1, 0, 0, 100, 100);
    UMenuElement* element = UMenuItemFactory::Instance()->CreateItem(&parent, &record);
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(static_cast<UObjectData*>(&parent), element->Parent());
    // Exactly one call means that the adapter was attached once, not twice.
    record.Update();
    EXPECT_EQ(1, adapter.calls) << "the creator's default adapter is attached to the record";
}

TEST_F(CreatorsTest, TheBaseCreatorsMakeNoElement)
{
    UCmdItemData record(12, false, nullptr, nullptr);
    UMenuElemCreator base;
    EXPECT_EQ(nullptr, base.CreateElem(nullptr, &record));
    UMenuItemCreator item;
    EXPECT_EQ(nullptr, item.CreateElem(nullptr, &record));
    EXPECT_EQ(nullptr, item.GetCreator());
}
