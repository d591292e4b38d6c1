// The keyboard and dead-key configurations: every registered record against
// the second transcription of tests/data/ime/keyboard_tables.py, the
// languages without records, and the registration operations.

#include "KeyBoardMap.h"
#include "TKeyBoardCfg.h"
#include "TLanguageCfg.h"
#include "UImeEnglishDictTables.h"
#include "UImeKeyboardRegistry.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using RecordKey = std::pair<int, int>;

// The transcription, record by record.
struct TranscribedKeyboard
{
    std::map<uint32_t, uint32_t> keyMap;
    std::map<std::string, std::vector<KeyBoardMap>> tables;
    std::vector<uint32_t> capsList;
    int copy = -1;
};
struct TranscribedDead
{
    std::map<int, std::pair<uint32_t, std::vector<uint16_t>>> deadKeys;
    std::map<int, std::vector<KeyBoardMap>> compositions;
};
struct Transcription
{
    std::map<RecordKey, TranscribedKeyboard> keyboards;
    std::map<RecordKey, TranscribedDead> dead;
    std::set<RecordKey> withoutDead;
};

Transcription ReadTranscription()
{
    Transcription t;
    std::ifstream in(std::string(TEST_DATA_DIR) + "/ime/keyboard_tables.txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream s(line);
        std::string what;
        int lang = 0;
        int layout = 0;
        s >> what >> lang >> layout;
        const RecordKey key{lang, layout};
        uint32_t k = 0;
        uint32_t c = 0;
        int i = 0;
        if (what == "keymap")
        {
            s >> k >> c;
            t.keyboards[key].keyMap[k] = c;
        }
        else if (what == "caps" || what == "altgr" || what == "altgrshift")
        {
            s >> i >> k >> c;
            t.keyboards[key].tables[what].push_back({k, c});
        }
        else if (what == "capslist")
        {
            s >> i >> k;
            t.keyboards[key].capsList.push_back(k);
        }
        else if (what == "copy")
        {
            s >> t.keyboards[key].copy;
        }
        else if (what == "nodead")
        {
            t.withoutDead.insert(key);
        }
        else if (what == "dead")
        {
            int kind = 0;
            std::string states;
            s >> kind >> k >> states;
            std::vector<uint16_t> codes;
            std::istringstream list(states);
            std::string code;
            while (std::getline(list, code, ','))
                codes.push_back(static_cast<uint16_t>(std::stoi(code)));
            t.dead[key].deadKeys[kind] = {k, codes};
        }
        else if (what == "comp")
        {
            int kind = 0;
            s >> kind >> i >> k >> c;
            t.dead[key].compositions[kind].push_back({k, c});
        }
    }
    return t;
}

std::vector<std::pair<uint32_t, uint32_t>> Pairs(const std::vector<KeyBoardMap>& table)
{
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const KeyBoardMap& e : table)
        out.emplace_back(e.key, e.character);
    return out;
}

std::vector<std::pair<uint32_t, uint32_t>> TableOf(const TranscribedKeyboard& kb, const std::string& name)
{
    const auto it = kb.tables.find(name);
    return it != kb.tables.end() ? Pairs(it->second) : std::vector<std::pair<uint32_t, uint32_t>>{};
}

constexpr int kLayouts[] = {2, 5, 9, 15};
} // namespace

