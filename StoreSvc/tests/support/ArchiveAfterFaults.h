#pragma once

// What the call-by-call fault tests of the storage service and of the
// launcher check after each run of a path (zuf_base/tests/support/
// CallFaultLoop.h): each object answered "stored" (or imported) filed
// exactly once, one record and its file whole beside its side files, and
// nothing of a filing left astray in the landing folder, the temporary
// folder or the archive, each stray said once, by the run that left it.
// The archive's records are read with sqlite3.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace call_faults
{
// A file whole; what could be read of it where it goes meanwhile (a
// thread's entry in /proc ends with its thread).
inline std::string ReadAll(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// The data set of a DICOM file (what follows its meta header), or the whole
// file where it has none: a filed copy keeps the data set sent, under a
// meta header of the receiver's.
inline std::string DatasetOf(const std::string& bytes)
{
    // 128 bytes of preamble, "DICM", then (0002,0000) UL with the group's
    // length.
    static const std::string kGroupLength("\x02\x00\x00\x00", 4);
    if (bytes.size() < 144 || bytes.compare(128, 4, "DICM") != 0 || bytes.compare(132, 4, kGroupLength) != 0)
        return bytes;
    const auto* length = reinterpret_cast<const unsigned char*>(bytes.data() + 140);
    const std::size_t group = length[0] | length[1] << 8 | length[2] << 16 | static_cast<std::size_t>(length[3]) << 24;
    return 144 + group <= bytes.size() ? bytes.substr(144 + group) : bytes;
}

// The entries below a folder, by their path relative to it; folders as
// "<path>/".
inline std::set<std::string> Below(const std::string& folder)
{
    std::set<std::string> found;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        found.insert(std::filesystem::relative(it->path(), folder).string() + (it->is_directory(error) ? "/" : ""));
    return found;
}

// One object of a run: the file sent or imported (a copy that the path
// never touches), and its image's UID.
struct SentObject
{
    std::string path, sop;
};

// The archive's account of the objects of the runs.
class ArchiveBook
{
public:
    // `sql` runs a query on the archive's database with sqlite3 and gives
    // its rows as sqlite3 prints them.
    using Sql = std::function<std::string(const std::string& query)>;

    ArchiveBook(std::string landing, std::string temporary, std::string archive, std::string rejected, Sql sql)
        : m_Landing(std::move(landing)), m_Temporary(std::move(temporary)), m_Archive(std::move(archive)),
          m_Rejected(std::move(rejected)), m_Sql(std::move(sql))
    {
    }

    // How many records each object has, and where the first files it
    // (relative to the archive's folder).
    struct Row
    {
        int records = 0;
        std::string filed;
    };

    std::map<std::string, Row> Rows(const std::vector<SentObject>& objects) const
    {
        std::string names;
        for (const SentObject& object : objects)
            names += (names.empty() ? "'" : ",'") + object.sop + ".DCM'";
        std::istringstream rows(
            m_Sql("SELECT TAG_FileName, COUNT(*), MIN(TAG_PatientIndex), MIN(TAG_SeriesIndex) FROM ExamFilesTable "
                  "WHERE TAG_FileName IN (" + names + ") GROUP BY TAG_FileName;"));
        std::map<std::string, Row> found;
        for (std::string line; std::getline(rows, line);)
        {
            std::vector<std::string> fields;
            std::stringstream in(line);
            for (std::string field; std::getline(in, field, '|');)
                fields.push_back(field);
            if (fields.size() != 4 || fields[0].size() < 4)
                continue;
            found[fields[0].substr(0, fields[0].size() - 4)] = {
                std::atoi(fields[1].c_str()), "Patient" + fields[2] + "/Exam" + fields[3] + "/" + fields[0]};
        }
        return found;
    }

    bool AllFiled(const std::vector<SentObject>& objects) const
    {
        const std::map<std::string, Row> rows = Rows(objects);
        for (const SentObject& object : objects)
            if (rows.count(object.sop) == 0)
                return false;
        return true;
    }

    // Whether each of `objects` has its record and nothing lies astray: the
    // run's work is done, clean-ups on the back-off included. A filing whose
    // clean-up failed (a received file, lock file or temporary copy that
    // could not be removed) finishes it on the worker's back-off, so a test
    // moves the retry clock until this holds, not only until the record is
    // there. A stray an earlier run left (and was told of) is not waited for
    // again.
    bool Settled(const std::vector<SentObject>& objects) const
    {
        const std::map<std::string, Row> rows = Rows(objects);
        std::map<std::string, std::string> filed = m_Filed;
        for (const SentObject& object : objects)
        {
            const auto row = rows.find(object.sop);
            if (row == rows.end())
                return false;
            filed[object.sop] = row->second.filed;
        }
        for (const std::string& entry : Astray(filed))
            if (m_Strays.count(entry) == 0)
                return false;
        return true;
    }

    // The files of the Rejected folder now.
    std::set<std::string> SetAside() const { return Below(m_Rejected); }

    // After a run and its lift: each of `sent` in `stored` has one record
    // and its file whole beside its side files, none has two, none was set
    // aside since `setAsideBefore`, and nothing lies astray.
    void Check(const std::vector<SentObject>& sent, const std::set<std::string>& stored,
               const std::set<std::string>& setAsideBefore, std::vector<std::string>& faults)
    {
        const std::map<std::string, Row> rows = Rows(sent);
        for (const SentObject& object : sent)
        {
            const auto row = rows.find(object.sop);
            const int records = row == rows.end() ? 0 : row->second.records;
            const bool answeredStored = stored.count(object.sop) != 0;
            if (answeredStored && records != 1)
                faults.push_back("answered stored (received or imported), not filed once after the fault was lifted: " +
                                 std::string(records == 0 ? "never filed" : std::to_string(records) + " records"));
            if (!answeredStored && records > 1)
                faults.push_back("twin rows: " + std::to_string(records) + " records");
            if (records == 0)
                continue;
            m_Filed[object.sop] = row->second.filed;
            const std::string filed = m_Archive + "/" + row->second.filed;
            if (!std::filesystem::exists(filed))
                faults.push_back("half file: its record names " + filed + ", which is not there");
            else if (DatasetOf(ReadAll(filed)) != DatasetOf(ReadAll(object.path)))
                faults.push_back("half file: the filed copy's data set is not the one sent");
            for (const char* side : {"0.jpg", "DcmRegionPara.xml", "BasicInfo.txt"})
                if (!std::filesystem::exists(filed.substr(0, filed.size() - 4) + "/" + side))
                    faults.push_back(std::string("half file: its side file ") + side + " is missing");
        }
        for (const std::string& entry : SetAside())
            if (setAsideBefore.count(entry) == 0 && entry.size() > 4 && entry.substr(entry.size() - 4) == ".txt")
                faults.push_back("set aside with the note: " + ReadAll(m_Rejected + "/" + entry));
        CheckNothingAstray(faults);
    }

    // The archive's record of an object filed before the runs.
    void Filed(const SentObject& object)
    {
        const std::map<std::string, Row> rows = Rows({object});
        if (rows.count(object.sop) != 0)
            m_Filed[object.sop] = rows.at(object.sop).filed;
    }

private:
    // Nothing waits or lies half-made once every object is filed: the
    // received folders below the archive (".received", where received files
    // wait) hold no file but their notes of the landing folder they serve,
    // the landing folder none (received, being received or filed), the
    // temporary folder none, and the archive only what its records name.
    // Each as "<where>: <entry>"; `filedObjects` the objects the archive
    // holds a record of, and where it files them.
    std::vector<std::string> Astray(const std::map<std::string, std::string>& filedObjects) const
    {
        std::vector<std::string> found;
        const auto stray = [&](const std::string& where, const std::string& entry) {
            found.push_back(where + ": " + entry);
        };
        for (const std::string& entry : Below(m_Landing))
            if (entry.back() != '/')
                stray("landing folder", entry);
        for (const std::string& entry : Below(m_Temporary))
            if (entry.back() != '/')
                stray("temporary folder", entry);
        std::set<std::string> expected;
        for (const auto& [sop, filed] : filedObjects)
        {
            const std::string folder = filed.substr(0, filed.size() - 4);
            expected.insert(filed);
            for (const char* side : {"/0.jpg", "/DcmRegionPara.xml", "/BasicInfo.txt"})
                expected.insert(folder + side);
        }
        for (const std::string& entry : Below(m_Archive))
        {
            if (entry.back() == '/' || expected.count(entry) != 0 || entry.rfind("PatientArchive.db", 0) == 0)
                continue;
            const std::filesystem::path path(entry);
            if (entry.rfind(".received/", 0) != 0)
                stray("archive", entry);
            else if (!(path.filename() == ".landing-folder" && path.parent_path().parent_path() == ".received"))
                stray("received folder", entry);
        }
        return found;
    }

    void CheckNothingAstray(std::vector<std::string>& faults)
    {
        for (const std::string& entry : Astray(m_Filed))
            if (m_Strays.insert(entry).second)
                faults.push_back("stray file in the " + entry);
        const std::string pending = m_Sql("SELECT COUNT(*) FROM PendingRemovalTable;");
        if (pending != "0\n" && m_Strays.insert("pending" + pending).second)
            faults.push_back("the archive's removals pending: " + pending);
    }

    std::string m_Landing, m_Temporary, m_Archive, m_Rejected;
    Sql m_Sql;
    // Every object the archive holds a record of, and where it files it.
    std::map<std::string, std::string> m_Filed;
    // The strays found so far.
    std::set<std::string> m_Strays;
};
} // namespace call_faults
