// Images built through build_iso9660_image, read back by the test's own
// reader for exact places and by the outside tools (isoinfo, xorriso,
// osirrox) as a check that other systems read them as meant.

#include "ISOImageTestSupport.h"

#include "../support/RunProgram.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace
{
// Every call with the same folder writes the same file name, so a later image replaces the earlier
// one.
std::string IsoFile(const ScopedTempDir& dir, const std::vector<uint8_t>& image)
{
    std::string path = dir / "image.iso";
    WriteWholeFile(path, std::string(image.begin(), image.end()));
    return path;
}

// A run stopped by the time limit ends with a non-zero code and fails the check here. EXPECT is
// used because ASSERT cannot return from a function with a value; the output is handed back even
// after a failure.
std::string Isoinfo(const std::vector<std::string>& args)
{
    // A tool that loops on a bad image must not hold the tests up.
    std::vector<std::string> all{"timeout", "60", "isoinfo"};
    all.insert(all.end(), args.begin(), args.end());
    std::string out;
    EXPECT_EQ(RunProgram(all, out), 0);
    return out;
}

// xorriso reads the whole image and answers non-zero for any complaint of
// severity SORRY or worse; isoinfo walks both directory hierarchies.
void ExpectXorrisoAccepts(const std::string& iso)
{
    std::string out;
    EXPECT_EQ(RunProgram({"timeout", "60", "xorriso", "-return_with", "SORRY", "32", "-indev", iso, "-find", "/",
                          "-exec", "report_lba", "--"},
                         out),
              0)
        << out;
    // The listings are discarded: only the exit codes count, first for the primary hierarchy, then
    // for Joliet.
    Isoinfo({"-l", "-i", iso});
    Isoinfo({"-J", "-l", "-i", iso});
}

// Repeatable test data in which neighbouring sectors differ. The factor 131 alone repeats every
// 256 bytes, which would make all sectors alike; i >> 11 adds the sector number. With seed 9, byte
// 0 is 63 and byte 2048 is 64, so a sector written twice or out of place shows up in a comparison.
std::string Bytes(size_t n, uint32_t seed)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 11)) & 0xFF);
    return s;
}
} // namespace

// Runs the builder with defaults that suit most tests: sector 0 as the start, the largest free
// space a 32-bit count can express, and a notice that only counts. A null label keeps the label of
// an earlier build in the same process, so a test that checks the label has to pass one.
class ISO9660ImageTest : public ISOBuildTest
{
protected:
    int Build(ItemList& list, MemoryISOWriter& writer, const char* label = nullptr, uint32_t start = 0,
              uint32_t freeKib = 0xFFFFFFFFu, BurnProgressNotice* notice = nullptr)
    {
        return isoimage::build_iso9660_image(label, &writer, list.First(), start, freeKib,
                                             notice != nullptr ? notice : &m_Notice);
    }

    ScopedTempDir m_Dir;
    // Counts over the whole life of a test, so its totals describe one build only where a test
    // builds once.
    CountingNotice m_Notice;
};

