/*
 * Exercises deferred deletion: DeleteLater detaches an object from its parent and queues it on the
 * list of the calling thread, and the object dies when that list is emptied. The manager finds a
 * list by thread id, so one thread can also empty another's. The test objects write their names
 * into a log from their destructors, which makes both the moment and the order of deletion
 * visible. The tests cover loop levels, repeated requests, requests made during a round, several
 * threads and the final shut-down.
 */
#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <thread>

namespace
{
class DeleteLaterTest : public MainTaskTest
{
protected:
    // Shutting down deletes whatever is still queued, so it comes before the base class takes its
    // own set-up down. By then a test's local log is gone, so a test must empty its lists before
    // it returns.
    void TearDown() override
    {
        UDeleteLaterObjectListManager::ShutDown();
        MainTaskTest::TearDown();
    }
};

// Notes its destruction and the thread it ran on; may queue another object
// for deferred deletion from its destructor.
class Doomed : public UObject
{
public:
    Doomed(UObject* parent, std::string name, Names* log) : UObject(parent, 0), m_Name(std::move(name)), m_pLog(log)
    {
    }
    ~Doomed() override
    {
        {
            // Destructors may run on several threads, so the shared log is guarded. The inner
            // block releases the lock before the follow-up request below.
            std::lock_guard<std::mutex> guard(LogLock());
            m_pLog->push_back(m_Name);
            m_DeletedOn = OS_Current_Task_Id();
        }
        if (m_pThen)
            m_pThen->DeleteLater();
    }
    static std::mutex& LogLock()
    {
        static std::mutex m;
        return m;
    }

    // When set, it must still point to a living object at the time this one is destroyed.
    UObject* m_pThen = nullptr;
    uint32_t m_DeletedOn = 0;

private:
    std::string m_Name;
    Names* m_pLog;
};

UDeleteLaterObjectList* MyList()
{
    // Looks the list up by the calling thread, so the same call inside a worker yields that
    // worker's list.
    return UDeleteLaterObjectListManager::Instance()->GetObjectList(OS_Current_Task_Id());
}
} // namespace

TEST_F(DeleteLaterTest, LeavesTheParentAtOnceAndIsDeletedByTheThreadsList)
{
    Names log;
    // Declared after the log and therefore destroyed before it: root takes its remaining child B
    // along, whose destructor still writes to the log.
    UObject root(nullptr, 0);
    auto* a = new Doomed(&root, "A", &log);
    auto* b = new Doomed(&root, "B", &log);
    a->DeleteLater();
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(root.FirstChild(), b);
    EXPECT_TRUE(root.IsSingleton() && b->IsSingleton());
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(MyList()->DeleteAll());
    EXPECT_EQ(log, (Names{"A"}));
    // The result tells whether anything was deleted, so a second round on the emptied list returns
    // false.
    EXPECT_FALSE(MyList()->DeleteAll());
    EXPECT_EQ(log, (Names{"A"}));
}

