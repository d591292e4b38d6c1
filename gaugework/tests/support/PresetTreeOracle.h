#pragma once

// What a preset page's tree must show, worked out from the definition graph
// on its own (node types and child edges, not the op kind bits and walks
// the trees use), and what a tree shows, both as rows in the order shown:
// depth, definition id, text, icon. Study icons depend on whether the tree
// has the node expanded, which is view state: the comparison takes the
// expansion from the tree and the children from the graph. Texts are
// compared without trailing blanks (the Set Default button pads the mark).

#include "UBaseMeasOpDef.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace preset_tree
{
struct TreeRow
{
    int nDepth = 0;
    int32_t nId = 0;
    std::string strText;
    std::string strIcon;
    bool bStudy = false;
    bool bHasChildren = false;
    bool bExpanded = false;
    bool operator==(const TreeRow& o) const
    {
        return nDepth == o.nDepth && nId == o.nId && strText == o.strText && strIcon == o.strIcon;
    }
};

inline std::ostream& operator<<(std::ostream& os, const TreeRow& r)
{
    std::string text;
    for (char c : r.strText)
        text += c == 0x19 ? std::string("<0x19>") : std::string(1, c);
    return os << std::string(static_cast<size_t>(r.nDepth) * 2, ' ') << r.nId << " '" << text << "' " << r.strIcon;
}

inline std::string RightTrimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

inline int32_t NodeId(const UTreeNode* p_node)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(p_node->GetUserData()));
}

inline void ListNode(UTreeNode* p_node, int n_depth, std::vector<TreeRow>& rows)
{
    TreeRow r;
    r.nDepth = n_depth;
    r.nId = NodeId(p_node);
    r.strText = RightTrimmed(p_node->GetText());
    r.strIcon = p_node->GetIconName();
    r.bExpanded = p_node->IsExpanded();
    r.bHasChildren = p_node->HasChildren();
    rows.push_back(r);
    for (UTreeNode* p_child : p_node->ShownChildren())
        ListNode(p_child, n_depth + 1, rows);
}

// What the tree shows, root first.
inline std::vector<TreeRow> ListTree(UTreeView* p_tree)
{
    std::vector<TreeRow> rows;
    if (p_tree->GetRoot() != nullptr)
        ListNode(p_tree->GetRoot(), 0, rows);
    return rows;
}

inline bool IsOpType(int32_t t) { return (t >= 30 && t <= 33) || (t >= 40 && t <= 42) || t == 10 || t == 12; }

// Without the package rules the rows show plain full names and every
// measure op with "measicon", as the trees of one definition show them; the
// package trees mark defaults and show ops on fixed rulers as calculations.
inline void ExpectOp(UMeasDAGNode* p_node, int n_depth, bool b_default, std::vector<TreeRow>& rows,
                     bool b_package_rules = true)
{
    const int32_t t = p_node->GetNodeType();
    auto* p_op = static_cast<UBaseMeasOpDef*>(p_node);
    TreeRow r;
    r.nDepth = n_depth;
    r.nId = p_node->GetNodeId();
    r.strText = p_op->GetFullName();
    if (b_default)
        r.strText += std::string("  ") + static_cast<char>(0x19);
    if (t == 10 || t == 12)
    {
        r.bStudy = true;
        const size_t n_at = rows.size();
        rows.push_back(r);
        // The default sub-op: the one at the study's default child index
        // (its record counts children of every kind).
        auto* p_study = static_cast<UMeasCompositeOpDef*>(p_node);
        const int32_t n_default = p_study->GetDefaultId();
        bool b_marked = false;
        for (int32_t i = 0; i < p_node->GetChildsNum(); ++i)
        {
            auto* p_child = dynamic_cast<UMeasDAGNode*>(p_node->GetChildData(i));
            if (p_child == nullptr || !IsOpType(p_child->GetNodeType()))
                continue;
            const bool b_child_default = b_package_rules && !b_marked && p_child->GetNodeId() == n_default;
            b_marked = b_marked || b_child_default;
            rows[n_at].bHasChildren = true;
            ExpectOp(p_child, n_depth + 1, b_child_default, rows, b_package_rules);
        }
        return;
    }
    if (t >= 40 && t <= 42)
        r.strIcon = "calcicon";
    else
        r.strIcon = b_package_rules && (p_op->GetRulerType() == 45 || p_op->GetRulerType() == 50) ? "calcicon" : "measicon";
    rows.push_back(r);
}

// The selected tree of a top study: the study and everything below it,
// the default sub-ops marked.
inline std::vector<TreeRow> ExpectSelected(int32_t n_top_study, bool b_package_rules = true)
{
    std::vector<TreeRow> rows;
    if (auto* p_top = dynamic_cast<UMeasDAGNode*>(UMeasDefManagerEx::GetInstance()->SearchNode(n_top_study)))
        ExpectOp(p_top, 0, false, rows, b_package_rules);
    return rows;
}

// Study rows take their icon from the tree's expansion of the same row.
inline void ResolveStudyIcons(std::vector<TreeRow>& expected, const std::vector<TreeRow>& shown)
{
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].bStudy)
        {
            const bool b_expanded = i < shown.size() && shown[i].bExpanded;
            expected[i].strIcon = b_expanded && expected[i].bHasChildren ? "studyiconopn" : "studyiconclosed";
        }
}

inline void ExpectTreeEqualsGraph(UTreeView* p_tree, int32_t n_top_study, const std::string& str_step)
{
    const std::vector<TreeRow> shown = ListTree(p_tree);
    std::vector<TreeRow> expected = ExpectSelected(n_top_study);
    ResolveStudyIcons(expected, shown);
    EXPECT_EQ(shown, expected) << str_step;
}
} // namespace preset_tree
