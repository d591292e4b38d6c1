/*
 * Chooses and builds the driver for a font, and installs an ASCII and an extended font as a pair.
 * InstallFontExt resolves both fonts, aligns them unless the ASCII one is a grid font, adds the
 * drivers that are not loaded yet and binds the two ids to the descriptor. One lazily made
 * instance serves the process, its creation and deletion guarded by a mutex.
 */
#include "UFTFontManager.h"

#include "UException.h"
#include "UFTFontAlignManager.h"
#include "UFontDescriptor.h"
#include "UFreeTypeFontDriver.h"
#include "UFsObj.h"
#include "UGridFontManager.h"
#include "UPfbFontDriver.h"
#include "UUIFontGroup.h"

#include <mutex>
#include <string>

UFTFontManager* UFTFontManager::m_psInstance = nullptr;

namespace
{
std::mutex& InstanceMutex()
{
    // Being local, the mutex is constructed on first use, so Instance works even during static
    // initialisation elsewhere.
    static std::mutex mutex;
    return mutex;
}
} // namespace

UFTFontManager* UFTFontManager::Instance()
{
    std::lock_guard<std::mutex> guard(InstanceMutex());
    if (m_psInstance == nullptr)
        m_psInstance = new UFTFontManager;
    return m_psInstance;
}

void UFTFontManager::ReleaseForTesting()
{
    std::lock_guard<std::mutex> guard(InstanceMutex());
    // Pointers obtained from Instance earlier dangle after this.
    delete m_psInstance;
    m_psInstance = nullptr;
}

UFTFontManager::UFTFontManager()
{
    m_pAlignManager = new UFTFontAlignManager;
}

UFTFontManager::~UFTFontManager()
{
    delete m_pAlignManager;
    m_pAlignManager = nullptr;
}

UFontDriver* UFTFontManager::ConstructFont(UFontAttribute attribute, FontLibParam param)
{
    if (IsGridFont(param))
        return UGridFontManager::Instance().ConstructFont(attribute, param);
    const std::string path = LibraryPath(param);
    // A folder means a split Type 1 font; anything else is opened as a single face.
    if (UFsObj().IsDirExist(path.c_str()))
        return new UPfbFontDriver(path.c_str(), attribute.size, m_Language);
    auto* driver = new UFreeTypeFontDriver(path.c_str(), attribute.size);
    driver->SetExtraCharYOffset(attribute.yoffset);
    return driver;
}

int UFTFontManager::InstallFontExt(UFontAttribute asc, UFontAttribute ext, UFontDescriptor* descriptor, bool& keep)
{
    keep = true;
    FontLibParam ascParam;
    FontLibParam extParam;
    const int ascIndex = CheckSupportedFont(asc, ascParam);
    const int extIndex = CheckSupportedFont(ext, extParam);
    int ascId = 0;
    int extId = 0;
    // One unsupported font replaces both, so the pair always comes from the same "Default" group.
    if (ascIndex == -1 || extIndex == -1)
    {
        const std::string comment = asc.fontname + " and " + ext.fontname + " Install failture!";
        ZUF_ASSERT_MSG(0, comment.c_str());
        asc = UUIFontGroup::Instance()->GetGroupAscFont("Default");
        ext = UUIFontGroup::Instance()->GetGroupExtFont("Default");
        ascId = HashFontAttribute(asc);
        extId = HashFontAttribute(ext);
    }
    else
    {
        if (!IsGridFont(ascParam))
        {
            CheckYaHei(asc);
            CheckYaHei(ext);
            // These ids key the alignment cache and are taken before the offsets below are set.
            const int ascHash = HashFontAttribute(asc);
            const int extHash = HashFontAttribute(ext);
            const std::string ascPath = LibraryPath(ascParam);
            const std::string extPath = LibraryPath(extParam);
            const int a = m_pAlignManager->GetAlignment(ascHash, asc, ascPath.c_str(), extHash, ext, extPath.c_str());
            // The offset goes to one side only and is never negative: a = -3 gives ext 3 and asc
            // 0, a = 2 gives asc 2 and ext 0.
            if (a < 0)
            {
                asc.yoffset = 0;
                ext.yoffset = -a;
            }
            else
            {
                ext.yoffset = 0;
                asc.yoffset = a;
            }
        }
        // Hashed again because the attributes may have changed above; the driver must be filed
        // under the id of its final attributes.
        ascId = HashFontAttribute(asc);
        if (!CheckFontID(ascId))
            AddFontDriver(ascId, ConstructFont(asc, ascParam), 0);
        extId = HashFontAttribute(ext);
        // The ASCII driver just made must survive making room for this one.
        if (!CheckFontID(extId))
            AddFontDriver(extId, ConstructFont(ext, extParam), ascId);
    }
    // Without a descriptor the drivers are still loaded, just not bound to anything.
    if (descriptor != nullptr)
    {
        descriptor->SetFontAttribute(asc, ext);
        DeployDescriptor(ascId, extId, descriptor);
    }
    return 0;
}
