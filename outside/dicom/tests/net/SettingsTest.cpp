// The library's settings: the reader of dicom.ini, the configuration built
// from it, the library's own log and its framework module.

#include "DcmInterfaceFactory.h"
#include "DcmSettingsReader.h"
#include "FileTestSupport.h"
#include "IDcmFrameworkModule.h"
#include "UDcmAppLog.h"
#include "UDicomConfigure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
// One text for the reader and the settings it must yield. The name becomes the last part of the
// test's name, so it must be unique in the table and hold only letters, digits and underscores.
struct SettingsCase
{
    const char* name;
    std::string text;
    DcmSettings expected;
};

// Builds the expected settings with 0 or an empty text standing for "not read": the flag is then
// false and the value stays 0 or empty. Given("", 300, 0, 0, 0, "") thus expects a port of 300 and
// no other entry. A key read with the value 0 cannot be expressed this way.
DcmSettings Given(std::string ae, int port, int pdu, int timeout, int max, std::string folder)
{
    DcmSettings s;
    s.bHasAETitle = !ae.empty();
    s.strAETitle = ae;
    s.bHasPort = port != 0;
    s.nPort = port;
    s.bHasMaxPDU = pdu != 0;
    s.nMaxPDU = pdu;
    s.bHasTimeout = timeout != 0;
    s.nTimeout = timeout;
    s.bHasMaxAssociations = max != 0;
    s.nMaxAssociations = max;
    s.bHasLogFolder = !folder.empty();
    s.strLogFolder = folder;
    return s;
}

class SettingsReaderTest : public ::testing::TestWithParam<SettingsCase>
{
};

// Values are compared even where their flag is false, so the reader may not leave a refused value
// behind: after "Port=65536" both bHasPort must be false and nPort must be 0.
TEST_P(SettingsReaderTest, ReadsWhatIsUsableAndNothingElse)
{
    const SettingsCase& c = GetParam();
    const DcmSettings s = DcmSettingsReader::Parse(c.text.data(), c.text.size());
    const DcmSettings& e = c.expected;
    EXPECT_EQ(s.bHasAETitle, e.bHasAETitle);
    EXPECT_EQ(s.strAETitle, e.strAETitle);
    EXPECT_EQ(s.bHasPort, e.bHasPort);
    EXPECT_EQ(s.nPort, e.nPort);
    EXPECT_EQ(s.bHasMaxPDU, e.bHasMaxPDU);
    EXPECT_EQ(s.nMaxPDU, e.nMaxPDU);
    EXPECT_EQ(s.bHasTimeout, e.bHasTimeout);
    EXPECT_EQ(s.nTimeout, e.nTimeout);
    EXPECT_EQ(s.bHasMaxAssociations, e.bHasMaxAssociations);
    EXPECT_EQ(s.nMaxAssociations, e.nMaxAssociations);
    EXPECT_EQ(s.bHasLogFolder, e.bHasLogFolder);
    EXPECT_EQ(s.strLogFolder, e.strLogFolder);
}

