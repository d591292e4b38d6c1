// The region bookkeeping against a brute-force model: after every step of a
// seeded random sequence of tree changes, each object's clip and exposed
// regions equal per-pixel maps computed from scratch, the dirty region holds
// every pixel whose owners changed, and repainting only the dirty region over
// the previous frame gives the frame that painting the whole tree gives,
// also when a view gets new content and invalidates itself. The
// trees hold views with a see-through background, which paint only their
// frame: what lies under them shows in the picture although they hide it
// from the views below.

#include "GraphObjectTestSupport.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UAbstractUIDelegate.h"
#include "UGraphGroup.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "UShapeGenerator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>

namespace
{
constexpr int kW = 120;
constexpr int kH = 90;
using Bits = std::vector<uint8_t>;

// The loops work on raw bytes: the test build is not optimised.
void FillRect(uint8_t* bits, int left, int top, int right, int bottom)
{
    const int l = std::max(0, left), r = std::min(kW, right);
    if (l >= r)
        return;
    for (int y = std::max(0, top); y < std::min(kH, bottom); ++y)
        std::memset(bits + y * kW + l, 1, static_cast<size_t>(r - l));
}

Bits RegionBits(const URegion& region)
{
    Bits bits(kW * kH, 0);
    for (const _CLIPRECT* r = region.head; r != nullptr; r = r->next)
        FillRect(bits.data(), r->rc.left, r->rc.top, r->rc.right, r->rc.bottom);
    return bits;
}

Bits RectBits(const URect& rect)
{
    Bits bits(kW * kH, 0);
    FillRect(bits.data(), rect.Left(), rect.Top(), rect.Right(), rect.Bottom());
    return bits;
}

Bits And(const Bits& a, const Bits& b)
{
    Bits out(a.size());
    const uint8_t* pa = a.data();
    const uint8_t* pb = b.data();
    uint8_t* po = out.data();
    for (size_t i = 0, n = a.size(); i < n; ++i)
        po[i] = pa[i] & pb[i];
    return out;
}

// Fills the object's rectangle with colours that depend on the object and on
// the place inside it, so that a move changes pixels. An object with a
// see-through background gets only a frame of kFrame pixels.
class PatternDelegate : public UAbstractUIDelegate
{
public:
    static constexpr int kFrame = 3;

    explicit PatternDelegate(unsigned serial) : m_Serial(serial) {}
    // New content: every pixel of the object's picture changes.
    void Change() { m_Serial += 7919u; }
    void Paint(UPainter* painter, UGraphObject* target) override
    {
        const int w = target->GetWidth();
        const int h = target->GetHeight();
        if (w <= 0 || h <= 0)
            return;
        std::vector<unsigned> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[y * w + x] = 0xFF000000u | (((m_Serial * 2654435761u) ^ (x * 31u + y * 1009u)) & 0xFFFFFFu);
        const int f = kFrame;
        if (!target->IsTransparent() || w <= 2 * f || h <= 2 * f)
        {
            painter->FillRectangle(0, 0, w - 1, h - 1, pixels.data(), w);
            return;
        }
        const unsigned* p = pixels.data();
        painter->FillRectangle(0, 0, w - 1, f - 1, p, w);
        painter->FillRectangle(0, h - f, w - 1, h - 1, p + (h - f) * w, w);
        painter->FillRectangle(0, f, f - 1, h - f - 1, p + f * w, w);
        painter->FillRectangle(w - f, f, w - 1, h - f - 1, p + f * w + (w - f), w);
    }

private:
    unsigned m_Serial;
};

enum class Kind
{
    View,
    Group
};

struct Node
{
    UGraphObject* object;
    Kind kind;
    int serial;
    bool shown = true;                    // the model's idea
    PatternDelegate* delegate = nullptr; // a view's, owned by the view
};

class RegionOracleTest : public MainTaskTest
{
protected:
    ScopedClipRectPool pool{1 << 15};
    UObject host{nullptr, 0};
    std::unique_ptr<TestScreen> screen;
    std::vector<Node> nodes;
    std::mt19937 rng;

    int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    Node* Find(UObjectData* data)
    {
        for (Node& n : nodes)
            if (n.object == data)
                return &n;
        return nullptr;
    }

    static URectView* AsView(UGraphObject* o) { return dynamic_cast<URectView*>(o); }