// The 30 sectors are 16 of system area, three descriptors (16 to 18), four path tables of two
// sectors each (19 to 26), the two root directories (27 and 28) and one sector of file data (29).
// The result 60 is a code, not a size: larger images return it too.
TEST_F(ISO9660ImageTest, OneByteFileGivesTheThirtySectorLayout)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    MemoryISOWriter writer;
    ASSERT_EQ(Build(list, writer), 60);
    ASSERT_EQ(writer.Image().size(), 30u * 2048);
    ImageView view(writer.Image(), 0);

    for (uint32_t s = 0; s < 16; ++s)
    {
        const uint8_t* sector = view.Sector(s);
        EXPECT_TRUE(std::all_of(sector, sector + 2048, [](uint8_t b) { return b == 0; })) << "system area " << s;
    }
    struct Descriptor
    {
        uint32_t sector;
        uint8_t type;
    };
    // Primary, supplementary (Joliet) and terminating descriptor, in this order; readers scan from
    // sector 16 until they meet type 255.
    for (Descriptor d : {Descriptor{16, 1}, Descriptor{17, 2}, Descriptor{18, 255}})
    {
        const uint8_t* p = view.Sector(d.sector);
        EXPECT_EQ(p[0], d.type);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 1), 5), "CD001");
        EXPECT_EQ(p[6], 1);
    }
    const uint8_t* pvd = view.Sector(16);
    const uint8_t* svd = view.Sector(17);
    // The volume size is stored twice, little-endian at 80 and big-endian at 84. The path table
    // locations are stored in one byte order each, matching the table they point to.
    EXPECT_EQ(Le32(pvd + 80), 30u) << "volume space size";
    EXPECT_EQ(Be32(pvd + 84), 30u);
    EXPECT_EQ(Le32(pvd + 140), 19u) << "type L path table";
    EXPECT_EQ(Be32(pvd + 148), 21u) << "type M path table";
    EXPECT_EQ(Le32(svd + 140), 23u);
    EXPECT_EQ(Be32(svd + 148), 25u);
    // One root record: 8 fixed bytes, a one-byte identifier and a padding byte that keeps the
    // length even.
    EXPECT_EQ(Le32(pvd + 132), 10u) << "path table size";
    EXPECT_EQ(view.Root(false).extent, 27u);
    EXPECT_EQ(view.Root(true).extent, 28u);
    // This escape sequence announces UCS-2 level 3, by which a reader recognises the descriptor as
    // Joliet.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(svd + 88), 3), "%/E");

    // The root's path table records: length 1, extent, parent 1, id 0.
    const uint8_t* little = view.Sector(19);
    const uint8_t* big = view.Sector(21);
    EXPECT_EQ(little[0], 1);
    EXPECT_EQ(Le32(little + 2), 27u);
    EXPECT_EQ(little[6], 1);
    EXPECT_EQ(Be32(big + 2), 27u);
    // The parent number takes bytes 6 and 7. In the big-endian table its low byte is the second
    // one, hence 7 here and 6 in the little-endian table.
    EXPECT_EQ(big[7], 1);
    EXPECT_EQ(Le32(view.Sector(23) + 2), 28u);

    std::vector<ImageDirRecord> root = view.Directory(view.Root(false));
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root[0].iso, std::string(1, '\0'));
    EXPECT_EQ(root[1].iso, std::string(1, '\1'));
    EXPECT_EQ(root[0].extent, 27u);
    EXPECT_EQ(root[1].extent, 27u) << "the root's parent is the root";
    EXPECT_EQ(root[2].iso, "A.TXT;1");
    EXPECT_EQ(root[2].extent, 29u);
    EXPECT_EQ(root[2].size, 1u);
    std::vector<ImageDirRecord> jroot = view.Directory(view.Root(true));
    ASSERT_EQ(jroot.size(), 3u);
    EXPECT_EQ(jroot[0].iso, std::string(1, '\0')) << "the dot entries keep their one-byte names";
    EXPECT_EQ(jroot[1].iso, std::string(1, '\1'));
    EXPECT_EQ(jroot[0].extent, 28u);
    EXPECT_EQ(jroot[2].ucs, u"a.txt;1");
    // Both hierarchies point at sector 29: the data is stored once and only the directories are
    // doubled.
    EXPECT_EQ(jroot[2].extent, 29u);
    EXPECT_EQ(view.Sector(29)[0], 'x');

    std::string iso = IsoFile(m_Dir, writer.Image());
    ExpectXorrisoAccepts(iso);
    std::string info = Isoinfo({"-d", "-i", iso});
    EXPECT_NE(info.find("Volume size is: 30"), std::string::npos) << info;
    EXPECT_NE(info.find("Joliet with UCS level 3 found"), std::string::npos) << info;
    EXPECT_NE(info.find("Publisher id: corvane"), std::string::npos) << info;
    std::string listing = Isoinfo({"-l", "-i", iso});
    EXPECT_NE(listing.find("[     29 00]  A.TXT;1"), std::string::npos) << listing;
}

TEST_F(ISO9660ImageTest, FourteenUnitsArriveBeforeTheFirstSector)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    // The writer has a range of 78 units but no notice to report them to, so whatever m_Notice
    // counts comes from the builder itself: 14 calls of one unit each.
    MemoryISOWriter writer(nullptr, 78); // reports nothing itself
    ASSERT_EQ(Build(list, writer), 60);
    EXPECT_EQ(m_Notice.total, 14u);
    EXPECT_EQ(m_Notice.calls, 14);
}

