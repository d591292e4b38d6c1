// The file dialogs' settings and shared tools: the button map, the masks,
// the masked-drive password (kept only as a credential), the selected-name
// readers, the medium texts and the password prompt that opens masked
// drives.

#include "FileAppTestSupport.h"
#include "UDrvComboBox.h"
#include "UFileDlgConfig.h"
#include "UFileDlgTools.h"
#include "UPWDCredential.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class FileDlgToolsTest : public FileAppTest
{
protected:
    UListView* MakeList(std::vector<std::vector<std::string>> rows)
    {
        auto* list = new UListView(m_pParent, 0x7400 + m_nNext++, 10, 10, 400, 200, &m_Controls);
        list->SetSelectionMode(1);
        list->SetCellWidths(std::vector<int16_t>(rows.empty() ? 1 : rows[0].size(), 90));
        for (const auto& row : rows)
        {
            std::vector<const char*> texts;
            for (const auto& t : row)
                texts.push_back(t.c_str());
            list->InsertItem(new UListItem(static_cast<int>(texts.size()), texts.data()), -1);
        }
        return list;
    }
    UDrvComboBox* MakeBox(const char* mask)
    {
        return new UDrvComboBox(m_pParent, 0x7480 + m_nNext++, 10, 300, 120, 28, 200, &m_Controls, mask);
    }
    int m_nNext = 0;
};

TEST_F(FileDlgToolsTest, EveryButtonIdMapsToItsFunction)
{
    const std::pair<int, int> cases[] = {
        {0x1004014, FILE_FUNC_DELETE}, {0x1004018, FILE_FUNC_RENAME}, {0x100401E, 2},
        {0x100401F, 3},                {0x1004019, FILE_FUNC_COPY},   {0x100401A, FILE_FUNC_PASTE},
        {0x1004013, FILE_FUNC_NEW},    {0x100401B, FILE_FUNC_DISC},   {0x1004001, FILE_FUNC_NONE},
        {0x1004002, FILE_FUNC_NONE},   {0, FILE_FUNC_NONE},           {-1, FILE_FUNC_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UFileDlgConfig::BtnId2FuncId(c.first), c.second) << std::hex << c.first;
    EXPECT_EQ(FUNCID_DRV_MASK, 0xF4614);
}

TEST_F(FileDlgToolsTest, MasksOfNoneThreeAnd27Letters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CDE", "CDE"}, {"", ""}, {nullptr, ""}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZA", ""}};
    for (const auto& c : cases)
    {
        UFileDlgConfig::SetFileDlgMaskDrv("XY");
        UFileDlgConfig::SetFileDlgMaskDrv(c.first);
        EXPECT_STREQ(default_drv_mask, c.second);
        // Every byte after the text is zero.
        for (size_t i = std::strlen(c.second); i < sizeof(default_drv_mask); ++i)
            EXPECT_EQ(default_drv_mask[i], 0);
    }
    UFileDlgConfig::SetFileDlgOption("E:\\exams");
    EXPECT_STREQ(UFileUtil::m_szDefaultPath, "E:\\exams");
    EXPECT_STREQ(UFileUtil::m_szInitPath, "E:\\exams");
    const std::string longPath(300, 'a');
    UFileDlgConfig::SetFileDlgOption(longPath.c_str());
    EXPECT_EQ(std::strlen(UFileUtil::m_szDefaultPath), 255u);
    UFileDlgConfig::SetDiskDlgOpenFile(false);
    EXPECT_FALSE(UFileDlgConfig::m_DiskDlgOpen);
}

TEST_F(FileDlgToolsTest, OnlyTheCredentialOfThePasswordIsKept)
{
    const std::string sixteen = "0123456789abcdef";
    UFileDlgConfig::SetMaskDrvPwd(sixteen.c_str());
    const std::string stored = UFileDlgConfig::m_maskdrvpwd;
    EXPECT_TRUE(UPWDCredential::IsStoredForm(stored.c_str())) << stored;
    EXPECT_EQ(stored.find(sixteen), std::string::npos);
    EXPECT_TRUE(UPWDCredential::Matches(sixteen.c_str(), stored.c_str()));
    EXPECT_FALSE(UPWDCredential::Matches("0123456789abcdeF", stored.c_str()));
    // Each setting draws a new salt.
    UFileDlgConfig::SetMaskDrvPwd(sixteen.c_str());
    EXPECT_NE(stored, UFileDlgConfig::m_maskdrvpwd);
    for (const char* none : {"0123456789abcdefg", "", static_cast<const char*>(nullptr)})
    {
        UFileDlgConfig::SetMaskDrvPwd(none);
        EXPECT_STREQ(UFileDlgConfig::m_maskdrvpwd, "");
    }
}

