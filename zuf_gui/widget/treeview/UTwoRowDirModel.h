#pragma once

#include "UDirModel.h"
#include "ZufGuiExport.h"

// A directory model of two columns: folders by their full name and the type
// "Folder", files by their name without extension and the text after the
// last dot (at most 30 characters, else empty).
class ZUF_GUI_EXPORT UTwoRowDirModel : public UDirModel
{
public:
    UTwoRowDirModel(UObject* parent, UDirFilter* filter, bool decorateFolders);
    ~UTwoRowDirModel() override;
    void LoadDirEntries(const char* path, const UModelIndex& parent, bool notify) override;

private:
    bool mDecorateFolders;
};
