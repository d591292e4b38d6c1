/*
 * Hands each input to RunOne with scratch files named by process id, so parallel processes do not
 * overwrite each other's.
 */
#include "AppXmlReadFuzz.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string base = "/tmp/appxmlfuzz." + std::to_string(getpid());
    app_xml_fuzz::RunOne(data, size, base + ".xml", base + ".again.xml");
    return 0;
}
