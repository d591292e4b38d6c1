#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <string>
#include <vector>

class UStringArray;
class UStrStrMap;

// The framework's model of an INI file: an ordered list of sections, each an
// ordered list of key and value texts. Neither section names nor keys need
// be unique; names are compared byte for byte, case-sensitively. Comments
// and blank lines are not kept.
//
// Reading: a leading UTF-8 byte-order mark is skipped; lines end at a line
// feed, carriage returns are dropped, a zero byte ends the data; lines are
// trimmed; ";" starts a comment; "[name]" opens
// a new section; "key = value" adds an entry to the last section opened
// (entries before the first header have no section and are skipped).
// Writing: "[name]" and "key=value" lines, each ending in CR LF, after a
// byte-order mark when the text last loaded (or any text appended) had one.
//
// Saving replaces the file as a whole (a temporary file next to it, synced,
// then renamed over it), so a failed or interrupted save leaves the old file.
class ZUF_BASE_EXPORT UIniProfile
{
public:
    UIniProfile();
    virtual ~UIniProfile();

    // Reads the file through the file layer. False, with the contents left as
    // they were, when the file cannot be opened or read completely.
    virtual bool LoadFile(const char* path);
    virtual bool SaveFile(const char* path);
    virtual bool SaveFileWithFlush(const char* path);
    virtual bool SaveFileWithoutFlush(const char* path);

    // The value of the first entry `key` in the sections named `section`, in
    // list order; null when there is none. Valid until the profile changes.
    const char* GetValue(const char* section, const char* key) const;
    // `value` = atoi of the found text, or -1; returns `value`.
    int GetValue(const char* section, const char* key, int& value) const;
    // Appends the values of every entry whose key contains `keyPart`.
    bool GetValue(const char* section, const char* keyPart, std::vector<std::string>& values) const;

    // Sets the entry in the first section named `section` (appending the
    // entry, or a new section, when missing). False for a null argument; a
    // section name, key or value holding a carriage return or line feed is
    // reported and refused (false, the profile unchanged), since it could not
    // be read back as written.
    bool SetValue(const char* section, const char* key, const char* value);
    bool SetValue(const char* section, const char* key, int value);

    void EnumSections(UStringArray& names) const;
    void EnumSectionKeys(const char* section, UStringArray& keys) const;
    void EnumSectionKeys(const char* section, UStringArray& keys, UStringArray& values) const;
    // Copies the entries of every section named `section` into `map`; a later
    // entry replaces an earlier one of the same key. `map` is not cleared.
    void GetSectionEntries(const char* section, UStrStrMap& map) const;

    UIniProfile(const UIniProfile&) = delete;
    UIniProfile& operator=(const UIniProfile&) = delete;

protected:
    struct Contents;

    // Parses `length` bytes of INI text (up to a zero byte) and puts the
    // sections read in place of the current ones, or after them.
    void TakeText(const char* data, size_t length, bool append);
    // Puts the written form in place of the file `path` in one step
    // (UAtomicFileReplace), so that a failed or interrupted save leaves the
    // old file. False for a null path or any failure.
    bool ReplaceFile(const char* path) const;

    Contents* m_pContents;

public:
    // The written form: the byte-order mark when one is kept, then every line
    // with its CR LF. What a save puts into the file.
    std::string FormattedText() const;

private:
    void Print() const;
};
