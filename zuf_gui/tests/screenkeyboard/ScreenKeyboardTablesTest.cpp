// The on-screen keyboard's character and composition tables against their
// text in tests/data/keyboard/tables.txt, turned into codes by tables.py:
// all 17 sets x 6 states x 47 keys, and every dead key's composition table.

#include "UScreenKeyboardCtrl.h"
#include "UScreenKeyboardTables.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Tables = UScreenKeyboardTables;

struct WrittenTables
{
    // language name -> state -> 47 codes
    std::map<std::string, std::map<int, std::vector<uint32_t>>> codes;
    std::set<std::pair<std::string, int>> none;
    std::map<std::string, uint32_t> deadKeys;
    // family -> accent name -> pairs
    std::map<std::string, std::map<std::string, std::vector<std::pair<uint32_t, uint32_t>>>> compositions;
    // the accents of each family in the text's order
    std::map<std::string, std::vector<std::string>> accentOrder;
};

WrittenTables ReadWrittenTables()
{
    WrittenTables w;
    std::ifstream in(std::string(TEST_DATA_DIR) + "/keyboard/table_codes.txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream s(line);
        std::string what;
        s >> what;
        if (what == "table")
        {
            std::string language;
            int state = 0;
            int index = 0;
            uint32_t code = 0;
            s >> language >> state >> index >> code;
            auto& table = w.codes[language][state];
            EXPECT_EQ(static_cast<int>(table.size()), index) << line;
            table.push_back(code);
        }
        else if (what == "none")
        {
            std::string language;
            int state = 0;
            s >> language >> state;
            w.none.insert({language, state});
        }
        else if (what == "dead")
        {
            std::string name;
            uint32_t code = 0;
            s >> name >> code;
            w.deadKeys[name] = code;
        }
        else if (what == "comp")
        {
            std::string family;
            std::string accent;
            int index = 0;
            uint32_t base = 0;
            uint32_t composed = 0;
            s >> family >> accent >> index >> base >> composed;
            auto& pairs = w.compositions[family][accent];
            if (pairs.empty())
                w.accentOrder[family].push_back(accent);
            EXPECT_EQ(static_cast<int>(pairs.size()), index) << line;
            pairs.emplace_back(base, composed);
        }
        else
        {
            ADD_FAILURE() << "unknown line: " << line;
        }
    }
    return w;
}

const WrittenTables& Written()
{
    static const WrittenTables w = ReadWrittenTables();
    return w;
}

const std::map<std::string, int>& LanguageIds()
{
    static const std::map<std::string, int> ids = {
        {"US", Tables::US},           {"Polish", Tables::POLISH},       {"Russian", Tables::RUSSIAN},
        {"Italian", Tables::ITALIAN}, {"French", Tables::FRENCH},       {"German", Tables::GERMAN},
        {"Spanish", Tables::SPANISH}, {"Portuguese", Tables::PORTUGUESE}, {"Finnish", Tables::FINNISH},
        {"Danish", Tables::DANISH},   {"Norwegian", Tables::NORWEGIAN}, {"Swedish", Tables::SWEDISH},
        {"Icelandic", Tables::ICELANDIC}, {"Czech", Tables::CZECH},     {"Hungarian", Tables::HUNGARIAN},
        {"Serbian", Tables::SERBIAN}, {"Turkish", Tables::TURKISH},
    };
    return ids;
}

const std::map<std::string, int>& FamilyIds()
{
    static const std::map<std::string, int> ids = {
        {"ISO_8859-15", Tables::ISO8859_15}, {"ISO_8859-2", Tables::ISO8859_2}, {"ISO_8859-9", Tables::ISO8859_9}};
    return ids;
}

TEST(ScreenKeyboardTables, EveryKeyOfEveryStateAsWritten)
{
    const WrittenTables& w = Written();
    ASSERT_EQ(w.codes.size(), static_cast<size_t>(Tables::LANGUAGE_COUNT));
    int compared = 0;
    for (const auto& [name, states] : w.codes)
    {
        ASSERT_TRUE(LanguageIds().count(name)) << name;
        const int language = LanguageIds().at(name);
        ASSERT_EQ(states.size(), static_cast<size_t>(Tables::STATE_COUNT)) << name;
        for (const auto& [state, codes] : states)
        {
            ASSERT_EQ(codes.size(), static_cast<size_t>(Tables::KEY_COUNT)) << name << " " << state;
            const uint32_t* table = Tables::GetTable(language, state);
            const bool none = w.none.count({name, state}) != 0;
            // A state without a table is handed to the character table as
            // null with count 0: every key then gives nothing.
            EXPECT_EQ(table == nullptr, none) << name << " " << state;
            EXPECT_EQ(Tables::GetTableSize(language, state), none ? 0 : Tables::KEY_COUNT);
            for (int key = 0; key < Tables::KEY_COUNT; ++key, ++compared)
            {
                const uint32_t actual = table != nullptr ? table[key] : 0;
                EXPECT_EQ(actual, codes[key]) << name << " state " << state << " key " << key;
            }
        }
    }
    EXPECT_EQ(compared, 17 * 6 * 47);
}

