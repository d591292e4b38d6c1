#pragma once

// What the exam browser's tests share: a patient archive in a temporary
// folder, bound as the host archive and as the configured patient database
// (so that the archive tool's worker finds it too), DICOM fixtures of each
// kind made once per program, files filed through the archive tool, exam
// files written directly with chosen labels and side files, and sqlite3
// reading the database back.

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "SqliteFileTestSupport.h"
#include "StartTestApp.h"
#include "UArchiveToolForDcm.h"
#include "UExamFilesInfo.h"
#include "UExamHostArchive.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace exam_test
{
// The regular files anywhere below the folder.
inline int RegularFilesBelow(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// The fixture kinds, by the private elements the archive tool's detectors
// read.
struct Kind
{
    const char* name;
    std::vector<std::string> options;
};

inline const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"plain", {}},
        {"vave", {"--frames", "2", "--private", "8FF10060=LO:CEUS Contrast"}},
        {"elasto", {"--private", "8FF10060=LO:Strain Elasto"}},
        {"srvave", {"--frames", "2", "--private", "8FF10060=LO:Finegrain Contrast"}},
        {"pa", {"--private", "8FF10060=LO:VENDOR", "--private", "8FF16099=LO:pascan1"}},
    };
    return kinds;
}

// One fixture file to make: its kind, its patient and exam, and its image.
struct Fixture
{
    std::string kind;
    std::string patient;
    std::string exam;
    std::string image;
    std::vector<std::string> extra = {};
};

// The fixtures of a test, made in one run of the generator into a
// temporary folder: "<folder>/<patient>_<exam>_<image>.dcm".
class Fixtures
{
public:
    explicit Fixtures(const std::vector<Fixture>& files)
    {
        std::vector<dicom_fixture::Spec> specs;
        for (const Fixture& file : files)
        {
            std::vector<std::string> options;
            for (const Kind& kind : Kinds())
                if (file.kind == kind.name)
                    options = kind.options;
            const std::string study = "1.2.826.7." + file.patient + "." + file.exam;
            for (const std::string& option :
                 {std::string("--patient-id"), "PAT" + file.patient, std::string("--study-uid"), study,
                  std::string("--series-uid"), study + ".1", std::string("--sop-uid"),
                  study + ".1." + file.image})
                options.push_back(option);
            options.insert(options.end(), file.extra.begin(), file.extra.end());
            const std::string path = Path(file);
            m_Paths.push_back(path);
            specs.push_back({path, options});
        }
        m_bMade = dicom_fixture::MakeAll(specs);
    }

    bool Made() const { return m_bMade; }
    const std::vector<std::string>& Paths() const { return m_Paths; }
    std::string Path(const Fixture& file) const
    {
        return m_Folder.Path() + "/" + file.patient + "_" + file.exam + "_" + file.image + ".dcm";
    }
    const std::string& Folder() const { return m_Folder.Path(); }

private:
    ScopedTempDir m_Folder;
    std::vector<std::string> m_Paths;
    bool m_bMade = false;
};