TEST_F(ISO9660ImageTest, StartSectorMakesEveryExtentAbsolute)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    MemoryISOWriter writer;
    ASSERT_EQ(Build(list, writer, nullptr, 1000), 60);
    // The image's first byte belongs to sector 1000, so the view needs the same start to find
    // absolute sectors. Primary descriptor, path table, root and file move to 1016, 1019, 1027 and
    // 1029, while the volume size stays 30 because it is a length, not a place.
    ImageView view(writer.Image(), 1000);
    EXPECT_EQ(Le32(view.Sector(1016) + 80), 30u);
    EXPECT_EQ(Le32(view.Sector(1016) + 140), 1019u);
    EXPECT_EQ(view.Root(false).extent, 1027u);
    EXPECT_EQ(view.Directory(view.Root(false))[2].extent, 1029u);
}

// The names of one directory, as both hierarchies show them.
TEST_F(ISO9660ImageTest, NamesAndClashesInOneDirectory)
{
    const std::string long40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    ASSERT_EQ(long40.size(), 40u);
    // 报告 in the process code page (UTF-8 here) and in GBK bytes; 昞乤晐 in
    // GBK, whose second bytes read alone are '\\', 'a' and '|'.
    const std::string chinese = "\xE6\x8A\xA5\xE5\x91\x8A.txt";
    const std::string gbk = "\xB1\xA8\xB8\xE6.gbk";
    const std::string gbkTrails = "\x95\x5C\x81\x61\x95\x7C.txt";
    const std::vector<std::string> files = {"readme",    "a.b.c.txt", "a.b.x",  "report#.doc", "report.doc", "Photo.JPG",
                                            "photo.jpg", long40,      chinese,  gbk,           gbkTrails,    "empty.dat"};
    std::filesystem::create_directory(m_Dir / "src");
    for (const std::string& f : files)
        WriteWholeFile(m_Dir / "src" + "/" + f, f == "empty.dat" ? "" : "data of " + f);
    // An empty destination puts the folder itself into the root under its own name, so the files
    // are looked up below SRC and src.
    ItemList list({{m_Dir / "src", ""}});
    MemoryISOWriter writer;
    ASSERT_EQ(Build(list, writer), 60);
    ImageView view(writer.Image(), 0);

    ImageDirRecord src = view.Find(false, {"SRC"}, {});
    ASSERT_EQ(src.flags, 2);
    std::vector<std::string> iso = NamesOf(view.Directory(src));
    auto has = [&](const std::string& n) { return std::find(iso.begin(), iso.end(), n) != iso.end(); };
    struct IsoCase
    {
        const char* name;
        const char* why;
    };
    // Numbered names in these cases keep up to five characters of the stem and add three digits:
    // photo becomes PHOTO000 and report# becomes REPOR000. Both a.b.c.txt and a.b.x reduce to A.B,
    // so one of them has to become A000.B. The first Chinese name is six bytes in UTF-8 and four
    // in GBK, which explains the different counts of underscores.
    const IsoCase isoCases[] = {
        {"README;1", "no dot is added"},
        {"A.B;1", "a second dot ends the name"},
        {"A000.B;1", "the clashing a.b.x takes a numbered name"},
        {"REPORT.DOC;1", "report.doc keeps its name"},
        {"REPOR000.DOC;1", "report#.doc has the lower priority"},
        {"PHOTO.JPG;1", "one photo keeps the name"},
        {"PHOTO000.JPG;1", "the other is numbered"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123;1", "30 characters of a long name"},
        {"______.TXT;1", "one '_' per byte of 0x80 and above"},
        {"____.GBK;1", "the same for the bytes of a GBK name"},
        {"EMPTY.DAT;1", "an empty file"},
    };
    for (const IsoCase& c : isoCases)
        EXPECT_TRUE(has(c.name)) << c.name << ": " << c.why;
    // Two more than the files, for the dot entries. Equality means that no name was lost in a
    // clash and none was written twice.
    EXPECT_EQ(iso.size(), files.size() + 2);
    // Starts at the third record, because the first two are the dot entries with their one-byte
    // names.
    EXPECT_TRUE(std::is_sorted(iso.begin() + 2, iso.end())) << "plain names sort by their bytes";

    // Joliet: case kept, ";1" kept, one of the two photos numbered.
    std::vector<ImageDirRecord> jsrc = view.Directory(view.Find(true, {}, {u"src"}));
    ASSERT_EQ(jsrc.size(), files.size() + 2);
    EXPECT_EQ(jsrc[0].iso, std::string(1, '\0'));
    EXPECT_EQ(jsrc[1].iso, std::string(1, '\1'));
    std::vector<std::u16string> joliet = JolietNamesOf(jsrc);
    auto jhas = [&](const std::u16string& n) { return std::find(joliet.begin(), joliet.end(), n) != joliet.end(); };
    EXPECT_TRUE(jhas(u"readme;1"));
    EXPECT_TRUE(jhas(u"a.b.c.txt;1"));
    EXPECT_TRUE(jhas(u"a.b.x;1"));
    EXPECT_TRUE(jhas(u"report#.doc;1"));
    EXPECT_TRUE(jhas(u"\u62A5\u544A.txt;1")) << "the Unicode characters";
    EXPECT_TRUE(jhas(u"\u62A5\u544A.gbk;1")) << "the Unicode characters of a GBK name";
    EXPECT_TRUE(jhas(u"\u661E\u4E64\u6650.txt;1")) << "GBK characters whose second bytes look like ASCII";
    EXPECT_TRUE(jhas(std::u16string(long40.begin(), long40.end()) + u";1")) << "all 40 characters";
    // Holds when exactly one of the two spellings is present. Which photo keeps its name is left
    // open here, and the next check accepts either one as the numbered name.
    EXPECT_NE(jhas(u"Photo.JPG;1"), jhas(u"photo.jpg;1")) << "names differing in case clash";
    EXPECT_TRUE(jhas(u"Photo000.JPG;1") || jhas(u"photo000.jpg;1"));

    // The empty file takes no sector.
    for (const ImageDirRecord& r : view.Directory(src))
    {
        if (r.iso == "EMPTY.DAT;1")
        {
            EXPECT_EQ(r.extent, 0u);
        }
    }

    std::string isoPath = IsoFile(m_Dir, writer.Image());
    ExpectXorrisoAccepts(isoPath);
    std::string listing = Isoinfo({"-J", "-l", "-i", isoPath});
    EXPECT_NE(listing.find("readme"), std::string::npos) << listing;
    EXPECT_NE(listing.find(long40), std::string::npos) << listing;
    // The Joliet tree as xorriso reads it, in UTF-8, holds the GBK names as
    // Python's gbk codec reads them.
    ASSERT_EQ(RunProgram({"timeout", "60", "xorriso", "-local_charset", "UTF-8", "-rockridge", "off", "-joliet", "on",
                          "-indev", isoPath, "-find", "/src"},
                         listing),
              0);
    std::string decoded;
    // Python receives the raw GBK bytes as arguments; surrogateescape turns them back into the
    // same bytes before they are decoded. This gives a second opinion that does not rest on the
    // builder's own conversion.
    ASSERT_EQ(RunProgram({"python3", "-c",
                          "import sys\nfor a in sys.argv[1:]: print(a.encode('utf-8', 'surrogateescape').decode('gbk'))",
                          gbk, gbkTrails},
                         decoded),
              0);
    std::istringstream names(decoded);
    int count = 0;
    for (std::string name; std::getline(names, name); ++count)
        EXPECT_NE(listing.find(name), std::string::npos) << name << "\n" << listing;
    // Without this count, empty output from Python would pass, as the loop would then compare
    // nothing.
    EXPECT_EQ(count, 2);
}

TEST_F(ISO9660ImageTest, EveryFileExtractsEqualToItsSource)
{
    struct Source
    {
        const char* path;
        size_t size;
    };
    // The sizes sit on and around the edges of the writing: nothing, one byte, a full sector, one
    // byte more, and a full chunk of 32768. 100000 bytes need three full chunks and a last one of
    // 1696.
    const Source sources[] = {{"tree/zero.bin", 0},
                              {"tree/one.bin", 1},
                              {"tree/sector.bin", 2048},
                              {"tree/sector1.bin", 2049},
                              {"tree/chunk.bin", 32768},
                              {"tree/big.bin", 100000},
                              {"tree/sub/inner.txt", 77},
                              {"tree/sub/deeper/x.dat", 4096},
                              {"tree/Mixed Case name.TXT", 300}};
    for (const Source& s : sources)
    {
        std::filesystem::create_directories(std::filesystem::path(m_Dir / s.path).parent_path());
        WriteWholeFile(m_Dir / s.path, Bytes(s.size, static_cast<uint32_t>(s.size)));
    }
    std::filesystem::create_directories(m_Dir / "tree/emptydir");
    ItemList list({{m_Dir / "tree", ""}});
    std::string iso = m_Dir / "image.iso";
    CountingNotice notice;
    {
        // The inner scope ends the writer before the outside tools open the image file.
        FileISOWriter writer(iso, &notice, 78);
        ASSERT_EQ(isoimage::build_iso9660_image("FILES", &writer, list.First(), 0, 0xFFFFFFFFu, &notice), 60);
    }
    // The writer reports its whole range, less at most a unit lost to
    // rounding, and never more.
    EXPECT_GE(notice.total, 14u + 77u);
    EXPECT_LE(notice.total, 14u + 78u);
    ExpectXorrisoAccepts(iso);
    std::string out = m_Dir / "out";
    std::string log;
    ASSERT_EQ(RunProgram({"osirrox", "-indev", iso, "-extract", "/", out}, log), 0);
    // The extracted files are looked up in their original spelling, "Mixed Case name.TXT"
    // included, so upper-case primary names on extraction would fail here.
    for (const Source& s : sources)
        EXPECT_EQ(ReadWholeFile(out + "/" + s.path), Bytes(s.size, static_cast<uint32_t>(s.size))) << s.path;
    EXPECT_TRUE(std::filesystem::is_directory(out + "/tree/emptydir"));
    EXPECT_EQ(FileCountIn(out + "/tree/emptydir"), 0);
}

TEST_F(ISO9660ImageTest, DestinationsPlaceAndRenameItems)
{
    WriteWholeFile(m_Dir / "one.txt", "1");
    WriteWholeFile(m_Dir / "two.txt", "22");
    std::filesystem::create_directories(m_Dir / "d1/same");
    std::filesystem::create_directories(m_Dir / "d2/SAME");
    WriteWholeFile(m_Dir / "d1/same/from1.txt", "a");
    WriteWholeFile(m_Dir / "d2/SAME/from2.txt", "b");
    // A destination ending in a backslash names the directory to put the item into; without one,
    // its last part is the item's new name. Thus one.txt keeps its name in docs\year while two.txt
    // becomes renamed.txt there.
    ItemList list({{m_Dir / "one.txt", "E:\\docs\\year\\"},
                   {m_Dir / "two.txt", "E:\\docs\\year\\renamed.txt"},
                   {m_Dir / "d1/same", "E:\\docs\\"},
                   {m_Dir / "d2/SAME", "E:\\docs\\"}});
    MemoryISOWriter writer;
    ASSERT_EQ(Build(list, writer), 60);
    ImageView view(writer.Image(), 0);

    std::vector<std::string> year = NamesOf(view.Directory(view.Find(false, {"DOCS", "YEAR"}, {})));
    EXPECT_EQ(year, (std::vector<std::string>{std::string(1, '\0'), "\1", "ONE.TXT;1", "RENAMED.TXT;1"}))
        << "two items with one destination share its directory";
    std::vector<std::string> docs = NamesOf(view.Directory(view.Find(false, {"DOCS"}, {})));
    EXPECT_EQ(std::count(docs.begin(), docs.end(), "SAME"), 1) << "directories of one name are merged";
    // Both source folders reduce to SAME, so the merged directory has to hold the files of both.
    std::vector<std::string> same = NamesOf(view.Directory(view.Find(false, {"DOCS", "SAME"}, {})));
    EXPECT_NE(std::find(same.begin(), same.end(), "FROM1.TXT;1"), same.end());
    EXPECT_NE(std::find(same.begin(), same.end(), "FROM2.TXT;1"), same.end());
    ExpectXorrisoAccepts(IsoFile(m_Dir, writer.Image()));
}

TEST_F(ISO9660ImageTest, ContentsBelowDepthSevenAreLeftOut)
{
    std::string deep = m_Dir / "l1";
    // Makes l1/l2/.../l9, two levels deeper than the image keeps. bottom.txt lies in l9 and
    // six.txt in l6, one on each side of the cut.
    for (int level = 2; level <= 9; ++level)
        deep += "/l" + std::to_string(level);
    std::filesystem::create_directories(deep);
    WriteWholeFile(deep + "/bottom.txt", "b");
    WriteWholeFile(m_Dir / "l1/l2/l3/l4/l5/l6/six.txt", "6");
    ItemList list({{m_Dir / "l1", ""}});
    MemoryISOWriter writer;
    ASSERT_EQ(Build(list, writer), 60);
    ImageView view(writer.Image(), 0);
    std::vector<std::string> path{"L1", "L2", "L3", "L4", "L5", "L6"};
    std::vector<std::string> six = NamesOf(view.Directory(view.Find(false, path, {})));
    EXPECT_NE(std::find(six.begin(), six.end(), "SIX.TXT;1"), six.end());
    EXPECT_NE(std::find(six.begin(), six.end(), "L7"), six.end());
    path.push_back("L7");
    ImageDirRecord seven = view.Find(false, path, {});
    ASSERT_EQ(seven.flags, 2) << "the depth 7 directory is there";
    // The build still answers 60 although l8, l9 and bottom.txt are missing from the image:
    // contents that are too deep are dropped without an error.
    EXPECT_EQ(view.Directory(seven).size(), 2u) << "and holds only its dot entries";
    ExpectXorrisoAccepts(IsoFile(m_Dir, writer.Image()));
}

TEST_F(ISO9660ImageTest, LabelsOfBothDescriptors)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";

    struct Case
    {
        const char* label;
        std::string isoId;      // 32 bytes of the primary descriptor
        std::u16string jolietId; // up to 16 characters
    };
    // The order matters: the null label takes over what the case before it set. The primary field
    // pads with spaces to 32 bytes (20 + 12, 8 + 24). The Joliet field has the same 32 bytes but
    // two per character, so the twenty letters are cut after the sixteenth, P.
    const Case cases[] = {
        {twenty.c_str(), twenty + std::string(12, ' '), u"ABCDEFGHIJKLMNOP"},
        {"PATIENTS", "PATIENTS" + std::string(24, ' '), u"PATIENTS"},
        {nullptr, "PATIENTS" + std::string(24, ' '), u"PATIENTS"}, // the last label stays
    };
    for (const Case& c : cases)
    {
        MemoryISOWriter writer;
        ASSERT_EQ(Build(list, writer, c.label), 60);
        ImageView view(writer.Image(), 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.Sector(16) + 40), 32), c.isoId);
        const uint8_t* j = view.Sector(17) + 40;
        std::u16string id;
        // Joins two big-endian bytes into one character, so 00 50 gives 'P', and stops at a zero
        // pair or at the end of the 32-byte field.
        for (int i = 0; i < 32 && (j[i] != 0 || j[i + 1] != 0); i += 2)
            id.push_back(static_cast<char16_t>(j[i] << 8 | j[i + 1]));
        EXPECT_EQ(id, c.jolietId);
    }
    std::string info = Isoinfo({"-d", "-i", IsoFile(m_Dir, [&] {
                                    MemoryISOWriter w;
                                    Build(list, w, "PATIENTS");
                                    return w.Image();
                                }())});
    EXPECT_NE(info.find("Volume id: PATIENTS"), std::string::npos) << info;

    MemoryISOWriter tooLong;
    // A label of 65 characters is refused before anything is written, while 64 is still accepted,
    // though the descriptors hold only its beginning.
    EXPECT_EQ(Build(list, tooLong, std::string(65, 'L').c_str()), 2);
    EXPECT_TRUE(tooLong.Image().empty());
    MemoryISOWriter sixtyFour;
    EXPECT_EQ(Build(list, sixtyFour, std::string(64, 'L').c_str()), 60);
}

