#pragma once

#include "HaldenExport.h"
#include "UQuickSwitchTouchPadButton.h"
#include "URect.h"

#include <cstdint>
#include <string>

// The button of one imaging preset: a quick-switch button with a title
// above its caption, their fonts, and the caption's offset with and without
// a title.
class HALDEN_EXPORT UTouchPadIPButton : public UQuickSwitchTouchPadButton
{
public:
    static constexpr int kType = 257;

    UTouchPadIPButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }

    // Kept translated.
    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitleFont(const std::string& font) { m_strTitleFont = font; }
    const std::string& GetTitleFont() const { return m_strTitleFont; }
    void SetCaptionFont(const std::string& font) { m_strCaptionFont = font; }
    const std::string& GetCaptionFont() const { return m_strCaptionFont; }
    void SetTitleMargin(int margin) { m_nTitleMargin = margin; }
    int GetTitleMargin() const { return m_nTitleMargin; }
    void SetTitleRect(const URect& rect) { m_TitleRect = rect; }
    const URect& GetTitleRect() const { return m_TitleRect; }
    void SetTextOffset(int withoutTitle, int withTitle);
    // x 0; y the offset with a title when the title is given and not
    // empty, else the offset without.
    using UQuickSwitchTouchPadButton::GetTextPosi;
    UPoint GetTextPosi(const UString& caption, const UString& title);

    // What the panel's and the mirrored panel's buttons differ in.
    struct Look
    {
        const char* imageStem;
        const char* titleFont;
        const char* captionFont;
        URect titleRect;
        int titleMargin;
        int offsetWithoutTitle;
        int offsetWithTitle;
    };

protected:
    UTouchPadIPButton(UObject* parent, int id, int x, int y, int width, int height, const Look& look);

private:
    void ApplyLook(const Look& look);

    std::string m_strTitle;
    std::string m_strTitleFont;
    std::string m_strCaptionFont;
    int32_t m_nTitleMargin = 0;
    URect m_TitleRect;
    int32_t m_nOffsetWithoutTitle = 0;
    int32_t m_nOffsetWithTitle = 0;
};