TEST_F(FileDlgToolsTest, TheSelectedFileName)
{
    UListView* list = MakeList({{"readme", "", "2024-01-02 03:04", "1"},
                                {"scan", "dcm", "2024-01-02 03:04", "2"},
                                {"long", "abcdefghij", "", ""},
                                {std::string(255, 'n'), "txt", "", ""},
                                {std::string(250, 'm'), "txt", "", ""}});
    char name[256] = "unchanged";
    EXPECT_FALSE(UFileDlgTools::GetSelFileName(list, name));
    struct Case
    {
        int row;
        bool ok;
        std::string name;
    };
    const Case cases[] = {{0, true, "readme"},
                          {1, true, "scan.dcm"},
                          {2, true, "long.abcdefgh"},
                          {3, false, std::string(255, 'n')},
                          {4, true, std::string(250, 'm') + ".txt"}};
    for (const Case& c : cases)
    {
        list->SetAllSelected(false);
        list->SetSelected(c.row, true);
        EXPECT_EQ(UFileDlgTools::GetSelFileName(list, name), c.ok) << c.row;
        EXPECT_EQ(name, c.name) << c.row;
    }
    list->SetSelected(0, true);
    EXPECT_FALSE(UFileDlgTools::GetSelFileName(list, name));
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(UFileDlgTools::GetSelFileName(nullptr, name));
    EXPECT_FALSE(UFileDlgTools::GetSelFileName(list, nullptr));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"file_list", "file_name"}));
    delete list;
}

TEST_F(FileDlgToolsTest, TheSelectedFolderName)
{
    UListView* list = MakeList({{".."}, {"sub"}, {"bad?name"}, {".."}});
    char name[256] = "";
    struct Case
    {
        int row;
        bool ok;
        const char* name;
        bool box;
    };
    // ".." passes only as row 0; later it is checked as a name.
    const Case cases[] = {{0, true, "..", false}, {1, true, "sub", false}, {2, false, "bad?name", true},
                          {3, false, "..", true}};
    for (const Case& c : cases)
    {
        list->SetAllSelected(false);
        list->SetSelected(c.row, true);
        EXPECT_EQ(UFileDlgTools::GetSelFolderName(list, "E:\\data\\", name), c.ok) << c.row;
        EXPECT_STREQ(name, c.name);
        const std::vector<std::string> boxes = m_Prompts.Take();
        EXPECT_EQ(boxes.size(), c.box ? 1u : 0u) << c.row;
        if (c.box && !boxes.empty())
        {
            EXPECT_EQ(boxes[0], "error|Invalid path or file name string.");
        }
    }
    list->SetSelected(1, true);
    EXPECT_FALSE(UFileDlgTools::GetSelFolderName(list, "E:\\data\\", name));
    delete list;
}

