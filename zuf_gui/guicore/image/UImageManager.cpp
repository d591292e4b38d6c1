#include "UImageManager.h"

#include "UDIB.h"
#include "UException.h"
#include "UImage.h"

#include <cstdint>
#include <new>

UImageManager& UImageManager::Instance()
{
    static UImageManager instance;
    return instance;
}

UImageManager::~UImageManager()
{
    for (auto& entry : m_mapImages)
        delete entry.second;
}

UImage* UImageManager::GetPersistentImage(long long block)
{
    auto found = m_mapImages.find(block);
    if (found != m_mapImages.end())
        return found->second;
    const auto* data = reinterpret_cast<const unsigned char*>(static_cast<intptr_t>(block));
    ZUF_ASSERT(data);
    if (data == nullptr)
        return nullptr;
    int bits = 0;
    if (data[0] == 0)
        bits = 8;
    else if (data[0] == 1)
        bits = 32;
    else
    {
        // Reading the pixels at an unknown depth would run past the block.
        ZUF_ASSERT(false);
        return nullptr;
    }
    UDIB dib;
    dib.Reset(data[1], data[2], bits, data + 3);
    UImage* image = new (std::nothrow) UImage(dib);
    ZUF_ASSERT(image);
    if (image == nullptr)
        return nullptr;
    m_mapImages.emplace(block, image);
    return image;
}

USharedImage UImageManager::GetTemporaryImage(const UDIB& dib)
{
    return USharedImage(new UImage(dib));
}
