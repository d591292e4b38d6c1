/*
 * Matches requested font attributes to library faces and attaches shared drivers to descriptors.
 * InstallFont finds a face, packs it and the style into an id, makes a driver if that id has none,
 * and lets DeployDescriptor attach it. Drivers and their use counts sit in two maps under the same
 * ids; a driver whose count falls to zero stays as a reusable spare until MakePlace or Release
 * deletes it. Locked methods call one another, so the lock must let its own thread enter again.
 */
#include "UFontManager.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UFontConfig.h"
#include "UFontDescriptor.h"
#include "UFontDriver.h"
#include "UFontEnumerator.h"
#include "UGlobalCharsetCodec.h"
#include "ULock.h"
#include "UString.h"
#include "UStringArray.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
constexpr ULocale::LANGUAGE kChinese = static_cast<ULocale::LANGUAGE>(13);
// The one face with its own gray rule, compared in its GBK form.
constexpr char kYaHei[] = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";
constexpr int kYaHeiGray = 17;
constexpr int kNoBest = 0xFFFF;
// A face matched with fewer style differences than this is taken without
// looking at the other kind of font.
constexpr int kGoodScore = 3;

bool SearchesOutlineFirst(const UFontAttribute& a)
{
    return (a.strategy & (UFontAttribute::OUTLINE_FIRST | UFontAttribute::OUTLINE_FIRST_TOO)) != 0;
}

bool IsSearched(const UFontAttribute& a)
{
    return SearchesOutlineFirst(a) || (a.strategy & UFontAttribute::GRID_FIRST) != 0;
}

// Holds the manager's lock for a scope.
class ManagerLock
{
public:
    explicit ManagerLock(ULock* lock) : m_pLock(lock)
    {
        if (m_pLock != nullptr)
            m_pLock->Lock();
    }
    ~ManagerLock()
    {
        if (m_pLock != nullptr)
            m_pLock->Unlock();
    }
    ManagerLock(const ManagerLock&) = delete;
    ManagerLock& operator=(const ManagerLock&) = delete;

private:
    ULock* m_pLock;
};
} // namespace

// Ids key the last two maps alike; AddFontDriver fills both and MakePlace clears both. A count is
// the number of descriptor sides on the driver, so one descriptor using it for both sides counts
// 2.
struct UFontManager::Private
{
    FontLibMap m_FontLibMap;
    std::map<int32_t, UFontDriver*> m_FontDriverMap;
    std::map<int32_t, int32_t> m_FontRefMap;
};

UFontManager::UFontManager()
    : m_Language(kChinese), m_GrayLevel(0), m_bUnifyGray(false), m_pLock(nullptr), m_pEnumerator(nullptr),
      m_pPrivate(new Private)
{
    // The enumerator keeps a reference to the library map, so m_pPrivate must exist before it.
    m_pEnumerator = new UFontEnumerator(m_pPrivate->m_FontLibMap);
    m_pEnumerator->EnumFont(UZufBaseDataExchangeCenter::Instance()->GetFontDir());
    m_pLock = new (std::nothrow) ULock;
    ZUF_ASSERT(m_pLock);
}

UFontManager::~UFontManager()
{
    {
        // The inner scope ends the guard before the lock it holds is deleted.
        ManagerLock guard(m_pLock);
        for (auto& entry : m_pPrivate->m_FontDriverMap)
            delete entry.second;
        m_pPrivate->m_FontDriverMap.clear();
        m_pPrivate->m_FontRefMap.clear();
    }
    delete m_pLock;
    delete m_pEnumerator;
    delete m_pPrivate;
}

bool UFontManager::IsYaHei(const UFontAttribute& attribute) const
{
    return attribute.fontname == kYaHei;
}

void UFontManager::CheckYaHei(UFontAttribute& attribute)
{
    if (attribute.fontname == kYaHei && attribute.gray == 0)
        attribute.gray = kYaHeiGray;
}

void UFontManager::AdjustGrayLevel(UFontAttribute& attribute)
{
    if (m_bUnifyGray && !IsYaHei(attribute))
        attribute.gray = m_GrayLevel;
}

