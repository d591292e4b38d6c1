/*
 * Walks a widget tree from the topmost node down and hands each editable control to a small test
 * function. VisitCandidates does the walking and filtering for both searches and for the switch to
 * edit mode; the three differ only in the function they pass. Returning true ends the walk with
 * that control as the result, while false moves on to the next.
 */
#include "UGraphicObjectFinder.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "UTouchPadButton.h"
#include "ZOrder_Reverse_Iterator.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// The type codes of the touch-panel controls the layout editor moves.
constexpr int kEditableTypes[] = {220, 222, 219, 129, 179, 211, 182, 183, 184, 185, 186, 187, 231,
                                  196, 188, 112, 198, 199, 200, 94,  191, 258, 257, 145, 252};

// Calls visit for every candidate below root, topmost first, until it
// answers true; gives that candidate.
template <typename Visit> UGraphObject* VisitCandidates(UGraphObject* root, Visit visit)
{
    if (root == nullptr)
        return nullptr;
    ZOrder_Reverse_Iterator iter = root->RBegin();
    const ZOrder_Reverse_Iterator r_end = root->REnd();
    if (*iter == nullptr)
        UException::Assert("iter != NULL", "", __FILE__, __LINE__);
    if (*r_end == nullptr)
        UException::Assert("r_end != NULL", "", __FILE__, __LINE__);
    // The reverse walk ends with the root itself, which is never a result.
    for (; iter != r_end && *iter != nullptr; ++iter)
    {
        UObjectData* node = *iter;
        if (node == static_cast<UObjectData*>(root))
            break;
        // Both checks must pass before the downcasts below, since static_cast does no checking of
        // its own.
        if (!node->IsFrameworkNode() || !static_cast<UObject*>(node)->IsGraphObject())
            continue;
        auto* graph = static_cast<UGraphObject*>(static_cast<UObject*>(node));
        // A control of another type is skipped by itself; the walk still goes on to the nodes
        // after it.
        if (!UGraphicObjectFinder::IsGraphObjNeedFind(graph))
            continue;
        if (visit(graph))
            return graph;
    }
    return nullptr;
}
} // namespace

bool UGraphicObjectFinder::IsGraphObjNeedFind(UGraphObject* graph_obj)
{
    if (graph_obj == nullptr)
    {
        UException::Assert("graph_obj", "", __FILE__, __LINE__);
        return false;
    }
    const int type = graph_obj->GetType();
    return std::find(std::begin(kEditableTypes), std::end(kEditableTypes), type) != std::end(kEditableTypes);
}

UGraphObject* UGraphicObjectFinder::RFindById(UGraphObject* root, const UString& id)
{
    // Null ids are read as empty strings on both sides, because strcmp needs valid pointers. A
    // null id therefore matches a button whose id is null or empty.
    const char* wanted = id.CStr() != nullptr ? id.CStr() : "";
    return VisitCandidates(root, [wanted](UGraphObject* candidate) {
        // Editable controls that are not touch-pad buttons have no button id to compare and are
        // passed over.
        auto* button = dynamic_cast<UTouchPadButton*>(candidate);
        if (button == nullptr)
            return false;
        const char* own = button->GetButtonId();
        return std::strcmp(own != nullptr ? own : "", wanted) == 0;
    });
}

UGraphObject* UGraphicObjectFinder::RFindByPoint(UGraphObject* root, UGraphObject* skip, const UPoint& point)
{
    const int x = point.GetX();
    const int y = point.GetY();
    return VisitCandidates(root, [skip, x, y](UGraphObject* candidate) {
        // Skip is compared by address, so null excludes nothing.
        if (candidate == skip)
            return false;
        const URect& box = candidate->GetCoverRegion().GetBoundRect();
        // The rectangle is half open: with left 10 and right 20, x matches from 10 to 19, so a
        // point on the border of two adjoining controls belongs to just one. The point is compared
        // as given, with no conversion of coordinates.
        return box.Left() <= x && x < box.Right() && box.Top() <= y && y < box.Bottom();
    });
}

void UGraphicObjectFinder::SetChildrenEnterEditMode(UGraphObject* root)
{
    VisitCandidates(root, [](UGraphObject* candidate) {
        candidate->EnterEditMode();
        // Answering false every time keeps the walk going, so that every candidate is reached.
        return false;
    });
}
