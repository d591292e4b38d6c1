#include "UExamModeTables.h"

namespace
{
constexpr UTableFieldDef Column(const char* sz_name, DB_DATA_TYPE t_type)
{
    return UTableFieldDef{sz_name, t_type, false, 0, nullptr, 0.0f, false, false};
}

const UTableFieldDef kAppFieldColumns[] = {Column("AppFieldId", DB_STRING), Column("Caption", DB_STRING)};
const UTableFieldDef kProbeColumns[] = {Column("ProbeIndex", DB_INT), Column("Caption", DB_STRING),
                                        Column("DefaultExamMode", DB_STRING)};
const UTableFieldDef kExamModeColumns[] = {Column("ExamModeID", DB_STRING), Column("AppField", DB_STRING),
                                           Column("ExamModeType", DB_INT),  Column("Caption", DB_STRING),
                                           Column("CaptionAbbr", DB_STRING), Column("SourceExamMode", DB_STRING)};
const UTableFieldDef kImageParameterColumns[] = {
    Column("IPID", DB_STRING),      Column("IPType", DB_INT),           Column("IPCaption", DB_STRING),
    Column("IPStatus", DB_INT),     Column("ProbeIndex", DB_INT),       Column("ParentExamModeID", DB_STRING),
    Column("SourceExamModeID", DB_STRING)};
const UTableFieldDef kExamMode2ProbeColumns[] = {Column("ExamModeID", DB_STRING), Column("ProbeIndex", DB_INT),
                                                 Column("Position", DB_INT)};

template <std::size_t N>
constexpr UTableDef Table(const char* sz_name, const UTableFieldDef (&columns)[N])
{
    return UTableDef{sz_name, columns, static_cast<std::int32_t>(N), nullptr, 0, nullptr, nullptr, nullptr, 0,
                     nullptr, nullptr, nullptr, 0};
}
}  // namespace

const UTableDef g_AppFieldTableDef = Table("ApplicationField", kAppFieldColumns);
const UTableDef g_ProbeTableDef = Table("Probe", kProbeColumns);
const UTableDef g_ExamModeTableDef = Table("ExamModeCustomLib", kExamModeColumns);
const UTableDef g_ImageParameterTableDef = Table("ImageParameterLib", kImageParameterColumns);
const UTableDef g_ExamMode2ProbeTableDef = Table("ExamMode2ProbeXref", kExamMode2ProbeColumns);
