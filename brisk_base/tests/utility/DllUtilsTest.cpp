/*
 * Exercises the shared library loader against a small probe library built for the tests. A module
 * handle from a load is used to look up exports and must then be freed once per load. Function
 * pointers taken from it are good only while the library stays loaded.
 */
#include "UDllUtils.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using AnswerFunc = int (*)();
} // namespace

TEST(DllUtilsTest, LoadsLooksUpAndFreesALibrary)
{
    UDllUtils* loader = UDllUtils::Instance();
    ASSERT_EQ(loader, UDllUtils::Instance());
    void* module = loader->DllLoadLibrary(DLL_PROBE_PATH);
    ASSERT_NE(module, nullptr);
    auto answer = reinterpret_cast<AnswerFunc>(loader->DllGetProcFunc(module, "DllProbeAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // A missing export, a null name and a null module each answer null.
    EXPECT_EQ(loader->DllGetProcFunc(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(loader->DllGetProcFunc(module, nullptr), nullptr);
    EXPECT_EQ(loader->DllGetProcFunc(nullptr, "DllProbeAnswer"), nullptr);
    EXPECT_NE(loader->DllFreeLibrary(module), 0);
}

// A second load shares the first one's library; it goes away with the last
// free, and loading it again starts it afresh.
TEST(DllUtilsTest, EveryLoadNeedsItsFree)
{
    UDllUtils* loader = UDllUtils::Instance();
    void* first = loader->DllLoadLibrary(DLL_PROBE_PATH);
    void* second = loader->DllLoadLibrary(DLL_PROBE_PATH);
    ASSERT_NE(first, nullptr);
    // Both loads give the same handle, so the handle alone does not tell how many frees are still
    // owed.
    EXPECT_EQ(first, second);
    auto count = reinterpret_cast<AnswerFunc>(loader->DllGetProcFunc(first, "DllProbeCountCalls"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_NE(loader->DllFreeLibrary(first), 0);
    EXPECT_EQ(count(), 3); // still loaded by the second load
    EXPECT_NE(loader->DllFreeLibrary(second), 0);

    void* again = loader->DllLoadLibrary(DLL_PROBE_PATH);
    ASSERT_NE(again, nullptr);
    // The old pointer went with the unloaded library, so the export is looked up again. The count
    // restarting at 1 shows the library's static data was really discarded.
    count = reinterpret_cast<AnswerFunc>(loader->DllGetProcFunc(again, "DllProbeCountCalls"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_NE(loader->DllFreeLibrary(again), 0);
}

TEST(DllUtilsTest, FailuresAnswerNullOrZeroAndAreLogged)
{
    ScopedCaptureLog log;
    UDllUtils* loader = UDllUtils::Instance();
    EXPECT_EQ(loader->DllLoadLibrary(nullptr), nullptr);
    const std::string missing = std::string(TEST_BINARY_DIR) + "/no_such_library.so";
    EXPECT_EQ(loader->DllLoadLibrary(missing.c_str()), nullptr);
    EXPECT_EQ(loader->DllFreeLibrary(nullptr), 0);

    const auto lines = log.LinesOf("zuvavir.utility");
    // Three calls failed but two lines are expected: the loads are logged here, the free of null
    // is not.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_NE(lines[1].text.find(missing), std::string::npos) << lines[1].text;
}
