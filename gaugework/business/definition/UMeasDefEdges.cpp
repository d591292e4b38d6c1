/*
 * Gives three kinds of parent-child edge their own stored columns. Each constructor hands the base
 * a static array of field definitions with a column's table, name and byte offset in the edge
 * object, which lets the base reach the members without knowing the class. Setters fill the
 * members and mark the edge changed, while GetRefItem goes the other way and rebuilds a formula
 * variable from the edge and its target. The count passed beside each array has to equal the
 * array's length.
 */
#include "UMeasDefEdges.h"

#include "UMeasDAGNode.h"
#include "UMeasDefTables.h"
#include "UPersistFieldDef.h"

#include <cstddef>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// The definitions come from a lambda because they are needed as a base argument, before the edge's
// own members exist. Its static array is built on the first construction and shared by later
// edges, so the pointer given to the base stays valid.
UMeasPack2StudyEdge::UMeasPack2StudyEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child, int32_t n_image_type)
    : UPersistDAGEdge(p_parent, p_child,
                      []() {
                          static const UPersistFieldDef s_defs[] = {
                              UPersistFieldDef(UMeasDefTables::Pack2StudyEdgeTableDef(), "ImageType",
                                               offsetof(UMeasPack2StudyEdge, m_nImageType), DB_INT, true, true, -1,
                                               false, "main"),
                          };
                          return static_cast<const UPersistFieldDef*>(s_defs);
                      }(),
                      1, "ParentId", "ChildId"),
      m_nImageType(n_image_type)
{
}

void UMeasPack2StudyEdge::SetImageType(int32_t n_type)
{
    m_nImageType = n_type;
    SetDataChanged(true);
    // The parent is flagged too, which the other setters here do not do; an edge without a parent
    // skips this.
    if (GetParentData() != nullptr)
        GetParentData()->SetChanged(true);
}

UMeasResultEdge::UMeasResultEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child)
    : UPersistDAGEdge(p_parent, p_child,
                      []() {
                          static const UPersistFieldDef s_defs[] = {
                              UPersistFieldDef(UMeasDefTables::MeasResultTableDef(), "OutputType",
                                               offsetof(UMeasResultEdge, m_nOutputType), DB_INT, true, true, -1, false,
                                               "main"),
                              UPersistFieldDef(UMeasDefTables::MeasResultTableDef(), "IsDisplay",
                                               offsetof(UMeasResultEdge, m_nIsDisplay), DB_INT, true, true, -1, false,
                                               "main"),
                              UPersistFieldDef(UMeasDefTables::MeasResultTableDef(), "RptDisplay",
                                               offsetof(UMeasResultEdge, m_nRptDisplay), DB_INT, true, true, -1, false,
                                               "main"),
                          };
                          return static_cast<const UPersistFieldDef*>(s_defs);
                      }(),
                      3, "ParentId", "ChildId"),
      m_nOutputType(255), m_nIsDisplay(1), m_nRptDisplay(1)
{
}

void UMeasResultEdge::Set(const UMeasDefStructApp::MeasResult& result)
{
    m_nOutputType = result.nOutputType;
    // Flags are stored as 0 or 1 in int32_t members because their columns are DB_INT and are
    // reached by offset; a bool member would have the wrong size.
    m_nIsDisplay = result.bDisplay ? 1 : 0;
    m_nRptDisplay = result.bRptDisplay ? 1 : 0;
    SetDataChanged(true);
}

UCalcRefEdge::UCalcRefEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child)
    : UPersistDAGEdge(p_parent, p_child,
                      []() {
                          // Matters on the first construction alone, when the static array below
                          // is filled from it.
                          const UTableDef* p_t = UMeasDefTables::CalcRefTableDef();
                          static const UPersistFieldDef s_defs[] = {
                              UPersistFieldDef(p_t, "Unit", offsetof(UCalcRefEdge, m_nUnit), DB_INT, true, true, -1,
                                               false, "main"),
                              UPersistFieldDef(p_t, "HighLimit", offsetof(UCalcRefEdge, m_fHighLimit), DB_FLOAT, true,
                                               true, -1, false, "main"),
                              UPersistFieldDef(p_t, "LowLimit", offsetof(UCalcRefEdge, m_fLowLimit), DB_FLOAT, true,
                                               true, -1, false, "main"),
                              UPersistFieldDef(p_t, "VarName", offsetof(UCalcRefEdge, m_strVarName), DB_STRING, true,
                                               true, -1, false, "main"),
                          };
                          return static_cast<const UPersistFieldDef*>(s_defs);
                      }(),
                      4, "ParentId", "ChildId"),
      m_nUnit(13000), m_fHighLimit(1e15f), m_fLowLimit(-1e15f)
{
}

void UCalcRefEdge::Set(const UMeasDefStructApp::FormulaRefItem& ref)
{
    m_nUnit = ref.eUnit;
    // Just the number of each limit is kept, next to a single unit. GetRefItem attaches that unit
    // to both limits, so they are expected in ref.eUnit.
    m_fHighLimit = ref.highLimit.fValue;
    m_fLowLimit = ref.lowLimit.fValue;
    m_strVarName = MeasBoundedText(ref.strVarName.c_str(), UMeasDefStructApp::FormulaRefItem::s_nMaxVarName);
    SetDataChanged(true);
}

UMeasDefStructApp::FormulaRefItem UCalcRefEdge::GetRefItem() const
{
    UMeasDefStructApp::FormulaRefItem ref;
    // Without target data the item id is -1, while unit, limits and variable name are still filled
    // in.
    ref.nItemId = GetData() != nullptr ? GetData()->GetNodeId() : -1;
    ref.eUnit = m_nUnit;
    ref.highLimit = UValueWithUnit(m_fHighLimit, m_nUnit);
    ref.lowLimit = UValueWithUnit(m_fLowLimit, m_nUnit);
    ref.strVarName = m_strVarName;
    return ref;
}
#pragma GCC diagnostic pop
