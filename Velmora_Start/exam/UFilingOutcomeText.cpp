#include "UFilingOutcomeText.h"

#include "UArchiveToolForDcm.h"

#include <QCoreApplication>

namespace
{
QString Tr(const char* text)
{
    return QCoreApplication::translate("UFilingOutcomeText", text);
}
} // namespace

QString UFilingOutcomeText::Reason(int reason)
{
    using Outcome = UArchiveToolForDcm::FilingOutcome;
    switch (reason)
    {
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
    return name.isEmpty() ? withId : QStringLiteral("%1 (%2)").arg(name, withId);
}

QString UFilingOutcomeText::NotFiledNotice(const QString& fileName, const QString& name, const QString& id, int reason)
{
    const QString patient = Patient(name, id);
    const QString whose = patient.isEmpty() ? Tr("patient unknown") : patient;
    return Tr("Not filed: %1 (%2): %3. Kept in Rejected beside the landing folder.")
        .arg(fileName, whose, Reason(reason));
}
