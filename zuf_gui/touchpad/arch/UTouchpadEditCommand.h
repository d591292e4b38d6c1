#pragma once

#include "ZufGuiExport.h"

#include <string>

class UString;
class UStringArray;

// The result of an edit command: 0 done, 1 no command could be made; the
// applications' commands add values of their own above these.
enum EDITERRCODE : int
{
    EDITERR_NONE = 0,
    EDITERR_NO_COMMAND = 1,
};

// One change of the touch-panel edit mode, made by the application's edit
// command factory and run by the data model. It carries the mode name of
// the data model; its kinds do the work and report their result and the
// lists of controls they touched.
class ZUF_GUI_EXPORT UTouchpadEditCommand
{
public:
    UTouchpadEditCommand() = default;
    UTouchpadEditCommand(const UTouchpadEditCommand& other) = default;
    UTouchpadEditCommand& operator=(const UTouchpadEditCommand& other) = default;

    virtual ~UTouchpadEditCommand();
    virtual void Do() = 0;
    virtual EDITERRCODE GetDoResult();
    virtual void GetAdditionalEditList(UStringArray& first, UStringArray& second);
    virtual void GetSplitSpecList(UStringArray& split);
    virtual void GetMergeSpecList(UStringArray& merged, UString& text);

    // A null name is ignored.
    void SetModeName(const char* name);
    const std::string& GetModeName() const { return m_ModeName; }

private:
    std::string m_ModeName;
};
