#include "UDicomFileVistorForPA.h"

#include "Dataset.h"
#include "UGetDataFromDataset.h"

#include <string>

namespace
{
constexpr std::uint32_t kTagScanText = 0x8FF16099;
} // namespace

bool UDicomFileVistorForPA::VisitDcmFile(UDicomFile*, DcmFrmDataStruct::Dataset* dataset)
{
    m_bPA = false;
    if (dataset == nullptr)
        return true;
    std::string text = UGetDataFromDataset::GetStringFromDataset(*dataset, kTagScanText, 0);
    // Only ASCII letters change case: a byte of a multi-byte character never
    // turns into one of the name's letters.
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    m_bPA = text.find("PASCAN1") != std::string::npos;
    return true;
}
