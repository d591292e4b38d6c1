/*
 * Forwards the functions of the library's interface to the one UStoreSvcLibrary object. Each wraps
 * its call in a lambda and hands it to Answered with its own name and the value that stands for
 * failure; Answered runs the lambda at once, on the caller's thread, and turns a standard
 * exception into a log line and that value. Instance() is called inside the lambda, so an
 * exception from making the library object is caught too.
 */
#include "StoreSvc.h"

#include "UStoreSvcLibrary.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <exception>

namespace
{
// Each function only forwards, and nothing is thrown across the interface:
// a call that finds no memory (or no thread) on its way answers as it does
// when it fails, `failed`, and says so in the log.
template <class Result, class Call>
Result Answered(const char* function, Result failed, const Call& call)
{
    // Result is deduced from `failed` as well as from the explicit type of the return, so the type
    // of `failed` decides what the call's own result is converted to.
    try
    {
        return call();
    }
    catch (const std::exception& error)
    {
        // Building or writing the log line can itself throw, for instance when memory is still
        // short; that second exception is dropped so that `failed` is still returned.
        try
        {
            USysLog::Instance()->Error("velmora.StoreSvc",
                                       UStrLogItem("StoreSvc-%s failed: %s", function, error.what()));
        }
        catch (const std::exception&)
        {
        }
        return failed;
    }
}

template <class Call>
void Answered(const char* function, const Call& call)
{
    // Lends a call without a result a 0, so that the three-argument form can run it. The 0 is
    // dropped again: after an exception the host sees a normal return, and only the log tells.
    Answered(function, 0, [&call] {
        call();
        return 0;
    });
}
} // namespace

bool StartDicomService(StoreSvcIntCallback started)
{
    // Here and in the stop and restart below, the failure value is true, not false; a new function
    // must pass the value its own callers read as failure.
    return Answered("StartDicomService", true, [&] { return UStoreSvcLibrary::Instance().Start(started); });
}

bool StopDicomService()
{
    return Answered("StopDicomService", true, [&] { return UStoreSvcLibrary::Instance().Stop(); });
}

bool RestartDicomService()
{
    return Answered("RestartDicomService", true, [&] { return UStoreSvcLibrary::Instance().Restart(); });
}

bool istDicomServiceRunning()
{
    // A query that throws counts as not running.
    return Answered("istDicomServiceRunning", false, [&] { return UStoreSvcLibrary::Instance().IsRunning(); });
}

int NewImportTask(StoreSvcIntCallback done, StoreSvcIntCallback progress)
{
    return Answered("NewImportTask", 0, [&] { return UStoreSvcLibrary::Instance().NewImportTask(done, progress); });
}

bool AddDcmFile(const char* path)
{
    return Answered("AddDcmFile", false, [&] { return UStoreSvcLibrary::Instance().AddDcmFile(path); });
}

int ImportDcmFile()
{
    return Answered("ImportDcmFile", 0, [&] { return UStoreSvcLibrary::Instance().ImportDcmFile(); });
}

void ImportDcmFiles(const char* paths, StoreSvcIntCallback done, StoreSvcIntCallback progress)
{
    Answered("ImportDcmFiles", [&] { UStoreSvcLibrary::Instance().ImportDcmFiles(paths, done, progress); });
}

void setLocalDBDcmAddedNotify(StoreSvcAddedCallback added)
{
    Answered("setLocalDBDcmAddedNotify", [&] { UStoreSvcLibrary::Instance().SetLocalDbAddedNotify(added); });
}

int CreateNewPatient(const char* json)
{
    return Answered("CreateNewPatient", 0, [&] { return UStoreSvcLibrary::Instance().CreateNewPatient(json); });
}

const char* CreateExam(const char* json)
{
    // The cast makes Result a const char*; a bare nullptr would make it std::nullptr_t, to which
    // the lambda's pointer cannot convert.
    return Answered("CreateExam", static_cast<const char*>(nullptr),
                    [&] { return UStoreSvcLibrary::Instance().CreateExam(json); });
}

bool DelExamById(const char* patientId, const char* studyId, const char* seriesId)
{
    return Answered("DelExamById", false,
                    [&] { return UStoreSvcLibrary::Instance().DelExamById(patientId, studyId, seriesId); });
}

bool DelExamByIndex(int patientIndex, int studyIndex, int seriesIndex)
{
    return Answered("DelExamByIndex", false, [&] {
        return UStoreSvcLibrary::Instance().DelExamByIndex(patientIndex, studyIndex, seriesIndex);
    });
}

void GetDcmFilesInfo(const char* paths, StoreSvcTextCallback result)
{
    Answered("GetDcmFilesInfo", [&] { UStoreSvcLibrary::Instance().GetDcmFilesInfo(paths, result); });
}

bool CorrectPatientInfoInDcm(const char* paths, const char* patientId, const char* studyId, const char* seriesId,
                             StoreSvcIntCallback perFile)
{
    return Answered("CorrectPatientInfoInDcm", false, [&] {
        return UStoreSvcLibrary::Instance().CorrectPatientInfoInDcm(paths, patientId, studyId, seriesId, perFile);
    });
}

const char* getPatientDBPath()
{
    return Answered("getPatientDBPath", static_cast<const char*>(nullptr),
                    [&] { return UStoreSvcLibrary::Instance().GetPatientDBPath(); });
}
