#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "UScriptHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct ScriptCase
{
    const char* name;
    const char* script; // null: no file
    bool result;
    const char* output;
};

bool RunScript(const std::string& path, std::string& output)
{
    ::testing::internal::CaptureStdout();
    const bool ok = UScriptHelper::DoFile(path.c_str());
    output = ::testing::internal::GetCapturedStdout();
    return ok;
}
} // namespace

TEST(ScriptHelperTest, ScriptsThatLoadFailOrRaise)
{
    const ScriptCase cases[] = {
        {"assignment", "x = 1\n", true, ""},
        {"standard libraries open", "local s = string.format('%d', math.max(1, 2)); assert(s == '2')\n", true, ""},
        {"missing file", nullptr, false, "load file error\n"},
        {"syntax error", "x = = 1\n", false, "load file error\n"},
        {"raises", "error('broken')\n", false, "pcall error\n"},
        {"failed assert", "assert(1 == 2)\n", false, "pcall error\n"},
    };
    ScopedTempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = dir / (std::string(c.name) + ".lua");
        if (c.script)
            WriteWholeFile(path, c.script);
        std::string output;
        EXPECT_EQ(RunScript(path, output), c.result);
        EXPECT_EQ(output, c.output);
    }
}

// A precompiled chunk loads as well as a text one.
TEST(ScriptHelperTest, RunsAPrecompiledChunk)
{
    ScopedTempDir dir;
    const std::string compiled = dir / "chunk.luac";
    const std::string maker = dir / "maker.lua";
    WriteWholeFile(maker, "local f = assert(io.open('" + compiled +
                              "', 'wb'))\n"
                              "f:write(string.dump(function() local t = {} t[1] = 2 assert(t[1] == 2) end))\n"
                              "f:close()\n");
    std::string output;
    ASSERT_TRUE(RunScript(maker, output)) << output;
    ASSERT_EQ(ReadWholeFile(compiled).substr(0, 4), "\x1bLua");
    EXPECT_TRUE(RunScript(compiled, output));
    EXPECT_EQ(output, "");
}

// Each call has a fresh interpreter: a global of one script is gone in the next.
TEST(ScriptHelperTest, NothingSurvivesBetweenCalls)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "define.lua", "marker = 42\n");
    WriteWholeFile(dir / "check.lua", "assert(marker == nil)\n");
    std::string output;
    EXPECT_TRUE(RunScript(dir / "define.lua", output));
    EXPECT_TRUE(RunScript(dir / "check.lua", output));
    EXPECT_EQ(output, "");
}

TEST(ScriptHelperTest, ANullPathIsReported)
{
    ScopedCaptureLog log;
    EXPECT_FALSE(UScriptHelper::DoFile(nullptr));
    EXPECT_EQ(log.AssertCount("file_name"), 1);
}

TEST(ScriptHelperTest, DoStringRunsNothing)
{
    ScopedTempDir dir;
    const std::string flag = dir / "ran";
    const std::string writer = "io.open('" + flag + "', 'w'):close()";
    for (const std::string& text : {writer, std::string(""), std::string("error('x')")})
        EXPECT_FALSE(UScriptHelper::DoString(text.c_str()));
    EXPECT_FALSE(UScriptHelper::DoString(nullptr));
    EXPECT_FALSE(FileExists(flag));
}
