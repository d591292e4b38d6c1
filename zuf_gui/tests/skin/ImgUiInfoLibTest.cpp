// The image UI-info library's file half: entries read from the icon
// corner-info file, stored and handed out by name.

#include "FuzzReplay.h"
#include "ImgUiInfoFileFuzz.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UIconLib.h"
#include "UImgUiInfoLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
struct Expected
{
    int startX, startY, endX, endY, left, right, top, bottom;
};

std::string Describe(const ImgUiInfo& i)
{
    return std::to_string(i.mImgValidStartPosi.GetX()) + "," + std::to_string(i.mImgValidStartPosi.GetY()) + " " +
           std::to_string(i.mImgValidEndPosi.GetX()) + "," + std::to_string(i.mImgValidEndPosi.GetY()) + " " +
           std::to_string(i.mLeftWidth) + "," + std::to_string(i.mRightWidth) + "," + std::to_string(i.mTopHeight) +
           "," + std::to_string(i.mBottomHeight) + " " + std::to_string(i.mImgWidth) + "x" +
           std::to_string(i.mImgHeight);
}

std::string Describe(const Expected& e)
{
    return std::to_string(e.startX) + "," + std::to_string(e.startY) + " " + std::to_string(e.endX) + "," +
           std::to_string(e.endY) + " " + std::to_string(e.left) + "," + std::to_string(e.right) + "," +
           std::to_string(e.top) + "," + std::to_string(e.bottom) + " " + std::to_string(e.endX) + "x" +
           std::to_string(e.endY);
}

bool RegionsEmpty(const ImgUiInfo& i)
{
    return i.mTopLeftRgn.IsEmpty() && i.mBottomLeftRgn.IsEmpty() && i.mTopRightRgn.IsEmpty() &&
           i.mBottomRightRgn.IsEmpty();
}

// The library is process-wide: each test starts with none and leaves none.
class ImgUiInfoLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UImgUiInfoLib::Release();
        // Names without an entry are derived from the icon library's
        // built-in error picture.
        UIconLib::Instance()->ResetForTesting();
        m_Dir = std::filesystem::temp_directory_path() / ("imguiinfo_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override
    {
        UImgUiInfoLib::Release();
        UIconLib::Instance()->ResetForTesting();
        std::filesystem::remove_all(m_Dir);
    }

    std::string WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = (m_Dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static ImgUiInfo Get(const char* name)
    {
        ImgUiInfo info;
        EXPECT_TRUE(UImgUiInfoLib::Instance()->GetImgUiInfo(name, info)) << name;
        return info;
    }

    // Regions take their rectangles from a pool of this test's own; the
    // entries holding them go in TearDown, before it.
    ScopedClipRectPool m_Pool{1024};
    std::filesystem::path m_Dir;
};

struct Case
{
    const char* what;
    std::string value;
    Expected expected;
    std::vector<std::string> reports;
};
} // namespace

TEST_F(ImgUiInfoLibTest, ValuesOfTheFileBecomeEntries)
{
    const std::string zeros240(240, '0');
    const Case cases[] = {
        {"the whole image", "0-0-40-30-6-6-5-5", {0, 0, 40, 30, 6, 6, 5, 5}, {}},
        {"a value naming another key", "0-0-WIDTH-30-6-6-5-BAND", {0, 0, 40, 30, 6, 6, 5, 4}, {}},
        {"hexadecimal fields", "0x2-0X3-0x28-0x1E-0xA-0xa-5-0x0", {2, 3, 40, 30, 10, 10, 5, 0}, {}},
        {"255 characters read whole", "1-2-3-4-5-6-7-" + zeros240 + "9", {1, 2, 3, 4, 5, 6, 7, 9}, {}},
        {"a value over 255 characters is cut", "1-2-3-4-5-6-7-0" + zeros240 + "9", {1, 2, 3, 4, 5, 6, 7, 0}, {}},
        {"three fields", "1-2-3",
         {1, 2, 3, 0, 0, 0, 0, 0},
         {"pos!=string::npos", "!sub_str.empty()", "!sub_str.empty()", "!sub_str.empty()", "!sub_str.empty()",
          "!sub_str.empty()"}},
        {"six fields", "1-2-3-4-5-6", {1, 2, 3, 4, 5, 6, 0, 0}, {"!sub_str.empty()", "!sub_str.empty()"}},
        {"an empty field", "1--3-4-5-6-7-8", {1, 0, 3, 4, 5, 6, 7, 8}, {"!sub_str.empty()"}},
        {"a trailing minus", "1-2-3-4-5-6-7-", {1, 2, 3, 4, 5, 6, 7, 0}, {"!sub_str.empty()"}},
        {"an empty value", "",
         {0, 0, 0, 0, 0, 0, 0, 0},
         {"pos!=string::npos", "!sub_str.empty()", "!sub_str.empty()", "!sub_str.empty()", "!sub_str.empty()",
          "!sub_str.empty()", "!sub_str.empty()", "!sub_str.empty()", "!sub_str.empty()"}},
    };
    for (const Case& c : cases)
    {
        UImgUiInfoLib::Release();
        const std::string path =
            WriteFile("case.ini", "[Sizes]\nWIDTH=40\nBAND=0x4\n[Images]\nimage.png=" + c.value + "\n");
        ScopedAssertRecorder asserts;
        UImgUiInfoLib::Instance()->AddImgUiInfoFile(path.c_str());
        const ImgUiInfo info = Get("image.png");
        EXPECT_EQ(Describe(info), Describe(c.expected)) << c.what;
        EXPECT_TRUE(RegionsEmpty(info)) << c.what;
        // Keys are read in byte order: BAND and WIDTH, which hold a single
        // number, are entries too and come first, with one missing minus
        // sign and seven empty fields each.
        std::vector<std::string> all = asserts.Reported();
        ASSERT_GE(all.size(), 16u) << c.what;
        EXPECT_EQ(all[0], "pos!=string::npos");
        EXPECT_EQ(all[8], "pos!=string::npos");
        all.erase(all.begin(), all.begin() + 16);
        EXPECT_EQ(all, c.reports) << c.what;
    }
}

