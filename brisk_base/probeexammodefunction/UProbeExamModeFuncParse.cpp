/*
 * Reads the release matrix, an XML file located through the environment configuration, into plain
 * structures. Regulations contain countries, and below them come probes, exam modes and functions;
 * ReadProbe, ReadExamMode and ReadFunction build one level each. ParseRegulationCountry lists the
 * regions, and ParseProbeExamModeFunction then appends the probes of one of them. Both parse the
 * file anew with a parser of their own, so nothing but the read counter is kept between calls.
 * Release values are only copied here; the caller judges them.
 */
#include "UProbeExamModeFuncParse.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UExamModeTypes.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>

namespace
{
// Raised before the parse, so a file that fails to parse counts too. A
// UProbeExamModeFuncMng::Initialize over 2 regulations with 3 countries each adds 1 + 2 * 6 = 13.
std::atomic<int> g_nFileReads{0};

// A release value or index: leading blanks and sign, then digits.
std::int32_t ReadInt(UXmlNode* p_node, const char* sz_name)
{
    // Empty or non-numeric text gives 0, which UProbeExamModeFuncMng treats as not released
    // because it asks for exactly 1.
    return std::atoi(p_node->GetAttribute(sz_name).c_str());
}

// Visits the direct children of that name in document order until visit returns false; deeper
// descendants are not searched, and a null child list counts as empty.
void ForEachChildNamed(UXmlNode* p_node, const char* sz_name, const std::function<bool(UXmlNode*)>& visit)
{
    UXmlNodeList* p_children = p_node->GetChildNodes();
    const auto n_count = p_children != nullptr ? static_cast<std::int32_t>(p_children->GetCount()) : 0;
    for (std::int32_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_child = p_children->GetNode(i);
        if (p_child != nullptr && p_child->GetNodeName() == sz_name && !visit(p_child))
            return;
    }
}

// The matrix file's root element, or null after the assertion that says why.
UXmlNode* LoadRoot(UXMLParser& parser)
{
    // The parser comes from the caller because the returned node is reached through its document;
    // it has to outlast every use of the node.
    const char* p_probe_exam_mode_function =
        UEnvironmentConfig::GetInstance()->GetLocation("PROBE_EXAM_MODE_FUNCTION", true);
    ZUF_ASSERT(p_probe_exam_mode_function);
    if (p_probe_exam_mode_function == nullptr)
        return nullptr;
    ++g_nFileReads;
    if (!parser.Parse(p_probe_exam_mode_function) || parser.GetDocument() == nullptr)
        return nullptr;
    UXmlNode* p_root_node = parser.GetDocument()->GetRootNode();
    ZUF_ASSERT(p_root_node);
    return p_root_node;
}

ProbeExamModeFunction ReadFunction(UXmlNode* p_node)
{
    return ProbeExamModeFunction{p_node->GetAttribute("caption"), p_node->GetAttribute("name"),
                                 ReadInt(p_node, "release")};
}

ProbeExamModeEntry ReadExamMode(UXmlNode* p_node)
{
    ProbeExamModeEntry entry;
    entry.strCaption = p_node->GetAttribute("caption");
    // This identifier, not the caption, is the key under which UProbeExamModeFuncMng merges the
    // mode across regions.
    entry.ExamMode = GenerateStdGUID(p_node->GetAttribute("name").c_str());
    entry.nRelease = ReadInt(p_node, "release");
    ForEachChildNamed(p_node, "Function", [&](UXmlNode* p_function) {
        entry.vecFunctions.push_back(ReadFunction(p_function));
        return true;
    });
    return entry;
}

ProbeExamModeProbe ReadProbe(UXmlNode* p_node)
{
    ProbeExamModeProbe probe;
    probe.strCaption = p_node->GetAttribute("caption");
    probe.nIndex = ReadInt(p_node, "name");
    probe.nRelease = ReadInt(p_node, "release");
    ForEachChildNamed(p_node, "ExamMode", [&](UXmlNode* p_mode) {
        probe.vecExamModes.push_back(ReadExamMode(p_mode));
        return true;
    });
    return probe;
}

UXmlNode* FindChild(UXmlNode* p_node, const char* sz_name, const std::string& str_value)
{
    // The first match wins. ParseRegulationCountry likewise keeps the first of several regulations
    // with the same value, so both work on the same element.
    UXmlNode* p_found = nullptr;
    ForEachChildNamed(p_node, sz_name, [&](UXmlNode* p_child) {
        if (p_child->GetAttribute("value") != str_value)
            return true;
        p_found = p_child;
        return false;
    });
    return p_found;
}
}  // namespace

UProbeExamModeFuncParse::~UProbeExamModeFuncParse() = default;

int UProbeExamModeFuncParse::GetFileReadCount()
{
    return g_nFileReads;
}

void UProbeExamModeFuncParse::ParseRegulationCountry(
    std::map<std::string, std::vector<std::string>>& map_regulation_country)
{
    UXMLParser parser;
    UXmlNode* p_root = LoadRoot(parser);
    if (p_root == nullptr)
        return;
    ForEachChildNamed(p_root, "Regulation", [&](UXmlNode* p_regulation) {
        const std::string str_name = p_regulation->GetAttribute("value");
        if (map_regulation_country.count(str_name) != 0)
            return true;
        std::vector<std::string> vec_countries;
        ForEachChildNamed(p_regulation, "Country", [&](UXmlNode* p_country) {
            const std::string str_country = p_country->GetAttribute("value");
            // A repeated country is listed once, otherwise its region would be parsed again for
            // the same probes.
            if (std::find(vec_countries.begin(), vec_countries.end(), str_country) == vec_countries.end())
                vec_countries.push_back(str_country);
            return true;
        });
        map_regulation_country.emplace(str_name, std::move(vec_countries));
        return true;
    });
}

void UProbeExamModeFuncParse::ParseProbeExamModeFunction(const std::string& str_regulation,
                                                         const std::string& str_country,
                                                         const std::string& str_fallback,
                                                         std::vector<ProbeExamModeProbe>& vec_probes)
{
    UXMLParser parser;
    UXmlNode* p_root = LoadRoot(parser);
    if (p_root == nullptr)
        return;
    UXmlNode* p_regulation = FindChild(p_root, "Regulation", str_regulation);
    if (p_regulation == nullptr)
        return;
    // The probes come from one place: the country, else the fallback country, else the regulation
    // itself. For country "" and fallback "F" the first search is skipped and F is taken; if the
    // regulation has no F, its own direct Probe children are read.
    UXmlNode* p_region = nullptr;
    if (!str_country.empty())
        p_region = FindChild(p_regulation, "Country", str_country);
    if (p_region == nullptr && !str_fallback.empty())
        p_region = FindChild(p_regulation, "Country", str_fallback);
    if (p_region == nullptr)
        p_region = p_regulation;
    ForEachChildNamed(p_region, "Probe", [&](UXmlNode* p_probe) {
        // Appends without clearing, which lets ReadRegions gather several regions in one vector.
        vec_probes.push_back(ReadProbe(p_probe));
        return true;
    });
}
