#pragma once

// The definition database of the benchmarks: 20 packages, 10 studies each,
// 20 measure ops per study, 4 items per op (20,220 nodes), every node with
// the unique name "N<id>", in a temporary file made once per program.

#include "MeasDefinitionSchema.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDBManage.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace meas_bench
{
constexpr int kPacks = 20;
constexpr int kStudies = 10;
constexpr int kOps = 20;
constexpr int kItems = 4;
constexpr int kNodes = kPacks * (1 + kStudies * (1 + kOps * (1 + kItems)));

// A new name for a temporary file, from a template ending in "XXXXXX";
// nothing is there under it yet.
inline std::string NewTempPath(std::string str_template)
{
    const int fd = mkstemp(str_template.data());
    if (fd >= 0)
        close(fd);
    std::remove(str_template.c_str());
    return str_template;
}

// A definition database file with the graph above, made once.
class GraphFile
{
public:
    GraphFile()
    {
        m_path = NewTempPath("/tmp/measdagbenchXXXXXX");
        UDBSession session(m_path.c_str());
        UDBManage* db = session.GetDBManage();
        meas_schema::CreateDefinitionTables(db);
        // The table of the user's method and unit choices, which every
        // item load consults, is in every preset file: empty here.
        db->ExecDML("CREATE TABLE MeasItemMethod (MeasId INTEGER, Method INTEGER, UnitType INTEGER);");
        db->ExecDML("CREATE INDEX MeasDAG_Parent ON MeasDAG(ParentId);"
                    "CREATE INDEX MeasDAG_Child ON MeasDAG(ChildId);"
                    "CREATE INDEX DAGNodeType_Id ON DAGNodeType(Id);"
                    "CREATE UNIQUE INDEX MeasPackageStd_Id ON MeasPackageStd(PackId);"
                    "CREATE UNIQUE INDEX MeasStudyStd_Id ON MeasStudyStd(Id);"
                    "CREATE UNIQUE INDEX MeasOpStd_Id ON MeasOpStd(Id);"
                    "CREATE UNIQUE INDEX MeasItemStd_Id ON MeasItemStd(Id);"
                    "CREATE INDEX MeasResult_Edge ON MeasResult(ParentId, ChildId);"
                    "CREATE INDEX Pack2StudyEdge_Edge ON Pack2StudyEdge(ParentId, ChildId);");
        db->ExecDML("BEGIN;");
        int32_t next = 1100000;
        auto add = [&](int32_t parent, int32_t type, const char* table, const char* id_col) {
            const int32_t id = ++next;
            const std::string s_id = std::to_string(id);
            db->ExecDML(("INSERT INTO MeasDAG VALUES(" + std::to_string(parent) + "," + s_id + ");").c_str());
            db->ExecDML(("INSERT INTO DAGNodeType VALUES(" + s_id + "," + std::to_string(type) + ",'');").c_str());
            db->ExecDML((std::string("INSERT INTO ") + table + "(" + id_col + ",UniqueName,Params) VALUES(" + s_id +
                         ",'N" + s_id + "','1=0;2=1');")
                            .c_str());
            return id;
        };
        for (int p = 0; p < kPacks; ++p)
        {
            const int32_t pack = add(-1, 1, "MeasPackageStd", "PackId");
            for (int s = 0; s < kStudies; ++s)
            {
                const int32_t study = add(pack, 10, "MeasStudyStd", "Id");
                db->ExecDML(("INSERT INTO Pack2StudyEdge VALUES(" + std::to_string(pack) + "," + std::to_string(study) +
                             "," + std::to_string(s) + ");")
                                .c_str());
                for (int o = 0; o < kOps; ++o)
                {
                    const int32_t op = add(study, 30, "MeasOpStd", "Id");
                    for (int i = 0; i < kItems; ++i)
                    {
                        const int32_t item = add(op, 20, "MeasItemStd", "Id");
                        db->ExecDML(("INSERT INTO MeasResult VALUES(" + std::to_string(op) + "," +
                                     std::to_string(item) + "," + std::to_string(i) + ",1,1);")
                                        .c_str());
                    }
                }
            }
        }
        db->ExecDML("COMMIT;");
    }
    ~GraphFile()
    {
        std::remove(m_path.c_str());
        // The configuration that names the file, when a benchmark bound one.
        std::remove((m_path + ".ini").c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline const GraphFile& File()
{
    static const GraphFile s_file;
    return s_file;
}

// Makes this thread the main task and names the file as the definition
// database of envconfig.ini, so the definition manager loads it.
inline void BindManagerToFile()
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    const std::string ini = File().Path() + ".ini";
    std::ofstream(ini) << "[CONFIG]\nMeasDefinitionDB=" << File().Path() << "\n";
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
}
} // namespace meas_bench