bool UFontManager::InstallFont(UFontAttribute attribute, UFontDescriptor* descriptor)
{
    ManagerLock guard(m_pLock);
    FontLibParam param;
    const bool supported = IsSearched(attribute) && CheckSupportedFont(attribute, param) != -1;
    int id = 0;
    if (supported)
    {
        // Taken before the gray adjustments, so the id carries the requested gray flag and the
        // same request finds this driver again.
        id = HashFontAttribute(attribute);
        if (!CheckFontID(id))
        {
            if (!IsGridFont(param))
            {
                CheckYaHei(attribute);
                AdjustGrayLevel(attribute);
            }
            // The driver starts unused; DeployDescriptor raises its count. With a null descriptor
            // it stays at 0 and may go in the next MakePlace.
            AddFontDriver(id, ConstructFont(attribute, param), 0);
        }
    }
    else
    {
        attribute = UUIFontGroup::Instance()->GetGroupExtFont("Default");
        // Only the id is computed: DeployDescriptor makes no driver, so the default group's one
        // must already be installed.
        id = HashFontAttribute(attribute);
    }
    if (descriptor != nullptr)
    {
        // The descriptor records what it was given: a refresh of its drivers
        // (UpdateFontDriver, on every widget paint) reinstalls its
        // attributes, and empty ones would swap the face for the default
        // group's.
        if (m_Language != kChinese || supported)
        {
            descriptor->SetFontAttribute(attribute, attribute);
            DeployDescriptor(id, descriptor);
        }
        else
        {
            // An unsupported face under kChinese gets the group's separate fonts for the two
            // sides; in the other cases one font serves both.
            const UFontAttribute asc = UUIFontGroup::Instance()->GetGroupAscFont("Default");
            descriptor->SetFontAttribute(asc, attribute);
            DeployDescriptor(HashFontAttribute(asc), id, descriptor);
        }
    }
    // False does not mean that nothing was attached: the default fonts may be in place.
    return supported;
}

int UFontManager::InstallFont(UFontAttribute attribute, UFontDescriptor* descriptor, int dpiX, int dpiY)
{
    // The resolution is global, so it is swapped for this install and put back for later ones. It
    // is not part of the id: a driver already under that id is reused as it stands.
    const int savedX = RudevUrudev::s_DisplayHorizontalDPI;
    const int savedY = RudevUrudev::s_DisplayVerticalDPI;
    RudevUrudev::s_DisplayHorizontalDPI = dpiX;
    RudevUrudev::s_DisplayVerticalDPI = dpiY;
    const bool result = InstallFont(attribute, descriptor);
    RudevUrudev::s_DisplayHorizontalDPI = savedX;
    RudevUrudev::s_DisplayVerticalDPI = savedY;
    return result ? 1 : 0;
}

int UFontManager::InstallFont(const UFontAttribute& asc, const UFontAttribute& ext, UFontDescriptor* descriptor,
                              bool inPixels)
{
    ManagerLock guard(m_pLock);
    UFontAttribute ascCopy = asc;
    UFontAttribute extCopy = ext;
    if (!inPixels)
    {
        ascCopy.size = PoundsToPixels(ascCopy.size);
        extCopy.size = PoundsToPixels(extCopy.size);
    }
    bool keep = true;
    const int result = InstallFontExt(ascCopy, extCopy, descriptor, keep);
    // When keep is cleared, the descriptor records the sizes as passed in, not the converted ones.
    if (!keep && descriptor != nullptr)
        descriptor->SetFontAttribute(asc, ext);
    return result;
}

int UFontManager::InstallFont(const char* groupName, UFontDescriptor* descriptor, bool inPixels)
{
    ZUF_ASSERT_MSG(groupName, "ftName");
    if (groupName == nullptr)
        return 0;
    const UFontAttribute asc = UUIFontGroup::Instance()->GetGroupAscFont(groupName);
    const UFontAttribute ext = UUIFontGroup::Instance()->GetGroupExtFont(groupName);
    return InstallFont(asc, ext, descriptor, inPixels);
}

int UFontManager::InstallFontExt(UFontAttribute, UFontAttribute, UFontDescriptor*, bool&)
{
    return 0;
}

// Drops one use, and deletes only when the count was already 0 on entry. A descriptor with one
// driver on both sides takes it from 2 to 1 to 0, and the driver stays as a spare. The caller
// holds the lock.
void UFontManager::Release(int id, bool mayDelete)
{
    auto count = m_pPrivate->m_FontRefMap.find(id);
    if (count == m_pPrivate->m_FontRefMap.end())
        return;
    if (count->second > 0)
    {
        --count->second;
        return;
    }
    if (!mayDelete)
        return;
    auto driver = m_pPrivate->m_FontDriverMap.find(id);
    if (driver != m_pPrivate->m_FontDriverMap.end())
    {
        delete driver->second;
        m_pPrivate->m_FontDriverMap.erase(driver);
        m_pPrivate->m_FontRefMap.erase(count);
    }
}

