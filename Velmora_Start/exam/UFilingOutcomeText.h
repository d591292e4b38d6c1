#pragma once

#include <QString>

// What the launcher tells its user of a file the archive tool did not
// file: why, in words (translated in the context "UFilingOutcomeText"), and
// whose it was.
class UFilingOutcomeText
{
public:
    // The reason (UArchiveToolForDcm::FilingOutcome::Reason) as a clause:
    // "it cannot be read as a DICOM file". `detail` is the outcome's
    // strDetail (the transfer syntax or the program a reason names); the
    // clause names it where given.
    static QString Reason(int reason, const QString& detail = QString());
    // "Name (ID id)", the name alone or the id alone; empty when the file
    // named neither.
    static QString Patient(const QString& name, const QString& id);
    // One line for a received file set aside: the file, its patient and
    // why.
    static QString NotFiledNotice(const QString& fileName, const QString& name, const QString& id, int reason);

    UFilingOutcomeText() = delete;
};
