#pragma once

#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UToolButton;
class UToolButtonSpec;
class UXmlDocument;

// The order of the system tool bar's buttons and of its expand panel's
// entries, by function id text, from the "SystoolBarLayout" file:
//   <any><bar-sequence><any func-name="..."/>...</bar-sequence>
//        <expand-sequence>...</expand-sequence></any>
// A missing or unreadable file leaves both sequences empty, so buttons and
// entries keep the order they were added in. Main task only, apart from
// the first use, which may come from any thread.
class ZUF_GUI_EXPORT UToolbarLayout
{
public:
    // Read from the configured file on first use; lives until the process ends.
    static UToolbarLayout* GetInstance();

    UToolbarLayout() = default;
    UToolbarLayout(const UToolbarLayout&) = delete;
    UToolbarLayout& operator=(const UToolbarLayout&) = delete;

    // Replaces both sequences with the file's; false (both empty) for a
    // null path, a missing file or one that is not well-formed XML.
    bool Load(const char* path);
    // The same from the text of a file.
    bool LoadText(const char* text);

    const std::vector<std::string>& GetBarSequence() const { return mBarSequence; }
    const std::vector<std::string>& GetExpandSequence() const { return mExpandSequence; }
    // Each named function's first button comes forward in the sequence's
    // order; the others follow as they were.
    void SortBarButtons(std::vector<UToolButton*>& buttons) const;
    void SortExpandSpecs(std::vector<UToolButtonSpec*>& specs) const;

    // The text id of the function of a function button or description;
    // reported and empty for any other.
    static std::string FuncIdText(UToolButton* button);
    static std::string FuncIdText(const UToolButtonSpec* spec);

private:
    bool Read(UXmlDocument* document);

    std::vector<std::string> mBarSequence;
    std::vector<std::string> mExpandSequence;
};
