/*
 * Answers look-ups over one parsed file, sending tags of group 0002 to the meta information and
 * the others to the dataset, with a single arena wrapping what either finds.
 */
#include "DcmtkDataset.h"

#include "DcmtkArena.h"
#include "DcmtkItem.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcmetinf.h>

DcmtkDataset::DcmtkDataset(DcmDataset* dataset, DcmMetaInfo* meta)
    : m_pDataset(dataset), m_pMeta(meta), m_pArena(std::make_unique<DcmtkArena>(dataset, this))
{
}

DcmtkDataset::~DcmtkDataset() = default;

DcmFrmDataStruct::DataElement* DcmtkDataset::FindElement(uint32_t tag)
{
    if ((tag >> 16) == 0x0002)
        return DcmtkItem::Find(*m_pArena, m_pMeta, tag);
    return DcmtkItem::Find(*m_pArena, m_pDataset, tag);
}

size_t DcmtkDataset::GetElementCount()
{
    return m_pDataset->card();
}

// Indexes count top-level dataset elements only, not the meta information's; one past the end
// gives null.
DcmFrmDataStruct::DataElement* DcmtkDataset::GetElementAt(size_t index)
{
    if (index >= GetElementCount())
        return nullptr;
    return m_pArena->Wrap(m_pDataset->getElement(static_cast<unsigned long>(index)));
}
