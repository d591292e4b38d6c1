#pragma once

#include "UPresetVersion.h"
#include "UPresetVersionParser.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UXmlNode;

// Reads the preset version file that the environment key
// "ExamModeVersionFile" names:
//
//   <config>
//     <database name="Meas" version="10002">
//       <table name="Package" version="10001"/>
//     </database>
//   </config>
//
// Names are compared exactly. Any malformed part (another root, a database
// element without children, a table without name or version) fails the
// whole read and hands out nothing. The parser keeps the records of every
// read it made.
class BRISK_BASE_EXPORT UPresetVersionXmlParser : public UPresetVersionParser
{
public:
    static const char* const m_strConfig;
    static const char* const m_strDatabase;
    static const char* const m_strTable;
    static const char* const m_strName;
    static const char* const m_strVersion;

    UPresetVersionXmlParser() = default;
    UPresetVersionXmlParser(const UPresetVersionXmlParser&) = default;
    UPresetVersionXmlParser(UPresetVersionXmlParser&&) = default;
    UPresetVersionXmlParser& operator=(const UPresetVersionXmlParser&) = default;
    UPresetVersionXmlParser& operator=(UPresetVersionXmlParser&&) = default;

    bool Read(std::vector<UPresetVersion>& vec_versions) override;

    // A version text as a number: leading white space and one sign are
    // skipped, then the decimal digits give the value; no digits give 0. A
    // value beyond the 32-bit range stops at its nearest end instead of
    // overflowing.
    static std::int32_t ToVersion(const std::string& str_text);

private:
    // Calls on_child for each child node in order while it answers true;
    // true when there was a child and the last call answered true.
    static bool WalkChildren(UXmlNode* p_node, const std::function<bool(UXmlNode*)>& on_child);
    bool ReadNode(UXmlNode* p_node);
    // The walk over the children of the root element.
    bool ReadChildren(UXmlNode* p_node);
    bool ReadDatabaseNode(UXmlNode* p_node);
    bool ReadTableNode(UXmlNode* p_node, std::string& str_name, std::int32_t& n_version);

    std::vector<UPresetVersion> m_vecVersions;
};
