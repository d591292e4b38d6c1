// Rewriting a file with replaced values: only those elements (and the meta
// information's copy of the SOP Instance UID) change, as dcmdump and pydicom
// see it; a failed or interrupted write leaves the original as it was.

#include "BinaryElement.h"
#include "DicomTestSupport.h"
#include "PixelDataElement.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <sstream>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
const std::vector<TagValuePair> kNewIdentity = {
    {0x00100020, "NEWPATIENT"},
    {0x00080018, "2.25.123456789012345678901234567890"},
    {0x0020000D, "2.25.1111"},
    {0x0020000E, "2.25.22222"},
};

// The dcmdump lines of a file, without those of the given tags.
std::vector<std::string> DumpLinesWithout(const std::string& path, const std::vector<std::string>& tags)
{
    std::vector<std::string> kept;
    std::istringstream lines(Dcmdump(path));
    std::string line;
    while (std::getline(lines, line))
    {
        bool skip = false;
        for (const std::string& tag : tags)
            skip = skip || line.find(tag) != std::string::npos;
        if (!skip)
            kept.push_back(line);
    }
    return kept;
}

const std::vector<std::string> kChangedTags = {"(0010,0020)", "(0008,0018)", "(0020,000d)", "(0020,000e)",
                                               "(0002,0003)", "(0002,0000)"};

// What pydicom reads: the four identity values, the meta copy of the SOP
// Instance UID and a digest of the pixel data.
std::string PydicomIdentity(const std::string& path)
{
    std::string output;
    EXPECT_TRUE(RunPython("import sys, hashlib, pydicom\n"
                          "d = pydicom.dcmread(sys.argv[1], force=True)\n"
                          "meta = d.file_meta.get('MediaStorageSOPInstanceUID', '-') if d.file_meta else '-'\n"
                          "pixels = hashlib.sha256(d.PixelData).hexdigest() if 'PixelData' in d else '-'\n"
                          "print(d.get('PatientID', '-'), d.get('SOPInstanceUID', '-'), d.get('StudyInstanceUID', "
                          "'-'), d.get('SeriesInstanceUID', '-'), meta, pixels)\n",
                          {path}, output));
    return output;
}

std::string PixelDigest(const std::string& path)
{
    std::string identity = PydicomIdentity(path);
    while (!identity.empty() && identity.back() == '\n')
        identity.pop_back();
    return identity.substr(identity.rfind(' ') + 1);
}

struct RewriteCase
{
    const char* name;
    std::vector<std::string> options;
    bool meta;
};

class RewriteEncodingTest : public ::testing::TestWithParam<RewriteCase>
{
protected:
    ScopedTempDir m_Dir;
};

TEST_P(RewriteEncodingTest, OnlyTheReplacedElementsChange)
{
    const std::string path = m_Dir / "file.dcm";
    std::vector<std::string> options = {"--region", "1,2,3,4", "--referenced-study", "1.2.3,4.5.6",
                                        "--private", "8FF10060=LO:VENDOR", "--private", "8FF16099=LO:CEUS"};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    ASSERT_TRUE(MakeDicom(path, options));
    const std::vector<std::string> before = DumpLinesWithout(path, kChangedTags);
    const std::string digest = PixelDigest(path);

    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(file.parse->WriteFile(path.c_str(), kNewIdentity));

    EXPECT_EQ(DumpLinesWithout(path, kChangedTags), before);
    const std::string meta = GetParam().meta ? "2.25.123456789012345678901234567890" : "-";
    EXPECT_EQ(PydicomIdentity(path),
              "NEWPATIENT 2.25.123456789012345678901234567890 2.25.1111 2.25.22222 " + meta + " " + digest + "\n");
    // Nothing left beside it.
    EXPECT_EQ(Entries(m_Dir.Path()), std::vector<std::string>{"file.dcm"});
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, RewriteEncodingTest,
    ::testing::Values(RewriteCase{"ExplicitLittle", {"--frames", "2"}, true},
                      RewriteCase{"ImplicitLittle", {"--transfer-syntax", "implicit"}, true},
                      RewriteCase{"ExplicitBig", {"--transfer-syntax", "big", "--bits", "16"}, true},
                      RewriteCase{"Deflated", {"--transfer-syntax", "deflate"}, true},
                      RewriteCase{"JpegBaseline", {"--photometric", "RGB", "--frames", "2", "--compress",
                                                   "jpeg-baseline"}, true},
                      RewriteCase{"Rle", {"--frames", "3", "--compress", "rle"}, true},
                      RewriteCase{"NoMeta", {"--no-meta", "--transfer-syntax", "implicit"}, false},
                      RewriteCase{"LargePixelData", {"--rows", "600", "--columns", "800", "--photometric", "RGB",
                                                     "--frames", "2"}, true}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return info.param.name; });

