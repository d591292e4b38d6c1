#pragma once

#include "ImgUiInfo.h"
#include "ZufGuiExport.h"

#include <map>
#include <string>

// The nine-grid information of skin images by image name, so that the
// painter can stretch a skin image without smearing its corners. Entries
// come from the icon corner-info file, where the skin author wrote them
// down. Names are compared byte by byte.
//
// The file is an INI file; every key (whatever its section) is an image
// name and its value eight integers joined by single minus signs: valid
// start x and y, valid end x and y, left and right band widths, top and
// bottom band heights, e.g. 0-0-40-30-6-6-5-5. Each integer is decimal,
// "0x" hexadecimal or the name of another key of the file whose value is
// used. At most 255 characters of a value are read.
//
// GUI thread only; the making of the instance is not guarded.
class ZUF_GUI_EXPORT UImgUiInfoLib
{
public:
    // Made on the first call.
    static UImgUiInfoLib* Instance();
    // Clears and deletes the instance; the next Instance makes a new one.
    static void Release();

    void Clear();
    // Stores one entry per key of the file, replacing entries of the same
    // name. Nothing happens for a null path or a file that cannot be
    // loaded. A malformed value is reported (an empty field as
    // "!sub_str.empty()", a missing minus sign after one of the first four
    // fields as "pos!=string::npos") and still stored; what is missing or
    // empty reads as 0. An entry of the file has empty corner regions, and
    // its image width and height are the valid end x and y.
    void AddImgUiInfoFile(const char* path);
    // Inserts or replaces the entry; true.
    bool InsertImgUiInfo(const char* name, const ImgUiInfo& info);
    // Copies the stored entry of the name into info; false for a null or
    // empty name and for a name without an entry (info is then untouched).
    bool GetImgUiInfo(const char* name, ImgUiInfo& info);

    UImgUiInfoLib(const UImgUiInfoLib&) = delete;
    UImgUiInfoLib& operator=(const UImgUiInfoLib&) = delete;

private:
    UImgUiInfoLib();
    ~UImgUiInfoLib();

    static UImgUiInfoLib* s_pInstance;

    std::map<std::string, ImgUiInfo> m_Infos;
};
