#include "UExamModePersist.h"

#include "ExamModeFieldDefs.h"
#include "UException.h"
#include "UExamModeTables.h"

namespace
{
std::int32_t g_nInsertId = -1;
std::int32_t g_nUpdateId = -1;
const UExamModePersist::Data kSample{};
}  // namespace

const UPersistFieldDef UExamModePersist::s_FieldDef[6] = {
    ExamModeField(&g_ExamModeTableDef, "ExamModeID", kSample, kSample.GUID, DB_GUID),
    ExamModeField(&g_ExamModeTableDef, "AppField", kSample, kSample.AppField, DB_GUID),
    ExamModeField(&g_ExamModeTableDef, "ExamModeType", kSample, kSample.nType, DB_INT),
    ExamModeField(&g_ExamModeTableDef, "Caption", kSample, kSample.strCaption, DB_STRING),
    ExamModeField(&g_ExamModeTableDef, "CaptionAbbr", kSample, kSample.strCaptionAbbr, DB_STRING),
    ExamModeField(&g_ExamModeTableDef, "SourceExamMode", kSample, kSample.strSourceExamMode, DB_STRING),
};

UExamModePersist::UExamModePersist(ExamModeType n_type) : UPersistObject(s_FieldDef, 6, &m_Data)
{
    m_Data.GUID = UGUID();
    m_Data.AppField = UGUID();
    m_Data.nType = n_type;
    SetStmtID(&g_nInsertId, &g_nUpdateId);
}

UExamModePersist::UExamModePersist(const UExamModePersist& other) : UPersistObject(other), m_Data(other.m_Data)
{
    SetBufferData(&m_Data);
}

UExamModePersist& UExamModePersist::operator=(const UExamModePersist& other)
{
    if (this != &other)
    {
        UPersistObject::operator=(other);
        SetBufferData(&m_Data);
        m_Data = other.m_Data;
    }
    return *this;
}

UExamModePersist::~UExamModePersist() = default;

UPersistObject* UExamModePersist::Clone() const
{
    return new UExamModePersist(*this);
}

void UExamModePersist::SetData(const UGUID& guid, const UGUID& app_field, const std::string& str_caption,
                               const std::string& str_abbr, const std::string& str_source)
{
    m_Data.GUID = guid;
    m_Data.AppField = app_field;
    m_Data.strCaption = str_caption;
    m_Data.strCaptionAbbr = str_abbr;
    m_Data.strSourceExamMode = str_source;
}

void UExamModePersist::SetData(const char* sz_name, const char* sz_app_field, const std::string& str_caption,
                               const std::string& str_abbr)
{
    // Only a standard exam mode is named after a built-in one.
    const std::int32_t m_nType = m_Data.nType;
    ZUF_ASSERT(STANDARD == m_nType);
    SetData(GenerateStdGUID(sz_name), GenerateStdGUID(sz_app_field), str_caption, str_abbr,
            sz_name != nullptr ? sz_name : "");
}
