#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UFileErrInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The text function is process-wide: each test starts, as a new process
// does, with none registered and no translation table, and leaves it so.
class FileErrInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { UFileErrInfo::RegisterErrInfoFunc(nullptr); }
    void TearDown() override { UFileErrInfo::RegisterErrInfoFunc(nullptr); }

    ScopedNlsTable m_Nls;
};
} // namespace

TEST_F(FileErrInfoTest, NothingBeforeRegistration)
{
    for (int code : {0, 17, 59, 60, 1000})
        EXPECT_EQ(UFileErrInfo::GetFileErrorInfo(code), nullptr) << code;
}

TEST_F(FileErrInfoTest, TextsOfTheFrameworkFunction)
{
    UFileErrInfo::RegisterErrInfoFunc(&FileErrInfo);
    struct Case
    {
        int code;
        const char* text;
    } cases[] = {
        {0, "Opening failed. The driver is not ready."},
        {2, "Operation failed. Parameters error."},
        {17, "Path string or file name too long."},
        {18, "Invalid path or file name string."},
        {22, "Operation failed. No enough space. Please clean the disk and retry."},
        {24, "Specified file or directory does not exist."},
        {39, "File existed,replace it or not?"},
        {40, "Failed"},
        {42, "Operation failed. File cannot be copied to itself."},
        {59, ""},
        {60, "Failed"},
        {63, "Can't continue multi-session disc!"},
        {67, "Failed"},
        {75, "Access Disc Error!#03"},
        {81, "Open file fail!"},
        {84, "Opening failed. The driver is not ready."},
        {85, "Failed to connect the server"},
        {86, "Failed"},
        {1000, "Failed"},
        {-1, "Failed"},
    };
    for (const Case& c : cases)
    {
        const char* text = UFileErrInfo::GetFileErrorInfo(c.code);
        ASSERT_NE(text, nullptr) << c.code;
        EXPECT_STREQ(text, c.text) << c.code;
    }
}

TEST_F(FileErrInfoTest, TableHoldsEightyThreeCodesInOrder)
{
    int filled = 0;
    for (int i = 0; i < UFileErrInfo::kListSize; ++i)
        if (UFileErrInfo::m_ErrorList[i].message != nullptr)
            ++filled;
    EXPECT_EQ(filled, 83);
    for (int i = 83; i < UFileErrInfo::kListSize; ++i)
        EXPECT_EQ(UFileErrInfo::m_ErrorList[i].code, 0);
}

TEST_F(FileErrInfoTest, MessagesAreTranslated)
{
    // An NLS block: pairs of zero-terminated texts, source then translation.
    // The table points into the block, which therefore lives on.
    static const char block[] = "Path string or file name too long.\0Pfad zu lang.\0Failed\0Fehlgeschlagen";
    NLSSetup(block, sizeof(block));
    UFileErrInfo::RegisterErrInfoFunc(&FileErrInfo);
    EXPECT_STREQ(UFileErrInfo::GetFileErrorInfo(17), "Pfad zu lang.");
    EXPECT_STREQ(UFileErrInfo::GetFileErrorInfo(60), "Fehlgeschlagen");
    EXPECT_STREQ(UFileErrInfo::GetFileErrorInfo(18), "Invalid path or file name string.");
}

TEST_F(FileErrInfoTest, RegisteringReplacesTheFunction)
{
    UFileErrInfo::RegisterErrInfoFunc([](int32_t) -> const char* { return "mine"; });
    EXPECT_STREQ(UFileErrInfo::GetFileErrorInfo(17), "mine");
    UFileErrInfo::RegisterErrInfoFunc(&FileErrInfo);
    EXPECT_EQ(UFileErrInfo::GetFileErrorInfo(17), FileErrInfo(17));
    EXPECT_STRNE(UFileErrInfo::GetFileErrorInfo(17), "mine");
}
