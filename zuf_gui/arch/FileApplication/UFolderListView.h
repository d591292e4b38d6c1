#pragma once

#include "UDirView.h"
#include "ZufGuiExport.h"

class UListView;

// The sub-folders of a folder, one name per row (with the name as its tip),
// ".." first below a drive root. A view made disabled never reads.
class ZUF_GUI_EXPORT UFolderListView : public UDirView
{
public:
    UFolderListView(const UString& folder, UListView* list, bool enabled);
    ~UFolderListView() override;

    void Update() override;

private:
    void InitView(const UString& folder) override;

    UListView* m_pListView;
    bool m_bEnabled;
};
