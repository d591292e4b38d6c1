/*
 * Finds and replaces a package's studies by view, and walks and edits the children of report
 * studies. The view number is kept on the edge between package and study, not on the study, so
 * look-ups go over the edges and SetStudy4Image writes the number when it makes one. Children are
 * told apart by dynamic casts, and those of another type are passed over.
 */
#include "UMeasPackDefEx.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefEdges.h"

// FindStudy recognises studies by this edge type; a child hung under another type of edge would
// not be found.
UPersistDAGEdge* UMeasPackDefEx::CreateEdge(UPersistDAGData* p_child) { return new UMeasPack2StudyEdge(this, p_child); }

UMeasStudyDefEx* UMeasPackDefEx::FindStudy(int32_t n_view)
{
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        auto* p_edge = dynamic_cast<UMeasPack2StudyEdge*>(GetChildEdge(i));
        if (p_edge != nullptr && p_edge->GetImageType() == n_view)
        {
            if (auto* p_study = dynamic_cast<UMeasStudyDefEx*>(p_edge->GetData()))
                return p_study;
        }
    }
    return nullptr;
}

UMeasStudyDefEx* UMeasPackDefEx::GetStudy4Image(int32_t n_view)
{
    // A study of the view's own wins over the shared one. View 7 without one gets that of view 0,
    // or null if that is missing too.
    if (UMeasStudyDefEx* p_study = FindStudy(n_view))
        return p_study;
    // Views without studies of their own share those of their base view.
    if (n_view == 2 || n_view == 7)
        return FindStudy(0);
    if (n_view == 6)
        return FindStudy(3);
    return nullptr;
}

UMeasStudyDefEx* UMeasPackDefEx::GetStudy4Image(UMeasPackDefEx* p_pack, int32_t n_view)
{
    return p_pack != nullptr ? p_pack->GetStudy4Image(n_view) : nullptr;
}

bool UMeasPackDefEx::SetStudy4Image(int32_t n_view, UMeasStudyDefEx* p_study)
{
    // FindStudy and not GetStudy4Image: setting view 2 must not detach the study it merely borrows
    // from view 0.
    if (UMeasStudyDefEx* p_old = FindStudy(n_view))
    {
        if (p_old == p_study)
            return true;
        DetachChild(p_old, false);
    }
    if (p_study == nullptr)
        return true;
    auto* p_edge = new UMeasPack2StudyEdge(this, p_study, n_view);
    // An edge that was not accepted still belongs to this method and is deleted here.
    if (!AddChild(p_edge))
    {
        delete p_edge;
        return false;
    }
    return true;
}

UMeasPackDefExCustom::UMeasPackDefExCustom(int32_t n_id, const char* sz_name) : UMeasPackDefEx(n_id, MEAS_NODE_PACK_CUSTOM)
{
    SetCaption(sz_name);
}

// ---- report studies --------------------------------------------------------

UBaseMeasRptStudyDef::SubItemIterator::SubItemIterator(UBaseMeasRptStudyDef* p_study, int32_t n_kind_mask, bool b_filter)
    : m_pStudy(p_study), m_nMask(n_kind_mask), m_bFilter(b_filter), m_nIndex(-1), m_pCurrent(nullptr)
{
}

bool UBaseMeasRptStudyDef::SubItemIterator::Next()
{
    m_pCurrent = nullptr;
    if (m_pStudy == nullptr)
        return false;
    const int32_t n_count = m_pStudy->GetChildsNum();
    // The index starts at -1, so the first call looks at child 0 and later calls resume behind the
    // last match.
    while (++m_nIndex < n_count)
    {
        UPersistDAGData* p_child = m_pStudy->GetChildData(m_nIndex);
        // Kind 0 meets no mask, so other children are skipped, and with the filter on, sub studies
        // as well.
        int32_t n_kind = 0;
        if (auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p_child))
            n_kind = p_item->GetType();
        else if (!m_bFilter && dynamic_cast<UBaseMeasRptStudyDef*>(p_child) != nullptr)
            n_kind = 0x100;
        if ((n_kind & m_nMask) == 0)
            continue;
        // A kind other than 0 means one of the casts above succeeded, which the static_cast relies
        // on.
        m_pCurrent = static_cast<UMeasDAGNode*>(p_child);
        return true;
    }
    return false;
}

UMeasRptStudyDefCustom::UMeasRptStudyDefCustom(int32_t n_id, const char* sz_caption, bool b_need_save)
    : UBaseMeasRptStudyDef(n_id, MEAS_NODE_RPT_STUDY_CUSTOM), m_bNeedSave(b_need_save)
{
    SetCaption(sz_caption);
}

void UMeasRptStudyDefCustom::SetId(int32_t n_id)
{
    SetNodeId(n_id);
    // The id is held in the node and in its record; both must change together.
    m_rec.nId = n_id;
    MarkDataChanged();
}

// Looks at direct children only and returns right after detaching, so the loop does not go on over
// a changed child list.
bool UMeasRptStudyDefCustom::RemoveSubItem(int32_t n_id)
{
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = GetChildData(i);
        if (p_child != nullptr && p_child->GetNodeId() == n_id)
            return DetachChild(p_child, false);
    }
    return false;
}
