#pragma once

#include "ZufGuiExport.h"

// One word the user has just composed, on its way to a dictionary service's
// Update, which stores it or raises its use count. The user type tells the
// service which kind of record it holds: 0 this base, 1 English, 2 pinyin,
// 3 WuBi. Records are plain values.
class ZUF_GUI_EXPORT UImeDefCustom
{
public:
    UImeDefCustom() = default;
    UImeDefCustom(const UImeDefCustom&) = default;
    UImeDefCustom& operator=(const UImeDefCustom&) = default;
    virtual ~UImeDefCustom();

    virtual int GetImeUserType() const;
};