    void Build(int count)
    {
        screen = std::make_unique<TestScreen>(kW, kH, &host);
        screen->SetUserDefUIDelegate(new PatternDelegate(1000));
        for (int i = 0; i < count; ++i)
        {
            // Parents are the screen or an earlier view or group.
            UGraphObject* parent = screen.get();
            if (!nodes.empty() && Rand(0, 2) != 0)
                parent = nodes[Rand(0, static_cast<int>(nodes.size()) - 1)].object;
            const int roll = Rand(0, 9);
            const int maxX = std::max(1, parent == screen.get() ? kW - 20 : std::min<int>(parent->GetWidth(), 60));
            const int maxY = std::max(1, parent == screen.get() ? kH - 20 : std::min<int>(parent->GetHeight(), 45));
            const int x = Rand(0, maxX);
            const int y = Rand(0, maxY);
            if (roll < 2)
            {
                nodes.push_back({new UGraphGroup(parent, 0, x, y), Kind::Group, i, true, nullptr});
                continue;
            }
            auto* view = new URectView(parent, 0, x, y, Rand(20, 50), Rand(20, 36));
            auto* delegate = new PatternDelegate(static_cast<unsigned>(i));
            view->SetUserDefUIDelegate(delegate);
            if (roll < 4)
                view->SetTransparentToParent(true);
            else if (roll < 6)
                view->SetTransparent(true);
            if (Rand(0, 3) == 0)
                view->SetCornerEnable(static_cast<UCornerDirection>(Rand(0, 4)), true);
            nodes.push_back({view, Kind::View, i, true, delegate});
        }
        screen->Show();
    }

    bool ModelShown(UGraphObject* o)
    {
        if (o == screen.get())
            return true;
        Node* n = Find(o);
        return n != nullptr && n->shown;
    }

    void SetSubtreeShown(UGraphObject* o, bool shown)
    {
        if (Node* n = Find(o))
            n->shown = shown;
        ForChildren(o, [&](UGraphObject* c) { SetSubtreeShown(c, shown); });
    }

    static void ForChildren(UGraphObject* o, const std::function<void(UGraphObject*)>& fn)
    {
        if (!o->HasChildren())
            return;
        for (UObjectData* c = o->FirstChild();; c = c->Next())
        {
            fn(static_cast<UGraphObject*>(static_cast<UObject*>(c)));
            if (c->IsLastSibling())
                break;
        }
    }

    bool IsDescendant(UGraphObject* maybe, UGraphObject* of)
    {
        for (UObjectData* p = maybe; p != nullptr; p = p->Parent())
            if (p == of)
                return true;
        return false;
    }

    // The object and its ancestors with kind (g group, t transparent to the
    // parent, s see-through background, v view; r rounded) and rectangle, for
    // failure messages.
    std::string Chain(UGraphObject* o)
    {
        std::string chain;
        for (UObjectData* p = o; p != nullptr; p = p->Parent())
        {
            auto* object = static_cast<UObject*>(p);
            if (!object->IsGraphObject())
                break;
            auto* g = static_cast<UGraphObject*>(object);
            const Node* n = Find(p);
            URectView* v = AsView(g);
            const URect& r = g->GetBoundRect();
            chain += std::to_string(n != nullptr ? n->serial : -1) +
                     (v == nullptr                      ? "g"
                      : v->GetTransparentToParent() ? "t"
                      : v->IsTransparent()          ? "s"
                                                    : "v") +
                     (v != nullptr && v->HasCorner() ? "r" : "") + "[" + std::to_string(r.Left()) + "," +
                     std::to_string(r.Top()) + "," + std::to_string(r.Right()) + "," + std::to_string(r.Bottom()) +
                     "] ";
        }
        return chain;
    }

    // --- the model --------------------------------------------------------------------

    struct Model
    {
        std::map<UGraphObject*, Bits> clip, cover, exposed;
    };

    void ModelVisit(Model& m, UGraphObject* o, const Bits& parentClip, const Bits& parentCover)
    {
        if (!o->IsVisible())
            return;
        if (dynamic_cast<UGraphGroup*>(o) != nullptr)
        {
            // A group clips its children to its rectangle and passes the
            // parent's cover on.
            m.clip[o] = And(RectBits(o->GetBoundRect()), parentClip);
            m.cover[o] = parentCover;
        }
        else
        {
            URectView* v = AsView(o);
            URegion shapeClip, shapeCover;
            URoundRectGenerator round;
            if (v->HasCorner() && v->GetCornerLongRadius() > 0 && v->GetCornerShortRadius() > 0)
            {
                round.Init(v->GetCornerLongRadius(), v->GetCornerShortRadius(), v->GetCornerEnable(Corner_TopLeft),
                           v->GetCornerEnable(Corner_TopRight), v->GetCornerEnable(Corner_BottomLeft),
                           v->GetCornerEnable(Corner_BottomRight));
                round.Generate(o->GetBoundRect(), shapeClip, shapeCover);
            }
            else
                shapeClip = URegion(o->GetBoundRect());
            m.clip[o] = And(RegionBits(shapeClip), parentClip);
            m.cover[o] = And(RectBits(o->GetBoundRect()), parentCover);
        }
        const Bits clip = m.clip[o];
        const Bits cover = m.cover[o];
        ForChildren(o, [&](UGraphObject* c) { ModelVisit(m, c, clip, cover); });
    }

