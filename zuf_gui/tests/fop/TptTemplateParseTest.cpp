// Report template folders: the index file's lookups, and packing and
// unpacking with 7zz, where archives whose entries would land outside the
// folder are refused before anything is written.

#include "UTptTemplateParse.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedPromptRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Checks template folders from two sides. The lookup tests write a "content.xml" and ask
// UTptTemplateParse for the paths in it, including from index files that are missing, broken or of
// another shape. The archive tests go through the access class, which hands its arguments on
// unchanged, and compare folders on disk before and after. Those that need the real archiver skip
// themselves when it is not installed; the one with a missing archiver runs everywhere.
class UTptTemplateParseTestAccess
{
public:
    static bool Compress(const UTptTemplateParse& t, const std::string& archive, const std::string& folder)
    {
        return t.CompressTptFile(archive, folder);
    }
    static bool Extract(const UTptTemplateParse& t, const std::string& archive, const std::string& folder)
    {
        return t.ExtractTptFile(archive, folder);
    }
};

namespace
{
// Every file below the folder with its bytes, by relative path.
std::vector<std::pair<std::string, std::string>> TptTreeOf(const std::string& folder)
{
    // Folders are not listed themselves, so an empty folder lost in packing would not show in a
    // comparison.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(std::filesystem::relative(entry.path(), folder).string(),
                               ReadWholeFile(entry.path().string()));
    // Directory iteration has no set order, so two equal trees could be listed differently.
    // Relative paths are unique within a folder, which makes the sorted order definite.
    std::sort(files.begin(), files.end());
    return files;
}

// Looks for the archiver at the path a default-constructed UTptTemplateParse uses. The archive
// tests ask first, so that a machine without it skips them and does not fail.
bool TptArchiverAvailable()
{
    return std::filesystem::exists(UTptTemplateParse::kDefaultArchiver);
}
} // namespace

TEST(TptTemplateParseTest, LookupsReadTheFirstChildOfTheirName)
{
    ScopedAssertRecorder asserts;
    ScopedTempDir dir;
    const struct
    {
        const char* what;
        const char* index;
        std::vector<std::string> answers; // main (full), RTF, para, patient, dir
    } cases[] = {
        {"every key, backslashes read as slashes, BOM and CR LF",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<tpt>\r\n <path MainToFoTemplatePath=\"\\toFoXsl\\main.xsl\" "
         "RTFToFoTemplatePath=\"/toFoXsl/rtf.xsl\" ParaPath=\"\\para.xml\" "
         "PatientInfoAutoXslPath=\"/auto.xsl\"/>\r\n <dir ToFoXslDirectory=\"\\toFoXsl\"/>\r\n</tpt>\r\n",
         {"/toFoXsl/main.xsl", "/toFoXsl/rtf.xsl", "/para.xml", "/auto.xsl", "/toFoXsl"}},
        {"another root answers empty", "<template><path MainToFoTemplatePath=\"/m.xsl\"/><dir ToFoXslDirectory=\"/d\"/>"
                                       "</template>",
         {"", "", "", "", ""}},
        {"only the first path element counts",
         "<tpt><path MainToFoTemplatePath=\"/first.xsl\"/><path RTFToFoTemplatePath=\"/second.xsl\"/>"
         "<dir/><dir ToFoXslDirectory=\"/second\"/></tpt>",
         {"/first.xsl", "", "", "", ""}},
        {"other elements are passed over", "<tpt><note/>text<path MainToFoTemplatePath=\"/m.xsl\"/></tpt>",
         {"/m.xsl", "", "", "", ""}},
    };
    // One object serves all cases while the index file changes under it, so each lookup has to
    // answer from the present file: the second case must give empty answers although the first
    // filled all five.
    UTptTemplateParse tpt;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteWholeFile(dir / "content.xml", c.index);
        const std::string folder = dir.Path();
        const std::string main = tpt.GetMainXslFullPath(folder);
        // This lookup alone puts the folder in front of its answer. With nothing found it gives
        // the bare folder, so a caller cannot take a non-empty answer as proof of a main template.
        // The other four return the value as it stands in the index, or "".
        EXPECT_EQ(main, c.answers[0].empty() ? folder : folder + c.answers[0]);
        EXPECT_EQ(tpt.GetRTFXslPath(folder), c.answers[1]);
        EXPECT_EQ(tpt.GetParaPath(folder), c.answers[2]);
        EXPECT_EQ(tpt.GetPatientInfoAutoXslPath(folder), c.answers[3]);
        EXPECT_EQ(tpt.GetToFoXslDir(folder), c.answers[4]);
        EXPECT_TRUE(tpt.IsIndexFileExist(folder));
    }
    // An absent element or attribute, or another root, is a normal answer and raises no assert,
    // unlike a file that cannot be parsed.
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST(TptTemplateParseTest, AMissingOrBrokenIndexFileAnswersEmpty)
{
    ScopedAssertRecorder asserts;
    ScopedTempDir dir;
    std::filesystem::create_directory(dir / "sub");
    WriteWholeFile(dir / "sub/content.xml", "<tpt><path MainToFoTemplatePath=\"/m.xsl\"/></tpt>");
    UTptTemplateParse tpt;
    // An index file in a sub-folder is not the folder's.
    EXPECT_FALSE(tpt.IsIndexFileExist(dir.Path()));
    EXPECT_EQ(tpt.GetMainXslFullPath(dir.Path()), dir.Path());
    // From here on the index file exists, but its elements are never closed.
    WriteWholeFile(dir / "content.xml", "<tpt><path MainToFoTemplatePath=\"/m.xsl\">");
    EXPECT_EQ(tpt.GetRTFXslPath(dir.Path()), "");
    // One report for the lookup without an index file and one for the lookup in the broken one.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0", "0"}));
}