TEST_F(ImgUiInfoLibTest, SectionsMergeAndLaterEntriesReplaceEarlierOnes)
{
    const std::string first =
        WriteFile("first.ini", "[A]\nbutton=0-0-40-30-6-6-5-5\n[B]\nframe=1-1-20-20-2-2-2-2\n");
    const std::string second = WriteFile("second.ini", "\xEF\xBB\xBF[C]\r\nbutton=0-0-50-20-8-8-4-4\r\n");
    UImgUiInfoLib* lib = UImgUiInfoLib::Instance();
    lib->AddImgUiInfoFile(first.c_str());
    EXPECT_EQ(Describe(Get("button")), Describe(Expected{0, 0, 40, 30, 6, 6, 5, 5}));
    lib->AddImgUiInfoFile(second.c_str());
    EXPECT_EQ(Describe(Get("button")), Describe(Expected{0, 0, 50, 20, 8, 8, 4, 4}));
    EXPECT_EQ(Describe(Get("frame")), Describe(Expected{1, 1, 20, 20, 2, 2, 2, 2}));
}

TEST_F(ImgUiInfoLibTest, EntriesAreFoundByTheirExactName)
{
    ImgUiInfo stored;
    stored.mImgValidEndPosi = UPoint(12, 9);
    stored.mLeftWidth = 3;
    stored.mImgWidth = 12;
    stored.mImgHeight = 9;
    stored.mTopLeftRgn.SetRectRgn(URect(0, 0, 2, 2));
    UImgUiInfoLib* lib = UImgUiInfoLib::Instance();
    EXPECT_TRUE(lib->InsertImgUiInfo("Knob.png", stored));

    ImgUiInfo out;
    out.mRightWidth = 77;
    for (const char* name : {static_cast<const char*>(nullptr), ""})
    {
        EXPECT_FALSE(lib->GetImgUiInfo(name, out)) << (name ? name : "null");
        EXPECT_EQ(out.mRightWidth, 77);
    }
    // Other names are not the stored one: each gets the error picture's entry.
    const std::string errorEntry = Describe(Get("IconNotFound"));
    EXPECT_NE(errorEntry, Describe(stored));
    for (const char* name : {"knob.png", "Knob.png ", "Knob"})
        EXPECT_EQ(Describe(Get(name)), errorEntry) << name;
    ASSERT_TRUE(lib->GetImgUiInfo("Knob.png", out));
    EXPECT_EQ(Describe(out), Describe(stored));
    EXPECT_FALSE(out.mTopLeftRgn.IsEmpty());
    EXPECT_EQ(out.mTopLeftRgn.GetBoundRect(), URect(0, 0, 2, 2));

    // Inserting again replaces.
    stored.mLeftWidth = 4;
    EXPECT_TRUE(lib->InsertImgUiInfo("Knob.png", stored));
    ASSERT_TRUE(lib->GetImgUiInfo("Knob.png", out));
    EXPECT_EQ(out.mLeftWidth, 4);
}

