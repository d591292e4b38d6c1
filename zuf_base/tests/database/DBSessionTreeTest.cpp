#include "CaptureLogOutput.h"
#include "SqliteFileTestSupport.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UPersistTreeNode.h"

#include <gtest/gtest.h>

#include <string>

TEST(DBSessionTreeTest, PrepareStmtForTreeBindsTheNodeRowAndItsValuesInOrder)
{
    TempFolder dir;
    const std::string path = dir.File("tree.db");
    UDBSession s(path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE tree(tree_uid, uid, parent_uid, tag, v0, v1, v2, v3, v4, v5);"));
    UPersistTreeNode node(5000000000LL, 7, 3, 6);
    const unsigned char bytes[] = {0xAB, 0x01};
    node.AppendValue(static_cast<int32_t>(-4), 0);
    node.AppendValue(static_cast<int64_t>(6000000000LL), 1);
    node.AppendValue(0.5f, 2);
    node.AppendValue("it's", 3);
    node.AppendValue(bytes, 2, 4);
    // Slot 5 holds no value: bound as 0.
    UDBStatement* stmt = s.GetDBManage()->CompileStatement(
        "INSERT INTO tree VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10);", -1, false);
    ASSERT_TRUE(s.PrepareStmtForTree(stmt, 11, &node, true));
    stmt->Execute();
    EXPECT_EQ(s.ErrorCode(), 0);
    EXPECT_EQ(SqliteCli(path, "SELECT tree_uid, uid, parent_uid, tag, v0, v1, v2, quote(v3), hex(v4), quote(v5) FROM tree;"),
              "11|7|3|5000000000|-4|6000000000|0.5|'it''s'|AB01|0\n");

    // Without the insert flag only the node's UID is bound before the values.
    stmt = s.GetDBManage()->CompileStatement("SELECT quote(?1), ?2, ?5, quote(?3), ?10;", -1, false);
    ASSERT_TRUE(s.PrepareStmtForTree(stmt, 11, &node, false));
    UDBRecordSet* rs = stmt->Execute();
    ASSERT_NE(rs, nullptr);
    EXPECT_STREQ(rs->ReadString(0), "NULL");
    EXPECT_EQ(rs->ReadInt(1), 7);
    EXPECT_EQ(rs->ReadInt(2), -4);
    EXPECT_STREQ(rs->ReadString(3), "NULL");
    EXPECT_EQ(rs->ReadInt(4, -1), 0);

    EXPECT_FALSE(s.PrepareStmtForTree(nullptr, 11, &node, true));
    EXPECT_FALSE(s.PrepareStmtForTree(stmt, 11, nullptr, true));
}
