#pragma once

#include "KeyBoardMap.h"
#include "TKeyBoardCfg.h"
#include "TLanguageCfg.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>

// The keyboard and dead-key configurations of the English and ISO 8859
// input methods, keyed by language id (ULocale::LANGUAGE) and layout id
// (the ISO 8859 part number). The process's registry is filled with every
// language's tables once, on first use from any thread, before anyone
// reads it, and lives until the process ends; engines read their records
// when they are made and keep the pointers.
class ZUF_GUI_EXPORT UImeKeyboardRegistry
{
public:
    // The kinds of the key tables and the key list.
    enum TableKind : int
    {
        CAPS_LOCK_TABLE = 1,
        ALTGR_TABLE = 2,
        ALTGR_SHIFT_TABLE = 3,
        CAPS_LOCK_LIST = 4,
    };

    // The filled registry of the process.
    static const UImeKeyboardRegistry& Instance();
    static uint32_t Key(int language, int layout)
    {
        return static_cast<uint32_t>(language) << 16 | (static_cast<uint32_t>(layout) & 0xFFFFu);
    }

    // An empty registry.
    UImeKeyboardRegistry() = default;
    UImeKeyboardRegistry(const UImeKeyboardRegistry&) = delete;
    UImeKeyboardRegistry& operator=(const UImeKeyboardRegistry&) = delete;

    // Null when none is registered.
    const TKeyBoardCfg* GetKeyBoardCfg(int language, int layout) const;
    const TLanguageCfg* GetLanguageCfg(int language, int layout) const;

    // Makes the record when missing, else empties its key map; fills the
    // key map (a later pair for the same key wins).
    void RegisterKeyMap(int language, int layout, const KeyBoardMap* maps, int count);
    // Replaces the Caps Lock, AltGr or AltGr-with-Shift table; other kinds
    // change nothing (the record is made all the same).
    void RegisterKeyTable(int language, int layout, int kind, const KeyBoardMap* maps, int count);
    // Replaces the Caps Lock list (kind 4); other kinds change nothing.
    void RegisterKeyList(int language, int layout, int kind, const uint32_t* keys, int count);
    // Replaces the composition table of an accent kind 0 to 11.
    void RegisterComposition(int language, int layout, int accent, const KeyBoardMap* maps, int count);
    // Sets the accent's dead key and adds the state codes it works under.
    void RegisterDeadKey(int language, int layout, int accent, uint32_t key, std::initializer_list<uint16_t> states);
    // A copy of the source's keyboard record, flagged as a copy, under the
    // target language; nothing without a source record or when the target
    // has one already.
    void CopyKeyRecord(int sourceLanguage, int layout, int targetLanguage);

private:
    TKeyBoardCfg& KeyBoard(int language, int layout);
    TLanguageCfg& Language(int language, int layout);
    // Every language's tables.
    void FillStandardTables();

    std::map<uint32_t, std::unique_ptr<TKeyBoardCfg>> mKeyBoards;
    std::map<uint32_t, std::unique_ptr<TLanguageCfg>> mLanguages;
};
