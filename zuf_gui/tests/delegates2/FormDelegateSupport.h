#pragma once

// The skin of the edit, dialog and page delegate tests: the delegate
// oracle's skin, the colour roles of the test skin's colour-role file in
// the three style groups, and a system colour group of its own. The roles
// that must come from the system group get another colour in the style
// groups, so that a delegate reading the wrong group is caught.

#include "DelegateOracle.h"

#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "TestRootScreen.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UIniReader.h"
#include "UPoint.h"
#include "UStrStrMap.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// The colour the style groups give the system-group roles.
constexpr unsigned kFormWrongGroupColour = 0xFF123456u;

class FormSkinScope
{
public:
    FormSkinScope() : m_pSavedSys(RudevUrudev::GetSysColorGroup())
    {
        const std::string file = DelegateSkinDir() + "/ColorRoleLib.ini";
        EXPECT_TRUE(UColorRoleLib::Instance()->LoadColorRoleFile(file.c_str()));
        UIniReader reader;
        EXPECT_TRUE(reader.LoadIniFile(file.c_str()));
        const UStringArray roles = reader.GetAllValue().GetKeySet();
        for (int i = 0; i < roles.size(); ++i)
            m_Sys.SetSysColor(UString(roles[i]), static_cast<unsigned>(reader.GetKeyValue(roles[i])));
        for (const char* role : {"DIALOG_FRAME_COLOR", "DIALOGTITLE_NORMAL_BACKGROUND_START",
                                 "DIALOGTITLE_NORMAL_BACKGROUND_END", "DIALOGTITLE_NONFOCUS_BACKGROUND_START",
                                 "DIALOGTITLE_NONFOCUS_BACKGROUND_END", "PAGE_FRAME_COLOR"})
            for (int style = 0; style < 3; ++style)
                UColorRoleLib::Instance()->GetColorGroup(style)->SetSysColor(UString(role), kFormWrongGroupColour);
        RudevUrudev::SetSysColorGroup(&m_Sys);
    }
    ~FormSkinScope() { RudevUrudev::SetSysColorGroup(m_pSavedSys); }
    FormSkinScope(const FormSkinScope&) = delete;
    FormSkinScope& operator=(const FormSkinScope&) = delete;

    UFontDescriptor* Font() { return m_Skin.Font(); }
    ScopedLayoutKeys& Keys() { return m_Skin.Keys(); }
    // A role of the colour group of style 0, where the widgets live.
    static unsigned Role(const char* role)
    {
        return UColorRoleLib::Instance()->GetColorGroup(0)->GetSysColor(UString(role));
    }
    unsigned SysRole(const char* role) { return m_Sys.GetSysColor(UString(role)); }
    // A colour of the skin's colour-information file.
    static unsigned Info(const char* key)
    {
        return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue(key));
    }
    // Sets a layout key that a delegate reads once per process and lets the
    // next read take it.
    void SetOnceKey(const char* key, const char* value)
    {
        Keys().Set(key, value);
        UDelegateOnceValues::Instance()->ResetForTesting();
    }

private:
    DelegateSkinScope m_Skin;
    UColorGroup* m_pSavedSys;
    UColorGroup m_Sys;
};

// The widget delegate's background rule, drawn directly: nothing for a
// transparent widget that is not forced to paint, else its paste image over
// the whole widget, else a fill in the colour unless it is transparent.
inline void FormExpectedBackground(UPainter& p, UWidget& widget, unsigned colour)
{
    if (widget.GetTransparentToParent() && !widget.GetForcePaintBackGround())
        return;
    const char* paste = widget.GetPasteImgName();
    if (paste != nullptr && *paste != '\0')
    {
        p.PaintImg(widget.GetWidth(), widget.GetHeight(), paste, nullptr);
        return;
    }
    if (widget.GetTransparentToParent())
        return;
    p.SetBrushColor(colour);
    p.FillRectangle(0, 0, widget.GetWidth() - 1, widget.GetHeight() - 1);
}

// The widget delegate's one-line caption, drawn directly in the colour.
inline void FormExpectedCaption(UPainter& p, UWidget& widget, unsigned colour)
{
    const char* text = widget.GetVisibleCaption();
    if (text == nullptr || *text == '\0')
        return;
    const UString caption(text);
    const UPoint at = widget.GetTextPosi(caption);
    p.SetPenColor(colour);
    p.WriteString(at.GetX() - widget.GetPosi()->GetX(), at.GetY() - widget.GetPosi()->GetY(), widget.UserAreaWidth(),
                  caption);
}

// A parent that answers the child requests a test sets.
class FormRequestParent : public UWidget
{
public:
    FormRequestParent() : UWidget(nullptr, 0, 0, 0, kOracleW, kOracleH) {}
    void HandleChildRequest(UChildMessage* request) override
    {
        auto answer = m_Answers.find(request->Message);
        if (answer != m_Answers.end())
            request->Result = answer->second;
        else
            UWidget::HandleChildRequest(request);
    }
    void Answer(int message, long long result) { m_Answers[message] = result; }

private:
    std::map<int, long long> m_Answers;
};

// A screen of a given id; it frees its children while it still answers.
class FormScreen : public TestRootScreen
{
public:
    explicit FormScreen(int id) : TestRootScreen(nullptr, id, kOracleW, kOracleH) {}
    ~FormScreen() override { ReleaseTree(); }
};
