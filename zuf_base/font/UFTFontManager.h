#pragma once

#include "UFontManager.h"
#include "ZufBaseExport.h"

// The process's system font manager: outline faces through FreeType, split
// Type 1 folders, and grid fonts through the grid font manager; an ASCII and
// an extended font are aligned on a common baseline.
class ZUF_BASE_EXPORT UFTFontManager : public UFontManager
{
public:
    // The process-wide manager, made on the first call from the font folder
    // of the exchange centre.
    static UFTFontManager* Instance();
    // Deletes the process-wide manager, so that the next Instance reads the
    // font folder again; the test programs' way back to a new process.
    static void ReleaseForTesting();

    ~UFTFontManager() override;

    UFontDriver* ConstructFont(UFontAttribute attribute, FontLibParam param) override;
    int InstallFontExt(UFontAttribute asc, UFontAttribute ext, UFontDescriptor* descriptor, bool& keep) override;

protected:
    UFTFontManager();

private:
    static UFTFontManager* m_psInstance;
};
