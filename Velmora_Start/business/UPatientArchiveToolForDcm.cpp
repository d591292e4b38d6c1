/*
 * Checks that both paths are UTF-8, lets the archive tool make the copy, and logs the outcome
 * before handing it back. A path that fails the check never reaches the copy.
 */
#include "UPatientArchiveToolForDcm.h"

#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"

#include <QString>
#include <QTextCodec>

#include <cerrno>
#include <cstring>

namespace
{
// Whether the bytes are a UTF-8 text.
bool IsUtf8(const char* bytes)
{
    if (bytes == nullptr || bytes[0] == '\0')
        return false;
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes, static_cast<int>(std::strlen(bytes)), &state);
    // A sequence cut off at the end counts in remainingChars, not invalidChars, so both must be
    // zero.
    return state.invalidChars == 0 && state.remainingChars == 0;
}
} // namespace

bool UPatientArchiveToolForDcm::CopyOneFileWin(const char* source, const char* target, UCallFailure* why)
{
    UCallFailure failure;
    bool copied = false;
    if (!IsUtf8(source) || !IsUtf8(target))
    {
        // A name that is no text is the file's own.
        failure = UCallFailure::OfSystem("copy", target != nullptr ? target : "", EILSEQ);
        failure.words = "its path is no UTF-8 text";
    }
    else
        copied = UArchiveToolForDcm::CopyReplacing(source, target, failure);
    UArchiveToolLog::CopyOneFileWin(copied, copied ? nullptr : failure.Text().c_str());
    // Written on success too, so the returned bool tells whether the copy was made.
    if (why != nullptr)
        *why = failure;
    return copied;
}