TEST_F(ISO9660ImageTest, CapacityIsCheckedBeforeAnySector)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    struct Case
    {
        uint32_t freeKib;
        int result;
    };
    // The image takes 30 sectors of 2 KiB, which is 60 KiB: exactly enough space passes and one
    // KiB less gives 22. A refused build leaves the writer empty.
    for (Case c : {Case{60, 60}, Case{59, 22}, Case{0, 22}})
    {
        MemoryISOWriter writer;
        EXPECT_EQ(Build(list, writer, nullptr, 0, c.freeKib), c.result) << c.freeKib;
        EXPECT_EQ(writer.Image().empty(), c.result != 60);
    }
}

TEST_F(ISO9660ImageTest, FailuresGiveTheirResultCodes)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    // Gives E:\d0\d1 and so on down to \d7\, a destination of eight directories. Unlike deep
    // contents found in a source folder, this is an error and not a silent cut.
    std::string tooDeep = "E:";
    for (int i = 0; i < 8; ++i)
        tooDeep += "\\d" + std::to_string(i);
    tooDeep += "\\";
    // A sparse file of 2 GiB and one byte.
    {
        // Seeking to 2147483648 and writing one byte makes a file of 2147483649 bytes that takes
        // hardly any disk space. The block closes the stream, so the size is final before the
        // builds look at it.
        std::ofstream big(m_Dir / "huge.bin", std::ios::binary);
        big.seekp(2147483648LL);
        big.put('x');
    }
    struct Case
    {
        std::string source;
        std::string destination;
        int result;
        const char* why;
    };
    const Case cases[] = {
        {m_Dir / "a.txt", "F:\\x\\", 46, "destination on another letter"},
        {m_Dir / "a.txt", "e:\\x\\", 46, "the letter must be upper case"},
        {m_Dir / "missing.txt", "", 24, "source not found"},
        {m_Dir / "a.txt", tooDeep, 54, "destination too deep"},
        {m_Dir / "huge.bin", "", 52, "file over 2 GiB"},
    };
    for (const Case& c : cases)
    {
        ItemList list({{c.source, c.destination}});
        MemoryISOWriter writer;
        EXPECT_EQ(Build(list, writer), c.result) << c.why;
        EXPECT_TRUE(writer.Image().empty()) << c.why;
        // The directory tree is reached through a function of the module and not through the
        // call's result, so a tree left behind by a failed build would still be there for the next
        // one.
        EXPECT_EQ(isoimage::root_directory(), nullptr) << "the tree is freed: " << c.why;
    }
}

