#pragma once

#include "ULabel.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UColorChangableWidget;

// The second-level title of a group of controls: a smaller skin icon
// followed by a grey caption, kept as given. The label itself is
// transparent; the caption goes to its text child.
class ZUF_GUI_EXPORT UDialogSecondLevelTitle : public ULabel
{
public:
    UDialogSecondLevelTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UDialogSecondLevelTitle() override;

    void SetCaption(const UString& caption) override;
    void SetCaption(const char* caption) override;

    UColorChangableWidget* GetTextChild() const { return m_pText; }

private:
    UColorChangableWidget* m_pText = nullptr;
};
