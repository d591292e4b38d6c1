#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UPersistFieldDef;
struct UTableDef;
struct UTableFieldDef;

// The tables of the definition graph: one table per node kind (node type
// to table as the stored form fixes it), the map table MeasDAG, DAGNodeType,
// the three edge tables and the records beside the graph. The definitions
// are constant data built once.
class GAUGEWORK_EXPORT UMeasDefTables
{
public:
    // Node tables; null / 0 for a node type without a table (11, unknown).
    static const UTableDef* NodeTableDef(int32_t n_type);
    static const UPersistFieldDef* NodeFieldDefs(int32_t n_type);
    static int32_t NodeFieldNum(int32_t n_type);
    static const char* NodeIdColumn(int32_t n_type);
    // The parameter numbers that the node type's table keeps in columns of
    // their own.
    static const std::vector<int32_t>& NodeParamColumns(int32_t n_type);

    static const UTableDef* DAGTableDef();      // MeasDAG (ParentId, ChildId)
    static const UTableDef* NodeTypeTableDef(); // DAGNodeType (Id, Type, Guid)
    static const UTableDef* Pack2StudyEdgeTableDef();
    static const UTableDef* MeasResultTableDef();
    static const UTableDef* CalcRefTableDef();

    // Every table of the definition database, node tables first.
    static std::vector<const UTableDef*> AllTableDefs();
};
