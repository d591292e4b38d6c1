/*
 * Checks typed text by its length in bytes and shows one error box for the first rule broken.
 */
#include "ULengthVerifier.h"

#include "NLSTranslate.h"
#include "USelectionPromptManager.h"

#include <cstring>
#include <string>

ULengthVerifier::ULengthVerifier(std::int32_t min_length, std::int32_t max_length)
    : mMinLength(min_length), mMaxLength(max_length)
{
}

bool ULengthVerifier::IsValid(char c)
{
    // The cast makes bytes from 0x80 up negative even where char is unsigned, so they fall below
    // 32.
    return static_cast<signed char>(c) >= 32;
}

bool ULengthVerifier::IsValid(const char* text, const char* label) const
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    const char* reason = nullptr;
    // Emptiness is tested first, so null is refused even with a minimum of 0.
    if (length == 0)
        reason = "should not be empty";
    else if (mMinLength > 0 && length < static_cast<size_t>(mMinLength))
        reason = "is too short";
    else if (mMaxLength < 0 || length > static_cast<size_t>(mMaxLength))
        reason = "is too long";
    if (reason == nullptr)
        return true;
    std::string message = label != nullptr ? label : "";
    message += ' ';
    message += NLSTranslate(const_cast<char*>(reason));
    ZufErrorBox(message.c_str());
    return false;
}