// Limits are tested from both sides: port 65535 is read and 65536 is not, likewise 131072 and
// 131073 for MaxPDU, 3600 and 3601 for Timeout, 256 and 257 for MaxAssociations, 16 and 17
// characters for the title. A refused entry counts as absent, so a later good one of the same key
// is still taken, while a second good one is ignored. "[Local" without its bracket opens no
// section, so the Port=7 below it is lost; the last line needs no line end.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsReaderTest,
    ::testing::Values(
        SettingsCase{"plain",
                     "[Local]\nAETitle=STORE1\nPort=11112\nMaxPDU=32768\nTimeout=15\nMaxAssociations=4\n[Log]\nFolder=/var/log/dcm\n",
                     Given("STORE1", 11112, 32768, 15, 4, "/var/log/dcm")},
        SettingsCase{"bom_crlf_case_blanks_quotes_comments",
                     "\xEF\xBB\xBF; made on Windows\r\n [ local ] \r\n aetitle = \"MY AE\" \r\n# note\r\nPORT=+2000\r\n"
                     "[LOG]\r\nfolder = \"/tmp/dcm log\"\r\n",
                     Given("MY AE", 2000, 0, 0, 0, "/tmp/dcm log")},
        SettingsCase{"first_entry_counts",
                     "[Local]\nPort=100\nPort=200\nAETitle=ONE\nAETitle=TWO\n", Given("ONE", 100, 0, 0, 0, "")},
        SettingsCase{"a_bad_first_entry_leaves_room_for_a_good_one", "[Local]\nPort=x\nPort=300\n",
                     Given("", 300, 0, 0, 0, "")},
        SettingsCase{"out_of_range_and_malformed",
                     "[Local]\nAETitle=SEVENTEEN_LETTERS\nPort=65536\nMaxPDU=4095\nTimeout=0\nMaxAssociations=257\n"
                     "[Log]\nFolder=relative/log\n",
                     Given("", 0, 0, 0, 0, "")},
        SettingsCase{"more_out_of_range",
                     "[Local]\nAETitle=   \nPort=-1\nMaxPDU=131073\nTimeout=3601\nMaxAssociations=0\n[Log]\nFolder=\n",
                     Given("", 0, 0, 0, 0, "")},
        SettingsCase{"bounds", "[Local]\nAETitle=SIXTEEN_LETTERS_\nPort=65535\nMaxPDU=131072\nTimeout=3600\nMaxAssociations=256\n",
                     Given("SIXTEEN_LETTERS_", 65535, 131072, 3600, 256, "")},
        SettingsCase{"backslash_and_control_characters", "[Local]\nAETitle=A\\B\nPort=1 2\n[Log]\nFolder=/a\x01",
                     Given("", 0, 0, 0, 0, "/a\x01")},
        SettingsCase{"keys_outside_their_sections", "Port=5\n[Other]\nAETitle=X\n[Log]\nPort=6\n[Local]\nFolder=/x\n",
                     Given("", 0, 0, 0, 0, "")},
        SettingsCase{"huge_number", "[Local]\nPort=99999999999999999999\n", Given("", 0, 0, 0, 0, "")},
        SettingsCase{"unclosed_section_and_no_equals", "[Local\nPort=7\n[Local]\nPort\nTimeout=9", Given("", 0, 0, 9, 0, "")},
        SettingsCase{"empty", "", Given("", 0, 0, 0, 0, "")}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(SettingsReaderFileTest, AFileTooLargeOrMissingGivesNothing)
{
    // The same settings object goes through every failing call, so the check of bHasPort after
    // them covers them all.
    ScopedTempDir temp;
    DcmSettings s;
    EXPECT_FALSE(DcmSettingsReader::ReadFile((temp / "missing.ini").c_str(), s));
    EXPECT_FALSE(DcmSettingsReader::ReadFile(temp.Path().c_str(), s)) << "a folder";
    EXPECT_FALSE(DcmSettingsReader::ReadFile(nullptr, s));
    // The 16 bytes in front put the file just past the limit. They hold a good port, so a reader
    // that cut the file at the limit instead of refusing it whole would be caught.
    std::string big = "[Local]\nPort=42\n" + std::string(DcmSettingsReader::kMaxFileBytes, ';');
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before it is read.
    std::ofstream(temp / "big.ini") << big;
    EXPECT_FALSE(DcmSettingsReader::ReadFile((temp / "big.ini").c_str(), s));
    EXPECT_FALSE(s.bHasPort);
    std::ofstream(temp / "ok.ini") << "[Local]\nPort=42\n";
    EXPECT_TRUE(DcmSettingsReader::ReadFile((temp / "ok.ini").c_str(), s));
    EXPECT_EQ(s.nPort, 42);
}

// The configuration and the log are the process's: each test puts back
// what it changed.
class DicomConfigureTest : public ::testing::Test
{
protected:
    // Points the settings variable at a file that does not exist yet: a test that never calls
    // Write sees a missing file.
    void SetUp() override
    {
        const char* saved = std::getenv(UDicomConfigure::kSettingsVariable);
        // Kept apart from the text, so that TearDown can tell a variable set to an empty text from
        // one not set at all. The text is copied before setenv, which may invalidate the pointer
        // getenv gave.
        m_bHad = saved != nullptr;
        if (saved)
            m_Saved = saved;
        ::setenv(UDicomConfigure::kSettingsVariable, (temp / "dicom.ini").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_bHad)
            ::setenv(UDicomConfigure::kSettingsVariable, m_Saved.c_str(), 1);
        else
            ::unsetenv(UDicomConfigure::kSettingsVariable);
        // The log outlives the test, so it must not go on pointing into this test's folder.
        UDcmAppLog::GetInstance()->SetLogFolder("");
        UDcmAppLog::GetInstance()->SetLogLevel(0);
    }
    // Replaces the whole file, so keys of an earlier Write do not remain; the file is closed on
    // return.
    void Write(const std::string& text) { std::ofstream(temp / "dicom.ini", std::ios::trunc) << text; }

    ScopedTempDir temp;
    bool m_bHad = false;
    std::string m_Saved;
};

// Only Timeout comes from the file. The title and port come from the call's arguments, the PDU
// size and the number of associations from the defaults.
TEST_F(DicomConfigureTest, MissingKeysTakeTheGivenValuesAndDcmtkDefaults)
{
    Write("[Local]\nTimeout=7\n");
    UDicomConfigure* configure = UDicomConfigure::GetInstance();
    EXPECT_TRUE(configure->setDicomConfigure("Velmora", 104, true, 104));
    DcmFrmDataStruct::DcmLocalConfig config = configure->GetLocalConfig();
    EXPECT_EQ(config.strAETitle, "Velmora");
    EXPECT_EQ(config.nPort, 104);
    EXPECT_EQ(config.nMaxPDU, 16384);
    EXPECT_EQ(config.nTimeout, 7);
    EXPECT_EQ(config.nMaxAssociations, 20);
    EXPECT_EQ(config.nJobKind, 0);
    EXPECT_EQ(config.strStorageFolder, "");
    EXPECT_EQ(config.pSocket, nullptr);
    EXPECT_TRUE(configure->GetFlag());
    EXPECT_EQ(configure->GetSecondPort(), 104);
    EXPECT_EQ(configure->GetSettingsPath(), temp / "dicom.ini");
    EXPECT_EQ(configure->GetWLQueryResultCharset(), "ISO_IR 192");
    EXPECT_EQ(configure->GetQRQueryResultCharset(), "ISO_IR 192");
    EXPECT_EQ(UDcmAppLog::GetInstance()->GetLogFolder(), "");
}

TEST_F(DicomConfigureTest, EveryCallReadsTheFileAfresh)
{
    UDicomConfigure* configure = UDicomConfigure::GetInstance();
    Write("[Local]\nAETitle=FIRST\nPort=2001\n[Log]\nFolder=" + temp.Path() + "/log\n");
    configure->setDicomConfigure("Velmora", 104, true, 104);
    EXPECT_EQ(configure->GetLocalConfig().strAETitle, "FIRST");
    EXPECT_EQ(configure->GetLocalConfig().nPort, 2001);
    EXPECT_EQ(UDcmAppLog::GetInstance()->GetLogFolder(), temp / "log");
    // This file names no title, port or log folder, so values kept from the first read would show:
    // the title would still be FIRST, the port 2001 and the log folder set.
    Write("[Local]\nMaxPDU=65536\nMaxAssociations=3\n");
    configure->setDicomConfigure("AN-APPLICATION-NAME-LONGER-THAN-16", 70000, false, 0);
    const DcmFrmDataStruct::DcmLocalConfig config = configure->GetLocalConfig();
    // The name given has 34 characters, of which the first 16 are kept.
    EXPECT_EQ(config.strAETitle, "AN-APPLICATION-N");
    EXPECT_EQ(config.nPort, 104) << "a port out of range falls back";
    EXPECT_EQ(config.nMaxPDU, 65536);
    EXPECT_EQ(config.nMaxAssociations, 3);
    EXPECT_EQ(UDcmAppLog::GetInstance()->GetLogFolder(), "");
}

TEST_F(DicomConfigureTest, AMissingFileGivesTheDefaultsAndFalse)
{
    UDicomConfigure* configure = UDicomConfigure::GetInstance();
    // False tells that no file was read, yet the configuration is filled in: a null name gives
    // ANY-SCP, and the port is the second argument, not the last.
    EXPECT_FALSE(configure->setDicomConfigure(nullptr, 2104, true, 104));
    EXPECT_EQ(configure->GetLocalConfig().strAETitle, "ANY-SCP");
    EXPECT_EQ(configure->GetLocalConfig().nPort, 2104);
}

TEST_F(DicomConfigureTest, WithoutTheVariableTheFileBesideTheLibraryIsRead)
{
    ::unsetenv(UDicomConfigure::kSettingsVariable);
    const std::string path = UDicomConfigure::DefaultSettingsPath();
    const std::filesystem::path file(path);
    EXPECT_EQ(file.filename(), "dicom.ini");
    // Looks for the library, not for dicom.ini, so the test passes whether or not a settings file
    // lies there. For the same reason the result of setDicomConfigure is not checked.
    EXPECT_TRUE(std::filesystem::exists(file.parent_path() / "libdicom.so")) << path;
    UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104);
    EXPECT_EQ(UDicomConfigure::GetInstance()->GetSettingsPath(), path);
}