// The entry itself answers as the copy does: null where the copy is
// refused, the stored entry (regions and all) for a stored name, the
// derived entry for a name without one (stored by either look), and after a
// replacement the new entry.
TEST_F(ImgUiInfoLibTest, TheEntryItselfAnswersAsTheCopy)
{
    UImgUiInfoLib* lib = UImgUiInfoLib::Instance();
    ImgUiInfo stored;
    stored.mImgValidEndPosi = UPoint(12, 9);
    stored.mRightWidth = 5;
    stored.mImgWidth = 12;
    stored.mImgHeight = 9;
    stored.mBottomRightRgn.SetRectRgn(URect(1, 1, 3, 4));
    ASSERT_TRUE(lib->InsertImgUiInfo("Knob.png", stored));
    const std::string path = WriteFile("one.ini", "[Icons]\na=0-0-4-4-1-1-1-1\n");
    lib->AddImgUiInfoFile(path.c_str());

    EXPECT_EQ(lib->FindImgUiInfo(nullptr), nullptr);
    EXPECT_EQ(lib->FindImgUiInfo(""), nullptr);
    // "derived" has no entry: the first look, by either way, stores it.
    for (const char* name : {"Knob.png", "a", "derived", "derived", "Knob"})
    {
        SCOPED_TRACE(name);
        const ImgUiInfo* found = lib->FindImgUiInfo(name);
        ASSERT_NE(found, nullptr);
        ImgUiInfo copy;
        ASSERT_TRUE(lib->GetImgUiInfo(name, copy));
        EXPECT_EQ(Describe(*found), Describe(copy));
        for (const auto& [mine, theirs] :
             {std::pair{&found->mTopLeftRgn, &copy.mTopLeftRgn}, std::pair{&found->mTopRightRgn, &copy.mTopRightRgn},
              std::pair{&found->mBottomLeftRgn, &copy.mBottomLeftRgn},
              std::pair{&found->mBottomRightRgn, &copy.mBottomRightRgn}})
            EXPECT_TRUE(mine->Xor(*theirs).IsEmpty());
        EXPECT_EQ(lib->FindImgUiInfo(name), found) << "the same entry each time";
    }
    EXPECT_EQ(lib->FindImgUiInfo("Knob.png")->mBottomRightRgn.GetBoundRect(), URect(1, 1, 3, 4));
    stored.mRightWidth = 6;
    ASSERT_TRUE(lib->InsertImgUiInfo("Knob.png", stored));
    EXPECT_EQ(lib->FindImgUiInfo("Knob.png")->mRightWidth, 6);
}

TEST_F(ImgUiInfoLibTest, ClearAndReleaseForgetEveryEntry)
{
    const std::string path = WriteFile("one.ini", "[Icons]\na=0-0-4-4-1-1-1-1\nb=0-0-8-8-2-2-2-2\n");
    ImgUiInfo info;
    UImgUiInfoLib::Instance()->AddImgUiInfoFile(path.c_str());
    ASSERT_TRUE(UImgUiInfoLib::Instance()->GetImgUiInfo("a", info));
    UImgUiInfoLib::Instance()->Clear();
    // Forgotten: the names now get the error picture's entry.
    const std::string errorEntry = Describe(Get("IconNotFound"));
    EXPECT_EQ(Describe(Get("a")), errorEntry);
    EXPECT_EQ(Describe(Get("b")), errorEntry);

    UImgUiInfoLib::Instance()->AddImgUiInfoFile(path.c_str());
    EXPECT_NE(Describe(Get("b")), errorEntry);
    UImgUiInfoLib::Release();
    UImgUiInfoLib::Release();
    EXPECT_EQ(Describe(Get("b")), errorEntry);
}

TEST_F(ImgUiInfoLibTest, FilesThatCannotBeReadChangeNothing)
{
    const std::string path = WriteFile("keep.ini", "[Icons]\nkept=0-0-4-4-1-1-1-1\n");
    UImgUiInfoLib* lib = UImgUiInfoLib::Instance();
    lib->AddImgUiInfoFile(path.c_str());
    ScopedAssertRecorder asserts;
    lib->AddImgUiInfoFile(nullptr);
    lib->AddImgUiInfoFile("");
    lib->AddImgUiInfoFile((m_Dir / "missing.ini").c_str());
    lib->AddImgUiInfoFile(m_Dir.c_str());
    ImgUiInfo info;
    EXPECT_TRUE(lib->GetImgUiInfo("kept", info));
    EXPECT_EQ(info.mImgWidth, 4);
    EXPECT_TRUE(asserts.Reported().empty());
}

TEST_F(ImgUiInfoLibTest, FuzzInputsReadWithoutFault)
{
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("ImgUiInfoFileFuzz"), fuzz_replay::DataFolder("imguiinfo")});
    ASSERT_GE(inputs.size(), 4u);
    const std::string scratch = (m_Dir / "scratch.ini").string();
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        img_ui_info_fuzz::CheckOneInput(scratch, fuzz_replay::Data(bytes), bytes.size());
    }
}
