/*
 * Supplies do-nothing defaults, so a subclass overrides just the notices it needs;
 * SevenZipCompressor::DoCompress uses a plain ProgressCallback when given null.
 */
#include "SevenZipProgressCallback.h"

namespace SevenZip
{
ProgressCallback::~ProgressCallback() = default;

void ProgressCallback::OnStartWithTotal(const std::string&, uint64_t) {}

void ProgressCallback::OnProgress(const std::string&, uint64_t) {}

void ProgressCallback::OnDone(const std::string&) {}

void ProgressCallback::OnFileDone(const std::string&, const std::string&, uint64_t) {}

bool ProgressCallback::OnCheckBreak()
{
    return false;
}
} // namespace SevenZip
