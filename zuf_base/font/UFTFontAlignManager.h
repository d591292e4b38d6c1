#pragma once

#include "UFontAlignManager.h"
#include "ZufBaseExport.h"

// Aligns two faces by their ascenders as FreeType scales them.
class ZUF_BASE_EXPORT UFTFontAlignManager : public UFontAlignManager
{
public:
    // A split Type 1 font (a folder) is aligned by its first GBK file.
    int CalculateAlignment(const UFontAttribute& ascAttribute, const char* ascPath,
                           const UFontAttribute& extAttribute, const char* extPath) override;
};
