#pragma once

#include "ZufBaseExport.h"

#include <stdint.h>

#include <string>
#include <vector>

// The state of a parameter shown as a progress or step control: caption,
// unit, current step of a total, and how the control learns the progress.
// The owner of the parameter fills it in when a control asks.
class ZUF_BASE_EXPORT UCurProgressParam
{
public:
    enum ProgressType : int32_t
    {
        // The control does not ask the owner for progress.
        PROGRESS_NOT_ASKED = 1,
        // The control asks the owner (any value but 1 means this).
        PROGRESS_ASKED = 2,
    };

    UCurProgressParam();
    UCurProgressParam(int total, std::string unit);
    UCurProgressParam(const UCurProgressParam& other);
    UCurProgressParam& operator=(const UCurProgressParam& other);
    virtual ~UCurProgressParam();

    void SetParamText(const std::string& text);
    std::string GetParamText();
    bool IsHaveCaption() const;

    void SetUnit(const std::string& unit);
    std::string GetUnit();

    // -1 until set.
    void SetCurrentValue(int value);
    int GetCurrentValue() const;
    void SetTotal(int total);
    int GetTotal() const;

    void SetProgressType(ProgressType type);
    ProgressType GetProgressType();

    // Stores flag as the content state as it is, whatever the name suggests;
    // GetContentState reads it back. True at the start.
    void SetContentHide(bool flag);
    bool GetContentState();

private:
    virtual void SetItemIndexValue(std::vector<int>& values);
    virtual std::vector<int> GetItemIndexValue();
    virtual void SetBeNeedItemIndexValue(bool need);
    virtual bool GetBeNeedItemIndexValue();

    std::string m_strParamText;
    std::string m_strUnit;
    int32_t m_nCurrentValue;
    int32_t m_nTotal;
    ProgressType m_eProgressType;
    bool m_bContentState;
    bool m_bNeedItemIndexValue;
    std::vector<int32_t> m_vecItemIndexValue;
};
