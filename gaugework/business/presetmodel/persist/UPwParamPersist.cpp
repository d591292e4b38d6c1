#include "UPwParamPersist.h"

#include "UPWAutoTraceParameterData.h"
#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
constexpr const char* kSwitchNames[UPwParamPersist::s_nColumnSwitchNum] = {
    "PS", "ED", "MD", "TAMAX", "PPG", "MPG", "VTI", "PI", "RI", "SD",
    "DS", "AT", "DT", "TAMEAN", "MMPG", "HR", "PV", "VolFlow", "VolFlowTAMEAN"};

// The exam mode column is declared without a type (the identifier's storage
// type), the switches INTEGER.
constexpr auto MakeColumns()
{
    struct Cols
    {
        UTableFieldDef a[1 + UPwParamPersist::s_nColumnSwitchNum];
    } cols{};
    cols.a[0] = PresetColumn("ExamModeId", DB_GUID);
    for (int i = 0; i < UPwParamPersist::s_nColumnSwitchNum; ++i)
        cols.a[1 + i] = PresetColumn(kSwitchNames[i], DB_BOOL);
    return cols;
}
constexpr auto kCols = MakeColumns();
const UTableDef kTable = PresetTable("Exam2PwParam", kCols.a, 1 + UPwParamPersist::s_nColumnSwitchNum);

using D = UPwParamPersist::Data;

struct FieldTable
{
    UPersistFieldDef a[1 + UPwParamPersist::s_nColumnSwitchNum];
};
FieldTable MakeFields()
{
    FieldTable t;
    t.a[0] = PresetField(&kTable, "ExamModeId", offsetof(D, guidExamMode), DB_GUID);
    for (int i = 0; i < UPwParamPersist::s_nColumnSwitchNum; ++i)
        t.a[1 + i] = PresetField(&kTable, kSwitchNames[i], offsetof(D, aSwitch) + i, DB_BOOL);
    return t;
}
const FieldTable kFields = MakeFields();
} // namespace

const UPersistFieldDef UPwParamPersist::s_ExamModeToPwParamTableFieldDef[1 + s_nColumnSwitchNum] = {
    kFields.a[0],  kFields.a[1],  kFields.a[2],  kFields.a[3],  kFields.a[4],  kFields.a[5],  kFields.a[6],
    kFields.a[7],  kFields.a[8],  kFields.a[9],  kFields.a[10], kFields.a[11], kFields.a[12], kFields.a[13],
    kFields.a[14], kFields.a[15], kFields.a[16], kFields.a[17], kFields.a[18], kFields.a[19],
};

const UTableDef* UPwParamPersist::TableDef() { return &kTable; }

UPwParamPersist::UPwParamPersist() : UPersistObject(s_ExamModeToPwParamTableFieldDef, 1 + s_nColumnSwitchNum, &m_Data)
{
}

UPwParamPersist::UPwParamPersist(const UPwParamPersist& other) : UPwParamPersist() { *this = other; }

UPwParamPersist& UPwParamPersist::operator=(const UPwParamPersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UPwParamPersist::~UPwParamPersist() = default;

void UPwParamPersist::CopyTo(UPWAutoTraceParameterData& data) const
{
    data.mExamMode = m_Data.guidExamMode;
    for (int i = 0; i < s_nSwitchNum; ++i)
        data.m_aSwitch[i] = m_Data.aSwitch[i] ? 1 : 0;
}

void UPwParamPersist::CopyFrom(const UPWAutoTraceParameterData& data)
{
    m_Data.guidExamMode = data.mExamMode;
    for (int i = 0; i < s_nSwitchNum; ++i)
        m_Data.aSwitch[i] = data.m_aSwitch[i] != 0;
}
