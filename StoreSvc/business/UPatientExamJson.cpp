#include "UPatientExamJson.h"

#include "UDcmToolKit.h"
#include "UGlobalCharsetCodec.h"
#include "UInfoHandlerStrategy.h"
#include "UPatientArchives.h"
#include "UPatientInfo.h"
#include "UPatientSeriesInfo.h"
#include "UPatientToolKit.h"
#include "USysTimer.h"

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr const char* kPatientInfo = "PatientInfo";
constexpr const char* kStudyInfo = "StudyInfo";
constexpr const char* kSeriesInfo = "SeriesInfo";

constexpr std::int32_t kHeightUnit = 3002;
constexpr std::int32_t kWeightUnit = 8000;
// Date and time texts of a request: year, month, day, hour, minute, second.
constexpr const char* kDateTimeFormat = "%d-%d-%d %d:%d:%d";
constexpr const char* kBirthdayFormat = "yyyy-MM-dd";
constexpr int kUidBufferSize = 256;

// The texts of one request, read into the process code page. A text the
// archive could not keep as given (one holding a zero character, which would
// cut it short, or one the code page cannot hold) spoils the request.
class URequestTexts
{
public:
    // The member's text; empty for an absent member or another type.
    std::string Text(const QJsonObject& object, const char* key)
    {
        const QString text = object.value(QLatin1String(key)).toString();
        if (text.contains(QChar(0)))
        {
            m_bSound = false;
            return std::string();
        }
        std::string local;
        if (!UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-8", local, text.toUtf8().toStdString()))
        {
            m_bSound = false;
            return std::string();
        }
        return local;
    }

    bool Sound() const { return m_bSound; }

private:
    bool m_bSound = true;
};

// The nesting Qt's reader accepts; deeper text is refused by it anyway.
constexpr std::size_t kMaxNesting = 1024;

// Whether some object of the text names a member twice (names compared as
// the reader decodes them). Qt's reader keeps one of the two silently and
// loses the memory of the other when it is an object or an array, so such a
// request is refused. Only the structure is followed; a text that is no JSON,
// or nests deeper than the reader accepts, is left to the reader to refuse.
bool NamesAMemberTwice(const QByteArray& text)
{
    struct Level
    {
        bool object;
        bool expectingName;
        std::set<QString> names;
    };
    std::vector<Level> levels;
    for (int at = 0; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c == '"')
        {
            const int start = at;
            for (++at; at < text.size() && text[at] != '"'; ++at)
                if (text[at] == '\\')
                    ++at;
            if (levels.empty() || !levels.back().object || !levels.back().expectingName)
                continue;
            levels.back().expectingName = false;
            // The name as the reader decodes it, escapes included.
            const QJsonDocument name = QJsonDocument::fromJson("[" + text.mid(start, at - start + 1) + "]");
            if (!levels.back().names.insert(name.array().at(0).toString()).second)
                return true;
        }
        else if (c == '{' || c == '[')
        {
            if (levels.size() >= kMaxNesting)
                return false;
            levels.push_back({c == '{', c == '{', {}});
        }
        else if ((c == '}' || c == ']') && !levels.empty())
        {
            levels.pop_back();
        }
        else if (c == ',' && !levels.empty() && levels.back().object)
        {
            levels.back().expectingName = true;
        }
    }
    return false;
}

// The request's top-level object; false for a text that does not parse,
// whose top level is not an object, or that names a member twice.
bool ParseRequest(const char* json, QJsonObject& request)
{
    if (json == nullptr)
        return false;
    const QByteArray text(json);
    if (NamesAMemberTwice(text))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    request = document.object();
    return true;
}

bool Has(const QJsonObject& object, const char* key)
{
    return object.contains(QLatin1String(key));
}

QJsonObject Member(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toObject();
}

