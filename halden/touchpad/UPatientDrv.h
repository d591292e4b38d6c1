#pragma once

#include "HaldenExport.h"
#include "UObject.h"

#include <map>
#include <string>
#include <vector>

class UPatientDrvOperator;

// The drive list behind the patient drive boxes: the local patient data
// drive (the hard disk of location "PatDBHostPath"), USB sticks and disc
// drives from the drive table, less the masked letters. It follows drive
// changes (0x100002B) and medium changes (0x100004E), keeps the chosen entry
// where it can and tells the box's parent (0x100341A, 0x1003418).
class HALDEN_EXPORT UPatientDrv : public UObject
{
public:
    static constexpr int MSG_DRIVE_CHANGE = 0x100002B;
    static constexpr int MSG_MEDIUM_CHANGE = 0x100004E;
    static constexpr int MAIL_DRIVE_CHANGED = 0x100341A;
    static constexpr int MAIL_MEDIUM_CHANGED = 0x1003418;
    // The most drive letters a drive change carries.
    static constexpr int kMaxChangedDrives = 32;

    UPatientDrv();
    ~UPatientDrv() override;

    // The box served (not owned); the list is built by Rebuild.
    void SetOperator(UPatientDrvOperator* op);
    void Rebuild();

    // The drive of an entry ("E:"); drive unchanged for an unknown entry.
    void GetDriver(int index, std::string& drive);
    void GetCurSelDriver(std::string& drive);
    // Whether the drive table reports an active drive (masked or not).
    bool HasActiveDrv() const;
    // Selects the entry of a drive letter; entry 0 for none.
    void SetDisplayDriver(const char* drive);
    // Replaces the masked letters (compared without case), rebuilds the
    // list and selects entry 0.
    void SetMaskedDrv(const char* letters, int count);

    void HandleSyncMessage(UMessage* msg) override;

    virtual void DriverChange(bool flag, int count, const char* letters);

private:
    void OnMediumChange(UMessage* msg);
    bool IsMasked(char letter) const;

    UPatientDrvOperator* m_operator = nullptr;
    std::vector<char> m_masked;
    std::map<std::string, std::string> m_captions;
};
