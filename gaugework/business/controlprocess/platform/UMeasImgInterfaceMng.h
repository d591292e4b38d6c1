#pragma once

// Holds the program's image interface and the vessel quality analysis's
// image interface for the whole process. The program installs its interface
// once at start-up; the measurement package reaches it from anywhere.

#include "GaugeworkExport.h"

class UMeasImgInterface;
class UMeasAurelMSCQAImgInterface;

class GAUGEWORK_EXPORT UMeasImgInterfaceMng
{
public:
    static UMeasImgInterfaceMng* GetInstance();

    UMeasImgInterface* GetImgInterface() const { return m_pImgInterface; }
    // Takes the interface over; the one installed before is deleted unless it
    // is the same object. Null leaves no interface installed.
    void RegisterImgInterface(UMeasImgInterface* p_interface);

    // Never null: a default one is made on the first request.
    UMeasAurelMSCQAImgInterface* GetAurelMSCQAImgInterface();
    // Null empties the slot and leaves the previous object to its owner.
    void RegisterAurelMSCQAImgInterface(UMeasAurelMSCQAImgInterface* p_interface);

    UMeasImgInterfaceMng(const UMeasImgInterfaceMng&) = delete;
    UMeasImgInterfaceMng& operator=(const UMeasImgInterfaceMng&) = delete;

private:
    UMeasImgInterfaceMng() = default;
    ~UMeasImgInterfaceMng();

    UMeasImgInterface* m_pImgInterface = nullptr;
    UMeasAurelMSCQAImgInterface* m_pAurelMSCQAImgInterface = nullptr;
};
