#pragma once

#include <cstddef>
#include <cstdint>

class UPatientArchives;

// Patients and empty exams made from JSON descriptions, and exams deleted,
// for a host that prepares its exams itself. Requests are UTF-8 JSON
// objects with the members "PatientInfo" ("PatientId", "PatientName",
// "Gender", "PatientBirthday"), "StudyInfo" ("StudyId", "AppRegion",
// "Height", "Weight", "StudyDateTime") and "SeriesInfo" ("SeriesId",
// "SeriesDateTime", "CharsetCode", "SeriesNumber"); the texts of the archive
// are in the process code page.
//
// Every operation works on the archive it is given (null: it fails) and
// reports a failure only by its result: 0, null or false.
class UPatientExamJson
{
public:
    // A new patient from "PatientInfo": its archive index, or 0 when the
    // request is invalid or the patient ID is taken already.
    static std::int32_t CreateNewPatient(UPatientArchives* archive, const char* json);
    // A new exam (the patient, study and series, each added when missing)
    // and its identifiers as an indented JSON object written into `answer`
    // (`size` bytes, cleared first); UIDs the request lacks are generated.
    // Returns `answer`, or null when nothing was made: an invalid request,
    // an exam that exists already, or an answer that could not fit.
    static char* CreateExam(UPatientArchives* archive, const char* json, char* answer, std::size_t size);
    // Deletes the exam of the patient, study and series IDs, or every exam of
    // the patient when neither a study nor a series ID is given (null counts
    // as empty).
    static bool DelExamById(UPatientArchives* archive, const char* patient_id, const char* study_id,
                            const char* series_id);
    // Deletes the series of the patient (and, with a study index above 0, of
    // that study), or every exam of the patient when neither index is above
    // 0. A patient left without exams goes with its last one.
    static bool DelExamByIndex(UPatientArchives* archive, std::int32_t patient_index, std::int32_t study_index,
                               std::int32_t series_index);
};
