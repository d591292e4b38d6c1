/*
 * Works out the alignment of two faces by passing one font file and size for each to the FreeType
 * driver, after replacing an extended font's folder by a file inside it.
 */
#include "UFTFontAlignManager.h"

#include "UException.h"
#include "UFontAttribute.h"
#include "UFreeTypeFontDriver.h"
#include "UFsObj.h"

#include <string>

int UFTFontAlignManager::CalculateAlignment(const UFontAttribute& ascAttribute, const char* ascPath,
                                            const UFontAttribute& extAttribute, const char* extPath)
{
    ZUF_ASSERT_MSG(ascPath, "asc_path");
    ZUF_ASSERT_MSG(extPath, "ext_path");
    if (ascPath == nullptr || extPath == nullptr)
        return 0;
    std::string ext(extPath);
    if (UFsObj().IsDirExist(extPath))
    {
        // Both "/f/song" and "/f/song/" give "/f/song/GB-Song01.pfb".
        if (ext.empty() || ext.back() != '/')
            ext += '/';
        ext += "GB-Song01.pfb";
    }
    return UFreeTypeFontDriver::AlignFont(ascPath, ascAttribute.size, ext.c_str(), extAttribute.size);
}
