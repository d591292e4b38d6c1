// The screen saver agent over temporary folders of pictures that Pillow
// writes (a PNG, a JPEG, a 4-bit BMP that loads to nothing, a text file):
// the default picture, user folders, adopting previewed pictures, the saver
// folder's reset, the second display, and the content table.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiConfigRoot.h"
#include "ScreenTestSupport.h"
#include "UiCentreHostManager.h"

#include "RudevUrudev.h"
#include "UImage.h"
#include "UImgScreenSaver.h"
#include "UObject.h"
#include "UPhotoFactory.h"
#include "UScreenSaverAgent.h"
#include "UScreenSaverContentTypeAndFilter.h"
#include "UTopmostLayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Reaches the agent's copy of the default picture, which no public
// operation calls.
class UScreenSaverAgentTestAccess
{
public:
    static void CopyDefPic(UScreenSaverAgent& agent) { agent.CopyDefPic(); }
};

namespace
{
namespace fs = std::filesystem;
const std::string kPictureMaker = std::string(TEST_DATA_DIR) + "/screensaver/saver_pictures.py";

using Size = std::pair<int, int>;

long long TextParam(const std::string& text)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(text.c_str()));
}

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The savers among the direct children of a parent.
int SaverCount(UGraphObject* parent)
{
    int count = 0;
    for (UObjectData* child = parent->FirstChild(); child != nullptr;)
    {
        count += dynamic_cast<UImgScreenSaver*>(static_cast<UObject*>(child)) != nullptr ? 1 : 0;
        if (child->IsLastSibling())
            break;
        child = child->Next();
    }
    return count;
}

class ScreenSaverAgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Pictures = m_Dir.Path() + "/pictures";
        m_Saver = m_Dir.Path() + "/back/saver";
        m_Default = m_Dir.Path() + "/default/logo.png";
        fs::create_directories(m_Pictures);
        fs::create_directories(m_Dir.Path() + "/default");
        ASSERT_EQ(RunProgram({"/usr/bin/python3", kPictureMaker, "make", m_Pictures}), 0);
        ASSERT_EQ(RunProgram({"/usr/bin/python3", kPictureMaker, "default", m_Default}), 0);
        Configure("ScreenSaverBackDir=" + m_Saver + "\nScreenSaverFile=" + m_Default + "\n");
        m_pScreen = std::make_unique<TestMainScreen>(320, 240);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        m_pRoot.reset();
        UPhotoFactory::ResetForTesting();
    }
    void Configure(const std::string& entries)
    {
        m_pRoot.reset();
        m_pRoot = std::make_unique<ScopedGuiConfigRoot>("[CONFIG]\n" + entries);
    }
    static std::multiset<Size> Sizes(const UScreenSaverAgent& agent)
    {
        std::multiset<Size> sizes;
        for (const UImage* picture : agent.GetPictures())
            sizes.emplace(picture->Width(), picture->Height());
        return sizes;
    }
    // A saver folder holding copies of the fixture's pictures.
    void FillSaverFolder(UScreenSaverAgent& agent)
    {
        agent.DoSetPreviewDir(TextParam(m_Pictures));
        agent.DoOnPreviewOK(0);
        ASSERT_TRUE(fs::is_directory(m_Saver));
    }

    ScopedClipRectPool m_Pool{8192};
    UiLoopScope m_Loop;
    ScopedTempDir m_Dir;
    std::string m_Pictures;
    std::string m_Saver;
    std::string m_Default;
    std::unique_ptr<ScopedGuiConfigRoot> m_pRoot;
    std::unique_ptr<TestMainScreen> m_pScreen;
};
} // namespace

TEST_F(ScreenSaverAgentTest, ANewAgentTakesItsFoldersFromTheConfiguration)
{
    UScreenSaverAgent agent;
    EXPECT_EQ(agent.GetId(), 0);
    EXPECT_EQ(agent.GetSaverDir(), m_Saver);
    EXPECT_EQ(agent.GetPreviewDir(), m_Saver);
    EXPECT_EQ(agent.GetUserPicDir(), "");
    EXPECT_TRUE(agent.IsDefaultPic());
    EXPECT_EQ(agent.GetMainSaver(), nullptr);
    EXPECT_EQ(agent.GetSecondSaver(), nullptr);

    Configure("");
    UScreenSaverAgent bare;
    EXPECT_EQ(bare.GetSaverDir(), "");
    EXPECT_EQ(bare.GetPreviewDir(), "");
}

