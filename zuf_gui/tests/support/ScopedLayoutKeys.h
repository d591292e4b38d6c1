/*
 * Copies the shared layout key map on construction, lets a test overwrite entries through Set, and
 * refills the map from the copy on destruction. Nested scopes must end in reverse order, or an
 * older copy is overwritten by a newer one.
 */
#pragma once

#include "UStrStrMap.h"
#include "UStringArray.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"

#include <map>
#include <string>

// Sets layout information keys for the scope and puts every key back after.
class ScopedLayoutKeys
{
public:
    ScopedLayoutKeys()
    {
        UStrStrMap& map = Map();
        const UStringArray keys = map.GetKeySet();
        for (int i = 0; i < keys.size(); ++i)
        {
            std::string value;
            map.GetValue(keys[i], value);
            m_Saved.emplace(keys[i], value);
        }
    }
    ~ScopedLayoutKeys()
    {
        UStrStrMap& map = Map();
        // Emptying the map first drops keys the test added, which the refill alone would leave
        // behind.
        map.Clear();
        for (const auto& [key, value] : m_Saved)
            map.SetKeyAndValue(key.c_str(), value.c_str());
    }
    ScopedLayoutKeys(const ScopedLayoutKeys&) = delete;
    ScopedLayoutKeys& operator=(const ScopedLayoutKeys&) = delete;

    void Set(const char* key, const char* value) { Map().SetKeyAndValue(key, value); }

private:
    static UStrStrMap& Map() { return ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->GetAllValue(); }

    std::map<std::string, std::string> m_Saved;
};
