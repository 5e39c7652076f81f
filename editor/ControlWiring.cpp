/*
 * Connects the editor's drawn elements, looked up by name through the renderer, to the processor
 * and its parameters. Each wire step finds its elements, skips any the design lacks, seeds their
 * shown state from the processor and installs mouse or click callbacks that write back. Radio
 * groups and the transpose drag bracket their writes with the ParameterGesture's press and
 * release, so one press-drag-release reaches the host as one gesture. wireControls runs the steps
 * in a fixed order and ends by hiding both walk indicators. The on-screen keyboard replaces its
 * placeholder element, which is then hidden.
 */
#include "editor/PluginEditor.h"

#include "ui/JuceCompat.h"
#include "editor/ControlNames.h"
#include "editor/GlowComponent.h"
#include "editor/ParameterGesture.h"
#include "editor/widgets/KeyList.h"
#include "editor/widgets/PianoKeyboard.h"
#include "processor/ProcessorParameters.h"
#include "ui/FigmaRenderer.h"

namespace
{
// Vertical drag distance, in mouse coordinates, per transpose step; the larger value applies while
// Shift is held, for finer control.
constexpr int transposeUnitsPerStep = 10;
constexpr int transposeUnitsPerStepFine = 40;
const juce::Colour versionColour (0xfff1ffcc);

/** The group's button under a screen position, or -1. */
template <size_t N>
int radioIndexAt (const std::array<FigmaElement*, N>& buttons, juce::Point<int> screenPosition)
{
    // Null slots are skipped, and if buttons overlap, the lowest index containing the point wins.
    for (size_t i = 0; i < N; ++i)
        if (buttons[i] != nullptr && buttons[i]->getScreenBounds().contains (screenPosition))
            return (int) i;

    return -1;
}

/** A radio group over an integer parameter: a press selects its button (and switches the auto
    walk on), a drag slides the choice over the buttons it crosses, a release shows the value.
    What one press changes is one gesture for the host. */
template <size_t N>
void wireRadioGroup (FigmaRenderer& renderer, PluginProcessor& processor, const char* const (&names)[N],
                     std::array<FigmaElement*, N>& buttons, ParameterGesture& parameter, int fallback,
                     bool& dragActive, FigmaElement* autoWalk, std::function<void (int)> select)
{
    // Cleared first so a name the renderer cannot find leaves a null slot, which radioIndexAt and
    // every caller of buttons must tolerate.
    buttons.fill (nullptr);

    for (size_t i = 0; i < N; ++i)
    {
        auto* button = renderer.findElement (names[i]);
        buttons[i] = button;

        if (button == nullptr)
            continue;

        button->hoverPartner = autoWalk;
        const auto index = (int) i;

        // A press turns auto walk on, opens the gesture and arms the group's shared drag flag, so
        // the drag and release handlers below know a gesture is open.
        button->onMouseDown = [&processor, &parameter, index, &dragActive, select] (FigmaElement*, const juce::MouseEvent&)
        {
            processor.autoWalkEnabled.setByUser (true);
            parameter.press();
            parameter.write (index);
            select (index);
            dragActive = true;
        };

        // Drag events keep going to the pressed button, so the pointer is hit-tested in screen
        // coordinates against every button in the group. Over a gap, or over the current choice,
        // nothing is written. Example: press button 0, drag across button 2, and 2 is written
        // once; drifting back into a gap leaves 2.
        button->onMouseDrag = [&buttons, &parameter, fallback, &dragActive, select] (FigmaElement*, const juce::MouseEvent& e)
        {
            if (! dragActive)
                return;

            const auto chosen = radioIndexAt (buttons, e.getScreenPosition());

            if (chosen < 0 || chosen == parameter.read (fallback))
                return;

            parameter.write (chosen);
            select (chosen);
        };

        // The release redraws from what the parameter now reads rather than from the last index,
        // so the buttons show the value actually held.
        button->onMouseUp = [&parameter, fallback, &dragActive, select] (FigmaElement*, const juce::MouseEvent&)
        {
            dragActive = false;
            parameter.release();
            select (parameter.read (fallback));
        };
    }

    // The initial highlight comes from the parameter, read with the group's default as its
    // fallback, so the buttons match the stored value when the editor opens.
    select (parameter.read (fallback));
}
} // namespace

// Wires every control once. The radio groups, the velocity toggle and the toggles each look up
// "auto_walk" on their own, so their order here does not matter to that link.
void PluginEditor::wireControls()
{
    wireTitle();
    wireTestTone();
    wireToggles();
    wireRadioGroups();

    if (auto* velocity = renderer->findElement ("mw_to_vel"))
    {
        velocity->hoverPartner = renderer->findElement ("auto_walk");
        // Both the element and lastModWheelToVel start from the processor's value. The click
        // handler forwards whatever toggleState the element holds when onClick runs, and turns
        // auto walk on like a radio press.
        velocity->toggleState = lastModWheelToVel = pluginProcessor->modWheelToVel;
        velocity->updateFrame();
        velocity->onClick = [this] (FigmaElement* e, float)
        {
            pluginProcessor->autoWalkEnabled.setByUser (true);
            pluginProcessor->modWheelToVel.setByUser (e->toggleState);
        };
    }

    wireTranspose();
    wireWheels();
    wireKeyboard();

    walkDownIndicator = renderer->findElement ("walk_down");
    walkUpIndicator = renderer->findElement ("walk_up");

    for (auto* indicator : { walkDownIndicator, walkUpIndicator })
        if (indicator != nullptr)
            indicator->setVisible (false);
}

