/*
 * Keeps a sequence of dots relative to the object's position and draws or erases them on the
 * screen as they come and go. The dots live in an exchangeable data strategy. Push stores dots and
 * then paints them, while Pop erases first and removes afterwards, because both screen walks read
 * the dots from the strategy. The reference map counts the dots on a pixel, so a count added by
 * painting must be taken off again before position or boundary change. The extend region follows
 * the dots too and decides where the mouse hits the pattern.
 */
#include "UBitPattern.h"

#include "UBitPtnDataStartegy.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UPainter.h"
#include "UPatternManager.h"
#include "URefCountMap.h"

#include <algorithm>
#include <vector>

namespace
{
// The cursor list's entry every pattern shows.
constexpr CursorList kPatternCursor = static_cast<CursorList>(4);

// The caller owns the result. The two kinds built without a pen colour are those that accept
// FourBit dots, where each dot brings its own colour. A value outside the enumeration gives
// nullptr, which SetImgBitNum tests before it gives up the old strategy.
UBitPtnDataStartegy* MakeStrategy(ImageBitIndexer kind, unsigned int penColour)
{
    switch (kind)
    {
    case SingleColorBit:
        return new USingleColorBitPtnData(penColour);
    case MultiColorBit:
        return new UMultiColorBitPtnData();
    case EasyMultiColorBit:
        return new UEasyMultiColorBitPtnData(penColour);
    case SingleColorAttachAlphaBit:
        return new USingleColorAttachAlphaBitPtnData();
    }
    return nullptr;
}

unsigned int ColourOf(const short* dot)
{
    // The casts to unsigned short stop sign extension: a low half of -1 would otherwise become
    // 0xFFFFFFFF and swamp the high half. With dot[3] = 0x1122 and dot[2] = 0x3344 the result is
    // 0x11223344.
    return static_cast<unsigned int>(static_cast<unsigned short>(dot[3])) << 16 |
           static_cast<unsigned short>(dot[2]);
}
} // namespace

UBitPattern::UBitPattern(UObject* parent, int id, unsigned int colour, int x, int y, int ex, int ey)
    : UBitPtnBase(parent, id, colour, x, y, ex, ey), m_nEx(ex), m_nEy(ey)
{
    // Other methods use the strategy without a null test, so one has to exist from construction
    // on. AdjustStrategy and SetImgBitNum keep this true by deleting the old one only when its
    // replacement is ready.
    m_pDataStrategy = new USingleColorBitPtnData(PenColor());
    ZUF_ASSERT(m_pDataStrategy);
    SetCursorType(kPatternCursor);
}

UBitPattern::~UBitPattern()
{
    delete m_pDataStrategy;
    m_pDataStrategy = nullptr;
}

// --- dots ---------------------------------------------------------------------------

int UBitPattern::Length() const
{
    return m_pDataStrategy->Length();
}

unsigned int UBitPattern::GetDataColor(int i) const
{
    return m_pDataStrategy->GetDataColor(i);
}

UPoint UBitPattern::operator[](int i) const
{
    const URect& b = BoundRect();
    UPoint p;
    GetDataPos(i, p);
    return UPoint(static_cast<int16_t>(p.GetX() + b.Left()), static_cast<int16_t>(p.GetY() + b.Top()));
}

UPoint UBitPattern::Front() const
{
    const URect& b = BoundRect();
    UPoint p;
    m_pDataStrategy->Front(p);
    return UPoint(static_cast<int16_t>(p.GetX() + b.Left()), static_cast<int16_t>(p.GetY() + b.Top()));
}

UPoint UBitPattern::Back() const
{
    const URect& b = BoundRect();
    UPoint p;
    m_pDataStrategy->Back(p);
    return UPoint(static_cast<int16_t>(p.GetX() + b.Left()), static_cast<int16_t>(p.GetY() + b.Top()));
}

// Takes screen coordinates, as GetDotColor does, and hands the strategy coordinates relative to
// the position. With the position at (100, 50), a question about (103, 52) reaches the strategy as
// (3, 2).
bool UBitPattern::CanGetColor(int x, int y) const
{
    const UPoint posi = *const_cast<UBitPattern*>(this)->GetPosi();
    return m_pDataStrategy->CanGetColor(x - posi.GetX(), y - posi.GetY());
}

unsigned int UBitPattern::GetDotColor(int x, int y)
{
    const UPoint posi = *GetPosi();
    return m_pDataStrategy->GetDotColor(x - posi.GetX(), y - posi.GetY());
}

