#pragma once

#include "HaldenExport.h"
#include "UFileNameProvider.h"
#include "UThumbCtrlBase.h"

#include <string>

class UThumbListFilePatientInfo;

// The touch panel's thumbnail list control: items by file, with the sign
// that the registered sign name generators give each file.
class HALDEN_EXPORT UThumbCtrl : public UThumbCtrlBase
{
public:
    explicit UThumbCtrl(UNewListView* view);
    UThumbCtrl(const UThumbCtrl& other);
    UThumbCtrl& operator=(const UThumbCtrl& other);
    ~UThumbCtrl() override;

    // Inserts one file at the row (-1 appends) and makes the row visible.
    void AddItem(const char* fileName, FILE_TYPE type, int row);
    using UThumbCtrlBase::DisplayThumbnails;
    // The patient information is not passed on to the model.
    void DisplayThumbnails(const UStringArray& files, const UThumbListFilePatientInfo* info);
    // Each name joined to the folder in the folder's own style.
    void DisplayThumbnails(const char* folder, const UStringArray& names, const UThumbListFilePatientInfo* info);

    // The sign callback handed to the model: the answer of the sign name
    // generators' manager.
    static const char* GetFileTypeSignName(const char* folder, const char* fileName);

protected:
    // The last component of a path with a backslash; other paths unchanged.
    std::string GenerateThumbnailTip(const std::string& path);
};
