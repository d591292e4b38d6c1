/*
 * Turns layout trees and page records into strings that tests compare as a whole, so the labels,
 * the order of the fields and the spacing are all part of the expected texts. A change to an
 * output statement therefore means changing the golden texts too. The tree dump recurses through
 * groups and rows, while the page dump walks three fixed levels: tables, rows and columns. A
 * separate helper checks a layout file before a test uses its path. The functions keep no state
 * between calls and are inline, so several test sources can include them.
 */
#pragma once

// Text dumps of a parsed layout's node tree and of a patient-information
// page, one line per node, indented by level, for comparison with golden
// texts.

#include "RunProgram.h"
#include "UGroupNode2.h"
#include "UPatInfoPageRecords.h"
#include "UReportNodeList2.h"
#include "URowNodeList2.h"
#include "UTextNode2.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace patinfo_dump
{
// Writes the kind and condition of each node, then the fields of its concrete class, found by
// dynamic_cast. Nodes appear in list order, each parent ahead of its children.
inline void DumpNodes(const UReportNodeList2& list, int n_depth, std::ostringstream& out)
{
    for (UReportNode2* p_node : list.GetNodes())
    {
        // Two spaces per level: a text inside a row inside a top-level group has depth 2 and
        // starts after four spaces.
        out << std::string(static_cast<size_t>(n_depth) * 2, ' ') << p_node->GetKindName()
            << " cond=" << p_node->GetCondType();
        if (auto* p_group = dynamic_cast<UGroupNode2*>(p_node))
        {
            out << " type=" << p_group->m_strType << " sub=" << p_group->m_strSubType << " width=" << p_group->m_nWidth
                << " border=" << p_group->m_nBorder << " left=" << p_group->m_dLeftMargin
                << " right=" << p_group->m_dRightMargin << " columns=" << p_group->m_nColumns << "\n";
            // The parent's line is already ended here, so the children start on lines of their
            // own, one level deeper.
            DumpNodes(p_group->GetChildren(), n_depth + 1, out);
        }
        else if (auto* p_row = dynamic_cast<URowNodeList2*>(p_node))
        {
            out << " type=" << p_row->m_strType << " format=" << p_row->m_nFormatType << " width=" << p_row->m_nWidth
                << " height=" << p_row->m_nHeight << " top=" << p_row->m_nTopMargin
                << " bottom=" << p_row->m_nBottomMargin << "\n";
            DumpNodes(p_row->GetChildren(), n_depth + 1, out);
        }
        else if (auto* p_text = dynamic_cast<UTextNode2*>(p_node))
        {
            out << " value=" << p_text->m_strValue << " type=" << p_text->m_strType << " width=" << p_text->m_nWidth
                << "\n";
        }
    }
}

// Starts the walk at depth 0. A null list gives an empty string, the same as a list without nodes.
inline std::string DumpNodes(const UReportNodeList2* p_list)
{
    std::ostringstream out;
    if (p_list != nullptr)
        DumpNodes(*p_list, 0, out);
    return out.str();
}

inline std::string DumpPage(const SPatInfoPageData& page)
{
    std::ostringstream out;
    for (const SPatInfoTableData& table : page.m_vtTableData)
    {
        out << "table cond=" << table.m_nCondType << " type=" << table.m_strType << " sub=" << table.m_strSubType
            << " flag=" << table.m_bTableFlag << " mode=" << table.m_nTableMode << " extra=" << table.m_lTableExtra
            << " left=" << table.m_dLeftMargin << "\n";
        for (const SPatInfoRowData& row : table.m_vtRowData)
        {
            out << "  row height=" << row.m_nHeight << " width=" << row.m_nWidth << " top=" << row.m_nTopMargin
                << " cond=" << row.m_nCondType << " bottom=" << row.m_nBottomMargin << "\n";
            for (const SPatInfoColumnData& column : row.m_vtColumnData)
            {
                // The brackets make empty captions and values, and spaces at their ends, visible
                // in a comparison.
                out << "    [" << column.m_strCaption << "] value=[" << column.m_strValue << "] type="
                    << column.m_strNodeType << " width=" << column.m_nWidth << " ro=" << column.m_bReadOnly
                    << " has=" << column.m_bHasValue << " item=" << column.m_nItemId
                    << " kind=" << column.m_nValueKind << " edit=" << column.m_nEditKind;
                // Columns without options get no options label at all; two options A and B print
                // as options=A|B.
                if (!column.m_vtOptions.empty())
                {
                    out << " options=";
                    for (size_t i = 0; i < column.m_vtOptions.size(); ++i)
                        out << (i > 0 ? "|" : "") << column.m_vtOptions[i];
                }
                out << "\n";
            }
        }
    }
    return out.str();
}

// A layout file of the test data folder, checked well-formed by xmllint
// first so that a result never stems from a broken fixture.
inline std::string CheckedLayout(const std::string& str_name)
{
    const std::string str_path = std::string(TEST_DATA_DIR) + "/patinfo/" + str_name;
    std::string str_output;
    // xmllint runs without printing the tree and without network access, and its output is added
    // to the message on failure. The expectation is not fatal: the path is returned even for a
    // broken file, and the test goes on with a failure already recorded.
    EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", str_path}, str_output), 0) << str_path << "\n"
                                                                                     << str_output;
    return str_path;
}
} // namespace patinfo_dump