// TwoBit dots carry no colour, so a strategy of kind MultiColorBit refuses them. FourBit dots need
// a kind that stores a colour per dot. Push calls AdjustStrategy first, so a SingleColorBit
// pattern has already been converted when its FourBit dots are checked here.
bool UBitPattern::CheckInPutDataValidty(BitPatternBitValueType type) const
{
    if (type == TwoBit)
        return m_nImgBitNum != MultiColorBit;
    if (type == FourBit)
        return m_nImgBitNum == MultiColorBit || m_nImgBitNum == SingleColorAttachAlphaBit;
    ZUF_ASSERT(false);
    return false;
}

void UBitPattern::AdjustStrategy(BitPatternBitValueType type)
{
    // Only this one pairing is converted. EasyMultiColorBit with FourBit dots stays as it is and
    // is then refused by CheckInPutDataValidty.
    if (type != FourBit || m_nImgBitNum != SingleColorBit)
        return;
    auto* alpha = new USingleColorAttachAlphaBitPtnData();
    // Front to back with PushBack, so the dots keep their order and indices. Each takes along the
    // colour it had under the old strategy, which must therefore live until the loop is done.
    for (int i = 0; i < m_pDataStrategy->Length(); ++i)
    {
        UPoint p;
        m_pDataStrategy->GetDataPos(i, p);
        alpha->PushBack(p.GetX(), p.GetY(), m_pDataStrategy->GetDataColor(i));
    }
    delete m_pDataStrategy;
    m_pDataStrategy = alpha;
    m_bDotsBoxKnown = false; // another ring, with a stamp of its own
    m_nImgBitNum = SingleColorAttachAlphaBit;
}

void UBitPattern::PushBack(int x, int y)
{
    const short dot[2] = {static_cast<short>(x), static_cast<short>(y)};
    Push(dot, 1, TwoBit, true);
}

void UBitPattern::PushFront(int x, int y)
{
    const short dot[2] = {static_cast<short>(x), static_cast<short>(y)};
    Push(dot, 1, TwoBit, false);
}

void UBitPattern::PushBack(const short* dots, int num, BitPatternBitValueType type)
{
    Push(dots, num, type, true);
}

void UBitPattern::PushFront(const short* dots, int num, BitPatternBitValueType type)
{
    Push(dots, num, type, false);
}

void UBitPattern::Push(const short* dots, int num, BitPatternBitValueType type, bool back)
{
    // No dots is a valid request and returns quietly, even before a boundary exists. A negative
    // count or a missing boundary is a caller's error and asserts, and the pattern is left as it
    // was.
    if (dots == nullptr || num == 0)
        return;
    if (num < 0 || mBoundary == nullptr)
    {
        // clang-format off
        ZUF_ASSERT(num>0 && dots && mBoundary);
        // clang-format on
        return;
    }
    AdjustStrategy(type);
    const bool ret = CheckInPutDataValidty(type);
    ZUF_ASSERT(ret);
    if (!ret)
        return;

    // Dots outside the boundary are dropped, so the number really stored is known only from the
    // length before and after. Of 10 dots with 3 outside, 7 are painted and added to the extend
    // region.
    const int old = Length();
    if (IsVisible())
        Unfreeze();
    const URect bound = GetBoundRect();
    const UPoint posi = *GetPosi();
    if (type == TwoBit && back)
    {
        // Plain dots at the back, as every drawing adds them: the batch in
        // one call rather than a call per dot.
        m_pDataStrategy->PushBackInside(dots, num, bound, posi);
    }
    else
    {
        // Front dots go in one by one, each before the last, so a batch A, B, C ends up as C, B, A
        // at indices 0 to 2.
        for (int i = 0; i < num; ++i)
        {
            // The type's value doubles as the number of shorts per dot and is the stride through
            // the input. Dots arrive in screen coordinates: the boundary test uses them as they
            // are, and only what is stored is made relative to the position.
            const short* dot = dots + static_cast<long>(i) * type;
            if (!bound.PtInRect(dot[0], dot[1]))
                continue;
            const int x = dot[0] - posi.GetX();
            const int y = dot[1] - posi.GetY();
            // TwoBit dots for the back were handled above and other types were refused, so the
            // plain branch has only the front left to serve.
            if (type == FourBit)
                back ? m_pDataStrategy->PushBack(x, y, ColourOf(dot))
                     : m_pDataStrategy->PushFront(x, y, ColourOf(dot));
            else
                m_pDataStrategy->PushFront(x, y);
        }
    }
    const int added = Length() - old;
    if (IsVisible())
        PaintDotsToScreen(back ? old : 0, added);
    UpdateExtendRegionWhenPush(back ? old : 0, added);
}

