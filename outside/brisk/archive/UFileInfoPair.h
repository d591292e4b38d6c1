#pragma once

#include <string>

#include "BriskExport.h"
#include "UPatientAttributeDef.h"

// One file of an exam as the archive lists it: where it lies, what kinds of
// data it holds and the name a user gave it.
class BRISK_EXPORT UFileInfoPair {
public:
    std::string m_strFullPath;
    UPatientAttributeDef::Labels m_nLabels = 0;
    // Empty until a user names the file.
    std::string m_strCustomName;
};