// With the default-picture flag the saver shows the configured picture
// alone, whatever folder is chosen; it runs on the topmost layer.
TEST_F(ScreenSaverAgentTest, TheDefaultPictureAloneWhateverTheFolder)
{
    UScreenSaverAgent agent;
    agent.SetUserDefinePicDir(TextParam(m_Pictures));
    for (bool preview : {false, true})
    {
        SCOPED_TRACE(preview ? "preview" : "saver");
        preview ? agent.StartSaverPreview() : agent.StartScreenSaver();
        EXPECT_EQ(Sizes(agent), (std::multiset<Size>{{7, 3}}));
        UImgScreenSaver* saver = agent.GetMainSaver();
        ASSERT_NE(saver, nullptr);
        UTopmostLayer* layer = RudevUrudev::GetTopmostLayer();
        EXPECT_EQ(saver->Parent(), layer);
        EXPECT_EQ(saver->GetId(), 0);
        EXPECT_EQ(saver->GetBoundRect(), URect(0, 0, layer->GetWidth(), layer->GetHeight()));
        EXPECT_NE(saver->GetRefreshStrategy(), nullptr) << "started";
        EXPECT_EQ(agent.GetSecondSaver(), nullptr) << "no second screen";
        preview ? agent.StopSaverPreview() : agent.StopScreenSaver();
        EXPECT_EQ(agent.GetMainSaver(), nullptr);
    }
    // Without the location the pictures loaded before stay.
    Configure("ScreenSaverBackDir=" + m_Saver + "\n");
    agent.StartScreenSaver();
    EXPECT_EQ(Sizes(agent), (std::multiset<Size>{{7, 3}}));
}

TEST_F(ScreenSaverAgentTest, AUserFolderGivesItsPicturesButNotTheFourBitBmp)
{
    UScreenSaverAgent agent;
    agent.SetDefaultPic(false);
    agent.SetUserDefinePicDir(TextParam(m_Pictures));
    agent.StartScreenSaver();
    EXPECT_EQ(Sizes(agent), (std::multiset<Size>{{8, 6}, {10, 4}}));
    ASSERT_NE(agent.GetMainSaver(), nullptr);

    // Starting again replaces the shown saver.
    UTopmostLayer* layer = RudevUrudev::GetTopmostLayer();
    const int children = SaverCount(layer);
    EXPECT_EQ(children, 1);
    agent.StartScreenSaver();
    EXPECT_EQ(SaverCount(layer), children);
    EXPECT_EQ(Sizes(agent).size(), 2u);

    // An empty user folder text is still the folder used: no pictures, a
    // plain background.
    const std::string empty;
    agent.SetUserDefinePicDir(TextParam(empty));
    agent.StartScreenSaver();
    EXPECT_TRUE(agent.GetPictures().empty());
    ASSERT_NE(agent.GetMainSaver(), nullptr);
    EXPECT_EQ(agent.GetMainSaver()->GetBgColor(), 0x010101u);

    // A null text changes nothing.
    ScopedAssertRecorder asserts;
    agent.SetUserDefinePicDir(0);
    agent.DoSetPreviewDir(0);
    EXPECT_EQ(agent.GetUserPicDir(), "");
    EXPECT_EQ(agent.GetPreviewDir(), m_Saver);
    EXPECT_EQ(asserts.Count(), 2u);
}

// Adopting a preview copies its picture files into the saver folder under
// their own names, emptying the folder first; the same folder, however
// written, changes nothing.
TEST_F(ScreenSaverAgentTest, PreviewOkCopiesThePicturesByName)
{
    UScreenSaverAgent agent;
    FillSaverFolder(agent);
    EXPECT_EQ(NamesIn(m_Saver), (std::set<std::string>{"wide.png", "flat.jpg", "four.bmp"}));
    EXPECT_EQ(agent.GetPreviewDir(), m_Saver);
    EXPECT_TRUE(fs::exists(m_Pictures + "/wide.png")) << "the previewed files stay";

    // The previewed folder now holds one picture: the old copies go.
    const std::string other = m_Dir.Path() + "/other";
    fs::create_directories(other);
    fs::copy_file(m_Pictures + "/flat.jpg", other + "/only.jpg");
    agent.DoSetPreviewDir(TextParam(other));
    agent.DoOnPreviewOK(0);
    EXPECT_EQ(NamesIn(m_Saver), (std::set<std::string>{"only.jpg"}));

    for (const std::string& same : {m_Saver, m_Saver + "/", m_Saver + "/."})
    {
        SCOPED_TRACE(same);
        agent.DoSetPreviewDir(TextParam(same));
        agent.DoOnPreviewOK(0);
        EXPECT_EQ(NamesIn(m_Saver), (std::set<std::string>{"only.jpg"}));
        EXPECT_EQ(agent.GetPreviewDir(), same) << "nothing adopted";
    }
    agent.DoResetPreviewDir();
    EXPECT_EQ(agent.GetPreviewDir(), m_Saver);

    // The saver then shows the copies.
    agent.SetDefaultPic(false);
    agent.SetUserDefinePicDir(TextParam(m_Saver));
    agent.StartScreenSaver();
    EXPECT_EQ(Sizes(agent), (std::multiset<Size>{{10, 4}}));
}

