#pragma once

#include "ZufGuiExport.h"

#include <string>

// The installed face that stands for a font family of an area-tree file.
// The formatting processor measures its text with the faces its font
// configuration maps to the same names, so the screen and the paper draw
// with the face the page was laid out with.
class ZUF_GUI_EXPORT UIfFontAlias
{
public:
    // Family and face in the process code page; a family without alias is
    // given back as it is.
    static std::string FaceOf(const std::string& family);

    UIfFontAlias() = delete;
};
