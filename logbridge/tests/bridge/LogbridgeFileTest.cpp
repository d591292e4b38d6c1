// The bridge against the files log4cxx writes. Every case configures
// log4cxx, so each runs in a child process of its own.

#include "ChildProcess.h"
#include "Log4cxxFiles.h"

#include "ULogConfig.h"
#include "ULogbridge.h"
#include "ULogger.h"
#include "UStrLogItem.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace
{
TEST(LogbridgeFileTest, EveryLevelArrivesAtTheSameLog4cxxLevel)
{
    RunInChild([] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        // The levels are spread over three logger names, and each item carries its own number, so
        // a swapped level, name or argument shows in the expected lines.
        ULogbridge bridge;
        bridge.Inital(config.properties.c_str());
        bridge.Trace("zuvavir.application", UStrLogItem("t %d", 1));
        bridge.Debug("zuvavir.application", UStrLogItem("d %d", 2));
        bridge.Info("zuvavir.application", UStrLogItem("i %d", 3));
        bridge.Warn("zuvavir.dicom", UStrLogItem("w %d", 4));
        bridge.Error("zuvavir.dicom", UStrLogItem("e %d", 5));
        bridge.Fatal("zuvavir", UStrLogItem("f %d", 6));
        // The file is read only after the shutdown, when the bridge has finished with it. The
        // other cases keep the same order: configure, write, shut down, read.
        bridge.ShutDown();
        EXPECT_EQ(ReadLines(config.log), (Lines{"TRACE|zuvavir.application|t 1", "DEBUG|zuvavir.application|d 2",
                                                "INFO|zuvavir.application|i 3", "WARN|zuvavir.dicom|w 4",
                                                "ERROR|zuvavir.dicom|e 5", "FATAL|zuvavir|f 6"}));
    });
}

TEST(LogbridgeFileTest, OneArgumentFormsOfEveryLevelWriteToTheCurrentLogger)
{
    RunInChild([] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        // ULogger has no configuring call here; ULogConfig sets up log4cxx for the process before
        // the first line is written.
        ULogConfig::Inital(config.properties.c_str());
        ULogger logger("zuvavir.usb");
        logger.Trace("t");
        logger.Debug("d");
        logger.Info("i");
        logger.Warn("w");
        logger.Error("e");
        logger.Fatal("f");
        // The rename splits the test in two: six narrow texts under the first name, then six
        // UTF-16 texts under the second. This covers both overloads of each level and shows that
        // SetName affects later lines only.
        logger.SetName("zuvavir.net");
        logger.Trace(u"t");
        logger.Debug(u"d");
        logger.Info(u"i");
        logger.Warn(u"w");
        logger.Error(u"e");
        logger.Fatal(u"f");
        ULogConfig::ShutDown();
        EXPECT_EQ(ReadLines(config.log),
                  (Lines{"TRACE|zuvavir.usb|t", "DEBUG|zuvavir.usb|d", "INFO|zuvavir.usb|i", "WARN|zuvavir.usb|w",
                         "ERROR|zuvavir.usb|e", "FATAL|zuvavir.usb|f", "TRACE|zuvavir.net|t", "DEBUG|zuvavir.net|d",
                         "INFO|zuvavir.net|i", "WARN|zuvavir.net|w", "ERROR|zuvavir.net|e", "FATAL|zuvavir.net|f"}));
    });
}

TEST(LogbridgeFileTest, PerLoggerThresholdHolds)
{
    RunInChild([] {
        TempFolder folder;
        // The added property raises the threshold of this one logger. The Debug line to
        // zuvavir.dicom is the counter-check: it must still arrive, so the drop comes from the
        // logger's own level and not from a global one.
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path(), "log4j.logger.zuvavir.application=INFO\n");
        ULogbridge bridge;
        bridge.Inital(config.properties.c_str());
        bridge.Debug("zuvavir.application", UStrLogItem("debug dropped"));
        bridge.Trace("zuvavir.application", UStrLogItem("trace dropped"));
        bridge.Info("zuvavir.application", UStrLogItem("info kept"));
        bridge.Debug("zuvavir.dicom", UStrLogItem("other logger kept"));
        bridge.ShutDown();
        EXPECT_EQ(ReadLines(config.log),
                  (Lines{"INFO|zuvavir.application|info kept", "DEBUG|zuvavir.dicom|other logger kept"}));
    });
}

