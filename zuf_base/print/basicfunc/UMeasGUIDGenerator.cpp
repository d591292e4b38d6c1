#include "UMeasGUIDGenerator.h"

#include "UDicomUID.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "USysTimer.h"
#include "UZufBaseConfigManager.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace
{
constexpr const char* kRootSetting = "MeasUIDRoot";

std::mutex g_RootLock;
bool g_RootRead = false;
std::string g_Root;

std::atomic<UMeasGUIDGenerator::DateTimeSource> g_Source{nullptr};
} // namespace

std::atomic<uint32_t> UMeasGUIDGenerator::m_nCounterOfCurrentUID{1};

const char* UMeasGUIDGenerator::DefaultRoot()
{
    // The configuration is not made for concurrent first use, and callers
    // come from any thread: the root is read once, under the lock.
    std::lock_guard<std::mutex> guard(g_RootLock);
    if (!g_RootRead)
    {
        const char* configured = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation(kRootSetting, true);
        g_Root = configured != nullptr ? configured : "";
        g_RootRead = true;
    }
    return g_Root.c_str();
}

UMeasGUIDGenerator::DateTimeSource UMeasGUIDGenerator::InstallDateTimeSource(DateTimeSource source)
{
    return g_Source.exchange(source);
}

void UMeasGUIDGenerator::ResetForTesting()
{
    m_nCounterOfCurrentUID.store(1);
    g_Source.store(nullptr);
    std::lock_guard<std::mutex> guard(g_RootLock);
    g_RootRead = false;
    g_Root.clear();
}

bool UMeasGUIDGenerator::GenerateGUID(char* pUid, const char* root)
{
    if (pUid == nullptr)
    {
        ZUF_ASSERT(0 != pUid);
        return false;
    }
    GenerateUID(pUid, root);
    return pUid[0] != '\0';
}

char* UMeasGUIDGenerator::GenerateUID(char* pUid, const char* root)
{
    pUid[0] = '\0';
    if (root == nullptr && DefaultRoot()[0] == '\0')
    {
        // No root of anyone's to put the number under: a UID that needs none.
        static_assert(UDicomUID::MaxUUIDDerivedLength <= MaxUIDLength);
        addUIDComponent(pUid, UDicomUID::NewUUIDDerived().c_str());
        return pUid;
    }
    addUIDComponent(pUid, root != nullptr ? root : DefaultRoot());

    const DateTimeSource source = g_Source.load();
    const UDateTime now = source != nullptr ? source() : USysTimer::CurrentDateTime();
    const int years = now.Year() - 1980 > 0 ? now.Year() - 1980 : 0;
    const uint32_t date = uint32_t(years) << 9 | uint32_t(now.Month()) << 5 | uint32_t(now.Day());
    // The second is not halved as in file time stamps: from 32 on it shares
    // the lowest bit of the minute, so some seconds of neighbouring minutes
    // give the same number. The counter keeps those identifiers apart.
    const uint32_t time =
        (uint32_t(now.Hour()) << 11 | uint32_t(now.Minute()) << 5 | uint32_t(now.Second())) & 0xFFFFu;
    const long stamp = forcePositive(long(int32_t(date << 16 | time)));

    char piece[24];
    std::snprintf(piece, sizeof(piece), ".%ld", stamp);
    addUIDComponent(pUid, piece);

    const uint32_t counter = m_nCounterOfCurrentUID.fetch_add(1);
    std::snprintf(piece, sizeof(piece), ".%ld", forcePositive(long(int32_t(counter))));
    addUIDComponent(pUid, piece);
    return pUid;
}

void UMeasGUIDGenerator::addUIDComponent(char* pUid, const char* component)
{
    if (pUid == nullptr || component == nullptr)
        return;
    const long room = MaxUIDLength - long(std::strlen(pUid));
    if (room > 0)
        std::strncat(pUid, component, size_t(room));
    stripTrailing(pUid, '.');
}

long UMeasGUIDGenerator::forcePositive(long value)
{
    const int32_t low = int32_t(uint32_t(value));
    // Negated in unsigned arithmetic: the most negative value maps onto
    // itself instead of overflowing.
    return low < 0 ? long(int32_t(0u - uint32_t(low))) : long(low);
}

char* UMeasGUIDGenerator::stripTrailing(char* text, char c)
{
    if (text == nullptr)
        return nullptr;
    for (size_t n = std::strlen(text); n > 0 && text[n - 1] == c; --n)
        text[n - 1] = '\0';
    return text;
}
