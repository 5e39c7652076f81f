#include "editor/PluginEditor.h"

#include "editor/DropdownMenu.h"
#include "editor/GlowComponent.h"
#include "editor/widgets/FilmstripSliderFactory.h"
#include "editor/widgets/PianoKeyboard.h"
#include "ui/FigmaRenderer.h"
#include "ui/FrameClock.h"
#include "ui/MenuTheme.h"

namespace
{
const juce::Colour windowBackground (0xff1a1a2e);

// The shared menu theme holds typefaces, which must go before the framework shuts down.
int openEditors = 0;
} // namespace

PluginEditor::PluginEditor (PluginProcessor& p)
    : AudioProcessorEditor (p),
      pluginProcessor (&p),
      transposeEdits (p.transposeParam),
      speedEdits (p.autoWalkSpeedParam),
      unitEdits (p.autoWalkUnitParam)
{
    ++openEditors;
    p.keyStateListeners.add (this);
    p.midiLearnListeners.add (this);

    constrainer.setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    constrainer.setFixedAspectRatio ((double) designWidth / (double) designHeight);
    setResizable (true, true);
    setConstrainer (&constrainer);

    // A damaged settings file must not give a window without size (and a zero scale).
    const auto width = juce::jlimit (minWidth, maxWidth, p.settings.getWindowWidth());
    setSize (width, juce::roundToInt ((float) width * ((float) designHeight / (float) designWidth)));

    renderer = std::make_unique<FigmaRenderer>();
    addWheelSliders (*renderer);

    if (renderer->loadLayout())
    {
        addAndMakeVisible (renderer->root);
        wireControls();
        resized();
    }

    // The keyboard's animation polls while it runs (see wireKeyboard).
    frameClock = std::make_unique<FrameClock> (*this, pollIntervalMs, [this] {
        if (keyboard == nullptr || ! keyboard->isAnimating())
            poll();
    });
    frameClock->start();
}

PluginEditor::~PluginEditor()
{
    frameClock.reset();
    pluginProcessor->settings.save();

    pluginProcessor->keyStateListeners.remove (this);
    pluginProcessor->midiLearnListeners.remove (this);

    // Notes held with the mouse or latched with Shift end as a release would end them; nothing
    // would ever send their note-offs once the window is gone.
    if (keyboard != nullptr)
        keyboard->releaseHeldNotes();

    // Nor would the poll ever spring back a pitch wheel still held on screen.
    springPitchWheelBack();

    // A menu still open must not report to an editor that is gone.
    if (auto* menu = openMenu.getComponent())
    {
        menu->close();
        delete menu;
    }

    versionLabel.reset();
    glow.reset();
    keyboard.reset();
    renderer.reset();

    if (--openEditors == 0)
        getMenuTheme().releaseTypefaces();
}

DropdownMenu* PluginEditor::getOpenMenu() const noexcept
{
    return openMenu.getComponent();
}

void PluginEditor::showMenu (DropdownMenu& menu, juce::Point<int> screenPosition, const std::vector<MenuItem>& items)
{
    openMenu = &menu;
    const auto scale = (float) getWidth() / (float) renderer->designWidth;
    menu.show (screenPosition, items, scale, this);
}

void PluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (windowBackground);
}

void PluginEditor::resized()
{
    if (renderer != nullptr)
    {
        const auto scale = (float) getWidth() / (float) renderer->designWidth;
        renderer->root.setTransform (juce::AffineTransform::scale (scale));
        renderer->root.setBounds (0, 0, renderer->designWidth, renderer->designHeight);
    }

    // The size given at construction is not a choice of the user's.
    if (sizeTrackingEnabled)
        pluginProcessor->settings.setWindowWidth (getWidth());
}

void PluginEditor::stopFrameClock()
{
    frameClock.reset();

    if (keyboard != nullptr)
        keyboard->onAnimationTick = nullptr;
}

void PluginEditor::keyStatesChanged()
{
    // Called on the audio thread. The poll reads the key map every time, so the change shows
    // at the next one; posting a message from here would lock and allocate in the message queue.
}

void PluginEditor::refreshKeyboard()
{
    if (keyboard == nullptr)
        return;

    // A restored state (preset, undo, session) may have moved the range under the window.
    keyboard->followRange();
    keyboard->setPitchClassStates (pluginProcessor->getKeyStates());
    keyboard->updateFromProcessor (pluginProcessor->getPressedNotes(), pluginProcessor->anchorKey,
                                   pluginProcessor->stepKey, pluginProcessor->stepOffset);
}
