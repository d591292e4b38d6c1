#pragma once

#include "ZufGuiExport.h"

class UModelIndex;
class UAbstractModel;

// Fills the extra values of a thumbnail row (body mark, description ...)
// when the row is loaded.
class ZUF_GUI_EXPORT UAbstractThumbListAddtionInfoGenrator
{
public:
    explicit UAbstractThumbListAddtionInfoGenrator(bool needBodyMarkFlag = false)
        : m_bNeedGenrateThumbBodyMarkFlagRole(needBodyMarkFlag)
    {
    }
    virtual ~UAbstractThumbListAddtionInfoGenrator() = default;

    // Stores the row's extra values into the model.
    virtual void Generate(UAbstractModel* model, const UModelIndex& index) = 0;
    // Whether rows get a body-mark value.
    bool GetNeedGenrateThumbBodyMarkFlagRole() const { return m_bNeedGenrateThumbBodyMarkFlagRole; }
    void SetNeedGenrateThumbBodyMarkFlagRole(bool need) { m_bNeedGenrateThumbBodyMarkFlagRole = need; }

private:
    bool m_bNeedGenrateThumbBodyMarkFlagRole;
};
