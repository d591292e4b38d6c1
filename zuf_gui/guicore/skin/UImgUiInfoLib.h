#pragma once

#include "ImgUiInfo.h"
#include "ZufGuiExport.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class UBorderJudgeStrategy;
class UImage;

// The nine-grid information of skin images by image name, so that the
// painter can stretch a skin image without smearing its corners. Entries
// come from the icon corner-info file, where the skin author wrote them
// down, or, for images the file does not name, from the image itself: the
// outline of its visible shape is traced, and how far its corners are cut
// in gives the corner regions and the band sizes. Each image is analysed
// once; the entry is kept. Names are compared byte by byte.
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
    // empty name. A name without an entry is derived from its image (the
    // icon library's error picture for an unknown name) and stored under
    // the name; false when the image has no visible pixel, and nothing is
    // stored then.
    bool GetImgUiInfo(const char* name, ImgUiInfo& info);
    // The stored entry itself, made and stored as GetImgUiInfo makes it; null
    // where GetImgUiInfo answers false. For a look that needs no copy (the
    // clip shape of every widget shown or moved asks for its image's): the
    // entry holds four regions. It stays valid until the library changes.
    const ImgUiInfo* FindImgUiInfo(const char* name);

    UImgUiInfoLib(const UImgUiInfoLib&) = delete;
    UImgUiInfoLib& operator=(const UImgUiInfoLib&) = delete;

protected:
    struct OutlinePoint
    {
        int x;
        int y;
    };
    using OutlineList = std::vector<OutlinePoint>;

    // Loads the image, traces it and stores the entry; info is reset first.
    bool CreateImgUiInfo(const char* name, ImgUiInfo& info);
    // Replaces the judge with the one for the image's pixel format: a key
    // colour for opaque images whose top corners agree, full opacity for
    // images with alpha, otherwise the image rectangle itself.
    void CreateBorderJudger(const UImage* image);
    // Traces row by row for a wide image, column by column otherwise.
    bool CreateUiInfo(const UImage* image, ImgUiInfo& info);
    // The outline as the first shape pixel from the left and from the right
    // of each row (from the top and the bottom of each column), with the
    // corners of the shape's bounding box; the number of points found.
    int GenerateLeftRightOutline(const UImage* image, OutlineList& left, OutlineList& right, OutlinePoint& minCorner,
                                 OutlinePoint& maxCorner);
    int GenerateTopBottomOutline(const UImage* image, OutlineList& top, OutlineList& bottom, OutlinePoint& minCorner,
                                 OutlinePoint& maxCorner);
    // Cuts the outline into its four corner runs, each from the image's
    // corner up to the first point on the bounding box, relative to the
    // box's top-left corner.
    bool CreateUiInfoFromLeftRight(ImgUiInfo& info, const OutlineList& left, const OutlineList& right,
                                   const OutlinePoint& minCorner, const OutlinePoint& maxCorner);
    bool CreateUiInfoFromTopBottom(ImgUiInfo& info, const OutlineList& top, const OutlineList& bottom,
                                   const OutlinePoint& minCorner, const OutlinePoint& maxCorner);
    // The corner regions (row strips outside the outline, or column strips)
    // in each corner cell's own coordinates, and the band sizes from them.
    void CreateImgUiInfoHorizontal(const OutlineList& topLeft, const OutlineList& bottomLeft,
                                   const OutlineList& topRight, const OutlineList& bottomRight, ImgUiInfo& info);
    void CreateImgUiInfoVertical(const OutlineList& topLeft, const OutlineList& bottomLeft,
                                 const OutlineList& topRight, const OutlineList& bottomRight, ImgUiInfo& info);

private:
    UImgUiInfoLib();
    ~UImgUiInfoLib();

    static UImgUiInfoLib* s_pInstance;

    // Found by a name without making a string of it.
    std::map<std::string, ImgUiInfo, std::less<>> m_Infos;
    UBorderJudgeStrategy* m_pBorderJudger; // owned
};