    // The maps hold 0 or 1 per byte: eight pixels go at once.
    using Word = uint64_t __attribute__((may_alias));
    static constexpr size_t kWords = (kW * kH) / 8;
    static_assert((kW * kH) % 8 == 0);

    static void OrInto(Bits& into, const Bits& from)
    {
        Word* pi = reinterpret_cast<Word*>(into.data());
        const Word* pf = reinterpret_cast<const Word*>(from.data());
        for (size_t i = 0; i < kWords; ++i)
            pi[i] |= pf[i];
    }

    // What a view hides from the objects painted before it: a view
    // transparent to its parent hides nothing itself; any other view hides
    // its clip region, except that one with a see-through background lets its
    // ancestors show through (their children hide what they cover).
    // `external` is what the objects painted after the subtree of o hide from
    // it; the walk adds what the subtree hides from the objects before it
    // that are not its ancestors to `hides`, and what it hides from its
    // ancestors to `hidesAncestors`.
    void Expose(Model& m, UGraphObject* o, const Bits& external, Bits& hides, Bits& hidesAncestors)
    {
        if (!o->IsVisible())
            return;
        Bits running = external; // children are met from the top
        Bits ownAncestors(kW * kH, 0);
        ForChildren(o, [&](UGraphObject* c) { Expose(m, c, running, running, ownAncestors); });
        OrInto(hidesAncestors, ownAncestors);
        URectView* v = AsView(o);
        if (v == nullptr)
        {
            OrInto(hides, running); // a group shows nothing and hides nothing itself
            return;
        }
        Bits e(kW * kH, 0);
        const Word* cover = reinterpret_cast<const Word*>(m.cover[o].data());
        const Word* x = reinterpret_cast<const Word*>(external.data());
        const Word* a = reinterpret_cast<const Word*>(ownAncestors.data());
        Word* out = reinterpret_cast<Word*>(e.data());
        for (size_t i = 0; i < kWords; ++i)
            out[i] = cover[i] & ~(x[i] | a[i]);
        m.exposed[o] = std::move(e);
        OrInto(hides, running);
        if (v->GetTransparentToParent())
            return;
        OrInto(hides, m.clip[o]);
        if (!v->IsTransparent())
            OrInto(hidesAncestors, m.clip[o]);
    }

    Model Compute()
    {
        Model m;
        const Bits all(kW * kH, 1);
        ModelVisit(m, screen.get(), all, all);
        Bits hides(kW * kH, 0), hidesAncestors(kW * kH, 0);
        Expose(m, screen.get(), Bits(kW * kH, 0), hides, hidesAncestors);
        return m;
    }

    // Per pixel, a hash of the objects that show it.
    std::vector<uint64_t> Owners(const Model& m)
    {
        std::vector<uint64_t> owners(kW * kH, 0);
        for (const auto& [object, bits] : m.exposed)
        {
            const Node* n = Find(object);
            const uint64_t tag = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(n != nullptr ? n->serial + 2 : 1);
            const uint8_t* pb = bits.data();
            uint64_t* po = owners.data();
            for (int i = 0; i < kW * kH; ++i)
                if (pb[i])
                    po[i] = po[i] * 31 + tag;
        }
        return owners;
    }

    // --- painting ----------------------------------------------------------------------

    UImage FullFrame()
    {
        UImage image(kW, kH, nullptr, kW);
        UImageDevice device(&image);
        UGraphObject::PaintCompletedWindows(&device, &device, screen->Begin(), screen->End(), true, false, 0,
                                            nullptr);
        return image;
    }

