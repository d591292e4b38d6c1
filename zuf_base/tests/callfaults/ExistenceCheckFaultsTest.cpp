// The file layer's existence checks and searches with each of their looks at
// the disk (stat and its kin) failed in turn, under the call fault layer: a
// look that failed is no answer that nothing is there. The check answers
// false with the error of the failed look (errno its cause), never
// FS_ERR_NOT_EXIST, and the run whose looks all succeed answers as before.

#include "CallFaultsControl.h"
#include "FileTestSupport.h"
#include "FsErrorCode.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UStringArray.h"
#include "UWinFile.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

using call_faults::Control;

namespace
{
constexpr const char* kExistChecker = "cf-exist-test";

struct ExistAnswer
{
    bool found = false;
    int32_t error = 0;
    int errnoAfter = 0;
};

// The check made on a thread the layer counts, with its nth stat failed.
ExistAnswer CheckedWithNthLookFailed(const std::function<bool(int32_t&)>& check, long nth, bool& failed)
{
    ExistAnswer answer;
    EXPECT_TRUE(Control::Arm("stat", EIO, nth, kExistChecker));
    std::thread thread([&] {
        ::pthread_setname_np(::pthread_self(), kExistChecker);
        errno = 0;
        answer.found = check(answer.error);
        answer.errnoAfter = errno;
    });
    thread.join();
    Control::Disarm();
    failed = Control::Failed();
    return answer;
}

struct ExistCheck
{
    const char* name;
    // Whether the thing asked after is a folder.
    bool folder;
    std::function<bool(const std::string& path, int32_t& error)> ask;
};

void PrintTo(const ExistCheck& c, std::ostream* os)
{
    *os << c.name;
}

class ExistenceCheckFaults : public ::testing::TestWithParam<ExistCheck>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Control::Loaded()) << "run under the call fault layer: " << call_faults::PreloadVariable();
    }
    void TearDown() override { Control::Disarm(); }

    ScopedTempDir m_Folder;
};

TEST_P(ExistenceCheckFaults, AFailedLookIsNoAnswerThatNothingIsThere)
{
    const ExistCheck& c = GetParam();
    const std::string path = m_Folder.Path() + (c.folder ? "/exam" : "/image.dcm");
    if (c.folder)
        ASSERT_TRUE(std::filesystem::create_directory(path));
    else
        std::ofstream(path) << "bytes";
    long runs = 0;
    for (long nth = 1; nth < 20; ++nth)
    {
        bool failed = false;
        const ExistAnswer answer =
            CheckedWithNthLookFailed([&](int32_t& error) { return c.ask(path, error); }, nth, failed);
        ++runs;
        if (!failed)
        {
            // Every look the check makes has been failed once: this run
            // made fewer, and answers as the disk says.
            EXPECT_TRUE(answer.found) << c.name;
            break;
        }
        EXPECT_FALSE(answer.found) << c.name << ", look " << nth;
        EXPECT_NE(answer.error, FS_ERR_NOT_EXIST) << c.name << ", look " << nth << " answered that nothing is there";
        EXPECT_NE(answer.error, FS_ERR_NONE) << c.name << ", look " << nth;
        EXPECT_EQ(answer.errnoAfter, EIO) << c.name << ", look " << nth << ": the failed look's cause is lost";
    }
    // At least one look was failed, and a run made no more looks.
    EXPECT_GE(runs, 2) << c.name;
}

TEST_P(ExistenceCheckFaults, WhatIsNotThereIsStillSaidToBeNotThere)
{
    const ExistCheck& c = GetParam();
    int32_t error = FS_ERR_NONE;
    EXPECT_FALSE(c.ask(m_Folder.Path() + "/none", error));
    EXPECT_EQ(error, FS_ERR_NOT_EXIST) << c.name;
}

// A listing of a folder whose entries are looked at one by one: with any
// of those looks failed it answers false with the look's error, never a
// list short of an entry.
TEST(ListingFaults, AListingThatCannotLookAtAnEntryIsNoWholeListing)
{
    ASSERT_TRUE(Control::Loaded()) << "run under the call fault layer: " << call_faults::PreloadVariable();
    ScopedTempDir folder;
    for (const char* name : {"a.dcm", "b.dcm", "c.dcm"})
        std::ofstream(folder.Path() + "/" + name) << name;
    bool lastFailed = true;
    long nth = 1;
    for (; nth < 40 && lastFailed; ++nth)
    {
        UStringArray listed;
        bool whole = false;
        ExistAnswer answer = CheckedWithNthLookFailed(
            [&](int32_t& error) {
                UFileUtil util;
                whole = util.GetFileList(folder.Path().c_str(), listed);
                error = whole ? FS_ERR_NONE : FS_ERR_FAILED;
                return whole;
            },
            nth, lastFailed);
        if (whole)
            EXPECT_EQ(listed.size(), 3) << "look " << nth << " failed, and the listing left an entry out";
        else
            EXPECT_TRUE(lastFailed) << "a listing failed with no look failed";
        (void)answer;
    }
    EXPECT_FALSE(lastFailed) << "a run with no look failed was never reached";
    EXPECT_GT(nth, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ExistenceCheckFaults,
    ::testing::Values(ExistCheck{"IsFileExist", false,
                            [](const std::string& path, int32_t& error) {
                                UFsObj fs;
                                const bool found = fs.IsFileExist(path.c_str());
                                error = fs.GetErrorInfo();
                                return found;
                            }},
                      ExistCheck{"IsDirExist", true,
                            [](const std::string& path, int32_t& error) {
                                UFsObj fs;
                                const bool found = fs.IsDirExist(path.c_str());
                                error = fs.GetErrorInfo();
                                return found;
                            }},
                      ExistCheck{"GetFirst of a pattern", false,
                            [](const std::string& path, int32_t& error) {
                                UWinFile file;
                                FS_NODE_DATA node;
                                const std::string pattern = path.substr(0, path.size() - 3) + "*";
                                const bool found = file.GetFirst(pattern.c_str(), &node);
                                error = file.GetErrorInfo();
                                file.GetDone();
                                return found;
                            }}),
    [](const ::testing::TestParamInfo<ExistCheck>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });
} // namespace
