#pragma once

#include "GaugeworkExport.h"
#include "UMeasDefStructApp.h"
#include "UPersistDAGEdge.h"

#include <cstdint>
#include <string>

// Edge of a package to one of its studies (Pack2StudyEdge): the image view
// type the study serves.
class GAUGEWORK_EXPORT UMeasPack2StudyEdge : public UPersistDAGEdge
{
public:
    UMeasPack2StudyEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child, int32_t n_image_type = 0);
    UMeasPack2StudyEdge(const UMeasPack2StudyEdge& other) = default;
    int32_t GetImageType() const { return m_nImageType; }
    void SetImageType(int32_t n_type);

private:
    int32_t m_nImageType;
};

// Edge of a measure operation to a result item (MeasResult).
class GAUGEWORK_EXPORT UMeasResultEdge : public UPersistDAGEdge
{
public:
    UMeasResultEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child);
    UMeasResultEdge(const UMeasResultEdge& other) = default;
    int32_t GetOutputType() const { return m_nOutputType; }
    bool IsDisplay() const { return m_nIsDisplay != 0; }
    bool IsRptDisplay() const { return m_nRptDisplay != 0; }
    void Set(const UMeasDefStructApp::MeasResult& result);

private:
    int32_t m_nOutputType;
    int32_t m_nIsDisplay;
    int32_t m_nRptDisplay;
};

// Edge of a calculation item to an item its formula refers to (CalcRef):
// one formula variable.
class GAUGEWORK_EXPORT UCalcRefEdge : public UPersistDAGEdge
{
public:
    UCalcRefEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child);
    UCalcRefEdge(const UCalcRefEdge& other) = default;
    // The variable name is cut to 31 characters.
    void Set(const UMeasDefStructApp::FormulaRefItem& ref);
    // The variable (named apart from the persistent object's own Get, the
    // read of a stored row).
    UMeasDefStructApp::FormulaRefItem GetRefItem() const;

private:
    int32_t m_nUnit;
    float m_fHighLimit;
    float m_fLowLimit;
    std::string m_strVarName;
};