TEST_F(ScreenSaverAgentTest, WithoutASaverFolderNothingIsAdopted)
{
    Configure("");
    UScreenSaverAgent agent;
    agent.DoSetPreviewDir(TextParam(m_Pictures));
    agent.DoOnPreviewOK(0);
    EXPECT_EQ(agent.GetPreviewDir(), m_Pictures);
    EXPECT_FALSE(fs::exists("/wide.png"));
}

TEST_F(ScreenSaverAgentTest, ResetAndTheHostsMessageDeleteTheSaverFolder)
{
    UScreenSaverAgent agent;
    FillSaverFolder(agent);
    agent.DoReset();
    EXPECT_FALSE(fs::exists(m_Saver));
    EXPECT_TRUE(fs::exists(m_Dir.Path() + "/back")) << "only the saver folder goes";
    agent.DoReset(); // nothing left to delete

    FillSaverFolder(agent);
    UObject host;
    host.PublishMessage(0x1000090, 0, 0); // not the agent's
    EXPECT_TRUE(fs::exists(m_Saver));
    host.PublishMessage(UScreenSaverAgent::MSG_RESET_SAVER_DIR, 0, 0);
    EXPECT_FALSE(fs::exists(m_Saver));
    EXPECT_EQ(NamesIn(m_Pictures).size(), 4u) << "the chosen pictures stay";
}

// The default picture is copied under its own name, taken after the last
// '/'.
TEST_F(ScreenSaverAgentTest, TheDefaultPictureIsCopiedUnderItsOwnName)
{
    UScreenSaverAgent agent;
    UScreenSaverAgentTestAccess::CopyDefPic(agent);
    EXPECT_EQ(NamesIn(m_Saver), (std::set<std::string>{"logo.png"}));
    agent.DoReset();

    // A location that is no path copies nothing.
    Configure("ScreenSaverBackDir=" + m_Saver + "\nScreenSaverFile=logo.png\n");
    UScreenSaverAgentTestAccess::CopyDefPic(agent);
    EXPECT_FALSE(fs::exists(m_Saver));
}

TEST_F(ScreenSaverAgentTest, TheSecondDisplayGetsAPlainSaverOfItsSize)
{
    UScreenSaverAgent agent;
    UAbstractScreen* savedSecond = RudevUrudev::GetSecondScreen();
    {
        TestMainScreen second(200, 100);
        RudevUrudev::s_pScreen = m_pScreen.get();
        RudevUrudev::SetSecondScreen(&second);
        agent.StartScreenSaver();
        UImgScreenSaver* saver = agent.GetSecondSaver();
        ASSERT_NE(saver, nullptr);
        EXPECT_EQ(saver->Parent(), &second);
        EXPECT_EQ(saver->GetBoundRect(), URect(0, 0, 200, 100));
        EXPECT_NE(saver->GetRefreshStrategy(), nullptr) << "started";
        EXPECT_NE(agent.GetMainSaver(), nullptr);
        agent.StopScreenSaver();
        EXPECT_EQ(agent.GetSecondSaver(), nullptr);
        EXPECT_EQ(agent.GetMainSaver(), nullptr);
        RudevUrudev::SetSecondScreen(savedSecond);
    }
    RudevUrudev::s_pScreen = m_pScreen.get();
}

// The screens go at the GUI's end, perhaps while the saver shows: the
// agent forgets the savers that went with them.
TEST_F(ScreenSaverAgentTest, SaversDeletedWithTheirScreensAreForgotten)
{
    UAbstractScreen* savedSecond = RudevUrudev::GetSecondScreen();
    auto agent = std::make_unique<UScreenSaverAgent>();
    {
        TestMainScreen second(200, 100);
        RudevUrudev::s_pScreen = m_pScreen.get();
        RudevUrudev::SetSecondScreen(&second);
        agent->StartScreenSaver();
        ASSERT_NE(agent->GetSecondSaver(), nullptr);
        RudevUrudev::SetSecondScreen(savedSecond);
    }
    EXPECT_EQ(agent->GetSecondSaver(), nullptr);
    ASSERT_NE(agent->GetMainSaver(), nullptr);
    m_pScreen.reset();
    EXPECT_EQ(agent->GetMainSaver(), nullptr);
    agent->StopScreenSaver();
    agent.reset();
}

TEST(ScreenSaverContentTable, TypesAndFiltersByIndex)
{
    const std::vector<std::pair<const char*, const char*>> entries = {
        {"Picture", "BMP|PNG|JPG|TIF"}, {"Font", ""}, {"Film", ""}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(UScreenSaverContentTypeAndFilter::getContentType(i), entries[i].first);
        EXPECT_STREQ(UScreenSaverContentTypeAndFilter::getContentFilter(i), entries[i].second);
    }
    for (int outside : {3, -1, 1 << 30})
    {
        EXPECT_EQ(UScreenSaverContentTypeAndFilter::getContentType(outside), nullptr) << outside;
        EXPECT_EQ(UScreenSaverContentTypeAndFilter::getContentFilter(outside), nullptr) << outside;
    }
}