TEST(TptTemplateParseTest, AFolderPacksAndUnpacksWhole)
{
    if (!TptArchiverAvailable())
        GTEST_SKIP() << "7zz is not installed";
    ScopedTempDir dir;
    const std::string folder = dir / "template";
    std::filesystem::create_directories(folder + "/toFoXsl/more");
    WriteWholeFile(folder + "/content.xml", "<tpt><path MainToFoTemplatePath=\"/toFoXsl/main.xsl\"/></tpt>");
    WriteWholeFile(folder + "/toFoXsl/main.xsl", "<xsl:stylesheet/>");
    // The length is given because the bytes hold a zero: without it the string would end after
    // "PNG", and the test would not show that binary content survives.
    WriteWholeFile(folder + "/toFoXsl/more/图片 1.png", std::string("\x89PNG\0\1\2", 7));
    // A name with a leading dot is often passed over when files are listed, so the comparison
    // below covers one.
    WriteWholeFile(folder + "/.hidden", "kept too");
    UTptTemplateParse tpt;
    const std::string archive = dir / "template.7z";
    ASSERT_TRUE(UTptTemplateParseTestAccess::Compress(tpt, archive, folder));
    const std::string unpacked = dir / "unpacked";
    // The target folder is not made beforehand; unpacking has to create it.
    ASSERT_TRUE(UTptTemplateParseTestAccess::Extract(tpt, archive, unpacked));
    EXPECT_EQ(TptTreeOf(unpacked), TptTreeOf(folder));
    EXPECT_EQ(tpt.GetMainXslFullPath(unpacked), unpacked + "/toFoXsl/main.xsl");
}

TEST(TptTemplateParseTest, ArchivesWhoseEntriesLeaveTheFolderAreRefused)
{
    if (!TptArchiverAvailable())
        GTEST_SKIP() << "7zz is not installed";
    ScopedTempDir dir;
    const std::string maker = dir / "make.py";
    // Python's zipfile stores entry names as given, which lets the script build entries that point
    // out of the folder. Each kind adds one such entry after an ordinary "content.xml", so the
    // whole archive has to be refused, not just the entry. For "link", system 3 means Unix, the
    // upper 16 bits of the attributes carry the file mode that marks a symbolic link, and the
    // entry's content is the link's target.
    WriteWholeFile(maker, "import stat, sys, zipfile\n"
                          "kind, path = sys.argv[1], sys.argv[2]\n"
                          "with zipfile.ZipFile(path, 'w') as z:\n"
                          "    z.writestr('content.xml', '<tpt/>')\n"
                          "    if kind == 'dotdot':\n"
                          "        z.writestr('toFoXsl/../../x', 'outside')\n"
                          "    elif kind == 'backslash':\n"
                          "        z.writestr('..\\\\y', 'outside')\n"
                          "    elif kind == 'absolute':\n"
                          "        z.writestr(zipfile.ZipInfo('/tmp/zuf_tpt_absolute'), 'outside')\n"
                          "    elif kind == 'link':\n"
                          "        info = zipfile.ZipInfo('toFoXsl')\n"
                          "        info.create_system = 3\n"
                          "        info.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
                          "        z.writestr(info, '/etc')\n");
    UTptTemplateParse tpt;
    for (const char* kind : {"dotdot", "backslash", "absolute", "link"})
    {
        SCOPED_TRACE(kind);
        const std::string archive = dir / (std::string(kind) + ".zip");
        ASSERT_EQ(RunProgram({"/usr/bin/python3", maker, kind, archive}), 0);
        const std::string target = dir / (std::string("into-") + kind);
        EXPECT_FALSE(UTptTemplateParseTestAccess::Extract(tpt, archive, target));
        // Not even the ordinary "content.xml" may have been unpacked, which shows that the entries
        // are judged before the folder is made.
        EXPECT_FALSE(std::filesystem::exists(target));
        // Where the "dotdot" entry would land: from "into-dotdot", the name "toFoXsl/../../x" goes
        // one folder down and two up, which gives "x" beside the target.
        EXPECT_FALSE(std::filesystem::exists(dir / "x"));
        EXPECT_FALSE(std::filesystem::exists("/tmp/zuf_tpt_absolute"));
    }
    // A plain archive of the same kind unpacks.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", maker, "plain", dir / "plain.zip"}), 0);
    // "plain" matches none of the script's branches, so the archive holds "content.xml" alone. Its
    // success shows that the refusals above come from the added entries and not from the zip
    // format.
    EXPECT_TRUE(UTptTemplateParseTestAccess::Extract(tpt, dir / "plain.zip", dir / "into-plain"));
    EXPECT_EQ(ReadWholeFile(dir / "into-plain/content.xml"), "<tpt/>");
    // What is no archive cannot be listed and is refused.
    WriteWholeFile(dir / "not.7z", "no archive");
    EXPECT_FALSE(UTptTemplateParseTestAccess::Extract(tpt, dir / "not.7z", dir / "into-not"));
    EXPECT_FALSE(std::filesystem::exists(dir / "into-not"));
}

TEST(TptTemplateParseTest, AMissingArchiverIsReportedToTheUser)
{
    ScopedPromptRecorder prompts;
    ScopedTempDir dir;
    // The archiver's path is handed in here, so the test does not depend on 7zz being installed.
    UTptTemplateParse tpt(dir / "no-such-7zz");
    EXPECT_FALSE(UTptTemplateParseTestAccess::Compress(tpt, dir / "a.7z", dir.Path()));
    // The failed start is shown to the user once, besides the false that the caller gets.
    EXPECT_EQ(prompts.Shown(), std::vector<std::string>{"message|Create Process failed.\n|Warning"});
}
