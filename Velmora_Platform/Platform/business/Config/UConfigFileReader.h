#pragma once

#include "VelmoraPlatformExport.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// One JSON configuration file of a program, read when the reader is made,
// with typed lookups of its top-level members.
//
// The file of the name "viewer" is "/viewer.json"; a name may hold folders.
// A file that is missing, unreadable or not valid JSON leaves the reader
// without a root: every lookup answers false. A lookup of a member the root
// lacks answers true and leaves the output alone, so callers preset their
// default. Lookups convert as a caller reading a number from a text would
// expect: a string member gives the number its text starts with, a boolean
// 0 or 1, null 0. No exception leaves the class.
class VELMORA_PLATFORM_EXPORT UConfigFileReader
{
public:
    using JSONNode = nlohmann::json;

    explicit UConfigFileReader(const std::string& name);
    virtual ~UConfigFileReader();

    // The reader owns its tree.
    UConfigFileReader(const UConfigFileReader&) = delete;
    UConfigFileReader& operator=(const UConfigFileReader&) = delete;

    // The parsed tree; null without a usable file.
    JSONNode* GetRoot() const;

    // Whole numbers are truncated toward zero and held within int's range.
    bool GetValue(const std::string& key, int& value);
    bool GetValue(const std::string& key, float& value);
    // A string's own text; numbers and booleans as written in JSON; null,
    // objects and arrays give the empty text.
    bool GetValue(const std::string& key, std::string& value);
    // The member as an object: an object as it is, an array as an object of
    // its elements named "0", "1", ..., anything else an empty object.
    bool GetValue(const std::string& key, JSONNode* node);

private:
    // The member of the root named key, null when there is none.
    const JSONNode* FindMember(const std::string& key) const;

    std::string m_Name;
    JSONNode* m_pRoot;
};