TEST_F(ISO9660ImageTest, CancelThroughTheNoticeStopsTheWriting)
{
    WriteWholeFile(m_Dir / "big.bin", Bytes(200000, 3));
    ItemList list({{m_Dir / "big.bin", ""}});
    // The same notice goes to the builder and to the writer, so the 14 units of the builder count
    // first and call 15 is the writer's. The builder then answers 35 and the writer keeps its own
    // code, 59.
    CountingNotice notice;
    notice.stopAtCall = 15; // the first unit the writer reports
    MemoryISOWriter writer(&notice, 78);
    EXPECT_EQ(isoimage::build_iso9660_image(nullptr, &writer, list.First(), 0, 0xFFFFFFFFu, &notice), 35);
    EXPECT_EQ(writer.GetErrorInfo(), 59);
    EXPECT_LT(writer.Image().size(), 30u * 2048 + 200000) << "the file data was not all written";
}

TEST_F(ISO9660ImageTest, ManyDirectoriesGetPathTableNumbersInOrder)
{
    // Directories made in an order other than the path table's.
    for (const char* d : {"zeta/b", "alpha/y", "alpha/x", "mid"})
        std::filesystem::create_directories(m_Dir / "root" + "/" + d);
    ItemList list({{m_Dir / "root/zeta", ""}, {m_Dir / "root/alpha", ""}, {m_Dir / "root/mid", ""}});
    MemoryISOWriter writer;
    ASSERT_EQ(Build(list, writer), 60);
    std::string iso = IsoFile(m_Dir, writer.Image());
    ExpectXorrisoAccepts(iso);

    ImageView view(writer.Image(), 0);
    const uint8_t* pvd = view.Sector(16);
    const uint8_t* table = view.Sector(Le32(pvd + 140));
    std::vector<std::pair<uint16_t, std::string>> records;
    for (uint32_t at = 0; at < Le32(pvd + 132);)
    {
        uint8_t n = table[at];
        // The parent's number is little-endian at byte 6, and the identifier starts at byte 8.
        records.emplace_back(static_cast<uint16_t>(table[at + 6] | table[at + 7] << 8),
                             std::string(reinterpret_cast<const char*>(table + at + 8), n));
        // Records have an even length: ALPHA takes 8 + 5 + 1 = 14 bytes and ZETA 8 + 4 = 12.
        at += 8 + n + (n & 1);
    }
    // A directory's number is its place in this table, counted from 1: root 1, ALPHA 2, MID 3,
    // ZETA 4. X and Y therefore name parent 2 and B names parent 4. The order is by level, then by
    // parent, then by name, whatever the order of creation or of the items.
    const std::vector<std::pair<uint16_t, std::string>> expected = {
        {1, std::string(1, '\0')}, {1, "ALPHA"}, {1, "MID"}, {1, "ZETA"}, {2, "X"}, {2, "Y"}, {4, "B"}};
    EXPECT_EQ(records, expected);
}

