#include "FileTestSupport.h"
#include "FsErrorCode.h"
#include "UDrvSymbol.h"
#include "UMediumFile.h"
#include "UString.h"
#include "UWinFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace
{
std::atomic<int> g_FirstCalls{0};
std::atomic<int> g_SecondCalls{0};

UMediumFile* FirstCreator()
{
    ++g_FirstCalls;
    return new UWinFile();
}

UMediumFile* SecondCreator()
{
    ++g_SecondCalls;
    return new UWinFile();
}

// A creator that asks the table again while the table lock is held.
UMediumFile* ReentrantCreator()
{
    if (UDrvSymbol::Instance()->GetFsType('/') != FS_TYPE_WIN)
        return nullptr;
    return new UWinFile();
}
} // namespace

TEST(DrvSymbolTest, NewTableIsEmpty)
{
    UDrvSymbol t;
    for (int k = 0; k < 256; ++k)
    {
        char key = static_cast<char>(k);
        EXPECT_EQ(t.GetFsType(key), FS_TYPE_NONE);
        EXPECT_EQ(t.GetMediumType(key), MEDIUM_NONE);
        EXPECT_FALSE(t.GetDrvActive(key));
        uint32_t id = 0;
        t.GetDiscDrvId(key, &id);
        EXPECT_EQ(id, 0xFFFFFFFFu) << k;
    }
    EXPECT_EQ(t.CreateMediumFile(FS_TYPE_WIN), nullptr);
    EXPECT_EQ(t.CreateMediumFile('/'), nullptr); // '/' is empty unless set
}

TEST(DrvSymbolTest, KeysIgnoreLetterCase)
{
    UDrvSymbol t;
    t.SetFsType('c', FS_TYPE_WIN);
    EXPECT_EQ(t.GetFsType('C'), FS_TYPE_WIN);
    EXPECT_EQ(t.GetFsType(UString("c:\\data")), FS_TYPE_WIN);
    t.SetMediumType(UString("d:"), MEDIUM_USB);
    EXPECT_EQ(t.GetMediumType('D'), MEDIUM_USB);
    t.SetDrvActive('e', true);
    EXPECT_TRUE(t.GetDrvActive(UString("E")));
    t.SetDiscDrvId(UString("f"), 7);
    uint32_t id = 0;
    t.GetDiscDrvId('F', &id);
    EXPECT_EQ(id, 7u);
    // '/' and a digit have entries of their own.
    t.SetFsType('/', FS_TYPE_ISO);
    EXPECT_EQ(t.GetFsType(UString("/tmp")), FS_TYPE_ISO);
    EXPECT_EQ(t.GetFsType('\\'), FS_TYPE_NONE);
}

TEST(DrvSymbolTest, CreationFollowsTypeAndKey)
{
    UDrvSymbol t;
    g_FirstCalls = 0;
    g_SecondCalls = 0;
    t.RegisterFileCreator(&FirstCreator, FS_TYPE_WIN);
    t.SetFsType('C', FS_TYPE_WIN);
    t.SetFsType('1', FS_TYPE_WIN);
    t.SetFsType('/', FS_TYPE_WIN);

    UMediumFile* f = t.CreateMediumFile('c');
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetErrorInfo(), FS_ERR_NONE);
    delete f;
    f = t.CreateMediumFile(UString("/usr"));
    EXPECT_NE(f, nullptr);
    delete f;
    // A digit never names a drive, even with an entry.
    EXPECT_EQ(t.CreateMediumFile('1'), nullptr);
    EXPECT_EQ(t.CreateMediumFile(UString("1:\\x")), nullptr);
    EXPECT_EQ(t.CreateMediumFile(UString("")), nullptr);
    EXPECT_EQ(t.CreateMediumFile('D'), nullptr); // type 0 has no creator
    EXPECT_EQ(g_FirstCalls, 2);

    // A second creator for the type replaces the first.
    t.RegisterFileCreator(&SecondCreator, FS_TYPE_WIN);
    delete t.CreateMediumFile('C');
    delete t.CreateMediumFile(FS_TYPE_WIN);
    EXPECT_EQ(g_FirstCalls, 2);
    EXPECT_EQ(g_SecondCalls, 2);
    EXPECT_EQ(t.CreateMediumFile(FS_TYPE_ISO), nullptr);
}

