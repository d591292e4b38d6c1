#include <gtest/gtest.h>

#include "CaptureLogOutput.h"
#include "DcmInterfaceFactory.h"
#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "UDcmFileModification.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The per-file callback is a plain function: it records into one list.
std::mutex g_Lock;
std::vector<int> g_Outcomes;

void RecordOutcome(int outcome)
{
    std::lock_guard<std::mutex> lock(g_Lock);
    g_Outcomes.push_back(outcome);
}

std::vector<int> Outcomes()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    return g_Outcomes;
}

class DcmFileModification : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_Outcomes.clear();
    }

    std::string Path(const std::string& name) const { return m_Dir / name; }

    // The tags whose value changed between two files, by pydicom, meta
    // information included, each as 8 hex digits in ascending order. The
    // meta group length is left out: it follows the length of (0002,0003).
    static std::string ChangedTags(const std::string& before, const std::string& after)
    {
        static const char* kProgram = R"(
import sys, pydicom
a = pydicom.dcmread(sys.argv[1]); b = pydicom.dcmread(sys.argv[2])
def elements(ds):
    out = {}
    for e in list(ds.file_meta) + list(ds):
        out[e.tag] = (e.VR, e.value if e.VR != "SQ" else repr(e.value))
    return out
x = elements(a); y = elements(b)
print(",".join("%08X" % t for t in sorted(set(x) | set(y)) if x.get(t) != y.get(t) and t != 0x00020000))
)";
        std::string out;
        EXPECT_TRUE(dicom_fixture::RunPython(kProgram, {before, after}, out));
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    // dcmdump's lines by tag ("(0010,0020)"), the group length of the meta
    // information left out: it follows the length of (0002,0003).
    static std::map<std::string, std::string> DumpByTag(const std::string& path)
    {
        std::map<std::string, std::string> lines;
        std::istringstream dump(dicom_test::Dcmdump(path));
        std::string line;
        while (std::getline(dump, line)) {
            const size_t at = line.find('(');
            if (at == std::string::npos || line.size() < at + 11 || line.compare(at, 11, "(0002,0000)") == 0)
                continue;
            lines[line.substr(at, 11)] += line.substr(at + 11) + "\n";
        }
        return lines;
    }

    // The identity of a file as pydicom reads it.
    struct Identity {
        std::string patient, study, series, sop, metaSop;
        bool sopValid = false;
    };
    static Identity IdentityOf(const std::string& path)
    {
        std::string out;
        EXPECT_TRUE(dicom_fixture::RunPython(
            "import sys, pydicom\nds = pydicom.dcmread(sys.argv[1])\n"
            "for v in (ds.PatientID, ds.StudyInstanceUID, ds.SeriesInstanceUID, ds.SOPInstanceUID,\n"
            "          ds.file_meta.MediaStorageSOPInstanceUID, ds.SOPInstanceUID.is_valid):\n"
            "    print(v)",
            {path}, out));
        std::istringstream lines(out);
        Identity id;
        std::string valid;
        std::getline(lines, id.patient);
        std::getline(lines, id.study);
        std::getline(lines, id.series);
        std::getline(lines, id.sop);
        std::getline(lines, id.metaSop);
        std::getline(lines, valid);
        id.sopValid = valid == "True";
        return id;
    }

    ScopedDicomLibrary m_Library;
    ScopedTempDir m_Dir;
};

