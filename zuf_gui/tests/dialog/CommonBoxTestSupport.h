#pragma once

// The scene of the common boxes: the box scene with the main screen's
// layers (the system layer makes the common dialog manager), the message
// box size keys, a measured system font and three skin icons of different
// sizes behind the image keys of the message, warning and error boxes.

#include "BoxTestSupport.h"
#include "DelegateOracle.h"
#include "FileTestSupport.h"
#include "ScopedGuiFonts.h"
#include "SkinPngFile.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UMessageDialog.h"
#include "UStrStrMap.h"
#include "UZufGuiConfigManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CommonBoxTest : public BoxDialogTest
{
protected:
    void SetUp() override
    {
        BoxDialogTest::SetUp();
        m_Keys.Set("GeneralDlgTextMinWidth", "200");
        m_Keys.Set("GeneralDlgTextMaxWidth", "500");
        m_Keys.Set("GeneralDlgTextMinHeight", "40");
        m_Keys.Set("GeneralDlgTextMaxHeight", "120");
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(14), &m_Font));
        m_pSavedFont = RudevUrudev::GetSystemFont();
        RudevUrudev::SetSystemFont(&m_Font);
        const struct
        {
            const char* key;
            const char* name;
            int size;
        } icons[] = {{"Dialog_Icon_Message_Key", "box_message", 12},
                     {"Dialog_Icon_Warning_Key", "box_warning", 14},
                     {"Dialog_Icon_Error_Key", "box_error", 16}};
        UIconLib::Instance()->ResetForTesting();
        for (const auto& icon : icons)
        {
            WriteSkinPng(m_Icons / (std::string(icon.name) + ".png"),
                         std::vector<uint32_t>(static_cast<size_t>(icon.size * icon.size), 0xFF204060u), icon.size,
                         icon.size, false);
            UZufGuiConfigManager::GetImageInfoFile()->GetAllValue().SetKeyAndValue(icon.key, icon.name);
        }
        UIconLib::Instance()->AddIconFilesDir(UString(m_Icons.Path().c_str()));
        m_Main.CreateGUILayers();
        m_Main.GetSysLayer()->Show();
    }
    void TearDown() override
    {
        UIconLib::Instance()->ResetForTesting();
        RudevUrudev::SetSystemFont(m_pSavedFont);
        BoxDialogTest::TearDown();
    }
    // The skin icon of a box kind ("message", "warning", "error").
    static const UImage* BoxIcon(const char* kind)
    {
        return UIconLib::Instance()->LoadIcon(UString((std::string("box_") + kind).c_str()), true);
    }

    // What the script saw of the box it answered.
    struct SeenBox
    {
        const UImage* icon = nullptr;
        std::string title;
        std::string text;
        int x = -1;
        int y = -1;
        int width = 0;
        int height = 0;
        UObject* parent = nullptr;
    };
    // A script step that notes the topmost box.
    ModalDriver::Step Note(SeenBox* seen)
    {
        return [seen](UBaseDialog* dialog) {
            auto* box = dynamic_cast<UMessageDialog*>(dialog);
            ASSERT_NE(box, nullptr);
            seen->icon = box->GetImage();
            seen->title = box->GetTitle() != nullptr ? box->GetTitle() : "";
            if (auto* text = dynamic_cast<UWidget*>(box->ChildWithId(-2)))
                seen->text = text->GetCaption();
            seen->x = box->GetPosi()->GetX();
            seen->y = box->GetPosi()->GetY();
            seen->width = box->GetWidth();
            seen->height = box->GetHeight();
            seen->parent = static_cast<UObject*>(box->Parent());
        };
    }

    DelegateScopedIniKeys m_ImageKeys{UZufGuiConfigManager::GetImageInfoFile()};
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    UFontDescriptor* m_pSavedFont = nullptr;
    ScopedTempDir m_Icons;
};
