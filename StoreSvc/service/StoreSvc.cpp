#include "StoreSvc.h"

#include "UStoreSvcLibrary.h"

// Each function only forwards; nothing is thrown across the interface.

bool StartDicomService(StoreSvcIntCallback started)
{
    return UStoreSvcLibrary::Instance().Start(started);
}

bool StopDicomService()
{
    return UStoreSvcLibrary::Instance().Stop();
}

bool RestartDicomService()
{
    return UStoreSvcLibrary::Instance().Restart();
}

bool istDicomServiceRunning()
{
    return UStoreSvcLibrary::Instance().IsRunning();
}

int NewImportTask(StoreSvcIntCallback done, StoreSvcIntCallback progress)
{
    return UStoreSvcLibrary::Instance().NewImportTask(done, progress);
}

bool AddDcmFile(const char* path)
{
    return UStoreSvcLibrary::Instance().AddDcmFile(path);
}

int ImportDcmFile()
{
    return UStoreSvcLibrary::Instance().ImportDcmFile();
}

void ImportDcmFiles(const char* paths, StoreSvcIntCallback done, StoreSvcIntCallback progress)
{
    UStoreSvcLibrary::Instance().ImportDcmFiles(paths, done, progress);
}

void setLocalDBDcmAddedNotify(StoreSvcAddedCallback added)
{
    UStoreSvcLibrary::Instance().SetLocalDbAddedNotify(added);
}

int CreateNewPatient(const char* json)
{
    return UStoreSvcLibrary::Instance().CreateNewPatient(json);
}

const char* CreateExam(const char* json)
{
    return UStoreSvcLibrary::Instance().CreateExam(json);
}

bool DelExamById(const char* patientId, const char* studyId, const char* seriesId)
{
    return UStoreSvcLibrary::Instance().DelExamById(patientId, studyId, seriesId);
}

bool DelExamByIndex(int patientIndex, int studyIndex, int seriesIndex)
{
    return UStoreSvcLibrary::Instance().DelExamByIndex(patientIndex, studyIndex, seriesIndex);
}

void GetDcmFilesInfo(const char* paths, StoreSvcTextCallback result)
{
    UStoreSvcLibrary::Instance().GetDcmFilesInfo(paths, result);
}

bool CorrectPatientInfoInDcm(const char* paths, const char* patientId, const char* studyId, const char* seriesId,
                             StoreSvcIntCallback perFile)
{
    return UStoreSvcLibrary::Instance().CorrectPatientInfoInDcm(paths, patientId, studyId, seriesId, perFile);
}

const char* getPatientDBPath()
{
    return UStoreSvcLibrary::Instance().GetPatientDBPath();
}
