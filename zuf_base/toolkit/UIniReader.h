#pragma once

#include "ZufBaseExport.h"
#include "UStrStrMap.h"
#include "UString.h"

#include <string>
#include <unordered_set>

// Reads INI files whose keys are unique across the file and answers by key
// alone: the entries of every section are merged into one map. Loading a
// further file adds its keys and replaces the values of keys already there.
//
// An integer value that is not a number names another key of the reader,
// whose value is taken instead, so one key can stand for another.
class ZUF_BASE_EXPORT UIniReader
{
public:
    UIniReader();
    virtual ~UIniReader();

    // False for a null path, one shorter than two bytes, or a file that
    // cannot be loaded (the map is then left as it was).
    bool LoadIniFile(const char* path);

    // The value of `key`, whole. Empty when nothing is loaded; empty with the
    // report "result" (the key as comment) when the key is absent.
    UString GetKeyValueStr(const char* key);
    // StringToInt of the value; 0 when the value is empty or absent (absent
    // is reported as in GetKeyValueStr).
    int GetKeyValue(const char* key);
    // 0 when nothing is loaded (not the default); the default, without a
    // report, when the key is absent.
    int GetKeyValue(const char* key, int defaultValue);
    // Empty when nothing is loaded; the default when the key is absent.
    std::string GetKeyValue(std::string key, std::string defaultValue);
    // atof of the value; 0 when nothing is loaded, 0 with the report
    // "result" when the key is absent.
    float GetFloatKeyValue(const char* key);
    // False, `value` untouched, when nothing is loaded or the key is absent.
    bool InquiryKeyValueIsExist(const char* key, int& value);

    // A decimal or "0x"/"0X" hexadecimal integer with an optional "-"; the
    // digits 0-9, A-F and a-f count in either base and wrap in 32 bits. A
    // text whose digits stop before its end names another key, whose value is
    // converted instead (0 for an empty or missing one). A chain of names
    // that comes back to a name already on it is reported as "result" with
    // that name and gives 0. A null text is reported and gives 0.
    int StringToInt(const char* char_value);

    UStrStrMap& GetAllValue();

    UIniReader(const UIniReader&) = delete;
    UIniReader& operator=(const UIniReader&) = delete;

private:
    using KeyChain = std::unordered_set<std::string>;

    // Follows key names iteratively, so neither a long chain nor a cycle can
    // exhaust the stack; `chain` holds the names already followed.
    int FollowToInt(std::string text, KeyChain& chain);
    int KeyToInt(const char* key, const std::string& value);

    UStrStrMap m_Map;
};
