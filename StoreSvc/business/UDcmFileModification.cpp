#include "UDcmFileModification.h"

#include "Dataset.h"
#include "DcmInterfaceFactory.h"
#include "IDcmFileParse.h"
#include "IDcmPALFactory.h"
#include "TagValuePair.h"
#include "UBriskGUIDToolkit.h"
#include "UDcmPathList.h"
#include "UException.h"
#include "UGetDataFromDataset.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kTagPatientID = 0x00100020;
constexpr std::uint32_t kTagSOPInstanceUID = 0x00080018;
constexpr std::uint32_t kTagStudyInstanceUID = 0x0020000D;
constexpr std::uint32_t kTagSeriesInstanceUID = 0x0020000E;
constexpr int kUIDBufferSize = 256;

bool Given(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

bool Report(UDcmFileModification::PerFileCallback perFile, bool rewritten)
{
    if (perFile != nullptr)
        perFile(rewritten ? 1 : 0);
    return rewritten;
}
} // namespace

UDcmFileModification::~UDcmFileModification()
{
    Release();
}

void UDcmFileModification::Release()
{
    if (m_pDcmfile != nullptr)
    {
        if (m_hFile != nullptr)
            m_pDcmfile->Close(m_hFile);
        m_spPALFactory->ReleasePALFile(m_pDcmfile);
    }
    m_hFile = nullptr;
    m_pDcmfile = nullptr;
    m_spPALFactory.reset();
    delete m_pFileParse;
    m_pFileParse = nullptr;
}

bool UDcmFileModification::ModifyPatientInfo(const char* path, const char* patientId, const char* studyId,
                                             const char* seriesId, PerFileCallback perFile)
{
    Release();
    if (path == nullptr || patientId == nullptr || studyId == nullptr || seriesId == nullptr)
        return Report(perFile, false);
    m_pFileParse = DcmInterfaceFactory::GetInstance()->CreateFileParse(path, DcmInterfaceFactory::kParseTypeStandard);
    m_spPALFactory = IDcmPALFactory::m_spPALFactory.load();
    if (m_spPALFactory)
        m_pDcmfile = m_spPALFactory->CreatePALFile();
    ZUF_ASSERT(m_pDcmfile);
    if (m_pDcmfile != nullptr)
        m_hFile = m_pDcmfile->Open(path, "rb");
    if (m_hFile == nullptr || m_pFileParse == nullptr)
    {
        Release();
        return Report(perFile, false);
    }

    // Only a file read whole is rewritten: a rewrite of part of a file would
    // lose the rest.
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    if (!m_pFileParse->ReadDataset(&dataset, 0) || dataset == nullptr)
    {
        Release();
        return Report(perFile, false);
    }
    const char* currentId = UGetDataFromDataset::GetStrValueFromItem(kTagPatientID, dataset);
    if (currentId != nullptr && std::strcmp(currentId, patientId) == 0)
    {
        Release();
        return Report(perFile, false);
    }

    char uid[kUIDBufferSize] = {};
    int size = kUIDBufferSize;
    if (!UBriskGUIDToolkit::GetInstance()->GenerateGUID(uid, size))
    {
        Release();
        return Report(perFile, false);
    }
    const std::vector<DcmFrmDataStruct::TagValuePair> replacements = {
        {kTagPatientID, patientId},
        {kTagSOPInstanceUID, uid},
        {kTagStudyInstanceUID, studyId},
        {kTagSeriesInstanceUID, seriesId},
    };
    // The rewrite replaces the file only once the new content is complete.
    const bool written = m_pFileParse->WriteFile(path, replacements);
    Release();
    return Report(perFile, written);
}

bool UDcmFileModification::CorrectPatientInfoInDcm(const char* paths, const char* patientId, const char* studyId,
                                                   const char* seriesId, PerFileCallback perFile)
{
    const std::vector<std::string> files = UDcmPathList::Split(paths);
    if (!Given(patientId) || !Given(studyId) || !Given(seriesId) || files.empty())
        return false;
    UDcmFileModification modification;
    for (const std::string& file : files)
        modification.ModifyPatientInfo(file.c_str(), patientId, studyId, seriesId, perFile);
    return false;
}
