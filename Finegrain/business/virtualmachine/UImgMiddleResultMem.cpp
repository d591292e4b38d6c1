/*
 * Gives every middle-result memory its own lock object, which lives exactly as long as the memory
 * does.
 */
#include "UImgMiddleResultMem.h"

#include "USyncObject.h"

UImgMiddleResultMem::UImgMiddleResultMem() : mpSyncObject(std::make_unique<USyncObject>()) {}

UImgMiddleResultMem::~UImgMiddleResultMem() = default;