void UBitPattern::PopBack(int n)
{
    Pop(n, true);
}

void UBitPattern::PopFront(int n)
{
    Pop(n, false);
}

void UBitPattern::Pop(int n, bool back)
{
    if (n == 0)
        return;
    // Checked before the screen is touched: the erase would otherwise walk
    // dots the pattern does not have.
    // clang-format off
    ZUF_ASSERT(0<=n && n<=Length());
    // clang-format on
    if (n < 0 || n > Length())
        return;
    if (IsVisible())
    {
        Unfreeze();
        // The erase looks up positions by index, so the dots must still be in the strategy.
        // Popping 3 of 10 from the back erases from index 7, from the front it starts at index 0.
        EraseDotsFromScreen(back ? Length() - n : 0, n);
    }
    back ? m_pDataStrategy->PopBack(n) : m_pDataStrategy->PopFront(n);
    // Rebuilt from the remaining dots, not reduced: the squares of neighbouring dots overlap, and
    // cutting out those of the popped dots would take away area that others still need.
    InitExtendRegion();
}

// Popping zero dots returns before the extend region is rebuilt, so an already empty pattern
// relies on the explicit emptying here.
void UBitPattern::Clear()
{
    PopBack(Length());
    mExtendRegion.Empty();
}

// --- screen operations --------------------------------------------------------------

template <typename OnDot> bool UBitPattern::ForDotsByRow(OnDot onDot)
{
    // Every false result comes before the first call of onDot. Callers depend on that: they fall
    // back to the walk by index, and a dot already visited here would be counted twice in the
    // reference map.
    if (mRefMap == nullptr || mBoundary == nullptr || GetClipRegion().IsEmpty() || Length() == 0 || Frozen())
        return false;
    UPatternManager* manager = GetPatternManager();
    if (manager == nullptr)
        return false;
    const URect clipBox = GetClipRegion().GetBoundRect();
    const USize& canvas = manager->GetCanvasSize();
    if (clipBox.Left() < 0 || clipBox.Top() < 0 || clipBox.Right() > canvas.GetWidth() ||
        clipBox.Bottom() > canvas.GetHeight())
        return false;
    const UBitPtnRowOrder& order = m_pDataStrategy->RowOrder();
    const UPoint posi = *GetPosi();
    const int left = mBoundary->Left();
    const int top = mBoundary->Top();
    // Distance from the position to the boundary's corner, which turns a dot's stored coordinates
    // into a map cell. With the position at 100 and the boundary's left at 105 it is -5, so a dot
    // stored at 3 would fall on cell -2 and the row walk is declined.
    const int cellX = posi.GetX() - left;
    const int cellY = posi.GetY() - top;
    // Tested once with the extremes of all dots, including those the clip box will skip, so that
    // the loop needs no range test per dot.
    if (order.MinX() + cellX < 0 || order.MaxX() + cellX >= mRefMap->Width() || order.MinY() + cellY < 0 ||
        order.MaxY() + cellY >= mRefMap->Height())
        return false;
    BindMemory();
    manager->BindMemory();
    for (const uint32_t key : order.Keys())
    {
        const int x = posi.GetX() + UBitPtnRowOrder::XOf(key);
        const int y = posi.GetY() + UBitPtnRowOrder::YOf(key);
        if (clipBox.PtInRect(x, y))
            onDot(manager, x, y, x - left, y - top);
    }
    UnbindMemory();
    manager->UnbindMemory();
    return true;
}

