#pragma once

#include "BriskBaseExport.h"
#include "UTableDef.h"

// The five tables of the exam-mode service's database. Identifiers are TEXT
// columns holding the 36-character text form.
BRISK_BASE_EXPORT extern const UTableDef g_AppFieldTableDef;       // ApplicationField
BRISK_BASE_EXPORT extern const UTableDef g_ProbeTableDef;          // Probe
BRISK_BASE_EXPORT extern const UTableDef g_ExamModeTableDef;       // ExamModeCustomLib
BRISK_BASE_EXPORT extern const UTableDef g_ImageParameterTableDef; // ImageParameterLib
BRISK_BASE_EXPORT extern const UTableDef g_ExamMode2ProbeTableDef; // ExamMode2ProbeXref
