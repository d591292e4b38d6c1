#pragma once

// Codes the measurement store keeps in its columns or takes as arguments.
// Their values are stored: never renumber them.

#include <cstdint>

// Index of a stored value ("MeasSequence"): 0 and up for measured values,
// the negative final-value indices of UMeasDBIndex, -8 for "any".
using UDataIndex = std::int32_t;

// The final-value indices of the older numbering, and the "none" index.
enum UMeasDBIndex : std::int32_t
{
    MEAS_DB_INDEX_LATEST = -2,
    MEAS_DB_INDEX_AVERAGE = -1,
    MEAS_DB_INDEX_MAX = -7,
    MEAS_DB_INDEX_MIN = -6,
    MEAS_DB_INDEX_ANY = -8,
    // Asks a save record to leave the store as it is.
    MEAS_DB_INDEX_KEEP = -4,
    // The older numbering's "no method", taken without a report.
    MEAS_DB_INDEX_NO_METHOD = -9
};

// Kind of a formula stored in "FormulaInfo".
using UMeasFormulaType = std::int32_t;

// Kind of an extra text in "SpecialData": 0 to 3 travel with a stored value
// (the value entry kinds 5, 13, 15 and 16 of a save record), 4 and 5 live on
// their own.
enum UMeasAppendInfo : std::int32_t
{
    MEAS_APPEND_INFO_0 = 0,
    MEAS_APPEND_INFO_1 = 1,
    MEAS_APPEND_INFO_2 = 2,
    MEAS_APPEND_INFO_3 = 3,
    MEAS_APPEND_INFO_4 = 4,
    MEAS_APPEND_INFO_5 = 5
};

// "PictureType" of "RptTemplateData".
enum URptTemplateDataType : std::int32_t
{
    RPT_TEMPLATE_ULTRA_PICTURE = 1,
    RPT_TEMPLATE_DIAGNOSE = 2,
    RPT_TEMPLATE_ANATOMY_PICTURE = 3
};

// "Category" of "ElasSpecialRptData": the elastography report kind.
enum ElasReportDataType : std::int32_t
{
    ELAS_REPORT_LST = 0,
    ELAS_REPORT_LSM = 1,
    ELAS_REPORT_STQ = 2,
    ELAS_REPORT_STEQ = 3,
    ELAS_REPORT_TSM = 4
};
