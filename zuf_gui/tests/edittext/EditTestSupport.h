#pragma once

// The edit texts' and formatted editors' tests: a shown screen with a
// recording parent, the test fonts with a measured monospaced font, layout
// keys for the scope, the once-read layout values started afresh, and the
// framework clipboard filled and read as the edits use it.

#include "UClipboard.h"
#include "UFontDescriptor.h"
#include "UStorableText.h"
#include "UWidget.h"

#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "ScopedDelegateOnceValues.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using EditScript = std::vector<std::string>;

// The key codes the edits' scripts press.
namespace EditKeys
{
constexpr unsigned kBack = 8, kTab = 9, kInsert = 10, kEnter = 13, kDelete = 127, kLeft = 147, kHome = 150,
                   kEnd = 151, kClear = 152, kRight = 153, kBlankDouble = 154;
} // namespace EditKeys

inline void EditClipboardPut(const std::string& text)
{
    UStorableText storable(text.c_str());
    ASSERT_TRUE(UClipboard::Instance()->CopyFrom(&storable));
}

inline std::string EditClipboardText()
{
    UStorableText storable;
    if (!UClipboard::Instance()->PasteTo(&storable) || storable.GetData() == nullptr)
        return "<none>";
    return std::string(storable.GetData());
}

class EditInputTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_Font));
        m_CharWidth = m_Font.GetStringDim("a").width;
        m_pParent = ShowScreenWithParent(m_pScreen);
    }
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    // A shown, focusable child of the parent with the test font.
    template <class T, class... Args> T* Make(Args&&... args)
    {
        T* w = new T(m_pParent, std::forward<Args>(args)...);
        w->InitFocusIndex(m_NextFocusIndex++);
        w->SetFocusEnable(true);
        w->SetTextFont(&m_Font);
        w->Show();
        return w;
    }
    // The parent's events (mail delivered first), then none.
    EditScript Take()
    {
        m_pParent->DeliverMail();
        EditScript s = m_pParent->Script();
        m_pParent->Clear();
        return s;
    }
    static void Press(UWidget* w, unsigned code, unsigned modifiers = 0, short count = 0)
    {
        UMessage key = WidgetMessages::Key(code, modifiers, count);
        w->ProcessCharMsg(&key);
    }
    static void Type(UWidget* w, const std::string& keys)
    {
        for (char c : keys)
            Press(w, static_cast<unsigned char>(c));
    }

    ScopedDelegateOnceValues m_OnceValues;
    ScopedClipRectPool m_Pool{8192};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    UFontDescriptor m_Font;
    int m_CharWidth = 0;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    int m_NextFocusIndex = 1;
};