TEST_F(DcmFileModification, FilesOfAnotherPatientAreRewrittenAndTheOthersLeftByteForByte)
{
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("a.dcm"), {"--patient-id", "OLD-1", "--frames", "2"}},
                                        {Path("b.dcm"), {"--patient-id", "NEW-7"}},
                                        {Path("c.dcm"), {"--patient-id", "OLD-2", "--photometric", "RGB", "--compress", "rle"}}}));
    for (const char* name : {"a", "b", "c"})
        std::filesystem::copy_file(Path(std::string(name) + ".dcm"), Path(std::string(name) + ".orig"));
    const std::string unchanged = dicom_fixture::ReadBytes(Path("b.dcm"));

    const std::string paths = Path("a.dcm") + ";" + Path("b.dcm") + ";" + Path("c.dcm");
    EXPECT_FALSE(UDcmFileModification::CorrectPatientInfoInDcm(paths.c_str(), "NEW-7", "1.2.826.0.1.3680043.10.9.1",
                                                               "1.2.826.0.1.3680043.10.9.2", &RecordOutcome));
    EXPECT_EQ(Outcomes(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(Path("b.dcm")), unchanged), "");

    for (const char* name : {"a", "c"}) {
        SCOPED_TRACE(name);
        const std::string before = Path(std::string(name) + ".orig");
        const std::string after = Path(std::string(name) + ".dcm");
        // pydicom sees exactly the four attributes and the meta copy of the
        // SOP Instance UID change.
        EXPECT_EQ(ChangedTags(before, after), "00020003,00080018,00100020,0020000D,0020000E");
        const Identity id = IdentityOf(after);
        EXPECT_EQ(id.patient, "NEW-7");
        EXPECT_EQ(id.study, "1.2.826.0.1.3680043.10.9.1");
        EXPECT_EQ(id.series, "1.2.826.0.1.3680043.10.9.2");
        EXPECT_EQ(id.metaSop, id.sop);
        EXPECT_TRUE(id.sopValid);
        EXPECT_NE(id.sop, IdentityOf(before).sop);

        // dcmdump agrees: every other line is as it was.
        std::map<std::string, std::string> old = DumpByTag(before);
        std::map<std::string, std::string> now = DumpByTag(after);
        std::vector<std::string> changed;
        for (const auto& [tag, text] : now)
            if (old[tag] != text)
                changed.push_back(tag);
        for (const auto& [tag, text] : old)
            if (now.find(tag) == now.end())
                changed.push_back(tag);
        EXPECT_EQ(changed, (std::vector<std::string>{"(0002,0003)", "(0008,0018)", "(0010,0020)", "(0020,000d)",
                                                     "(0020,000e)"}));
    }

    // Done again with the same patient, nothing is rewritten.
    EXPECT_FALSE(UDcmFileModification::CorrectPatientInfoInDcm(paths.c_str(), "NEW-7", "1.2.826.0.1.3680043.10.9.1",
                                                               "1.2.826.0.1.3680043.10.9.2", &RecordOutcome));
    EXPECT_EQ(Outcomes(), (std::vector<int>{1, 0, 1, 0, 0, 0}));
}

TEST_F(DcmFileModification, MissingIdsOrNoPathsTouchNothingAndCallNothing)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {"--patient-id", "OLD"}));
    const std::string original = dicom_fixture::ReadBytes(Path("a.dcm"));
    const std::string path = Path("a.dcm");
    struct Case {
        const char* paths;
        const char* patient;
        const char* study;
        const char* series;
    };
    const Case cases[] = {
        {path.c_str(), "P", "1.2", ""},
        {path.c_str(), "P", "", "1.3"},
        {path.c_str(), "", "1.2", "1.3"},
        {path.c_str(), nullptr, "1.2", "1.3"},
        {path.c_str(), "P", "1.2", nullptr},
        {"", "P", "1.2", "1.3"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(UDcmFileModification::CorrectPatientInfoInDcm(c.paths, c.patient, c.study, c.series,
                                                                   &RecordOutcome));
    EXPECT_TRUE(Outcomes().empty());
    EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(Path("a.dcm")), original), "");
}

TEST_F(DcmFileModification, EveryRewriteGivesANewSopInstanceUid)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {"--patient-id", "P0"}));
    std::vector<std::string> uids = {IdentityOf(Path("a.dcm")).sop};
    UDcmFileModification modification;
    for (const char* patient : {"P1", "P2"}) {
        EXPECT_TRUE(modification.ModifyPatientInfo(Path("a.dcm").c_str(), patient, "1.2", "1.3", &RecordOutcome));
        uids.push_back(IdentityOf(Path("a.dcm")).sop);
    }
    EXPECT_EQ(Outcomes(), (std::vector<int>{1, 1}));
    EXPECT_NE(uids[0], uids[1]);
    EXPECT_NE(uids[1], uids[2]);
    EXPECT_NE(uids[0], uids[2]);
    // Without a callback the outcome is still the result.
    EXPECT_FALSE(modification.ModifyPatientInfo(Path("a.dcm").c_str(), "P2", "1.2", "1.3", nullptr));
}

