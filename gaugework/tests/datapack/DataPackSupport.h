#pragma once

// The report data pack over the template walk's fixture: a live store made
// through the store's interface, a recording observer, and the location of
// the store's temporary copy in the configuration.

#include "CaptureLogOutput.h"
#include "ReportWalkSupport.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UMeasReportDataPackImpl.h"

#include <fstream>
#include <memory>
#include <string>

namespace datapack_test
{
constexpr const char* kStartMarker = "id=0 parent=0 kind=-1 node=-1 level=-1 caption=\"\" StartNode=\"yes\"\n";
constexpr const char* kEndMarker = "id=0 parent=0 kind=-1 node=-1 level=-1 caption=\"\" EndNode=\"yes\"\n";

class DataPackFixture : public report_walk_test::ReportWalkFixture
{
protected:
    void SetUp() override
    {
        ReportWalkFixture::SetUp();
        m_strCopy = m_folder.File("meas-copy.db");
        BindConfig(m_strCopy.c_str());
    }

    // The configuration with the copy's location, or without the key.
    void BindConfig(const char* sz_copy)
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << m_strDb << "\nCAPSULE=" << m_folder.File("capsule") << "\n";
        if (sz_copy != nullptr)
            out << "MeasDBTempCopyPath=" << sz_copy << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }

    // Builds the report of the open manager and returns what the program
    // got; the pack is deleted at the end, which waits for its walk.
    std::string Build()
    {
        auto p_pack = std::make_unique<UMeasReportDataPackImpl>(m_pManager.get());
        p_pack->BuildReportData();
        p_pack.reset();
        return m_pObserver->Stream();
    }

    // Every row of every table, as sqlite3 prints them.
    static std::string AllRows(const std::string& str_file)
    {
        const CliResult tables =
            RunSqliteCli(str_file, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;");
        EXPECT_EQ(tables.status, 0) << tables.output;
        std::string str_rows;
        std::string str_name;
        for (char c : tables.output)
        {
            if (c != '\n')
            {
                str_name += c;
                continue;
            }
            const CliResult rows = RunSqliteCli(str_file, "SELECT * FROM \"" + str_name + "\" ORDER BY 1;");
            str_rows += "[" + str_name + "]\n" + rows.output;
            str_name.clear();
        }
        return str_rows;
    }

    std::string m_strCopy;
};
} // namespace datapack_test