bool UFontManager::UninstallFont(UFontDescriptor* descriptor)
{
    ZUF_ASSERT_MSG(descriptor, "target");
    if (descriptor == nullptr)
        return true;
    ManagerLock guard(m_pLock);
    const int ascId = descriptor->AscFontID();
    const int extId = descriptor->ExtFontID();
    Release(ascId, true);
    // For a shared id the second call may not delete: a count of 1 falls to 0 in the first call,
    // and otherwise the second would delete the driver.
    Release(extId, extId != ascId);
    return true;
}

void UFontManager::SetLanguage(ULocale::LANGUAGE language)
{
    ZUF_ASSERT_MSG(language > ULocale::C && language < ULocale::LAST_LANGUAGE,
                   "syslan > ULocale::C && syslan < ULocale::LAST_LANGUAGE");
    m_Language = language;
    UGlobalCharsetCodec::Instance()->SetLanguage(language);
}

// Takes ownership of the driver. The id must be free, as an existing pointer would be overwritten
// without being deleted.
void UFontManager::AddFontDriver(int id, UFontDriver* driver, int keepId)
{
    ManagerLock guard(m_pLock);
    // Room is made before the insert, since a new driver has count 0 and could itself be deleted.
    // When no driver is idle, the map grows past the limit.
    if (IsFull())
        MakePlace(keepId);
    m_pPrivate->m_FontDriverMap[id] = driver;
    m_pPrivate->m_FontRefMap[id] = 0;
}

// Deletes each idle driver except the one under keepId, not just one; 0 means nothing could go.
int UFontManager::MakePlace(int keepId)
{
    ManagerLock guard(m_pLock);
    int removed = 0;
    for (auto count = m_pPrivate->m_FontRefMap.begin(); count != m_pPrivate->m_FontRefMap.end();)
    {
        if (count->second != 0 || count->first == keepId)
        {
            ++count;
            continue;
        }
        auto driver = m_pPrivate->m_FontDriverMap.find(count->first);
        if (driver != m_pPrivate->m_FontDriverMap.end())
        {
            delete driver->second;
            m_pPrivate->m_FontDriverMap.erase(driver);
        }
        count = m_pPrivate->m_FontRefMap.erase(count);
        ++removed;
    }
    return removed;
}

bool UFontManager::IsFull()
{
    ManagerLock guard(m_pLock);
    return m_pPrivate->m_FontDriverMap.size() > MAXNUM - 1;
}

bool UFontManager::CheckFontID(int id)
{
    ManagerLock guard(m_pLock);
    return m_pPrivate->m_FontDriverMap.count(id) != 0;
}

int UFontManager::HashFontAttribute(const UFontAttribute& ft_att)
{
    ManagerLock guard(m_pLock);
    ZUF_ASSERT(ft_att.size < 2048 && ft_att.size > 1);
    ZUF_ASSERT(ft_att.extraspan < 32 && ft_att.extraspan >= 0);
    ZUF_ASSERT(std::abs(ft_att.yoffset) < 512);
    const UFontAttribute& a = ft_att;
    // Stays -1 for a face not searched for or not found; the shifts then set the top ten bits of
    // the id.
    int index = -1;
    if (IsSearched(a))
    {
        FontLibParam param;
        index = CheckSupportedFont(a, param);
    }
    ZUF_ASSERT(index < 1024);
    // The fields overlap (the y offset shares bits with the flags), so two
    // requests may share one driver; the id format is kept as it is because
    // descriptors read the style flags back from it. Shifted unsigned so
    // that it wraps like a 32-bit integer.
    const uint32_t m = static_cast<uint32_t>(std::abs(a.yoffset));
    // The index starts at bit 22, the size at 14, the span at 10 and the y offset at 5. Index 3,
    // size 16, no span or offset, bold: (3 << 8 | 16) = 784, times 16384 is 12845056, and the bold
    // bit makes it 12845064.
    uint32_t id = ((((static_cast<uint32_t>(index) << 8) | static_cast<uint32_t>(a.size)) << 4) |
                   static_cast<uint32_t>(a.extraspan))
                  << 5;
    id = (id | m) << 5;
    // Carries the sign: an offset of 2 gives 0x240, -2 gives 0x40.
    if (a.yoffset > 0)
        id |= 0x200;
    if (a.bold)
        id |= 8;
    if (a.italic)
        id |= 4;
    if (a.underline)
        id |= 2;
    if (a.strikeout)
        id |= 1;
    if (a.gray != 0)
        id |= 0x10;
    if (a.outline)
        id |= 0x20;
    return static_cast<int32_t>(id);
}