// Files that cannot be read whole are never written; the callback hears 0.
TEST_F(DcmFileModification, UnreadableFilesAreLeftAsTheyAre)
{
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("truncated.dcm"), {"--frames", "3", "--truncate", "-100"}},
                                        {Path("bomb.dcm"), {"--nest-depth", "5000"}}}));
    WriteWholeFile(Path("text.dcm"), "not DICOM\r\n");
    const std::vector<std::string> names = {"truncated.dcm", "bomb.dcm", "text.dcm"};
    std::map<std::string, std::string> before;
    std::string paths;
    for (const std::string& name : names) {
        before[name] = dicom_fixture::ReadBytes(Path(name));
        paths += Path(name) + ";";
    }
    paths += Path("missing.dcm") + ";;";
    UDcmFileModification::CorrectPatientInfoInDcm(paths.c_str(), "NEW", "1.2", "1.3", &RecordOutcome);
    EXPECT_EQ(Outcomes(), (std::vector<int>{0, 0, 0, 0, 0}));
    for (const std::string& name : names)
        EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(Path(name)), before[name]), "") << name;
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 3);
}

// A write that fails (a full disk, injected through the library's writer)
// leaves the original whole and is reported as not rewritten.
TEST_F(DcmFileModification, FailedWriteKeepsTheOriginalAndReportsZero)
{
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("a.dcm"), {"--patient-id", "OLD", "--frames", "4"}},
                                        {Path("b.dcm"), {"--patient-id", "OLD"}}}));
    const std::string original = dicom_fixture::ReadBytes(Path("a.dcm"));
    int blocks = 0;
    const DcmInterfaceFactory::WriteHook previous =
        DcmInterfaceFactory::SetWriteHook([&blocks](const char*, uint64_t offset, size_t) {
            ++blocks;
            (void)offset;
            return false;  // as a full disk would
        });
    const std::string paths = Path("a.dcm") + ";" + Path("b.dcm");
    UDcmFileModification::CorrectPatientInfoInDcm(paths.c_str(), "NEW", "1.2", "1.3", &RecordOutcome);
    DcmInterfaceFactory::SetWriteHook(previous);

    EXPECT_GT(blocks, 0);
    EXPECT_EQ(Outcomes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(Path("a.dcm")), original), "");
    // No temporary file is left beside the originals.
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 2);

    // With the writer back the same call succeeds.
    UDcmFileModification::CorrectPatientInfoInDcm(paths.c_str(), "NEW", "1.2", "1.3", &RecordOutcome);
    EXPECT_EQ(Outcomes(), (std::vector<int>{0, 0, 1, 1}));
}

// The id is written in the file's own character set when it fits there, and
// the file turns to UTF-8 when it does not; pydicom reads the new id and
// every name as before.
TEST_F(DcmFileModification, IdIsWrittenInTheFilesCharacterSetOrTheFileTurnsToUtf8)
{
    struct Case {
        const char* name;
        const char* charset;  // "none": no Specific Character Set
        std::string patientName;
        std::string id;
        const char* charsetAfter;
    };
    const std::vector<Case> cases = {
        {"latin1_fits", "ISO_IR 100", "M\xC3\xBCller^J\xC3\xB6rg", "M\xC3\x9CLLER-7", "ISO_IR 100"},
        {"latin1_han", "ISO_IR 100", "M\xC3\xBCller^J\xC3\xB6rg", "\xE5\xBC\xA0-7", "ISO_IR 192"},
        {"gb18030", "GB18030", "\xE7\x8E\x8B^Xiao", "\xE5\xBC\xA0-7", "GB18030"},
        // Outside ASCII an id would need escape sequences: the file turns to
        // UTF-8 too.
        {"korean_hangul", "\\ISO 2022 IR 149", "\xED\x99\x8D^\xEA\xB8\xB8\xEB\x8F\x99", "\xED\x99\x8D-7",
         "ISO_IR 192"},
        {"japanese_ascii", "ISO 2022 IR 13\\ISO 2022 IR 87", "=\xE5\xB1\xB1\xE7\x94\xB0^\xE5\xA4\xAA", "PID-7",
         "['ISO 2022 IR 13', 'ISO 2022 IR 87']"},
        {"none_ascii", "none", "Doe^Jane", "PID-7", "-"},
        {"none_latin", "none", "Doe^Jane", "\xC3\x84-7", "ISO_IR 192"},
    };
    std::vector<dicom_fixture::Spec> specs;
    for (const Case& c : cases)
        specs.push_back({Path(std::string(c.name) + ".dcm"),
                         {"--charset", c.charset, "--patient-name", c.patientName, "--patient-id", "OLD-1",
                          "--study-description", c.patientName}});
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));

    const char* kRead = "import sys, pydicom\nd = pydicom.dcmread(sys.argv[1])\n"
                        "print(d.PatientID); print(d.PatientName); print(d.StudyDescription)\n"
                        "print(d.get('SpecificCharacterSet', '-'))";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string(c.name) + ".dcm");
        std::string before;
        ASSERT_TRUE(dicom_fixture::RunPython(kRead, {path}, before));
        UDcmFileModification modification;
        EXPECT_TRUE(modification.ModifyPatientInfo(path.c_str(), c.id.c_str(), "1.2.3", "1.2.3.4", nullptr));
        std::string after;
        ASSERT_TRUE(dicom_fixture::RunPython(kRead, {path}, after));
        // The id and the character set change; names and texts read as they did.
        const size_t firstLine = before.find('\n') + 1;
        const size_t lastLine = before.rfind('\n', before.size() - 2) + 1;
        EXPECT_EQ(after, c.id + "\n" + before.substr(firstLine, lastLine - firstLine) + c.charsetAfter + "\n");
    }
}