template <typename OnDot> bool UBitPattern::ForDotsInsideByRow(OnDot onDot)
{
    // As in ForDotsByRow, false means that no dot was visited. The exposed region must be a single
    // rectangle because only its bounding box is tested below, and with more rectangles that box
    // could include covered pixels.
    if (mRefMap == nullptr || mBoundary == nullptr || Length() == 0 || Frozen() || mExposedRegion.Count() != 1)
        return false;
    UPatternManager* manager = GetPatternManager();
    if (manager == nullptr)
        return false;
    const UBitPtnRowOrder& order = m_pDataStrategy->RowOrder();
    const UPoint posi = *GetPosi();
    // The dots' box on the screen (inclusive), inside the clip box and the
    // exposed part.
    const int x0 = posi.GetX() + order.MinX();
    const int x1 = posi.GetX() + order.MaxX();
    const int y0 = posi.GetY() + order.MinY();
    const int y1 = posi.GetY() + order.MaxY();
    const URegion& clip = GetClipRegion();
    if (clip.IsEmpty())
        return false;
    const URect clipBox = clip.GetBoundRect();
    const URect& exposed = mExposedRegion.GetBoundRect();
    // Two opposite corners are enough, since a rectangle holding both holds the whole box between
    // them. After this onDot may write without asking about clipping or exposure.
    if (!clipBox.PtInRect(x0, y0) || !clipBox.PtInRect(x1, y1) || !exposed.PtInRect(x0, y0) ||
        !exposed.PtInRect(x1, y1))
        return false;
    const int left = mBoundary->Left();
    const int top = mBoundary->Top();
    BindMemory();
    manager->BindMemory();
    UPatternManager::DirectPixels pixels{};
    // Covers gets the last column and row themselves, while the pixel window gets the ones after
    // them, hence the + 1. Both questions are asked with the memory bound, and it is unbound below
    // whether or not the walk takes place.
    const bool inside = mRefMap->Covers(x0 - left, y0 - top, x1 - left, y1 - top) &&
                        manager->OpenDirectPixels(x0, y0, x1 + 1, y1 + 1, pixels);
    if (inside)
    {
        for (const uint32_t key : order.Keys())
        {
            const int x = posi.GetX() + UBitPtnRowOrder::XOf(key);
            const int y = posi.GetY() + UBitPtnRowOrder::YOf(key);
            onDot(pixels, x, y, x - left, y - top);
        }
    }
    UnbindMemory();
    manager->UnbindMemory();
    return inside;
}

void UBitPattern::PaintDotsToScreen(int start, int n)
{
    // The list does not change during the walk: the pattern's place in it
    // is looked up once, not per dot.
    UPatternManager* own = GetPatternManager();
    const int listed = own != nullptr ? own->ListedIndexOf(this) : -1;
    // So is the colour, when every dot has the same.
    unsigned int colour = 0;
    const bool uniform = m_pDataStrategy->UniformColour(colour);
    // And so are the patterns above that can hold a dot where.
    UPatternDotFilter above;
    if (listed >= 0)
        own->MakeDotFilter(above, listed);
    if (uniform && listed >= 0 && start == 0 && n == Length())
    {
        // Every dot in one colour: a pixel covered twice gets the same
        // either time, so the dots may come in any order.
        // Topmost (nothing above to ask) the dot goes straight on.
        const bool top = above.Patterns().empty();
        // Writing the colour straight to the device replaces what is there, which is right only
        // for alpha 255. A translucent colour has to go through the manager's render calls.
        if (top && (colour >> 24) == 255 &&
            ForDotsInsideByRow([this, colour](const UPatternManager::DirectPixels& pixels, int x, int y, int cx,
                                              int cy) {
                mRefMap->IncreaseInside(cx, cy);
                pixels.Device(x, y) = colour;
            }))
            return;
        const bool walked =
            top
                ? ForDotsByRow([this, colour](UPatternManager* manager, int x, int y, int cx, int cy) {
                      mRefMap->Increase(cx, cy);
                      if (InExposed(x, y))
                          manager->RenderTopPixel(x, y, colour);
                  })
                : ForDotsByRow([this, &above, colour](UPatternManager* manager, int x, int y, int cx, int cy) {
                      mRefMap->Increase(cx, cy);
                      if (InExposed(x, y))
                          manager->RenderFilteredPixel(x, y, colour, above);
                  });
        if (walked)
            return;
    }
    ForDotsOnScreen<false>(start, n, [this, &above, listed, uniform, colour](UPatternManager* manager, int i, int x,
                                                                             int y, int cx, int cy) {
        // Counted before the exposure test, so a dot hidden behind another object is counted too.
        // EraseDotsFromScreen likewise takes its count off before testing, and skipping either one
        // would leave the map out of step.
        mRefMap->Increase(cx, cy);
        if (!InExposed(x, y))
            return;
        const unsigned int dot = uniform ? colour : GetDataColor(i);
        if (listed >= 0)
            manager->RenderFilteredPixel(x, y, dot, above);
        else
            manager->RenderPixel(x, y, dot, this);
    });
}