TEST(KeyboardTables, EveryRecordMatchesTheSecondTranscription)
{
    const Transcription t = ReadTranscription();
    ASSERT_EQ(t.keyboards.size(), 17u) << "keyboard_tables.txt is missing or short";
    const UImeKeyboardRegistry& registry = UImeKeyboardRegistry::Instance();
    for (const auto& [key, expected] : t.keyboards)
    {
        SCOPED_TRACE("language " + std::to_string(key.first) + " layout " + std::to_string(key.second));
        const TKeyBoardCfg* record = registry.GetKeyBoardCfg(key.first, key.second);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_KeyMap, expected.keyMap);
        EXPECT_EQ(Pairs(record->m_CapsLockMap), TableOf(expected, "caps"));
        EXPECT_EQ(Pairs(record->m_AltGrMap), TableOf(expected, "altgr"));
        EXPECT_EQ(Pairs(record->m_AltGrShiftMap), TableOf(expected, "altgrshift"));
        EXPECT_EQ(record->m_CapsLockList, expected.capsList);
        EXPECT_EQ(record->m_nCopyFlag, expected.copy);
        if (t.withoutDead.count(key) != 0)
        {
            EXPECT_EQ(registry.GetLanguageCfg(key.first, key.second), nullptr);
        }
    }
    ASSERT_EQ(t.dead.size(), 3u);
    for (const auto& [key, expected] : t.dead)
    {
        SCOPED_TRACE("dead keys of language " + std::to_string(key.first));
        const TLanguageCfg* record = registry.GetLanguageCfg(key.first, key.second);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_nLayout, key.second);
        for (int kind = 0; kind < TLanguageCfg::DeadKeyEntries; ++kind)
        {
            const auto dead = expected.deadKeys.find(kind);
            const TLanguageCfg::DeadKey& entry = record->m_DeadKeys[kind];
            if (dead == expected.deadKeys.end())
            {
                EXPECT_TRUE(entry.states.empty()) << kind;
                continue;
            }
            EXPECT_EQ(entry.key, dead->second.first) << kind;
            EXPECT_EQ(entry.states, dead->second.second) << kind;
            // The lookup answers the key under its states only.
            for (uint16_t state = 0; state < 16; ++state)
            {
                const bool listed = std::find(entry.states.begin(), entry.states.end(), state) != entry.states.end();
                EXPECT_EQ(record->GetDeadKey(kind, state), listed ? entry.key : 0u) << kind << " " << state;
            }
        }
        for (uint32_t altGr : record->m_AltGrDeadKeys)
            EXPECT_EQ(altGr, 0u);
        for (int kind = 0; kind < TLanguageCfg::AccentKindCount; ++kind)
        {
            const auto comp = expected.compositions.find(kind);
            const std::vector<KeyBoardMap> none;
            const std::vector<KeyBoardMap>& table = comp != expected.compositions.end() ? comp->second : none;
            EXPECT_EQ(Pairs(*record->Composition(kind)), Pairs(table)) << kind;
        }
        EXPECT_EQ(record->Composition(12), nullptr);
        EXPECT_EQ(record->GetDeadKey(12, 0), 0u);
    }
    // Languages without tables of their own: Chinese, and 19 to 22; and no
    // record beyond the transcribed ones at any layout.
    for (int language = 0; language <= 23; ++language)
    {
        for (int layout : kLayouts)
        {
            const RecordKey key{language, layout};
            EXPECT_EQ(registry.GetKeyBoardCfg(language, layout) != nullptr, t.keyboards.count(key) != 0)
                << language << " " << layout;
            EXPECT_EQ(registry.GetLanguageCfg(language, layout) != nullptr, t.dead.count(key) != 0)
                << language << " " << layout;
        }
    }
}

TEST(KeyboardTables, TheTablesWorkTogetherAsTheEnginesReadThem)
{
    const UImeKeyboardRegistry& registry = UImeKeyboardRegistry::Instance();
    const TKeyBoardCfg* czech = registry.GetKeyBoardCfg(9, 2);
    ASSERT_NE(czech, nullptr);
    // Caps Lock first replaces the key, then the key map gives the letter.
    const uint32_t two = TKeyBoardCfg::Find(czech->m_CapsLockMap, '2');
    EXPECT_EQ(two, 204u);
    EXPECT_EQ(czech->MapKey(two), U8C("Ě"));
    const TKeyBoardCfg* hungarian = registry.GetKeyBoardCfg(17, 2);
    ASSERT_NE(hungarian, nullptr);
    EXPECT_EQ(hungarian->MapKey(TKeyBoardCfg::Find(hungarian->m_CapsLockMap, '0')), U8C("Ö"));
    const TKeyBoardCfg* russian = registry.GetKeyBoardCfg(7, 5);
    ASSERT_NE(russian, nullptr);
    for (uint32_t digit = '0'; digit <= '9'; ++digit)
        EXPECT_EQ(russian->MapKey(digit), 0u);
    EXPECT_TRUE(registry.GetKeyBoardCfg(1, 15)->InCapsLockList('q'));
    EXPECT_FALSE(registry.GetKeyBoardCfg(1, 15)->InCapsLockList('r'));
    // The space under an acute: the accent itself in Hungarian and Serbian,
    // nothing in Czech.
    EXPECT_EQ(TKeyBoardCfg::Find(*registry.GetLanguageCfg(17, 2)->Composition(TLanguageCfg::ACUTE), ' '), U8C("´"));
    EXPECT_EQ(TKeyBoardCfg::Find(*registry.GetLanguageCfg(18, 2)->Composition(TLanguageCfg::ACUTE), ' '), U8C("´"));
    EXPECT_EQ(TKeyBoardCfg::Find(*registry.GetLanguageCfg(9, 2)->Composition(TLanguageCfg::ACUTE), ' '), 0u);
    EXPECT_EQ(U8C("a"), static_cast<uint32_t>('a'));
    EXPECT_EQ(U8C("é"), 0xA9C3u);
}

