#pragma once

#include "UDirView.h"
#include "ZufGuiExport.h"

class UListView;

// The sub-folders of a folder (".." first below a drive root), then its
// files, in a 4-column list (name, type or "Folder", date, size).
class ZUF_GUI_EXPORT UFolderFilesListView : public UDirView
{
public:
    UFolderFilesListView(const UString& folder, UListView* list, bool showFolders);
    ~UFolderFilesListView() override;

    void Update() override;

private:
    void InitView(const UString& folder) override;
    void FindAllFolder(const UString& folder);
    void FindAllFile(const UString& folder);

    UListView* m_pListView;
    bool m_bShowFolders;
};
