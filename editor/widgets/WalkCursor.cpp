/*
 * Animates the walk cursor, a dot that glides between keys' cursor targets and leaves a fading
 * trail of points. setCursorNote starts a glide, places or hides the cursor and starts the
 * animation timer. Each animationTick advances the glide, ages the trail and flashes, releases a
 * latched chord once Shift is up, repaints the animated area before and after the step, and stops
 * the timer when nothing changed. paint draws the trail through trailRaster, then the cursor; a
 * negative x in cursorPos or lastTrailPos means none.
 */
#include "editor/widgets/PianoKeyboard.h"

#include "ui/DevicePixels.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr float trailStartAlpha = 0.6f;
constexpr float trailStartWidth = 1.0f;
// Per tick: a point starts at alpha 0.6 and width 1, so alpha runs out first, after about 43
// ticks, while width would take 50.
constexpr float trailAlphaDecay = 0.014f;
constexpr float trailWidthDecay = 0.02f;
constexpr float flashDecay = 0.06f;
constexpr double glideRatePerMs = 0.01; // a glide lasts 100 ms

const juce::Colour cursorBlue (0xff64c8ff);

// How far the drawing reaches from a trail point and from the cursor's centre: half the widest
// stroke and the outer glow, each with a pixel for anti-aliasing.
constexpr float trailReach = 6.0f;
constexpr float cursorReach = 13.0f;
// Five units squared: points (0, 0) and (3, 4) still join; points laid down along a glide are
// about a unit apart.
constexpr float maxJoinDistanceSquared = 25.0f; // trail points further apart belong to different glides

bool joined (const PianoKeyboard::TrailPoint& p, const PianoKeyboard::TrailPoint& q)
{
    return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) <= maxJoinDistanceSquared;
}

juce::Rectangle<float> around (float x, float y, float reach)
{
    return { x - reach, y - reach, 2.0f * reach, 2.0f * reach };
}
/** The boxes that cover the areas, with areas that overlap or touch joined into one box. A
    glide's trail before and after a frame nearly coincide; as a rectangle list the framework
    would split them into many slivers, and every image painted there pays for clipping to each. */
std::vector<juce::Rectangle<int>> joinedBoxes (const juce::RectangleList<int>& areas)
{
    // Each area is merged with every kept box it overlaps or touches, the expanded(1) catching
    // boxes that only share an edge; kept boxes never touch one another.
    std::vector<juce::Rectangle<int>> boxes;

    for (auto box : areas)
    {
        for (auto it = boxes.begin(); it != boxes.end();)
        {
            if (it->intersects (box.expanded (1)))
            {
                box = box.getUnion (*it);
                boxes.erase (it);
                it = boxes.begin(); // the grown box may now reach one already passed
            }
            else
            {
                ++it;
            }
        }

        boxes.push_back (box);
    }

    return boxes;
}
} // namespace

void PianoKeyboard::addTrailPoint (juce::Point<float> at)
{
    trail.push_back ({ at.x, at.y, trailStartAlpha, trailStartWidth });
}

void PianoKeyboard::setCursorNote (int note)
{
    if (note == cursorNote)
        return;

    // Taken before anything moves so the old cursor and trail are repainted too.
    const auto before = animationArea();
    cursorNote = note;
    const auto* key = note >= 0 ? findKey (note) : nullptr;

    // A key whose target has a negative x is treated like no key: the cursor hides.
    if (key != nullptr && key->cursorTarget().x >= 0.0f)
    {
        glideTo = key->cursorTarget();

        // A shown cursor glides from where it stands, its start point seeding the trail; a hidden
        // one appears at the target at once.
        if (cursorPos.x >= 0.0f)
        {
            glideFrom = cursorPos;
            gliding = true;
            glideStartMs = now();
            addTrailPoint (cursorPos);
            lastTrailPos = cursorPos;
        }
        else
        {
            cursorPos = glideTo;
        }

        startAnimation();
        repaintAnimation (before);
        return;
    }

    gliding = false;

    // Hiding leaves one point where the cursor stood; the timer is started so it ages out.
    if (cursorPos.x >= 0.0f)
    {
        addTrailPoint (cursorPos);
        startAnimation();
    }

    cursorPos = { -1.0f, -1.0f };
    lastTrailPos = { -1.0f, -1.0f };
    repaintAnimation (before);
}

void PianoKeyboard::advanceGlide()
{
    // Ease-out: at 50 ms t = 0.5 and eased = 1.5 × 0.5 = 0.75, and the speed falls to zero at t =
    // 1.
    const auto t = (float) juce::jlimit (0.0, 1.0, (now() - glideStartMs) * glideRatePerMs);
    const auto eased = (2.0f - t) * t;
    cursorPos = glideFrom + (glideTo - glideFrom) * eased;

    // About one trail point per pixel travelled.
    if (lastTrailPos.x >= 0.0f)
    {
        const auto distance = lastTrailPos.getDistanceFrom (cursorPos);

        if (distance >= 1.0f)
        {
            // A step of 3.6 units lays 3 points 1.2 apart, the last at cursorPos; a step under a
            // unit lays none and lastTrailPos stays, so short steps add up.
            const auto n = (int) distance;
            const auto from = lastTrailPos;

            for (int i = 1; i <= n; ++i)
                addTrailPoint (from + (cursorPos - from) * ((float) i / (float) n));

            lastTrailPos = cursorPos;
        }
    }

    if (t >= 1.0f)
    {
        // Snaps to the exact target so rounding never leaves the cursor short.
        cursorPos = glideTo;
        gliding = false;
    }
}

