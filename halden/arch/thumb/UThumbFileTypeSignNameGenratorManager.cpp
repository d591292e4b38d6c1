/*
 * Keeps one process-wide list of sign generators and answers sign requests from it. Registered
 * generators belong to the manager, which deletes them on a test reset or at program exit, so they
 * must come from `new` and not be deleted elsewhere.
 */
#include "UThumbFileTypeSignNameGenratorManager.h"

#include "UAbstractThumbFileTypeSignNameGenrator.h"
#include "UException.h"

#include <algorithm>

UThumbFileTypeSignNameGenratorManager* UThumbFileTypeSignNameGenratorManager::Instance()
{
    static UThumbFileTypeSignNameGenratorManager instance;
    return &instance;
}

UThumbFileTypeSignNameGenratorManager::UThumbFileTypeSignNameGenratorManager() = default;

UThumbFileTypeSignNameGenratorManager::~UThumbFileTypeSignNameGenratorManager()
{
    ReleaseResource();
}

void UThumbFileTypeSignNameGenratorManager::ReleaseResource()
{
    for (UAbstractThumbFileTypeSignNameGenrator* genrator : m_genrators)
        delete genrator;
    m_genrators.clear();
}

void UThumbFileTypeSignNameGenratorManager::ResetForTesting()
{
    ReleaseResource();
}

void UThumbFileTypeSignNameGenratorManager::RegistGenrator(UAbstractThumbFileTypeSignNameGenrator* genrator)
{
    if (genrator == nullptr)
        return;
    // A pointer listed twice would be deleted twice in ReleaseResource.
    if (std::find(m_genrators.begin(), m_genrators.end(), genrator) != m_genrators.end())
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    m_genrators.push_back(genrator);
}

const char* UThumbFileTypeSignNameGenratorManager::GenrateFileTypeSignName(const char* folder, const char* fileName)
{
    for (UAbstractThumbFileTypeSignNameGenrator* genrator : m_genrators)
    {
        if (genrator->IsMatchedFile(folder, fileName))
        {
            const char* name = genrator->GenrateSignName(folder, fileName);
            // The first match ends the search even when its name is null: the result is then ""
            // and later generators are not asked.
            return name != nullptr ? name : "";
        }
    }
    return "";
}