// A launcher configuration with a patient database folder and the import's
// temporary folder, an archive over it bound as the host archive, and the
// DICOM library started for the archive tool. Extra lines that name the
// analysis programs' temporary root replace its default; the database
// folder lies at `dbBelow` below the test's folder, or below `root` when
// one is given (a small disk of the test's, say).
class ExamArchive
{
public:
    explicit ExamArchive(const std::string& extraLines = std::string(), const std::string& dbBelow = "db",
                         const std::string& root = std::string())
        : m_strDbBelow(dbBelow), m_strRoot(root.empty() ? m_Root.Path() : root),
          m_Config("PatientDBPath=" + DbFolderOf(m_strRoot) + "\nDcmPatTempDir=" + m_strRoot + "/temp\n" +
                   (extraLines.find("ExamFileTempDir=") == std::string::npos
                        ? "ExamFileTempDir=" + m_strRoot + "/examtemp\n"
                        : std::string()) +
                   extraLines)
    {
        std::filesystem::create_directories(DbFolderOf(m_strRoot));
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        m_pArchive = std::make_unique<UPatientArchives>(DbFolderOf(m_strRoot).c_str(), true, nullptr);
        UExamHostArchive::SetForTesting(m_pArchive.get());
    }
    ~ExamArchive()
    {
        UExamHostArchive::SetForTesting(nullptr);
        m_pArchive.reset();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    ExamArchive(const ExamArchive&) = delete;
    ExamArchive& operator=(const ExamArchive&) = delete;

    UPatientArchives* Archive() const { return m_pArchive.get(); }
    std::string Db() const { return DbFolderOf(m_strRoot); }
    std::string DbFile() const { return Db() + "/PatientArchive.db"; }
    const ScopedStartConfig& Config() const { return m_Config; }
    std::string Root() const { return m_strRoot; }

    // Files a DICOM file through the archive tool; the record when given.
    bool Import(const std::string& path, UExamFilesInfo* record = nullptr)
    {
        UExamFilesInfo filed;
        const bool ok = UArchiveToolForDcm::SaveDcm(nullptr, path.c_str(), &filed, m_pArchive.get(),
                                                    UArchiveToolForDcm::kExamTypeAny);
        if (record != nullptr)
            *record = filed;
        return ok;
    }

    // A new exam of its own patient, written directly; its series index.
    int AddExam(const std::string& id, const std::string& name = "Doe^Jane", int gender = 1, int age = 0,
                int examType = 0, UDateTime when = UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)),
                long long labels = 0, std::int32_t birthday = 0)
    {
        UPatientInfo info;
        info.m_BasicInfo.m_strPatientID = id;
        info.m_BasicInfo.m_strName = name;
        // "Family^Given^Middle", as DICOM writes a person's name.
        const auto caret = name.find('^');
        const auto second = caret == std::string::npos ? std::string::npos : name.find('^', caret + 1);
        info.m_BasicInfo.m_strLastName = name.substr(0, caret);
        info.m_BasicInfo.m_strFirstName =
            caret == std::string::npos ? "" : name.substr(caret + 1, second == std::string::npos ? second : second - caret - 1);
        info.m_BasicInfo.m_strMiddleName = second == std::string::npos ? "" : name.substr(second + 1);
        info.m_BasicInfo.m_nBirthday = birthday;
        info.m_BasicInfo.m_nGender = gender;
        info.m_StudyInfo.m_strStudyUID = id + ".1";
        info.m_StudyInfo.m_nAge = age;
        info.m_StudyInfo.m_StudyDateTime = when;
        info.m_SeriesInfo.m_strSeriesUID = id + ".1.1";
        info.m_SeriesInfo.m_strSeriesID = id + ".1.1";
        info.m_SeriesInfo.m_nExamType = examType;
        info.m_SeriesInfo.m_SeriesDateTime = when;
        info.m_SeriesInfo.m_nLabels = labels;
        info.ConvertTimeToInt();
        EXPECT_TRUE(m_pArchive->SavePatientInfo(info, nullptr, nullptr)) << id;
        return info.m_SeriesInfo.m_nSeriesIndex;
    }

    // An exam file written directly: "<uid>.DCM" (or `extension`) in the
    // exam folder, with its side folder holding a "BasicInfo.txt" of the
    // given text (none when empty). Its full path.
    std::string AddFile(int series, const std::string& uid, long long labels, int type = 16,
                        const std::string& basicInfo = std::string(), const std::string& custom = std::string(),
                        const std::string& extension = ".DCM")
    {
        char folder[UPatientArchives::s_nExamPathBufferSize];
        EXPECT_TRUE(m_pArchive->GetExamFullPath(series, folder, sizeof(folder)));
        UExamFilesInfo file;
        file.m_nSeriesIndex = series;
        file.m_strFolderName = uid;
        file.m_strFileName = uid + extension;
        file.m_strCustomName = custom;
        file.m_nFileType = type;
        file.m_nLabels = labels;
        EXPECT_TRUE(m_pArchive->SaveExamFile(file)) << uid;
        const std::string path = std::string(folder) + "/" + file.m_strFileName;
        std::filesystem::create_directories(std::string(folder) + "/" + uid);
        WriteWholeFile(path, "DICM");
        if (!basicInfo.empty())
            WriteWholeFile(std::string(folder) + "/" + uid + "/BasicInfo.txt", basicInfo);
        return path;
    }

    std::string Query(const std::string& sql) const
    {
        const CliResult result = RunSqliteCli(DbFile(), sql);
        EXPECT_EQ(result.status, 0) << sql << "\n" << result.output;
        return result.output;
    }

private:
    std::string DbFolderOf(const std::string& root) const { return root + "/" + m_strDbBelow; }

    std::string m_strDbBelow;
    ScopedTempDir m_Root;
    std::string m_strRoot;
    ScopedStartConfig m_Config;
    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    std::unique_ptr<UPatientArchives> m_pArchive;
};
} // namespace exam_test
