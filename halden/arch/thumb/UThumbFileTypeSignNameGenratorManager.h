#pragma once

#include "HaldenExport.h"

#include <vector>

class UAbstractThumbFileTypeSignNameGenrator;

// The registered sign name generators, asked in registration order; the
// first that matches a file names its sign.
class HALDEN_EXPORT UThumbFileTypeSignNameGenratorManager
{
public:
    static UThumbFileTypeSignNameGenratorManager* Instance();

    // Takes ownership; registering one twice is reported and changes nothing.
    void RegistGenrator(UAbstractThumbFileTypeSignNameGenrator* genrator);
    // The sign of the first matching generator; "" without one (never null).
    virtual const char* GenrateFileTypeSignName(const char* folder, const char* fileName);

    // For test programs: frees the registered generators.
    void ResetForTesting();

    virtual ~UThumbFileTypeSignNameGenratorManager();
    UThumbFileTypeSignNameGenratorManager(const UThumbFileTypeSignNameGenratorManager&) = delete;
    UThumbFileTypeSignNameGenratorManager& operator=(const UThumbFileTypeSignNameGenratorManager&) = delete;

private:
    UThumbFileTypeSignNameGenratorManager();
    void ReleaseResource();

    std::vector<UAbstractThumbFileTypeSignNameGenrator*> m_genrators;
};
