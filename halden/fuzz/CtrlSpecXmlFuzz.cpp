// Fuzzes reading a command button spec and a cycle lighting button spec
// (with its value lists) from an arbitrary layout element.
#include "UCmdTouchPadButtonSpec.h"
#include "UCycleLightingTouchPadButtonSpec.h"
#include "UException.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UZufGuiDataExchangeCenter.h"

#include <string>

namespace
{
// Parses each input as XML in memory and lets two kinds of button spec initialise themselves from
// the same root node. Input that gives no document ends the run early, before a spec is made. This
// hook and the second screen's size are set once, before the first parse.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_setup = [] {
        UException().SetAssertHook(&QuietAsserts);
        ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        layout->SetSecondScreenWidth(1024);
        layout->SetSecondScreenHeight(768);
        return true;
    }();
    (void)s_setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    UXMLParser parser;
    // Only a character pointer is passed, so the text ends at the first zero byte, whatever size
    // says.
    if (!parser.ParseString(text.c_str()) || parser.GetDocument() == nullptr)
        return 0;
    // The parser stays in scope until both specs have read the node from its document.
    UCmdTouchPadButtonSpec spec(1, 0, 0, 0, 0);
    spec.InitSpecByXmlNode(parser.GetDocument()->GetRootNode());
    UCycleLightingTouchPadButtonSpec cycle(1, 0, 0, 0, 0);
    cycle.InitSpecByXmlNode(parser.GetDocument()->GetRootNode());
    return 0;
}
