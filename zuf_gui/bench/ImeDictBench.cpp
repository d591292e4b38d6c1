// The pinyin dictionary service's search: SearchWords for 1,000 typed
// prefixes (a syllable's beginning, then a syllable's initial, split set)
// over a single-word dictionary of 200,000 rows made by the tests'
// make_dicts.py, against the same SELECT prepared once per table through
// SQLite's C interface, each side listing every word once. "ratio" is the
// C interface's time over ours; the goal is 0.5.
//
// Also timed, without a peer: a search with the head rule over an
// application dictionary of 5,000 entries.

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UApplicationDict.h"
#include "UApplicationDictBehaviorHead.h"
#include "UEnvironmentConfig.h"
#include "UImeDbPinYinService.h"

#include "PairedBench.h"
#include "RunProgram.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kGoal = 0.5;
constexpr int kRows = 200000;
constexpr int kPrefixes = 1000;
constexpr int kPage = 50;

// The fixture and the configuration that points the word dictionary at it;
// made once for the program.
struct BenchDictionary
{
    std::string folder;
    std::string file;

    BenchDictionary()
    {
        char pattern[] = "/tmp/zuf_imebench_XXXXXX";
        folder = mkdtemp(pattern);
        const std::string script = std::string(TEST_DATA_DIR) + "/ime/make_dicts.py";
        if (RunProgram({"python3", script, folder, "--bench", std::to_string(kRows)}) != 0)
            std::abort();
        file = folder + "/py_bench.db";
        std::ofstream ini(folder + "/envconfig.ini");
        ini << "[CONFIG]\nCHINESEPINYINDICT_SYS_PINYIN_WORD=" << file
            << "\nCHINESEPINYINDICT_PINYIN_USER_DIR=" << folder << "/user/\n";
        ini.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile((folder + "/envconfig.ini").c_str());
    }
    ~BenchDictionary()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// The typed keys: the beginning of a syllable and the initial of the next.
std::vector<std::vector<std::string>> TypedPrefixes()
{
    const std::vector<std::string> syllables = {"a",  "ai", "an", "ba", "bei", "chang", "da", "de", "er",
                                                "fa", "guo", "hao", "jia", "ke", "li", "ma", "ni", "ou",
                                                "pa", "qi", "ren", "shi", "ta", "wo", "xi", "ya", "zhong"};
    std::mt19937 random(1217);
    std::vector<std::vector<std::string>> prefixes;
    for (int n = 0; n < kPrefixes; ++n)
    {
        const std::string& first = syllables[random() % syllables.size()];
        const std::string& second = syllables[random() % syllables.size()];
        prefixes.push_back({first.substr(0, 1 + random() % first.size()), second.substr(0, 1)});
    }
    return prefixes;
}

// The service's query for the keys through the C interface, one statement
// per table prepared before the timing.
class PreparedPeer
{
public:
    explicit PreparedPeer(const std::string& file)
    {
        sqlite3_open_v2(file.c_str(), &m_pDb, SQLITE_OPEN_READONLY, nullptr);
        for (char letter = 'A'; letter <= 'Z'; ++letter)
        {
            const std::string sql = std::string("SELECT PINYIN, WORDS FROM SysChineseImeWords_") + letter +
                                    " WHERE PINYIN LIKE ?1 ORDER BY COUNT DESC LIMIT ?2";
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(m_pDb, sql.c_str(), -1, &statement, nullptr);
            m_vecStatements.push_back(statement);
        }
    }
    ~PreparedPeer()
    {
        for (sqlite3_stmt* statement : m_vecStatements)
            sqlite3_finalize(statement);
        sqlite3_close(m_pDb);
    }

    int Search(const std::vector<std::string>& keys, std::vector<std::string>& words,
               std::vector<std::string>& codes)
    {
        std::string pattern;
        for (const std::string& key : keys)
            pattern += key + "%";
        sqlite3_stmt* statement = m_vecStatements[static_cast<size_t>(keys[0][0] - 'a')];
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, kPage);
        int count = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            const std::string word = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            if (std::find(words.begin(), words.end(), word) != words.end())
                continue;
            words.push_back(word);
            codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            ++count;
        }
        return count;
    }

private:
    sqlite3* m_pDb = nullptr;
    std::vector<sqlite3_stmt*> m_vecStatements;
};

void BM_PinYinSearchWordsVsPreparedSqlite(benchmark::State& state)
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    static const BenchDictionary dictionary;
    UImeDbPinYinService service;
    service.InitDb();
    PreparedPeer peer(dictionary.file);
    const std::vector<std::vector<std::string>> prefixes = TypedPrefixes();
    paired_bench::Compare(
        state, "ours",
        [&] {
            int64_t found = 0;
            for (const auto& keys : prefixes)
            {
                std::vector<std::string> words;
                std::vector<std::string> codes;
                found += service.SearchWords(keys, words, kPage, 0, true, codes);
            }
            return found;
        },
        "sqlite",
        [&] {
            int64_t found = 0;
            for (const auto& keys : prefixes)
            {
                std::vector<std::string> words;
                std::vector<std::string> codes;
                found += peer.Search(keys, words, codes);
            }
            return found;
        },
        kGoal);
}

void BM_HeadRuleApplicationDictOf5000(benchmark::State& state)
{
    UApplicationDict dict(new UApplicationDictBehaviorHead);
    std::vector<std::string> names;
    std::mt19937 random(1217);
    for (int n = 0; n < 5000; ++n)
    {
        std::string name;
        for (int k = 0; k < 4 + static_cast<int>(random() % 12); ++k)
            name += static_cast<char>((k == 0 ? 'A' : 'a') + random() % 26);
        names.push_back(name + " " + std::to_string(n));
    }
    dict.SetAppDict(names);
    size_t offered = 0;
    for (auto _ : state)
    {
        std::vector<std::string> words;
        std::vector<std::string> matched;
        dict.ImeSearch({"a", "b"}, words, false, matched);
        offered += words.size();
        benchmark::DoNotOptimize(words.data());
    }
    state.counters["offered"] = static_cast<double>(offered) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(BM_PinYinSearchWordsVsPreparedSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadRuleApplicationDictOf5000)->Unit(benchmark::kMicrosecond);
