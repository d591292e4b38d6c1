/*
 * Writes small ini files into a temporary folder, binds them to a parser or to the configuration
 * object, and compares the looked-up values with the expected expansions. Binding just notes the
 * path: the first lookup or section listing loads the file, and from then on a Reload is needed to
 * see changes. Macros are put in place before that load, since the values are expanded with what
 * was known then. The table filled by setMacro and the base folder override are shared between
 * objects, so the fixture resets both around its tests. The later tests cover reloads, the
 * lifetime of returned texts, and lookups from several threads.
 */
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UEnvironmentConfigParser.h"
#include "UString.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <cstdlib>
#include <link.h>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Copies the texts out so that whole lists can be compared with == and printed by the test
// framework on a mismatch.
std::vector<std::string> ToVector(const UStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.size(); ++i)
        out.push_back(array[i]);
    return out;
}

UStringArray Array(std::initializer_list<const char*> texts)
{
    UStringArray out;
    for (const char* t : texts)
        out.insert(UString(t));
    return out;
}

// Keeps a missing key apart from an empty value: null turns into "<null>", while a key written as
// "Blankvalue=" gives "". It also avoids building a std::string from null.
std::string ConfigStr(const char* text)
{
    return text ? std::string(text) : std::string("<null>");
}

// Each test gets its own base folder, an empty built-in table at the start
// and the library's own folder back at the end.
class EnvConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEnvironmentConfig::OverrideBaseDirForTesting(m_Dir.Path().c_str());
        // The temporary parser is just a way to reach the shared macro table. Without this, macros
        // set by an earlier test would expand in the next one.
        UEnvironmentConfigParser().setMacro({});
    }
    void TearDown() override
    {
        // Runs before m_Dir is destroyed, so the override does not go on naming a folder that
        // belongs to a finished test.
        UEnvironmentConfig::OverrideBaseDirForTesting(nullptr);
        UEnvironmentConfigParser().setMacro({});
    }

    // Writing again under the same name replaces the content, which the reload tests use to change
    // a file that is already bound. The returned path is what BindProfileFile takes.
    std::string WriteConfig(const std::string& text, const std::string& name = "envconfig.ini")
    {
        std::string path = m_Dir / name;
        WriteWholeFile(path, text);
        return path;
    }

    // The nested folders have to exist before the file can be written. Both tests that use this
    // call it ahead of setMacro(), so the settings are on disk when the built-in macros are set
    // up.
    void WriteUserSettings(const std::string& text)
    {
        std::filesystem::create_directories(m_Dir / "UserData/Setting/Basic");
        WriteWholeFile(m_Dir / "UserData/Setting/Basic/Basic_Setting.ini", text);
    }

    // The test framework builds a new fixture object for each test, so files written by one test
    // cannot be seen by another.
    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(EnvConfigTest, MacroExpansionRules)
{
    std::string base = m_Dir.Path();
    // One file carries a key for each rule. A is defined twice to show that the first definition
    // counts, and BaseDir is defined in the file to show that the built-in one wins over it. The
    // spaces in "[ CONFIG ]" do not stop the section from being found.
    std::string path = WriteConfig("[MACROS]\n"
                                   "A = alpha\n"
                                   "B=beta\n"
                                   "Root=%BaseDir%/x\n"
                                   "BaseDir=from-file\n"
                                   "A=second\n"
                                   "[ CONFIG ]\n"
                                   "Log=%BaseDir%/Log\n"
                                   "Spaced=% BaseDir\t%/Log\n"
                                   "Lower=%basedir%/Log\n"
                                   "Joined=%A%%B%\n"
                                   "Percent=50%\n"
                                   "Middle=a%b\n"
                                   "Empty=%%\n"
                                   "Blank=x% %y\n"
                                   "Nested=%Root%\n"
                                   "Unknown=%Nope%/z\n"
                                   "Open=%A%/%B\n"
                                   "Both=[%UserBaseDir%][%LogDir%][%PatientDataDir%][%BaseTempDir%]\n"
                                   "Nls=%NLS%\n"
                                   "Twice=first\n"
                                   "Twice=second\n"
                                   "Blankvalue=\n"
                                   "Number=12abc\n"
                                   "Word=abc\n"
                                   "Negative= -7\n"
                                   "[config]\n"
                                   "Hidden=1\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();

    // Pairs a key with its fully expanded text. Names are trimmed, so "% BaseDir\t%" works, but
    // they are case-sensitive, so "%basedir%" stays. Unknown names, empty or blank names and
    // unpaired percent signs are left as written: "%A%/%B" becomes "alpha/%B".
    struct Case
    {
        const char* key;
        std::string value;
    } cases[] = {
        {"Log", base + "/data/Log"},
        {"Spaced", base + "/data/Log"},
        {"Lower", "%basedir%/Log"},
        {"Joined", "alphabeta"},
        {"Percent", "50%"},
        {"Middle", "a%b"},
        {"Empty", "%%"},
        {"Blank", "x% %y"},
        {"Nested", "%BaseDir%/x"},
        {"Unknown", "%Nope%/z"},
        {"Open", "alpha/%B"},
        {"Both", "[" + base + "/UserData][" + base + "/UserData/Log][" + base + "/UserData][" + base +
                     "/UserData/temporary]"},
        {"Nls", "%NLS%"},
        {"Twice", "first"},
        {"Blankvalue", ""},
    };
    // "Nested" shows that expansion is a single pass: %Root% is replaced by "%BaseDir%/x", and the
    // inserted text is not scanned again. "Joined" shows two adjacent macros, "%A%%B%", giving
    // "alpha" + "beta".
    for (const Case& c : cases)
        EXPECT_EQ(ConfigStr(config.GetLocation(c.key, true)), c.value) << c.key;

    // "Hidden" stands under the later "[config]" heading, so it counts as absent just like a key
    // that is nowhere in the file. A null key also gives null.
    EXPECT_EQ(config.GetLocation("Hidden", true), nullptr);
    EXPECT_EQ(config.GetLocation("Absent", true), nullptr);
    EXPECT_EQ(config.GetLocation(nullptr, true), nullptr);
    // Numbers are read from the leading digits: "12abc" gives 12, and a text without digits or an
    // empty value gives 0. The -1 is kept for keys that are not found.
    EXPECT_EQ(config.GetKeyValue("Number"), 12);
    EXPECT_EQ(config.GetKeyValue("Word"), 0);
    EXPECT_EQ(config.GetKeyValue("Blankvalue"), 0);
    EXPECT_EQ(config.GetKeyValue("Negative"), -7);
    EXPECT_EQ(config.GetKeyValue("Absent"), -1);
    EXPECT_EQ(config.GetKeyValue("Hidden"), -1);
}

// With no settings file there is no built-in NLS, so the definition in the file's own [MACROS]
// section is used: "%NLS%/t.txt" becomes "from-macros/t.txt".
TEST_F(EnvConfigTest, NlsComesFromMacrosWhenTheSettingsHaveNoLanguage)
{
    std::string path = WriteConfig("[MACROS]\nNLS=from-macros\n[CONFIG]\nN=%NLS%/t.txt\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(ConfigStr(config.GetLocation("N", true)), "from-macros/t.txt");
}

TEST_F(EnvConfigTest, BuiltInMacrosFromTheUserSettingsFile)
{
    // Blanks around the equals sign are dropped, as "PatientDBPath = /patients" yields
    // "/patients". UserBaseDir has no entry here and still follows the base folder.
    WriteUserSettings("[General]\nPatientDBPath = /patients\nTempFilePath=/scratch\nLanguage=de\n");
    std::string path = WriteConfig("[MACROS]\nNLS=from-macros\n[CONFIG]\nP=%PatientDataDir%\nT=%BaseTempDir%\n"
                                   "N=%NLS%\nU=%UserBaseDir%\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(ConfigStr(config.GetLocation("P", true)), "/patients");
    EXPECT_EQ(ConfigStr(config.GetLocation("T", true)), "/scratch");
    EXPECT_EQ(ConfigStr(config.GetLocation("N", true)), "de"); // the built-in wins
    EXPECT_EQ(ConfigStr(config.GetLocation("U", true)), m_Dir / "UserData");
}

TEST_F(EnvConfigTest, EmptySettingsFallBackToTheDefaults)
{
    // An entry that is present but empty counts as not set, so both paths go back to folders below
    // UserData. The Language under [Other] is not used either, which leaves "%NLS%" unexpanded.
    WriteUserSettings("[General]\nPatientDBPath=\nTempFilePath=\nLanguage=\n[Other]\nLanguage=fr\n");
    std::string path = WriteConfig("[CONFIG]\nP=%PatientDataDir%\nT=%BaseTempDir%\nN=%NLS%\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(ConfigStr(config.GetLocation("P", true)), m_Dir / "UserData");
    EXPECT_EQ(ConfigStr(config.GetLocation("T", true)), m_Dir / "UserData/temporary");
    EXPECT_EQ(ConfigStr(config.GetLocation("N", true)), "%NLS%");
}

TEST_F(EnvConfigTest, BaseDirIsTheFolderOfTheLibraryFile)
{
    // Lifts the override that SetUp installed, so that the folder is worked out from the loaded
    // library.
    UEnvironmentConfig::OverrideBaseDirForTesting(nullptr);
    // Find the loaded base library among the program's modules.
    std::string library;
    // The callback is a plain C function pointer, so the lambda cannot capture anything. The
    // result string travels through the void pointer given as the last argument.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is commonly listed with an empty name, and the null check keeps the
            // string construction valid.
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("libzuf_base.so") != std::string::npos)
            {
                *static_cast<std::string*>(out) = name;
                // A nonzero return ends the walk, so the first matching module is kept.
                return 1;
            }
            return 0;
        },
        &library);
    ASSERT_FALSE(library.empty());
    char resolved[PATH_MAX];
    // The loader may report a relative or linked path. Resolving it gives the real folder to
    // compare with.
    ASSERT_NE(::realpath(library.c_str(), resolved), nullptr);
    std::string folder = resolved;
    // Cuts at the last slash: "/a/lib/libzuf_base.so" leaves "/a/lib", and BaseDir is then
    // expected as "/a/lib/data".
    folder = folder.substr(0, folder.rfind('/'));

    std::string path = WriteConfig("[CONFIG]\nB=%BaseDir%\nL=%LogDir%\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(ConfigStr(config.GetLocation("B", true)), folder + "/data");
    EXPECT_EQ(ConfigStr(config.GetLocation("L", true)), folder + "/UserData/Log");
}

TEST_F(EnvConfigTest, MissingOrEmptyFileIsTriedAgain)
{
    std::string path = m_Dir / "envconfig.ini";
    UEnvironmentConfigParser parser;
    // The file does not exist yet. A failed load must not be remembered as done, or the later
    // lookups would never see the file.
    parser.BindProfileFile(path.c_str());
    EXPECT_EQ(parser.GetLocation("K", true), nullptr);
    // The second argument is the answer when no value can be found, whether the file is
    // unreadable, as here, or loaded without the key, as with "Other" below.
    EXPECT_EQ(parser.GetKeyValue("K", 42), 42);

    // An empty file is treated like a missing one: nothing counts as loaded, and the next lookup
    // tries again.
    WriteConfig("");
    EXPECT_EQ(parser.GetLocation("K", true), nullptr);

    WriteConfig("[CONFIG]\nK=5\n");
    EXPECT_EQ(ConfigStr(parser.GetLocation("K", true)), "5");
    EXPECT_EQ(parser.GetKeyValue("K", 42), 5);
    EXPECT_EQ(parser.GetKeyValue("Other", 42), 42);

    // Loaded for good: neither a changed file nor a new binding is read.
    WriteConfig("[CONFIG]\nK=6\n");
    parser.BindProfileFile((m_Dir / "other.ini").c_str());
    EXPECT_EQ(ConfigStr(parser.GetLocation("K", true)), "5");

    // Without any binding a lookup fails quietly, with null or with the given default.
    UEnvironmentConfigParser unbound;
    EXPECT_EQ(unbound.GetLocation("K", true), nullptr);
    EXPECT_EQ(unbound.GetKeyValue("K", -3), -3);
}

TEST_F(EnvConfigTest, MacrosInstalledAfterLoadingChangeNothing)
{
    std::string path = WriteConfig("[CONFIG]\nV=%M%\nW=%M%\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    parser.setMacro({{"M", "one"}});
    // This first lookup loads the file, with M still "one".
    const char* before = parser.GetLocation("V", true);
    EXPECT_EQ(ConfigStr(before), "one");
    parser.setMacro({{"M", "two"}});
    // Compares the pointers, not just the texts: a repeated lookup hands out the same stored text.
    EXPECT_EQ(parser.GetLocation("V", true), before);
    // W had not been looked up before the table changed, yet it gives "one". What matters is the
    // macro table at load time, not at the first lookup of a key.
    EXPECT_EQ(ConfigStr(parser.GetLocation("W", true)), "one");

    // The table is shared: a second parser loaded now sees the new value.
    UEnvironmentConfigParser second;
    second.BindProfileFile(path.c_str());
    EXPECT_EQ(ConfigStr(second.GetLocation("V", true)), "two");
}

// Fixes the order in which definitions win: the setMacro table, then the added macros, then the
// file's [MACROS] section. So Named is "built-in", Home is "added-home", and Only, defined nowhere
// else, comes from the file.
TEST_F(EnvConfigTest, AddedMacrosComeFirst)
{
    std::string path = WriteConfig("[MACROS]\nHome=file-home\nOnly=file-only\n[CONFIG]\nH=%Home%\nO=%Only%\n"
                                   "X=%Extra%\nN=%Named%\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    parser.setMacro({{"Named", "built-in"}});
    // Names and values are matched by index, so both lists need the same length and order.
    UStringArray names = Array({"Home", "Extra", "Named"});
    UStringArray values = Array({"added-home", "added-extra", "added-named"});
    ScopedCaptureLog capture;
    parser.AddEnumSectionKeys("MACROS", names, values);
    EXPECT_EQ(capture.AssertCount(), 0);

    EXPECT_EQ(ConfigStr(parser.GetLocation("H", true)), "added-home");
    EXPECT_EQ(ConfigStr(parser.GetLocation("O", true)), "file-only");
    EXPECT_EQ(ConfigStr(parser.GetLocation("X", true)), "added-extra");
    EXPECT_EQ(ConfigStr(parser.GetLocation("N", true)), "built-in");

    UStringArray keys, vals;
    parser.EnumSectionKeys("MACROS", keys, vals);
    // A listing merges without removing duplicates: added keys come first, then those of the file,
    // so Home appears twice. The setMacro table is not part of it, as Named is listed with its
    // added value.
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"Home", "Extra", "Named", "Home", "Only"}));
    EXPECT_EQ(ToVector(vals),
              (std::vector<std::string>{"added-home", "added-extra", "added-named", "file-home", "file-only"}));
}

TEST_F(EnvConfigTest, AddEnumSectionKeysReportsMisuse)
{
    std::string path = WriteConfig("[CONFIG]\nC=%Late%\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    ScopedCaptureLog capture;

    UStringArray names = Array({"A", "B", "C"});
    UStringArray values = Array({"1"});
    // Three names but one value: the mismatch is reported, and the pairs that are complete are
    // still stored. Just A=1 remains, while B and C are dropped.
    parser.AddEnumSectionKeys("Extra", names, values);
    EXPECT_EQ(capture.AssertCount("key_name_list.size() == value_list.size()"), 1);
    UStringArray keys, vals;
    parser.EnumSectionKeys("Extra", keys, vals); // loads the file
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"A"}));

    UStringArray few = Array({"X"});
    UStringArray many = Array({"1", "2", "3"});
    // The opposite mismatch: X takes "1", and the two surplus values are ignored.
    parser.AddEnumSectionKeys("Extra", few, many);
    EXPECT_EQ(capture.AssertCount("key_name_list.size() == value_list.size()"), 2);

    UStringArray late = Array({"Late"});
    UStringArray lateValue = Array({"now"});
    // Adding after the load is reported but still stored. Late therefore shows up in the listing,
    // while C was already expanded without it and keeps "%Late%".
    parser.AddEnumSectionKeys("MACROS", late, lateValue);
    EXPECT_EQ(capture.AssertCount("!m_bLoaded"), 2); // the earlier call came after loading too
    EXPECT_EQ(ConfigStr(parser.GetLocation("C", true)), "%Late%");
    // The array still held "A" from the earlier listing, so the exact match shows that the output
    // is replaced, not appended to.
    parser.EnumSectionKeys("MACROS", keys);
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"Late"}));
    parser.EnumSectionKeys("Extra", keys, vals);
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"A", "X"}));
}

