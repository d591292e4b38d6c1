#include "UDcmFileModification.h"

#include "Dataset.h"
#include "IDcmFileParse.h"
#include "TagValuePair.h"
#include "UBriskGUIDToolkit.h"
#include "UDcmPathList.h"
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

bool UDcmFileModification::ModifyPatientInfo(const char* path, const char* patientId, const char* studyId,
                                             const char* seriesId, PerFileCallback perFile)
{
    if (path == nullptr || patientId == nullptr || studyId == nullptr || seriesId == nullptr ||
        !m_OpenedFile.Open(path))
    {
        m_OpenedFile.Release();
        return Report(perFile, false);
    }
    // Only a file read whole is rewritten: a rewrite of part of a file would
    // lose the rest.
    IDcmFileParse* parser = m_OpenedFile.GetParser();
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    bool rewrite = parser->ReadDataset(&dataset, 0) && dataset != nullptr;
    if (rewrite)
    {
        const char* currentId = UGetDataFromDataset::GetStrValueFromItem(kTagPatientID, dataset);
        rewrite = currentId == nullptr || std::strcmp(currentId, patientId) != 0;
    }
    char uid[kUIDBufferSize] = {};
    int size = kUIDBufferSize;
    if (rewrite)
        rewrite = UBriskGUIDToolkit::GetInstance()->GenerateGUID(uid, size);
    bool written = false;
    if (rewrite)
    {
        const std::vector<DcmFrmDataStruct::TagValuePair> replacements = {
            {kTagPatientID, patientId},
            {kTagSOPInstanceUID, uid},
            {kTagStudyInstanceUID, studyId},
            {kTagSeriesInstanceUID, seriesId},
        };
        // The rewrite replaces the file only once the new content is complete.
        written = parser->WriteFile(path, replacements);
    }
    m_OpenedFile.Release();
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
