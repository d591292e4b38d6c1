#pragma once

// The storage service as a host sees it: sixteen plain C functions, loaded by
// name at run time. Texts are NUL-terminated; paths are in the process code
// page, JSON texts UTF-8; a list of paths is one text with ";" between paths.
// Callbacks come on the library's threads (the start callback on the service
// thread; progress, done and local-database callbacks on the import worker;
// the query result on a thread of its own; the per-file callback on the
// caller's thread) with no library lock held.

#include "StoreSvcExport.h"

typedef void (*StoreSvcIntCallback)(int);
typedef void (*StoreSvcTextCallback)(const char*);
typedef void (*StoreSvcAddedCallback)(int examFileIndex, int patientIndex, int studyIndex, int seriesIndex);

// The values of the start callback: the service is up and listens on its
// port, or its start failed, the service does not run and nothing of it was
// touched (the service's log says why, naming the folder or the port).
enum
{
    STORESVC_STARTED = 0,
    // Another service or launcher that runs holds the landing folder.
    STORESVC_LANDING_FOLDER_HELD = 1,
    // The port cannot be listened on (another program holds it, say).
    STORESVC_PORT_NOT_LISTENED = 2,
    // The landing folder cannot be made or opened.
    STORESVC_LANDING_FOLDER_UNUSABLE = 3,
};

// Starts the service; the callback gets STORESVC_STARTED (0) on the service
// thread once it is up and listens, or another value once its start failed
// (istDicomServiceRunning is false then; a later start or restart tries
// again).
STORESVC_API bool StartDicomService(StoreSvcIntCallback started);
// Stops the service and waits until its thread has ended.
STORESVC_API bool StopDicomService();
// Empties the import queue and rebuilds the network side with the current
// configuration; starts the service when it does not run.
STORESVC_API bool RestartDicomService();
STORESVC_API bool istDicomServiceRunning();

STORESVC_API int NewImportTask(StoreSvcIntCallback done, StoreSvcIntCallback progress);
STORESVC_API bool AddDcmFile(const char* path);
STORESVC_API int ImportDcmFile();
STORESVC_API void ImportDcmFiles(const char* paths, StoreSvcIntCallback done, StoreSvcIntCallback progress);
STORESVC_API void setLocalDBDcmAddedNotify(StoreSvcAddedCallback added);

STORESVC_API int CreateNewPatient(const char* json);
STORESVC_API const char* CreateExam(const char* json);
STORESVC_API bool DelExamById(const char* patientId, const char* studyId, const char* seriesId);
STORESVC_API bool DelExamByIndex(int patientIndex, int studyIndex, int seriesIndex);

STORESVC_API void GetDcmFilesInfo(const char* paths, StoreSvcTextCallback result);
STORESVC_API bool CorrectPatientInfoInDcm(const char* paths, const char* patientId, const char* studyId,
                                          const char* seriesId, StoreSvcIntCallback perFile);
STORESVC_API const char* getPatientDBPath();