void UBitPattern::EraseDotsFromScreen(int start, int n)
{
    // One dot at a time: a pixel this pattern covers twice keeps its dot
    // until the last one goes. Listed itself, the pattern's own exposed
    // test is the one just made.
    UPatternManager* own = GetPatternManager();
    const int listed = own != nullptr ? own->ListedIndexOf(this) : -1;
    const bool self = own != nullptr && own->IsListedAt(this, listed);
    // A group listed for this pattern alone (its only child) answers for
    // it as the pattern itself would: its count on a pixel is this
    // pattern's, it shows a pixel this pattern shows, and its colour there
    // is this pattern's dot's.
    const UBitPtnBase* entry = listed >= 0 ? own->GetActiveBitPattern()[static_cast<size_t>(listed)] : nullptr;
    const bool standsAlone = self || (entry != nullptr && static_cast<const UObject*>(Parent()) == entry &&
                                      entry->FirstChild() == this && entry->LastChild() == this);
    // A pixel still holding a dot of this pattern shows the one colour
    // (GetDotColor's answer) when every dot has it.
    unsigned int colour = 0;
    const unsigned int* ownColour = m_pDataStrategy->UniformColour(colour) ? &colour : nullptr;
    // What a pixel shows after a dot is taken off depends on the pixel and
    // on the dots left on it only, so the last dot taken off a pixel leaves
    // it as it must be in whatever order the dots go: all of them go in row
    // order.
    const bool whole = start == 0 && n == Length();
    auto walk = [this, start, n, whole](auto onDot) {
        if (whole && ForDotsByRow(onDot))
            return;
        // The walk by index also passes the dot's index. It is dropped here so that one onDot
        // serves both walks.
        ForDotsOnScreen<true>(start, n, [&onDot](UPatternManager* manager, int, int x, int y, int cx, int cy) {
            onDot(manager, x, y, cx, cy);
        });
    };
    if (self && listed == 0 && ownColour != nullptr && (colour >> 24) == 255 && own->IsSoleListed(this))
    {
        // Alone and opaque: nothing above or below to look up. All of its
        // dots going, every pixel they cover ends as the canvas below.
        if (whole && ForDotsInsideByRow([this](const UPatternManager::DirectPixels& pixels, int x, int y, int cx,
                                               int cy) {
                mRefMap->DecreaseInside(cx, cy);
                pixels.Device(x, y) = pixels.Canvas(x, y);
            }))
            return;
        // The count left after this dot goes along to the manager. If two dots lie on a pixel, the
        // first erase reports 1 and the second 0, and only then is the pixel free of this pattern.
        walk([this, colour](UPatternManager* manager, int x, int y, int cx, int cy) {
            const int left = mRefMap->Decrease(cx, cy);
            if (InExposed(x, y))
                manager->EraseSolePixel(x, y, colour, left);
        });
        return;
    }
    // The patterns that can hold a dot where, asked once for the walk.
    UPatternDotFilter listedPatterns;
    if (own != nullptr)
        own->MakeDotFilter(listedPatterns);
    if (standsAlone)
    {
        walk([this, entry, ownColour, &listedPatterns](UPatternManager* manager, int x, int y, int cx, int cy) {
            const int left = mRefMap->Decrease(cx, cy);
            if (InExposed(x, y))
                manager->EraseOwnPixel(x, y, entry, ownColour, left, listedPatterns);
        });
        return;
    }
    walk([this, &listedPatterns](UPatternManager* manager, int x, int y, int cx, int cy) {
        mRefMap->Decrease(cx, cy);
        if (InExposed(x, y))
            manager->EraseFilteredPixel(x, y, listedPatterns);
    });
}

// --- settings -----------------------------------------------------------------------

void UBitPattern::SetImgBitNum(ImageBitIndexer kind)
{
    // Asking for the current kind must not reach the replacement below: the new strategy starts
    // without the old one's dots, as nothing is copied here, unlike in AdjustStrategy.
    if (kind == m_nImgBitNum)
        return;
    UBitPtnDataStartegy* strategy = MakeStrategy(kind, PenColor());
    if (strategy == nullptr)
    {
        ZUF_ASSERT(false);
        return; // the current strategy stays usable
    }
    delete m_pDataStrategy;
    m_pDataStrategy = strategy;
    m_bDotsBoxKnown = false; // another ring, with a stamp of its own
    m_nImgBitNum = kind;
}

void UBitPattern::SetExtendParam(int param)
{
    // clang-format off
    ZUF_ASSERT(param>=1);
    // clang-format on
    if (param >= 1 && param != m_nExtendParam)
    {
        m_nExtendParam = param;
        InitExtendRegion();
    }
    ReAllocateMouse();
}

// A transparent pattern keeps an empty extend region, because the update returns at once for it.
// Switching back builds the region again from all dots.
void UBitPattern::SetMouseTransparent(bool transparent)
{
    UGraphObject::SetMouseTransparent(transparent);
    InitExtendRegion();
}

void UBitPattern::InitExtendRegion()
{
    mExtendRegion.Empty();
    UpdateExtendRegionWhenPush(0, Length());
}

