/*
 * Checks how UDailyLogFile names, opens, switches and appends to its dated files, using real files
 * in a temporary folder that goes away with the test. The object has two sources of time: the
 * clock given to its constructor picks the file for Open, while the time passed with a Write picks
 * the file for that line. Most tests hold the clock in a captured variable and pass line times by
 * hand, so midnight, month ends and the leap day need no waiting.
 */
#include "LogFileTestSupport.h"
#include "UDailyLogFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using TimePoint = UDailyLogFile::TimePoint;

// A local wall-clock time, as the log files see it.
TimePoint Local(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0: 2024-05-01 is stored as year 124, month 4.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // With -1, mktime works out itself whether daylight saving applies on that date; a fixed 0
    // would shift summer times by an hour in zones that have it.
    t.tm_isdst = -1;
    // mktime knows whole seconds only, so the milliseconds are added to the finished time point.
    return std::chrono::system_clock::from_time_t(std::mktime(&t)) + std::chrono::milliseconds(ms);
}

bool WriteLine(UDailyLogFile& file, TimePoint when, const std::string& text)
{
    // The line end is added here and the files are later compared byte for byte, so Write must
    // store the bytes as given and add nothing.
    const std::string line = text + "\r\n";
    return file.Write(when, line.data(), line.size());
}
} // namespace

