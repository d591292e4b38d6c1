#pragma once

#include "CursorList.h"
#include "ZufGuiExport.h"

#include <string>

class UImage;

// One shape's picture from the cursor configuration file.
struct PasteImageInfo
{
    std::string mFullPathName;
    const UImage* mImg = nullptr; // owned; decoded on first use
    // Where the picture's top-left corner lies relative to the hot point.
    int mHotPointX = 0;
    int mHotPointY = 0;
    bool mConfigured = false;
};

// Cursor shapes drawn from picture files instead of the built-in glyphs, so
// a skin can change the cursor. "CursorConfiguration.ini" in the folder of
// the location "CursorIconDir" has one section per named shape ("IDU_ARROW"
// ... "IDU_BLANK") with the keys CURSOR_FILENAME (relative to the folder),
// CURSOR_HOT_POINT_X and CURSOR_HOT_POINT_Y. The file is read once, on first
// use; in a picture the colour 0xCCE8CF is transparent.
//
// One thread at a time: the GUI thread or the cursor thread.
class ZUF_GUI_EXPORT UCursorPasteImageLib
{
public:
    static UCursorPasteImageLib* Instance();

    // True for a named shape whose section names a file.
    bool IsConfigured(int id);
    // The shape's entry; an id outside 0..16 is reported and gives an empty
    // entry.
    const PasteImageInfo& GetItem(int id);
    // The shape's picture, decoded on the first request and kept; null,
    // reported, when the entry has no file or the file does not decode.
    const UImage* GetImage(int id);

    // For tests: forgets every entry and picture; the next request reads the
    // configuration again.
    void ResetForTesting();

    ~UCursorPasteImageLib();
    UCursorPasteImageLib(const UCursorPasteImageLib&) = delete;
    UCursorPasteImageLib& operator=(const UCursorPasteImageLib&) = delete;

private:
    UCursorPasteImageLib() = default;

    void EnsureLoaded();
    void LoadConfiguration();
    void Clear();

    PasteImageInfo mIdPasteImageTable[IDU_USER_DEF];
    PasteImageInfo m_Empty;
    bool m_bLoaded = false;
};
