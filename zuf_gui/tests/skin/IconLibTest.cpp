// The icon library: pictures by name from the icon folders, decoded once,
// the compiled-in pictures and the error picture that stands in for a
// missing one.

#include "IconInfo.h"
#include "UBuiltInIcons.h"
#include "UDIB.h"
#include "UIconLib.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UStringArray.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class UIconLibTestAccess
{
public:
    static void LoadMaskColorInfo(const UStringArray& files) { UIconLib::Instance()->LoadMaskColorInfo(files); }
};

namespace
{
// Writes a width x height picture of one colour (0xAARRGGBB, straight
// alpha) through the photo factory; the extension picks the format.
void WritePicture(const std::string& path, int width, int height, uint32_t colour, int bitCount = 32)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
    {
        if (bitCount == 16)
        {
            pixels.push_back(0x1F); // 5-5-5 blue
            pixels.push_back(0x00);
            continue;
        }
        pixels.push_back(colour & 0xFF);
        pixels.push_back((colour >> 8) & 0xFF);
        pixels.push_back((colour >> 16) & 0xFF);
        if (bitCount == 32)
            pixels.push_back(colour >> 24);
    }
    UDIB dib;
    dib.Reset(width, height, bitCount, pixels.data());
    dib.EnableTransparent(bitCount == 32);
    UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(path.c_str());
    ASSERT_NE(photo, nullptr) << path;
    EXPECT_TRUE(photo->Save(path.c_str(), dib)) << path << " error " << photo->GetErrorCode();
    UPhotoFactory::Instance()->ReleasePhoto(photo);
}

// The encoded compiled-in picture as pixel words.
std::vector<uint32_t> DecodedData(const unsigned char* data)
{
    std::vector<uint32_t> words;
    const int count = data[1] * data[2];
    for (int i = 0; i < count; ++i)
    {
        const unsigned char* p = data + 3 + 4 * i;
        words.push_back(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
    return words;
}

std::vector<uint32_t> Pixels(const UImage* image)
{
    const uint32_t* data = image->Data();
    return std::vector<uint32_t>(data, data + image->Width() * image->Height());
}

bool AllPixelsAre(const UImage* image, uint32_t colour)
{
    for (uint32_t word : Pixels(image))
        if (word != colour)
            return false;
    return image->Width() > 0;
}

class IconLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UIconLib::Instance()->ResetForTesting();
        std::filesystem::create_directories(A());
        std::filesystem::create_directories(B());
    }
    void TearDown() override { UIconLib::Instance()->ResetForTesting(); }

    std::string A() const { return m_Dir / "A"; }
    std::string B() const { return m_Dir / "B"; }
    void AddBothFolders() const
    {
        UIconLib::Instance()->AddIconFilesDir(A().c_str());
        UIconLib::Instance()->AddIconFilesDir(B().c_str());
    }

    // Bitmaps and images take their pixels from the pools; the pictures
    // the library keeps are dropped in TearDown, before the pools go.
    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

// Folders are searched in the order they were added; the first file that
// decodes wins, and a later folder's file is never read when an earlier one
// serves.
TEST_F(IconLibTest, FoldersSearchedInOrder)
{
    WritePicture(A() + "/Btn.png", 2, 2, 0xFFFF0000u);
    WritePicture(B() + "/Btn.png", 3, 3, 0xFF0000FFu);
    WritePicture(B() + "/OnlyInB.png", 4, 1, 0xFF00FF00u);
    WriteWholeFile(A() + "/Broken.png", "not a picture");
    WritePicture(B() + "/Broken.png", 1, 5, 0x80102030u);
    AddBothFolders();

    struct Case
    {
        const char* name;
        int width;
        int height;
        uint32_t colour;
    };
    const Case cases[] = {
        {"Btn", 2, 2, 0xFFFF0000u},
        {"OnlyInB", 4, 1, 0xFF00FF00u},
        {"Broken", 1, 5, 0x80102030u},
    };
    UIconLib* lib = UIconLib::Instance();
    for (const auto& c : cases)
    {
        const UImage* image = lib->LoadIcon(c.name, true);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->Width(), c.width) << c.name;
        EXPECT_EQ(image->Height(), c.height) << c.name;
        EXPECT_TRUE(AllPixelsAre(image, c.colour)) << c.name;
        EXPECT_TRUE(lib->ValidImage(image)) << c.name;
    }
}

// Each picture is decoded once: a second request is the same image, even
// after the file changed or went.
TEST_F(IconLibTest, PictureDecodedOnceAndKept)
{
    WritePicture(A() + "/Btn.png", 2, 2, 0xFFFF0000u);
    AddBothFolders();
    UIconLib* lib = UIconLib::Instance();
    const UImage* first = lib->LoadIcon("Btn", false);
    WritePicture(A() + "/Btn.png", 6, 6, 0xFF00FF00u);
    EXPECT_EQ(lib->LoadIcon("Btn", false), first);
    std::filesystem::remove(A() + "/Btn.png");
    EXPECT_EQ(lib->LoadIconExt("Btn", true), first);
    EXPECT_TRUE(AllPixelsAre(first, 0xFFFF0000u));
}

