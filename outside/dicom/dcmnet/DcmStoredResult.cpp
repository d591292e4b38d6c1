/*
 * Builds a one-element dataset that carries a stored file's path and hands it out as the library's
 * Dataset.
 */
#include "DcmStoredResult.h"

#include "DcmJobInfo.h"
#include "DcmtkDataset.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcvrut.h>

DcmStoredResult::DcmStoredResult(const std::string& path) : m_pDcmDataset(std::make_unique<DcmDataset>())
{
    const uint32_t tag = DcmFrmDataStruct::DcmJobInfo::kTagStoredFilePath;
    auto* element = new DcmUnlimitedText(DcmTag(static_cast<Uint16>(tag >> 16), static_cast<Uint16>(tag & 0xFFFF), EVR_UT));
    element->putOFStringArray(OFString(path.c_str(), path.size()));
    // The dataset takes ownership only of an element it accepts.
    if (m_pDcmDataset->insert(element, true).bad())
        delete element;
    m_pDataset = std::make_unique<DcmtkDataset>(m_pDcmDataset.get(), nullptr);
}

DcmStoredResult::~DcmStoredResult()
{
    // The wrapper was given a raw pointer to m_pDcmDataset, so it goes first.
    m_pDataset.reset();
}

DcmFrmDataStruct::Dataset* DcmStoredResult::GetDataset()
{
    return m_pDataset.get();
}