// Derives from the configuration's fixture for its TearDown, which resets the log's folder and
// level.
class AppLogTest : public DicomConfigureTest
{
protected:
    UDcmAppLog* log = UDcmAppLog::GetInstance();
};

TEST_F(AppLogTest, WritesLinesUpToItsLevelIntoTodaysFile)
{
    // The test does not create this folder; the log has to.
    log->SetLogFolder(temp / "log");
    // Levels from 0 up to this one are written: 0 and 1 pass, 2 and -1 do not.
    log->SetLogLevel(1);
    log->Output(1, "kept %d", 1);
    log->Output(2, "dropped %d", 2);
    log->Output(-1, "dropped too");
    // The line feed and the carriage return each become a blank, so one call stays one line of the
    // file.
    log->Output(0, "two\nlines\r");
    const std::string path = log->GetLogFilePath();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(temp / "log"));
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("DcmLog_", 0), 0u);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" [1] kept 1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" [0] two lines "), std::string::npos) << lines[1];
}

TEST_F(AppLogTest, WithoutAFolderNothingIsWritten)
{
    log->SetLogFolder("");
    log->SetLogLevel(5);
    log->Output(0, "nowhere");
    EXPECT_EQ(log->GetLogFilePath(), "");
    // Must simply return when there is no folder to clear.
    log->ClearOldLog();
}

