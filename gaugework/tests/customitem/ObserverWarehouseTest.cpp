/*
 * Pins down who owns the single observer held by the process-wide warehouse and when that observer
 * is deleted. Test observers write an entry to a shared log when they are notified and when they
 * are destroyed, so whole sequences of both can be compared. Once registered, an observer belongs
 * to the warehouse: replacing or releasing it deletes it, even in the middle of its own
 * notification. The warehouse outlives the tests, so the fixture empties it before and after each
 * one.
 */
#include "UMeasModuleObserverBase.h"
#include "UMessage.h"
#include "UObserverWarehouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// An observer that notes its notifications and its end in a shared log and
// runs what a test asks while it is being notified.
class WarehouseObserver : public UMeasModuleObserverBase
{
public:
    WarehouseObserver(std::string str_name, std::vector<std::string>* p_log)
        : m_strName(std::move(str_name)), m_pLog(p_log)
    {
    }
    ~WarehouseObserver() override { m_pLog->push_back(m_strName + ":deleted"); }

    void NotifyOuterApp(UMessage* p_msg) override
    {
        // Logged before the action runs, so "a:5002" stands ahead of "a:deleted" when the action
        // deletes this observer. A null message is logged as -1.
        m_pLog->push_back(m_strName + ":" + std::to_string(p_msg != nullptr ? p_msg->Message : -1));
        if (fnDuring)
        {
            // The observer may be gone once this returns; nothing of it is
            // touched afterwards.
            std::function<void()> fn_during = std::move(fnDuring);
            // The callable now lives on the stack; running the member itself would destroy it in
            // mid-call if the action deletes the observer.
            fn_during();
        }
    }

    // Optional action to run inside a notification; while it is empty the notification is just
    // logged.
    std::function<void()> fnDuring;

private:
    std::string m_strName;
    std::vector<std::string>* m_pLog;
};

class ObserverWarehouseTest : public ::testing::Test
{
protected:
    void SetUp() override { Warehouse()->ReleaseMeasModuleObserver(); }
    // This has to happen while the fixture still exists, because a remaining observer writes its
    // last entry to m_vecLog from its destructor.
    void TearDown() override { Warehouse()->ReleaseMeasModuleObserver(); }

    static UObserverWarehouse* Warehouse() { return UObserverWarehouse::GetInstance(); }

    // What the report data packs do: fetch the observer and hand it a message.
    static void Notify(int n_message)
    {
        UMessage msg{};
        msg.Message = n_message;
        // The observer is fetched anew for each message, so a replacement takes effect with the
        // next one. With no observer the message is dropped.
        if (UMeasModuleObserverBase* p_observer = Warehouse()->GetMeasModuleObserver())
            p_observer->NotifyOuterApp(&msg);
    }

    std::vector<std::string> m_vecLog;
};
} // namespace

TEST_F(ObserverWarehouseTest, OneWarehouseForTheProcess)
{
    UObserverWarehouse* p_first = UObserverWarehouse::GetInstance();
    ASSERT_NE(p_first, nullptr);
    UObserverWarehouse::ReleaseInstance();
    // ReleaseInstance does not destroy the warehouse; the next GetInstance gives the same address.
    EXPECT_EQ(UObserverWarehouse::GetInstance(), p_first);

    // What was registered survives the release of the instance.
    auto* p_observer = new WarehouseObserver("a", &m_vecLog);
    p_first->RegisterMeasModuleObserver(p_observer);
    UObserverWarehouse::ReleaseInstance();
    EXPECT_EQ(UObserverWarehouse::GetInstance()->GetMeasModuleObserver(), p_observer);
    // No ":deleted" entry, so the observer is still alive and not merely still pointed to.
    EXPECT_TRUE(m_vecLog.empty());
}

TEST_F(ObserverWarehouseTest, EmptyUntilRegistered)
{
    EXPECT_EQ(Warehouse()->GetMeasModuleObserver(), nullptr);
    EXPECT_FALSE(Warehouse()->IsRegisteredMeasModuleObserver());
    // Notifying nobody does nothing.
    Notify(5000);
    EXPECT_TRUE(m_vecLog.empty());
}

TEST_F(ObserverWarehouseTest, RegisteringReplacesAndDeletesTheOldObserver)
{
    auto* p_a = new WarehouseObserver("a", &m_vecLog);
    auto* p_b = new WarehouseObserver("b", &m_vecLog);

    Warehouse()->RegisterMeasModuleObserver(p_a);
    // Registering the pointer already held must not go through the replacement path, which would
    // delete the very observer being kept.
    Warehouse()->RegisterMeasModuleObserver(p_a);
    EXPECT_EQ(Warehouse()->GetMeasModuleObserver(), p_a);
    EXPECT_TRUE(Warehouse()->IsRegisteredMeasModuleObserver());
    EXPECT_TRUE(m_vecLog.empty()) << "registering the same observer again deletes nothing";

    Warehouse()->RegisterMeasModuleObserver(p_b);
    EXPECT_EQ(Warehouse()->GetMeasModuleObserver(), p_b);
    // The old observer is deleted within the registering call, and b is left alone.
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{"a:deleted"}));

    Notify(5001);
    Warehouse()->ReleaseMeasModuleObserver();
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{"a:deleted", "b:5001", "b:deleted"}));
    EXPECT_FALSE(Warehouse()->IsRegisteredMeasModuleObserver());
    EXPECT_EQ(Warehouse()->GetMeasModuleObserver(), nullptr);
}

TEST_F(ObserverWarehouseTest, ObserverChangedWhileItIsNotified)
{
    // While being notified, a replaces itself by b...
    auto* p_a = new WarehouseObserver("a", &m_vecLog);
    auto* p_b = new WarehouseObserver("b", &m_vecLog);
    // The action deletes the observer that is running it, since registering b replaces a.
    p_a->fnDuring = [p_b] { UObserverWarehouse::GetInstance()->RegisterMeasModuleObserver(p_b); };
    Warehouse()->RegisterMeasModuleObserver(p_a);
    Notify(5002);
    EXPECT_EQ(Warehouse()->GetMeasModuleObserver(), p_b);
    // b hears nothing of 5002, because Notify had already fetched a when the exchange took place.
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{"a:5002", "a:deleted"}));

    // ...and b takes itself away while being notified.
    p_b->fnDuring = [] { UObserverWarehouse::GetInstance()->ReleaseMeasModuleObserver(); };
    Notify(5003);
    EXPECT_FALSE(Warehouse()->IsRegisteredMeasModuleObserver());
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{"a:5002", "a:deleted", "b:5003", "b:deleted"}));

    // The next notification reaches nobody.
    Notify(5004);
    // Still the four entries from before: 5004 added neither a call nor a second deletion.
    EXPECT_EQ(m_vecLog.size(), 4u);
}

TEST(ObserverBaseTest, BaseObserverIgnoresMessages)
{
    UMeasModuleObserverBase observer;
    UMessage msg{};
    msg.Message = 5005;
    msg.Result = 17;
    observer.NotifyOuterApp(&msg);
    // The result put in before the call is still there, so the base class leaves the message
    // unanswered.
    EXPECT_EQ(msg.Result, 17);
    // Copying, assigning and a null message just have to go through; there is no state to compare.
    UMeasModuleObserverBase copy(observer);
    copy = observer;
    copy.NotifyOuterApp(nullptr);
}
