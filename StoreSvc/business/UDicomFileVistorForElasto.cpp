#include "UDicomFileVistorForElasto.h"

#include "Dataset.h"
#include "UGetDataFromDataset.h"

#include <string>

namespace
{
constexpr std::uint32_t kTagModeText = 0x8FF10060;
} // namespace

bool UDicomFileVistorForElasto::VisitDcmFile(UDicomFile*, DcmFrmDataStruct::Dataset* dataset)
{
    m_bElasto = dataset != nullptr &&
                UGetDataFromDataset::GetStringFromDataset(*dataset, kTagModeText, 0).find("Elasto") != std::string::npos;
    return true;
}