TEST_F(AppLogTest, ClearOldLogRemovesOnlyEarlierDaysFiles)
{
    const std::string folder = temp / "log";
    std::filesystem::create_directories(folder);
    log->SetLogFolder(folder);
    log->SetLogLevel(0);
    log->Output(0, "today");
    const std::string today = log->GetLogFilePath();
    // Only the first two may go. The others have seven digits, no digits, another prefix, or a
    // date still to come.
    for (const char* name : {"DcmLog_19991231.log", "DcmLog_20200229.log", "DcmLog_2020022.log", "DcmLog_abcdefgh.log",
                             "Other_20200101.log", "DcmLog_99991231.log"})
        std::ofstream(folder + "/" + name) << "x";
    // A folder with the name of an old log file must stay.
    std::filesystem::create_directories(folder + "/DcmLog_20000101.log");
    log->ClearOldLog();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    // The order of a directory listing is unspecified, and the place of today's name depends on
    // the date, so both lists are sorted.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"DcmLog_20000101.log", "DcmLog_2020022.log", "DcmLog_99991231.log",
                                         "DcmLog_abcdefgh.log", "Other_20200101.log",
                                         std::filesystem::path(today).filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST(FrameworkModuleTest, KeepsItsSetUpAndMakesItsFoldersInsideTheTemporaryFolder)
{
    ScopedTempDir temp;
    IDcmFrameworkModule* module = DcmInterfaceFactory::GetInstance()->GetFrameworkModule();
    ASSERT_NE(module, nullptr);
    // The module is shared by the process, so it is stopped first, whatever state it was in.
    module->Stop();
    EXPECT_FALSE(module->Start()) << "not before Initialize";
    module->SetMacAddress("000001002003004005");
    module->SetProductName("Product");
    module->SetMaxImageBytes(6220800);
    module->SetOptions(0);
    module->SetLogLevel(3);
    // The slashes at the end must be dropped: GetTempFolder is expected to return the path without
    // them.
    module->SetTempFolder((temp.Path() + "//").c_str());
    EXPECT_TRUE(module->Initialize());
    EXPECT_TRUE(module->Start());
    EXPECT_TRUE(module->IsRunning());
    std::string first, second;
    module->GetWorkFolders(first, second);
    EXPECT_NE(first, second);
    for (const std::string& folder : {first, second})
    {
        EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::path(temp.Path())) << folder;
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    }
    EXPECT_EQ(module->GetMacAddress(), "000001002003004005");
    EXPECT_EQ(module->GetProductName(), "Product");
    EXPECT_EQ(module->GetMaxImageBytes(), 6220800);
    EXPECT_EQ(module->GetOptions(), 0);
    EXPECT_EQ(module->GetLogLevel(), 3);
    EXPECT_EQ(module->GetTempFolder(), temp.Path());
    module->Stop();
    EXPECT_FALSE(module->IsRunning());
    module->SetTempFolder(nullptr);
    // Both texts still hold the earlier paths, so the call must empty them, not leave them
    // untouched.
    module->GetWorkFolders(first, second);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    // Null must be accepted here as well; nothing is read back afterwards.
    module->SetMacAddress(nullptr);
    module->SetProductName(nullptr);
}
} // namespace
