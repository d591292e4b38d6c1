#pragma once

#include "UElemData.h"
#include "ZufGuiExport.h"

// An entry bound to a function: its item id is the function id (-10 when
// none), and a shared delegate answers its name and state. A null delegate
// becomes the process-wide default one.
class ZUF_GUI_EXPORT UFuncItemData : public UElemData
{
public:
    UFuncItemData();
    UFuncItemData(int64_t id, UMenuItemFuncDel* funcDel);
    UFuncItemData(const UFuncItemData& other) = default;
    UFuncItemData& operator=(const UFuncItemData& other);
    ~UFuncItemData() override;

    UFuncItemData* Clone() const override;
    int GetType() const override;
    UMenuItemFuncDel* GetFuncDel() const override;
    void SetFuncDel(UMenuItemFuncDel* funcDel) override;
    // The delegate compares the two ids; without one they are compared.
    bool IsMe(int64_t id) override;
    bool FindAppointedMenuItem(int64_t id) override;

private:
    UMenuItemFuncDel* m_pFuncDel;
};
