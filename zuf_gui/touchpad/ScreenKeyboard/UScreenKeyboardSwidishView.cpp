/*
 * Builds the Swedish keyboard on the shared ISO 8859-15 view: the constructor passes the SWEDISH
 * tables and five dead accents, of which the tilde needs AltGr.
 */
#include "UScreenKeyboardSwidishView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardSwidishView::UScreenKeyboardSwidishView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::SWEDISH,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::TILDE, UScreenKeyboardTables::DIAERESIS,
                                  UScreenKeyboardTables::ACUTE})
{
}