// Lower is better. Outline faces score at most 2, since size counts only for grid fonts: a bold 14
// grid font asked for as plain 16 scores 1 + 2 = 3.
int UFontManager::GetScore(const FontLibParam& param, const UFontAttribute& attribute)
{
    int score = (param.bold != attribute.bold ? 1 : 0) + (param.italic != attribute.italic ? 1 : 0);
    if (param.grid)
        score += std::abs(param.size - attribute.size);
    return score;
}

bool UFontManager::IsSameFontName(const FontLibParam& param, const UFontAttribute& attribute)
{
    return attribute.fontname == param.name || attribute.fontname == param.alias;
}

// The value of best goes in and out: a face must score no worse than it to win, so a second pass
// can only match or improve on the first. Ties go to the later entry. param changes only on a win,
// and -1 means there was none.
int UFontManager::CheckSupportedFont(const UFontAttribute& attribute, FontLibParam& param, int& best, bool grid)
{
    ManagerLock guard(m_pLock);
    int found = -1;
    for (const auto& entry : m_pPrivate->m_FontLibMap)
    {
        if (entry.first.grid != grid || !IsSameFontName(entry.first, attribute))
            continue;
        const int score = GetScore(entry.first, attribute);
        if (score <= best)
        {
            best = score;
            param = entry.first;
            found = entry.first.id;
        }
    }
    return found;
}

int UFontManager::CheckSupportedFont(const UFontAttribute& attribute, FontLibParam& param, bool grid)
{
    ManagerLock guard(m_pLock);
    int best = kNoBest;
    const int first = CheckSupportedFont(attribute, param, best, grid);
    // An outline match in the first pass always ends here, its score being at most 2; a grid match
    // scoring 3 or more has the other kind searched as well.
    if (best < kGoodScore)
        return first;
    const int second = CheckSupportedFont(attribute, param, best, !grid);
    if (best != kNoBest || second != -1)
        return second;

    // Neither kind has a face of this name. A name the enumerator knows, directly or by alias, is
    // added without a path; any other is refused.
    char alias[UFontConfig::kNameBufferSize] = {};
    m_pEnumerator->GetAlias(attribute.fontname.c_str(), alias);
    if (m_pEnumerator->CheckFontName(attribute.fontname.c_str()) == -1 && m_pEnumerator->CheckFontName(alias) == -1)
        return -1;
    FontLibParam added;
    added.name = attribute.fontname;
    added.alias = alias;
    m_pEnumerator->AddSupportedFont(added, std::string());
    // Taken from the stored key, whose id is the one that counts.
    param = m_pPrivate->m_FontLibMap.find(added)->first;
    return param.id;
}

int UFontManager::CheckSupportedFont(const UFontAttribute& attribute, FontLibParam& param)
{
    // The outline bits win when GRID_FIRST is set as well.
    if (SearchesOutlineFirst(attribute))
        return CheckSupportedFont(attribute, param, false);
    if ((attribute.strategy & UFontAttribute::GRID_FIRST) != 0)
        return CheckSupportedFont(attribute, param, true);
    return -1;
}

std::string UFontManager::LibraryPath(const FontLibParam& param)
{
    ManagerLock guard(m_pLock);
    // operator[] adds an entry with an empty path for an unknown key, so param should be one that
    // CheckSupportedFont filled in.
    return m_pPrivate->m_FontLibMap[param];
}

void UFontManager::DeployDescriptor(int ascId, int extId, UFontDescriptor* descriptor)
{
    ManagerLock guard(m_pLock);
    if (descriptor == nullptr)
        return;
    auto& drivers = m_pPrivate->m_FontDriverMap;
    auto& counts = m_pPrivate->m_FontRefMap;
    // The old drivers lose their uses first, and reaching 0 deletes nothing here: reinstalling the
    // same two ids takes each count from 1 to 0 and back to 1 under the lock. Ids of -1 are
    // skipped.
    if (descriptor->AscFontID() != -1 && counts.count(descriptor->AscFontID()) != 0)
        --counts[descriptor->AscFontID()];
    if (descriptor->ExtFontID() != -1 && counts.count(descriptor->ExtFontID()) != 0)
        --counts[descriptor->ExtFontID()];
    if (drivers.count(extId) == 0)
        extId = ascId;
    const auto asc = drivers.find(ascId);
    const auto ext = drivers.find(extId);
    ZUF_ASSERT_MSG(asc != drivers.end() && asc->second != nullptr, "m_pPrivate->m_FontDriverMap[asc_id]");
    ZUF_ASSERT_MSG(ext != drivers.end() && ext->second != nullptr, "m_pPrivate->m_FontDriverMap[ext_id]");
    if (asc == drivers.end() || asc->second == nullptr || ext == drivers.end() || ext->second == nullptr)
        return;
    UFontDriver* ascDriver = asc->second;
    UFontDriver* extDriver = ext->second;
    descriptor->SetAscFontDriver(ascId, ascDriver);
    descriptor->SetExtFontDriver(extId, extDriver);
    ++counts[ascId];
    ++counts[extId];
    descriptor->UseUnicodeForAsc(ascDriver->IsUseUnicode());
    descriptor->UseUnicodeForExt(extDriver->IsUseUnicode());
    const int yA = ascDriver->GetExtraCharYOffset();
    const int yE = extDriver->GetExtraCharYOffset();
    // The parts below and above the baseline are compared separately, as the larger of each may
    // come from either font. Ascents 12 and 13, descents 3 and 4, offsets 0 and 1 give max(3, 3) +
    // max(12, 14) = 17.
    descriptor->SetMaxGlyphHeight(std::max(ascDriver->Descent() - yA, extDriver->Descent() - yE) +
                                  std::max(ascDriver->Ascent() + yA, extDriver->Ascent() + yE));
}

