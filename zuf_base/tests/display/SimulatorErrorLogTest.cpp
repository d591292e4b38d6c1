/*
 * Checks the process-wide error log by the files it leaves on disk and by the question it puts to
 * the user. The file tests give the log a path, or let the configuration choose one, then read the
 * whole file back and split it into lines, the first being the header. The prompt test instead
 * reaches MsgBox through an access class and lets a recording strategy answer. The fixture resets
 * the shared state around each test; a test that needs a fresh log halfway resets it itself.
 */
#include "DisplayTestSupport.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"

#include "FileTestSupport.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// Declared at global scope, since inside the unnamed namespace the name would mean a different
// class, private to this translation unit.
class USimulatorErrorLogTestAccess
{
public:
    static void MsgBox(const char* file, int line, int code, const char* text)
    {
        USimulatorErrorLog::MsgBox(file, line, code, text);
    }
};

namespace
{
using SimulatorErrorLogTest = DisplayTest;

// A newline at the end of the text adds no empty element, so the size equals the number of lines
// written, and empty text gives an empty vector.
std::vector<std::string> ErrorLogLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(SimulatorErrorLogTest, WritesAHeaderAndOneLinePerFailure)
{
    ScopedTempDir dir;
    USimulatorErrorLog* log = USimulatorErrorLog::Instance();
    log->SetLogFilePath((dir / "e.txt").c_str());
    log->Log("surface.cpp", 42, static_cast<int>(0x80004005u), "CreateBuffer() Failed!");
    log->Log("x.cpp", 7, 0x1F, "text", true);
    const auto lines = ErrorLogLines(ReadWholeFile(dir / "e.txt"));
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("------------------- ", 0), 0u);
    EXPECT_NE(lines[0].find("\t"), std::string::npos);
    // The suffix is 20 characters, a space and 19 dashes; a shorter header would make substr
    // throw.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 20), " -------------------");
    EXPECT_EQ(lines[1], "In File surface.cpp, Line 42 : 0x80004005, CreateBuffer() Failed!");
    // Codes are padded to eight lower-case hex digits, and the extra true argument leaves the
    // line's form unchanged.
    EXPECT_EQ(lines[2], "In File x.cpp, Line 7 : 0x0000001f, text");
}

TEST_F(SimulatorErrorLogTest, StopsAfter1024LinesAndWhenSwitchedOff)
{
    ScopedTempDir dir;
    USimulatorErrorLog* log = USimulatorErrorLog::Instance();
    log->SetLogFilePath((dir / "e.txt").c_str());
    // Makes 1029 calls, of which the last five must leave no line; the header is not counted
    // against the limit.
    for (int i = 0; i < USimulatorErrorLog::MAX_MSG_CNT + 5; ++i)
        log->Log("f", i, 0, "t");
    EXPECT_EQ(ErrorLogLines(ReadWholeFile(dir / "e.txt")).size(), 1u + 1024u);

    // The limit used up above must not be what keeps the second file short.
    USimulatorErrorLog::ResetForTesting();
    log->SetLogFilePath((dir / "off.txt").c_str());
    log->SetSimulatorLog(false);
    log->Log("f", 1, 0, "t");
    // The one line is the header, which setting the path wrote before logging was switched off.
    EXPECT_EQ(ErrorLogLines(ReadWholeFile(dir / "off.txt")).size(), 1u);
}

TEST_F(SimulatorErrorLogTest, EmptiesAFileThatGrewTooLarge)
{
    ScopedTempDir dir;
    // The limit itself is still allowed: a file of exactly that size is kept and grows by the
    // header, while one byte more empties it and leaves just the header, under 100 bytes.
    struct Case
    {
        uintmax_t size;
        bool emptied;
    } cases[] = {{USimulatorErrorLog::MAX_FILE_SIZE, false}, {USimulatorErrorLog::MAX_FILE_SIZE + 1, true}};
    for (const Case& c : cases)
    {
        const std::string path = dir / "big.txt";
        std::filesystem::remove(path);
        WriteWholeFile(path, "");
        // Sets the size directly, so no content has to be written to reach the limit.
        std::filesystem::resize_file(path, c.size);
        USimulatorErrorLog::Instance()->SetLogFilePath(path.c_str());
        const uintmax_t now = std::filesystem::file_size(path);
        if (c.emptied)
            EXPECT_LT(now, 100u);
        else
            EXPECT_GT(now, c.size);
    }
}