struct BuiltIn
{
    const char* name;
    const unsigned char* data;
    int width;
    int height;
};

const BuiltIn kBuiltIns[] = {
    {"Dialog_Icon_Warning", Dialog_Icon_Warning, 30, 30},
    {"Dialog_Icon_Waiting", Dialog_Icon_Waiting, 30, 30},
    {"Dialog_Icon_Confirm", Dialog_Icon_Confirm, 30, 30},
    {"Dialog_Icon_Error", Dialog_Icon_Error, 30, 30},
    {"Dialog_Icon_Volume_Pro", Dialog_Icon_Volume_Pro, 11, 16},
};

// Without a file anywhere, the five dialog pictures come from the library
// itself, pixel for pixel, and once.
TEST_F(IconLibTest, CompiledInPicturesWithoutFiles)
{
    AddBothFolders();
    UIconLib* lib = UIconLib::Instance();
    for (const auto& b : kBuiltIns)
    {
        EXPECT_EQ(b.data[0], 1) << b.name; // 32 bits per pixel
        EXPECT_EQ(b.data[1], b.width) << b.name;
        EXPECT_EQ(b.data[2], b.height) << b.name;
        const UImage* image = lib->LoadIcon(b.name, true);
        ASSERT_NE(image, nullptr) << b.name;
        EXPECT_EQ(image->Width(), b.width) << b.name;
        EXPECT_EQ(image->Height(), b.height) << b.name;
        EXPECT_EQ(Pixels(image), DecodedData(b.data)) << b.name;
        EXPECT_TRUE(lib->ValidImage(image)) << b.name;
        EXPECT_EQ(lib->LoadIcon(b.name, false), image) << b.name;
    }
}

// A skin file of a compiled-in name wins over the compiled-in picture.
TEST_F(IconLibTest, SkinFileWinsOverCompiledInPicture)
{
    WritePicture(B() + "/Dialog_Icon_Warning.png", 7, 7, 0xFF123456u);
    AddBothFolders();
    const UImage* image = UIconLib::Instance()->LoadIcon("Dialog_Icon_Warning", false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 7);
    EXPECT_TRUE(AllPixelsAre(image, 0xFF123456u));
}

TEST_F(IconLibTest, MissingPictureGivesNullOrTheErrorPicture)
{
    AddBothFolders();
    UIconLib* lib = UIconLib::Instance();
    EXPECT_EQ(lib->LoadIcon("Nowhere", true), nullptr);
    const UImage* error = lib->LoadIcon("Nowhere", false);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(lib->ValidImage(error));
    EXPECT_FALSE(lib->ValidImage(nullptr));
    EXPECT_EQ(lib->LoadIcon("AlsoNowhere", false), error);
    EXPECT_EQ(lib->LoadIcon("IconNotFound", true), error);
    EXPECT_EQ(error->Width(), 13);
    EXPECT_EQ(error->Height(), 15);
    EXPECT_EQ(IconNotFound[0], 1);
    EXPECT_EQ(Pixels(error), DecodedData(IconNotFound));

    for (bool nullWhenMissing : {true, false})
    {
        EXPECT_EQ(lib->LoadIcon("", nullWhenMissing), nullptr) << nullWhenMissing;
        EXPECT_EQ(lib->LoadIcon(UString(), nullWhenMissing), nullptr) << nullWhenMissing;
    }
}

// A skin brings its own error picture as IconNotFound in an icon folder.
TEST_F(IconLibTest, SkinErrorPictureReplacesTheCompiledInOne)
{
    WritePicture(B() + "/IconNotFound.png", 5, 4, 0xFFFF00FFu);
    AddBothFolders();
    UIconLib* lib = UIconLib::Instance();
    const UImage* error = lib->LoadIcon("Nowhere", false);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Width(), 5);
    EXPECT_EQ(error->Height(), 4);
    EXPECT_TRUE(AllPixelsAre(error, 0xFFFF00FFu));
    EXPECT_FALSE(lib->ValidImage(error));
}