namespace
{
// What the lookup callback is given as its context: it notes the paths asked for and holds the
// answer to give.
struct PreviousSession
{
    std::vector<std::string> asked;
    bool found = true;
};

// Fills in the sector even when it answers false, so the builder has to go by the return value and
// not by a changed sector.
bool LookUpPrevious(void* context, const char* path, uint32_t* sector)
{
    auto* session = static_cast<PreviousSession*>(context);
    session->asked.emplace_back(path);
    *sector = 500;
    return session->found;
}
} // namespace

// Files on the burner's letter are already on the disc: a multi-session
// recording points at them instead of copying them.
TEST_F(ISO9660ImageTest, FilesOnTheBurnerComeFromThePreviousSession)
{
    ScopedDriveTable drives;
    std::filesystem::create_directory(m_Dir / "disc");
    WriteWholeFile(m_Dir / "disc/old.txt", "already on the disc");
    // Points the burner's letter at a folder, so that E:\old.txt names a real file whose size and
    // data can be read.
    ASSERT_TRUE(UBasicFileFunc::MapDrive(kBurnLetter, (m_Dir / "disc").c_str()));
    WriteWholeFile(m_Dir / "new.txt", "new");
    ItemList list({{"E:\\old.txt", ""}, {m_Dir / "new.txt", ""}});

    struct Case
    {
        bool withSession;
        bool found;
        int result;
        uint32_t oldExtent;
    };
    // With a session that knows the file, both hierarchies record sector 500 and only new.txt is
    // copied, giving 30 sectors. A session that does not know it fails the build with 52. Without
    // a session old.txt is copied like any other file: it gets sector 30, after new.txt in 29, and
    // the image grows to 31.
    for (Case c : {Case{true, true, 60, 500}, Case{true, false, 52, 0}, Case{false, false, 60, 30}})
    {
        PreviousSession session;
        session.found = c.found;
        // The callback and its context outlast the build, while session is local to this pass of
        // the loop. Each pass therefore sets them anew, and the call after the loop clears them
        // before later tests build images.
        isoimage::set_previous_session(c.withSession ? &LookUpPrevious : nullptr, &session);
        MemoryISOWriter writer;
        ASSERT_EQ(Build(list, writer), c.result) << c.withSession << c.found;
        if (c.withSession)
        {
            // One question for the file, although it appears in both hierarchies.
            EXPECT_EQ(session.asked, std::vector<std::string>{"E:\\old.txt"});
        }
        if (c.result != 60)
            continue;
        ImageView view(writer.Image(), 0);
        EXPECT_EQ(view.Find(false, {"OLD.TXT;1"}, {}).extent, c.oldExtent);
        EXPECT_EQ(view.Find(true, {}, {u"old.txt;1"}).extent, c.oldExtent);
        // Only the files that are copied take sectors.
        EXPECT_EQ(writer.Image().size(), (c.withSession ? 30u : 31u) * 2048);
    }
    isoimage::set_previous_session(nullptr, nullptr);
}

