#include "PresetTransferFixtures.h"
#include "UPresetDBTransferTool.h"
#include "UPresetKeyTransferStrategy.h"
#include "UPresetTableDef.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Ends its process when asked for the associated rows' new id, that is
// after the main table's rows were replaced inside the transaction.
std::int32_t KillingNewId(std::int32_t, const UTableDef*, UDBSession*)
{
    raise(SIGKILL);
    return 0;
}
} // namespace

// A process killed in the middle of a transfer, after the destination's
// rows were deleted and the source's copied: the destination still holds
// its own rows and nothing of the source.
TEST(PresetTransferKill, KilledTransferLeavesTheDestinationAsItWas)
{
    TempFolder folder;
    const std::string src = folder.File("src.db");
    const std::string dst = folder.File("dst.db");
    MakePresetDb(src, std::string("INSERT INTO PresetRow VALUES ('") + kModeA + "','',1,'x',7,'new');"
                      "INSERT INTO PresetLink VALUES (7,'new');");
    MakePresetDb(dst, std::string("INSERT INTO PresetRow VALUES ('") + kModeA + "','',1,'x',7,'old');"
                      "INSERT INTO PresetLink VALUES (7,'old');");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        UPresetTableDef table(&kPresetRowTable);
        table.AddInstruct(UPresetTableInstruct(
            PRESET_INSTRUCT_EXAM_MODE, "ExamMode",
            {UPresetAssioTableInstruct("Link", &kPresetLinkTable, "LinkId", &KillingNewId)}));
        UPresetDBTransferTool tool(src, dst);
        UPresetExamModeTransferStrategy strategy{UGUID(kModeA)};
        strategy.TransferData(&tool, &table);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    EXPECT_EQ(Sql(dst, "SELECT Value FROM PresetRow; SELECT Data FROM PresetLink;"), "old\nold\n");
}
