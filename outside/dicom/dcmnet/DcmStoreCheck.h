#pragma once

#include "DicomExport.h"

#include <cstdint>
#include <string>
#include <vector>

// What a received object must be before the storage provider answers it
// stored: something the archive can file. The whole data set parses; it is
// in a transfer syntax the library's pixel data decodes
// (DcmTransferSyntax::IsDecodable); its SOP Class and Instance UIDs are the
// request's and the instance UID is a well-formed UID (it names the folder
// and the file the archive keeps); it names its patient, study and series;
// and it is an image of one or three samples of 8 or 16 bits whose pixel
// data holds every frame its attributes claim, or a structured report
// (Modality "SR", no pixel data). Its first frame passes the checks the
// reader makes before it decodes a frame (PixelDataElement::CheckFrame: a
// compressed frame's headers against the image, the decoded bound), which
// the thumbnail it is filed with is made from; a JPEG-LS object needs the
// JPEG-LS decoder program besides.
//
// The checks read the attributes, the pixel data's layout and the first
// frame's headers only: no frame is decoded. A check that cannot be made for
// want of memory (the first frame's stream copied for its headers) is no
// verdict on the object, nor is one that the machine refused (the file's
// reopening or a read of it: "Too many open files"): it is answered 0xA700,
// out of resources, with the reason (the system's words), and the peer may
// send it again. Only the object's own bytes refuse it. Exported for the
// tests.
class DICOM_EXPORT DcmStoreCheck
{
public:
    // C-STORE statuses of a refusal.
    static constexpr uint16_t kStatusSuccess = 0x0000;
    static constexpr uint16_t kStatusOutOfResources = 0xA700;
    static constexpr uint16_t kStatusDoesNotMatch = 0xA900;
    static constexpr uint16_t kStatusCannotUnderstand = 0xC000;

    // The longest error comment (its VR, LO, holds 64 characters).
    static constexpr size_t kMaxCommentLength = 64;
    // The place (UDescriptorFaults) of the check's reopening of the file.
    static constexpr const char* kOpenPlace = "store check open";

    struct Verdict
    {
        uint16_t status = kStatusSuccess;
        // Why the object was refused, at most kMaxCommentLength characters;
        // empty on success.
        std::string comment;

        bool Fileable() const { return status == kStatusSuccess; }
    };

    // The object written completely to `path`, received in a C-STORE
    // request for `sopClass` and `sopInstance`.
    static Verdict Check(const std::string& path, const std::string& sopClass, const std::string& sopInstance);

    // The transfer syntaxes a receiver accepts objects in now, best first:
    // those the reader decodes (DcmTransferSyntax::DecodableUIDs), without
    // JPEG-LS while its decoder program is missing, so that a peer sends
    // such an object in another syntax it offers. Asked at each
    // negotiation: a program installed later is used. `withheld`, when
    // given, receives why syntaxes were left out (empty when none was).
    static std::vector<const char*> AcceptedUIDs(std::string* withheld = nullptr);

    // A UID as the standard writes one: at most 64 characters, components of
    // digits separated by single dots, none empty and none with a leading
    // zero unless it is "0".
    static bool IsValidUID(const std::string& uid);
};
