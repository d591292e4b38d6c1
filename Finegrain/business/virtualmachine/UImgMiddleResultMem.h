#pragma once

#include <memory>
#include <string>

class UDataTree;
class UFile;
class USyncObject;

// The base of the memories of intermediate image results: each saves itself
// into a sub-tree of a data tree (large values as raw data in a companion
// file), loads itself back from one and names itself.
class UImgMiddleResultMem {
public:
    UImgMiddleResultMem();
    virtual ~UImgMiddleResultMem();

    UImgMiddleResultMem(const UImgMiddleResultMem&) = delete;
    UImgMiddleResultMem& operator=(const UImgMiddleResultMem&) = delete;

    // `leading` is the caller's context; memories that need none ignore it.
    virtual bool Save(int leading, UDataTree* parent, UFile* companion) const = 0;
    virtual bool Load(const UDataTree* parent, UFile* companion) = 0;
    virtual std::string GetName() const = 0;

    USyncObject* GetSyncObject() const { return mpSyncObject.get(); }

private:
    std::unique_ptr<USyncObject> mpSyncObject;
};
