/*
 * Holds the on-screen keyboard's keys, sprites, key-snap range, key map and the processor's
 * held-note state, and repaints only what changed. setKeys orders the keys white before black, so
 * hit testing can check the black keys from the end. loadSprites fills the eight sprite sets that
 * spriteIndexFor indexes. updateFromProcessor takes the key bed's state before changing any field,
 * then repaints by the difference and starts the animation clock for a direction flash. The handle
 * areas come from the keys found at the two range ends.
 */
#include "editor/widgets/PianoKeyboard.h"

#include "ui/FigmaRenderer.h"

#include <algorithm>

namespace
{
// Sprite files in set order: playable before key-snap, enabled before disabled, white before black.
constexpr const char* spriteFiles[] = { "pno_key_playable_active_white.svg",  "pno_key_playable_active_black.svg",
                                        "pno_key_playable_inactive_white.svg", "pno_key_playable_inactive_black.svg",
                                        "pno_key_keysnap_active_white.svg",    "pno_key_keysnap_active_black.svg",
                                        "pno_key_keysnap_inactive_white.svg",  "pno_key_keysnap_inactive_black.svg" };

constexpr int handleWidth = 14;
constexpr int handleHeight = 19;

std::unique_ptr<juce::Drawable> firstFrame (FigmaRenderer& renderer, const char* file)
{
    auto frames = renderer.loadSvgFrames (file, 1);
    // A file that yields no frames gives nullptr.
    return frames.empty() ? nullptr : std::move (frames.front());
}
} // namespace

PianoKeyboard::PianoKeyboard()
{
    setPaintingIsUnclipped (true);
}

PianoKeyboard::~PianoKeyboard() = default;

void PianoKeyboard::setKeys (std::vector<PianoKey> newKeys)
{
    // Drops the cached key-bed image, which was drawn from the old keys.
    keyBed = {};
    keys = std::move (newKeys);
    // stable_sort keeps the layout order among keys of equal note, so findKey still returns the
    // first of any duplicates.
    std::stable_sort (keys.begin(), keys.end(), [] (const PianoKey& a, const PianoKey& b)
    {
        if (a.isBlack != b.isBlack)
            return ! a.isBlack;

        return a.noteNumber < b.noteNumber;
    });
}

void PianoKeyboard::loadSprites (FigmaRenderer& renderer)
{
    keyBed = {};

    for (size_t set = 0; set < keySprites.size(); ++set)
    {
        // Two frames per set; a set whose file yields fewer keeps the sprites it already had, if
        // any.
        auto frames = renderer.loadSvgFrames (spriteFiles[set], 2);

        if (frames.size() >= 2)
        {
            keySprites[set][0] = std::move (frames[0]);
            keySprites[set][1] = std::move (frames[1]);
        }
    }

    handleDrawable = firstFrame (renderer, "handle.svg");
    anchorDrawable = firstFrame (renderer, "anchor.svg");
    labelTypeface = renderer.getTypeface ("DM Sans", 700);
}

void PianoKeyboard::setKeySnapRange (int start, int end)
{
    // An unchanged range skips the repaint, so followRange can run every frame at little cost.
    if (start == rangeStart && end == rangeEnd)
        return;

    rangeStart = start;
    rangeEnd = end;
    repaint();
}

void PianoKeyboard::followRange()
{
    if (rangeSource)
    {
        const auto [start, end] = rangeSource();
        setKeySnapRange (start, end);
    }
}

void PianoKeyboard::setPitchClassStates (const std::array<bool, 12>& states)
{
    // Equal flags skip the repaint.
    if (states == pitchClassEnabled)
        return;

    pitchClassEnabled = states;
    repaint();
}

void PianoKeyboard::updateFromProcessor (const NoteSet& notes, int anchor, int step, int offset)
{
    // Taken before any field changes, so that repaintKeyBedChanges can compare it with the new
    // state.
    const auto bedBefore = keyBedState();
    const auto animationBefore = animationArea();

    pressedNotes = notes;

    // With no held notes, the walk fields are cleared whatever the processor passed.
    if (notes.empty())
    {
        anchorNote = -1;
        stepKey = -1;
        stepOffset = 0;
    }
    else
    {
        anchorNote = anchor;
        stepKey = step;
        stepOffset = offset;
    }

    // Each new step key flashes its direction once.
    if (step >= 0 && step != lastStepKey && offset != 0)
    {
        (offset < 0 ? downFlash : upFlash) = 1.0f;
        startAnimation();
    }

    // Recorded even when it is -1, so a step key that returns after a release flashes again.
    lastStepKey = step;

    repaintKeyBedChanges (bedBefore);

    // The cursor shows only while keys are held.
    if (notes.empty() != bedBefore.pressed.empty())
        repaintAnimation (animationBefore);
}

const PianoKey* PianoKeyboard::findKey (int note) const
{
    // A linear search; among duplicate notes it finds the first in setKeys' order.
    const auto found = std::find_if (keys.begin(), keys.end(), [note] (const PianoKey& k) { return k.noteNumber == note; });
    return found != keys.end() ? &*found : nullptr;
}

int PianoKeyboard::keyAt (juce::Point<int> position) const
{
    const auto hits = [position] (const PianoKey& key)
    {
        const auto& b = key.bounds;
        const auto x = (float) position.x, y = (float) position.y;
        // Half-open test: the left and top edges hit but the right and bottom edges do not, so two
        // adjacent keys never both claim a point.
        return b.getX() <= x && x < b.getRight() && b.getY() <= y && y < b.getBottom();
    };

    // Black keys lie on top of the white ones and sit at the end of the list.
    for (auto it = keys.rbegin(); it != keys.rend() && it->isBlack; ++it)
        if (hits (*it))
            return it->noteNumber;

    // White keys are checked only when no black key was hit.
    for (const auto& key : keys)
        if (! key.isBlack && hits (key))
            return key.noteNumber;

    return -1;
}

int PianoKeyboard::spriteIndexFor (const PianoKey& key) const
{
    const auto note = key.noteNumber;
    const bool inRange = rangeStart <= note && note <= rangeEnd;
    // The double modulo keeps the pitch class in 0 … 11 even for a negative note; for example, -1
    // gives 11.
    const bool enabled = pitchClassEnabled[(size_t) (((note % 12) + 12) % 12)];
    // For example, a black key outside the range with its pitch class off gives 4 + 2 + 1 = 7, the
    // key-snap inactive black set in spriteFiles' order.
    return (inRange ? 0 : 4) + (enabled ? 0 : 2) + (key.isBlack ? 1 : 0);
}

juce::Rectangle<int> PianoKeyboard::startHandleArea() const
{
    if (const auto* key = findKey (rangeStart))
        return { juce::roundToInt (key->bounds.getX()) - handleWidth / 2, keysTop - handleHeight, handleWidth, handleHeight };

    // An empty rectangle when no key has that note.
    return {};
}

juce::Rectangle<int> PianoKeyboard::endHandleArea() const
{
    if (const auto* key = findKey (rangeEnd))
        return { juce::roundToInt (key->bounds.getRight()) - handleWidth / 2, keysTop - handleHeight, handleWidth, handleHeight };

    return {};
}