// A file that turns to UTF-8 converts the texts whose VR it knows, those of
// private elements too (which once made the rewrite fail); an element of
// unknown VR (UN) keeps its bytes and its VR, since nothing tells whether
// they are text or binary: converting binary as text would damage it.
TEST_F(DcmFileModification, AUtf8RewriteKeepsElementsOfUnknownVrAsTheyAre)
{
    const std::string path = Path("private_un.dcm");
    ASSERT_TRUE(dicom_fixture::MakeAll(
        {{path,
          {"--charset", "ISO_IR 100", "--patient-name", "M\xC3\xBCller^J\xC3\xB6rg", "--patient-id", "OLD-1",
           "--private", "00090010=LO:ACME", "--private", "00091010=UN:hex:4DFC6C6C657200FF",
           "--private", "00091011=LO:M\xC3\xBCller"}}}));
    UDcmFileModification modification;
    ASSERT_TRUE(modification.ModifyPatientInfo(path.c_str(), "\xE5\xBC\xA0-7", "1.2.3", "1.2.3.4", nullptr));
    std::string after;
    ASSERT_TRUE(dicom_fixture::RunPython(
        "import sys, pydicom\nd = pydicom.dcmread(sys.argv[1])\n"
        "print(d.SpecificCharacterSet); print(d.PatientName)\n"
        "vr = lambda e: str(getattr(e.VR, 'value', e.VR))\n"
        "print(vr(d[0x00091010]), d[0x00091010].value.hex())\n"
        "print(vr(d[0x00091011]), d[0x00091011].value)",
        {path}, after));
    EXPECT_EQ(after, "ISO_IR 192\nM\xC3\xBCller^J\xC3\xB6rg\nUN 4dfc6c6c657200ff\nLO M\xC3\xBCller\n");
}

// A file carrying the id in its own character set already is left byte for
// byte: ids are compared as texts, not as bytes across encodings.
TEST_F(DcmFileModification, SameIdInTheFilesOwnEncodingIsLeftAsItIs)
{
    struct Case {
        const char* name;
        const char* charset;
        std::string id;
    };
    const std::vector<Case> cases = {
        {"gb18030", "GB18030", "\xE5\xBC\xA0-7"},
        {"latin1", "ISO_IR 100", "M\xC3\x9CLLER-7"},
        {"korean", "\\ISO 2022 IR 149", "\xED\x99\x8D-7"},
        {"japanese", "ISO 2022 IR 13\\ISO 2022 IR 87", "\xE5\xB1\xB1\xE7\x94\xB0-7"},
    };
    std::vector<dicom_fixture::Spec> specs;
    for (const Case& c : cases)
        specs.push_back({Path(std::string(c.name) + ".dcm"), {"--charset", c.charset, "--patient-id", c.id}});
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string(c.name) + ".dcm");
        const std::string original = dicom_fixture::ReadBytes(path);
        ASSERT_EQ(original.find(c.id), std::string::npos) << "the file holds the id in its own encoding";
        EXPECT_FALSE(UDcmFileModification::CorrectPatientInfoInDcm(path.c_str(), c.id.c_str(), "1.2", "1.3",
                                                                   &RecordOutcome));
        EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(path), original), "");
    }
    EXPECT_EQ(Outcomes(), (std::vector<int>{0, 0, 0, 0}));
}

