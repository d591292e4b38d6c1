#include "UDcmFileModification.h"

#include "DataElement.h"
#include "Dataset.h"
#include "DcmInterfaceFactory.h"
#include "DcmValueType.h"
#include "IDcmFileParse.h"
#include "TagValuePair.h"
#include "UBriskGUIDToolkit.h"
#include "UDcmPathList.h"
#include "UDcmTextCodec.h"
#include "UGetDataFromDataset.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kTagSpecificCharacterSet = 0x00080005;
constexpr std::uint32_t kTagPatientID = 0x00100020;
constexpr std::uint32_t kTagSOPInstanceUID = 0x00080018;
constexpr std::uint32_t kTagStudyInstanceUID = 0x0020000D;
constexpr std::uint32_t kTagSeriesInstanceUID = 0x0020000E;
constexpr int kUIDBufferSize = 256;
constexpr const char* kLogger = "velmora.StoreSvc";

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

// The Patient ID of a dataset as an import reads it, in UTF-8; false when
// the file has none (or none that reads).
bool PatientIdOf(DcmFrmDataStruct::Dataset& dataset, std::string& id)
{
    const UDcmTextCodec codec(UGetDataFromDataset::GetStrValueFromItem(kTagSpecificCharacterSet, &dataset));
    const DcmFrmDataStruct::DataElement* element = dataset.FindElement(kTagPatientID);
    return element != nullptr && element->GetValueType() == DcmFrmDataStruct::kValueText &&
           codec.FirstValueToUTF8(*element, UDcmTextCodec::Kind::kValues, id);
}

// True when the rewritten file reads whole and carries the identity it was
// given: only then may it replace the original.
bool ReadsBack(const char* written, const std::vector<DcmFrmDataStruct::TagValuePair>& identity,
               const std::string& patientId)
{
    std::unique_ptr<IDcmFileParse> parser(
        DcmInterfaceFactory::GetInstance()->CreateFileParse(written, DcmInterfaceFactory::kParseTypeStandard));
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    if (!parser || !parser->ReadDataset(&dataset, 0) || dataset == nullptr)
        return false;
    std::string id;
    if (!PatientIdOf(*dataset, id) || id != patientId)
        return false;
    for (const DcmFrmDataStruct::TagValuePair& pair : identity)
        if (pair.m_nTag != kTagPatientID &&
            UGetDataFromDataset::GetStringFromDataset(*dataset, pair.m_nTag, 0) != pair.m_strValue)
            return false;
    return true;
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
    // The ids are compared as texts, whatever the file's character set: a
    // file already carrying the id is left as it is.
    std::string currentId;
    if (rewrite)
        rewrite = !PatientIdOf(*dataset, currentId) || currentId != patientId;
    char uid[kUIDBufferSize] = {};
    int size = kUIDBufferSize;
    if (rewrite)
        rewrite = UBriskGUIDToolkit::GetInstance()->GenerateGUID(uid, size);
    bool written = false;
    if (rewrite)
    {
        // The id goes in the file's character set; when that cannot hold it,
        // the whole file changes to UTF-8.
        const UDcmTextCodec codec(UGetDataFromDataset::GetStrValueFromItem(kTagSpecificCharacterSet, dataset));
        IDcmFileParse::WriteOptions options;
        std::string storedId;
        options.inUTF8 = !codec.FromUTF8(patientId, storedId);
        std::vector<DcmFrmDataStruct::TagValuePair> replacements = {
            {kTagPatientID, options.inUTF8 ? std::string(patientId) : storedId},
            {kTagSOPInstanceUID, uid},
            {kTagStudyInstanceUID, studyId},
            {kTagSeriesInstanceUID, seriesId},
        };
        // The rewrite replaces the file only once the new content is complete
        // and reads back with the new identity; otherwise the original stays.
        bool unread = false;
        options.check = [&](const char* temporary) {
            unread = !ReadsBack(temporary, replacements, patientId);
            return !unread;
        };
        written = parser->WriteFile(path, replacements, options);
        if (unread)
            USysLog::Instance()->Error(
                kLogger, UStrLogItem("UDcmFileModification, the rewritten %s does not read back; kept as it was", path));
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
