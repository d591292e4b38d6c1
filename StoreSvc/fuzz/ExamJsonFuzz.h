#pragma once

// Shared by the JSON request fuzz target and its replay test: the bytes are
// one request, made into a patient and into an exam of the archive, which
// are then deleted again by the indexes the answers gave. Whatever the
// bytes, nothing crashes, nothing is written past the answer buffer, and an
// answer is one JSON object naming the exam.

#include "UPatientArchives.h"
#include "UPatientExamJson.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace exam_json_fuzz
{
constexpr std::size_t kAnswerSize = 1024;

// True when an exam was made from the request.
inline bool RunOne(UPatientArchives& archive, const uint8_t* data, size_t size)
{
    const std::string request(reinterpret_cast<const char*>(data), size);

    const std::int32_t patient = UPatientExamJson::CreateNewPatient(&archive, request.c_str());
    if (patient > 0 && !UPatientExamJson::DelExamByIndex(&archive, patient, 0, 0))
        std::abort();

    // The buffer has a guard byte behind the answer's room.
    char buffer[kAnswerSize + 1];
    buffer[kAnswerSize] = '\x5A';
    char* answer = UPatientExamJson::CreateExam(&archive, request.c_str(), buffer, kAnswerSize);
    if (buffer[kAnswerSize] != '\x5A')
        std::abort();
    if (answer == nullptr)
        return false;
    if (answer != buffer || std::memchr(buffer, '\0', kAnswerSize) == nullptr)
        std::abort();
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(buffer));
    const QJsonObject object = document.object();
    for (const char* key : {"PatientId", "PatientIndex", "StudyId", "StudyIndex", "SeriesId", "SeriesIndex"})
        if (!object.contains(QLatin1String(key)))
            std::abort();
    const int patientIndex = object.value(QLatin1String("PatientIndex")).toInt();
    const int studyIndex = object.value(QLatin1String("StudyIndex")).toInt();
    const int seriesIndex = object.value(QLatin1String("SeriesIndex")).toInt();
    if (patientIndex <= 0 || studyIndex <= 0 || seriesIndex <= 0)
        std::abort();
    // Its own exam is deleted, the patient's other exams (there are none)
    // with it.
    if (!UPatientExamJson::DelExamByIndex(&archive, patientIndex, studyIndex, seriesIndex))
        std::abort();
    return true;
}
} // namespace exam_json_fuzz
