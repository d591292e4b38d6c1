#include "UMeasPresetTreeStyle.h"

#include "UTreeNode.h"

#include <algorithm>

std::string UMeasPresetTreeStyle::DefaultText(const std::string& str_name)
{
    return str_name + "  " + kDefaultMark;
}

UTreeNode* UMeasPresetTreeStyle::MakeNode(UTreeNode* p_parent, const char* sz_text, const char* sz_icon,
                                          uint32_t n_mask, int32_t n_id)
{
    auto* p_node = new UTreeNode(p_parent, sz_text != nullptr ? sz_text : "", sz_icon, false);
    p_node->SetIcon(sz_icon, n_mask);
    SetId(p_node, n_id);
    return p_node;
}

int32_t UMeasPresetTreeStyle::IdOf(const UTreeNode* p_node)
{
    return p_node != nullptr ? static_cast<int32_t>(reinterpret_cast<intptr_t>(p_node->GetUserData())) : 0;
}

void UMeasPresetTreeStyle::SetId(UTreeNode* p_node, int32_t n_id)
{
    p_node->SetUserData(reinterpret_cast<void*>(static_cast<intptr_t>(n_id)));
}

void UMeasPresetTreeStyle::ApplyStudyIcon(UTreeNode* p_node)
{
    if (p_node == nullptr)
        return;
    const bool b_open = p_node->IsExpanded() && p_node->HasChildren();
    p_node->SetIcon(b_open ? kStudyOpenIcon : kStudyClosedIcon, kStudyMaskColour);
}

int32_t UMeasPresetTreeStyle::ShownIndex(const UTreeNode* p_node)
{
    const UTreeNode* p_parent = p_node != nullptr ? p_node->ParentNode() : nullptr;
    if (p_parent == nullptr)
        return -1;
    const std::vector<UTreeNode*> vec_children = p_parent->ShownChildren();
    auto it = std::find(vec_children.begin(), vec_children.end(), p_node);
    return it != vec_children.end() ? static_cast<int32_t>(it - vec_children.begin()) : -1;
}
