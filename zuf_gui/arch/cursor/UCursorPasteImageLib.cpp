/*
 * Cursor pictures named in a configuration file are looked up by shape id and decoded when first
 * needed. Each public query first makes sure that the file has been read, which fills the table
 * with paths and offsets but no images. GetImage then decodes a picture into its entry, and the
 * table owns it until Clear. Without a folder or file the table stays unconfigured, and the cursor
 * falls back to its built-in glyphs.
 */
#include "UCursorPasteImageLib.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UIniProfile.h"
#include "UZufGuiConfigManager.h"

#include <cerrno>
#include <cstdlib>

namespace
{
// The section names, by shape.
const char* const kShapeNames[CURSOR_NAMED_SHAPE_COUNT] = {
    "IDU_ARROW",
    "IDU_CROSS",
    "IDU_WAIT",
    "IDU_MOVE",
    "IDU_HAND",
    "IDU_CUT",
    "IDU_ROTATE_X",
    "IDU_ROTATE_Y",
    "IDU_ROTATE_Z",
    "IDU_VOI_SIZE",
    "IDU_SLICE_THROUGH",
    "IDU_BEAM",
    "IDU_HORIZONTALMODIFY",
    "IDU_VERTICALMODIFY",
    "IDU_ROTATE_CLICK",
    "IDU_BLANK",
};

// A hot-point coordinate: a missing, empty or non-integer value is reported
// and counts as 0, so a broken line cannot move the cursor far off.
int HotPointValue(const UIniProfile& profile, const char* section, const char* key)
{
    const char* text = profile.GetValue(section, key);
    if (text == nullptr || text[0] == '\0')
    {
        ZUF_ASSERT_MSG(false, key);
        return 0;
    }
    // strtol sets errno on overflow but does not reset it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number within 16 bits: "-7" gives -7, while "12px" stops at 'p' and
    // "40000" is out of range, so both give 0.
    if (*end != '\0' || errno != 0 || value < -32768 || value > 32767)
    {
        ZUF_ASSERT_MSG(false, key);
        return 0;
    }
    return static_cast<int>(value);
}
} // namespace

UCursorPasteImageLib* UCursorPasteImageLib::Instance()
{
    static UCursorPasteImageLib instance;
    return &instance;
}

UCursorPasteImageLib::~UCursorPasteImageLib()
{
    Clear();
}

void UCursorPasteImageLib::EnsureLoaded()
{
    if (m_bLoaded)
        return;
    // Set before reading, so a missing file is looked for once and not at every cursor load.
    m_bLoaded = true;
    LoadConfiguration();
}

void UCursorPasteImageLib::LoadConfiguration()
{
    const char* folder = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("CursorIconDir", true);
    if (folder == nullptr)
        return;
    const std::string dir(folder);
    UIniProfile profile;
    if (!profile.LoadFile((dir + "/CursorConfiguration.ini").c_str()))
        return;
    for (int id = 0; id < CURSOR_NAMED_SHAPE_COUNT; ++id)
    {
        const char* file = profile.GetValue(kShapeNames[id], "CURSOR_FILENAME");
        // A shape without a file name keeps mConfigured false, and its hot-point keys are not
        // asked for or reported.
        if (file == nullptr)
            continue;
        PasteImageInfo& item = mIdPasteImageTable[id];
        item.mFullPathName = dir + "/" + file;
        item.mHotPointX = HotPointValue(profile, kShapeNames[id], "CURSOR_HOT_POINT_X");
        item.mHotPointY = HotPointValue(profile, kShapeNames[id], "CURSOR_HOT_POINT_Y");
        item.mConfigured = true;
    }
}

bool UCursorPasteImageLib::IsConfigured(int id)
{
    EnsureLoaded();
    // Limited to the shapes with a section name, while the table itself is sized by IDU_USER_DEF.
    return id >= 0 && id < CURSOR_NAMED_SHAPE_COUNT && mIdPasteImageTable[id].mConfigured;
}

const PasteImageInfo& UCursorPasteImageLib::GetItem(int id)
{
    EnsureLoaded();
    ZUF_ASSERT(id >= 0 && id < IDU_USER_DEF);
    if (id < 0 || id >= IDU_USER_DEF)
        return m_Empty;
    return mIdPasteImageTable[id];
}

const UImage* UCursorPasteImageLib::GetImage(int id)
{
    EnsureLoaded();
    ZUF_ASSERT(id >= 0 && id < IDU_USER_DEF);
    if (id < 0 || id >= IDU_USER_DEF)
        return nullptr;
    PasteImageInfo& item = mIdPasteImageTable[id];
    ZUF_ASSERT(!item.mFullPathName.empty());
    if (item.mFullPathName.empty())
        return nullptr;
    // A failed decode leaves the pointer null, so the next request tries the file again.
    if (item.mImg == nullptr)
        item.mImg = UIconParser::ParseIcon(item.mFullPathName.c_str());
    ZUF_ASSERT_MSG(item.mImg != nullptr, item.mFullPathName.c_str());
    return item.mImg;
}

void UCursorPasteImageLib::Clear()
{
    for (PasteImageInfo& item : mIdPasteImageTable)
    {
        // Must come before the reset, which overwrites the only owning pointer. Pointers handed
        // out by GetImage are invalid from here on.
        delete item.mImg;
        item = PasteImageInfo();
    }
}

void UCursorPasteImageLib::ResetForTesting()
{
    Clear();
    // Without this the emptied table would count as loaded and stay empty.
    m_bLoaded = false;
}
