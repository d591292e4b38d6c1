#pragma once

#include "ZufBaseExport.h"

#include <map>
#include <string>

class UStringArray;

// A map from key text to value text, keys unique and kept in ascending byte
// order. Section entries of an INI profile are copied into it.
class ZUF_BASE_EXPORT UStrStrMap
{
public:
    UStrStrMap();
    ~UStrStrMap();

    // Inserts the pair, or replaces the value of a key already there. Null
    // texts are not stored.
    void SetKeyAndValue(const char* key, const char* value);

    // Copies the value and its terminating zero byte into `buffer`, which
    // holds `bufferSize` bytes. False, with the buffer untouched, when the key
    // is absent or when the value and its terminator do not fit.
    bool GetValue(const char* key, char* buffer, int bufferSize) const;
    // Copies the whole value, however long, into `value`. False, with
    // `value` untouched, for a null or absent key.
    bool GetValue(const char* key, std::string& value) const;

    // The keys in ascending byte order, and the values in the same order.
    UStringArray GetKeySet() const;
    UStringArray GetValueSet() const;

    int Size() const;
    bool Empty() const;
    void Clear();

    UStrStrMap(const UStrStrMap&) = delete;
    UStrStrMap& operator=(const UStrStrMap&) = delete;

private:
    std::map<std::string, std::string>* m_pMap;
};