TEST(UDailyLogFileTest, DatedNamesInsertTheDateBeforeTheExtension)
{
    struct Case
    {
        // The date goes before the last dot of the file name, unless that dot is the first or last
        // character of the name; then, or without a dot, it goes at the end. Dots in folder names
        // do not count: "/logs.d/noext" gets its date after "noext".
        const char* base;
        const char* dated;
    } cases[] = {
        {"/logs/Velmora_Log.log", "/logs/Velmora_Log_2024-05-01.log"},
        {"/logs/DcmLog/Velmora_dicom.log", "/logs/DcmLog/Velmora_dicom_2024-05-01.log"},
        {"/logs/preVelmora_Log_Replay.csv", "/logs/preVelmora_Log_Replay_2024-05-01.csv"},
        {"/logs/a.b.c", "/logs/a.b_2024-05-01.c"},
        {"/logs/noext", "/logs/noext_2024-05-01"},
        {"/logs.d/noext", "/logs.d/noext_2024-05-01"},
        {"/logs/.hidden", "/logs/.hidden_2024-05-01"},
        {"/logs/trail.", "/logs/trail._2024-05-01"},
        {".log", ".log_2024-05-01"},
        {"plain.txt", "plain_2024-05-01.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UDailyLogFile::DatedFileName(c.base, 2024, 5, 1), c.dated) << c.base;
    // Years are padded to four digits, so 987 becomes 0987 and the date part keeps its ten
    // characters.
    EXPECT_EQ(UDailyLogFile::DatedFileName("x.log", 987, 12, 31), "x_0987-12-31.log");
}

TEST(UDailyLogFileTest, SwitchesFilesAtLocalMidnightSoEachFileHoldsItsOwnDate)
{
    TempLogFolder folder;
    TimePoint now = Local(2024, 5, 1, 23, 59, 0);
    // The clock stands at 23:59:00 on May 1 for the whole test, so each switch below is caused by
    // the time of a line.
    UDailyLogFile file((folder.Path() / "Velmora_Log.log").string(), [&] { return now; });
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.CurrentFileName(), (folder.Path() / "Velmora_Log_2024-05-01.log").string());

    // 23:59 is no switching point.
    EXPECT_TRUE(WriteLine(file, Local(2024, 5, 1, 23, 59, 0), "a 23:59:00"));
    EXPECT_TRUE(WriteLine(file, Local(2024, 5, 1, 23, 59, 59, 999), "a 23:59:59.999"));
    EXPECT_TRUE(WriteLine(file, Local(2024, 5, 2, 0, 0, 0), "b 00:00:00"));
    EXPECT_EQ(file.CurrentFileName(), (folder.Path() / "Velmora_Log_2024-05-02.log").string());
    EXPECT_TRUE(WriteLine(file, Local(2024, 5, 2, 23, 59, 30), "b 23:59:30"));
    // Days without lines get no file.
    EXPECT_TRUE(WriteLine(file, Local(2024, 5, 5, 8, 0, 0), "e 08:00"));
    // Month and year ends.
    EXPECT_TRUE(WriteLine(file, Local(2024, 5, 31, 12, 0, 0), "f"));
    EXPECT_TRUE(WriteLine(file, Local(2024, 6, 1, 0, 0, 0, 1), "g"));
    EXPECT_TRUE(WriteLine(file, Local(2024, 12, 31, 23, 59, 59), "h"));
    EXPECT_TRUE(WriteLine(file, Local(2025, 1, 1, 0, 0, 0), "i"));
    // Closing first makes sure that buffered lines are on disk before the files are read.
    file.Close();

    struct Expect
    {
        const char* name;
        const char* content;
    } expected[] = {
        {"Velmora_Log_2024-05-01.log", "a 23:59:00\r\na 23:59:59.999\r\n"},
        {"Velmora_Log_2024-05-02.log", "b 00:00:00\r\nb 23:59:30\r\n"},
        {"Velmora_Log_2024-05-05.log", "e 08:00\r\n"},
        {"Velmora_Log_2024-05-31.log", "f\r\n"},
        {"Velmora_Log_2024-06-01.log", "g\r\n"},
        {"Velmora_Log_2024-12-31.log", "h\r\n"},
        {"Velmora_Log_2025-01-01.log", "i\r\n"},
    };
    // Counting the folder entries catches an extra file, such as one for the skipped May 3, which
    // the content checks below would not notice.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
    {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, std::size(expected));
    for (const Expect& e : expected)
        EXPECT_EQ(ReadFileBytes(folder.Path() / e.name), e.content) << e.name;
}

TEST(UDailyLogFileTest, FileOpenedJustBeforeMidnightIsNamedForItsDayAndLaterLinesMoveOn)
{
    TempLogFolder folder;
    TimePoint now = Local(2024, 2, 28, 23, 59, 59, 500);
    // Open goes by the clock, half a second before midnight, and picks 02-28; the line stamped 700
    // ms later must go to 02-29, which exists because 2024 is a leap year.
    UDailyLogFile file((folder.Path() / "x.log").string(), [&] { return now; });
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(WriteLine(file, Local(2024, 2, 29, 0, 0, 0, 200), "leap day"));
    file.Close();
    EXPECT_EQ(ReadFileBytes(folder.Path() / "x_2024-02-28.log"), "");
    EXPECT_EQ(ReadFileBytes(folder.Path() / "x_2024-02-29.log"), "leap day\r\n");
}

TEST(UDailyLogFileTest, ReopeningOnTheSameDayAppends)
{
    TempLogFolder folder;
    const std::string base = (folder.Path() / "Velmora_Log.log").string();
    TimePoint now = Local(2024, 5, 1, 9, 0, 0);
    {
        UDailyLogFile file(base, [&] { return now; });
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(WriteLine(file, now, "one"));
    }
    {
        // Same day, later hour, new object: the name comes out the same, so opening must keep
        // "one" instead of truncating the file.
        now = Local(2024, 5, 1, 17, 0, 0);
        UDailyLogFile file(base, [&] { return now; });
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(WriteLine(file, now, "two"));
        // Open again on the same object: the same file, still appended.
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(WriteLine(file, now, "three"));
        // The object is still alive and its file open, so the lines have to be flushed before they
        // can be read back.
        EXPECT_TRUE(file.Flush());
        EXPECT_EQ(ReadFileBytes(folder.Path() / "Velmora_Log_2024-05-01.log"), "one\r\ntwo\r\nthree\r\n");
    }
}

TEST(UDailyLogFileTest, MissingFoldersAreCreated)
{
    TempLogFolder folder;
    TimePoint now = Local(2024, 5, 1, 9, 0, 0);
    // Neither "a" nor "a/b" exists yet, so Open has to create the whole chain of folders.
    UDailyLogFile file((folder.Path() / "a/b/c.log").string(), [&] { return now; });
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(WriteLine(file, now, "deep"));
    file.Close();
    EXPECT_EQ(ReadFileBytes(folder.Path() / "a/b/c_2024-05-01.log"), "deep\r\n");
}

TEST(UDailyLogFileTest, AFileThatCannotBeOpenedIsReportedAndRetriedOnWrite)
{
    TempLogFolder folder;
    // A regular file stands where the folder would have to be, so the open fails whatever rights
    // the test runs with.
    std::ofstream(folder.Path() / "blocker") << "x";
    TimePoint now = Local(2024, 5, 1, 9, 0, 0);
    UDailyLogFile file((folder.Path() / "blocker/x.log").string(), [&] { return now; });
    EXPECT_FALSE(file.Open());
    EXPECT_NE(file.LastError().find("blocker/x_2024-05-01.log"), std::string::npos) << file.LastError();
    EXPECT_EQ(file.CurrentFileName(), "");
    // The failed line is dropped, not queued: the file at the end holds "kept" alone.
    EXPECT_FALSE(WriteLine(file, now, "lost"));
    // With no file open there is nothing to flush, and that counts as success.
    EXPECT_TRUE(file.Flush());

    // Once the way is clear, the next line opens the file.
    fs::remove(folder.Path() / "blocker");
    EXPECT_TRUE(WriteLine(file, now, "kept"));
    file.Close();
    EXPECT_EQ(ReadFileBytes(folder.Path() / "blocker/x_2024-05-01.log"), "kept\r\n");
}

TEST(UDailyLogFileTest, TheSystemClockIsTheDefault)
{
    TempLogFolder folder;
    UDailyLogFile file((folder.Path() / "now.log").string());
    // Midnight may pass while the file is being opened, so the date is taken before and after, and
    // the name may match either.
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(file.Open());
    const std::time_t after = std::time(nullptr);
    auto dated = [&](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return UDailyLogFile::DatedFileName((folder.Path() / "now.log").string(), local.tm_year + 1900,
                                            local.tm_mon + 1, local.tm_mday);
    };
    const std::string name = file.CurrentFileName();
    EXPECT_TRUE(name == dated(before) || name == dated(after)) << name;
}
