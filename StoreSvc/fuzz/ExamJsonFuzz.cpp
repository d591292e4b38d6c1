// Fuzzes the patient and exam requests with any bytes as the JSON text,
// against an archive in a temporary folder.
#include "ExamJsonFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
UPatientArchives& Archive()
{
    static UPatientArchives* archive = [] {
        char pattern[] = "/tmp/storesvc_examjson_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        auto* made = new UPatientArchives(pattern, true, nullptr);
        if (!made->IsOpen())
            std::abort();
        return made;
    }();
    return *archive;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    exam_json_fuzz::RunOne(Archive(), data, size);
    return 0;
}
