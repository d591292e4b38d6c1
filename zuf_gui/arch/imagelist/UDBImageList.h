#pragma once

#include "UImageList.h"
#include "ZufGuiExport.h"

#include <string>

class UAbstractZoomStrategy;
class UDBImageSaveStrategy;

// An image list that turns picture files into bitmaps of one size and keeps
// them in an in-memory cache (a save strategy), so that thumbnails asked for
// again are neither read nor scaled again. A picture that cannot be read is
// replaced by an error picture made once from an icon. Relative names are
// joined to the path in the path's own style ("/" for a path that starts
// with "/", else "\"). Not copyable: it owns its strategies.
class ZUF_GUI_EXPORT UDBImageList : public UImageList
{
public:
    // Null takes "Dialog_Icon_Confirm".
    explicit UDBImageList(const char* errorIconName = nullptr);
    UDBImageList(const UDBImageList&) = delete;
    UDBImageList& operator=(const UDBImageList&) = delete;
    ~UDBImageList() override;

    void SetPath(const char* path) override;
    // Given back with DeleteDib(bitmap).
    UDIB* GetImage(const char* name) override;
    void DeleteDib(const UDIB* dib) override;
    short GetImageWidth() const override { return mImageWidth; }
    short GetImageHeight() const override { return mImageHeight; }
    void SetImageWidth(short width) override;
    void SetImageHeight(short height) override;
    void ClearBuffer() override;

    void DeleteDib(const char* name);
    // Owned from then on; null is ignored.
    void SetImageSaveStrategy(UDBImageSaveStrategy* strategy);
    UDBImageSaveStrategy* GetImageSaveStrategy() const { return m_pSaveStrategy; }
    void SetZoomStrategy(UAbstractZoomStrategy* strategy);
    const char* GetPath() const { return mHasPath ? mPath.c_str() : nullptr; }
    short GetRealWidth() const { return mRealWidth; }
    short GetRealHeight() const { return mRealHeight; }
    // The name a file's bitmap is cached under at the current size.
    std::string CacheKey(const std::string& fullName) const;

protected:
    virtual UDIB* GenerateDib(const char* name);
    // The path, one separator of its style, the name; empty without a path.
    std::string CombineFileName(const char* name) const;
    UDIB* GetErrorDib();

private:
    short mImageWidth = 0;
    short mImageHeight = 0;
    short mRealWidth = 0;
    short mRealHeight = 0;
    std::string mPath;
    bool mHasPath = false;
    UAbstractZoomStrategy* m_pZoomStrategy;
    UDBImageSaveStrategy* m_pSaveStrategy;
    std::string mErrorIconName;
};
