#pragma once

// A skin folder of plain icons for the scope, handed to the icon library;
// the library is reset when the scope starts and when it ends.

#include "FileTestSupport.h"
#include "SkinPngFile.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UString.h"

#include <cstdint>
#include <string>
#include <vector>

class SkinIconFolder
{
public:
    SkinIconFolder()
    {
        UIconLib::Instance()->ResetForTesting();
        UIconLib::Instance()->AddIconFilesDir(UString(m_Dir.Path().c_str()));
    }
    ~SkinIconFolder() { UIconLib::Instance()->ResetForTesting(); }
    SkinIconFolder(const SkinIconFolder&) = delete;
    SkinIconFolder& operator=(const SkinIconFolder&) = delete;

    // An icon of one colour under the name, loaded.
    const UImage* Add(const std::string& name, int w, int h)
    {
        WriteSkinPng(m_Dir / (name + ".png"), std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF336699u), w, h,
                     false);
        return UIconLib::Instance()->LoadIcon(UString(name.c_str()), true);
    }

private:
    ScopedTempDir m_Dir;
};
