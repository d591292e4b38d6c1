#pragma once

// The dictionary services' tests: the dictionaries that make_dicts.py
// writes (made once per run of the program) with what their searches must
// find, an environment configuration that points the dictionary locations
// into a temporary folder, and recorders at the input-method manager, the
// keyboard and the message manager. Everything process-wide that a test
// changes (the configuration, the registry, the language, the code page,
// the main task) is put back when it ends.

#include "RudevUrudev.h"
#include "UEnvironmentConfig.h"
#include "UGlobalCharsetCodec.h"
#include "UImeDictServiceManager.h"

#include "FileTestSupport.h"
#include "ImeMessageRecorder.h"
#include "KernelTestSupport.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"

#include "../../../zuf_base/tests/pinyin/PinyinTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ime_test
{
constexpr int kImeManager = 0x1001003;
constexpr int kKeyboard = 0x1000004;
constexpr int kMessageManager = 0x1000001;
constexpr int kMsgMethod = 0x100001C;
constexpr int kMsgLearning = 0x100001D;
constexpr int kMsgKeyState = 0x1001080;
constexpr int kMsgIntelligent = 0x1001194;
constexpr int kEnglish = 1;
constexpr int kChinese = 13;

inline std::string Script()
{
    return std::string(TEST_DATA_DIR) + "/ime/make_dicts.py";
}

// Runs make_dicts.py into the folder; false when it failed.
inline bool MakeDicts(const std::string& folder, const std::vector<std::string>& extra = {})
{
    std::vector<std::string> args = {"python3", Script(), folder};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(args) == 0;
}

// The small dictionaries and their expected.txt.
class DictFiles
{
public:
    static const DictFiles& Get()
    {
        static const DictFiles files;
        return files;
    }

    std::string Path(const std::string& name) const { return m_Dir / name; }
    const std::string& Folder() const { return m_Dir.Path(); }

    // The values of a case; a missing case is reported.
    std::vector<std::string> Values(const std::string& name) const
    {
        const auto found = m_Cases.find(name);
        EXPECT_NE(found, m_Cases.end()) << "no case " << name;
        return found != m_Cases.end() ? found->second : std::vector<std::string>();
    }
    int Count(const std::string& name) const
    {
        const std::vector<std::string> values = Values(name + ".count");
        return values.empty() ? -1 : std::stoi(values[0]);
    }

private:
    DictFiles()
    {
        EXPECT_TRUE(MakeDicts(m_Dir.Path()));
        std::ifstream in(m_Dir / "expected.txt");
        std::string line;
        while (std::getline(in, line))
        {
            std::vector<std::string> fields;
            std::stringstream stream(line);
            std::string field;
            while (std::getline(stream, field, '\t'))
                fields.push_back(field);
            if (fields.empty())
                continue;
            m_Cases[fields[0]] = std::vector<std::string>(fields.begin() + 1, fields.end());
        }
    }

    ScopedTempDir m_Dir;
    std::map<std::string, std::vector<std::string>> m_Cases;
};

// An envconfig.ini of the given locations, bound for the test's length.
class ScopedDictConfig
{
public:
    explicit ScopedDictConfig(const std::map<std::string, std::string>& keys) { Bind(keys); }
    ~ScopedDictConfig() { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    ScopedDictConfig(const ScopedDictConfig&) = delete;
    ScopedDictConfig& operator=(const ScopedDictConfig&) = delete;

    void Bind(const std::map<std::string, std::string>& keys)
    {
        std::string text = "[CONFIG]\r\n";
        for (const auto& key : keys)
            text += key.first + "=" + key.second + "\r\n";
        WriteWholeFile(m_Dir / "envconfig.ini", text);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Dir / "envconfig.ini").c_str());
    }
    std::string Folder() const { return m_Dir.Path(); }

private:
    ScopedTempDir m_Dir;
};

// The locations of every service, into `user` for the user copies.
inline std::map<std::string, std::string> AllLocations(const std::string& user)
{
    const DictFiles& files = DictFiles::Get();
    return {
        {"ENGLISHDICT_SYS", files.Path("eng_sys.db")},
        {"ENGLISHDICT_USER", user + "/english/eng_user.db"},
        {"CHINESEPINYINDICT_SYS_PINYIN_USER", files.Path("py_user.db")},
        {"CHINESEPINYINDICT_SYS_PINYIN_WORD", files.Path("py_word.db")},
        {"CHINESEPINYINDICT_SYS_PINYIN_WORDS", files.Path("py_words.db")},
        {"CHINESEPINYINDICT_PINYIN_DOMAIN", files.Path("py_domain.db")},
        {"CHINESEPINYINDICT_PINYIN_USER_DIR", user + "/pinyin/"},
        {"CHINESEWUBIDICT_SYS_WUBI_USER", files.Path("wb_user.db")},
        {"CHINESEWUBIDICT_SYS_WUBI_WORD", files.Path("wb_word.db")},
        {"CHINESEWUBIDICT_WUBI_USER_DIR", user + "/wubi/"},
    };
}

// One line of sqlite3's answer per row.
inline std::string Sqlite(const std::string& file, const std::string& sql)
{
    std::string output;
    EXPECT_EQ(RunProgram({"sqlite3", file, sql}, output), 0) << sql;
    return output;
}

// The main task, recorders at the three peers (learning on, intelligent
// input on, Caps Lock off unless a test says otherwise), the UTF-8 code
// page of the dictionaries, and a registry, configuration and language put
// back afterwards.
class ImeServiceTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_nSavedLanguage = RudevUrudev::s_LocalLanguage;
        UGlobalCharsetCodec::Instance()->SetLanguage(kChinese);
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pIme = std::make_unique<ImeMessageRecorder>(kImeManager);
        m_pKeyboard = std::make_unique<ImeMessageRecorder>(kKeyboard);
        m_pCentre = std::make_unique<ImeMessageRecorder>(kMessageManager);
        m_pIme->Answer(kMsgLearning, 1);
        m_pCentre->Answer(kMsgIntelligent, 1);
        m_pConfig = std::make_unique<ScopedDictConfig>(AllLocations(m_User.Path()));
    }
    void TearDown() override
    {
        for (int language : {kEnglish, kChinese, 2, 3})
            UImeDictServiceManager::GetInstance()->UnRegisterImeService(language);
        m_pConfig.reset();
        m_pCentre.reset();
        m_pKeyboard.reset();
        m_pIme.reset();
        m_pAsserts.reset();
        // Application dictionaries given to the pinyin service make the
        // pinyin tool.
        RestorePinyinState();
        UGlobalCharsetCodec::Instance()->ResetForTesting();
        RudevUrudev::s_LocalLanguage = m_nSavedLanguage;
        MainTaskTest::TearDown();
    }

    const DictFiles& Files() const { return DictFiles::Get(); }
    std::string User(const std::string& name) const { return m_User / name; }

    ScopedTempDir m_User;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<ImeMessageRecorder> m_pIme;
    std::unique_ptr<ImeMessageRecorder> m_pKeyboard;
    std::unique_ptr<ImeMessageRecorder> m_pCentre;
    std::unique_ptr<ScopedDictConfig> m_pConfig;

private:
    int m_nSavedLanguage = 1;
};
} // namespace ime_test
