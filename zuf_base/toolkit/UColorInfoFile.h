#pragma once

#include "ZufBaseExport.h"
#include "UIniReader.h"

// The integer colour values of named colour roles for the GUI's painting
// code. Two files of the base library's configuration are loaded into one
// key table: the colour-role library (location "ColorRoleLib") and then the
// colour information file (location "ColorInfo"), so a key that both define
// takes its value from the colour information file. Section names do not
// matter; the set of keys belongs to the callers.
class ZUF_BASE_EXPORT UColorInfoFile : public UIniReader
{
public:
    // Made on the first call (safe when several threads make it at once) from
    // the configuration in force then, and destroyed when the process ends.
    static UColorInfoFile* GetInstance();

    // 0 when the key is missing or its value empty, else the value converted
    // as UIniReader converts integers (decimal or "0x" hexadecimal).
    int GetColorValue(const char* key);

    ~UColorInfoFile() override;

protected:
    // Loads both files; one that is missing or unreadable is skipped, and its
    // keys then read as 0.
    UColorInfoFile();

private:
    static UColorInfoFile* m_pInstance;
};
