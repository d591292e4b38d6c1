/*
 * Turns UTF-16 text from the XML library into UTF-8: it starts the platform if needed, then runs a
 * new transcoder over the text in passes into one worst-case buffer.
 */
#include "UXMLCHStringTransducer.h"

#include "XmlSupport.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <memory>
#include <type_traits>
#include <vector>

static_assert(std::is_same_v<XMLCh, char16_t>, "the XML library must use 16-bit characters");

std::string UXMLCHStringTransducer::XMLChToString(const char16_t* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    const XMLSize_t len = xercesc::XMLString::stringLen(text);
    if (len == 0)
        return out;
    // The start comes first because the transcoding service exists only while the platform is up.
    if (!zuf_xml::EnsureRuntime() || xercesc::XMLPlatformUtils::fgTransService == nullptr)
        return out;

    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    std::unique_ptr<xercesc::XMLTranscoder> transcoder(
        xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(xercesc::XMLRecognizer::UTF_8, code, 2048));
    if (!transcoder || code != xercesc::XMLTransService::Ok)
        return out;

    // Three bytes per unit hold every character (a surrogate pair takes four
    // bytes for its two units).
    std::vector<XMLByte> buffer(len * 3 + 1, 0);
    // done counts 16-bit units, written counts bytes: U+20AC moves them by 1 and 3.
    XMLSize_t done = 0;
    XMLSize_t written = 0;
    try
    {
        while (done < len)
        {
            // The room offered below excludes the buffer's last byte, which stays zero and ends
            // the text for the final assign.
            XMLSize_t eaten = 0;
            const XMLSize_t n = transcoder->transcodeTo(text + done, len - done, buffer.data() + written,
                                                        buffer.size() - 1 - written, eaten,
                                                        xercesc::XMLTranscoder::UnRep_RepChar);
            // A pass that takes nothing would repeat forever; what was converted before it is
            // still returned.
            if (eaten == 0)
                break;
            done += eaten;
            written += n;
        }
    }
    catch (...)
    {
        return std::string();
    }
    // Up to the first zero byte.
    out.assign(reinterpret_cast<const char*>(buffer.data()));
    return out;
}
