// The thread function registry records nothing, however many threads report
// to it.

#include "UThreadFunctionInfo.h"

#include "FirstUseRace.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// Reaches the registry's private lock, map and file path by name, so a rename of one of these
// members in UThreadFunctionInfo has to be repeated here.
class UThreadFunctionInfoTestAccess
{
public:
    static size_t EntryCount(UThreadFunctionInfo& info)
    {
        // The map's size is read while holding the registry's own lock.
        info.m_Lock.Lock();
        const size_t count = info.m_InfoMap.size();
        info.m_Lock.Unlock();
        return count;
    }
    static const char* FilePath(const UThreadFunctionInfo& info) { return info.m_pFilePath; }
};

TEST(ThreadFunctionInfoTest, ReportsFromManyThreadsLeaveTheRegistryEmpty)
{
    UThreadFunctionInfo* registry = FirstUseFromManyThreads([] { return UThreadFunctionInfo::Instance(); });
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(UThreadFunctionInfo::Instance(), registry);

    // Four times the default length, so the reports also include text longer than
    // DEFAULT_INFO_LEN.
    const std::string longText(UThreadFunctionInfo::DEFAULT_INFO_LEN * 4, 'f');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            const uint32_t self = static_cast<uint32_t>(::gettid());
            for (int i = 0; i < 500; ++i)
            {
                UThreadFunctionInfo::Instance()->PutInfo(self, "WorkerLoop");
                // Since i stays below 500, the ids differ between threads: thread 7 uses 7000 to
                // 7499.
                UThreadFunctionInfo::Instance()->PutInfo(static_cast<uint32_t>(t * 1000 + i), longText.c_str());
                UThreadFunctionInfo::Instance()->PutInfo(self, nullptr);
            }
        });
    // Joining first means the checks below see the state after the last report.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(UThreadFunctionInfoTestAccess::EntryCount(*registry), 0u);
    EXPECT_EQ(UThreadFunctionInfoTestAccess::FilePath(*registry), nullptr);
}
