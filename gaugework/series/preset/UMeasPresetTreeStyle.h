#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

class UTreeNode;
class UTreeView;

// How the preset pages' trees show definitions, in one place for every
// tree of the pages: each node's user data is the id of the definition it
// shows; measurement items and ops carry "measicon", calculations
// "calcicon", studies "studyiconclosed" or (expanded with children)
// "studyiconopn" on the study mask colour; a study's default sub-item
// follows its name after two blanks with the mark 0x19.
class GAUGEWORK_EXPORT UMeasPresetTreeStyle
{
public:
    static constexpr const char* kMeasIcon = "measicon";
    static constexpr const char* kCalcIcon = "calcicon";
    static constexpr const char* kStudyClosedIcon = "studyiconclosed";
    static constexpr const char* kStudyOpenIcon = "studyiconopn";
    static constexpr const char* kCommentIcon = "commenticon";
    static constexpr uint32_t kStudyMaskColour = 0x051428;
    static constexpr uint32_t kItemMaskColour = 0x010101;
    static constexpr char kDefaultMark = 0x19;

    // The name with the default mark after two blanks.
    static std::string DefaultText(const std::string& str_name);
    // A new node under the parent (none: a root) showing the definition.
    static UTreeNode* MakeNode(UTreeNode* p_parent, const char* sz_text, const char* sz_icon, uint32_t n_mask,
                               int32_t n_id);
    // The node of a definition with the nodes of its sub-ops below it (a
    // study's, recursively): measure ops, calculation ops and studies, by
    // their full names; null for an id that is none of them.
    static UTreeNode* CreateDefTreeNode(UTreeNode* p_parent, int32_t n_id);
    // The icon of a report item by its kind bits: measurement, calculation
    // or (closed) study; any other kind asserts and keeps the measurement
    // icon.
    static const char* ReportItemIcon(int32_t n_kind);
    static int32_t IdOf(const UTreeNode* p_node);
    static void SetId(UTreeNode* p_node, int32_t n_id);
    // The study icon: open when the node is expanded and has children.
    static void ApplyStudyIcon(UTreeNode* p_node);
    // The node's position among its parent's children as shown; -1 when
    // it has no parent.
    static int32_t ShownIndex(const UTreeNode* p_node);
    // Where a definition goes that is shown directly below `after`: its
    // position plus 1 when `after` is a child of the parent, else -1 (the
    // end).
    static int32_t PositionAfter(const UTreeNode* p_parent, const UTreeNode* p_after);

    // The steps every change of a preset tree shows the same way.
    // A new node goes directly below `after` when that is a child of the
    // parent, else to the bottom; the parent opens.
    static void PlaceInserted(UTreeView* p_tree, UTreeNode* p_parent, UTreeNode* p_after, UTreeNode* p_node);
    // An added node is selected and shown, its parent open.
    static void ShowAdded(UTreeView* p_tree, UTreeNode* p_parent, UTreeNode* p_node);
    // Before a removal: the neighbour the selection moves to (shown above
    // the bottom child, else below) is selected; answers where the redraw
    // then starts.
    static UTreeNode* SelectRemovalNeighbour(UTreeView* p_tree, UTreeNode* p_node);
    // Takes the node out of the tree and deletes it; a parent left
    // without children closes; the tree is redrawn from `start`.
    static void DeleteShown(UTreeView* p_tree, UTreeNode* p_node, UTreeNode* p_start);
    // The sibling shown directly above, null for the topmost child.
    static UTreeNode* SiblingAbove(const UTreeNode* p_node);
    // The node changes place with the sibling shown above it.
    static void SwapWithAbove(UTreeView* p_tree, UTreeNode* p_node, UTreeNode* p_above);
};
