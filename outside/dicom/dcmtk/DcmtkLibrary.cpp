#include "DcmtkLibrary.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmjpeg/djdecode.h>
#include <dcmtk/oflog/oflog.h>

#include <cstdlib>
#include <mutex>

void DcmtkLibrary::EnsureStarted()
{
    static std::once_flag once;
    std::call_once(once, [] {
        OFLog::getLogger("dcmtk").setLogLevel(OFLogger::FATAL_LOG_LEVEL);
        DJDecoderRegistration::registerCodecs(EDC_photometricInterpretation, EUC_default, EPC_colorByPixel);
        DcmRLEDecoderRegistration::registerCodecs();
        // Registered after DCMTK's own globals were made, so this runs before
        // they go: the codec list still exists when the decoders leave it.
        std::atexit([] {
            DcmRLEDecoderRegistration::cleanup();
            DJDecoderRegistration::cleanup();
        });
    });
}
