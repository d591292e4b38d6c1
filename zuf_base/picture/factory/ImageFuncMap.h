#pragma once

#include "ZufBaseExport.h"

class UAbstractImageFactory;

// One registry entry: an extension and the factory serving it, both owned.
class ZUF_BASE_EXPORT ImageFuncMap
{
public:
    ImageFuncMap(const char* extension, UAbstractImageFactory* factory);
    virtual ~ImageFuncMap();

    ImageFuncMap(const ImageFuncMap&) = delete;
    ImageFuncMap& operator=(const ImageFuncMap&) = delete;

    const char* Extension() const { return m_pExtension; }
    UAbstractImageFactory* Factory() const { return m_pFactory; }

private:
    char* m_pExtension;
    UAbstractImageFactory* m_pFactory;
};