    // What the screen's repaint does: every shown object painted in
    // painting order inside its clip region and the dirty region.
    void RepaintDirty(UImage& frame, const URegion& dirty)
    {
        UImageDevice device(&frame);
        for (ZOrder_Iterator it = screen->Begin(); it != screen->End(); ++it)
        {
            auto* o = static_cast<UGraphObject*>(static_cast<UObject*>(*it));
            if (!o->IsGraphObject() || !o->IsVisible())
                continue;
            URegion area = o->GetClipRegion() & dirty;
            if (area.IsEmpty())
                continue;
            UPainter painter(&device, &device, &area, o->GetPosi()->GetX(), o->GetPosi()->GetY());
            o->Paint(&painter);
        }
    }

    // --- the steps ------------------------------------------------------------------------

    std::string Step()
    {
        Node& n = nodes[Rand(0, static_cast<int>(nodes.size()) - 1)];
        UGraphObject* o = n.object;
        URectView* view = n.kind == Kind::View ? AsView(o) : nullptr;
        const bool parentShown = ModelShown(static_cast<UGraphObject*>(static_cast<UObject*>(o->Parent())));
        auto reshow = [&](bool wasShown) {
            if (wasShown)
                SetSubtreeShown(o, true);
        };
        switch (Rand(0, 10))
        {
        case 0:
            o->Show();
            if (parentShown && !n.shown)
                SetSubtreeShown(o, true);
            return "show";
        case 1:
            o->Hide();
            SetSubtreeShown(o, false);
            return "hide";
        case 2:
        {
            UPoint rel;
            o->GetRelativePosi(rel);
            const int nx = std::clamp(rel.GetX() + Rand(-20, 20), 0, kW - 10);
            const int ny = std::clamp(rel.GetY() + Rand(-20, 20), 0, kH - 10);
            o->MoveBy(UPoint(static_cast<int16_t>(nx - rel.GetX()), static_cast<int16_t>(ny - rel.GetY())));
            reshow(n.shown && (nx != rel.GetX() || ny != rel.GetY()));
            return "move";
        }
        case 3:
        {
            if (view == nullptr)
                return "none";
            const bool wide = Rand(0, 1) == 0;
            const short size = static_cast<short>(Rand(20, 50));
            const bool changes = wide ? size != o->GetWidth() : size != o->GetHeight();
            if (wide)
                o->SetWidth(size);
            else
                o->SetHeight(size);
            reshow(n.shown && changes);
            return "resize";
        }
        case 4:
        {
            const bool changes = !o->IsFirstSibling();
            o->PopToTop();
            reshow(n.shown && changes);
            return "raise";
        }
        case 5:
        {
            const bool changes = !o->IsLastSibling();
            o->PushToBottom();
            reshow(n.shown && changes);
            return "lower";
        }
        case 6:
        {
            std::vector<UGraphObject*> candidates{screen.get()};
            for (Node& c : nodes)
                if (!IsDescendant(c.object, o))
                    candidates.push_back(c.object);
            UGraphObject* target = candidates[Rand(0, static_cast<int>(candidates.size()) - 1)];
            const std::string oldChain = Chain(o);
            o->Hide();
            SetSubtreeShown(o, false);
            o->ResetParent(target);
            o->SetPosi(static_cast<short>(Rand(0, 30)), static_cast<short>(Rand(0, 30)));
            o->Show();
            if (ModelShown(target))
                SetSubtreeShown(o, true);
            return "reparent of " + oldChain + "to " + Chain(o);
        }
        case 7:
        {
            if (view == nullptr)
                return "none";
            const bool was = n.shown;
            o->Hide();
            SetSubtreeShown(o, false);
            // Opaque, transparent to the parent, or with a see-through background.
            const int kind = Rand(0, 2);
            view->SetTransparentToParent(kind == 1);
            view->SetTransparent(kind == 2);
            if (was)
            {
                o->Show();
                SetSubtreeShown(o, true);
            }
            return "transparency of " + Chain(o) + std::to_string(kind);
        }
        case 8:
        {
            // New content, as a widget shows a new state: what it paints
            // under a see-through view above shows in the picture too.
            if (view == nullptr)
                return "none";
            n.delegate->Change();
            o->InvalidateRegion(nullptr);
            return "new content of " + Chain(o);
        }
        default:
        {
            if (view == nullptr)
                return "none";
            const bool was = n.shown;
            o->Hide();
            SetSubtreeShown(o, false);
            view->SetCornerEnable(static_cast<UCornerDirection>(Rand(0, 4)), Rand(0, 2) != 0);
            if (was)
            {
                o->Show();
                SetSubtreeShown(o, true);
            }
            return "corners";
        }
        }
    }