bool PianoKeyboard::ageTrail()
{
    const bool hadPoints = ! trail.empty();

    for (auto& p : trail)
    {
        p.alpha -= trailAlphaDecay;
        p.width -= trailWidthDecay;
    }

    trail.erase (std::remove_if (trail.begin(), trail.end(), [] (const TrailPoint& p) { return p.alpha <= 0.0f || p.width <= 0.0f; }),
                 trail.end());
    // True when there were points before aging, so the tick that drops the last point still
    // repaints where it was.
    return hadPoints;
}

bool PianoKeyboard::ageFlashes()
{
    bool changed = false;

    for (auto* flash : { &downFlash, &upFlash })
    {
        // Each flash falls 0.06 per tick to zero; from 1 that is about 17 ticks.
        if (*flash > 0.0f)
        {
            *flash = juce::jmax (0.0f, *flash - flashDecay);
            changed = true;
        }
    }

    return changed;
}

void PianoKeyboard::animationTick()
{
    if (onAnimationTick != nullptr)
        onAnimationTick();

    const auto before = animationArea();
    bool moved = false;

    if (gliding)
    {
        advanceGlide();
        moved = true;
    }

    moved = ageTrail() || moved;

    // The flashes are drawn by the editor's indicators, not here: they only keep the timer going.
    const bool changed = ageFlashes() || moved;

    bool keepAlive = false;

    // A chord latched by a Shift release in mouseUp waits here; the live modifiers are read each
    // tick and the notes go once Shift is up.
    if (! heldNotes.empty() && dragMode == DragMode::none)
    {
        if (juce::ModifierKeys::currentModifiers.isShiftDown())
            keepAlive = true;
        else
            releaseHeldNotes();
    }

    if (moved)
        repaintAnimation (before);

    // The timer stops only when nothing aged or moved and no chord waits for Shift.
    if (! changed && ! keepAlive)
        stopAnimation();
}

juce::RectangleList<int> PianoKeyboard::animationArea() const
{
    juce::RectangleList<int> area;
    juce::Rectangle<float> glide;

    for (size_t i = 0; i < trail.size(); ++i)
    {
        const auto& p = trail[i];

        // A break between points starts a new glide box, so separate glides don't span one box
        // over the gap between them.
        if (i > 0 && ! joined (trail[i - 1], p))
        {
            area.add (glide.getSmallestIntegerContainer());
            glide = {};
        }

        glide = glide.isEmpty() ? around (p.x, p.y, trailReach) : glide.getUnion (around (p.x, p.y, trailReach));
    }

    if (! glide.isEmpty())
        area.add (glide.getSmallestIntegerContainer());

    if (showsCursor())
        area.add (around (cursorPos.x, cursorPos.y, cursorReach).getSmallestIntegerContainer());

    return area;
}

void PianoKeyboard::repaintAnimation (const juce::RectangleList<int>& before)
{
    auto area = animationArea();
    area.add (before);

    for (const auto& box : joinedBoxes (area))
        repaint (box);
}

bool PianoKeyboard::showsCursor() const
{
    // Needs a note, some pressed note and a placed position.
    return cursorNote >= 0 && ! pressedNotes.empty() && cursorPos.x >= 0.0f;
}

void PianoKeyboard::paintTrail (juce::Graphics& g)
{
    // A segment needs two points.
    if (trail.size() < 2)
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    trailRaster.begin (scale, deviceOriginFraction (*this, scale));

    for (size_t i = 0; i + 1 < trail.size(); ++i)
    {
        const auto& p = trail[i];
        const auto& q = trail[i + 1];

        // Neighbours from different glides are not joined by a stroke.
        if (! joined (p, q))
            continue;

        // Each segment takes the mean of its ends' alpha and width.
        const auto a = (p.alpha + q.alpha) / 2.0f;
        const auto w = (p.width + q.width) / 2.0f;

        if (a > 0.0f && w > 0.0f)
            trailRaster.addSegment ({ p.x, p.y }, { q.x, q.y }, a, w);
    }

    trailRaster.draw (g);
}

void PianoKeyboard::paintCursor (juce::Graphics& g) const
{
    if (! showsCursor())
        return;

    const auto x = cursorPos.x, y = cursorPos.y;
    const juce::Graphics::ScopedSaveState saved (g);

    // Nothing to draw when the clip misses the cursor's box.
    if (! g.reduceClipRegion (around (x, y, cursorReach).getSmallestIntegerContainer()))
        return;

    const auto dot = [&] (float radius, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillEllipse (x - radius, y - radius, radius * 2.0f, radius * 2.0f);
    };

    // Faint glow at radius 12 (cursorReach less a pixel), a stronger ring, a dark rim and a solid
    // blue centre, drawn outermost first.
    dot (12.0f, cursorBlue.withAlpha ((juce::uint8) 38));
    dot (8.0f, cursorBlue.withAlpha ((juce::uint8) 76));
    dot (6.5f, juce::Colour (0x99000000));
    dot (4.5f, cursorBlue);
}
