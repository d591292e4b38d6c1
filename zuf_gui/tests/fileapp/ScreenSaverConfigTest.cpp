// The screen saver's settings page: the content folder chosen in the folder
// selection dialog (ended by a scripted OK and by Cancel) and the preview
// request it sends.

#include "FileAppTestSupport.h"
#include "UChildMessage.h"
#include "UDirSelDialog.h"
#include "UScreenSaverConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Stands in for an object the settings page sends to: notes each message
// with its parameters, the text of lParam read while it is sent.
class SaverPreviewRecorder : public UObject
{
public:
    explicit SaverPreviewRecorder(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
        got.emplace_back(msg->Message, msg->WParam, text != nullptr ? std::string(text) : std::string("<null>"));
    }
    std::vector<std::tuple<int, int, std::string>> got;
};

// An object under another id for the scope.
class ScopedMovedId
{
public:
    ScopedMovedId(UObject& object, int id) : m_Object(object), m_Saved(object.GetId()) { m_Object.ResetId(id); }
    ~ScopedMovedId() { m_Object.ResetId(m_Saved); }
    ScopedMovedId(const ScopedMovedId&) = delete;
    ScopedMovedId& operator=(const ScopedMovedId&) = delete;

private:
    UObject& m_Object;
    int m_Saved;
};
} // namespace

class ScreenSaverConfigTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_pSaved = UDirSelDialog::m_pViewCreator;
        UDirSelDialog::m_pViewCreator = &DirSelDialogView;
        const std::string c = m_Drives.Map('C');
        m_Drives.Map('D');
        const std::string e = m_Drives.Map('E', MEDIUM_USB);
        std::filesystem::create_directories(c + "/system");
        std::filesystem::create_directories(e + "/pictures/holiday");
        MappedDrives::SetDefaultPath("C:\\");
        MappedDrives::SetInitPath("C:\\");
    }
    void TearDown() override
    {
        UDirSelDialog::m_pViewCreator = m_pSaved;
        FileAppTest::TearDown();
    }
    // The page's mail carrying the start folder.
    static UChildMessage StartMail(const char* folder)
    {
        return UChildMessage{0, 0, 0, static_cast<long long>(reinterpret_cast<intptr_t>(folder)), 0};
    }

    UDirSelDialog::ViewCreator m_pSaved = nullptr;
};

TEST_F(ScreenSaverConfigTest, OkWithAFolderChoosesItAndCancelKeepsTheChoice)
{
    UScreenSaverConfig config;
    EXPECT_EQ(config.GetContentDir(), "");
    UChildMessage mail = StartMail("E:\\pictures");
    std::vector<std::string> seen;
    std::string drives;
    m_Driver
        .Then([&](UBaseDialog* d) {
            auto* dialog = dynamic_cast<UDirSelDialog*>(d);
            seen = {std::to_string(d->GetId()), d->GetTitle(), std::to_string(d->GetWidth()),
                    std::to_string(d->GetHeight()), dialog->GetCurPath()};
            for (int i = 0; i < dialog->GetDrvCombo()->GetCount(); ++i)
                drives += dialog->GetDrvCombo()->GetString(i)[0];
        })
        .Then(OpenFolderIn<UDirSelDialog>("holiday"))
        .Then(ModalDriver::Press(kOkButton));
    config.OnContentChose(&mail);
    EXPECT_EQ(seen, (std::vector<std::string>{"-3", "Select Directory", "640", "455", "E:\\pictures"}));
    EXPECT_EQ(drives, "E") << "drives C: and D: are not offered";
    EXPECT_EQ(config.GetContentDir(), "E:\\pictures\\holiday");

    // Cancel, after moving elsewhere, keeps the folder chosen before.
    m_Driver.Then(OpenFolderIn<UDirSelDialog>("..")).Then(ModalDriver::Press(kCancelButton));
    config.OnContentChose(&mail);
    EXPECT_EQ(config.GetContentDir(), "E:\\pictures\\holiday");

    // A copy has its own text.
    UScreenSaverConfig copy = config;
    copy.SetContentDir("E:\\other");
    EXPECT_EQ(config.GetContentDir(), "E:\\pictures\\holiday");
}

TEST_F(ScreenSaverConfigTest, ThePreviewAsksTheMainScreenWithTheChosenFolder)
{
    // The fixture's main screen steps aside for the recorder.
    ScopedMovedId moved(m_Main, 0x7F02);
    SaverPreviewRecorder screen(UScreenSaverConfig::Id_Screen);
    SaverPreviewRecorder host(UScreenSaverConfig::Id_PreviewHost);
    UScreenSaverConfig config;
    config.OnPreview(nullptr);
    config.SetContentDir("E:\\pictures");
    config.OnPreview(nullptr);
    using Got = std::vector<std::tuple<int, int, std::string>>;
    EXPECT_EQ(screen.got, (Got{{0x1001106, 1, "<null>"}, {0x1001106, 0, "E:\\pictures"}}));
    EXPECT_EQ(host.got, (Got{{0x1001108, 0, "<null>"}, {0x1001108, 0, "<null>"}}));
}

TEST_F(ScreenSaverConfigTest, OneInstancePerProcess)
{
    UScreenSaverConfig* instance = UScreenSaverConfig::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(UScreenSaverConfig::Instance(), instance);
}
