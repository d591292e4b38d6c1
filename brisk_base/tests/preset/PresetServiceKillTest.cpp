#include "OSFunctions.h"
#include "PresetTestRecords.h"
#include "PresetTestService.h"
#include "RudevUrudev.h"
#include "SqliteFileTestSupport.h"
#include "UPresetDataSaver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// A row that ends its process the moment it is about to be stored.
class KillingItem : public PresetItem
{
public:
    using PresetItem::PresetItem;
    bool OnPreSave() override
    {
        raise(SIGKILL);
        return true;
    }
};
} // namespace

// A process killed in the middle of a table replacement, after the table
// was emptied and some new rows were written: the next open finds the old
// rows, all of them and nothing else.
TEST(PresetServiceKill, KilledReplacementLeavesTheOldRows)
{
    TempFolder folder;
    const std::string file = folder.File("Meas.db");
    const CliResult made = RunSqliteCli(file, std::string(kCreatePresetItem) +
                                                  "INSERT INTO PresetItem VALUES('EM1',1,'a');"
                                                  "INSERT INTO PresetItem VALUES('EM2',2,'b');");
    ASSERT_EQ(made.status, 0) << made.output;

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child's own main task, service and connection.
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        PresetTestService service(nullptr, 4501, "Meas");
        if (!service.OpenSession(file))
            _exit(2);
        PresetItem x("EM3", 3, "x");
        PresetItem y("EM4", 4, "y");
        KillingItem z("EM5", 5, "z");
        UPresetDataSaver saver;
        saver.Update(&x);
        saver.Update(&y);
        saver.Update(&z);
        service.UpdatePresetData(&saver);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    const CliResult rows = RunSqliteCli(file, "SELECT ExamModeID, ProbeIndex, Name FROM PresetItem ORDER BY rowid;");
    EXPECT_EQ(rows.status, 0) << rows.output;
    EXPECT_EQ(rows.output, "EM1|1|a\nEM2|2|b\n");
}