TEST_F(SimulatorErrorLogTest, DefaultFileIsTheSettingElseTheLogFolder)
{
    ScopedTempDir logs;
    // The second case configures both settings, which shows that the explicit file wins over the
    // log folder.
    struct Case
    {
        std::string envconfig;
        std::string expected; // relative to the log folder, or the data folder
        bool inDataDir;
    } cases[] = {
        {"[CONFIG]\nSystemLogDir=" + logs.Path() + "\n", "simulator_log.txt", false},
        {"[CONFIG]\nSystemLogDir=" + logs.Path() + "\nSimulatorLogFile=%ZufBaseDataDir%/sim.txt\n", "sim.txt", true},
    };
    for (const Case& c : cases)
    {
        USimulatorErrorLog::ResetForTesting();
        ScopedBaseConfigRoot root(c.envconfig);
        // No path has been set, so the log has to find its default from the configuration.
        USimulatorErrorLog::Instance()->Log("f.cpp", 1, 2, "first");
        const std::string path = (c.inDataDir ? root.DataDir() : logs.Path()) + "/" + c.expected;
        EXPECT_EQ(USimulatorErrorLog::Instance()->LogFilePath(), path);
        const auto lines = ErrorLogLines(ReadWholeFile(path));
        ASSERT_EQ(lines.size(), 2u) << path;
        EXPECT_EQ(lines[1], "In File f.cpp, Line 1 : 0x00000002, first");
    }

    // Neither: nothing is written anywhere, and nothing breaks.
    USimulatorErrorLog::ResetForTesting();
    ScopedBaseConfigRoot::Restore();
    USimulatorErrorLog::Instance()->Log("f.cpp", 1, 2, "lost");
    EXPECT_EQ(USimulatorErrorLog::Instance()->LogFilePath(), "");
}

class RecordingStrategy : public UAbstractSelectionPromptStrategy
{
public:
    explicit RecordingStrategy(bool answer) : mAnswer(answer) {}
    void RunMessagePrompt(const char*, const char*) override {}
    bool RunConfirm(const char* text, const char* caption, const char* first, const char* second) override
    {
        sText = text;
        sCaption = caption;
        sButtons = std::string(first) + "/" + second;
        return mAnswer;
    }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char*) override {}

    // Static, because the test hands the strategy over without keeping a pointer and reads the
    // texts after it has been replaced by null.
    static inline std::string sText, sCaption, sButtons;

private:
    bool mAnswer;
};

// The question goes through the prompt strategy; a yes without a debugger
// attached goes on instead of ending the process with a trap.
TEST_F(SimulatorErrorLogTest, MsgBoxAsksThroughThePromptStrategy)
{
    for (bool answer : {true, false})
    {
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingStrategy(answer));
        USimulatorErrorLogTestAccess::MsgBox("draw.cpp", 12, 0x10, "Draw");
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
        EXPECT_EQ(RecordingStrategy::sCaption, "错误");
        EXPECT_EQ(RecordingStrategy::sButtons, "是/否");
        // The code appears twice, in decimal and as eight hex digits: 0x10 gives 16 (0x00000010).
        EXPECT_EQ(RecordingStrategy::sText, "文件名：draw.cpp\n行号：12\n错误码：16 (0x00000010)\n当前调用：Draw\n"
                                            "您需要调试当前应用程序吗？");
    }
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingStrategy(true));
    USimulatorErrorLogTestAccess::MsgBox("draw.cpp", 12, 0x10, nullptr);
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
    // A null call text drops its whole line, label included.
    EXPECT_EQ(RecordingStrategy::sText.find("当前调用"), std::string::npos);
}
} // namespace
