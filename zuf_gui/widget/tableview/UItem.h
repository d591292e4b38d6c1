#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <string>

// A cell widget with a main text (the caption) and an optional second
// text (widget type 32).
class ZUF_GUI_EXPORT UItem : public UWidget
{
public:
    UItem(UObject* parent, int id, short x, short y, short width, short height, const char* text,
          const char* secondText, bool flag);
    ~UItem() override;

    int GetType() const override { return 32; }
    // Null when the item has none.
    const char* GetSecondText() const { return m_bHasSecond ? m_SecondText.c_str() : nullptr; }
    void SetSecondText(const char* text);
    bool GetFlag() const { return m_bFlag; }

private:
    std::string m_SecondText;
    bool m_bHasSecond = false;
    bool m_bFlag;
};
