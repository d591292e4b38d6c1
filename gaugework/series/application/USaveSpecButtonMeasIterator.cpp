/*
 * Takes a snapshot of the add panel's child items when constructed and walks it with an index. The
 * pointers are borrowed, so the iterator must not outlive the items, and children added later are
 * not seen.
 */
#include "USaveSpecButtonMeasIterator.h"

#include "UException.h"
#include "UTouchMeasItemPackageTotalSpec.h"
#include "UTouchpadMeasSaveSpecManager.h"

USaveSpecButtonMeasIterator::USaveSpecButtonMeasIterator(UTouchpadMeasSaveSpecManager* mng) : m_pMng(mng)
{
    if (m_pMng == nullptr)
    {
        UException::Assert("m_pMng", "", __FILE__, __LINE__);
        return;
    }
    // The rebuild must come before the spec is fetched, and is skipped while the manager is in the
    // middle of its own listing.
    if (!m_pMng->IsKeepListing())
        m_pMng->BuildCurrentRegionRoot();
    UTouchMeasItemPackageTotalSpec* p_spec = m_pMng->GetAddPanelSpec();
    if (p_spec == nullptr)
        return;
    // Children are ensured before counting, since the loop copies only what exists at that moment.
    p_spec->EnsureChildren();
    for (int i = 0; i < p_spec->GetChildCount(); ++i)
        m_vItems.push_back(p_spec->GetChild(i));
}

// The items stay with the add-panel spec.
USaveSpecButtonMeasIterator::~USaveSpecButtonMeasIterator() { m_vItems.clear(); }

int USaveSpecButtonMeasIterator::GetKind() { return 1; }

void USaveSpecButtonMeasIterator::First() { m_nCursor = 0; }

void USaveSpecButtonMeasIterator::Prepare() {}

void USaveSpecButtonMeasIterator::Next()
{
    // The cursor stops at the item count, so further calls after the end change nothing.
    if (m_nCursor < m_vItems.size())
        ++m_nCursor;
}

bool USaveSpecButtonMeasIterator::IsDone() { return m_nCursor >= m_vItems.size(); }

int USaveSpecButtonMeasIterator::Count() { return static_cast<int>(m_vItems.size()); }

void* USaveSpecButtonMeasIterator::CurrentItem() { return Current(); }

UTouchMeasItemBase* USaveSpecButtonMeasIterator::Current() const
{
    // Past the end, or with no items, this gives null instead of reading outside the vector.
    return m_nCursor < m_vItems.size() ? m_vItems[m_nCursor] : nullptr;
}
