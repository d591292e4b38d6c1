#pragma once

#include "ScreenKeyBoardLayout.h"
#include "ZufGuiExport.h"

class UGraphObject;

// A keyboard layout as a host registers it: the key records and the part
// records of the view, read by index: 0 the view inside the keyboard panel,
// 1 the group background behind it, 2 the echo line (a key byte other than
// 0 hides its text), 3 the candidate line. Each user reads a part only when
// the array is long enough. The record arrays belong to the host.
class ZUF_GUI_EXPORT UScreenKeyBoardLayout
{
public:
    UScreenKeyBoardLayout(ScreenKeyBoardLayout* keys, int count);
    UScreenKeyBoardLayout(ScreenKeyBoardLayout* keys, int count, ScreenKeyBoardLayout* parts, int partCount);
    UScreenKeyBoardLayout(const UScreenKeyBoardLayout&) = default;
    UScreenKeyBoardLayout(UScreenKeyBoardLayout&&) = default;
    UScreenKeyBoardLayout& operator=(const UScreenKeyBoardLayout&) = default;
    UScreenKeyBoardLayout& operator=(UScreenKeyBoardLayout&&) = default;
    ~UScreenKeyBoardLayout();

    ScreenKeyBoardLayout* GetKeys() const { return m_pKeys; }
    // 0 without records (a null array or a negative count).
    int GetKeyCount() const { return m_pKeys != nullptr && m_nKeyCount > 0 ? m_nKeyCount : 0; }
    ScreenKeyBoardLayout* GetParts() const { return m_pParts; }
    int GetPartCount() const { return m_pParts != nullptr && m_nPartCount > 0 ? m_nPartCount : 0; }
    // The part record at the index, or null when the array is shorter.
    const ScreenKeyBoardLayout* GetPart(int index) const;
    // Puts the object at the record's rectangle, relative to its parent.
    static void Place(UGraphObject* object, const ScreenKeyBoardLayout& record);

private:
    ScreenKeyBoardLayout* m_pKeys;
    int m_nKeyCount;
    ScreenKeyBoardLayout* m_pParts;
    int m_nPartCount;
};