TEST_F(FileDlgToolsTest, MediumTextsPathsAndPreferredDrives)
{
    const std::pair<MediumType, const char*> texts[] = {{MEDIUM_FLOPPY, "Floppy"},
                                                        {MEDIUM_HARD_DISK, "Hard disk"},
                                                        {MEDIUM_USB, "USB"},
                                                        {MEDIUM_CDR, "CDR"},
                                                        {MEDIUM_FLASH, "Flash"}};
    for (const auto& t : texts)
        EXPECT_STREQ(UFileDlgTools::MediumTypeStrId(t.first), t.second);
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(UFileDlgTools::MediumTypeStrId(MEDIUM_NETWORK), nullptr);
        EXPECT_EQ(UFileDlgTools::MediumTypeStrId(static_cast<MediumType>(0)), nullptr);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
    }
    char path[256];
    const std::pair<const char*, const char*> prefer[] = {
        {"e:\\data\\\\", "E:\\data"}, {"E:\\", "E:"}, {"\\", ""}, {"", ""}, {"data", "Data"}};
    for (const auto& p : prefer)
    {
        UFileDlgTools::InitPreferPath(path, p.first);
        EXPECT_STREQ(path, p.second) << p.first;
    }

    const std::string e = m_Drives.Map('E', MEDIUM_USB);
    m_Drives.Map('G', MEDIUM_FLASH);
    std::filesystem::create_directory(e + "/data");
    MappedDrives::SetDefaultPath("G:\\");
    UDrvComboBox* box = MakeBox("CD");
    ASSERT_STREQ(box->GetCaption(), "G:");
    std::strcpy(path, "E:\\data");
    EXPECT_EQ(UFileDlgTools::SetPreferDrv(box, path), 0);
    EXPECT_STREQ(box->GetCaption(), "E:");
    // A folder that does not exist, and an inactive drive, give the shown
    // drive's text.
    std::strcpy(path, "G:\\none");
    EXPECT_EQ(UFileDlgTools::SetPreferDrv(box, path), 0);
    EXPECT_STREQ(path, "E:");
    std::strcpy(path, "Q:");
    EXPECT_EQ(UFileDlgTools::SetPreferDrv(box, path), 0);
    EXPECT_STREQ(path, "E:");
    std::strcpy(path, "G:");
    EXPECT_EQ(UFileDlgTools::SetPreferDrv(box, path), 1);

    ULabel label(m_pParent, 0x7470, 0, 0, 100, 20);
    UFileDlgTools::RefreshMediumType(&label, "G:\\x");
    EXPECT_STREQ(label.GetCaption(), "Flash");
    UFileDlgTools::RefreshMediumType(&label, "");
    EXPECT_STREQ(label.GetCaption(), "");
    EXPECT_TRUE(UFileDlgTools::IsActiveDrv('E'));
    EXPECT_FALSE(UFileDlgTools::IsActiveDrv('Q'));
    delete box;
}

TEST_F(FileDlgToolsTest, ThePasswordPromptOpensTheMaskedDrives)
{
    m_Drives.Map('C');
    m_Drives.Map('E', MEDIUM_USB);
    UFileDlgConfig::SetMaskDrvPwd("Secret1");
    struct Case
    {
        const char* name;
        std::vector<ModalDriver::Step> steps;
        std::vector<std::string> entries;
        std::vector<std::string> boxes;
    };
    const std::vector<std::string> opened{"C:", "E:"};
    const std::vector<std::string> masked{"E:"};
    const std::vector<std::string> error{"error|Password Error"};
    const Case cases[] = {
        {"right", {TypePassword("Secret1"), ModalDriver::Press(kOkButton)}, opened, {}},
        {"wrong case", {TypePassword("secret1"), ModalDriver::Press(kOkButton)}, masked, error},
        {"empty", {ModalDriver::Press(kOkButton)}, masked, error},
        {"cancel", {TypePassword("Secret1"), ModalDriver::Press(kCancelButton)}, masked, {}},
    };
    for (const Case& c : cases)
    {
        UDrvComboBox* box = MakeBox("CD");
        for (const auto& step : c.steps)
            m_Driver.Then(step);
        UFileDlgTools::ClearMaskDrv(box);
        EXPECT_TRUE(m_Driver.ScriptDone()) << c.name;
        std::vector<std::string> entries;
        for (int i = 0; i < box->GetCount(); ++i)
            entries.emplace_back(box->GetString(i));
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_EQ(m_Prompts.Take(), c.boxes) << c.name;
        // The settings keep their mask for the next dialog.
        EXPECT_STREQ(default_drv_mask, "CD");
        delete box;
    }
    // Without a password the masked drives stay hidden, whatever is typed.
    UFileDlgConfig::SetMaskDrvPwd("");
    UDrvComboBox* box = MakeBox("CD");
    m_Driver.Then(ModalDriver::Press(kOkButton));
    UFileDlgTools::ClearMaskDrv(box);
    EXPECT_EQ(box->GetCount(), 1);
    EXPECT_EQ(m_Prompts.Take(), error);
    delete box;
    // An empty mask stays empty.
    UFileDlgConfig::SetMaskDrvPwd("Secret1");
    box = MakeBox("");
    m_Driver.Then(TypePassword("Secret1")).Then(ModalDriver::Press(kOkButton));
    UFileDlgTools::ClearMaskDrv(box);
    EXPECT_EQ(box->GetCount(), 2);
    EXPECT_TRUE(m_Prompts.Take().empty());
    delete box;
    ScopedAssertRecorder asserts;
    UFileDlgTools::ClearMaskDrv(nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"combo_drv"}));
}
