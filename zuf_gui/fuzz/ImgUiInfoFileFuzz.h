#pragma once

// One fuzz input for the icon corner-info file: the bytes are the file.
// Whatever they hold, reading ends without a fault, and every image name
// the INI reader finds in them has an entry whose image size is its valid
// end and whose corner regions are empty. Shared by the fuzz program and
// the test that replays its inputs.

#include "UImgUiInfoLib.h"
#include "UIniReader.h"
#include "UStrStrMap.h"
#include "UStringArray.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace img_ui_info_fuzz
{
inline void Require(bool ok, const char* what, const char* name)
{
    if (ok)
        return;
    std::fprintf(stderr, "image UI-info property broken: %s for \"%s\"\n", what, name);
    std::abort();
}

// `path` is a scratch file of the caller's; it is overwritten.
inline void CheckOneInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    UImgUiInfoLib::Release();
    UImgUiInfoLib* lib = UImgUiInfoLib::Instance();
    lib->AddImgUiInfoFile(path.c_str());

    UIniReader reader;
    if (reader.LoadIniFile(path.c_str()))
    {
        const UStringArray names = reader.GetAllValue().GetKeySet();
        for (int i = 0; i < names.size(); ++i)
        {
            const char* name = names[i];
            if (name == nullptr || name[0] == '\0')
                continue;
            ImgUiInfo info;
            Require(lib->GetImgUiInfo(name, info), "entry stored", name);
            Require(info.mImgWidth == info.mImgValidEndPosi.GetX(), "width is the valid end x", name);
            Require(info.mImgHeight == info.mImgValidEndPosi.GetY(), "height is the valid end y", name);
            Require(info.mTopLeftRgn.IsEmpty() && info.mBottomLeftRgn.IsEmpty() && info.mTopRightRgn.IsEmpty() &&
                        info.mBottomRightRgn.IsEmpty(),
                    "corner regions empty", name);
        }
    }
    UImgUiInfoLib::Release();
}
} // namespace img_ui_info_fuzz
