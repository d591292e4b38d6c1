#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

class UTreeNode;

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
    static int32_t IdOf(const UTreeNode* p_node);
    static void SetId(UTreeNode* p_node, int32_t n_id);
    // The study icon: open when the node is expanded and has children.
    static void ApplyStudyIcon(UTreeNode* p_node);
    // The node's position among its parent's children as shown; -1 when
    // it has no parent.
    static int32_t ShownIndex(const UTreeNode* p_node);
};
