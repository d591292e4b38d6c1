#pragma once

// One fuzz input for the patient-information layout parser: the bytes as
// the layout file. Nothing crashes; the tree holds only groups, rows and
// cells, no deeper than the parser's bound, every child list owned by its
// node and cells carrying no condition; the page of an application gets
// one table per group of the top list.
// Shared by the fuzz program and the test that replays its inputs.

#include "UGroupNode2.h"
#include "UPatInfoInterfaceForApp.h"
#include "UPatInfoParser.h"
#include "UReportNodeList2.h"
#include "URowNodeList2.h"
#include "UTextNode2.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace patinfo_layout_fuzz
{
inline void Require(bool b_holds, const char* sz_what)
{
    if (b_holds)
        return;
    std::fprintf(stderr, "layout property broken: %s\n", sz_what);
    std::abort();
}

inline void CheckList(UReportNodeList2& list, UReportNode2* p_owner, int n_depth)
{
    Require(list.GetOwner() == p_owner, "a list's owner");
    Require(n_depth <= UPatInfoParser::s_nMaxDepth, "deeper than the bound");
    for (UReportNode2* p_node : list.GetNodes())
    {
        Require(p_node != nullptr, "a null node");
        if (auto* p_group = dynamic_cast<UGroupNode2*>(p_node))
            CheckList(p_group->GetChildren(), p_group, n_depth + 1);
        else if (auto* p_row = dynamic_cast<URowNodeList2*>(p_node))
            CheckList(p_row->GetChildren(), p_row, n_depth + 1);
        else
            Require(dynamic_cast<UTextNode2*>(p_node) != nullptr && p_node->GetCondType() == -1, "a plain cell");
    }
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size, const std::string& path)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    size_t n_groups = 0;
    {
        UPatInfoParser parser(path);
        Require(parser.GetNodeList() != nullptr, "a list");
        CheckList(*parser.GetNodeList(), nullptr, 1);
        for (UReportNode2* p_node : parser.GetNodeList()->GetNodes())
            n_groups += dynamic_cast<UGroupNode2*>(p_node) != nullptr ? 1 : 0;
    }
    UPatInfoInterfaceForApp page(1, 2, 3, 1, 1, UGUID(0), "", 3);
    const size_t n_before = page.GetPatInfo().m_vtTableData.size();
    page.ParseTemplate(path);
    Require(page.GetPatInfo().m_vtTableData.size() == n_before + n_groups, "one table per group");
}
} // namespace patinfo_layout_fuzz