// Each nested loop raises the level; a loop deletes only what was queued at
// its level or deeper, and a request repeated in a deeper loop keeps the
// outer level of the first. Deleting everything ignores the levels.
TEST_F(DeleteLaterTest, ALoopLevelDeletesOnlyWhatWasQueuedAtItOrDeeper)
{
    Names log;
    UDeleteLaterObjectList* list = MyList();
    auto* outer = new Doomed(nullptr, "outer", &log);
    auto* first = new Doomed(nullptr, "first", &log);
    auto* second = new Doomed(nullptr, "second", &log);
    auto* kept = new Doomed(nullptr, "kept", &log);
    outer->DeleteLater(); // level 0
    kept->DeleteLater();
    list->EnterLoop();
    first->DeleteLater(); // level 1
    // The repeated request keeps the level but moves the entry to the end, which is why the last
    // step below logs "kept" before "outer".
    outer->DeleteLater(); // asked again: stays at level 0
    list->EnterLoop();
    second->DeleteLater(); // level 2

    struct Step
    {
        int leave; // loops that end before the idle deletion
        bool deleted;
        Names log;
    } steps[] = {
        {0, true, {"second"}},
        {0, false, {"second"}},
        {1, true, {"second", "first"}},
        {1, true, {"second", "first", "kept", "outer"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE(i);
        for (int n = 0; n < steps[i].leave; ++n)
            list->LeaveLoop();
        EXPECT_EQ(list->DeleteAtLoopLevel(), steps[i].deleted);
        EXPECT_EQ(log, steps[i].log);
    }

    // Deleting everything, as at the end of the thread, ignores the levels.
    auto* late = new Doomed(nullptr, "late", &log);
    late->DeleteLater(); // level 0
    // With the level raised to 1, a deletion by level would pass over this object queued at level
    // 0; DeleteAll must take it.
    list->EnterLoop();
    EXPECT_TRUE(list->DeleteAll());
    list->LeaveLoop();
    EXPECT_EQ(log.back(), "late");

    // A loop that ends without having started is reported; the level stays.
    ScopedCaptureLog capture;
    list->LeaveLoop();
    EXPECT_EQ(capture.AssertCount("mLoopLevel > 0"), 1);
    auto* last = new Doomed(nullptr, "last", &log);
    last->DeleteLater();
    EXPECT_TRUE(list->DeleteAtLoopLevel());
    EXPECT_EQ(log.back(), "last");
}

TEST_F(DeleteLaterTest, ListsAreMadeOncePerThread)
{
    auto* manager = UDeleteLaterObjectListManager::Instance();
    EXPECT_EQ(manager, UDeleteLaterObjectListManager::Instance());
    UDeleteLaterObjectList* mine = manager->GetObjectList(OS_Current_Task_Id());
    EXPECT_EQ(mine, manager->GetObjectList(OS_Current_Task_Id()));
    EXPECT_EQ(mine->ThreadId(), static_cast<int>(OS_Current_Task_Id()));
    // The id serves as a plain key here: asking for another one gives a separate list.
    EXPECT_NE(mine, manager->GetObjectList(OS_Current_Task_Id() + 1));
    EXPECT_FALSE(mine->DeleteAll());
}

TEST_F(DeleteLaterTest, QueuingTwiceLeavesOneEntryAtTheEnd)
{
    Names log;
    auto* a = new Doomed(nullptr, "A", &log);
    auto* b = new Doomed(nullptr, "B", &log);
    auto* c = new Doomed(nullptr, "C", &log);
    a->DeleteLater();
    b->DeleteLater();
    c->DeleteLater();
    // Moves the existing entry behind C instead of adding a second one, so the destructor of A
    // runs once.
    a->DeleteLater();
    EXPECT_TRUE(MyList()->DeleteAll());
    EXPECT_EQ(log, (Names{"B", "C", "A"}));
}

TEST_F(DeleteLaterTest, ObjectsQueuedByDestructorsGoInTheSameRound)
{
    Names log;
    auto* a = new Doomed(nullptr, "A", &log);
    auto* b = new Doomed(nullptr, "B", &log);
    auto* c = new Doomed(nullptr, "C", &log);
    a->m_pThen = c; // not queued yet: appended during the round
    a->DeleteLater();
    b->DeleteLater();
    EXPECT_TRUE(MyList()->DeleteAll());
    EXPECT_EQ(log, (Names{"A", "B", "C"}));
    EXPECT_FALSE(MyList()->DeleteAll());

    log.clear();
    auto* d = new Doomed(nullptr, "D", &log);
    auto* e = new Doomed(nullptr, "E", &log);
    auto* f = new Doomed(nullptr, "F", &log);
    // While D is being destroyed, its request moves E from the middle of the running round to the
    // end, so the round has to cope with its list changing.
    d->m_pThen = e; // queued already: moved behind F
    d->DeleteLater();
    e->DeleteLater();
    f->DeleteLater();
    EXPECT_TRUE(MyList()->DeleteAll());
    EXPECT_EQ(log, (Names{"D", "F", "E"}));
}

TEST_F(DeleteLaterTest, ASubtreeGoesWithItsRoot)
{
    Names log;
    UObject root(nullptr, 0);
    auto* a = new Doomed(&root, "A", &log);
    new Doomed(a, "A1", &log);
    new Doomed(a, "A2", &log);
    a->DeleteLater();
    EXPECT_FALSE(root.HasChildren());
    // Counted while A and its two children still exist but after A left root, so the deletion
    // lowers it by exactly three.
    const int before = UObject::QueryUObjectCount();
    MyList()->DeleteAll();
    // A logs first because its destructor body runs before the base class removes the children,
    // and those go last added first.
    EXPECT_EQ(log, (Names{"A", "A2", "A1"}));
    EXPECT_EQ(UObject::QueryUObjectCount(), before - 3);
}

TEST_F(DeleteLaterTest, AQueuedObjectDeletedByOtherMeansLeavesTheList)
{
    Names log;
    UObject root(nullptr, 0);
    auto* a = new Doomed(&root, "A", &log);
    auto* b = new Doomed(nullptr, "B", &log);
    a->DeleteLater();
    b->DeleteLater();
    a->ResetParent(&root); // linked again while queued
    // Destroying the object must take its entry off the list. Otherwise the DeleteAll below would
    // delete A a second time.
    delete a;
    EXPECT_EQ(log, (Names{"A"}));
    EXPECT_TRUE(MyList()->DeleteAll());
    EXPECT_EQ(log, (Names{"A", "B"}));
}

TEST_F(DeleteLaterTest, EachThreadQueuesOnItsOwnList)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    Names log;
    std::vector<std::vector<Doomed*>> objects(kThreads);
    // The objects are made on the main task but queued by the workers: the thread that calls
    // DeleteLater decides the list, not the one that created the object.
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i)
            objects[t].push_back(new Doomed(nullptr, std::to_string(t) + ":" + std::to_string(i), &log));
    auto* mainOnly = new Doomed(nullptr, "main", &log);
    mainOnly->DeleteLater();

    std::vector<uint32_t> tids(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            tids[t] = OS_Current_Task_Id();
            ready.fetch_add(1);
            // Waiting for all workers makes the requests overlap and keeps the threads alive
            // together, so no thread id can be reused within the test.
            while (ready.load() < kThreads)
                std::this_thread::yield();
            for (Doomed* d : objects[t])
                d->DeleteLater();
        });
    // Joining first makes the ids and the queued entries of the workers visible here and ends
    // their use of the lists.
    for (auto& th : threads)
        th.join();

    // Each thread's list holds exactly that thread's objects, in its order.
    auto* manager = UDeleteLaterObjectListManager::Instance();
    for (int t = 0; t < kThreads; ++t)
    {
        SCOPED_TRACE(t);
        log.clear();
        // The lists outlive their threads: the main task empties them by id after the workers have
        // ended.
        EXPECT_TRUE(manager->GetObjectList(tids[t])->DeleteAll());
        ASSERT_EQ(log.size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(log[i], std::to_string(t) + ":" + std::to_string(i));
    }
    log.clear();
    EXPECT_TRUE(MyList()->DeleteAll());
    EXPECT_EQ(log, (Names{"main"}));
}