void UBitPattern::UpdateExtendRegionWhenPush(int start, int n)
{
    if (GetMouseTransparent() || n <= 0)
        return;
    // The parameter is the side of the square with the dot itself included, and an even one gives
    // its spare step to the right and bottom. A parameter of 4 gives 1 before and 2 after, so a
    // dot at 10 spans 9 to 12. A parameter of 1 gives 0 and 0 and adds no area at all.
    const int lt_extend_param = (m_nExtendParam - 1) / 2;
    const int rb_extend_param = m_nExtendParam - lt_extend_param - 1;
    // clang-format off
    ZUF_ASSERT(lt_extend_param>=0&&rb_extend_param>=0);
    // clang-format on
    if (lt_extend_param < 0 || rb_extend_param < 0 || rb_extend_param + lt_extend_param == 0)
        return;
    for (int i = start; i < start + n && i < Length(); ++i)
    {
        UPoint p;
        GetDataPos(i, p);
        const URect square(p.GetX() - lt_extend_param, p.GetY() - lt_extend_param, p.GetX() + rb_extend_param,
                           p.GetY() + rb_extend_param);
        mExtendRegion |= square;
    }
}

// Only raises counts and draws nothing. It does not reset the map, so dots in the box that are
// already counted would be counted again.
void UBitPattern::CountDotsIn(const URect& box)
{
    if (mRefMap == nullptr || mBoundary == nullptr)
        return;
    const UPoint posi = *GetPosi();
    for (int i = 0; i < Length(); ++i)
    {
        UPoint p;
        GetDataPos(i, p);
        const int x = posi.GetX() + p.GetX();
        const int y = posi.GetY() + p.GetY();
        if (box.PtInRect(x, y))
            mRefMap->Increase(x - mBoundary->Left(), y - mBoundary->Top());
    }
}

// Must run before PushImageDots, which reads the boundary moved here and checks neither the
// pointer nor the count again. The old dots are cleared even when the image is missing or has no
// dots, so a failed load leaves an empty pattern and zero offsets.
bool UBitPattern::BeginLoad(const short* image, int& dx, int& dy)
{
    dx = 0;
    dy = 0;
    Clear();
    if (image == nullptr || image[0] <= 0)
        return false;
    const UPoint posi = *GetPosi();
    const URect& bound = GetBoundRect();
    // The shift that puts the boundary's corner at the position plus the image's own offset. With
    // the position at 100, an offset of 5 and the boundary's left at 90, dx is 15 and the left
    // edge lands on 105.
    dx = posi.GetX() + image[4] - bound.Left();
    dy = posi.GetY() + image[5] - bound.Top();
    URect moved = bound;
    moved.Offset(dx, dy);
    SetBoundRect(moved);
    return true;
}

void UBitPattern::PushImageDots(const short* image, BitPatternBitValueType type)
{
    const int n = image[0];
    const URect bound = GetBoundRect();
    std::vector<short> dots(static_cast<size_t>(n) * type);
    for (int i = 0; i < n; ++i)
    {
        // Dot data begins after eight leading shorts. Its coordinates count from the boundary's
        // corner, but Push expects screen coordinates, so the corner is added: with the left edge
        // at 105, a dot at 3 becomes 108, and Push stores it as 8 for a position of 100.
        const short* src = image + 8 + static_cast<long>(i) * type;
        short* dst = dots.data() + static_cast<long>(i) * type;
        dst[0] = static_cast<short>(bound.Left() + src[0]);
        dst[1] = static_cast<short>(bound.Top() + src[1]);
        for (int k = 2; k < type; ++k)
            dst[k] = src[k];
    }
    PushBack(dots.data(), n, type);
}

// --- graphic object -----------------------------------------------------------------

void UBitPattern::SetPosi(short x, short y)
{
    int ax = x;
    int ay = y;
    // The arguments are relative to the parent, while the stored position is absolute. With the
    // parent at 100, SetPosi(8, ...) stores 108. Without a parent the two are the same.
    if (UGraphObject* parent = GraphParent())
    {
        ax += parent->GetPosi()->GetX();
        ay += parent->GetPosi()->GetY();
    }
    InitPosi(static_cast<short>(ax), static_cast<short>(ay));
}