void UFontManager::DeployDescriptor(int id, UFontDescriptor* descriptor)
{
    ManagerLock guard(m_pLock);
    if (descriptor == nullptr)
        return;
    auto& drivers = m_pPrivate->m_FontDriverMap;
    auto& counts = m_pPrivate->m_FontRefMap;
    if (descriptor->AscFontID() != -1 && counts.count(descriptor->AscFontID()) != 0)
        --counts[descriptor->AscFontID()];
    if (descriptor->ExtFontID() != -1 && counts.count(descriptor->ExtFontID()) != 0)
        --counts[descriptor->ExtFontID()];
    const auto found = drivers.find(id);
    ZUF_ASSERT_MSG(found != drivers.end() && found->second != nullptr, "m_pPrivate->m_FontDriverMap[font_id]");
    if (found == drivers.end() || found->second == nullptr)
        return;
    UFontDriver* driver = found->second;
    descriptor->SetAscFontDriver(id, driver);
    descriptor->SetExtFontDriver(id, driver);
    // One use per side, matching the two Release calls in UninstallFont.
    counts[id] += 2;
    descriptor->UseUnicodeForAsc(driver->IsUseUnicode());
    descriptor->UseUnicodeForExt(driver->IsUseUnicode());
    // With one driver the y offset would cancel out, so it is not needed here.
    descriptor->SetMaxGlyphHeight(driver->Ascent() + driver->Descent());
}

namespace
{
// The caller holds the lock. Entries without a path, such as the grid fonts, are left out.
template <typename Wanted>
void ListFonts(const UFontManager::FontLibMap& library, UStringArray& list, Wanted wanted)
{
    list.clear();
    for (const auto& entry : library)
        if (!entry.second.empty() && wanted(entry.first))
            list.insert(UString(entry.first.name.c_str()));
}
} // namespace

bool UFontManager::GetSupportedFontList(UStringArray& list)
{
    ManagerLock guard(m_pLock);
    ListFonts(m_pPrivate->m_FontLibMap, list, [](const FontLibParam&) { return true; });
    return true;
}

bool UFontManager::GetSupportedAscFontList(UStringArray& list)
{
    ManagerLock guard(m_pLock);
    ListFonts(m_pPrivate->m_FontLibMap, list, [](const FontLibParam& p) { return p.alias.empty(); });
    return true;
}

bool UFontManager::GetSupportedExtFontList(UStringArray& list)
{
    ManagerLock guard(m_pLock);
    ListFonts(m_pPrivate->m_FontLibMap, list, [](const FontLibParam& p) { return !p.alias.empty(); });
    return true;
}

int UFontManager::DriverCount()
{
    ManagerLock guard(m_pLock);
    return static_cast<int>(m_pPrivate->m_FontDriverMap.size());
}

int UFontManager::RefCount(int id)
{
    ManagerLock guard(m_pLock);
    const auto found = m_pPrivate->m_FontRefMap.find(id);
    // -1 tells an unknown id from an idle driver's 0.
    return found != m_pPrivate->m_FontRefMap.end() ? found->second : -1;
}

UFontDriver* UFontManager::Driver(int id)
{
    // The manager keeps ownership: at a count of 0 the driver may be deleted by a later install.
    ManagerLock guard(m_pLock);
    const auto found = m_pPrivate->m_FontDriverMap.find(id);
    return found != m_pPrivate->m_FontDriverMap.end() ? found->second : nullptr;
}