// Puts a version label beside the title. It starts transparent, and a press on the title makes it
// opaque and stamps versionLabelShownAtMs with now().
void PluginEditor::wireTitle()
{
    auto* title = renderer->findElement ("title");

    if (title == nullptr)
        return;

    const auto area = title->layoutBounds;
    versionLabel = std::make_unique<juce::Label>();
    versionLabel->setText ("v" JucePlugin_VersionString, juce::dontSendNotification);
    versionLabel->setFont (compat::makeFontOfHeight (renderer->getTypeface ("DM Sans", 400), 14.0f));
    versionLabel->setColour (juce::Label::textColourId, versionColour);
    versionLabel->setJustificationType (juce::Justification::bottomLeft);
    // Placed 4 pixels right of the title and bottom-aligned with it. Example: layoutBounds with
    // right 200 and bottom 50 give the label (204, 32, 60, 18).
    versionLabel->setBounds (area.getRight() + 4, area.getBottom() - 18, 60, 18);
    versionLabel->setAlpha (0.0f);

    if (auto* parent = title->getParentComponent())
        parent->addAndMakeVisible (*versionLabel);

    // The title takes clicks itself but not for its children, so a press anywhere on it reaches
    // this handler.
    title->setInterceptsMouseClicks (true, false);
    title->onMouseDown = [this] (FigmaElement*, const juce::MouseEvent&)
    {
        versionLabel->setAlpha (1.0f);
        versionLabelShownAtMs = now();
    };
}

void PluginEditor::wireTestTone()
{
    auto* button = renderer->findElement ("test_tone");

    if (button == nullptr)
        return;

    // An Audio Unit MIDI effect has no audio output for the tone to go to.
    if (pluginProcessor->wrapperType == juce::AudioProcessor::wrapperType_AudioUnit && pluginProcessor->isMidiEffect())
    {
        button->setVisible (false);
        return;
    }

    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button->toggleState = lastSynthEnabled = pluginProcessor->synthEnabled;
    button->updateFrame();
    button->onClick = [this] (FigmaElement* e, float)
    {
        auto& p = *pluginProcessor;
        // Every click sets the flag, marks it as explicitly chosen, and writes the settings and
        // saves them immediately.
        p.synthEnabled = e->toggleState;
        p.synthEnabledExplicit = true;
        p.settings.setSynthEnabled (e->toggleState);
        p.settings.save();
    };

    // The glow exists only when the button exists and was not hidden above.
    glow = std::make_unique<GlowComponent> (*button);
}

void PluginEditor::wireToggles()
{
    if (auto* lead = renderer->findElement ("synth_lead_mode"))
    {
        // The shown state is derived from releaseMode being 0, but a click writes leadMode.
        lead->toggleState = lastLeadMode = pluginProcessor->releaseMode == 0;
        lead->updateFrame();
        lead->onClick = [this] (FigmaElement* e, float) { pluginProcessor->leadMode.setByUser (e->toggleState); };
    }

    if (auto* autoWalk = renderer->findElement ("auto_walk"))
    {
        autoWalk->toggleState = pluginProcessor->autoWalkEnabled;
        autoWalk->updateFrame();
        autoWalk->onClick = [this] (FigmaElement* e, float) { pluginProcessor->autoWalkEnabled.setByUser (e->toggleState); };
    }
}

void PluginEditor::wireRadioGroups()
{
    auto* autoWalk = renderer->findElement ("auto_walk");

    // Each group has its own button array, gesture and drag flag; both share the auto-walk hover
    // partner.
    wireRadioGroup (*renderer, *pluginProcessor, controlnames::speeds, speedButtons, speedEdits, parameters::speedDefault,
                    speedDragActive, autoWalk, [this] (int i) { selectSpeedButton (i); });
    wireRadioGroup (*renderer, *pluginProcessor, controlnames::units, unitButtons, unitEdits, parameters::unitDefault,
                    unitDragActive, autoWalk, [this] (int i) { selectUnitButton (i); });
}

