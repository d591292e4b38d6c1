// ostrefel: the disc driver program. It serves the library's requests on the
// shared block with the back end its environment chooses:
//   OSTREFEL_BACKEND   "sg" (default) for the drives of this machine, or
//                      "emulator" for an emulated recorder over an image file;
//   OSTREFEL_IMAGE     the emulator's image file (created when missing);
//   OSTREFEL_PROFILE   the emulated medium's profile in hexadecimal (1A when
//                      unset; 0 for an empty drive).
#include "EmulatedRecorder.h"
#include "OstrefelServer.h"
#include "SgBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

int main()
{
    const char* backendName = std::getenv("OSTREFEL_BACKEND");
    std::unique_ptr<OstrefelBackend> backend;
    if (backendName != nullptr && std::strcmp(backendName, "emulator") == 0)
    {
        EmulatedRecorder::Config config;
        const char* image = std::getenv("OSTREFEL_IMAGE");
        if (image == nullptr || *image == '\0')
        {
            std::fprintf(stderr, "ostrefel: the emulator needs OSTREFEL_IMAGE\n");
            return 2;
        }
        config.imagePath = image;
        if (const char* profile = std::getenv("OSTREFEL_PROFILE"))
        {
            char* end = nullptr;
            const unsigned long value = std::strtoul(profile, &end, 16);
            if (*profile == '\0' || *end != '\0' || value > 0xFFFF)
            {
                std::fprintf(stderr, "ostrefel: OSTREFEL_PROFILE is not a profile number: %s\n", profile);
                return 2;
            }
            config.profile = static_cast<uint16_t>(value);
        }
        auto recorder = std::make_unique<EmulatedRecorder>(config);
        if (!recorder->IsOpen())
        {
            std::fprintf(stderr, "ostrefel: cannot open the image %s\n", image);
            return 2;
        }
        backend = std::move(recorder);
    }
    else if (backendName == nullptr || std::strcmp(backendName, "sg") == 0)
    {
        backend = std::make_unique<SgBackend>();
    }
    else
    {
        std::fprintf(stderr, "ostrefel: unknown back end %s\n", backendName);
        return 2;
    }
    return ostrefel::Serve(*backend);
}
