#pragma once

#include "UVariant.h"
#include "ZufGuiExport.h"

#include <string>

// A text or an icon placed freely over a thumbnail: the value (a text or
// an icon name), its offset inside the cell and the font group of a text.
class ZUF_GUI_EXPORT UCustomAutoDefineDataItem
{
public:
    UCustomAutoDefineDataItem(const UVariant& value, int x, int y, const char* fontName, unsigned userValue);
    UCustomAutoDefineDataItem(const UCustomAutoDefineDataItem& other) = default;
    UCustomAutoDefineDataItem& operator=(const UCustomAutoDefineDataItem& other) = default;
    virtual ~UCustomAutoDefineDataItem() = default;

    // Deep copy of every field of another item.
    virtual void CloneData(const UCustomAutoDefineDataItem& other);
    // A size of 0 or less is reported, and still kept.
    void SetFontSize(int size);

    const UVariant& GetValue() const { return m_Value; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    unsigned GetUserValue() const { return m_nUserValue; }
    const char* GetFontName() const { return m_FontName.c_str(); }
    bool IsFontSizeSet() const { return m_bFontSizeSet; }
    int GetFontSize() const { return m_nFontSize; }

private:
    UVariant m_Value;
    int m_nX;
    int m_nY;
    unsigned m_nUserValue;
    std::string m_FontName;
    bool m_bFontSizeSet = false;
    int m_nFontSize = 1;
};
