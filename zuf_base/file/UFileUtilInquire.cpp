#include "UFileUtilInquire.h"

#include "UString.h"

UFileUtilInquire::UFileUtilInquire() : m_bReplaceExisting(false), m_bDeleteReadOnly(false)
{
}

UFileUtilInquire::UFileUtilInquire(bool replaceExisting, bool deleteReadOnly)
    : m_bReplaceExisting(replaceExisting), m_bDeleteReadOnly(deleteReadOnly)
{
}

UFileUtilInquire::UFileUtilInquire(const UFileUtilInquire& other) = default;

UFileUtilInquire& UFileUtilInquire::operator=(const UFileUtilInquire& other) = default;

UFileUtilInquire::~UFileUtilInquire() = default;

UFileUtilInquire::Result UFileUtilInquire::ReplaceExistFile(const UString&)
{
    return m_bReplaceExisting ? RESULT_YES : RESULT_NO;
}

UFileUtilInquire::Result UFileUtilInquire::ReplaceExistFile(const char*)
{
    return m_bReplaceExisting ? RESULT_YES : RESULT_NO;
}

UFileUtilInquire::Result UFileUtilInquire::DelReadOnlyFile(const UString&)
{
    return m_bDeleteReadOnly ? RESULT_YES : RESULT_NO;
}

UFileUtilInquire::Result UFileUtilInquire::DelReadOnlyFile(const char*)
{
    return m_bDeleteReadOnly ? RESULT_YES : RESULT_NO;
}