void UBitPattern::SetPosiDotByDot(short x, short y, URect* ownBoundary)
{
    const bool shown = IsVisible() && mRefMap != nullptr;
    if (shown)
    {
        // The erase finds pixels and map cells through the current position and boundary, so it
        // has to finish before either changes. Afterwards it would take counts off the wrong cells
        // and leave the old picture standing.
        Unfreeze();
        EraseDotsFromScreen(0, Length());
    }
    const UPoint old = *GetPosi();
    UBitPattern::SetPosi(x, y);
    const int dx = GetPosi()->GetX() - old.GetX();
    const int dy = GetPosi()->GetY() - old.GetY();
    if (ownBoundary != nullptr)
        ownBoundary->Offset(dx, dy);
    URect bound = GetBoundRect();
    bound.Offset(dx, dy);
    SetBoundRect(bound);
    // The clipping still describes the old place, and the repaint below tests dots against it, so
    // it is renewed first.
    ResetClipping();
    if (shown)
        PaintDotsToScreen(0, Length());
}

void UBitPattern::MoveByDotByDot(const UPoint& d, URect* ownBoundary)
{
    if (Frozen())
    {
        if (ownBoundary != nullptr)
            ownBoundary->Offset(d.GetX(), d.GetY());
        UGraphObject::MoveBy(d);
        return;
    }
    UPoint relative;
    GetRelativePosi(relative);
    SetPosi(static_cast<short>(relative.GetX() + d.GetX()), static_cast<short>(relative.GetY() + d.GetY()));
}

void UBitPattern::Paint(UPainter* painter)
{
    ZUF_ASSERT(mBoundary);
    if (painter == nullptr)
        return;
    const int w = m_nPaintLineWidth;
    // Painting changes no dot: the count is read once, and so is the
    // colour when every dot has the same.
    const int n = Length();
    if (n == 0)
        return;
    // Every dot is tested against the painter's region. A region of many
    // rectangles (the boxes of many recoloured patterns) is cut to the box
    // the dots lie in first, so that the test does not walk them all per
    // dot; nothing outside the box is painted either way.
    const URegion* region = painter->GetPaintRegion();
    URegion near;
    if (region != nullptr && region->Count() > 1)
    {
        // The dots' box is relative to the painter's start point but the region is not, so the
        // start is added before the two are intersected.
        const URect box = DotsBox();
        const URegion dots(URect(box.Left() + painter->GetStartX(), box.Top() + painter->GetStartY(),
                                 box.Right() + painter->GetStartX(), box.Bottom() + painter->GetStartY()));
        ClipRgnIntersect(&near, region, &dots);
        painter->ResetPaintRegion(&near);
    }
    unsigned int uniform_colour = 0;
    const bool uniform = m_pDataStrategy->UniformColour(uniform_colour);
    for (int i = 0; i < n; ++i)
    {
        const unsigned int colour = uniform ? uniform_colour : GetDataColor(i);
        painter->SetPenColor(colour);
        const int alpha = static_cast<int>(colour >> 24);
        UPoint p;
        GetDataPos(i, p);
        // A colour with alpha 0 does not mean invisible here: it is written by the overload that
        // takes no alpha.
        auto write = [&](int x, int y) { alpha != 0 ? painter->WritePoint(x, y, alpha) : painter->WritePoint(x, y); };
        if (w <= 1)
        {
            write(p.GetX(), p.GetY());
            continue;
        }
        for (int a = 0; a < w; ++a)
            for (int b = 0; b < w; ++b)
                write(p.GetX() + a - w / 2, p.GetY() + b - w / 2);
    }
    // The painter may be pointing at the local region, which ends with this method, so its own
    // region is put back. The early returns above come before the switch and need no restoring.
    painter->ResetPaintRegion(region);
}

URect UBitPattern::DotsBox()
{
    const int n = Length();
    if (n == 0)
        return URect();
    // The box depends on the dots and the line width only, so it is reused while the strategy's
    // stamp and the width are unchanged. Moving the pattern does not spoil it, as it is relative
    // to the position.
    const uint64_t stamp = m_pDataStrategy->Dots().Stamp();
    if (m_bDotsBoxKnown && stamp == m_nDotsBoxStamp && m_nPaintLineWidth == m_nDotsBoxWidth)
        return m_DotsBox;
    UPoint p;
    GetDataPos(0, p);
    int left = p.GetX();
    int right = p.GetX();
    int top = p.GetY();
    int bottom = p.GetY();
    for (int i = 1; i < n; ++i)
    {
        GetDataPos(i, p);
        left = std::min(left, int(p.GetX()));
        right = std::max(right, int(p.GetX()));
        top = std::min(top, int(p.GetY()));
        bottom = std::max(bottom, int(p.GetY()));
    }
    // Paint writes a dot's w x w square from w / 2 before it.
    const int w = std::max(m_nPaintLineWidth, 1);
    // The right and bottom edges lie one past the last painted pixel. For a dot at 5, width 1
    // gives 5 to 6, and width 3 gives 4 to 7 for the pixels 4, 5 and 6, just as Paint's loops
    // write them.
    const int before = w / 2;
    const int after = w - w / 2;
    m_DotsBox = URect(left - before, top - before, right + after, bottom + after);
    m_nDotsBoxStamp = stamp;
    m_nDotsBoxWidth = m_nPaintLineWidth;
    m_bDotsBoxKnown = true;
    return m_DotsBox;
}

