#pragma once

#include "UDirModel.h"
#include "ZufGuiExport.h"

// A directory model of one column: the entries' full names.
class ZUF_GUI_EXPORT UOneRowDirModel : public UDirModel
{
public:
    UOneRowDirModel(UObject* parent, UDirFilter* filter, bool decorateFolders);
    ~UOneRowDirModel() override;
    void LoadDirEntries(const char* path, const UModelIndex& parent, bool notify) override;

private:
    bool mDecorateFolders;
};
