/*
 * Ties the three Probe columns to a record whose base works on the address of m_Data. Copies
 * therefore reset that address to their own member.
 */
#include "UProbePersist.h"

#include "ExamModeFieldDefs.h"
#include "UExamModeTables.h"

namespace
{
std::int32_t g_nInsertId = -1;
std::int32_t g_nUpdateId = -1;
// Defined before s_FieldDef because the field definitions are built from it.
const UProbePersist::Data kSample{};
}  // namespace

const UPersistFieldDef UProbePersist::s_FieldDef[3] = {
    ExamModeField(&g_ProbeTableDef, "ProbeIndex", kSample, kSample.nIndex, DB_INT),
    ExamModeField(&g_ProbeTableDef, "Caption", kSample, kSample.strCaption, DB_STRING),
    ExamModeField(&g_ProbeTableDef, "DefaultExamMode", kSample, kSample.DefaultExamMode, DB_GUID),
};

UProbePersist::UProbePersist() : UPersistObject(s_FieldDef, 3, &m_Data)
{
    m_Data.DefaultExamMode = UGUID();
    SetStmtID(&g_nInsertId, &g_nUpdateId);
}

UProbePersist::UProbePersist(const UProbePersist& other) : UPersistObject(other), m_Data(other.m_Data)
{
    SetBufferData(&m_Data);
}

// Delegating sets up the base and the statement ids; the identifier drawn there is then replaced,
// possibly by null, as the service's AddProbe does.
UProbePersist::UProbePersist(std::int32_t n_index, const std::string& str_caption, const UGUID& default_exam_mode)
    : UProbePersist()
{
    m_Data.nIndex = n_index;
    m_Data.strCaption = str_caption;
    m_Data.DefaultExamMode = default_exam_mode;
}

UProbePersist& UProbePersist::operator=(const UProbePersist& other)
{
    if (this != &other)
    {
        UPersistObject::operator=(other);
        // Keeps the base on this object's buffer after the base assignment.
        SetBufferData(&m_Data);
        m_Data = other.m_Data;
    }
    return *this;
}

UProbePersist::~UProbePersist() = default;

UPersistObject* UProbePersist::Clone() const
{
    return new UProbePersist(*this);
}
