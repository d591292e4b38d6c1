#pragma once

// The screen, the recording parent and the small pictures that the basic
// control tests share.

#include "UIconLib.h"
#include "UStringArray.h"

#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reaches the icon library's mask-colour table, which no start-up step
// fills.
class UIconLibTestAccess
{
public:
    static void LoadMaskColorInfo(const UStringArray& files) { UIconLib::Instance()->LoadMaskColorInfo(files); }
};

// A compiled-in picture of one colour in the icon library's encoding.
class BasicControlIcon
{
public:
    BasicControlIcon(const char* name, int width, int height, uint32_t bgra = 0xFF336699u)
    {
        m_Data = {1, static_cast<unsigned char>(width), static_cast<unsigned char>(height)};
        for (int i = 0; i < width * height; ++i)
        {
            for (int b = 0; b < 4; ++b)
                m_Data.push_back(static_cast<unsigned char>(bgra >> (8 * b)));
        }
        UIconLib::Instance()->AddHistoruIconData(UString(name), m_Data.data());
    }

private:
    std::vector<unsigned char> m_Data;
};

// A shown screen with a recording parent at (0, 0), 400 x 300; the icon
// library starts and ends empty.
class BasicControlTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UIconLib::Instance()->ResetForTesting();
        m_pParent = ShowScreenWithParent(m_pScreen);
    }
    void TearDown() override
    {
        m_pScreen.reset();
        m_Icons.clear();
        UIconLib::Instance()->ResetForTesting();
        MainTaskTest::TearDown();
    }
    void AddIcon(const char* name, int width, int height)
    {
        m_Icons.push_back(std::make_unique<BasicControlIcon>(name, width, height));
    }
    void PointAt(short x, short y) { m_pScreen->GetCursor()->SetPosi(x, y); }
    // The parent's mail (delivered first) and requests, then none.
    std::vector<RecordingParentWidget::Event> Take()
    {
        m_pParent->DeliverMail();
        std::vector<RecordingParentWidget::Event> events = m_pParent->m_Events;
        m_pParent->Clear();
        return events;
    }
    // Only the mail of one id.
    std::vector<RecordingParentWidget::Event> TakeMail(int id)
    {
        std::vector<RecordingParentWidget::Event> mail;
        for (const auto& e : Take())
        {
            if (e.kind == RecordingParentWidget::Mail && e.id == id)
                mail.push_back(e);
        }
        return mail;
    }

    ScopedClipRectPool m_Pool{8192};
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    std::vector<std::unique_ptr<BasicControlIcon>> m_Icons;
};
