/*
 * Turns the numeric outcome of a refused filing into translated words for the user. Reason picks a
 * clause, Patient formats whose file it was, and NotFiledNotice joins the two into one line, where
 * a full-disk clause passed by the caller takes the place of the reason. Nothing is kept between
 * calls, so each text depends on its arguments and the installed translation alone.
 */
#include "UFilingOutcomeText.h"

#include "DcmTransferSyntax.h"
#include "UArchiveToolForDcm.h"

#include <QCoreApplication>

namespace
{
// Where no translation is installed, the English source text comes back, so it has to read well
// and carry the same place markers as its translations.
QString Tr(const char* text)
{
    return QCoreApplication::translate("UFilingOutcomeText", text);
}
} // namespace

// The clauses begin in lower case and end without a full stop, because NotFiledNotice sets them
// after a colon and adds the stop itself. A number without a case of its own gets the general
// clause at the end.
QString UFilingOutcomeText::Reason(int reason, const QString& detail)
{
    using Outcome = UArchiveToolForDcm::FilingOutcome;
    switch (reason)
    {
    case Outcome::kSyntaxNotRead:
    {
        // The kind is tested before the empty detail, so JPEG 2000 is called by its name while
        // another syntax is shown by its identifier. The temporary byte array lives until the end
        // of the whole expression, long enough for the call on the object built from it.
        const int kind = DcmTransferSyntax(detail.toUtf8().constData()).GetCompressionKind();
        if (kind == DcmTransferSyntax::kJpeg2000 || kind == DcmTransferSyntax::kJpeg2000Lossless)
            return Tr("it is compressed as JPEG 2000, which this program does not read: export it uncompressed or "
                      "in another compression and import that");
        if (detail.isEmpty())
            return Tr("its compression is one this program does not read: export it uncompressed or in another "
                      "compression and import that");
        return Tr("its compression (transfer syntax %1) is one this program does not read: export it uncompressed "
                  "or in another compression and import that")
            .arg(detail);
    }
    case Outcome::kSamplesNotFiled:
        return Tr("its images of %1 samples are not filed: the archive shows one grey or three colour samples of "
                  "8 or 16 bits")
            .arg(detail);
    case Outcome::kDecoderMissing:
        if (detail.isEmpty())
            return Tr("it is compressed as JPEG-LS and the JPEG-LS decoder program is missing");
        return Tr("it is compressed as JPEG-LS and the JPEG-LS decoder program %1 is missing: install the program "
                  "there, or import the file uncompressed")
            .arg(detail);
    case Outcome::kNotReadNow:
        // The machine's refusal, not the file's: the same import may work
        // once the system has the resource again.
        if (detail.isEmpty())
            return Tr("this computer could not read or store it now, for want of a resource of the system: try "
                      "again later");
        return Tr("this computer could not read it now (%1): try again later").arg(detail);
    case Outcome::kNoRoom:
        // The disk's want of room, not the file's: the same import works
        // once room is made.
        if (detail.isEmpty())
            return Tr("the disk is full: make room on it and try again");
        return Tr("the disk is full (%1): make room on it and try again").arg(detail);
    case Outcome::kUnreadable:
        return Tr("it cannot be read as a DICOM file");
    case Outcome::kNotPhotoacoustic:
        return Tr("it is not a photoacoustic image");
    case Outcome::kNoExamInformation:
        return Tr("its patient, study or image data cannot be read");
    case Outcome::kNoArchive:
        return Tr("the patient archive cannot be opened");
    case Outcome::kPatientNotStored:
        return Tr("the patient archive did not take its patient");
    case Outcome::kImageNotStored:
        return Tr("its image could not be written into the patient archive");
    default:
        return Tr("it was not filed");
    }
}

QString UFilingOutcomeText::Patient(const QString& name, const QString& id)
{
    if (name.isEmpty() && id.isEmpty())
        return QString();
    if (id.isEmpty())
        return name;
    const QString withId = Tr("ID %1").arg(id);
    // Both values go into one arg call, which fills the markers in a single pass: a name that
    // itself contains "%2" stays as it is.
    return name.isEmpty() ? withId : QStringLiteral("%1 (%2)").arg(name, withId);
}

QString UFilingOutcomeText::ArchiveDiskFull(const QString& folder)
{
    return Tr("the disk of the patient archive (%1) is full").arg(folder);
}

QString UFilingOutcomeText::TemporaryDiskFull(const QString& folder)
{
    return Tr("the disk of the temporary folder (%1) is full").arg(folder);
}

QString UFilingOutcomeText::NotFiledNotice(const QString& fileName, const QString& name, const QString& id, int reason,
                                           const QString& noRoom)
{
    const QString patient = Patient(name, id);
    if (!noRoom.isEmpty())
    {
        // With the disk full and no patient, the brackets are dropped: "Not filed: a.dcm: the disk
        // ... is full".
        if (patient.isEmpty())
            return Tr("Not filed: %1: %2. Kept in Rejected beside the landing folder.").arg(fileName, noRoom);
        return Tr("Not filed: %1 (%2): %3. Kept in Rejected beside the landing folder.").arg(fileName, patient, noRoom);
    }
    const QString whose = patient.isEmpty() ? Tr("patient unknown") : patient;
    // Reason gets no detail here, so a missing decoder, for instance, is reported without the
    // program's path.
    return Tr("Not filed: %1 (%2): %3. Kept in Rejected beside the landing folder.")
        .arg(fileName, whose, Reason(reason));
}