    // The shown objects whose regions hold the pixel, with what they show
    // there and what the model says, for failure messages.
    std::string AtPixel(const Model& m, const std::vector<UGraphObject*>& all, int pixel)
    {
        std::string text;
        for (UGraphObject* q : all)
        {
            if (!q->IsVisible())
                continue;
            const auto want = m.exposed.find(q);
            const int flags[] = {RegionBits(q->GetClipRegion())[pixel], RegionBits(q->GetCoverRegion())[pixel],
                                 RegionBits(q->GetExposedRegion())[pixel],
                                 want != m.exposed.end() && want->second[pixel]};
            if (flags[0] || flags[1] || flags[2] || flags[3])
                text += "\n  " + Chain(q) + "clip " + std::to_string(flags[0]) + ", cover " + std::to_string(flags[1]) +
                        ", exposed " + std::to_string(flags[2]) + ", model " + std::to_string(flags[3]);
        }
        return text;
    }

    // Returns the number of mismatching objects (and adds failures).
    int Check(const Model& m, const std::string& where)
    {
        int bad = 0;
        std::vector<UGraphObject*> all{screen.get()};
        for (Node& n : nodes)
            all.push_back(n.object);
        for (UGraphObject* o : all)
        {
            const Node* n = Find(o);
            const std::string name = where + " object " + std::to_string(n != nullptr ? n->serial : -1);
            if (o->IsVisible() != ModelShown(o))
            {
                ADD_FAILURE() << name << " (" << Chain(o) << "): shown " << o->IsVisible();
                ++bad;
                continue;
            }
            if (!o->IsVisible())
            {
                if (!o->GetClipRegion().IsEmpty() || !o->GetExposedRegion().IsEmpty())
                {
                    ADD_FAILURE() << name << ": hidden with regions";
                    ++bad;
                }
                continue;
            }
            if (RegionBits(o->GetClipRegion()) != m.clip.at(o))
            {
                ADD_FAILURE() << name << " (" << Chain(o) << "): clip region";
                ++bad;
            }
            const auto exposed = m.exposed.find(o);
            const Bits want = exposed != m.exposed.end() ? exposed->second : Bits(kW * kH, 0);
            if (RegionBits(o->GetExposedRegion()) != want)
            {
                const Bits got = RegionBits(o->GetExposedRegion());
                int diff = 0;
                int first = -1;
                for (int i = 0; i < kW * kH; ++i)
                    if (got[i] != want[i])
                    {
                        ++diff;
                        if (first < 0)
                            first = i;
                    }
                ADD_FAILURE() << name << " (" << Chain(o) << "): exposed region differs in " << diff
                              << " pixels, first at " << first % kW << "," << first / kW << AtPixel(m, all, first);
                ++bad;
            }
        }
        return bad;
    }

    void Run(unsigned seed, int steps)
    {
        rng.seed(seed);
        Build(50);
        Model model = Compute();
        ASSERT_EQ(Check(model, "seed " + std::to_string(seed) + " start"), 0);
        screen->GetSysDirtyRegion()->Empty();
        UImage frame = FullFrame();
        std::vector<uint64_t> owners = Owners(model);
        for (int step = 0; step < steps; ++step)
        {
            const std::string what = Step();
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what;
            model = Compute();
            ASSERT_EQ(Check(model, where), 0);

            const URegion dirty = *screen->GetSysDirtyRegion();
            const Bits dirtyBits = RegionBits(dirty);
            const std::vector<uint64_t> nowOwners = Owners(model);
            for (int i = 0; i < kW * kH; ++i)
                if (nowOwners.data()[i] != owners.data()[i] && !dirtyBits.data()[i])
                    FAIL() << where << ": owners changed outside the dirty region at " << i % kW << "," << i / kW;
            owners = nowOwners;

            RepaintDirty(frame, dirty);
            const UImage full = FullFrame();
            const unsigned* got = static_cast<const UImage&>(frame).Data();
            const unsigned* want = full.Data();
            for (int i = 0; i < kW * kH; ++i)
                if (got[i] != want[i])
                    FAIL() << where << ": repainting the dirty region differs at " << i % kW << "," << i / kW;
            screen->GetSysDirtyRegion()->Empty();
        }
    }
};
} // namespace

TEST_F(RegionOracleTest, RandomSequencesMatchThePixelModel)
{
    ScopedAssertRecorder asserts;
    for (unsigned seed : {1u, 7u, 42u})
    {
        nodes.clear();
        screen.reset();
        Run(seed, 100);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(asserts.Count(), 0u);
}
