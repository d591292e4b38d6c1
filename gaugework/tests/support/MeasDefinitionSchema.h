#pragma once

// Creates every table of the measurement definition database in an empty
// database, with the column types SQLite gives the definition rows. Used by
// the programs that make a definition database of their own (benchmarks,
// fuzz programs).

#include "UDBManage.h"
#include "UMeasDefTables.h"
#include "UTableDef.h"

#include <cstdint>
#include <string>

namespace meas_schema
{
inline const char* TypeWord(DB_DATA_TYPE t)
{
    return t == DB_INT || t == DB_BOOL ? "INTEGER" : (t == DB_FLOAT || t == DB_DOUBLE ? "REAL" : "TEXT");
}

inline void CreateDefinitionTables(UDBManage* db)
{
    for (const UTableDef* t : UMeasDefTables::AllTableDefs())
    {
        std::string sql = std::string("CREATE TABLE ") + t->szTableFullName + "(";
        for (int32_t i = 0; i < t->nFieldNum; ++i)
            sql += std::string(i ? "," : "") + t->pTableFieldDef[i].m_FieldName + " " +
                   TypeWord(t->pTableFieldDef[i].m_tFieldType);
        db->ExecDML((sql + ");").c_str());
    }
}
} // namespace meas_schema
