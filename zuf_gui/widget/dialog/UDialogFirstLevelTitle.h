#pragma once

#include "ULabel.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UColorChangableWidget;
class UFontDescriptor;
class UWidget;

// The first-level title of a group of controls: the skin's title icon
// followed by a grey caption. The label itself is transparent; caption and
// font operations go to its text child. Without the icon in the skin the
// caption spans the whole title.
class ZUF_GUI_EXPORT UDialogFirstLevelTitle : public ULabel
{
public:
    UDialogFirstLevelTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UDialogFirstLevelTitle() override;

    // In upper case.
    void SetCaption(const UString& caption) override;
    // As given.
    void SetCaption(const char* caption) override;
    virtual void SetCaption(const char* caption, bool upperCase);
    // The text child's caption and size (the label's own caption and 0
    // without a text child).
    const char* GetCaption() override;
    int CaptionWidth() override;
    int CaptionHeight() override;
    // The text child's font (the label's own without a text child).
    void SetTextFont(UFontDescriptor* font) override;
    void SetTextFont(const char* groupName) override;
    using ULabel::SetTextFont;
    // The skin icon before the caption.
    virtual const char* GetIconName();
    // Keeps the icon vertically centred and the caption filling the rest.
    void OnSizeChanged() override;

    UWidget* GetIconChild() const { return m_pIcon; }
    UColorChangableWidget* GetTextChild() const { return m_pText; }

private:
    UColorChangableWidget* m_pText = nullptr;
    UWidget* m_pIcon = nullptr;
};