// A configuration saved by a Windows editor starts with a UTF-8 byte-order
// mark; its first section is read all the same.
TEST_F(EnvConfigTest, FileWithAByteOrderMark)
{
    // The '[' is not a hex digit and so ends the last escape. The line ends are CR LF, and no CR
    // may remain in a value. [MACROS] comes after [CONFIG], so Root has to be resolved once the
    // whole file has been read.
    std::string path = WriteConfig("\xEF\xBB\xBF[CONFIG]\r\nLog=%Root%/log\r\nLevel=3\r\n[MACROS]\r\nRoot=/r\r\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    EXPECT_EQ(ConfigStr(parser.GetLocation("Log", true)), "/r/log");
    EXPECT_EQ(parser.GetKeyValue("Level", -1), 3);
}

// A listing gives the raw text, with outer blanks trimmed but macros left alone. That holds for
// CONFIG as well, where GetLocation would expand the same value.
TEST_F(EnvConfigTest, OtherSectionsAreListedAsWritten)
{
    std::string path = WriteConfig("[CONFIG]\nA=%BaseDir%\n[Paths]\np1=%BaseDir%/one\np2 = two \n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    UStringArray keys, values;
    config.EnumSectionKeys("Paths", keys);
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"p1", "p2"}));
    config.EnumSectionKeys("Paths", keys, values);
    EXPECT_EQ(ToVector(values), (std::vector<std::string>{"%BaseDir%/one", "two"}));
    config.EnumSectionKeys("CONFIG", keys, values);
    EXPECT_EQ(ToVector(values), (std::vector<std::string>{"%BaseDir%"}));
}