// A name that is a path: an existing file is decoded as it is and kept
// under that path; an existing folder gets the suffix; a file that does not
// decode does not send the search on to the folders.
TEST_F(IconLibTest, NameThatIsAPath)
{
    const std::string file = m_Dir / "Direct.png";
    WritePicture(file, 3, 2, 0xFF0A0B0Cu);
    std::filesystem::create_directories(m_Dir / "Folder");
    WritePicture(m_Dir / "Folder.png", 2, 3, 0xFF0C0B0Au);
    const std::string broken = m_Dir / "Btn";
    WriteWholeFile(broken + ".png", "not a picture");
    WritePicture(A() + "/Btn.png", 2, 2, 0xFFFF0000u);
    AddBothFolders();

    UIconLib* lib = UIconLib::Instance();
    const UImage* direct = lib->LoadIcon(file.c_str(), true);
    ASSERT_NE(direct, nullptr);
    EXPECT_TRUE(AllPixelsAre(direct, 0xFF0A0B0Cu));
    std::filesystem::remove(file);
    EXPECT_EQ(lib->LoadIcon(file.c_str(), true), direct);

    const UImage* folder = lib->LoadIcon((m_Dir / "Folder").c_str(), true);
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(AllPixelsAre(folder, 0xFF0C0B0Au));

    EXPECT_EQ(lib->LoadIcon((broken + ".png").c_str(), true), nullptr);
}

// A 16-bit picture is refused and counts as missing.
TEST_F(IconLibTest, SixteenBitPictureRefused)
{
    WritePicture(A() + "/Deep.bmp", 4, 4, 0, 16);
    WritePicture(B() + "/Deep.bmp", 4, 4, 0xFF00FF00u, 24);
    WritePicture(A() + "/Flat.bmp", 2, 2, 0xFF3366CCu, 24);

    int bitCount = 0;
    EXPECT_EQ(UIconParser::ParseIcon((A() + "/Deep.bmp").c_str(), bitCount), nullptr);
    EXPECT_EQ(bitCount, 16);
    std::unique_ptr<const UImage> flat(UIconParser::ParseIcon((A() + "/Flat.bmp").c_str(), bitCount));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(bitCount, 24);
    EXPECT_TRUE(AllPixelsAre(flat.get(), 0xFF3366CCu));
    EXPECT_EQ(UIconParser::ParseIcon((A() + "/none.bmp").c_str()), nullptr);
    EXPECT_EQ(UIconParser::ParseIcon((A() + "/Flat.xyz").c_str()), nullptr);

    UIconLib* lib = UIconLib::Instance();
    lib->SetIconType(".bmp");
    AddBothFolders();
    // A's 16-bit file is passed over for B's.
    const UImage* deep = lib->LoadIcon("Deep", true);
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(AllPixelsAre(deep, 0xFF00FF00u));
    EXPECT_EQ(lib->LoadIcon((A() + "/Deep.bmp").c_str(), true), nullptr);
    EXPECT_FALSE(lib->ValidImage(lib->LoadIcon((A() + "/Deep.bmp").c_str(), false)));
}

TEST_F(IconLibTest, SuffixMustBeginWithADot)
{
    WritePicture(A() + "/Btn.bmp", 2, 2, 0xFF445566u, 24);
    AddBothFolders();
    UIconLib* lib = UIconLib::Instance();
    {
        ScopedCaptureLog log;
        lib->SetIconType("");
        lib->SetIconType("bmp");
        EXPECT_EQ(log.AssertCount("!file_type.IsEmpty() && 0 == file_type.Find(\".\")"), 2);
    }
    EXPECT_EQ(lib->LoadIcon("Btn", true), nullptr); // still ".png"
    lib->Init();
    lib->SetIconType(".bmp");
    lib->AddIconFilesDir(A().c_str());
    const UImage* image = lib->LoadIcon("Btn", true);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(AllPixelsAre(image, 0xFF445566u));
}

// Compiled-in pictures an application adds: 8- and 32-bit data; an unknown
// pixel format makes no picture; empty names and null data are ignored.
TEST_F(IconLibTest, ApplicationCompiledInPictures)
{
    static const unsigned char kGrey[] = {0, 2, 1, 0x40, 0xC0};
    static const unsigned char kColour[] = {1, 1, 2, 0x01, 0x02, 0x03, 0x80, 0x04, 0x05, 0x06, 0xFF};
    static const unsigned char kUnknown[] = {2, 1, 1, 0x00};
    static const unsigned char kEmpty[] = {1, 0, 3};
    UIconLib* lib = UIconLib::Instance();
    lib->AddHistoruIconData("Grey", kGrey);
    lib->AddHistoruIconData("Colour", kColour);
    lib->AddHistoruIconData("Unknown", kUnknown);
    lib->AddHistoruIconData("Empty", kEmpty);
    lib->AddHistoruIconData("", kGrey);
    lib->AddHistoruIconData("Null", nullptr);
    // An application's picture under a compiled-in name stays when the
    // library adds its own.
    lib->AddHistoruIconData("Dialog_Icon_Error", kColour);

    const UImage* grey = lib->LoadIcon("Grey", true);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(Pixels(grey), (std::vector<uint32_t>{0xFF404040u, 0xFFC0C0C0u}));
    const UImage* colour = lib->LoadIcon("Colour", true);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->Width(), 1);
    EXPECT_EQ(Pixels(colour), (std::vector<uint32_t>{0x80030201u, 0xFF060504u}));
    for (const char* missing : {"Unknown", "Empty", "Null", ""})
        EXPECT_EQ(lib->LoadIcon(missing, true), nullptr) << missing;
    const UImage* error = lib->LoadIcon("Dialog_Icon_Error", true);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(Pixels(error), Pixels(colour));
}

