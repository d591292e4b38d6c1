/*
 * Keeps the hot point, the covered rectangle and the active strategy in step while the cursor
 * moves, hides or changes shape. Moves go through Offset, and every change of shape ends in the
 * LoadStrategy overload that takes a strategy, except when the same built-in shape is already
 * loaded. Erasing always uses the old rectangle, so it has to happen before that rectangle
 * changes.
 */
#include "UCursor.h"

#include "UCursorInternalStrategy.h"
#include "UCursorOutputDevice.h"
#include "UCursorPasteImageLib.h"
#include "UException.h"
#include "ULayoutInfoFileParser.h"
#include "UPoint.h"
#include "UZufGuiConfigManager.h"

// The rectangle is built from m_nX and m_nY, which works because they are declared before it. For
// 640 x 480 the hot point is (320, 240) and the rectangle is empty there until a shape is loaded.
UCursor::UCursor(UCursorOutputDevice* device, int width, int height)
    : m_nX(static_cast<int16_t>(width / 2)),
      m_nY(static_cast<int16_t>(height / 2)),
      m_BoxBound(m_nX, m_nY, m_nX, m_nY),
      m_bShown(false),
      m_Bound(0, 0, width, height),
      m_pStrategy(nullptr),
      m_pInternalStrategy(new UCursorInternalStrategy(IDU_BLANK)),
      m_pDevice(device),
      m_bDrawEnable(true)
{
    m_pInternalStrategy->SetDevice(m_pDevice);
    m_pInternalStrategy->SetBound(m_Bound);
    m_pStrategy = m_pInternalStrategy;
}

UCursor::~UCursor()
{
    // Only the internal strategy is deleted; one supplied by a caller stays the caller's.
    delete m_pInternalStrategy;
    delete m_pDevice;
}

void UCursor::Show()
{
    if (!m_bDrawEnable || m_pStrategy == nullptr)
        return;
    m_pStrategy->Draw(UPoint(m_nX, m_nY), m_BoxBound);
    m_bShown = true;
}

void UCursor::Hide()
{
    if (m_pStrategy != nullptr)
        m_pStrategy->Erase(m_BoxBound);
    m_bShown = false;
}

CursorList UCursor::GetType() const
{
    return m_pStrategy != nullptr ? m_pStrategy->GetType() : IDU_USER_DEF;
}

void UCursor::MoveBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    Offset(dx, dy);
}

bool UCursor::SetPosi(int x, int y)
{
    if (x == m_nX && y == m_nY)
        return false;
    // Offset takes a distance: going from (320, 240) to (330, 235) passes 10 and -5.
    Offset(x - m_nX, y - m_nY);
    return true;
}

void UCursor::Offset(int dx, int dy)
{
    ZUF_ASSERT(m_pStrategy);
    if (m_pStrategy == nullptr)
        return;
    // Remembered because the flag is cleared below before the redraw.
    const bool wasShown = m_bShown;
    if (wasShown)
        m_pStrategy->Erase(m_BoxBound);
    m_pStrategy->Offset(dx, dy);
    m_BoxBound.Offset(dx, dy);
    m_nX = static_cast<int16_t>(m_nX + dx);
    m_nY = static_cast<int16_t>(m_nY + dy);
    if (!wasShown)
        return;
    // Show sets this again. If drawing is disabled, the cursor stays hidden after the move, and
    // enabling it later does not bring it back without a call to Show.
    m_bShown = false;
    if (m_bDrawEnable)
        Show();
}

void UCursor::LoadStrategy(UCursorStrategy* strategy)
{
    ZUF_ASSERT(strategy);
    if (strategy == nullptr)
        return;
    if (m_pStrategy != nullptr)
    {
        // The outgoing strategy must erase its own shape before it is deactivated and the
        // rectangle is replaced.
        if (m_bShown)
            m_pStrategy->Erase(m_BoxBound);
        m_pStrategy->Deactivate();
    }
    m_pStrategy = strategy;
    // Cleared for every load; the built-in overload sets it again afterwards.
    m_bBuiltInLoaded = false;
    m_pStrategy->Activate();
    // The device and bounds are set before LoadCursor, whose result becomes the new covered
    // rectangle.
    m_pStrategy->SetDevice(m_pDevice);
    m_pStrategy->SetBound(m_Bound);
    m_BoxBound = m_pStrategy->LoadCursor(UPoint(m_nX, m_nY), true);
    if (m_bShown)
        m_pStrategy->Draw(UPoint(m_nX, m_nY), m_BoxBound);
}

uint32_t UCursor::DefaultColour(uint32_t colour)
{
    // 0 means unspecified, so a caller cannot request the colour value 0 itself.
    if (colour != 0)
        return colour;
    // An absent key reads as 0: the shape keeps its own colour.
    return static_cast<uint32_t>(UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ZUF_DEFAULT_CURSOR_COLOR", 0));
}

void UCursor::LoadStrategy(CursorList type, uint32_t colour)
{
    const uint32_t resolved = DefaultColour(colour);
    // Objects load their shape on every mouse entry, mostly the one the
    // cursor has already. A built-in bitmap never changes and the dots have
    // followed every move, so loading it again would give the same dots:
    // only the device gets what a reload gives it. A paste image stays out,
    // as its configuration may be read anew.
    if (m_bBuiltInLoaded && m_pStrategy == m_pInternalStrategy && type != IDU_USER_DEF &&
        m_pInternalStrategy->GetType() == type && m_pInternalStrategy->GetColor() == resolved &&
        !UCursorPasteImageLib::Instance()->IsConfigured(type))
    {
        // m_BoxBound is still valid here, so a visible cursor is redrawn in place and a hidden one
        // needs nothing.
        if (m_bShown)
        {
            m_pStrategy->Erase(m_BoxBound);
            m_pStrategy->Draw(UPoint(m_nX, m_nY), m_BoxBound);
        }
        return;
    }
    m_pInternalStrategy->SetType(type);
    m_pInternalStrategy->SetColor(resolved);
    LoadStrategy(m_pInternalStrategy);
    // Must follow the load, which clears the flag.
    m_bBuiltInLoaded = true;
}

void UCursor::LoadStrategy(const int16_t* bitmap, uint32_t colour)
{
    // The flag stays false on this path, so a later request for a built-in shape does a full load
    // instead of keeping the caller's dots.
    m_pInternalStrategy->SetBitmap(bitmap);
    m_pInternalStrategy->SetColor(DefaultColour(colour));
    LoadStrategy(m_pInternalStrategy);
}