// A decimal integer after optional blanks and a sign; what follows the
// digits does not count. False for a text that does not start so, and for a
// number outside int.
bool ParseDecimal(const std::string& text, std::int32_t& value)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    long long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    {
        number = number * 10 + (text[at] - '0');
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    number = negative ? -number : number;
    if (number > INT_MAX)
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

// year << 16 | month << 8 | day, or 0 for a missing or unreadable birthday.
std::int32_t BirthdayOf(const QJsonObject& patient)
{
    const QDate date = QDate::fromString(patient.value(QLatin1String("PatientBirthday")).toString(),
                                         QLatin1String(kBirthdayFormat));
    if (!date.isValid())
        return 0;
    return UPatientBasicInfo::PackBirthday(date.year(), date.month(), date.day());
}

// A date and time text that names a real moment; anything else counts as
// absent.
bool DateTimeOf(const std::string& text, UDateTime& value)
{
    std::unique_ptr<UDateTime> read(UDateTime::FromString(text.c_str(), kDateTimeFormat));
    if (read == nullptr || !read->IsValid())
        return false;
    value = *read;
    return true;
}

// A JSON number as a 32-bit float; numbers beyond its range keep the
// largest one of their sign.
float SingleOf(const QJsonValue& value)
{
    const double number = value.toDouble();
    if (number > FLT_MAX)
        return FLT_MAX;
    if (number < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(number);
}

bool NewUid(std::string& uid)
{
    char buffer[kUidBufferSize] = {};
    int size = kUidBufferSize;
    if (!UDcmToolKit::GenerateGUID(buffer, size))
        return false;
    uid = buffer;
    return !uid.empty();
}

// The patient rules: the ID always, the name and the gender when given, the
// birthday always (0 when not given). False for a gender that is no number.
bool FillPatient(const QJsonObject& info, UPatientBasicInfo& patient, URequestTexts& texts)
{
    patient.m_strPatientID = texts.Text(info, "PatientId");
    const std::string name = texts.Text(info, "PatientName");
    if (!name.empty())
        patient.m_strName = name;
    const std::string gender = texts.Text(info, "Gender");
    if (!gender.empty() && !ParseDecimal(gender, patient.m_nGender))
        return false;
    patient.m_nBirthday = BirthdayOf(info);
    return texts.Sound();
}

// The study rules.
void FillStudy(const QJsonObject& info, const UPatientBasicInfo& patient, UPatientExamInfo& study,
               URequestTexts& texts)
{
    study.m_nPatientIndex = patient.m_nPatientIndex;
    if (Has(info, "StudyId"))
        study.m_strStudyUID = texts.Text(info, "StudyId");
    if (Has(info, "AppRegion"))
        study.m_strAppRegion = texts.Text(info, "AppRegion");
    if (Has(info, "Height"))
    {
        study.m_fHeight = SingleOf(info.value(QLatin1String("Height")));
        study.m_nHeightUnit = kHeightUnit;
    }
    if (Has(info, "Weight"))
    {
        study.m_fWeight = SingleOf(info.value(QLatin1String("Weight")));
        study.m_nWeightUnit = kWeightUnit;
    }
    if (!study.m_StudyDateTime.IsValid())
    {
        UDateTime given;
        study.m_StudyDateTime = Has(info, "StudyDateTime") && DateTimeOf(texts.Text(info, "StudyDateTime"), given)
                                    ? given
                                    : USysTimer::CurrentDateTime();
    }
    int year = 0;
    int month = 0;
    int day = 0;
    if (patient.m_nBirthday > 0 && UPatientBasicInfo::UnpackBirthday(patient.m_nBirthday, year, month, day))
        UPatientToolKit::CalcAge(patient.m_nBirthday, study.m_nAge, study.m_nAgeUnit);
    study.ConvertTimeToInt();
}

// The series rules.
void FillSeries(const QJsonObject& info, const UPatientBasicInfo& patient, const UPatientExamInfo& study,
                UPatientSeriesInfo& series, URequestTexts& texts)
{
    if (Has(info, "SeriesId"))
    {
        series.m_strSeriesUID = texts.Text(info, "SeriesId");
        series.m_strSeriesID = series.m_strSeriesUID;
    }
    series.m_nPatientIndex = patient.m_nPatientIndex;
    if (!series.m_SeriesDateTime.IsValid())
    {
        UDateTime given;
        series.m_SeriesDateTime = Has(info, "SeriesDateTime") &&
                                          DateTimeOf(texts.Text(info, "SeriesDateTime"), given)
                                      ? given
                                      : study.m_StudyDateTime;
    }
    if (Has(info, "CharsetCode"))
        series.m_strCharCode = texts.Text(info, "CharsetCode");
    if (Has(info, "SeriesNumber"))
        series.m_strSeriesNumber = texts.Text(info, "SeriesNumber");
    series.ConvertTimeToInt();
}

QString FromProcessText(const std::string& text)
{
    std::string utf8;
    if (!UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", utf8, text))
        utf8 = text;
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// The answer of CreateExam for the record and the three indexes.
QByteArray AnswerOf(const UPatientInfo& record, std::int32_t patient, std::int32_t study, std::int32_t series)
{
    QJsonObject answer;
    answer.insert(QLatin1String("PatientId"), FromProcessText(record.m_BasicInfo.m_strPatientID));
    answer.insert(QLatin1String("PatientIndex"), patient);
    answer.insert(QLatin1String("StudyId"), FromProcessText(record.m_StudyInfo.m_strStudyUID));
    answer.insert(QLatin1String("StudyIndex"), study);
    answer.insert(QLatin1String("SeriesId"), FromProcessText(record.m_SeriesInfo.m_strSeriesUID));
    answer.insert(QLatin1String("SeriesIndex"), series);
    return QJsonDocument(answer).toJson(QJsonDocument::Indented);
}
} // namespace

std::int32_t UPatientExamJson::CreateNewPatient(UPatientArchives* archive, const char* json)
{
    QJsonObject request;
    if (archive == nullptr || !ParseRequest(json, request) || !Has(request, kPatientInfo))
        return 0;
    UPatientBasicInfo patient;
    URequestTexts texts;
    if (!FillPatient(Member(request, kPatientInfo), patient, texts))
        return 0;
    if (archive->GetPatientIndexByID(patient.m_strPatientID.c_str()) > 0)
        return 0;
    patient.m_nPatientIndex = 0;
    if (!archive->SaveBasicInfo(patient))
        return 0;
    return patient.m_nPatientIndex;
}

char* UPatientExamJson::CreateExam(UPatientArchives* archive, const char* json, char* answer, std::size_t size)
{
    if (answer == nullptr || size == 0)
        return nullptr;
    std::memset(answer, 0, size);
    QJsonObject request;
    if (archive == nullptr || !ParseRequest(json, request) || !Has(request, kPatientInfo) ||
        !Has(request, kStudyInfo) || !Has(request, kSeriesInfo))
        return nullptr;
    const QJsonObject patientInfo = Member(request, kPatientInfo);
    const QJsonObject studyInfo = Member(request, kStudyInfo);
    const QJsonObject seriesInfo = Member(request, kSeriesInfo);
    URequestTexts texts;
    const std::string patientId = texts.Text(patientInfo, "PatientId");
    if (patientId.empty() || !texts.Sound())
        return nullptr;

    const std::int32_t patientIndex = archive->GetPatientIndexByID(patientId.c_str());
    if (patientIndex > 0)
    {
        const std::int32_t studyIndex =
            archive->GetStudyIndexByID(patientIndex, texts.Text(studyInfo, "StudyId").c_str());
        if (studyIndex > 0 &&
            archive->GetSeriesIndexByID(studyIndex, texts.Text(seriesInfo, "SeriesId").c_str()) > 0)
            return nullptr;
    }

    UPatientInfo record;
    if (patientIndex > 0)
        archive->GetPatientBasicInfo(patientIndex, record.m_BasicInfo);
    if (!FillPatient(patientInfo, record.m_BasicInfo, texts))
        return nullptr;
    FillStudy(studyInfo, record.m_BasicInfo, record.m_StudyInfo, texts);
    if (record.m_StudyInfo.m_strStudyUID.empty() && !NewUid(record.m_StudyInfo.m_strStudyUID))
        return nullptr;
    FillSeries(seriesInfo, record.m_BasicInfo, record.m_StudyInfo, record.m_SeriesInfo, texts);
    if (record.m_SeriesInfo.m_strSeriesUID.empty())
    {
        if (!NewUid(record.m_SeriesInfo.m_strSeriesUID))
            return nullptr;
        record.m_SeriesInfo.m_strSeriesID = record.m_SeriesInfo.m_strSeriesUID;
    }
    if (!texts.Sound())
        return nullptr;

    // Nothing is stored for an answer that might not fit: the longest one
    // has the widest indexes.
    if (static_cast<std::size_t>(AnswerOf(record, INT32_MAX, INT32_MAX, INT32_MAX).size()) >= size)
        return nullptr;
    if (!archive->SavePatientInfo(record, nullptr, UDefaultInfoHandlerStartegy::m_pStrategy))
        return nullptr;
    const QByteArray text = AnswerOf(record, record.m_BasicInfo.m_nPatientIndex, record.m_StudyInfo.m_nStudyIndex,
                                     record.m_SeriesInfo.m_nSeriesIndex);
    if (static_cast<std::size_t>(text.size()) >= size)
        return nullptr;
    std::memcpy(answer, text.constData(), static_cast<std::size_t>(text.size()));
    return answer;
}

bool UPatientExamJson::DelExamById(UPatientArchives* archive, const char* patient_id, const char* study_id,
                                   const char* series_id)
{
    if (archive == nullptr || patient_id == nullptr)
        return false;
    const std::int32_t patientIndex = archive->GetPatientIndexByID(patient_id);
    if (patientIndex <= 0)
        return false;
    const std::string study = study_id != nullptr ? study_id : "";
    const std::string series = series_id != nullptr ? series_id : "";
    if (study.empty())
        return series.empty() && DelExamByIndex(archive, patientIndex, 0, 0);
    if (series.empty())
        return false;
    const std::int32_t studyIndex = archive->GetStudyIndexByID(patientIndex, study.c_str());
    if (studyIndex <= 0)
        return false;
    return DelExamByIndex(archive, patientIndex, studyIndex, archive->GetSeriesIndexByID(studyIndex, series.c_str()));
}

bool UPatientExamJson::DelExamByIndex(UPatientArchives* archive, std::int32_t patient_index, std::int32_t study_index,
                                      std::int32_t series_index)
{
    if (archive == nullptr || patient_index < 1)
        return false;
    if (study_index > 0 || series_index > 0)
    {
        // Only a series of that patient (and study) is deleted: indexes that
        // do not belong together name no exam.
        UPatientSeriesInfo series;
        if (!archive->GetPatientSeriesInfo(series_index, series) || series.m_nPatientIndex != patient_index ||
            (study_index > 0 && series.m_nStudyIndex != study_index))
            return false;
        return archive->DeleteExam(series_index, true);
    }

    std::vector<std::int32_t> list;
    if (!archive->GetPatientSeriesList(patient_index, list))
        return false;
    // A patient without exams gets one, so that deleting it takes the
    // patient with it.
    UPatientInfo placeholder;
    if (list.empty() && archive->GetPatientBasicInfo(patient_index, placeholder.m_BasicInfo) &&
        NewUid(placeholder.m_StudyInfo.m_strStudyUID) && NewUid(placeholder.m_SeriesInfo.m_strSeriesUID))
    {
        placeholder.m_SeriesInfo.m_strSeriesID = placeholder.m_SeriesInfo.m_strSeriesUID;
        placeholder.m_StudyInfo.m_StudyDateTime = USysTimer::CurrentDateTime();
        placeholder.m_SeriesInfo.m_SeriesDateTime = placeholder.m_StudyInfo.m_StudyDateTime;
        placeholder.ConvertTimeToInt();
        if (archive->SavePatientInfo(placeholder, nullptr, UDefaultInfoHandlerStartegy::m_pStrategy))
            archive->GetPatientSeriesList(patient_index, list);
    }
    return archive->DeleteExamList(list, true, nullptr);
}
