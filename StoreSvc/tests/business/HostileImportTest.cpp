#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UExamFilesInfo.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
// The database and temporary folders lie four levels below the root, so
// that a name climbing out of them still lands inside the root, where the
// walk finds it.
class HostileImportTest : public ::testing::Test
{
protected:
    HostileImportTest()
        : m_Base(m_Root / "l1/l2/l3/l4"), m_Db(m_Base + "/db"), m_Temp(m_Base + "/temp"), m_Config(m_Db, m_Temp)
    {
        std::filesystem::create_directories(m_Db);
    }

    // Every file below the root that lies outside the database folder.
    std::vector<std::string> FilesOutsideTheDatabase()
    {
        std::vector<std::string> outside;
        for (const std::string& file : FilesBelow(m_Root.Path()))
            if (file.rfind("l1/l2/l3/l4/db/", 0) != 0)
                outside.push_back(file);
        return outside;
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedTempDir m_Root;
    std::string m_Base;
    std::string m_Db;
    std::string m_Temp;
    ScopedImportConfig m_Config;
    ScopedCaptureLog m_Log;
};

TEST_F(HostileImportTest, PathLikeIdentitiesWriteNothingOutsideTheDatabaseFolder)
{
    UPatientArchives archive(m_Db.c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    for (const char* name : {"hostile_ids.dcm", "hostile_ids_rooted.dcm"})
    {
        SCOPED_TRACE(name);
        UExamFilesInfo record;
        ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path(name).c_str(), &record, &archive));
        char exam[256] = {};
        ASSERT_TRUE(archive.GetExamFullPath(record.m_nSeriesIndex, exam, sizeof(exam)));
        EXPECT_EQ(std::string(exam), m_Db + "/Patient" + std::to_string(record.m_nPatientIndex) + "/Exam" +
                                         std::to_string(record.m_nSeriesIndex));
    }
    UExamFilesInfo refused;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("hostile_sop.dcm").c_str(), &refused, &archive));

    EXPECT_EQ(FilesOutsideTheDatabase(), std::vector<std::string>());
    EXPECT_EQ(Sql(archive.GetDBFilePath(), "SELECT TAG_PatientID, TAG_Name FROM PatientTable ORDER BY 1;"),
              "../../../../pid/..|../../x/.. ..\n/hostile/pid|a/b /c\n");
    EXPECT_EQ(FilesBelow(m_Db + "/Patient1"),
              (std::vector<std::string>{"Exam1/1.2.826.0.1.3680043.10.543.9.1.DCM",
                                        "Exam1/1.2.826.0.1.3680043.10.543.9.1/0.jpg",
                                        "Exam1/1.2.826.0.1.3680043.10.543.9.1/BasicInfo.txt",
                                        "Exam1/1.2.826.0.1.3680043.10.543.9.1/DcmRegionPara.xml"}));
    EXPECT_FALSE(std::filesystem::exists("/hostile"));
}

// A database folder of 250 characters leaves no room for exam folders: the
// archive refuses it and the file fails with nothing written.
TEST_F(HostileImportTest, DatabaseFolderOf250CharactersFailsCleanly)
{
    std::string folder = m_Base + "/";
    folder += std::string(250 - folder.size(), 'd');
    ASSERT_EQ(folder.size(), 250u);
    UPatientArchives archive(folder.c_str(), true, nullptr);
    EXPECT_FALSE(archive.IsOpen());
    RecordingNotify notify;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path("rgb.dcm").c_str(), nullptr, &archive));
    EXPECT_EQ(notify.Steps(), (std::vector<int>{10, 20}));
    std::vector<std::string> lines;
    for (const CapturedLine& line : m_Log.LinesOf("velmora.StoreSvc"))
        lines.push_back(line.text);
    // The archive's want, with the open's words, and no verdict on the file.
    EXPECT_EQ(lines, (std::vector<std::string>{"StoreSvc-UArchiveToolForDcm::SaveDcm, the patient archive is not "
                                               "open: open the patient archive of " +
                                               folder + ": " + std::strerror(ENAMETOOLONG)}));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(FilesBelow(m_Root.Path()), std::vector<std::string>());
}

// A database folder that holds exam folders, but whose exam folders leave no
// room for a per-image folder: the image fails, nothing lands elsewhere.
TEST_F(HostileImportTest, ImageFolderPastThePathBufferFailsTheImage)
{
    std::string folder = m_Base + "/";
    folder += std::string(220 - folder.size(), 'e');
    UPatientArchives archive(folder.c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    RecordingNotify notify;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path("rgb.dcm").c_str(), nullptr, &archive));
    EXPECT_EQ(notify.Steps(), kKnownFileSteps);
    bool logged = false;
    for (const CapturedLine& line : m_Log.LinesOf("velmora.StoreSvc"))
        logged = logged || line.text.rfind("StoreSvc-UArchiveToolForDcm::SaveImg, fail to create folder ", 0) == 0;
    EXPECT_TRUE(logged);
    for (const std::string& file : FilesBelow(m_Root.Path()))
        EXPECT_EQ(file.rfind("l1/l2/l3/l4/" + std::string(220 - m_Base.size() - 1, 'e') + "/PatientArchive.db", 0), 0u)
            << file;
}
} // namespace
