#pragma once

#include "editor/widgets/PianoKey.h"
#include "editor/widgets/TrailRaster.h"
#include "processor/NoteSet.h"
#include "ui/DeviceScaledImage.h"
#include "ui/FrameClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FigmaRenderer;

/** The on-screen keyboard: sprite keys coloured by key range, key map and held notes, two
    handles that drag the key range, the anchor marker, and the walk cursor with its fading trail
    and direction flashes. Mouse presses play notes through the callbacks; with Shift they latch
    into a chord that is released once Shift is let go. The right button asks for a menu instead.
    Message thread only. */
class PianoKeyboard : public juce::Component
{
public:
    PianoKeyboard();
    ~PianoKeyboard() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Takes the keys, white before black, each group by ascending note. */
    void setKeys (std::vector<PianoKey> newKeys);

    /** The eight key sprite sets, the handle, the anchor marker and the label typeface. */
    void loadSprites (FigmaRenderer& renderer);

    void setKeySnapRange (int start, int end);

    /** Shows the range the range source holds now (nothing without a source). */
    void followRange();

    void setPitchClassStates (const std::array<bool, 12>& flags);

    /** The processor's held keys and walk fields; flashes the direction of a new step. */
    void updateFromProcessor (const NoteSet& notes, int anchor, int step, int offset);

    /** Moves the walk cursor to the key of a note (gliding from where it is), or hides it. */
    void setCursorNote (int note);

    float getDownFlash() const noexcept { return downFlash; }
    float getUpFlash() const noexcept { return upFlash; }

    /** The note under a point, black keys first; -1 for none. */
    int keyAt (juce::Point<int> position) const;

    /** Sprite set 0 … 7: playable or key-snap, enabled or not, white or black. */
    int spriteIndexFor (const PianoKey& key) const;

    /** The first key of that note, or nullptr. */
    const PianoKey* findKey (int note) const;

    /** True while the walk has an anchor and keys are held: the anchor is marked. */
    bool showsAnchor() const;

    /** Releases every mouse-held note, lowest first, then reports that all are up. */
    void releaseHeldNotes();

    /** The animation tick, every 16 ms on the display's frames while something moves: glide,
        trail, flashes and the Shift latch. */
    void animationTick();

    bool isAnimating() const noexcept { return animationClock.isRunning(); }
    void stopAnimation() { animationClock.stop(); }

    /** Handle areas, empty when the range end has no key. */
    juce::Rectangle<int> startHandleArea() const;
    juce::Rectangle<int> endHandleArea() const;

    struct TrailPoint
    {
        float x, y, alpha, width;
    };

    enum class DragMode
    {
        none,
        startHandle,
        endHandle,
        keys
    };

    std::function<void (int note, float velocity, bool shiftHeld)> onNoteDown;
    std::function<void (int note)> onNoteUp;
    std::function<void (int start, int end)> onRangeChanged;
    std::function<void()> onAllNotesUp;

    /** Where the key range really lives. Followed every frame and before each handle step, so
        a range restored elsewhere is shown and a drag never writes a stale end back over it. */
    std::function<std::pair<int, int>()> rangeSource;

    /** A right-button press anywhere on the keyboard, at a screen position; it plays nothing. */
    std::function<void (juce::Point<int> screenPosition)> onContextMenu;

    /** Each animation tick, before the tick's own steps. */
    std::function<void()> onAnimationTick;

    std::array<std::array<std::unique_ptr<juce::Drawable>, 2>, 8> keySprites;
    std::unique_ptr<juce::Drawable> handleDrawable;
    std::unique_ptr<juce::Drawable> anchorDrawable;
    std::vector<PianoKey> keys;
    int rangeStart = 48;
    int rangeEnd = 95;
    std::array<bool, 12> pitchClassEnabled { true, false, true, false, true, true, false, true, false, true, false, true };
    NoteSet pressedNotes;
    int cursorNote = -1;
    int anchorNote = -1;
    int stepKey = -1;
    int stepOffset = 0;
    int lastStepKey = -1;
    juce::Typeface::Ptr labelTypeface;
    DragMode dragMode = DragMode::none;
    NoteSet heldNotes;
    int firstLatchedNote = -1;
    bool pressedForMenu = false; ///< the gesture in progress began with the right button
    int keysTop = 0;
    std::vector<TrailPoint> trail;
    juce::Point<float> cursorPos { -1.0f, -1.0f };
    juce::Point<float> glideFrom, glideTo;
    bool gliding = false;
    double glideStartMs = 0.0;
    juce::Point<float> lastTrailPos { -1.0f, -1.0f };
    float downFlash = 0.0f;
    float upFlash = 0.0f;

    /** Milliseconds for the glide; the framework's high-resolution counter unless replaced. */
    std::function<double()> now = [] { return juce::Time::getMillisecondCounterHiRes(); };

private:
    void startAnimation() { animationClock.start(); }
    void addTrailPoint (juce::Point<float> at);
    void advanceGlide();
    bool ageTrail();
    bool ageFlashes();
    void pressKey (int note, const juce::MouseEvent&);
    void dragHandle (const juce::MouseEvent&);
    float velocityAt (const PianoKey& key, int y) const;

    /** Everything the key bed (keys, shadows, handles, anchor) is drawn from. */
    struct KeyBedState
    {
        NoteSet pressed;
        std::array<bool, 12> pitchClasses;
        int rangeStart, rangeEnd, markedAnchor, keysTop;

        bool operator== (const KeyBedState&) const = default;
    };

    KeyBedState keyBedState() const;

    /** Where the key bed looks different in two states: the keys whose frame or tint changed
        and the anchor markers, or everything when the key map, range or geometry changed. */
    juce::RectangleList<int> keyBedChanges (const KeyBedState& from, const KeyBedState& to) const;

    /** Repaints what differs from an earlier state of the key bed. */
    void repaintKeyBedChanges (const KeyBedState& before);

    /** Draws the cached key bed again when what it shows or its size changed. */
    void updateKeyBed (juce::Point<int> pixelSize);
    void redrawKeyBedArea (juce::Rectangle<int> area, const juce::AffineTransform& toPixels);
    void paintKeyBed (juce::Graphics&) const;

    /** What the trail and the cursor cover now, one rectangle per glide's trail. */
    juce::RectangleList<int> animationArea() const;

    /** Repaints where the trail and cursor were and where they are now. */
    void repaintAnimation (const juce::RectangleList<int>& before);
    bool showsCursor() const;

    const juce::Drawable* spriteFor (const PianoKey& key) const;
    void paintKey (juce::Graphics&, const PianoKey&, juce::Colour anchorTint) const;
    void paintLabel (juce::Graphics&, const PianoKey&) const;
    void paintHandles (juce::Graphics&) const;
    void paintAnchor (juce::Graphics&) const;
    juce::Rectangle<float> anchorArea (const PianoKey&) const;
    void paintTrail (juce::Graphics&);
    void paintCursor (juce::Graphics&) const;

    juce::Image keyBed; // in device pixels
    juce::Image keyBedPatch; // where changed keys are drawn before they go into the bed
    KeyBedState keyBedDrawnFor {};
    DeviceScaledImage keyBedPainter;
    TrailRaster trailRaster;
    FrameClock animationClock { *this, 16, [this] { animationTick(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKeyboard)
};
