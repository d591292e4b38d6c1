#include "URptUtility.h"

#include "URptPreviewSections.h"

#include <utility>
#include <vector>

namespace
{
using Pending = std::vector<URptPreviewBase*>;

void TakeList(URptPreviewChildList& list, Pending& pending)
{
    pending.insert(pending.end(), list.begin(), list.end());
    list.clear();
}

// Row records belong to their table: they are freed here, their cells go on
// to the pending list.
void TakeRows(std::vector<URptPreviewCommonItem*>& rows, Pending& pending)
{
    for (URptPreviewCommonItem*& row : rows)
    {
        if (row == nullptr)
            continue;
        TakeList(row->m_vecCells, pending);
        delete row;
        row = nullptr;
    }
    rows.clear();
}

// The items whose only owned part is one child list.
template <class... Item>
bool TakeChildrenOfAny(URptPreviewBase* item, Pending& pending)
{
    return ([&] {
        auto* typed = dynamic_cast<Item*>(item);
        if (typed != nullptr)
            TakeList(typed->m_vecChildren, pending);
        return typed != nullptr;
    }() || ...);
}

// Moves everything the item owns onto the pending list (freeing the row
// records on the way) and leaves the item holding nothing but its own
// values, so that its destructor, the measurement root's included, finds
// nothing more to release.
void TakeOwned(URptPreviewBase* item, Pending& pending)
{
    if (TakeChildrenOfAny<URptPreviewStudy, URptPreviewCommon, URptPreviewImg, URptPreviewCompound,
                          URptPreviewMultiFetus, URptMeasurementPreview, URptPatientInfoPreview,
                          URptMeasPatientInfoPreview, URptCommentPreview, URptSignaturePreview, URptPrintParamPreview,
                          URptSumPreview, URptUSImagePreview>(item, pending))
        return;
    if (auto* table = dynamic_cast<URptPreviewTable*>(item))
    {
        TakeRows(table->m_vecRows, pending);
        TakeRows(table->m_vecAppendRows, pending);
    }
    else if (auto* compare = dynamic_cast<URptPreviewOBFetusCompare*>(item))
    {
        TakeRows(compare->m_vecRows, pending);
    }
    else if (auto* imageTable = dynamic_cast<URptPreviewImgTable*>(item))
    {
        pending.push_back(std::exchange(imageTable->m_pImage, nullptr));
        pending.push_back(std::exchange(imageTable->m_pTable, nullptr));
    }
    else if (auto* fetus = dynamic_cast<URptPreviewFetusSingleData*>(item))
    {
        for (auto& [key, children] : fetus->m_mapChildren)
            TakeList(children, pending);
        fetus->m_mapChildren.clear();
    }
    // Measurement items hold their values by value; the EMINCA study's
    // rows belong to someone else; the picture sections' references are
    // not owned.
}
} // namespace

void URptUtility::DeleteItem(URptPreviewBase*& item)
{
    if (item == nullptr)
        return;
    Pending pending{std::exchange(item, nullptr)};
    while (!pending.empty())
    {
        URptPreviewBase* next = pending.back();
        pending.pop_back();
        if (next == nullptr)
            continue;
        TakeOwned(next, pending);
        delete next;
    }
}
