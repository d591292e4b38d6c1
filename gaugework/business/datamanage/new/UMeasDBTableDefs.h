#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

struct UTableDef;

// The ten tables of a measurement store. Their column texts, types and index
// lists are the store file's format: stores written by earlier releases are
// read with them, so nothing here may change. Every table carries the
// definition version s_nTableVersion; the store as a whole carries
// s_nDataVersion as its user version.
class GAUGEWORK_EXPORT UMeasDBTableDefs
{
public:
    static constexpr std::int32_t s_nTableVersion = 10000;
    static constexpr std::int32_t s_nDataVersion = 10020;

    static const UTableDef* MeasData();
    static const UTableDef* ControllerRelative();
    static const UTableDef* SpecialData();
    static const UTableDef* MeasTypeDef();
    static const UTableDef* MeasMethodInfo();
    static const UTableDef* FormulaInfo();
    static const UTableDef* AssignData();
    static const UTableDef* RptTemplateData();
    static const UTableDef* MeasAnalysis();
    static const UTableDef* ElasSpecialRptData();

    // Every table in the order a store registers and creates them.
    static const std::vector<const UTableDef*>& AllTables();
};
