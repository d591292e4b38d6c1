#include "UExamMode2Probe.h"

#include "DBGUID.h"
#include "ExamModeFieldDefs.h"
#include "UExamModeTables.h"

namespace
{
std::int32_t g_nInsertId = -1;
std::int32_t g_nUpdateId = -1;
const UExamMode2Probe::Data kSample{};
}  // namespace

const UPersistFieldDef UExamMode2Probe::s_FieldDef[3] = {
    ExamModeField(&g_ExamMode2ProbeTableDef, "ExamModeID", kSample, kSample.strExamModeID, DB_STRING),
    ExamModeField(&g_ExamMode2ProbeTableDef, "ProbeIndex", kSample, kSample.nProbeIndex, DB_INT),
    ExamModeField(&g_ExamMode2ProbeTableDef, "Position", kSample, kSample.nPosition, DB_INT),
};

UExamMode2Probe::UExamMode2Probe() : UPersistObject(s_FieldDef, 3, &m_Data)
{
    m_Data.strExamModeID = DBGUID().GetString(UGUID(0));
    SetStmtID(&g_nInsertId, &g_nUpdateId);
}

UExamMode2Probe::UExamMode2Probe(const UExamMode2Probe& other) : UPersistObject(other), m_Data(other.m_Data)
{
    SetBufferData(&m_Data);
}

UExamMode2Probe& UExamMode2Probe::operator=(const UExamMode2Probe& other)
{
    if (this != &other)
    {
        UPersistObject::operator=(other);
        SetBufferData(&m_Data);
        m_Data = other.m_Data;
    }
    return *this;
}

UExamMode2Probe::~UExamMode2Probe() = default;

UPersistObject* UExamMode2Probe::Clone() const
{
    return new UExamMode2Probe();
}

void UExamMode2Probe::SetData(const UGUID& exam_mode, std::int32_t n_probe, std::int32_t n_position)
{
    m_Data.strExamModeID = DBGUID().GetString(exam_mode);
    m_Data.nProbeIndex = n_probe;
    m_Data.nPosition = n_position;
}

UGUID UExamMode2Probe::GetExamModeID() const
{
    return DBGUID().GetGUID(m_Data.strExamModeID);
}

bool UExamMode2Probe::operator<(const UExamMode2Probe& other) const
{
    if (m_Data.nProbeIndex != other.m_Data.nProbeIndex)
        return m_Data.nProbeIndex < other.m_Data.nProbeIndex;
    return m_Data.nPosition < other.m_Data.nPosition;
}
