#include "DcmtkLibrary.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdict.h>
#include <dcmtk/dcmdata/dcerror.h>
#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmjpeg/djdecode.h>
#include <dcmtk/oflog/oflog.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

bool DcmtkLibrary::EnsureStarted()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        try
        {
            OFLog::getLogger("dcmtk").setLogLevel(OFLogger::FATAL_LOG_LEVEL);
            DJDecoderRegistration::registerCodecs(EDC_photometricInterpretation, EUC_default, EPC_colorByPixel);
            DcmRLEDecoderRegistration::registerCodecs();
            // Registered after DCMTK's own globals were made, so this runs
            // before they go: the codec list still exists when the decoders
            // leave it.
            std::atexit([] {
                DcmRLEDecoderRegistration::cleanup();
                DJDecoderRegistration::cleanup();
            });
            // DCMTK builds its dictionary on first use, under a lock that it
            // does not give back when the building runs out of memory: every
            // later reader would wait for ever. Built here, on the thread
            // that sets the library up, no association's thread builds it
            // when memory is short.
            started = dcmDataDict.isDictionaryLoaded();
        }
        catch (const std::bad_alloc&)
        {
            // Not tried again: the dictionary's lock may be held for good.
            started = false;
        }
        if (!started)
            USysLog::Instance()->Error("zuvavir.dicom",
                                       UStrLogItem("DCMTK could not be set up (no memory for its dictionary): no "
                                                   "DICOM file or association is read until the program starts "
                                                   "again"));
    });
    return started;
}

std::string DcmtkLibrary::SystemWords(const OFCondition& condition)
{
    if (condition.good())
        return std::string();
    if (condition == EC_MemoryExhausted)
        return ::strerrordesc_np(ENOMEM);
    const char* text = condition.text();
    if (text == nullptr || text[0] == '\0')
        return std::string();
    // The errno values this system names (EHWPOISON, 133, is the last).
    constexpr int kLastErrno = 133;
    for (int error = 1; error <= kLastErrno; ++error)
    {
        const char* words = ::strerrordesc_np(error);
        if (words != nullptr && std::strcmp(words, text) == 0)
            return text;
    }
    return std::string();
}