TEST(KeyboardTables, RegistrationReplacesKeepsAndCopies)
{
    UImeKeyboardRegistry registry;
    const KeyBoardMap first[] = {{'a', 'b'}, {'a', 'c'}, {'d', 'd'}};
    registry.RegisterKeyMap(3, 2, first, 3);
    ASSERT_NE(registry.GetKeyBoardCfg(3, 2), nullptr);
    EXPECT_EQ(registry.GetKeyBoardCfg(3, 2)->m_KeyMap, (std::map<uint32_t, uint32_t>{{'a', 'c'}, {'d', 'd'}}));
    // Registering again empties the map first.
    const KeyBoardMap second[] = {{'x', 'y'}};
    registry.RegisterKeyMap(3, 2, second, 1);
    EXPECT_EQ(registry.GetKeyBoardCfg(3, 2)->m_KeyMap, (std::map<uint32_t, uint32_t>{{'x', 'y'}}));
    // Tables by kind; an unknown kind makes the record and nothing else.
    registry.RegisterKeyTable(3, 2, UImeKeyboardRegistry::ALTGR_TABLE, first, 2);
    registry.RegisterKeyTable(3, 2, UImeKeyboardRegistry::ALTGR_TABLE, second, 1);
    EXPECT_EQ(registry.GetKeyBoardCfg(3, 2)->m_AltGrMap.size(), 1u);
    registry.RegisterKeyTable(4, 2, 7, first, 3);
    ASSERT_NE(registry.GetKeyBoardCfg(4, 2), nullptr);
    EXPECT_TRUE(registry.GetKeyBoardCfg(4, 2)->m_AltGrMap.empty());
    const uint32_t list[] = {'q', 'w'};
    registry.RegisterKeyList(3, 2, 3, list, 2);
    EXPECT_TRUE(registry.GetKeyBoardCfg(3, 2)->m_CapsLockList.empty());
    registry.RegisterKeyList(3, 2, UImeKeyboardRegistry::CAPS_LOCK_LIST, list, 2);
    EXPECT_EQ(registry.GetKeyBoardCfg(3, 2)->m_CapsLockList, (std::vector<uint32_t>{'q', 'w'}));

    // A copy is flagged; an existing target and a missing source change
    // nothing.
    registry.CopyKeyRecord(3, 2, 5);
    ASSERT_NE(registry.GetKeyBoardCfg(5, 2), nullptr);
    EXPECT_EQ(registry.GetKeyBoardCfg(5, 2)->m_nCopyFlag, 1);
    EXPECT_EQ(registry.GetKeyBoardCfg(5, 2)->m_KeyMap, registry.GetKeyBoardCfg(3, 2)->m_KeyMap);
    EXPECT_EQ(registry.GetKeyBoardCfg(3, 2)->m_nCopyFlag, 0);
    registry.CopyKeyRecord(4, 2, 5);
    EXPECT_EQ(registry.GetKeyBoardCfg(5, 2)->m_KeyMap.size(), 1u);
    registry.CopyKeyRecord(6, 2, 7);
    EXPECT_EQ(registry.GetKeyBoardCfg(7, 2), nullptr);

    // Dead keys add their states; composition tables are replaced.
    registry.RegisterDeadKey(3, 9, TLanguageCfg::GRAVE, '`', {0});
    registry.RegisterDeadKey(3, 9, TLanguageCfg::GRAVE, '`', {2});
    const TLanguageCfg* dead = registry.GetLanguageCfg(3, 9);
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->m_nLayout, 9);
    EXPECT_EQ(dead->m_DeadKeys[TLanguageCfg::GRAVE].states, (std::vector<uint16_t>{0, 2}));
    EXPECT_EQ(dead->GetDeadKey(TLanguageCfg::GRAVE, 2), static_cast<uint32_t>('`'));
    EXPECT_EQ(dead->GetDeadKey(TLanguageCfg::GRAVE, 4), 0u);
    registry.RegisterComposition(3, 9, TLanguageCfg::GRAVE, first, 3);
    registry.RegisterComposition(3, 9, TLanguageCfg::GRAVE, second, 1);
    registry.RegisterComposition(3, 9, 12, first, 3);
    EXPECT_EQ(Pairs(dead->m_Grave), (std::vector<std::pair<uint32_t, uint32_t>>{{'x', 'y'}}));
    EXPECT_EQ(UImeKeyboardRegistry::Key(3, 9), (3u << 16) | 9u);
}

TEST(KeyboardTables, TheEnglishDictionaryTablesAreDescribed)
{
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        const UTableDef* table = UImeEnglishDictTables::GetTableDef(letter);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(std::string(table->szTableFullName), std::string("SysImeDict_") + letter);
        ASSERT_EQ(table->nFieldNum, 7);
        const char* names[] = {"ID", "LETTERS", "WORD", "CONTENT", "COUNT", "TYPE", "CLICK"};
        for (int i = 0; i < 7; ++i)
        {
            EXPECT_STREQ(table->pTableFieldDef[i].m_FieldName, names[i]);
            EXPECT_FALSE(table->pTableFieldDef[i].m_bHasDefault);
        }
        EXPECT_TRUE(table->pTableFieldDef[0].m_bPrimaryKey);
        const char* const* lookup = UImeEnglishDictTables::GetLookupColumns(letter);
        ASSERT_NE(lookup, nullptr);
        EXPECT_STREQ(lookup[2], "WORD");
    }
    EXPECT_EQ(UImeEnglishDictTables::GetTableDef('a'), nullptr);
    EXPECT_EQ(UImeEnglishDictTables::GetLookupColumns('['), nullptr);
}
