#pragma once

#include "BriskExport.h"
#include "UDBPropertyExp.h"

class UExamNodeData;

// Receives the rows of a patient query one by one through a row buffer of
// its own: the archive writes each row's values into GetRowBuffer and then
// calls OutputOneRow, between one BeginoutPut and one EndOutPut. The order
// of the rows is the output's order property (series columns only; empty:
// ascending series index).
class BRISK_EXPORT UPatientInfoOutputInterface {
public:
    UPatientInfoOutputInterface();
    virtual ~UPatientInfoOutputInterface();

    UPatientInfoOutputInterface(const UPatientInfoOutputInterface&) = delete;
    UPatientInfoOutputInterface& operator=(const UPatientInfoOutputInterface&) = delete;

    // The buffer holds the row just written.
    virtual void OutputOneRow() = 0;
    virtual void BeginoutPut();
    virtual void EndOutPut();
    // Where the archive writes the next row; null refuses the query.
    virtual UExamNodeData* GetRowBuffer() = 0;

    UDBPropertyExp& GetProperty() { return m_Property; }

private:
    UDBPropertyExp m_Property;
};
