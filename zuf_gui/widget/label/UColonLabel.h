#pragma once

#include "ULabel.h"
#include "UString.h"
#include "ZufGuiExport.h"

// A label that shows its caption with a trailing colon while handing back
// the caption as it was given.
class ZUF_GUI_EXPORT UColonLabel : public ULabel
{
public:
    UColonLabel(UObject* parent, int id, short x, short y, short width, short height);
    ~UColonLabel() override;

    // Shows the text with a colon; null or empty shows nothing, no colon.
    void SetCaption(const char* caption) override;
    void SetCaption(const UString& caption) override;
    // The caption without the colon.
    const char* GetCaption() override;

private:
    UString m_BareCaption;
};