class RewriteTest : public ::testing::Test
{
protected:
    ScopedTempDir m_Dir;
};

// A write that fails part-way (as on a full disk) reports false and leaves
// the original and its folder exactly as they were.
TEST_F(RewriteTest, FailedWriteLeavesTheOriginalIntact)
{
    const std::string path = m_Dir / "big.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--rows", "600", "--columns", "800", "--photometric", "RGB", "--frames", "3"}));
    const std::string original = ReadAll(path);
    for (uint64_t failAt : {uint64_t(0), uint64_t(1) << 20, uint64_t(3) << 20})
    {
        SCOPED_TRACE(failAt);
        std::vector<uint64_t> offsets;
        {
            ScopedWriteHook hook([&](const char* temp, uint64_t offset, size_t) {
                EXPECT_NE(std::string(temp), path);
                offsets.push_back(offset);
                return offset < failAt;
            });
            Parsed file = Parse(path);
            ASSERT_TRUE(file.ok);
            EXPECT_FALSE(file.parse->WriteFile(path.c_str(), kNewIdentity));
        }
        ASSERT_FALSE(offsets.empty());
        EXPECT_GE(offsets.back(), failAt);
        EXPECT_EQ(ReadAll(path) == original, true);
        EXPECT_EQ(Entries(m_Dir.Path()), std::vector<std::string>{"big.dcm"});
    }
    // With the hook gone the same rewrite succeeds.
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    EXPECT_TRUE(file.parse->WriteFile(path.c_str(), kNewIdentity));
    EXPECT_NE(ReadAll(path), original);
}

// A file that did not parse completely is never written, nor is one nested
// too deeply.
TEST_F(RewriteTest, FilesThatDidNotParseAreNeverWritten)
{
    const std::string whole = m_Dir / "whole.dcm";
    const std::string deep = m_Dir / "deep.dcm";
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", {{whole, {}}, {deep, {"--nest-depth", "65"}}}));
    const std::string truncated = m_Dir / "truncated.dcm";
    const std::string bytes = ReadAll(whole);
    WriteAll(truncated, bytes.substr(0, bytes.size() - 10));
    for (const std::string& path : {truncated, deep})
    {
        const std::string before = ReadAll(path);
        std::unique_ptr<IDcmFileParse> parse(DcmInterfaceFactory::GetInstance()->CreateFileParse(path.c_str(), 1));
        ASSERT_NE(parse, nullptr);
        EXPECT_FALSE(parse->WriteFile(path.c_str(), kNewIdentity)) << path;
        Dataset* dataset = nullptr;
        EXPECT_FALSE(parse->ReadDataset(&dataset, 0));
        EXPECT_FALSE(parse->WriteFile((m_Dir / "elsewhere.dcm").c_str(), kNewIdentity));
        EXPECT_EQ(ReadAll(path), before);
    }
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "elsewhere.dcm"));
}

// Replacements the library does not write as texts are refused before
// anything is written, and the parsed content is put back as it was.
TEST_F(RewriteTest, RefusedReplacementsChangeNothing)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--region", "1,2,3,4"}));
    const std::string before = ReadAll(path);
    const std::vector<uint32_t> refused = {0x00020010, 0x7FE00010, 0x00186011, 0x00091010, 0xFFFEE000};
    for (uint32_t tag : refused)
    {
        SCOPED_TRACE(tag);
        Parsed file = Parse(path);
        ASSERT_TRUE(file.ok);
        // The first replacement is accepted, the second refused: the first
        // must be undone as well.
        EXPECT_FALSE(file.parse->WriteFile(path.c_str(), {{0x00100020, "CHANGED"}, {tag, "1"}}));
        EXPECT_EQ(Text(file.dataset, 0x00100020), "PID0001");
        EXPECT_EQ(ReadAll(path), before);
    }
    // A value the element's VR cannot hold.
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    EXPECT_FALSE(file.parse->WriteFile(path.c_str(), {{0x00280010, "not a number"}}));
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(RewriteTest, MissingElementIsAdded)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--patient-id", "none"}));
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(Text(file.dataset, 0x00100020), "<none>");
    ASSERT_TRUE(file.parse->WriteFile(path.c_str(), {{0x00100020, "ADDED"}}));
    Parsed again = Parse(path);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(Text(again.dataset, 0x00100020), "ADDED");
}

