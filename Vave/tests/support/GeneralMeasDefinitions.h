#pragma once

// A measurement definition database for the tests of the measurement
// column: the measurement package's definition graph (its fixture script)
// with the two general measurements the column starts, Distance (3711)
// and Area Ellipse (3712), made with the sqlite3 shell.

#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vave_test
{
// With `results`, each measurement with its one result item, which the
// table lists: the distance (output 15) in millimetres (unit 3002), the
// area (output 10) in square millimetres (unit 2003). Without them a test
// hands the column the results it shows.
inline void MakeGeneralDefinitions(const std::string& db, const std::string& graphScript, bool results)
{
    std::ifstream in(graphScript);
    std::stringstream graph;
    graph << in.rdbuf();
    ASSERT_FALSE(graph.str().empty()) << graphScript;
    std::string sql = "BEGIN;\n";
    sql += graph.str();
    sql += "INSERT INTO DAGNodeType VALUES(3711,30,'');\n"
           "INSERT INTO MeasDAG VALUES(2001,3711);\n"
           "INSERT INTO MeasOpStd VALUES(3711,'Distance','GEN','B.MOPID.GEN.Distance',-1,-1,1,1,0,'1=0');\n"
           "INSERT INTO DAGNodeType VALUES(3712,30,'');\n"
           "INSERT INTO MeasDAG VALUES(2001,3712);\n"
           "INSERT INTO MeasOpStd VALUES(3712,'Area','GEN','B.MOPID.GEN.AreaEllipse',-1,-1,5,5,0,'1=0');\n";
    if (results)
        sql += "INSERT INTO DAGNodeType VALUES(6711,20,'');\n"
               "INSERT INTO MeasDAG VALUES(3711,6711);\n"
               "INSERT INTO MeasItemStd VALUES(6711,'Dist','GEN','B.MIID.GEN.Distance',0,0,3002,0,0.0,1000.0,'');\n"
               "INSERT INTO MeasResult VALUES(3711,6711,15,1,1);\n"
               "INSERT INTO DAGNodeType VALUES(6712,20,'');\n"
               "INSERT INTO MeasDAG VALUES(3712,6712);\n"
               "INSERT INTO MeasItemStd VALUES(6712,'Area','GEN','B.MIID.GEN.AreaEllipse',0,0,2003,0,0.0,100000.0,'');\n"
               "INSERT INTO MeasResult VALUES(3712,6712,10,1,1);\n";
    sql += "COMMIT;\n";
    const CliResult made = RunSqliteCli(db, sql);
    ASSERT_EQ(made.status, 0) << made.output;
}
} // namespace vave_test
