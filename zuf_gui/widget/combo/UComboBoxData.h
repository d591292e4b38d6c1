#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

// One entry of a combo box: a caption, the caller's 64-bit value and an
// optional icon with its transparent colour. The strings are the entry's
// own copies; entries are passed by pointer and copied with Clone.
class ZUF_GUI_EXPORT UComboBoxData
{
public:
    // Both strings are copied; a null caption is kept as an empty one.
    UComboBoxData(const char* caption, int64_t data, const char* iconFile, unsigned maskColor);
    virtual ~UComboBoxData();
    UComboBoxData(const UComboBoxData&) = delete;
    UComboBoxData& operator=(const UComboBoxData&) = delete;

    // A new entry with copies of both strings.
    UComboBoxData* Clone() const;

    const char* GetString() const { return m_pCaption; }
    void SetString(const char* caption);
    int64_t GetData() const { return m_nData; }
    void SetData(int64_t data) { m_nData = data; }
    // Null without an icon.
    const char* GetIconFileName() const { return m_pIconFile; }
    void SetIconFileName(const char* iconFile);
    unsigned GetIconMaskColor() const { return m_nMaskColor; }

private:
    char* m_pCaption;
    int64_t m_nData;
    char* m_pIconFile;
    unsigned m_nMaskColor;
};