TEST_F(ISO9660ImageTest, FileDataIsCutOrPaddedToItsRecordedSize)
{
    const std::string source = Bytes(40000, 9);
    WriteWholeFile(m_Dir / "f.bin", source);
    struct Case
    {
        uint32_t recorded;
        size_t written;
        size_t fromSource;
        int result;
    };
    // Data goes out in chunks of 32768 bytes, the last one padded to whole sectors. For 45000 the
    // second chunk holds 12232 bytes, padded to 12288, which makes 45056; the source ends at 40000
    // and zeros follow. For 80000 the second chunk is full size with only 7232 real bytes, and the
    // third finds nothing to read, hence -1 after 65536 bytes.
    const Case cases[] = {
        {40000, 40960, 40000, 0},  // 32768 and a last chunk of 7232 padded to 8192
        {100, 2048, 100, 0},       // the file has grown since the scan
        {45000, 45056, 40000, 0},  // shrunk: zeros in the last chunk
        {80000, 65536, 40000, -1}, // two chunks written, then nothing left to read
    };
    for (const Case& c : cases)
    {
        MemoryISOWriter writer;
        EXPECT_EQ(isoimage::write_one_file((m_Dir / "f.bin").c_str(), c.recorded, &writer), c.result) << c.recorded;
        // Has to hold before the comparisons below, which step fromSource bytes into the image.
        ASSERT_EQ(writer.Image().size(), c.written) << c.recorded;
        EXPECT_EQ(std::string(writer.Image().begin(), writer.Image().begin() + static_cast<long>(c.fromSource)),
                  source.substr(0, c.fromSource));
        EXPECT_TRUE(std::all_of(writer.Image().begin() + static_cast<long>(c.fromSource), writer.Image().end(),
                                [](uint8_t b) { return b == 0; }));
    }
    MemoryISOWriter writer;
    EXPECT_EQ(isoimage::write_one_file((m_Dir / "missing.bin").c_str(), 10, &writer), -1);
}
