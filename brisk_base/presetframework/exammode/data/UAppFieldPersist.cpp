#include "UAppFieldPersist.h"

#include "DBGUID.h"
#include "ExamModeFieldDefs.h"
#include "UExamModeTables.h"

namespace
{
std::int32_t g_nInsertId = -1;
std::int32_t g_nUpdateId = -1;
const UAppFieldPersist::Data kSample{};
}  // namespace

const UPersistFieldDef UAppFieldPersist::s_FieldDef[2] = {
    ExamModeField(&g_AppFieldTableDef, "AppFieldId", kSample, kSample.strAppFieldId, DB_STRING),
    ExamModeField(&g_AppFieldTableDef, "Caption", kSample, kSample.strCaption, DB_STRING),
};

UAppFieldPersist::UAppFieldPersist() : UPersistObject(s_FieldDef, 2, &m_Data), m_GUID(0)
{
    SetStmtID(&g_nInsertId, &g_nUpdateId);
}

UAppFieldPersist::UAppFieldPersist(const UAppFieldPersist& other)
    : UPersistObject(other), m_Data(other.m_Data), m_GUID(other.m_GUID)
{
    SetBufferData(&m_Data);
}

UAppFieldPersist::UAppFieldPersist(const UGUID& guid, const std::string& str_caption) : UAppFieldPersist()
{
    m_GUID = guid;
    m_Data.strAppFieldId = DBGUID().GetString(guid);
    m_Data.strCaption = str_caption;
}

UAppFieldPersist& UAppFieldPersist::operator=(const UAppFieldPersist& other)
{
    if (this != &other)
    {
        UPersistObject::operator=(other);
        SetBufferData(&m_Data);
        m_Data = other.m_Data;
        m_GUID = other.m_GUID;
    }
    return *this;
}

UAppFieldPersist::~UAppFieldPersist() = default;

UPersistObject* UAppFieldPersist::Clone() const
{
    return new UAppFieldPersist(*this);
}

UGUID UAppFieldPersist::GetGUID() const
{
    return DBGUID().GetGUID(m_Data.strAppFieldId);
}
