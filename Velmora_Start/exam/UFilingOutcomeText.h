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
    // The clause of a filing that the machine's full disk refused: "the
    // disk of the patient archive (/data/db) is full", or of the temporary
    // folder the launcher copies a file into first.
    static QString ArchiveDiskFull(const QString& folder);
    static QString TemporaryDiskFull(const QString& folder);
    // One line for a received file set aside: the file, its patient and
    // why. `noRoom`, when given (UArchiveDisk::NoRoomFor), is why: the file
    // was not read, so an unknown patient is not said to be unknown.
    static QString NotFiledNotice(const QString& fileName, const QString& name, const QString& id, int reason,
                                  const QString& noRoom = QString());

    UFilingOutcomeText() = delete;
};