// After rewriting its own file the parser still reads what it parsed, pixel
// data left in the file included.
TEST_F(RewriteTest, ParserKeepsDescribingWhatItParsed)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--rows", "64", "--columns", "80", "--frames", "3", "--skip-gui-bytes", "9000"}));
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(file.parse->WriteFile(path.c_str(), kNewIdentity));
    // Twice: the second write reads the values from the original again.
    ASSERT_TRUE(file.parse->WriteFile(path.c_str(), kNewIdentity));
    EXPECT_EQ(Text(file.dataset, 0x00100020), "PID0001");
    PixelDataElement* pixels = file.dataset->FindElement(0x7FE00010)->ToPixelData();
    ASSERT_TRUE(pixels->Bind(file.dataset, "1.2.840.10008.1.2.1"));
    std::vector<unsigned char> frame(64 * 80);
    int length = 0;
    ASSERT_TRUE(pixels->GetFrame8(2, frame.data(), static_cast<int>(frame.size()), length));
    // The generator's pattern: (frame * 37 + row * 3 + column * 5) mod 256.
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(frame[static_cast<size_t>(r * 80 + c)], (2 * 37 + r * 3 + c * 5) % 256);
    BinaryElement* skip = file.dataset->FindElement(0x8FF16110)->ToBinary();
    std::vector<unsigned char> bytes(9000);
    uint32_t count = 0;
    ASSERT_TRUE(skip->ReadChunk(bytes.data(), 9000, count, 0));
    for (size_t i = 0; i < 9000; ++i)
        ASSERT_EQ(bytes[i], i % 251);
}

TEST_F(RewriteTest, WritingElsewhereLeavesTheSource)
{
    const std::string path = m_Dir / "source.dcm";
    const std::string target = m_Dir / "target.dcm";
    ASSERT_TRUE(MakeDicom(path, {}));
    const std::string before = ReadAll(path);
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(file.parse->WriteFile(target.c_str(), kNewIdentity));
    EXPECT_EQ(ReadAll(path), before);
    Parsed written = Parse(target);
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(Text(written.dataset, 0x00100020), "NEWPATIENT");
    EXPECT_EQ(Text(written.dataset, 0x00020003), "2.25.123456789012345678901234567890");
}

TEST_F(RewriteTest, PreambleIsKept)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {}));
    std::string bytes = ReadAll(path);
    for (size_t i = 0; i < 128; ++i)
        bytes[i] = static_cast<char>('A' + i % 26);
    WriteAll(path, bytes);
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(file.parse->WriteFile(path.c_str(), kNewIdentity));
    EXPECT_EQ(ReadAll(path).substr(0, 132), bytes.substr(0, 132));
}

// A read-only file is not replaced, even by root.
TEST_F(RewriteTest, ReadOnlyFileIsNotReplaced)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {}));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = ReadAll(path);
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    EXPECT_FALSE(file.parse->WriteFile(path.c_str(), kNewIdentity));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Entries(m_Dir.Path()), std::vector<std::string>{"file.dcm"});
}

// A writer killed part-way through the rewrite leaves the original file;
// the next rewrite of it succeeds and clears what the dead one left.
TEST_F(RewriteTest, KilledWriterLeavesTheOriginal)
{
    const std::string path = m_Dir / "big.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--rows", "600", "--columns", "800", "--photometric", "RGB", "--frames", "3"}));
    const std::string original = ReadAll(path);
    // Killed once its first megabyte is written.
    ASSERT_TRUE(KillWriterAfter(uint64_t(1) << 20, [&] {
        Parsed file = Parse(path);
        file.parse->WriteFile(path.c_str(), kNewIdentity);
    })) << "the writer never reached the middle of the file";
    EXPECT_EQ(ReadAll(path) == original, true);
    EXPECT_GT(Entries(m_Dir.Path()).size(), 1u) << "the dead writer's temporary file";

    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(file.parse->WriteFile(path.c_str(), kNewIdentity));
    EXPECT_EQ(Entries(m_Dir.Path()), std::vector<std::string>{"big.dcm"});
}
} // namespace

