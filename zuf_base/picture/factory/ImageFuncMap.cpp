/*
 * Copies the extension text with strdup, hence the free, and deletes the factory along with the
 * entry.
 */
#include "ImageFuncMap.h"

#include "UAbstractImageFactory.h"

#include <cstdlib>
#include <cstring>

ImageFuncMap::ImageFuncMap(const char* extension, UAbstractImageFactory* factory)
    : m_pExtension(::strdup(extension != nullptr ? extension : "")), m_pFactory(factory)
{
}

ImageFuncMap::~ImageFuncMap()
{
    delete m_pFactory;
    std::free(m_pExtension);
}
