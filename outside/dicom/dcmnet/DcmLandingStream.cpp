#include "DcmLandingStream.h"

#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcmetinf.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcvrae.h>
#include <dcmtk/dcmdata/dcxfer.h>

DcmLandingStream::DcmLandingStream(int fd) : DcmLandingConsumer(fd), DcmOutputStream(&m_Consumer) {}

DcmLandingStream::~DcmLandingStream() = default;

bool DcmLandingStream::WriteMetaHeader(const char* sopClass, const char* sopInstance, const char* transferSyntax,
                                       const char* sourceAETitle)
{
    DcmFileFormat fileFormat;
    DcmMetaInfo* meta = fileFormat.getMetaInfo();
    // The meta header is completed from the file's data set, which is
    // written here unparsed: the data set given to DCMTK holds only the SOP
    // Class and Instance UIDs, or it would name the file a private generic
    // one under an instance UID of its own making. Only the meta header is
    // written.
    DcmDataset* named = fileFormat.getDataset();
    if (named == nullptr || named->putAndInsertString(DCM_SOPClassUID, sopClass).bad() ||
        named->putAndInsertString(DCM_SOPInstanceUID, sopInstance).bad() ||
        meta->putAndInsertString(DCM_MediaStorageSOPClassUID, sopClass).bad() ||
        meta->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopInstance).bad() ||
        meta->putAndInsertString(DCM_TransferSyntaxUID, transferSyntax).bad())
        return false;
    // The peer's calling AE title, only when it is one AE value: the peer
    // chose it, and a backslash or a control byte in it would make the
    // header say something else.
    if (sourceAETitle != nullptr && sourceAETitle[0] != '\0' &&
        DcmApplicationEntity::checkStringValue(OFString(sourceAETitle), "1").good() &&
        meta->putAndInsertString(DCM_SourceApplicationEntityTitle, sourceAETitle).bad())
        return false;
    // Completed, not made anew: a new header would keep none of the
    // elements above that the toolkit does not derive from the data set
    // (the calling AE title among them).
    const E_TransferSyntax xfer = DcmXfer(transferSyntax).getXfer();
    if (fileFormat.validateMetaInfo(xfer, EWM_updateMeta).bad())
        return false;
    meta->transferInit();
    const OFCondition written = meta->write(*this, META_HEADER_DEFAULT_TRANSFERSYNTAX, EET_ExplicitLength, nullptr);
    meta->transferEnd();
    return written.good() && !m_Consumer.Failed();
}

bool DcmLandingStream::Finish()
{
    flush();
    return m_Consumer.Finish();
}