void PluginEditor::wireTranspose()
{
    auto* panel = renderer->findElement ("transpose");

    // Every transpose change goes through this lambda, so the displayed text is refreshed after
    // each write.
    const auto setTranspose = [this] (int value)
    {
        transposeEdits.write (value);
        refreshTransposeText();
    };

    if (auto* value = renderer->findElement ("transpose_slider"))
    {
        value->setInterceptsMouseClicks (true, false);
        value->hoverPartner = panel;
        value->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        refreshTransposeText();

        // A right press opens the MIDI-learn menu, and Ctrl resets to 0 with a single write
        // outside any press/release pair. A plain press records the start point and value and
        // opens the gesture that the drag and release handlers rely on.
        value->onMouseDown = [this, setTranspose] (FigmaElement* e, const juce::MouseEvent& event)
        {
            if (event.mods.isRightButtonDown())
                showMidiLearnMenu (*e);
            else if (event.mods.isCtrlDown())
                setTranspose (0);
            else
            {
                transposeDragging = true;
                transposeDragStartY = event.y;
                transposeDragStartValue = transposeEdits.read (parameters::transposeDefault);
                transposeEdits.press();
            }
        };

        // One step per 10 units dragged upward, per 40 with Shift, counted from the press.
        value->onMouseDrag = [this, setTranspose] (FigmaElement*, const juce::MouseEvent& event)
        {
            if (! transposeDragging)
                return;

            const auto step = event.mods.isShiftDown() ? transposeUnitsPerStepFine : transposeUnitsPerStep;
            // Integer division truncates toward zero, and dragging down gives negative steps.
            // Example: start y 100, now y 65, gives 35 / 10 = 3 steps up, or 35 / 40 = 0 with
            // Shift. The sum is then clamped to the parameter's range.
            const auto steps = (transposeDragStartY - event.y) / step;
            setTranspose (juce::jlimit (parameters::transposeMin, parameters::transposeMax, transposeDragStartValue + steps));
        };

        value->onMouseUp = [this] (FigmaElement*, const juce::MouseEvent&)
        {
            transposeDragging = false;
            transposeEdits.release();
        };
        value->onDoubleClick = [setTranspose] (FigmaElement*, const juce::MouseEvent&) { setTranspose (0); };
    }

    for (const auto& [name, delta] : { std::pair { "transpose_inc", 1 }, std::pair { "transpose_dec", -1 } })
    {
        if (auto* button = renderer->findElement (name))
        {
            // The increment and decrement buttons only nudge by one from the current value; they
            // open no gesture of their own.
            button->momentary = true;
            button->hoverPartner = panel;
            button->onClick = [this, setTranspose, delta = delta] (FigmaElement*, float)
            {
                // At a limit nothing is written, so the host hears of no change.
                setTranspose (transposeEdits.read (parameters::transposeDefault) + delta);
            };
        }
    }
}

void PluginEditor::wireWheels()
{
    if (auto* mod = renderer->findSlider ("modwheel"))
    {
        // The slider value is scaled to the 7-bit MIDI range, rounded and clamped, so 1.0 gives
        // 127.
        mod->onValueChange = [this, mod]
        { pluginProcessor->modWheelValue = juce::jlimit (0, 127, juce::roundToInt (mod->getValue() * 127.0)); };
    }

    if (auto* pitch = renderer->findSlider ("pitchwheel"))
    {
        pitch->onValueChange = [this, pitch]
        {
            // The editor flag is set before the value, with the value clamped to the 14-bit range
            // 0 to 16383.
            pluginProcessor->pitchWheelFromEditor = true;
            pluginProcessor->pitchWheelValue = juce::jlimit (0, 16383, juce::roundToInt (pitch->getValue() * 16383.0));
        };
    }
}

// Builds the piano keyboard from the placeholder element's key layout, adds it to the root at
// bounds derived from that element, and hides the placeholder. The key range is read through an
// atomic load from keySnapRange and written back when the user changes it.
void PluginEditor::wireKeyboard()
{
    auto* element = renderer->findElement ("keyboard");

    if (element == nullptr)
        return;

    auto& p = *pluginProcessor;
    keyboard = std::make_unique<PianoKeyboard>();
    keyboard->setKeys (keylist::keysFromLayout (*element));
    keyboard->loadSprites (*renderer);
    keyboard->keysTop = keylist::topMargin;
    keyboard->repaint();
    keyboard->rangeSource = [&p]
    {
        const auto range = p.keySnapRange.load();
        return std::make_pair (range.start, range.end);
    };
    keyboard->followRange();
    keyboard->setPitchClassStates (p.getKeyStates());

    keyboard->onRangeChanged = [&p] (int start, int end)
    {
        p.keySnapRange = KeyRange { start, end };
    };

    keyboard->onNoteDown = [&p] (int note, float velocity, bool shiftHeld)
    {
        // Each note press resets the latch from Shift; only onAllNotesUp clears it.
        p.keyboardLatch = shiftHeld;
        p.onScreenKeys.press (note, velocity);
    };

    keyboard->onNoteUp = [&p] (int note) { p.onScreenKeys.release (note); };

    keyboard->onAllNotesUp = [&p] { p.keyboardLatch = false; };
    keyboard->onContextMenu = [this] (juce::Point<int> at) { showScaleMenu (at); };

    // While the keyboard animates, every other of its ticks polls, so that the poll's repaints
    // go out in the same frames as the animation's.
    keyboard->onAnimationTick = [this] {
        if (++animationTicks % 2 == 0)
            poll();
    };

    keyboard->setBounds (keylist::viewBoundsAround (*element));
    renderer->root.addAndMakeVisible (*keyboard);

    // Keeps the mod wheel in front wherever the two overlap.
    if (auto* modWheel = renderer->findElement ("modwheel"))
        keyboard->toBehind (modWheel);

    element->setVisible (false);
}
