#include "editor/widgets/PianoKeyboard.h"

namespace
{
constexpr int lowestRangeNote = 24;
constexpr int highestRangeNote = 95;
} // namespace

float PianoKeyboard::velocityAt (const PianoKey& key, int y) const
{
    // 0.1 at the top edge of the key, 1.0 at its bottom.
    const auto v = juce::jlimit (0.0f, 1.0f, ((float) y - key.bounds.getY()) / key.bounds.getHeight());
    return v * 0.9f + 0.1f;
}

void PianoKeyboard::pressKey (int note, const juce::MouseEvent& e)
{
    heldNotes.insert (note);

    if (onNoteDown)
    {
        const auto* key = findKey (note);
        onNoteDown (note, key != nullptr ? velocityAt (*key, e.y) : 0.1f, e.mods.isShiftDown());
    }
}

void PianoKeyboard::mouseDown (const juce::MouseEvent& e)
{
    // The right button asks for a menu; it neither plays nor ends the gesture in progress.
    // The framework passes on no second button while one is down, so this press is the first.
    pressedForMenu = e.mods.isRightButtonDown();

    if (pressedForMenu)
    {
        if (onContextMenu)
            onContextMenu (e.getScreenPosition());

        return;
    }

    if (startHandleArea().contains (e.getPosition()))
    {
        dragMode = DragMode::startHandle;
        return;
    }

    if (endHandleArea().contains (e.getPosition()))
    {
        dragMode = DragMode::endHandle;
        return;
    }

    const auto note = keyAt (e.getPosition());

    if (note < 0)
        return;

    dragMode = DragMode::keys;
    const bool shift = e.mods.isShiftDown();

    if (! shift)
    {
        releaseHeldNotes();
        firstLatchedNote = -1;
    }
    else if (heldNotes.empty())
    {
        firstLatchedNote = note;
    }

    // Shift-clicking a latched note strikes it again, except the chord's first note.
    if (shift && heldNotes.contains (note))
    {
        if (note == firstLatchedNote)
            return;

        if (onNoteUp)
            onNoteUp (note);

        heldNotes.erase (note);
    }

    pressKey (note, e);
}

void PianoKeyboard::dragHandle (const juce::MouseEvent& e)
{
    followRange();

    const PianoKey* nearest = nullptr;
    float best = 99999.0f;

    for (const auto& key : keys)
    {
        const auto distance = std::abs (key.centreX() - (float) e.x);

        if (distance < best)
        {
            best = distance;
            nearest = &key;
        }
    }

    if (nearest == nullptr)
        return;

    const auto note = nearest->noteNumber;
    auto start = rangeStart, end = rangeEnd;

    if (dragMode == DragMode::startHandle)
        start = note < lowestRangeNote ? lowestRangeNote : juce::jmin (note, rangeEnd - 1);
    else
        end = note < rangeStart + 1 ? rangeStart + 1 : juce::jmin (note, highestRangeNote);

    if (start == rangeStart && end == rangeEnd)
        return;

    rangeStart = start;
    rangeEnd = end;
    repaint();

    if (onRangeChanged)
        onRangeChanged (rangeStart, rangeEnd);
}

void PianoKeyboard::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedForMenu)
        return;

    if (dragMode == DragMode::startHandle || dragMode == DragMode::endHandle)
    {
        dragHandle (e);
        return;
    }

    if (dragMode != DragMode::keys)
        return;

    const auto note = keyAt (e.getPosition());

    if (note < 0 || heldNotes.contains (note))
        return;

    // Without Shift a drag plays one key at a time; with it every key crossed joins the chord.
    if (! e.mods.isShiftDown())
        releaseHeldNotes();

    pressKey (note, e);
}

void PianoKeyboard::mouseUp (const juce::MouseEvent& e)
{
    // Decided by the button that pressed: a release after a left-and-right chord names only the
    // right button, and still ends the left button's gesture.
    if (std::exchange (pressedForMenu, false))
        return;

    const auto old = dragMode;
    dragMode = DragMode::none;

    if (old == DragMode::startHandle || old == DragMode::endHandle)
        return;

    // A latched chord lives while Shift is down; the animation tick releases it afterwards.
    if (e.mods.isShiftDown())
        startAnimation();
    else
        releaseHeldNotes();
}

void PianoKeyboard::releaseHeldNotes()
{
    if (heldNotes.empty())
        return;

    const auto released = heldNotes;
    heldNotes.clear();
    firstLatchedNote = -1;

    if (onNoteUp)
        released.forEach ([this] (int note) { onNoteUp (note); });

    if (onAllNotesUp)
        onAllNotesUp();
}
