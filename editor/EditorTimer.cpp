/*
 * Mirrors the processor's state into the rendered layout on each poll: the keyboard, the walk
 * indicators, the wheel sliders, the toggle buttons, the transpose text, the test-tone glow and
 * the version label's timeout. Each updater compares against cached last* values, so elements are
 * touched and repainted only when something changes. poll measures the real time since the
 * previous poll in units of pollIntervalMs, so the glow fades with time rather than with the
 * number of polls. Before a renderer exists, poll only enables size tracking.
 */
#include "editor/PluginEditor.h"

#include "editor/ControlNames.h"
#include "editor/GlowComponent.h"
#include "editor/IntParameter.h"
#include "editor/widgets/PianoKeyboard.h"
#include "processor/ProcessorParameters.h"
#include "ui/FigmaRenderer.h"

#include <cmath>

namespace
{
// After n intervals the glow is the starting level times 0.85ⁿ.
constexpr float glowDecay = 0.85f; // per poll interval
constexpr double versionLabelShownMs = 30.0 * PluginEditor::pollIntervalMs; // about a second
// From 0.85 the glow drops below this after about 28 intervals and is then cut to zero.
constexpr float glowFloor = 0.01f;
constexpr int indicatorGap = 3;
constexpr float flashToOverlayAlpha = 0.33f;
const juce::Colour indicatorOverlay (0xfff1ffcc);

// The 14-bit pitch wheel's centre, 8192, scaled the same way as the MIDI value below.
constexpr double pitchWheelCentre = 8192.0 / 16383.0;

template <size_t N>
void selectRadio (const FigmaRenderer& renderer, const char* const (&names)[N], int index)
{
    // Exactly the button at index is turned on and the rest off; an out-of-range index leaves all
    // off. Names with no element are skipped.
    for (int i = 0; i < (int) N; ++i)
    {
        if (auto* button = renderer.findElement (names[i]))
        {
            button->toggleState = i == index;
            button->updateFrame();
        }
    }
}

void showToggle (const FigmaRenderer& renderer, const char* name, bool on)
{
    if (auto* element = renderer.findElement (name))
    {
        element->toggleState = on;
        element->updateFrame();
    }
}

juce::Colour overlayFor (float flash)
{
    // A full flash gives a tint at alpha 0.33; no flash gives a fully transparent colour.
    return flash > 0.0f ? indicatorOverlay.withAlpha (flash * flashToOverlayAlpha) : juce::Colour (0x00000000);
}
} // namespace

void PluginEditor::selectSpeedButton (int index)
{
    if (renderer != nullptr)
        selectRadio (*renderer, controlnames::speeds, index);
}

void PluginEditor::selectUnitButton (int index)
{
    if (renderer != nullptr)
        selectRadio (*renderer, controlnames::units, index);
}

void PluginEditor::refreshTransposeText()
{
    const auto v = intparam::read (pluginProcessor->transposeParam, parameters::transposeDefault);
    // Positive values get an explicit plus: 3 gives "+3", −2 gives "-2", and 0 gives "0".
    const auto text = v > 0 ? "+" + juce::String (v) : juce::String (v);
    auto* value = renderer != nullptr ? renderer->findElement ("transpose_slider") : nullptr;

    if (value != nullptr && value->textContent != text)
    {
        value->textContent = text;
        value->repaint();
    }
}

void PluginEditor::poll()
{
    // From the first tick on, sizes come from the user and are remembered.
    sizeTrackingEnabled = true;

    if (renderer == nullptr)
        return;

    // Polls fall on the display's frames, so their spacing depends on its rate.
    const auto pollMs = now();
    // The first poll counts as one interval, and a clock that goes backwards counts as none. A gap
    // of twice the interval gives 2.0.
    const auto intervalsPassed = lastPollMs < 0.0 ? 1.0 : juce::jmax (0.0, (pollMs - lastPollMs) / pollIntervalMs);
    lastPollMs = pollMs;

    if (keyboard != nullptr)
    {
        refreshKeyboard();
        keyboard->setCursorNote (pluginProcessor->lastOutput);
        placeWalkIndicators();
    }

    updateWheels();
    updateToggles();
    updateGlow (intervalsPassed);
    updateVersionLabel (pollMs);
}

void PluginEditor::updateVersionLabel (double pollMs)
{
    // Shown at once on a click and gone at once, not faded.
    if (versionLabel != nullptr && versionLabelShownAtMs >= 0.0 && pollMs - versionLabelShownAtMs >= versionLabelShownMs)
    {
        // The label is hidden through its alpha; -1 marks that no label is being timed.
        versionLabel->setAlpha (0.0f);
        versionLabelShownAtMs = -1.0;
    }
}

