#pragma once

#include "UStringArray.h"
#include "ZufGuiExport.h"

// The process-wide list of the texts of pending system tips, oldest first.
// Main task only.
class ZUF_GUI_EXPORT USysTipInfoLib
{
public:
    // Made on first use.
    static USysTipInfoLib* Instance();

    USysTipInfoLib();
    USysTipInfoLib(const USysTipInfoLib& other);
    USysTipInfoLib& operator=(const USysTipInfoLib& other);
    virtual ~USysTipInfoLib();

    // Puts the text last; an equal text held before is taken out first. A
    // null text is ignored.
    void AddSysTipInfo(const char* text);
    // Nothing for an index outside the list.
    void DelSysTipInfo(int index);
    void ClearSysTipInfo();
    int Size() const;
    // The text at index; an index outside the list is reported and gives
    // null.
    const char* GetItemInfo(int index) const;

private:
    UStringArray mSysTipInfoArray;
};