// A rewrite that does not read back with its new identity never replaces
// the original: the file stays byte for byte, nothing is left beside it, the
// callback hears 0 and a line says why.
TEST_F(DcmFileModification, RewriteThatDoesNotReadBackKeepsTheOriginal)
{
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("a.dcm"), {"--patient-id", "OLD", "--frames", "2"}},
                                        {Path("b.dcm"), {"--patient-id", "OLD", "--photometric", "RGB"}}}));
    const std::string a = dicom_fixture::ReadBytes(Path("a.dcm"));
    const std::string b = dicom_fixture::ReadBytes(Path("b.dcm"));
    ScopedCaptureLog log;

    // An id longer than an explicit-VR value can say it is: it would be
    // written as unknown bytes, and the file would have lost its patient id.
    const std::string longId(70000, 'P');
    UDcmFileModification::CorrectPatientInfoInDcm(Path("a.dcm").c_str(), longId.c_str(), "1.2", "1.3",
                                                  &RecordOutcome);

    // The written file damaged after its last block (bytes no reader takes
    // after the dataset), as a failing disk or a faulty writer would leave it.
    {
        const dicom_test::ScopedWriteHook damage([](const char* temp, uint64_t offset, size_t length) {
            const int fd = ::open(temp, O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return false;
            const std::string junk(16, '\xFF');
            const bool ok = ::pwrite(fd, junk.data(), junk.size(), static_cast<off_t>(offset + length)) ==
                            static_cast<ssize_t>(junk.size());
            ::close(fd);
            return ok;
        });
        UDcmFileModification::CorrectPatientInfoInDcm(Path("b.dcm").c_str(), "NEW", "1.2", "1.3", &RecordOutcome);
    }

    EXPECT_EQ(Outcomes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(Path("a.dcm")), a), "");
    EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(Path("b.dcm")), b), "");
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 2);
    std::vector<std::string> lines;
    for (const CapturedLine& line : log.LinesOf("velmora.StoreSvc"))
        lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "UDcmFileModification, the rewritten " + Path("a.dcm") + " does not read back; kept as it was",
                         "UDcmFileModification, the rewritten " + Path("b.dcm") + " does not read back; kept as it was"}));

    // Both still read, and a sound correction goes through.
    UDcmFileModification::CorrectPatientInfoInDcm((Path("a.dcm") + ";" + Path("b.dcm")).c_str(), "NEW", "1.2",
                                                  "1.3", &RecordOutcome);
    EXPECT_EQ(Outcomes(), (std::vector<int>{0, 0, 1, 1}));
}

// A correction killed in the middle of its rewrite (here one that turns the
// file to UTF-8) leaves the original whole; the next correction of the file
// succeeds and takes the dead rewrite's temporary file away.
TEST_F(DcmFileModification, KilledCorrectionLeavesTheOriginalWhole)
{
    const std::string path = Path("big.dcm");
    ASSERT_TRUE(dicom_fixture::Make(path, {"--charset", "ISO_IR 100", "--patient-name", "M\xC3\xBCller^J\xC3\xB6rg",
                                           "--patient-id", "OLD", "--rows", "600", "--columns", "800",
                                           "--photometric", "RGB", "--frames", "3"}));
    const std::string original = dicom_fixture::ReadBytes(path);
    const std::string id = "\xE5\xBC\xA0-7";
    // Killed once its first megabyte is written.
    ASSERT_TRUE(dicom_test::KillWriterAfter(uint64_t(1) << 20, [&] {
        UDcmFileModification modification;
        modification.ModifyPatientInfo(path.c_str(), id.c_str(), "1.2", "1.3", nullptr);
    })) << "the correction never reached the middle of the file";
    EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(path), original), "");
    EXPECT_GT(FileCountIn(m_Dir.Path()), 1) << "the dead rewrite's temporary file";

    EXPECT_TRUE(UDcmFileModification().ModifyPatientInfo(path.c_str(), id.c_str(), "1.2", "1.3", nullptr));
    EXPECT_EQ(IdentityOf(path).patient, id);
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 1);
}

} // namespace