void PluginEditor::placeWalkIndicators()
{
    if (walkDownIndicator == nullptr || walkUpIndicator == nullptr)
        return;

    const auto* anchor = keyboard->showsAnchor() ? keyboard->findKey (keyboard->anchorNote) : nullptr;
    // The anchor key's centre in the keyboard's parent coordinates; -1 marks that no anchor is
    // shown.
    const auto u = anchor != nullptr ? (float) keyboard->getX() + anchor->centreX() : -1.0f;

    if (u < 0.0f)
    {
        walkDownIndicator->setVisible (false);
        walkUpIndicator->setVisible (false);
        return;
    }

    bool overlayChanged = false;

    const auto place = [&overlayChanged] (FigmaElement& indicator, int x, float flash)
    {
        const auto& own = indicator.layoutBounds;
        indicator.setBounds (x, own.getY(), own.getWidth(), own.getHeight());
        const auto overlay = overlayFor (flash);
        overlayChanged = overlayChanged || overlay != indicator.overlayColour;
        indicator.overlayColour = overlay;
        indicator.setVisible (true);
    };

    // The down indicator ends indicatorGap pixels left of the anchor centre, and the up indicator
    // starts the same distance to the right. With u = 200.4 and a width of 10, down x = 197 − 10 =
    // 187 and up x = 203.
    place (*walkDownIndicator, juce::roundToInt (u - (float) indicatorGap) - walkDownIndicator->layoutBounds.getWidth(),
           keyboard->getDownFlash());
    place (*walkUpIndicator, juce::roundToInt (u + (float) indicatorGap), keyboard->getUpFlash());

    // Also repaints the step where a flash has just run out, so no faint tint stays behind.
    if (overlayChanged)
    {
        walkDownIndicator->repaint();
        walkUpIndicator->repaint();
    }
}

void PluginEditor::updateWheels()
{
    auto& p = *pluginProcessor;

    // A slider being dragged is not overwritten. The mod wheel's 0 … 127 maps to 0 … 1.
    if (auto* mod = renderer->findSlider ("modwheel"); mod != nullptr && ! mod->isMouseButtonDown())
        mod->setValue (p.modWheelValue / 127.0, juce::dontSendNotification);

    // The on-screen wheel springs back once it is let go; otherwise it shows what MIDI sets.
    if (auto* pitch = renderer->findSlider ("pitchwheel"); pitch != nullptr && ! pitch->isMouseButtonDown())
        pitch->setValue (springPitchWheelBack() ? pitchWheelCentre : p.pitchWheelValue / 16383.0, juce::dontSendNotification);
}

bool PluginEditor::springPitchWheelBack()
{
    auto& p = *pluginProcessor;

    // Only a wheel moved from the editor springs back. The flag is cleared, so this reports true
    // once for each such move.
    if (! p.pitchWheelFromEditor)
        return false;

    p.pitchWheelValue = 8192;
    p.pitchWheelFromEditor = false;
    return true;
}

void PluginEditor::updateToggles()
{
    auto& p = *pluginProcessor;
    const auto speed = intparam::read (p.autoWalkSpeedParam, parameters::speedDefault);
    const auto unit = intparam::read (p.autoWalkUnitParam, parameters::unitDefault);
    const bool walk = p.autoWalkEnabled;

    // The speed, unit and walk controls refresh together when any one of them changes.
    if (speed != lastSpeedIndex || unit != lastUnitIndex || walk != lastAutoWalk)
    {
        lastSpeedIndex = speed;
        lastUnitIndex = unit;
        lastAutoWalk = walk;
        selectSpeedButton (speed);
        selectUnitButton (unit);
        showToggle (*renderer, "auto_walk", walk);
    }

    if (const bool velocity = p.modWheelToVel; velocity != lastModWheelToVel)
    {
        lastModWheelToVel = velocity;
        showToggle (*renderer, "mw_to_vel", velocity);
    }

    refreshTransposeText();

    if (const bool synth = p.synthEnabled; synth != lastSynthEnabled)
    {
        lastSynthEnabled = synth;
        showToggle (*renderer, "test_tone", synth);
    }

    if (const bool lead = p.releaseMode == 0; lead != lastLeadMode)
    {
        lastLeadMode = lead;
        showToggle (*renderer, "synth_lead_mode", lead);
    }
}

void PluginEditor::updateGlow (double intervalsPassed)
{
    if (glow == nullptr)
        return;

    auto& p = *pluginProcessor;

    if (p.synthEnabled)
    {
        // Every new output note flashes the glow, shown after one interval's fade; it then fades
        // by 15 % an interval.
        const int note = p.displayNote;
        // A new note sets the level to 0.85 instead of 1. The same note keeps decaying: after two
        // intervals, 0.85 × 0.85² ≈ 0.61.
        glowLevel = note >= 0 && note != lastGlowNote ? glowDecay : glowLevel * std::pow (glowDecay, (float) intervalsPassed);
        lastGlowNote = note;

        if (glowLevel < glowFloor)
            glowLevel = 0.0f;
    }
    else
    {
        // Clearing the last note lets the first note after the synth is re-enabled flash, even if
        // it repeats the previous one.
        lastGlowNote = -1;
        glowLevel = 0.0f;
    }

    glow->setLevel (glowLevel);
}