TEST(LogbridgeFileTest, TwoArgumentFormMovesTheCurrentName)
{
    RunInChild([] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        ULogConfig::Inital(config.properties.c_str());
        ULogger logger("zuvavir");
        // With two arguments the first is the logger name and the second the text. The name stays
        // set afterwards, so the one-argument Trace goes to zuvavir.dicom and not to the name
        // given at construction.
        logger.Warn("zuvavir.dicom", "moved");
        logger.Trace("follows");
        ULogConfig::ShutDown();
        EXPECT_EQ(ReadLines(config.log), (Lines{"WARN|zuvavir.dicom|moved", "TRACE|zuvavir.dicom|follows"}));
    });
}

TEST(LogbridgeFileTest, NullLoggerNameWritesNothingAndKeepsTheName)
{
    RunInChild([] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        ULogbridge bridge;
        bridge.Inital(config.properties.c_str());
        // The logger needs no configuration of its own: log4cxx holds it for the whole process, so
        // what the bridge set up above also serves this object.
        ULogger logger("zuvavir.kept");
        // A null name must drop the line without touching the current name. The Info call after it
        // proves the second half by arriving under zuvavir.kept.
        logger.Error(nullptr, "never written");
        bridge.Fatal(nullptr, UStrLogItem("never written either"));
        logger.Info("still here");
        // A null text needs a typed pointer, since a bare nullptr would fit the char and the
        // char16_t overload equally well. Neither call may add a line, not even an empty one.
        const char* noText = nullptr;
        logger.Info(noText);
        logger.Info(static_cast<const char16_t*>(nullptr));
        ULogConfig::ShutDown();
        EXPECT_EQ(ReadLines(config.log), (Lines{"INFO|zuvavir.kept|still here"}));
    });
}

TEST(LogbridgeFileTest, Utf8TextArrivesByteIdenticalUnderTheCLocale)
{
    RunInChild([] {
        // In the C locale a conversion that went through the locale could not carry these
        // characters, so identical bytes in the file show that the text is handled as UTF-8
        // throughout.
        ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        // "患者姓名：张三" and a four-byte character.
        const std::string chinese = "\xe6\x82\xa3\xe8\x80\x85\xe5\xa7\x93\xe5\x90\x8d\xef\xbc\x9a\xe5\xbc\xa0\xe4\xb8\x89"
                                    " \xf0\xa0\x80\x8b";
        ULogbridge bridge;
        bridge.Inital(config.properties.c_str());
        bridge.Info("zuvavir.patient", UStrLogItem("%s", chinese.c_str()));
        // The same bytes take a second route here, as raw text without a format item, since each
        // route could spoil them separately.
        ULogger logger("zuvavir.raw");
        logger.Warn(chinese.c_str());
        bridge.ShutDown();
        // The whole file is compared, not split lines, so a stray byte or a changed line end fails
        // as well.
        EXPECT_EQ(ReadFile(config.log),
                  "INFO|zuvavir.patient|" + chinese + "\nWARN|zuvavir.raw|" + chinese + "\n");
    });
}

// The name becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
// and underscores and wants no duplicates. The text is handed over as a zero-terminated pointer,
// so it must hold no zero unit inside.
struct WideCase
{
    const char* name;
    std::u16string text;
    std::string utf8;
};

class LogbridgeWideTextTest : public testing::TestWithParam<WideCase>
{
};

