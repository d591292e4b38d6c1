#pragma once

#include "DcmCallFailure.h"
#include "DcmStoreCheck.h"

#include <string>

// The error comment of an object that the machine would not let this side
// receive or keep, before its answer: "Out of resources: " and why (the call
// that failed and the system's words), cut to what a comment holds. The
// peer may send the object again.
inline std::string DcmOutOfResources(const std::string& why)
{
    std::string comment = "Out of resources: " + why;
    if (comment.size() > DcmStoreCheck::kMaxCommentLength)
        comment.resize(DcmStoreCheck::kMaxCommentLength);
    return comment;
}

inline std::string DcmOutOfResources(const char* call, int error)
{
    DcmCallFailure failure;
    failure.Note(call, error);
    return DcmOutOfResources(failure.Words());
}
