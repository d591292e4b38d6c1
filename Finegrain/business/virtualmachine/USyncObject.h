#pragma once

#include <memory>

class UMutexLock;

// A lock that an object of intermediate results carries for callers that
// share it between threads.
class USyncObject {
public:
    USyncObject();
    virtual ~USyncObject();

    USyncObject(const USyncObject&) = delete;
    USyncObject& operator=(const USyncObject&) = delete;

    UMutexLock* GetLock() const { return mpLock.get(); }

private:
    std::unique_ptr<UMutexLock> mpLock;
};