// Init forgets the folders, the pictures and the compiled-in additions, and
// keeps the suffix.
TEST_F(IconLibTest, InitForgetsAllButTheSuffix)
{
    static const unsigned char kGrey[] = {0, 1, 1, 0x40};
    WritePicture(A() + "/Btn.bmp", 2, 2, 0xFF445566u, 24);
    UIconLib* lib = UIconLib::Instance();
    lib->SetIconType(".bmp");
    lib->AddIconFilesDir(A().c_str());
    lib->AddHistoruIconData("Grey", kGrey);
    ASSERT_NE(lib->LoadIcon("Btn", true), nullptr);
    ASSERT_NE(lib->LoadIcon("Grey", true), nullptr);

    lib->Init();
    EXPECT_EQ(lib->LoadIcon("Btn", true), nullptr);
    EXPECT_EQ(lib->LoadIcon("Grey", true), nullptr);
    ASSERT_NE(lib->LoadIcon("Dialog_Icon_Confirm", true), nullptr);
    lib->AddIconFilesDir(A().c_str());
    EXPECT_NE(lib->LoadIcon("Btn", true), nullptr);
}

// Mask colours come from INI files: decimal, hexadecimal or the value of
// another key of the same file; a value longer than 255 characters is
// reported and read as its first 255.
TEST_F(IconLibTest, MaskColoursFromIniFiles)
{
    UIconLib* lib = UIconLib::Instance();
    unsigned colour = 7;
    EXPECT_FALSE(lib->GetMaskColor("Btn", colour));
    EXPECT_FALSE(lib->GetMaskColor("", colour));
    EXPECT_EQ(colour, 7u);

    const std::string digits = "1234567890";
    std::string long255;
    while (long255.size() < 255)
        long255 += digits;
    long255.resize(255);
    WriteWholeFile(A() + "/mask1.ini", "[Buttons]\nBtn=0xFF00FF\nLabel=16711935\n");
    WriteWholeFile(A() + "/mask2.ini", "[Lists]\nRow=Tab\nTab=0x10\nCut=" + long255 + "99\nWhole=" + long255 + "\n");
    UStringArray files;
    files.insert(UString((A() + "/mask1.ini").c_str()));
    files.insert(UString((A() + "/missing.ini").c_str()));
    files.insert(UString((A() + "/mask2.ini").c_str()));
    ScopedCaptureLog log;
    UIconLibTestAccess::LoadMaskColorInfo(files);
    EXPECT_EQ(log.AssertCount("!value[255]"), 1);
    EXPECT_EQ(log.AssertCount(), 1);

    struct Case
    {
        const char* name;
        unsigned colour;
    };
    const Case cases[] = {{"Btn", 0xFF00FFu}, {"Label", 16711935u}, {"Row", 0x10u}, {"Tab", 0x10u}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(lib->GetMaskColor(c.name, colour)) << c.name;
        EXPECT_EQ(colour, c.colour) << c.name;
    }
    unsigned cut = 1;
    unsigned whole = 2;
    ASSERT_TRUE(lib->GetMaskColor("Cut", cut));
    ASSERT_TRUE(lib->GetMaskColor("Whole", whole));
    EXPECT_EQ(cut, whole);
}

// The compiled-in pictures are what their script draws: running it again
// gives the source kept in the tree, byte for byte.
TEST(BuiltInIconsTest, SourceMatchesItsScript)
{
    // The module folder, taken lexically: tests/data need not exist.
    const std::string module = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().string();
    ScopedTempDir dir;
    const std::string out = dir / "UBuiltInIcons.cpp";
    ASSERT_EQ(RunProgram({"/usr/bin/python3", module + "/../scripts/make-builtin-icons.py", out}), 0);
    const std::string kept = ReadWholeFile(module + "/guicore/skin/UBuiltInIcons.cpp");
    EXPECT_FALSE(kept.empty());
    EXPECT_TRUE(ReadWholeFile(out) == kept);
}

TEST(IconInfoTest, Defaults)
{
    IconInfo info;
    EXPECT_TRUE(info.m_strIconName.IsEmpty());
    EXPECT_EQ(info.m_nMaskColor, 0xFFFFFFu);
    info.m_strIconName = "Btn";
    IconInfo copy = info;
    EXPECT_EQ(copy.m_strIconName, UString("Btn"));
}
} // namespace