TEST(ScreenKeyboardTables, DeadKeyAccentsAsWritten)
{
    const std::map<std::string, uint32_t> ours = {
        {"CIRCUMFLEX", Tables::CIRCUMFLEX}, {"GRAVE", Tables::GRAVE},     {"TILDE", Tables::TILDE},
        {"DIAERESIS", Tables::DIAERESIS},   {"ACUTE", Tables::ACUTE},     {"DEGREE", Tables::DEGREE},
        {"comma", Tables::COMMA},           {"BREVE", Tables::BREVE},     {"DOTABOVE", Tables::DOTABOVE},
        {"OGONEK", Tables::OGONEK},         {"DOUBLEACUTE", Tables::DOUBLEACUTE}, {"CARON", Tables::CARON},
        {"CEDILLA", Tables::CEDILLA},
    };
    EXPECT_EQ(ours, Written().deadKeys);
}

TEST(ScreenKeyboardTables, EveryCompositionTableAsWrittenInFamilyOrder)
{
    const WrittenTables& w = Written();
    ASSERT_EQ(w.compositions.size(), static_cast<size_t>(Tables::FAMILY_COUNT));
    for (const auto& [familyName, accents] : w.compositions)
    {
        ASSERT_TRUE(FamilyIds().count(familyName)) << familyName;
        const int family = FamilyIds().at(familyName);
        const std::vector<std::string>& order = w.accentOrder.at(familyName);
        ASSERT_EQ(Tables::GetDeadKeyCount(family), static_cast<int>(order.size())) << familyName;
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
        {
            const uint32_t deadKey = w.deadKeys.at(order[i]);
            EXPECT_EQ(Tables::GetDeadKey(family, i), deadKey) << familyName << " " << i;
            int count = -1;
            const KeyBoardMap* entries = Tables::GetComposition(family, deadKey, count);
            const auto& pairs = accents.at(order[i]);
            ASSERT_NE(entries, nullptr) << familyName << " " << order[i];
            ASSERT_EQ(count, static_cast<int>(pairs.size())) << familyName << " " << order[i];
            for (int k = 0; k < count; ++k)
            {
                EXPECT_EQ(entries[k].key, pairs[k].first) << familyName << " " << order[i] << " " << k;
                EXPECT_EQ(entries[k].character, pairs[k].second) << familyName << " " << order[i] << " " << k;
            }
            // Every accent types itself before a blank.
            EXPECT_EQ(pairs.back(), std::make_pair(uint32_t{' '}, deadKey)) << familyName << " " << order[i];
        }
    }
}

TEST(ScreenKeyboardTables, UnknownSetsStatesAndDeadKeysGiveNothing)
{
    struct Case
    {
        int language;
        int state;
    };
    for (const Case& c : {Case{-1, 0}, Case{Tables::LANGUAGE_COUNT, 0}, Case{Tables::US, -1}, Case{Tables::US, 6}})
    {
        EXPECT_EQ(Tables::GetTable(c.language, c.state), nullptr) << c.language << " " << c.state;
        EXPECT_EQ(Tables::GetTableSize(c.language, c.state), 0);
    }
    int count = -1;
    // The comma is a dead key of the ISO 8859-2 views only.
    EXPECT_EQ(Tables::GetComposition(Tables::ISO8859_15, Tables::COMMA, count), nullptr);
    EXPECT_EQ(count, 0);
    count = -1;
    EXPECT_EQ(Tables::GetComposition(Tables::FAMILY_COUNT, Tables::ACUTE, count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Tables::GetDeadKeyCount(-1), 0);
    EXPECT_EQ(Tables::GetDeadKey(Tables::ISO8859_9, Tables::GetDeadKeyCount(Tables::ISO8859_9)), 0u);
}

TEST(ScreenKeyboardTables, SharedStatesShareOneArray)
{
    // "as AltGr" and "as US" are one array, so a view hands its character
    // table the same data for both states.
    EXPECT_EQ(Tables::GetTable(Tables::GERMAN, 4), Tables::GetTable(Tables::GERMAN, 5));
    EXPECT_NE(Tables::GetTable(Tables::TURKISH, 4), Tables::GetTable(Tables::TURKISH, 5));
    for (int state = 0; state < 4; ++state)
        EXPECT_EQ(Tables::GetTable(Tables::POLISH, state), Tables::GetTable(Tables::US, state)) << state;
}
TEST(ScreenKeyboardTables, ACharacterTableOverALanguageGivesItsStates)
{
    // Every state of every set through the character table it makes, keys
    // known by their normal codes.
    ScopedAssertRecorder asserts;
    for (int language = 0; language < Tables::LANGUAGE_COUNT; ++language)
    {
        std::unique_ptr<UScreenKeyboardCtrl> ctrl(Tables::CreateKeyboardCtrl(language));
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->GetNormalSize(), Tables::KEY_COUNT);
        const uint32_t* normal = Tables::GetTable(language, 0);
        // Keys are known by their normal codes: each names one key.
        const std::set<uint32_t> names(normal, normal + Tables::KEY_COUNT);
        EXPECT_EQ(names.size(), static_cast<size_t>(Tables::KEY_COUNT)) << language;
        EXPECT_EQ(names.count(0), 0u) << language;
        for (int state = 5; state >= 0; --state)
        {
            ctrl->SetState(static_cast<UScreenKeyBoardState::State>(state));
            const uint32_t* table = Tables::GetTable(language, state);
            for (int key = 0; key < Tables::KEY_COUNT; ++key)
            {
                EXPECT_EQ(ctrl->GetValue(normal[key]), table != nullptr ? table[key] : 0u)
                    << language << " state " << state << " key " << key;
            }
        }
    }
    EXPECT_EQ(Tables::CreateKeyboardCtrl(Tables::LANGUAGE_COUNT), nullptr);
    EXPECT_EQ(Tables::CreateKeyboardCtrl(-1), nullptr);
}
} // namespace
