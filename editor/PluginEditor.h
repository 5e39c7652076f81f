#pragma once

#include "editor/MenuItem.h"
#include "editor/ParameterGesture.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class DropdownMenu;
class FigmaElement;
class FrameClock;
class FigmaRenderer;
class PianoKeyboard;

/** The plug-in window: the layout drawn by the renderer at its design size and scaled to the
    window, with the on-screen keyboard, the version label and the test-tone glow on top. Every
    32 ms or so, on the display's frames, it polls the processor and brings the controls up to
    date; controls write to the processor through the callbacks wireControls installs. */
class PluginEditor : public juce::AudioProcessorEditor,
                     public PluginProcessor::KeyStateListener,
                     public PluginProcessor::MidiLearnListener
{
public:
    explicit PluginEditor (PluginProcessor&);
    ~PluginEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Brings the window up to date with the processor: the frame clock calls it. */
    void poll();

    /** Stops the frame clock and the keyboard's polls, for a caller that calls poll() on a
        clock of its own. */
    void stopFrameClock();

    /** Audio thread: does nothing; the next poll shows the new key map. */
    void keyStatesChanged() override;

    /** The learn state is read whenever the MIDI-learn menu opens instead. */
    void midiLearnCompleted (int) override {}

    /** Shows only the speed button of that index (0 = whole … 5 = 32nd) as on. */
    void selectSpeedButton (int index);

    /** Shows only the unit button of that index (0 = straight, 1 = dotted, 2 = triplet) as on. */
    void selectUnitButton (int index);

    /** Writes the transpose value into the value box, with a "+" for positive values. */
    void refreshTransposeText();

    /** The MIDI-learn menu under the transpose value. */
    void showMidiLearnMenu (FigmaElement& value);

    /** The scale menu of the on-screen keyboard, at a screen position. */
    void showScaleMenu (juce::Point<int> screenPosition);

    class GlowComponent;

    FigmaRenderer* getRenderer() const noexcept { return renderer.get(); }
    PianoKeyboard* getKeyboard() const noexcept { return keyboard.get(); }
    GlowComponent* getGlow() const noexcept { return glow.get(); }
    juce::Label* getVersionLabel() const noexcept { return versionLabel.get(); }
    DropdownMenu* getOpenMenu() const noexcept;

    /** Milliseconds for what the window shows on its own time (the glow's fade, the version
        label); the framework's high-resolution counter unless replaced. */
    std::function<double()> now = [] { return juce::Time::getMillisecondCounterHiRes(); };

    /** The poll's nominal interval, twice the keyboard's animation tick: what fades and shows
        on the window keeps time in these, however the display's frames fall. */
    static constexpr int pollIntervalMs = 32;

    static constexpr int designWidth = 800, designHeight = 414;
    static constexpr int minWidth = 600, minHeight = 310, maxWidth = 1200, maxHeight = 621;

private:
    void wireControls();
    void wireTitle();
    void wireTestTone();
    void wireToggles();
    void wireRadioGroups();
    void wireTranspose();
    void wireWheels();
    void wireKeyboard();
    void refreshKeyboard();
    void placeWalkIndicators();
    void updateWheels();

    /** Centres the processor's pitch wheel if the on-screen wheel set it; tells whether it did. */
    bool springPitchWheelBack();
    void updateToggles();
    /** Fades the glow by the polls' intervals that passed, or flashes it on a new note. */
    void updateGlow (double intervalsPassed);
    void updateVersionLabel (double pollMs);

    /** Opens a menu made with new over the window, at the window's scale, as the open menu. */
    void showMenu (DropdownMenu& menu, juce::Point<int> screenPosition, const std::vector<MenuItem>& items);

    juce::ComponentBoundsConstrainer constrainer;
    PluginProcessor* pluginProcessor;
    std::unique_ptr<FigmaRenderer> renderer;
    std::unique_ptr<PianoKeyboard> keyboard;
    // The user's changes to the integer parameters, as gestures for the host.
    ParameterGesture transposeEdits, speedEdits, unitEdits;
    int transposeDragStartY = 0;
    int transposeDragStartValue = 0;
    bool transposeDragging = false;
    std::array<FigmaElement*, 6> speedButtons {};
    std::array<FigmaElement*, 3> unitButtons {};
    FigmaElement* walkDownIndicator = nullptr;
    FigmaElement* walkUpIndicator = nullptr;
    bool speedDragActive = false;
    bool unitDragActive = false;
    // What the controls show. The toggles' caches start from the state the toggles are wired
    // with, not from false: a toggle wired on and switched off before the first tick would
    // otherwise match a false cache and stay on.
    int lastSpeedIndex = -1;
    int lastUnitIndex = -1;
    bool lastAutoWalk = false;
    bool lastModWheelToVel = false;
    bool lastLeadMode = false;
    bool lastSynthEnabled = false;
    int lastGlowNote = -1;
    float glowLevel = 0.0f;
    std::unique_ptr<GlowComponent> glow;
    double versionLabelShownAtMs = -1.0; ///< when the title was clicked; negative while hidden
    double lastPollMs = -1.0;
    std::unique_ptr<juce::Label> versionLabel;
    bool sizeTrackingEnabled = false;

    juce::Component::SafePointer<DropdownMenu> openMenu;
    std::unique_ptr<FrameClock> frameClock;
    int animationTicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