TEST_F(DeleteLaterTest, ObjectsAreDeletedOnTheThreadThatEmptiesTheList)
{
    Names log;
    auto* a = new Doomed(nullptr, "A", &log);
    a->DeleteLater();
    uint32_t deletedOn = 0;
    // The worker empties its own (empty) list: the main task's object stays.
    std::thread([&] { EXPECT_FALSE(MyList()->DeleteAll()); }).join();
    EXPECT_TRUE(log.empty());
    struct Probe : Doomed
    {
        using Doomed::Doomed;
        uint32_t* out = nullptr;
        // Runs before the base destructor and writes through a pointer to a variable outside the
        // object, since the object itself can't be read afterwards. The pointer must be set before
        // the deletion.
        ~Probe() override { *out = OS_Current_Task_Id(); }
    };
    auto* p = new Probe(nullptr, "P", &log);
    p->out = &deletedOn;
    p->DeleteLater();
    MyList()->DeleteAll();
    EXPECT_EQ(deletedOn, OS_Current_Task_Id());
    EXPECT_EQ(log, (Names{"A", "P"}));
}

TEST_F(DeleteLaterTest, RequeuedFromAnotherThreadMovesToThatThreadsList)
{
    Names log;
    auto* a = new Doomed(nullptr, "A", &log);
    a->DeleteLater();
    uint32_t worker = 0;
    std::thread([&] {
        worker = OS_Current_Task_Id();
        // An object sits on one list at a time, so this request takes it off the main task's list.
        // The join keeps the two threads from touching it at once.
        a->DeleteLater();
    }).join();
    EXPECT_FALSE(MyList()->DeleteAll()); // no longer on the main task's list
    EXPECT_TRUE(UDeleteLaterObjectListManager::Instance()->GetObjectList(worker)->DeleteAll());
    EXPECT_EQ(log, (Names{"A"}));
}

TEST_F(DeleteLaterTest, ShutDownDeletesWhatIsStillQueuedOnEveryList)
{
    Names log;
    auto* a = new Doomed(nullptr, "A", &log);
    auto* b = new Doomed(nullptr, "B", &log);
    auto* c = new Doomed(nullptr, "C", &log);
    b->m_pThen = c; // queued by a destructor during the shut-down
    a->DeleteLater();
    std::thread([&] { b->DeleteLater(); }).join();
    const int before = UObject::QueryUObjectCount();

    EXPECT_TRUE(UDeleteLaterObjectListManager::ShutDown());
    // Sorted because the test does not rely on the order in which the lists are emptied.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Names{"A", "B", "C"}));
    // C counts among the three, although it was queued while the shut-down was already running.
    EXPECT_EQ(UObject::QueryUObjectCount(), before - 3);
    EXPECT_FALSE(UDeleteLaterObjectListManager::ShutDown());

    // The lists take requests again afterwards.
    auto* d = new Doomed(nullptr, "D", &log);
    d->DeleteLater();
    EXPECT_TRUE(MyList()->DeleteAll());
    EXPECT_EQ(log.back(), "D");
}

TEST_F(DeleteLaterTest, AListDestroyedWithObjectsDeletesThem)
{
    Names log;
    // Made directly, without the manager, so this test owns it. Deleting the list deletes its
    // objects in the order they were appended.
    auto* list = new UDeleteLaterObjectList(7);
    EXPECT_EQ(list->ThreadId(), 7);
    list->Append(new Doomed(nullptr, "A", &log));
    list->Append(new Doomed(nullptr, "B", &log));
    delete list;
    EXPECT_EQ(log, (Names{"A", "B"}));
}
