#pragma once

#include "ZufGuiExport.h"

#include <string>

// Watches the characters typed on a screen for one fixed key sequence and
// shows the about box when it is typed in full. Every character is passed
// on to the focus whatever this control makes of it.
class ZUF_GUI_EXPORT UCopyRightCtrl
{
public:
    // An empty sequence is reported; such a control never matches.
    explicit UCopyRightCtrl(const char* sequence);

    // One typed character; non-printable ones neither extend nor break a
    // match.
    void OnChar(char c);
    // Every character of a text, in order.
    void OnText(const char* text);

    int GetMatchedCount() const { return mValidtCharNum; }

    UCopyRightCtrl(const UCopyRightCtrl&) = delete;
    UCopyRightCtrl& operator=(const UCopyRightCtrl&) = delete;

private:
    void Feed(char c);
    void ShowAboutBox();

    std::string mPassword;
    int mPasswordCount;
    std::string mTyped;
    int mValidtCharNum = 0;
};
