#pragma once

// The value records of the elastography measurement export and of the
// elastography results a measurement hands on. Plain copyable records:
// every value starts at 0, every RLB index at -1, names and maps empty.
// Metrics are 0 E, 1 Cs, 2 G.

#include "UUnitConverter.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

// One metric of one shell: the metric and three quadruples of values.
struct UElasExportMetricGroup
{
    int32_t m_nMetricType = 0;
    float m_aValues[3][4] = {};
};
static_assert(sizeof(UElasExportMetricGroup) == 13 * 4, "thirteen 32-bit fields");

struct UElasExportShellGroup
{
    float m_fShellThickness = 0.0f;
    std::vector<UElasExportMetricGroup> m_vMetricGroup;
};

struct UElasMeasRegionData
{
    int32_t m_nChannel = 0;
    int32_t m_nElasType = -1;
    bool m_bHQE = false;
    std::string m_strMeasName;
    std::vector<UElasExportShellGroup> m_vShellGroup;
};

struct UEBaseData
{
    float m_fMax = 0.0f;
    float m_fMean = 0.0f;
    float m_fMin = 0.0f;
    float m_fSD = 0.0f;
    float m_fRLBIndex = -1.0f;
};

struct UEShellData
{
    float m_fA1Max = 0.0f;
    float m_fA1Mean = 0.0f;
    float m_fA1Min = 0.0f;
    float m_fA1SD = 0.0f;
    float m_fA1RLBIndex = -1.0f;
    float m_fShellMax = 0.0f;
    float m_fShellMean = 0.0f;
    float m_fShellMin = 0.0f;
    float m_fShellSD = 0.0f;
    float m_fShellRLBIndex = -1.0f;
    float m_fAShellMax = 0.0f;
    float m_fAShellMean = 0.0f;
    float m_fAShellMin = 0.0f;
    float m_fAShellSD = 0.0f;
    float m_fAShellRLBIndex = -1.0f;
};

struct UERBaseData
{
    float m_fA = 0.0f;
    float m_fARLBIndex = -1.0f;
    float m_fB = 0.0f;
    float m_fBRLBIndex = -1.0f;
    float m_fRatio = 0.0f;
};

struct UERShellData
{
    float m_fA1 = 0.0f;
    float m_fShell = 0.0f;
    float m_fA1RLBIndex = -1.0f;
    float m_fShellRLBIndex = -1.0f;
    float m_fShellA = 0.0f;
    float m_fA1B = 0.0f;
    float m_fShellB = 0.0f;
};

struct UEUnivData
{
    std::string m_strName;
    bool m_bHQE = false;
    UEBaseData m_aValue;
    // Shell offset in mm, ascending.
    std::map<float, UEShellData> m_mapShell;
};

struct UEUnivSTEData : UEUnivData
{
    int32_t m_nMetric = -1;
};

struct UERUnivData
{
    std::string m_strName;
    bool m_bHQE = false;
    UERBaseData m_aValue;
    std::map<float, UERShellData> m_mapShell;
};

struct UERUnivSTEData : UERUnivData
{
    int32_t m_nMetric = -1;
};

// A value with its unit.
struct UEValueUnit
{
    float m_fValue = 0.0f;
    int32_t m_eUnit = 0;
};

struct UDRMetricData
{
    float m_fD1 = 0.0f;
    float m_fD2 = 0.0f;
    float m_fD1D2 = 0.0f;
    float m_fD2D1 = 0.0f;
};

// Directional ratio.
struct UDRData
{
    std::string m_strName;
    bool m_bHQE = false;
    UEValueUnit m_d1Diam;
    UEValueUnit m_d2Diam;
    std::map<int32_t, UDRMetricData> m_mapMetric;
};

struct URACData
{
    std::string m_strName;
    bool m_bHQE = false;
    UEValueUnit m_sagDiam;
    UEValueUnit m_xsDiam;
    float m_fSagCs = 0.0f;
    float m_fXSCs = 0.0f;
    float m_fSagXS = 0.0f;
    float m_fRAC = 0.0f;
};

// One sample of a stiffness or shear-wave lesion.
struct UELesionSingleData
{
    float m_fDepth = 0.0f;
    UnitType m_eDepthUnit = 0;
    float m_fDiam = 0.0f;
    UnitType m_eDiamUnit = 0;
    // The size as text ("1.2x0.8") and its unit.
    std::string m_strDiam;
    UnitType m_eDiamTextUnit = 0;
    float m_fRLBIndex = -1.0f;
    bool m_bCalc = false;
    bool m_bHQE = false;
    std::map<int32_t, UEBaseData> m_mapMetric;
};

// Statistics of one value over the samples marked for calculation.
struct UELesionStatisSingleData
{
    std::string m_strName;
    float m_fMedian = 0.0f;
    float m_fIQR = 0.0f;
    // IQR over median, in percent.
    float m_fIQRMedian = 0.0f;
    float m_fAvg = 0.0f;
    float m_fStd = 0.0f;
    // Standard deviation over average, in percent.
    float m_fStdAvg = 0.0f;
};

// The statistics of the Mean, Max, Min and SD values, in this order.
struct UELesionStatisData
{
    UELesionStatisSingleData m_aMean;
    UELesionStatisSingleData m_aMax;
    UELesionStatisSingleData m_aMin;
    UELesionStatisSingleData m_aSD;
};

struct UELesionData
{
    std::string m_strName;
    // Samples by data number, ascending.
    std::map<int32_t, UELesionSingleData> m_mapPoint;
    std::map<int32_t, UELesionStatisData> m_mapStatis;
};