namespace
{
// Every text element of a file as pydicom decodes it, sequence items
// included, one line each ("<path> <value>"), Specific Character Set left
// out.
std::vector<std::string> PydicomTexts(const std::string& path)
{
    std::string output;
    EXPECT_TRUE(RunPython("import sys, pydicom\n"
                          "d = pydicom.dcmread(sys.argv[1])\n"
                          "def walk(ds, prefix):\n"
                          "    for e in ds:\n"
                          "        if e.VR == 'SQ':\n"
                          "            for n, item in enumerate(e.value):\n"
                          "                walk(item, '%s%08X.%d.' % (prefix, int(e.tag), n))\n"
                          "        elif e.VR in ('SH', 'LO', 'ST', 'LT', 'PN', 'UC', 'UT') and e.tag != 0x00080005:\n"
                          "            print('%s%08X %s' % (prefix, int(e.tag), e.value))\n"
                          "walk(d, '')\n"
                          "print('charset', d.get('SpecificCharacterSet', '-'))\n",
                          {path}, output));
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

IDcmFileParse::WriteOptions InUTF8()
{
    IDcmFileParse::WriteOptions options;
    options.inUTF8 = true;
    return options;
}
} // namespace

// Written in UTF-8, every text reads as it read in the file's own character
// set, in sequence items and private elements too, and the replacement holds
// what no other set of the file could.
TEST_F(RewriteTest, InUTF8EveryTextReadsAsBefore)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"latin1",
         {"--charset", "ISO_IR 100", "--patient-name", "Müller^Jörg", "--study-description", "Échographie",
          "--comments", "Nüchtern\\ja", "--item-text", "00081111/00081030=LO:Étude", "--item-text",
          "00081111/00080090=PN:Öst^Åsa", "--frames", "2", "--private", "00290010=LO:ACME", "--private",
          "00291011=LO:Vorläufig"}},
        {"gb18030",
         {"--charset", "GB18030", "--patient-name", "王^小东", "--study-description", "肝脏", "--item-text",
          "00081111/00081030=LO:造影", "--transfer-syntax", "implicit"}},
        {"japanese",
         {"--charset", "ISO 2022 IR 13\\ISO 2022 IR 87", "--patient-name", "ﾔﾏﾀﾞ^ﾀﾛｳ=山田^太郎=やまだ^たろう",
          "--study-description", "ｶﾝｿﾞｳ 肝臓", "--item-text", "00081111/00080090=PN:=鈴木^一郎"}},
        {"none", {"--patient-name", "Doe^Jane"}},
    };
    const std::string id = "张-7";
    for (const auto& [name, options] : cases)
    {
        SCOPED_TRACE(name);
        const std::string path = m_Dir / (std::string(name) + ".dcm");
        ASSERT_TRUE(MakeDicom(path, options));
        std::vector<std::string> expected;
        for (const std::string& line : PydicomTexts(path))
        {
            if (line.rfind("00100020 ", 0) == 0)
                expected.push_back("00100020 " + id);
            else if (line.rfind("charset ", 0) == 0)
                expected.push_back("charset ISO_IR 192");
            else
                expected.push_back(line);
        }
        const std::string digest = PixelDigest(path);
        Parsed file = Parse(path);
        ASSERT_TRUE(file.ok);
        const std::string nameBefore = Text(file.dataset, 0x00100010);
        ASSERT_TRUE(file.parse->WriteFile(path.c_str(), {{0x00100020, id}}, InUTF8()));
        EXPECT_EQ(PydicomTexts(path), expected);
        EXPECT_EQ(PixelDigest(path), digest);
        // The parser still describes what it parsed.
        EXPECT_EQ(Text(file.dataset, 0x00100010), nameBefore);
        EXPECT_EQ(Text(file.dataset, 0x00100020), "PID0001");
    }
}

