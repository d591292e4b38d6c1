#include "UDicomFileVistorForVAVE.h"

#include "Dataset.h"
#include "UDicomFile.h"
#include "UGetDataFromDataset.h"

namespace
{
constexpr std::uint32_t kTagModeText = 0x8FF10060;
constexpr std::uint32_t kTagJointText = 0x8FF16054;
constexpr std::uint32_t kTagSeriesModeText = 0x00631000;
} // namespace

bool UDicomFileVistorForVAVE::VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset)
{
    m_bVAVE = false;
    m_strJointText.clear();
    if (file == nullptr || dataset == nullptr || file->GetDcmFileBasicInfo().m_nFrameNum <= 1)
        return true;
    m_strJointText = UGetDataFromDataset::GetStringFromDataset(*dataset, kTagJointText, 0);
    const std::string mode = UGetDataFromDataset::GetStringFromDataset(*dataset, kTagModeText, 0);
    const std::string seriesMode = UGetDataFromDataset::GetStringFromDataset(*dataset, kTagSeriesModeText, 0);
    m_bVAVE = (mode.find("Contrast") != std::string::npos && mode.find("Finegrain") == std::string::npos) ||
              seriesMode.find("Contrast") != std::string::npos;
    return true;
}
