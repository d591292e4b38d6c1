#pragma once

// The dialog that asks for the name of a new custom item made from a
// general measurement result. This class is its interface; the factory
// creates the implementation.

#include "GaugeworkExport.h"
#include "UBaseDialog.h"

#include <map>

class UCustomCreateItemData;

class GAUGEWORK_EXPORT UCustomNewItemDialog : public UBaseDialog
{
public:
    // The item data describes the item to create; it is the caller's.
    UCustomNewItemDialog(UObject* p_parent, int n_id, short x, short y, short w, short h,
                         UCustomCreateItemData* p_data);
    ~UCustomNewItemDialog() override;
    UCustomNewItemDialog(const UCustomNewItemDialog&) = delete;
    UCustomNewItemDialog& operator=(const UCustomNewItemDialog&) = delete;

    // The application region of the new item.
    virtual int GetAppRegion() { return 0; }
    // The accepted name; null here.
    virtual const char* GetName() { return nullptr; }
    // The DICOM information of the item; empty here.
    virtual void GetDicomInfo(std::map<int, int>& map_info) { map_info.clear(); }
};