// A text the file's character set does not hold stops the write.
TEST_F(RewriteTest, InUTF8ATextThatDoesNotConvertWritesNothing)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--charset", "\\ISO 2022 IR 149", "--patient-name", "홍^길동"}));
    // A Korean byte pair without its escape sequence: no set is designated
    // for it.
    std::string bytes = ReadAll(path);
    const size_t at = bytes.find("\x1b$)C");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 4, "    ");
    WriteAll(path, bytes);
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    EXPECT_FALSE(file.parse->WriteFile(path.c_str(), {{0x00100020, "NEW"}}, InUTF8()));
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(Entries(m_Dir.Path()), std::vector<std::string>{"file.dcm"});
}

// The check sees the finished file at its temporary path before it replaces
// the original: refused, the original stays byte for byte and nothing is
// left beside it; accepted, what it saw is what lies at the path.
TEST_F(RewriteTest, CheckOfTheWrittenFileDecidesWhetherItReplacesTheOriginal)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--rows", "64", "--columns", "80", "--frames", "2"}));
    const std::string before = ReadAll(path);
    for (const bool accept : {false, true})
    {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        Parsed file = Parse(path);
        ASSERT_TRUE(file.ok);
        std::string seen;
        std::string seenId;
        IDcmFileParse::WriteOptions options;
        options.check = [&](const char* written) {
            seen = ReadAll(written);
            Parsed again = Parse(written);
            seenId = again.ok ? Text(again.dataset, 0x00100020) : "<unread>";
            return accept;
        };
        EXPECT_EQ(file.parse->WriteFile(path.c_str(), kNewIdentity, options), accept);
        EXPECT_EQ(seenId, "NEWPATIENT");
        EXPECT_EQ(ReadAll(path), accept ? seen : before);
        EXPECT_EQ(Entries(m_Dir.Path()), std::vector<std::string>{"file.dcm"});
    }
}

// Only a file that reads back is written. A dataset without meta
// information whose UTF-8 rewrite (with the character set it gains in front)
// would put "DICM" where a preamble ends would read as another file: that
// rewrite is refused and leaves nothing, while the plain rewrite, whose
// bytes lie elsewhere, is written. A character set of another VR is written
// as CS, so that a reader finds it.
TEST_F(RewriteTest, OnlyARewriteThatReadsBackIsWritten)
{
    struct Case
    {
        const char* name;
        bool plainWritten;
        bool utf8Written;
    };
    for (const Case& c : {Case{"utf8-rewrite-puts-dicm-at-the-preamble-end.dcm", true, false},
                          Case{"utf8-rewrite-of-a-character-set-of-vr-ui.dcm", true, true}})
    {
        SCOPED_TRACE(c.name);
        const std::string input = std::string(TEST_DATA_DIR) + "/fuzz/" + c.name;
        for (const bool inUTF8 : {false, true})
        {
            SCOPED_TRACE(inUTF8 ? "in UTF-8" : "plain");
            const std::string written = m_Dir / (std::string(inUTF8 ? "utf8-" : "plain-") + c.name);
            Parsed file = Parse(input);
            ASSERT_TRUE(file.ok);
            const bool expected = inUTF8 ? c.utf8Written : c.plainWritten;
            // The identity the fuzz target writes, whose lengths place the
            // bytes as it found them.
            const std::string id = inUTF8 ? "F\xC3\x9CZZ" : "FUZZ";
            const std::vector<TagValuePair> identity = {
                {0x00100020, id}, {0x00080018, "2.25.1"}, {0x0020000D, "2.25.2"}, {0x0020000E, "2.25.3"}};
            EXPECT_EQ(file.parse->WriteFile(written.c_str(), identity,
                                            inUTF8 ? InUTF8() : IDcmFileParse::WriteOptions()),
                      expected);
            EXPECT_EQ(FileExists(written), expected);
            if (!expected)
                continue;
            Parsed again = Parse(written);
            ASSERT_TRUE(again.ok);
            EXPECT_EQ(Text(again.dataset, 0x00100020), id);
            if (inUTF8)
            {
                EXPECT_EQ(Text(again.dataset, 0x00080005), "ISO_IR 192");
                EXPECT_NE(Dcmdump(written).find("(0008,0005) CS [ISO_IR 192]"), std::string::npos) << Dcmdump(written);
            }
        }
    }
}
