/*
 * Wraps a DCMTK sequence as an element and caches the item wrappers it gets from the arena, so
 * later GetItems calls return the same vector.
 */
#include "DcmtkSequenceElement.h"

#include <dcmtk/dcmdata/dcitem.h>

DcmtkSequenceElement::DcmtkSequenceElement(DcmtkArena& arena, DcmSequenceOfItems* sequence)
    : DcmtkElementCore(arena, sequence, DcmFrmDataStruct::kValueSequence, false)
{
}

const std::vector<DcmFrmDataStruct::DataItem*>& DcmtkSequenceElement::GetItems()
{
    if (!m_bItemsListed)
    {
        auto* sequence = static_cast<DcmSequenceOfItems*>(m_pElement);
        const unsigned long count = sequence->card();
        m_Items.reserve(count);
        // An item for which WrapItem gives null is skipped, so the list can be shorter than
        // card().
        for (unsigned long i = 0; i < count; ++i)
            if (DcmFrmDataStruct::DataItem* item = m_Arena.WrapItem(sequence->getItem(i)))
                m_Items.push_back(item);
        m_bItemsListed = true;
    }
    return m_Items;
}
