#pragma once

#include "UDBImageSaveStrategy.h"
#include "ZufGuiExport.h"

#include <map>
#include <string>

// Keeps the bitmaps themselves, up to a count; the bitmaps handed out
// belong to the cache.
class ZUF_GUI_EXPORT UDBImageDibSaveStrategy : public UDBImageSaveStrategy
{
public:
    UDBImageDibSaveStrategy() = default;
    ~UDBImageDibSaveStrategy() override;

    UDIB* FindElement(const char* name) override;
    // Before storing, entries are dropped from the smallest name on while
    // more than the maximum are kept. A name already cached keeps its entry:
    // the bitmap given is then destroyed.
    void InsertElement(UDIB* dib, const char* name) override;
    void DeleteDib(const char* name) override;
    void DeleteDib(const UDIB*) override {}
    void InsertDib(UDIB*) override {}
    void ClearBuffer() override;

    void SetMaxSize(int size) { mMaxSize = size; }
    int GetMaxSize() const { return mMaxSize; }
    int Count() const { return static_cast<int>(mDibs.size()); }

private:
    std::map<std::string, UDIB*> mDibs;
    int mMaxSize = 200;
};
