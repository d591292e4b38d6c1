// The decoders of the host's built-in OB table blocks and the table library
// over them: nothing crashes or reads past the block, and what is decoded
// holds together (see ObTableBlockFuzz.h). The program makes a definition
// database that knows the items the seed blocks name, once.

#include "FuzzQuietAsserts.h"
#include "ObTableBlockFuzz.h"

#include "../tests/support/MeasDefinitionSchema.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDBManage.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefManagerEx.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// A package, a study and an op holding the four biometry items.
void MakeDefinitions(const std::string& str_path)
{
    std::remove(str_path.c_str());
    UDBSession session(str_path.c_str());
    UDBManage* db = session.GetDBManage();
    meas_schema::CreateDefinitionTables(db);
    db->ExecDML("INSERT INTO DAGNodeType VALUES(1001,1,'');"
                "INSERT INTO MeasDAG VALUES(-1,1001);"
                "INSERT INTO MeasPackageStd(PackId,UniqueName,Params) VALUES(1001,'OB','');"
                "INSERT INTO DAGNodeType VALUES(2001,10,'');"
                "INSERT INTO MeasDAG VALUES(1001,2001);"
                "INSERT INTO MeasStudyStd(Id,UniqueName,Params) VALUES(2001,'OB.Study','');"
                "INSERT INTO Pack2StudyEdge VALUES(1001,2001,0);"
                "INSERT INTO DAGNodeType VALUES(3001,30,'');"
                "INSERT INTO MeasDAG VALUES(2001,3001);"
                "INSERT INTO MeasOpStd(Id,UniqueName,Params) VALUES(3001,'OB.MOP.Biometry','');");
    const char* arr_items[] = {"OB.BPD", "OB.HC", "OB.AC", "OB.FL"};
    for (int i = 0; i < 4; ++i)
    {
        const std::string s_id = std::to_string(9101 + i);
        db->ExecDML(("INSERT INTO DAGNodeType VALUES(" + s_id + ",20,'');" + "INSERT INTO MeasDAG VALUES(3001," +
                     s_id + ");" + "INSERT INTO MeasItemStd(Id,UniqueName,Unit,Params) VALUES(" + s_id + ",'" +
                     arr_items[i] + "',3002,'');" + "INSERT INTO MeasResult VALUES(3001," + s_id + "," +
                     std::to_string(i) + ",1,1);")
                        .c_str());
    }
}

bool SetUp()
{
    fuzz_quiet::SilenceAsserts();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    const std::string str_db = "/tmp/ob_block_fuzz_" + std::to_string(getpid()) + ".db";
    MakeDefinitions(str_db);
    const std::string str_ini = str_db + ".ini";
    std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
    UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    if (UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("OB.BPD") <= 0)
    {
        std::fprintf(stderr, "the fuzz program's definitions do not load\n");
        std::abort();
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_ready = SetUp();
    (void)s_ready;
    ob_block_fuzz::CheckOneInput(data, size);
    return 0;
}
