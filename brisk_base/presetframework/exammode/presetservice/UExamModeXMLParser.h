#pragma once

#include "BriskBaseExport.h"
#include "UExamModeParser.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class UImageParameterPersist;
class UXMLParser;
class UXmlNode;

// Reads the exam-mode configuration files: application fields, standard exam
// modes, image parameters, the probes' standard exam-mode lists and the
// update file. Every parse starts with error code 0 and appends to its lists;
// what was accepted before a failing item stays appended. No external entity
// is ever loaded.
class BRISK_BASE_EXPORT UExamModeXMLParser : public UExamModeParser
{
public:
    UExamModeXMLParser();
    // The document of the last parse is not copied: it is only read during a
    // parse, so a copy starts with a parser of its own.
    UExamModeXMLParser(const UExamModeXMLParser& other);
    UExamModeXMLParser& operator=(const UExamModeXMLParser& other);
    ~UExamModeXMLParser() override;

    bool Parse(const char* sz_path, int n_version, std::vector<int>& vec_added, std::vector<int>& vec_removed) override;
    bool Parse(const char* sz_path, int n_version, std::vector<UGUID>& vec_added,
               std::vector<UGUID>& vec_removed) override;
    bool Parse(const char* sz_path, int& n_version, std::vector<UExamMode2Probe>& vec_links) override;
    bool Parse(const char* sz_path, int& n_version, std::vector<UAppFieldDef>& vec_fields) override;
    bool Parse(const char* sz_path, int& n_version, std::vector<UExamModePersist>& vec_modes) override;
    void SetErrorCode(ExamModeParseError n_code) override { m_nErrorCode = n_code; }
    std::string GetErrorString() override;
    void Reset() override { m_setGUID.clear(); }
    virtual bool Parse(const char* sz_path, int& n_version, std::vector<UImageParameterPersist>& vec_ips);

    ExamModeParseError GetErrorCode() const { return m_nErrorCode; }

private:
    // The first element of that name in a freshly parsed file; null with
    // code 1 (no document) or 2 (no such element).
    UXmlNode* LoadBlock(const char* sz_path, const char* sz_block);
    // The item forms: reads the block's version and hands each "item" child
    // to the reader; false at the first item it refuses.
    template <typename Item, typename Reader>
    bool ParseItems(const char* sz_path, const char* sz_block, int& n_version, std::vector<Item>& vec_items,
                    Reader read_item);
    // The update forms: the ids of the additem and delitem children of every
    // block newer than n_version.
    bool ParseUpdate(const char* sz_path, const char* sz_block, int n_version, std::vector<std::string>& vec_added,
                     std::vector<std::string>& vec_removed);

    bool ValidateGUID(const std::string& str_name) const;
    // A present, non-empty built-in name of at most 16 characters; otherwise
    // the error code given.
    bool CheckName(const std::string& str_name, ExamModeParseError n_code);
    bool Require(const std::string& str_value, ExamModeParseError n_code);
    void RememberGUID(const UGUID& guid);

    bool ParseAppField(UXmlNode* p_node, UAppFieldDef& field);
    bool ParseExamMode(UXmlNode* p_node, UExamModePersist& mode);
    bool ParseImageParameter(UXmlNode* p_node, UImageParameterPersist& ip);
    void ParseExamMode2Probe(UXmlNode* p_node, std::vector<UExamMode2Probe>& vec_links);
    bool ParseItem(UXmlNode* p_node, std::vector<std::string>& vec_added, std::vector<std::string>& vec_removed);
    bool ParseProbeIndex(UXmlNode* p_node, int& n_index);
    bool ParseVersion(UXmlNode* p_node, int& n_version);
    static void ConvertProbe(std::vector<int>& vec_out, const std::vector<std::string>& vec_in);
    static void ConvertExamMode(std::vector<UGUID>& vec_out, const std::vector<std::string>& vec_in);

    std::unique_ptr<UXMLParser> m_pParser;
    ExamModeParseError m_nErrorCode = EXAM_MODE_PARSE_OK;
    std::set<std::string> m_setGUID;
};
