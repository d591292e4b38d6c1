#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "UFileInfoPair.h"
#include "UPatientArchiveInfo.h"
#include "UPatientAttributeDef.h"
#include "UVelmoraPathTool.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(ExamFileNames, CompanionFilesHaveTheirFixedNames)
{
    UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names, UPatientArchiveInfo::GetInstance());
    EXPECT_EQ(names->GetExamFileNameForDcmBasicInfo(), "BasicInfo.txt");
    EXPECT_EQ(names->GetExamFileNameForDcmRegionPara(), "DcmRegionPara.xml");
    EXPECT_EQ(names->GetExamFileNameForThumbnail(), "0.jpg");
}

TEST(ExamFileNames, ThumbnailOfAFileOfUnknownKindIsABitmap)
{
    struct Case {
        UPatientAttributeDef::Labels labels;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0.jpg"},
        {UPatientAttributeDef::Vave, "0.jpg"},
        {UPatientAttributeDef::Unknown, "0.bmp"},
        {UPatientAttributeDef::Unknown | UPatientAttributeDef::PA, "0.bmp"},
    };
    for (const Case& c : cases) {
        UFileInfoPair file;
        file.m_nLabels = c.labels;
        EXPECT_EQ(UPatientArchiveInfo::GetInstance()->GetExamFileThumbnailName(file), c.expected) << c.labels;
    }
}

TEST(VelmoraPathTool, FolderPartOfAPathEndsBeforeTheLastBackslash)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\exam\\img.dcm", "C:\\exam"},
        {"img.dcm", "img.dcm"},
        {"\\img.dcm", ""},
        {"C:\\exam\\", "C:\\exam"},
        // Slashes do not separate folders here.
        {"/data/exam/img.dcm", "/data/exam/img.dcm"},
        {"C:\\a/b\\c", "C:\\a/b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UVelmoraPathTool::getAddtionalPath(c.path), c.expected) << c.path;
}

TEST(VelmoraPathTool, TemporaryFrameFileLiesNextToTheFile)
{
    struct Case {
        const char* path;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\exam\\img.dcm", -1, "C:\\exam\\end.tmp"},
        {"C:\\exam\\img.dcm", -100, "C:\\exam\\end.tmp"},
        {"C:\\exam\\img.dcm", 7, "C:\\exam\\7.tmp"},
        {"C:\\exam\\img.dcm", 0, "C:\\exam\\0.tmp"},
        {"C:\\exam\\img.dcm", 12, "C:\\exam\\12.tmp"},
        {"img.dcm", 3, "img.dcm\\3.tmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UVelmoraPathTool::getImageTempFile(c.path, c.index), c.expected) << c.path << " " << c.index;
}

TEST(VelmoraPathTool, FolderSizeCountsVisibleFilesOfEverySubFolder)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "ten.bin", std::string(10, 'x'));
    std::filesystem::create_directories(dir / "sub/deeper");
    WriteWholeFile(dir / "sub/five.bin", std::string(5, 'y'));
    WriteWholeFile(dir / "sub/deeper/three.bin", std::string(3, 'z'));
    // Hidden entries are not listed, nor is what lies below them.
    WriteWholeFile(dir / ".hidden", std::string(1000, 'h'));
    std::filesystem::create_directories(dir / ".cache");
    WriteWholeFile(dir / ".cache/big.bin", std::string(2000, 'c'));

    EXPECT_EQ(UVelmoraPathTool::getDirSize(dir.Path().c_str()), 18u);
    EXPECT_EQ(UVelmoraPathTool::getDirSize((dir / "sub").c_str()), 8u);
}

TEST(VelmoraPathTool, FolderSizeOfNothingIsZero)
{
    ScopedTempDir dir;
    EXPECT_EQ(UVelmoraPathTool::getDirSize(dir.Path().c_str()), 0u);
    EXPECT_EQ(UVelmoraPathTool::getDirSize((dir / "missing").c_str()), 0u);
    EXPECT_EQ(UVelmoraPathTool::getDirSize(nullptr), 0u);
}

TEST(VelmoraPathTool, FolderSizeTakesUtf8NamesAndNeverFollowsALinkBackUp)
{
    ScopedTempDir dir;
    // "Bericht" with an umlaut and a Chinese folder name, as UTF-8.
    const std::string folder = dir / "B\xC3\xBC" "cher";
    std::filesystem::create_directories(folder + "/\xE5\xBC\xA0");
    WriteWholeFile(folder + "/\xE5\xBC\xA0/a.bin", std::string(7, 'a'));
    // A link to the folder itself would make the walk endless.
    ASSERT_EQ(::symlink(folder.c_str(), (folder + "/loop").c_str()), 0);

    EXPECT_EQ(UVelmoraPathTool::getDirSize(folder.c_str()), 7u);
}

} // namespace
