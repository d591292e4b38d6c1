// The archive's reads on the statements its connection keeps, inside and
// outside a read scope, against the same rows read by the sqlite3 program;
// what a scope's snapshot shows while another connection commits, and that
// a write inside a scope is committed when it returns.

#include "ArchiveTestSupport.h"
#include "FileTestSupport.h"
#include "UArchiveReadScope.h"
#include "UPatientArchives.h"
#include "UPatientLevelFileInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A text as a quoted SQL literal.
std::string Literal(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

class ArchiveReadScopeTest : public ::testing::Test {
protected:
    ArchiveReadScopeTest() : m_Archive(m_Folder.Path().c_str(), true, nullptr) {}

    std::string Db() const { return m_Archive.GetDBFilePath(); }
    std::string Query(const std::string& sql) const { return Sql(Db(), sql); }

    std::int32_t AddPatient(const std::string& id, const std::string& name)
    {
        UPatientInfo info = MakePatientInfo(id, id + ".1", id + ".1.1", name);
        EXPECT_TRUE(m_Archive.SavePatientInfo(info, nullptr, nullptr)) << id;
        return info.m_BasicInfo.m_nPatientIndex;
    }

    void AddFollowUp(std::int32_t patient, const std::string& name, const std::string& label = "")
    {
        UPatientLevelFileInfo file;
        file.m_strFileName = name;
        file.m_strCustomName = label;
        EXPECT_TRUE(m_Archive.SaveFollowUpFile(patient, file)) << name;
    }

    // What the archive answers for the patient index, written as sqlite3
    // prints PeerAnswers: the record's ID and name, then a line per
    // follow-up file; "no record" / "no list" where a read fails.
    std::string Answers(std::int32_t index)
    {
        std::string text;
        UPatientBasicInfo info;
        if (m_Archive.GetPatientBasicInfo(index, info))
            text += std::to_string(info.m_nPatientIndex) + "|" + info.m_strPatientID + "|" + info.m_strName + "|" +
                    std::to_string(info.m_nGender) + "\n";
        else
            text += "no record\n";
        std::vector<UPatientLevelFileInfo> files;
        if (!m_Archive.GetFollowUpFile(index, files))
            return text + "no list\n";
        for (const UPatientLevelFileInfo& file : files)
            text += std::to_string(file.m_nPatientIndex) + "|" + file.m_strFileName + "|" + file.m_strCustomName +
                    "|" + std::to_string(file.m_nFileKind) + "\n";
        return text;
    }

    // The same rows read by sqlite3 itself.
    std::string PeerAnswers(std::int32_t index)
    {
        const std::string at = std::to_string(index);
        const std::string record =
            Query("SELECT TAG_PatientIndex, TAG_PatientID, TAG_Name, TAG_Gender FROM PatientTable "
                  "WHERE TAG_PatientIndex = " + at + ";");
        return (record.empty() ? "no record\n" : record) +
               Query("SELECT TAG_PatientIndex, TAG_FileName, TAG_CustomFileName, TAG_FileKind "
                     "FROM PatientLevelFilesTable WHERE TAG_PatientIndex = " + at + " AND TAG_FileKind = " +
                     std::to_string(UPatientLevelFileInfo::s_nKindFollowUp) +
                     " ORDER BY TAG_PatientLevelFileIndex;");
    }

    std::string PatientList()
    {
        std::vector<std::int32_t> patients;
        if (!m_Archive.GetPatientList(patients))
            return "no list";
        std::string text;
        for (std::int32_t index : patients)
            text += std::to_string(index) + "\n";
        return text;
    }

    std::string Name(std::int32_t index)
    {
        UPatientBasicInfo info;
        return m_Archive.GetPatientBasicInfo(index, info) ? info.m_strName : "no record";
    }

    std::size_t FollowUpCount(std::int32_t index)
    {
        std::vector<UPatientLevelFileInfo> files;
        EXPECT_TRUE(m_Archive.GetFollowUpFile(index, files));
        return files.size();
    }

    TempFolder m_Folder;
    UPatientArchives m_Archive;
};

// Every read answers what the database holds, on each run of its kept
// statement with other values bound, in a scope and out of it, and after
// another connection changed the schema under the kept statements.
TEST_F(ArchiveReadScopeTest, KeptReadsAnswerWhatTheDatabaseHolds)
{
    const std::int32_t one = AddPatient("P1", "Doe^Jane");
    const std::int32_t quoted = AddPatient("O'Neil; DROP TABLE PatientTable;--", "O'Neil^Ann");
    const std::int32_t accented = AddPatient("P3", "M\xC3\xBCller^Zo\xC3\xAB");
    const std::int32_t none = AddPatient("P4", "Roe^Rick");
    AddFollowUp(one, "b.cfu", "second");
    AddFollowUp(one, "a.cfu");
    AddFollowUp(quoted, "it's.cfu", "l'abel");
    AddFollowUp(accented, "c.cfu");
    // A patient-level file of another kind is no follow-up file.
    Query("INSERT INTO PatientLevelFilesTable (TAG_PatientIndex, TAG_FileName, TAG_FileKind) VALUES (" +
          std::to_string(none) + ", 'other.bin', 7);");

    const std::int32_t indexes[] = {one, quoted, accented, none, 9999, 0, -1};
    auto check_all = [&](const char* where) {
        for (std::int32_t index : indexes) {
            if (index > 0)
                EXPECT_EQ(Answers(index), PeerAnswers(index)) << where << ", patient " << index;
            else
                EXPECT_EQ(Answers(index), "no record\nno list\n") << where << ", patient " << index;
        }
        EXPECT_EQ(PatientList(), Query("SELECT TAG_PatientIndex FROM PatientTable ORDER BY 1;")) << where;
        for (const char* id : {"P1", "O'Neil; DROP TABLE PatientTable;--", "P3", "P4", "P5", ""})
            EXPECT_EQ(std::to_string(m_Archive.GetPatientIndexByID(id)) + "\n",
                      Query("SELECT COALESCE((SELECT TAG_PatientIndex FROM PatientTable WHERE TAG_PatientID = " +
                            Literal(id) + "), 0);"))
                << where << ", ID " << id;
    };
    check_all("outside a scope");
    {
        UArchiveReadScope scope(m_Archive);
        check_all("inside a scope");
    }
    Query("ALTER TABLE PatientTable ADD COLUMN TAG_Unused TEXT; "
          "CREATE INDEX PatientLevelFilesTable_Kind ON PatientLevelFilesTable(TAG_FileKind);");
    check_all("after a schema change");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "4\n");
}

