#pragma once

// Writes a document element built by a test into a file of the test's
// folder as the preview does, checks the file with xmllint and hands back
// its canonical form, to be compared with a golden file of
// tests/data/report/document.

#include "RunProgram.h"
#include "UMeasQualifier.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportDataFilterBase.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportViewData.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The analyser's group references, for tests that hand the group walk
// groups they built themselves.
struct UMeasReportDataAnalyzeTestAccess
{
    static void SetGroups(UMeasReportDataAnalyze& analyser, UReportGrpItems* p_meas, UReportGrpItems* p_ste = nullptr,
                          UReportGrpItems* p_strain = nullptr)
    {
        analyser.m_pMeasRootGroup = p_meas;
        analyser.m_pSTEElasRootGroup = p_ste;
        analyser.m_pStrainRootGroup = p_strain;
    }
    static bool GroupsCleared(const UMeasReportDataAnalyze& analyser)
    {
        return analyser.m_pMeasRootGroup == nullptr && analyser.m_pSTEElasRootGroup == nullptr &&
               analyser.m_pStrainRootGroup == nullptr && analyser.m_pSMFindGroup == nullptr;
    }
};

// The filter's view data, for tests that hand the body walk view data they
// built themselves: the filter then hands it out as its own.
struct UReportDataFilterTestAccess
{
    static void SetViewData(UReportDataFilterBase& filter, UReportViewData* p_view)
    {
        delete filter.m_pViewData;
        filter.m_pViewData = p_view;
    }
    static UReportViewData* ViewData(const UReportDataFilterBase& filter) { return filter.m_pViewData; }
};

namespace report_document
{
using QualValues = std::vector<std::pair<UQualifierCategory, int>>;

inline UMeasQualifier* MakeQualifier(const QualValues& values)
{
    auto* p_qualifier = new UMeasQualifier();
    for (const auto& [category, n_value] : values)
        EXPECT_TRUE(p_qualifier->SetValueByCategory(category, n_value));
    p_qualifier->CreateQualifierString();
    return p_qualifier;
}

// A view-data value (item type 2) with its final value text.
inline UReportMeasItem* MakeValue(int32_t n_id, const std::string& str_caption, const std::string& str_final = "",
                                  const QualValues& values = {})
{
    auto* p_item = new UReportMeasItem(n_id);
    p_item->SetItemType(2);
    p_item->SetCaption(str_caption);
    p_item->SetFinalValue(str_final);
    if (!values.empty())
        p_item->SetMeasQualifier(MakeQualifier(values));
    return p_item;
}

// A view-data study (item type 4) holding the given items.
inline UReportGrpItems* MakeStudy(int32_t n_id, const std::string& str_caption, const QualValues& values = {},
                                  std::vector<UReportSingleItem*> vec_items = {})
{
    auto* p_study = new UReportGrpItems(0, n_id);
    p_study->SetItemType(4);
    p_study->SetCaption(str_caption);
    if (!values.empty())
        p_study->SetMeasQualifier(MakeQualifier(values));
    for (UReportSingleItem* p_item : vec_items)
        p_study->AddItem(p_item);
    return p_study;
}

// The child elements of an element, in order.
inline std::vector<UXmlElement*> ChildElements(UXmlElement* p_parent)
{
    std::vector<UXmlElement*> vec_children;
    for (UXmlElement* p_child = p_parent->GetFirstElementChild(); p_child != nullptr;
         p_child = p_child->GetNextElementSibling())
        vec_children.push_back(p_child);
    return vec_children;
}

// The cells' captions of a table row joined by "|", a cell spanning rows
// as "caption^span".
inline std::string RowText(UXmlElement* p_row)
{
    std::string str_line;
    bool b_first = true;
    for (UXmlElement* p_cell : ChildElements(p_row))
    {
        str_line += (b_first ? "" : "|") + p_cell->GetAttribute("Caption");
        if (!p_cell->GetAttribute("RowSpan").empty())
            str_line += "^" + p_cell->GetAttribute("RowSpan");
        b_first = false;
    }
    return str_line;
}

inline std::string TrimEnd(std::string str_text)
{
    while (!str_text.empty() && (str_text.back() == '\n' || str_text.back() == '\r' || str_text.back() == ' '))
        str_text.pop_back();
    return str_text;
}

// Builds "root" with the filler, writes the document to the path and
// answers the canonical text (empty when the file is not well-formed).
inline std::string WriteCanonical(const std::string& str_path,
                                  const std::function<void(UXmlDocument*, UXmlElement*)>& fill)
{
    UXMLWriter writer;
    UXmlDocument* p_doc = writer.CreateDocument();
    UXmlElement* p_root = p_doc->CreateElement("root");
    fill(p_doc, p_root);
    EXPECT_TRUE(p_doc->AppendChild(p_root));
    EXPECT_TRUE(writer.Write(p_doc, str_path.c_str()));
    delete p_doc;
    std::string str_output;
    if (RunProgram({"xmllint", "--noout", "--nonet", str_path}, str_output) != 0)
    {
        ADD_FAILURE() << str_path << " is not well-formed";
        return std::string();
    }
    str_output.clear();
    EXPECT_EQ(RunProgram({"xmllint", "--nonet", "--c14n", str_path}, str_output), 0);
    return TrimEnd(str_output);
}

// A golden file written one element a line, indented: the lines trimmed
// and joined, as the canonical form writes them.
inline std::string GoldenLines(const std::string& str_name)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/report/document/" + str_name, std::ios::binary);
    EXPECT_TRUE(in.good()) << str_name;
    std::string str_line;
    std::string str_text;
    while (std::getline(in, str_line))
    {
        const size_t n_first = str_line.find_first_not_of(" \t");
        if (n_first == std::string::npos)
            continue;
        str_text += TrimEnd(str_line.substr(n_first));
    }
    return str_text;
}

inline std::string Golden(const std::string& str_name)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/report/document/" + str_name, std::ios::binary);
    EXPECT_TRUE(in.good()) << str_name;
    std::ostringstream text;
    text << in.rdbuf();
    return TrimEnd(text.str());
}
} // namespace report_document
