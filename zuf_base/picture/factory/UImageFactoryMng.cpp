/*
 * Keeps a list of extension and factory pairs and passes image requests to the factory that fits
 * the path. GetImage, HandleOpenImage and IsMultiframe all choose through FindFactory and return
 * false when it finds none. The list owns its entries, and each entry deletes its factory, so
 * every registration needs a factory object of its own.
 */
#include "UImageFactoryMng.h"

#include "ImageFuncMap.h"
#include "UAbstractImageFactory.h"
#include "UDIB.h"
#include "UException.h"

#include <cstdlib>
#include <cstring>
#include <string.h>
#include <strings.h>

namespace
{
UImageFactoryMng* gInstance = nullptr;

void DestroyAtExit()
{
    UImageFactoryMng::ResetForTesting();
}
} // namespace

UImageFactoryMng* UImageFactoryMng::GetInstance()
{
    if (gInstance == nullptr)
    {
        // The static makes the exit handler register once, even when ResetForTesting has dropped
        // the instance and a new one is made.
        static const bool registered = std::atexit(DestroyAtExit) == 0;
        (void)registered;
        gInstance = new UImageFactoryMng;
    }
    return gInstance;
}

void UImageFactoryMng::ResetForTesting()
{
    delete gInstance;
    gInstance = nullptr;
}

UImageFactoryMng::~UImageFactoryMng()
{
    CleanFuncMap();
}

void UImageFactoryMng::CleanFuncMap()
{
    for (ImageFuncMap* entry : m_Entries)
        delete entry;
    m_Entries.clear();
}

int UImageFactoryMng::FindFuncIndex(const char* extension) const
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (::strcasecmp(m_Entries[i]->Extension(), extension) == 0)
            return int(i);
    return -1;
}

void UImageFactoryMng::AddFuncItem(const char* file_ext, UAbstractImageFactory* image_factory)
{
    ZUF_ASSERT(image_factory && file_ext && 0<strlen(file_ext));
    // Ownership is not taken on this path: the caller still holds the factory.
    if (image_factory == nullptr || file_ext == nullptr || file_ext[0] == '\0')
        return;
    const int index = FindFuncIndex(file_ext);
    if (index >= 0)
    {
        UAbstractImageFactory* old = m_Entries[size_t(index)]->Factory();
        if (old != nullptr && ::strcasecmp(old->GetType(), image_factory->GetType()) == 0)
        {
            // The newcomer is deleted here, so a caller must not use its pointer after
            // registering.
            delete image_factory;
            return;
        }
        delete m_Entries[size_t(index)];
        m_Entries.erase(m_Entries.begin() + index);
    }
    m_Entries.push_back(new ImageFuncMap(file_ext, image_factory));
}

UAbstractImageFactory* UImageFactoryMng::FindFactory(const char* path) const
{
    if (path == nullptr)
        return nullptr;
    const char* dot = std::strrchr(path, '.');
    if (dot != nullptr)
    {
        // For "scan.tar.PNG" the search key is "PNG". An extension nobody registered ends the
        // search; CanOpenImage is not asked.
        const int index = FindFuncIndex(dot + 1);
        if (index < 0)
            return nullptr;
        UAbstractImageFactory* p_temp = m_Entries[size_t(index)]->Factory();
        ZUF_ASSERT(p_temp);
        return p_temp;
    }
    // Entries are asked in list order, so a replaced entry, now at the end, is also asked last.
    for (ImageFuncMap* entry : m_Entries)
    {
        UAbstractImageFactory* p_temp = entry->Factory();
        ZUF_ASSERT(p_temp);
        if (p_temp != nullptr && p_temp->CanOpenImage(path))
            return p_temp;
    }
    return nullptr;
}

bool UImageFactoryMng::GetImage(const char* path, UDIB& dib)
{
    UAbstractImageFactory* factory = FindFactory(path);
    // A factory's success alone is not enough: the bitmap must also hold data of non-zero length.
    return factory != nullptr && factory->GetImage(path, dib) && dib.GetConstImageData() != nullptr &&
           dib.GetImageLen() > 0;
}

bool UImageFactoryMng::HandleOpenImage(const char* path)
{
    UAbstractImageFactory* factory = FindFactory(path);
    return factory != nullptr && factory->HandleOpenImage(path);
}

bool UImageFactoryMng::IsMultiframe(const char* path)
{
    UAbstractImageFactory* factory = FindFactory(path);
    return factory != nullptr && factory->IsMultiFrame(path);
}