URect UBitPattern::PaintedBox()
{
    if (Length() == 0)
        return URect();
    const URect box = DotsBox();
    const UPoint posi = *GetPosi();
    return URect(box.Left() + posi.GetX(), box.Top() + posi.GetY(), box.Right() + posi.GetX(),
                 box.Bottom() + posi.GetY());
}

void UBitPattern::InvalidatePainted()
{
    if (Length() > 0)
        InvalidateRect(PaintedBox());
}

// A pattern is expected to have no children, so this and the next two hooks have no work to do and
// only assert that.
void UBitPattern::ClipChild(UGraphObject*)
{
    ZUF_ASSERT(!HasChildren());
}

void UBitPattern::CoverRegion(URegion*)
{
    ZUF_ASSERT(!HasChildren());
}

void UBitPattern::CoveredByChild(const URegion&)
{
    ZUF_ASSERT(false);
}

void UBitPattern::ClippedByRegion(const URegion& r)
{
    GetClipRegionImp() &= r;
    GetCoverRegionImp() &= r;
}

void UBitPattern::ClippedByParent(const UGraphObject* parent)
{
    if (parent == nullptr)
        return;
    GetClipRegionImp() &= parent->GetClipRegion();
    GetCoverRegionImp() &= parent->GetClipRegion();
}

void UBitPattern::CoveredByRegion(const URegion& r)
{
    if (r.IsEmpty() || mExposedRegion.IsEmpty())
        return;
    // Comparing the bounding boxes is cheap and spares the region subtraction when the two cannot
    // touch.
    if (r.GetBoundRect().IntersectRect(mExposedRegion.GetBoundRect()))
        mExposedRegion -= r;
}

// Starts again from the whole boundary. The ClippedBy methods can only narrow the clip and cover
// regions, so area lost to an earlier clipping comes back only through this reset.
void UBitPattern::DoNormalizeRect()
{
    const URect bound = GetBoundRect();
    SetClipRegion(URegion(bound));
    SetShapeRect(bound);
    SetCoverRegion(URegion(bound));
}

bool UBitPattern::CanReceiveMouseMove(short x, short y)
{
    // The extend region is stored relative to the position and survives a move unchanged. A copy
    // is shifted to the screen and cut to the clip region, so a clipped part of the pattern takes
    // no mouse.
    URegion area(mExtendRegion);
    area.Offset(GetPosi()->GetX(), GetPosi()->GetY());
    area &= GetClipRegion();
    return area.PtInRegion(x, y);
}

bool UBitPattern::CanProcessGesture(UGestureInfo* info)
{
    if (info == nullptr || !IsVisible())
        return false;
    return CanReceiveMouseMove(info->PrevX, info->PrevY);
}

void UBitPattern::SetSideLinePenColor(unsigned int main, unsigned int side)
{
    m_pDataStrategy->SetSideLinePenColor(main, side);
}

template <typename Change> void UBitPattern::ChangeSideLine(Change change)
{
    if (IsVisible() && !Frozen())
    {
        // Erased while the strategy still holds the dots and colours that were painted. The length
        // is read again for the repaint, since the change may leave a different number of dots.
        EraseDotsFromScreen(0, Length());
        change();
        PaintDotsToScreen(0, Length());
    }
    else if (IsVisible())
    {
        // A frozen pattern gets no dot by dot update, as the row walks decline it too, so the
        // whole object is invalidated instead.
        change();
        InvalidateRegion(nullptr);
    }
    else
        change();
}

void UBitPattern::GenerateSideLine()
{
    ChangeSideLine([this] { m_pDataStrategy->GenerateSideLine(); });
}

void UBitPattern::ClearSideLine()
{
    // Without a side line the screen would be erased and repainted for nothing.
    if (!m_pDataStrategy->HasSideLine())
        return;
    ChangeSideLine([this] { m_pDataStrategy->ClearSideLine(); });
}

void UBitPattern::OnPenColorChanged()
{
    // Comes before the new colour is set, because clearing may erase dots from the screen, and
    // that erase asks the strategy for the colour they were painted in.
    ClearSideLine();
    m_pDataStrategy->SetColor(PenColor());
}
