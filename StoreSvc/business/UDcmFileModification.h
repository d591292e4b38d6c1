#pragma once

#include "UDcmOpenedFile.h"

// Gives DICOM files a new patient id, study UID and series UID, and with them
// a new SOP Instance UID, so that a following import files them under that
// patient, study and series. Everything else in a file stays as it was.
class UDcmFileModification
{
public:
    // Receives 1 for a file rewritten, 0 for one left as it was.
    using PerFileCallback = void (*)(int);

    UDcmFileModification() = default;

    // Rewrites one file. The ids are UTF-8 texts; the patient id is written
    // in the file's character set, or the file changes to UTF-8 ("ISO_IR
    // 192") when its set cannot hold the id. False, with the file unchanged,
    // when it cannot be read whole, already carries the patient id (compared
    // as texts, not bytes), the rewrite fails or the rewritten file does not
    // read back with its new identity (logged). The callback (when given)
    // gets the outcome.
    bool ModifyPatientInfo(const char* path, const char* patientId, const char* studyId, const char* seriesId,
                           PerFileCallback perFile);

    // Rewrites every file of the ";"-separated list in order, when the three
    // ids are all given and the list is not empty; otherwise touches nothing
    // and calls no callback. Always false: only the callback tells.
    static bool CorrectPatientInfoInDcm(const char* paths, const char* patientId, const char* studyId,
                                        const char* seriesId, PerFileCallback perFile);

    UDcmFileModification(const UDcmFileModification&) = delete;
    UDcmFileModification& operator=(const UDcmFileModification&) = delete;

private:
    // The parser of the current file and the file opened for reading.
    UDcmOpenedFile m_OpenedFile;
};
