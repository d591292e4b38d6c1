#include "UDicomFileVistorForSRVave.h"

#include "Dataset.h"
#include "UGetDataFromDataset.h"

#include <string>

namespace
{
constexpr std::uint32_t kTagModeText = 0x8FF10060;
} // namespace

bool UDicomFileVistorForSRVave::VisitDcmFile(UDicomFile*, DcmFrmDataStruct::Dataset* dataset)
{
    m_bSRVave = dataset != nullptr && UGetDataFromDataset::GetStringFromDataset(*dataset, kTagModeText, 0)
                                              .find("Finegrain") != std::string::npos;
    return true;
}
