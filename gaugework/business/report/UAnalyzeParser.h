#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UBaseFindItemDef;
class UFindGroupDef;
class UXmlNode;

// The analysis find definitions of every application region, read once
// from the XML file the "FindDefinition" location names. The parser owns
// what it read; the lookups hand out pointers valid while it lives.
class GAUGEWORK_EXPORT UAnalyzeParser
{
public:
    UAnalyzeParser();
    // Reads the given file instead of the configured one (for tools and
    // tests that hold a file of their own).
    explicit UAnalyzeParser(const std::string& str_path);
    virtual ~UAnalyzeParser();
    UAnalyzeParser(const UAnalyzeParser&) = delete;
    UAnalyzeParser& operator=(const UAnalyzeParser&) = delete;

    UBaseFindItemDef* GetFindDefByGuid(UGUID uid);
    void GetFindDefByAppRegion(int32_t n_region, std::vector<UFindGroupDef*>& vec_groups);

    // The region number of a package's Id text; -1 for an unknown text.
    static int32_t GetAppRegionByName(const std::string& str_name);
    // The identifier of a unique name: its first 16 characters in a
    // zero-filled 16-byte buffer.
    static UGUID MakeIdFromUniqueName(const std::string& str_name);

    // Reads the file at the path; false when it is missing or broken.
    bool ParserFindDef(const std::string& str_path);

private:
    bool ParserFindDef();
    bool ParserFindPackage(UXmlNode* p_node);
    bool ParserFindGroup(UXmlNode* p_node, int32_t n_region);
    bool ParserFindItem(UXmlNode* p_node, UFindGroupDef* p_group);
    // Reads the unique name (cut to 16 characters) and returns the
    // identifier built from it.
    static UGUID ReadUniqueName(UXmlNode* p_node, std::string& str_name);
    void EnterDefinition(const UGUID& uid, UBaseFindItemDef* p_def);

    std::map<int32_t, std::vector<UFindGroupDef*>> m_mapGroups;
    std::map<UGUID, UBaseFindItemDef*> m_mapDefs;
};
