/*
 * Builds failure records for system calls and turns them into text, joining the call, its path and
 * the error words.
 */
#include "UCallFailure.h"

#include <cstring>
#include <utility>

UCallFailure UCallFailure::OfSystem(std::string call, std::string path, int error)
{
    UCallFailure failure;
    failure.call = std::move(call);
    failure.path = std::move(path);
    failure.error = error;
    return failure;
}

std::string UCallFailure::SystemWords() const
{
    if (error != 0)
        return std::strerror(error);
    return words;
}

std::string UCallFailure::Text() const
{
    std::string text = call.empty() ? std::string("a call") : call;
    if (!path.empty())
        text += " of " + path;
    const std::string errnoWords = error != 0 ? std::string(std::strerror(error)) : std::string();
    // The errno's words follow in brackets only if they add something: "disk full" with EIO gives
    // ": disk full (Input/output error)", while equal words appear once.
    if (!words.empty())
        text += ": " + words + (errnoWords.empty() || words == errnoWords ? "" : " (" + errnoWords + ")");
    else if (!errnoWords.empty())
        text += ": " + errnoWords;
    return text;
}