TEST_F(EnvConfigTest, ConcurrentFirstLookupsLoadOnce)
{
    std::string text = "[CONFIG]\n";
    for (int i = 0; i < 200; ++i)
        text += "K" + std::to_string(i) + "=%BaseDir%/" + std::to_string(i) + "\n";
    std::string path = WriteConfig(text);
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    // Binding and macros are finished before the first thread starts, so the threads compete just
    // for the load itself.
    config.setMacro();

    std::vector<const char*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // t is captured by value because the loop variable goes on changing. Each thread writes to its
    // own element of seen, so no lock is needed.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 199; i >= 0; --i)
                if (i == t)
                    seen[t] = config.GetLocation(("K" + std::to_string(i)).c_str(), true);
                else
                    config.GetLocation(("K" + std::to_string(i)).c_str(), true);
            // This is the pointer compared below, since it replaces the one stored inside the
            // loop.
            seen[t] = config.GetLocation("K0", true);
        });
    for (auto& th : threads)
        th.join();
    // Equal addresses show that all the threads were given the text of one load, not equal copies
    // from several.
    for (const char* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(ConfigStr(seen[0]), m_Dir / "data/0");
}

// A reload reads the file as it is now, with the added macros again; the
// texts handed out before keep their old contents.
TEST_F(EnvConfigTest, ReloadReadsTheFileAfreshAndKeepsEarlierTexts)
{
    std::string path = WriteConfig("[CONFIG]\nLand=%Home%/landing\nGone=old\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    UStringArray names = Array({"Home"});
    UStringArray values = Array({"/h"});
    parser.AddEnumSectionKeys("MACROS", names, values);
    // These two pointers are kept across the reload on purpose and are read again at the end.
    const char* before = parser.GetLocation("Land", true);
    const char* gone = parser.GetLocation("Gone", true);
    ASSERT_EQ(ConfigStr(before), "/h/landing");

    WriteConfig("[CONFIG]\nLand=%Home%/elsewhere\nNew=%Home%\n");
    EXPECT_EQ(ConfigStr(parser.GetLocation("Land", true)), "/h/landing"); // not before the reload
    EXPECT_TRUE(parser.Reload());
    EXPECT_EQ(ConfigStr(parser.GetLocation("Land", true)), "/h/elsewhere");
    EXPECT_EQ(ConfigStr(parser.GetLocation("New", true)), "/h");
    // The reload replaces the whole content instead of merging it, so a key no longer in the file
    // is gone.
    EXPECT_EQ(parser.GetLocation("Gone", true), nullptr);
    EXPECT_EQ(ConfigStr(before), "/h/landing");
    EXPECT_EQ(ConfigStr(gone), "old");
    UStringArray keys, vals;
    parser.EnumSectionKeys("MACROS", keys, vals);
    // The added macro is applied again by the reload but must not be entered a second time.
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"Home"}));
}

