/*
 * Runs three queries with a predicate the caller supplies: a tree search, a filter and a
 * subtraction. Each first checks its data and predicate, since calling an empty std::function
 * throws. The tree search writes its result into the data, while the list queries return new lists
 * and keep the order of the input.
 */
#include "UWidgetInfoOpCommonStratgy.h"

#include "UException.h"

namespace
{
constexpr const char* kNoPredicate = "data != NULL && data->mFunc != NULL";
} // namespace

UWidgetInfoOpCommonStratgy::~UWidgetInfoOpCommonStratgy() = default;

void UWidgetInfoOpCommonStratgy::Execute(UWidgetInfoOpTreeData* data)
{
    if (data == nullptr || !data->mFunc)
    {
        UException::Assert(kNoPredicate, "", __FILE__, __LINE__);
        return;
    }
    // The root is searched with the caller's m_pFoundParent as its parent, so that value remains
    // if the root itself matches.
    if (data->m_pRoot != nullptr)
        Search(data->m_pRoot, data->m_pFoundParent, data);
    // Without a match the parent passed in must not look like a result. This relies on m_pFound
    // being null when the search starts.
    if (data->m_pFound == nullptr)
        data->m_pFoundParent = nullptr;
}

void UWidgetInfoOpCommonStratgy::Search(UNewWidgetInfo* node, UNewWidgetInfo* parent, UWidgetInfoOpTreeData* data)
{
    if (data->mFunc(node, node))
    {
        data->m_pFound = node;
        data->m_pFoundParent = parent;
        // A match ends only its own branch. If siblings A and B both match, B overwrites A, and
        // A's children are not visited.
        return;
    }
    for (UNewWidgetInfo& child : node->m_children)
        Search(&child, node, data);
}

std::vector<UNewWidgetInfo> UWidgetInfoOpCommonStratgy::Execute(UWidgetInfoOpSingleData* data)
{
    std::vector<UNewWidgetInfo> kept;
    if (data == nullptr || !data->mFunc)
    {
        UException::Assert(kNoPredicate, "", __FILE__, __LINE__);
        return kept;
    }
    for (const UNewWidgetInfo& info : data->m_vWidgetInfo)
    {
        // The predicate may change the copy without touching the input, but its changes to a kept
        // copy show in the result.
        UNewWidgetInfo copy(info);
        if (data->mFunc(&copy))
            kept.push_back(std::move(copy));
    }
    return kept;
}

std::vector<UNewWidgetInfo> UWidgetInfoOpCommonStratgy::Execute(UWidgetInfoOpData* data)
{
    std::vector<UNewWidgetInfo> rest;
    if (data == nullptr || !data->mFunc)
    {
        UException::Assert(kNoPredicate, "", __FILE__, __LINE__);
        return rest;
    }
    for (const UNewWidgetInfo& a : data->m_vWidgetInfo)
    {
        bool matched = false;
        for (const UNewWidgetInfo& b : data->m_vOtherWidgetInfo)
        {
            // Fresh copies for each pair keep one call's changes from reaching the next, and the
            // result takes the untouched a.
            UNewWidgetInfo left(a);
            UNewWidgetInfo right(b);
            if (data->mFunc(&left, &right))
            {
                matched = true;
                break;
            }
        }
        // The list 1, 2, 2, 3 less the list 2 gives 1, 3; an empty second list keeps everything.
        if (!matched)
            rest.push_back(a);
    }
    return rest;
}