// Outside a scope every read sees what another connection committed
// before it.
TEST_F(ArchiveReadScopeTest, ReadsOutsideAScopeSeeEachCommit)
{
    const std::int32_t patient = AddPatient("P1", "Doe^Jane");
    EXPECT_EQ(Name(patient), "Doe^Jane");
    EXPECT_EQ(FollowUpCount(patient), 0u);
    Query("UPDATE PatientTable SET TAG_Name = 'Roe^Jane' WHERE TAG_PatientIndex = " + std::to_string(patient) +
          "; INSERT INTO PatientLevelFilesTable (TAG_PatientIndex, TAG_FileName, TAG_FileKind) VALUES (" +
          std::to_string(patient) + ", 'a.cfu', " + std::to_string(UPatientLevelFileInfo::s_nKindFollowUp) + ");");
    EXPECT_EQ(Name(patient), "Roe^Jane");
    EXPECT_EQ(FollowUpCount(patient), 1u);
}

// Inside a scope, nested ones too, the reads answer from the snapshot of
// the first one: another connection's commit shows after the outer scope.
TEST_F(ArchiveReadScopeTest, AScopeReadsOneSnapshot)
{
    const std::int32_t patient = AddPatient("P1", "Doe^Jane");
    const std::string list_before = PatientList();
    {
        UArchiveReadScope outer(m_Archive);
        EXPECT_EQ(Name(patient), "Doe^Jane");
        Query("UPDATE PatientTable SET TAG_Name = 'Roe^Jane'; INSERT INTO PatientTable (TAG_PatientID) VALUES ('P2'); "
              "INSERT INTO PatientLevelFilesTable (TAG_PatientIndex, TAG_FileName, TAG_FileKind) VALUES (" +
              std::to_string(patient) + ", 'a.cfu', " + std::to_string(UPatientLevelFileInfo::s_nKindFollowUp) +
              ");");
        {
            UArchiveReadScope inner(m_Archive);
            EXPECT_EQ(Name(patient), "Doe^Jane");
        }
        EXPECT_EQ(Name(patient), "Doe^Jane");
        EXPECT_EQ(FollowUpCount(patient), 0u);
        EXPECT_EQ(PatientList(), list_before);
        EXPECT_EQ(m_Archive.GetPatientIndexByID("P2"), 0);
    }
    EXPECT_EQ(Name(patient), "Roe^Jane");
    EXPECT_EQ(FollowUpCount(patient), 1u);
    EXPECT_NE(m_Archive.GetPatientIndexByID("P2"), 0);
    EXPECT_NE(PatientList(), list_before);
}

// A write inside a scope does not wait for the scope's end: it is committed
// (another connection reads it) when it returns, even when the scope's
// snapshot is older than another connection's commit, and the reads after
// it see both.
TEST_F(ArchiveReadScopeTest, AWriteInsideAScopeIsCommittedWhenItReturns)
{
    const std::int32_t patient = AddPatient("P1", "Doe^Jane");
    UArchiveReadScope scope(m_Archive);
    EXPECT_EQ(Name(patient), "Doe^Jane");
    Query("UPDATE PatientTable SET TAG_Name = 'Roe^Jane';");
    AddFollowUp(patient, "a.cfu");
    EXPECT_EQ(Query("SELECT TAG_FileName FROM PatientLevelFilesTable;"), "a.cfu\n");
    EXPECT_EQ(Name(patient), "Roe^Jane");
    EXPECT_EQ(FollowUpCount(patient), 1u);
    // A later commit of the other connection shows at once: the reads after
    // the write each take their own snapshot.
    Query("UPDATE PatientTable SET TAG_Name = 'Poe^Jane';");
    EXPECT_EQ(Name(patient), "Poe^Jane");
    ASSERT_TRUE(m_Archive.DeleteFollowUpFile(patient, "a.cfu"));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientLevelFilesTable;"), "0\n");
}

} // namespace
