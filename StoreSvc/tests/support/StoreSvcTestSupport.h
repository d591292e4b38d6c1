#pragma once

// What the storage service's tests share: the environment configuration of an
// import (patient database folder and temporary folder) for the scope of a
// test, DICOM fixtures made by the project's generator in one run per
// process, a progress notify that records what it hears, and the sqlite3
// program and Python reading results back.

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UPatientArchivesConfigure.h"
#include "UProgressNotity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

// Binds the process's environment configuration to a file naming the patient
// database folder and the import's temporary folder (each left out when
// empty), and forgets it at the end.
class ScopedImportConfig
{
public:
    ScopedImportConfig(const std::string& db_folder, const std::string& temp_folder)
    {
        const std::string ini = m_Folder / "envconfig.ini";
        {
            std::ofstream out(ini);
            out << "[CONFIG]\n";
            if (!db_folder.empty())
                out << "PatientDBPath=" << db_folder << "\n";
            if (!temp_folder.empty())
                out << "DcmPatTempDir=" << temp_folder << "\n";
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    ~ScopedImportConfig()
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    ScopedImportConfig(const ScopedImportConfig&) = delete;
    ScopedImportConfig& operator=(const ScopedImportConfig&) = delete;

private:
    ScopedTempDir m_Folder;
};

// A test's folders: the patient database folder, the temporary folder and a
// folder for sources, all inside one root, with the configuration naming the
// first two.
class ImportFolders
{
public:
    ImportFolders() : m_Db(m_Root / "db"), m_Temp(m_Root / "temp"), m_Sources(m_Root / "sources"), m_Config(m_Db, m_Temp)
    {
        std::filesystem::create_directories(m_Db);
        std::filesystem::create_directories(m_Sources);
    }

    const std::string& Root() const { return m_Root.Path(); }
    const std::string& Db() const { return m_Db; }
    const std::string& Temp() const { return m_Temp; }
    const std::string& Sources() const { return m_Sources; }
    std::string DbFile() const { return m_Db + "/PatientArchive.db"; }

private:
    ScopedTempDir m_Root;
    std::string m_Db;
    std::string m_Temp;
    std::string m_Sources;
    ScopedImportConfig m_Config;
};

namespace store_test
{
// A temporary folder on the memory file system when there is one (syncing a
// file there costs nothing, and a killed process leaves exactly what it
// leaves on a disk), else in /tmp. Removed with everything in it.
class ScopedMemoryTempDir
{
public:
    ScopedMemoryTempDir()
    {
        for (const char* base : {"/dev/shm", "/tmp"})
        {
            std::string pattern = std::string(base) + "/storesvc_test_XXXXXX";
            if (::mkdtemp(pattern.data()) != nullptr)
            {
                m_Path = pattern;
                return;
            }
        }
        ADD_FAILURE() << "no temporary folder";
    }
    ~ScopedMemoryTempDir()
    {
        std::error_code ec;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ec);
    }
    ScopedMemoryTempDir(const ScopedMemoryTempDir&) = delete;
    ScopedMemoryTempDir& operator=(const ScopedMemoryTempDir&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// One file of a generator batch: its name in the batch folder and the
// generator's options; a name ending in ".txt" is written as the text of the
// first option instead (a file that is not DICOM).
struct FixtureSpec
{
    std::string name;
    std::vector<std::string> options;
};

// Makes every file of the list in `folder` with one generator run.
inline bool MakeBatch(const std::string& folder, const std::vector<FixtureSpec>& specs)
{
    std::filesystem::create_directories(folder);
    std::string list;
    for (const FixtureSpec& spec : specs)
    {
        const std::string path = folder + "/" + spec.name;
        if (spec.name.size() > 4 && spec.name.compare(spec.name.size() - 4, 4, ".txt") == 0)
        {
            std::ofstream(path, std::ios::binary) << (spec.options.empty() ? std::string() : spec.options[0]);
            continue;
        }
        list += "--out " + dicom_test::Quoted(path);
        for (const std::string& option : spec.options)
            list += " " + dicom_test::Quoted(option);
        list += "\n";
    }
    const std::string listFile = folder + "/batch.list";
    {
        std::ofstream out(listFile, std::ios::binary | std::ios::trunc);
        out << list;
    }
    const bool made = RunProgram({dicom_test::kPython, dicom_fixture::Generator(), "--batch", listFile}) == 0;
    std::filesystem::remove(listFile);
    return made;
}

// A folder of fixtures made once per process and removed at its end.
class FixtureFolder
{
public:
    explicit FixtureFolder(const std::vector<FixtureSpec>& specs)
    {
        char pattern[] = "/tmp/storesvc_fixtures_XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
        {
            m_Path = pattern;
            m_bMade = MakeBatch(m_Path, specs);
        }
    }
    ~FixtureFolder()
    {
        std::error_code ec;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ec);
    }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    bool Made() const { return m_bMade; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
    bool m_bMade = false;
};

// What a file's progress notify heard: the percentages, then the outcome.
class RecordingNotify : public UProgressNotity
{
public:
    void OnProgress(int percent) override { m_Steps.push_back(percent); }
    void OnFinished(int exam_file_index, int patient_index, int study_index, int series_index, bool failed) override
    {
        m_Finished = {exam_file_index, patient_index, study_index, series_index, failed ? 1 : 0};
    }
    const std::vector<int>& Steps() const { return m_Steps; }
    // Exam-file, patient, study and series index and the failed flag; empty
    // before OnFinished.
    const std::vector<int>& Finished() const { return m_Finished; }

private:
    std::vector<int> m_Steps;
    std::vector<int> m_Finished;
};

// The steps of a file filed anew, of one found filed already, and of one
// whose image failed after the patient, study and series were stored.
inline const std::vector<int> kNewFileSteps = {10, 20, 35, 50, 55, 60, 75, 90, 90, 100};
inline const std::vector<int> kKnownFileSteps = {10, 20, 35, 90, 100};

// The rows of a query as sqlite3 prints them ("a|b" lines).
inline std::string Sql(const std::string& db_file, const std::string& query)
{
    const CliResult result = RunSqliteCli(db_file, query);
    EXPECT_EQ(result.status, 0) << query << "\n" << result.output;
    std::error_code ec;
    std::filesystem::remove(db_file + ".cli.sql", ec);
    return result.output;
}

// Every regular file below the folder with its size and modification time,
// for telling whether a tree was touched.
inline std::map<std::string, std::string> TreeState(const std::string& folder)
{
    std::map<std::string, std::string> state;
    std::error_code ec;
    // Read while a worker may move files: a step that fails ends the walk
    // rather than throwing.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::filesystem::directory_entry& entry = *it;
        struct stat st = {};
        if (::lstat(entry.path().c_str(), &st) != 0)
            continue;
        state[entry.path().string()] = std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                                       std::to_string(st.st_mtim.tv_nsec) + "#" + std::to_string(st.st_ino);
    }
    return state;
}

// The regular files below the folder, as paths relative to it, sorted.
inline std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    const std::filesystem::path top(folder);
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code gone; it->is_regular_file(gone))
            files.push_back(it->path().lexically_relative(top).string());
    std::sort(files.begin(), files.end());
    return files;
}

// Whether the received file `name` lies in the "Rejected" folder `rejected`
// with its note whole (ending in a line end): a worker is done with a file
// it sets aside once it does.
inline bool SetAsideWithItsNote(const std::string& rejected, const std::string& name)
{
    const std::string note = ReadWholeFile(rejected + "/" + name + ".txt");
    return !note.empty() && note.back() == '\n' && std::filesystem::exists(rejected + "/" + name);
}

// Runs a Python program (Debian's interpreter, with pydicom, numpy and
// Pillow) with arguments; its standard output.
inline std::string Python(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string output;
    EXPECT_TRUE(dicom_test::RunPython(program, arguments, output)) << program;
    return output;
}
} // namespace store_test