TEST_F(EnvConfigTest, ReloadOfAnUnreadableFileKeepsTheValues)
{
    std::string path = WriteConfig("[CONFIG]\nA=1\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    // Does the first load, so there are values to keep when the file then disappears.
    ASSERT_EQ(parser.GetKeyValue("A", -1), 1);
    std::filesystem::remove(path);
    EXPECT_FALSE(parser.Reload());
    EXPECT_EQ(parser.GetKeyValue("A", -1), 1);
    WriteConfig("");
    // An empty file fails a reload too, so a file caught while it is cut to zero length does not
    // wipe the configuration.
    EXPECT_FALSE(parser.Reload());
    EXPECT_EQ(parser.GetKeyValue("A", -1), 1);
}

// A bind to another file followed by a reload switches to that file, also
// on the process configuration; a reload before any lookup loads the file.
TEST_F(EnvConfigTest, BindAndReloadSwitchesFiles)
{
    std::string first = WriteConfig("[CONFIG]\nLog=%LogDir%\nPort=104\n", "first.ini");
    std::string second = WriteConfig("[CONFIG]\nPort=11112\n", "second.ini");
    UEnvironmentConfig config;
    // Here the macros are set before the binding, the reverse of the other tests. Either order
    // works as long as both come before the load.
    config.setMacro();
    config.BindProfileFile(first.c_str());
    EXPECT_TRUE(config.Reload());
    EXPECT_EQ(config.GetKeyValue("Port"), 104);
    EXPECT_EQ(ConfigStr(config.GetLocation("Log", true)), m_Dir / "UserData/Log");
    config.BindProfileFile(second.c_str());
    // Binding alone changes nothing that is already loaded, so the old port is still given until
    // Reload.
    EXPECT_EQ(config.GetKeyValue("Port"), 104);
    EXPECT_TRUE(config.Reload());
    EXPECT_EQ(config.GetKeyValue("Port"), 11112);
    EXPECT_EQ(config.GetLocation("Log", true), nullptr);
}

// Readers on other threads keep reading while one thread reloads: every
// text they got reads as one of the versions written, to the end.
TEST_F(EnvConfigTest, LookupsDuringReloadsStayValid)
{
    // Each value carries its version and key number, as in "K7=v3-7", so a text read later can be
    // traced to the file it came from.
    auto text = [](int version) {
        std::string t = "[CONFIG]\n";
        for (int k = 0; k < 20; ++k)
            t += "K" + std::to_string(k) + "=v" + std::to_string(version) + "-" + std::to_string(k) + "\n";
        return t;
    };
    std::string path = WriteConfig(text(0));
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    // Loads version 0 before the readers start, so the first load does not overlap with the writes
    // below.
    ASSERT_NE(parser.GetLocation("K0", true), nullptr);

    constexpr int kVersions = 30;
    std::atomic<bool> done{false};
    // One list per thread, touched by that thread alone until it is joined, hence no lock.
    std::vector<std::vector<const char*>> held(4);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            // The flag is tested once per sweep over the 20 keys. The cap of 20000 limits what is
            // stored, while the lookups themselves go on to the end.
            while (!done.load())
                for (int k = 0; k < 20; ++k)
                    if (const char* v = parser.GetLocation(("K" + std::to_string(k)).c_str(), true); v != nullptr)
                        if (held[t].size() < 20000)
                            held[t].push_back(v);
        });
    for (int version = 1; version <= kVersions; ++version)
    {
        WriteConfig(text(version));
        EXPECT_TRUE(parser.Reload());
    }
    // The readers loop until this is set, so it has to precede the joins. Joining before the
    // checks also means that a failing ASSERT cannot leave with a running thread, which would end
    // the program.
    done = true;
    for (auto& th : readers)
        th.join();
    EXPECT_EQ(ConfigStr(parser.GetLocation("K7", true)), "v" + std::to_string(kVersions) + "-7");
    for (const auto& texts : held)
        for (const char* v : texts)
        {
            std::string s(v);
            ASSERT_EQ(s[0], 'v') << s;
            // stoi stops at the dash, so "v12-7" gives 12. Texts from early versions are read here
            // after as many as 30 reloads, so their storage must still exist.
            int version = std::stoi(s.substr(1));
            EXPECT_GE(version, 0);
            EXPECT_LE(version, kVersions);
        }
}

// Eight threads ask at once, so creation of the instance may be contested. They must agree on one
// non-null address, and a later call must return it too.
TEST(UEnvironmentConfigTest, OneInstanceForTheProcess)
{
    std::vector<UEnvironmentConfig*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { seen[t] = UEnvironmentConfig::GetInstance(); });
    for (auto& th : threads)
        th.join();
    EXPECT_NE(seen[0], nullptr);
    for (auto* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(UEnvironmentConfig::GetInstance(), seen[0]);
}
