/*
 * Declares a dataset that owns its wrapper arena but only borrows the DCMTK dataset and meta
 * information, which must outlive it.
 */
#pragma once

#include "Dataset.h"

#include <memory>

class DcmDataset;
class DcmMetaInfo;
class DcmtkArena;

// The dataset of a parsed file, with its meta information behind FindElement.
class DcmtkDataset : public DcmFrmDataStruct::Dataset
{
public:
    DcmtkDataset(DcmDataset* dataset, DcmMetaInfo* meta);
    // Defined in the .cpp, because the unique_ptr can delete the arena only where its type is
    // complete.
    ~DcmtkDataset() override;

    DcmFrmDataStruct::DataElement* FindElement(uint32_t tag) override;
    size_t GetElementCount() override;
    DcmFrmDataStruct::DataElement* GetElementAt(size_t index) override;

    DcmtkArena& Arena() { return *m_pArena; }
    DcmDataset* GetDcmDataset() const { return m_pDataset; }

private:
    DcmDataset* m_pDataset;
    DcmMetaInfo* m_pMeta;
    std::unique_ptr<DcmtkArena> m_pArena;
};