TEST_P(LogbridgeWideTextTest, Utf16TextArrivesAsUtf8)
{
    const WideCase c = GetParam();
    RunInChild([&c] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        ULogConfig::Inital(config.properties.c_str());
        ULogger logger("zuvavir.wide");
        logger.Info(c.text.c_str());
        ULogConfig::ShutDown();
        EXPECT_EQ(ReadFile(config.log), "INFO|zuvavir.wide|" + c.utf8 + "\n");
    });
}

// The cases cover UTF-8 lengths of one to four bytes: U+00E9 becomes C3 A9, U+4E2D becomes E4 B8
// AD. An unpaired surrogate becomes one U+FFFD, EF BF BD, and the unit after a lone high one is
// not swallowed, so the y survives. The literal before the final "b" is split because a hex escape
// takes in every hex digit that follows, and b is one.
INSTANTIATE_TEST_SUITE_P(
    Bridge, LogbridgeWideTextTest,
    testing::Values(WideCase{"Ascii", u"plain", "plain"},
                    WideCase{"TwoAndThreeBytes", u"\u00e9\u4e2d", "\xc3\xa9\xe4\xb8\xad"},
                    // U+1F600 as the pair D83D DE00.
                    WideCase{"SurrogatePair", u"a\U0001F600b", "a\xf0\x9f\x98\x80" "b"},
                    // A surrogate without its partner cannot become UTF-8:
                    // it is replaced, the rest is kept.
                    WideCase{"LoneHighSurrogate", std::u16string{u'x', char16_t(0xD83D), u'y'}, "x\xef\xbf\xbdy"},
                    WideCase{"LoneLowSurrogateAtEnd", std::u16string{u'x', char16_t(0xDE00)}, "x\xef\xbf\xbd"}),
    [](const testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

TEST(LogbridgeFileTest, LongestItemArrivesWhole)
{
    RunInChild([] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        std::string text;
        // One byte is added per round, so the text ends at exactly 4095, the most a UStrLogItem
        // keeps. The running alphabet makes a lost or shifted stretch visible; the last letter is
        // 'm', from 4094 % 26 = 12.
        for (int i = 0; text.size() < 4095; ++i)
            text += static_cast<char>('a' + i % 26);
        ULogbridge bridge;
        bridge.Inital(config.properties.c_str());
        bridge.Error("zuvavir.long", UStrLogItem("%s", text.c_str()));
        bridge.ShutDown();
        EXPECT_EQ(ReadFile(config.log), "ERROR|zuvavir.long|" + text + "\n");
    });
}

TEST(LogbridgeFileTest, CloseAllLoggerSilencesTheCurrentLogger)
{
    RunInChild([] {
        TempFolder folder;
        // The appender hangs on "zuvavir.usb" itself, not inherited from the root.
        const Log4cxxConfig config = WriteLog4cxxConfig(
            folder.Path(), "log4j.logger.zuvavir.usb=TRACE, file\nlog4j.additivity.zuvavir.usb=false\n", false);
        // Additivity is off for this logger, so its events do not travel up to the root. Once its
        // own appender is gone, no other can write the line.
        ULogConfig::Inital(config.properties.c_str());
        ULogger logger("zuvavir.usb");
        logger.Info("before");
        // "before" must stay in the file: closing affects later lines and does not undo earlier
        // ones.
        logger.CloseAllLogger();
        logger.Info("after");
        ULogConfig::ShutDown();
        EXPECT_EQ(ReadLines(config.log), (Lines{"INFO|zuvavir.usb|before"}));
    });
}

TEST(LogConfigTest, LogHomeStaysAsSetAndStartsAsTheWindowsFolder)
{
    // The string is a copy of its own, so it still holds the first value after SetLogHome. The
    // setting is shared by the process and this case runs without a child, so it has to be put
    // back at the end; EXPECT instead of ASSERT makes sure that line is reached.
    const std::string saved = ULogConfig::LogHome();
    EXPECT_EQ(saved, "D:\\Zuvavir\\Log");
    ULogConfig::SetLogHome("/data/log");
    EXPECT_EQ(ULogConfig::LogHome(), "/data/log");
    ULogConfig::SetLogHome(saved.c_str());
}
} // namespace
