// Fuzzes the exam-mode configuration parser with any bytes as the file.
#include "ExamModeXmlFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& ConfigFile()
{
    static const std::string file = [] {
        char pattern[] = "/tmp/brisk_exammode_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern) + "/ExamMode.xml";
    }();
    return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!exam_mode_xml_fuzz::RunOne(ConfigFile(), data, size))
        std::abort();
    return 0;
}