TEST(DrvSymbolTest, ListingsOfActiveDrives)
{
    UDrvSymbol t;
    char chars[257];
    int ints[256];
    int count = -1;

    std::memset(chars, 'x', sizeof(chars));
    t.GetValidDrv(chars, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(static_cast<unsigned char>(chars[0]), 0xFF);
    count = -1;
    t.GetActiveDrv(chars, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(chars[0], 0);

    t.SetDrvActive('Z', true);
    t.SetMediumType('Z', MEDIUM_USB);
    t.SetDrvActive('C', true);
    t.SetMediumType('C', MEDIUM_HARD_DISK);
    t.SetDrvActive('/', true);
    t.SetMediumType('/', MEDIUM_HARD_DISK);
    t.SetDrvActive('D', true); // active but without medium: never listed
    t.SetMediumType('E', MEDIUM_CDR); // medium but inactive

    t.GetActiveDrv(chars, &count);
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(chars, "/CZ");
    t.GetValidDrv(chars, &count);
    EXPECT_STREQ(chars, "/CZ");
    t.GetActiveDrv(ints, &count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(ints[0], '/');
    EXPECT_EQ(ints[2], 'Z');
    t.GetValidDrv(ints, &count);
    EXPECT_EQ(count, 3);

    t.GetValidDrv(chars, &count, MEDIUM_HARD_DISK);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(chars, "/C");
    t.GetValidDrv(ints, &count, MEDIUM_USB);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ints[0], 'Z');
    std::memset(chars, 'x', sizeof(chars));
    t.GetValidDrv(chars, &count, MEDIUM_CDR);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(chars[0], 0);

    // Every key active: the buffers' worst case.
    for (int k = 0; k < 256; ++k)
    {
        t.SetDrvActive(static_cast<char>(k), true);
        t.SetMediumType(static_cast<char>(k), MEDIUM_FLASH);
    }
    t.GetActiveDrv(chars, &count);
    EXPECT_EQ(count, 256 - 26); // lower-case keys fold onto upper case
    EXPECT_EQ(chars[count], 0);
}

TEST(DrvSymbolTest, AssignmentCopiesAllTables)
{
    UDrvSymbol a;
    a.SetFsType('C', FS_TYPE_WIN);
    a.SetMediumType('C', MEDIUM_NETWORK);
    a.SetDrvActive('C', true);
    a.SetDiscDrvId('C', 3);
    a.RegisterFileCreator(&FirstCreator, FS_TYPE_WIN);
    UDrvSymbol b;
    b = a;
    UDrvSymbol c(a);
    for (UDrvSymbol* t : {&b, &c})
    {
        EXPECT_EQ(t->GetFsType('C'), FS_TYPE_WIN);
        EXPECT_EQ(t->GetMediumType('C'), MEDIUM_NETWORK);
        EXPECT_TRUE(t->GetDrvActive('C'));
        uint32_t id = 0;
        t->GetDiscDrvId('C', &id);
        EXPECT_EQ(id, 3u);
        UMediumFile* f = t->CreateMediumFile('C');
        EXPECT_NE(f, nullptr);
        delete f;
    }
}

TEST(DrvSymbolTest, ProcessTableServesTheLocalFileSystem)
{
    ScopedDriveTable drives;
    UDrvSymbol* t = UDrvSymbol::Instance();
    EXPECT_EQ(t, UDrvSymbol::Instance());
    EXPECT_EQ(t->GetFsType('/'), FS_TYPE_WIN);
    EXPECT_EQ(t->GetMediumType('/'), MEDIUM_HARD_DISK);
    EXPECT_TRUE(t->GetDrvActive('/'));
    UMediumFile* f = t->CreateMediumFile(UString("/tmp"));
    ASSERT_NE(f, nullptr);
    EXPECT_NE(dynamic_cast<UWinFile*>(f), nullptr);
    EXPECT_TRUE(f->IsDirExist("/tmp"));
    delete f;
    UMediumFile* disc = t->CreateMediumFile(FS_TYPE_WIN_DISC);
    EXPECT_NE(disc, nullptr);
    delete disc;
    // Start-up may run again without harm.
    UBasicFileFunc::Init();
    EXPECT_EQ(t->GetFsType('/'), FS_TYPE_WIN);

    // A creator may call back into the table: the lock is recursive.
    t->RegisterFileCreator(&ReentrantCreator, FS_TYPE_WIN);
    f = t->CreateMediumFile('/');
    EXPECT_NE(f, nullptr);
    delete f;
}

TEST(DrvSymbolTest, MappedDriveLetters)
{
    ScopedDriveTable drives;
    UDrvSymbol* t = UDrvSymbol::Instance();
    EXPECT_EQ(t->CreateMediumFile('Q'), nullptr);
    ASSERT_TRUE(UBasicFileFunc::MapDrive('q', "/tmp"));
    EXPECT_EQ(t->GetFsType('Q'), FS_TYPE_WIN);
    EXPECT_EQ(t->GetMediumType('Q'), MEDIUM_HARD_DISK);
    EXPECT_TRUE(t->GetDrvActive('Q'));
    UMediumFile* f = t->CreateMediumFile(UString("Q:\\"));
    ASSERT_NE(f, nullptr);
    delete f;
    EXPECT_FALSE(UBasicFileFunc::MapDrive('1', "/tmp"));
    EXPECT_FALSE(UBasicFileFunc::MapDrive('R', "relative"));
    EXPECT_TRUE(UBasicFileFunc::MapDrive('Q', nullptr));
    EXPECT_FALSE(t->GetDrvActive('Q'));
    EXPECT_EQ(t->CreateMediumFile('Q'), nullptr);
}
