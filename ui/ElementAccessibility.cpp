/*
 * Decides how each layout element presents itself to assistive technology and builds the handler
 * that says so. kindOf sorts the element by whether it takes clicks, its frame count and its
 * attached callbacks. That kind then fixes the role, the press and toggle actions and the value
 * interface once, in the handler's constructor. Title and checked state are read from the element
 * on every query, so they follow later changes. The handler, its actions and its interfaces all
 * hold references to the element and rely on it living as long as they do.
 */
#include "ui/ElementAccessibility.h"

#include "ui/FigmaElement.h"
#include "ui/SyntheticMouse.h"

namespace
{
enum class Kind
{
    ignored,
    button,
    toggle,
    slider
};

bool hasCallbacks (const FigmaElement& element)
{
    return element.onClick || element.onMouseDown || element.onMouseUp || element.onMouseDrag || element.onDoubleClick;
}

Kind kindOf (const FigmaElement& element)
{
    bool takesClicks = false, childrenTakeClicks = false;
    element.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);

    // Plain art passes clicks on, and an element holding a widget lets the widget speak.
    if (! takesClicks)
        return Kind::ignored;

    // Checked first; at 128 or more frames it cannot collide with the small counts tested below.
    if (element.isContinuous())
        return Kind::slider;

    // A toggle count wins over callbacks: a two-frame element with onClick is announced as a
    // toggle, not a button.
    if (element.numFrames == 2 || element.numFrames == 4 || element.numFrames == 6)
        return Kind::toggle;

    // Any other count, such as 1 or 5 frames, becomes a button only when a callback is attached.
    if (element.numFrames == 3 || hasCallbacks (element))
        return Kind::button;

    return Kind::ignored;
}

juce::AccessibilityRole roleOf (Kind kind)
{
    switch (kind)
    {
        case Kind::button: return juce::AccessibilityRole::button;
        case Kind::toggle: return juce::AccessibilityRole::toggleButton;
        case Kind::slider: return juce::AccessibilityRole::slider;
        case Kind::ignored: break;
    }

    return juce::AccessibilityRole::ignored;
}

/** The frame of a continuous element as a value 0 … 1, settable like a drag. */
class ContinuousValue : public juce::AccessibilityRangedNumericValueInterface
{
public:
    explicit ContinuousValue (FigmaElement& e) : element (e) {}

    bool isReadOnly() const override { return false; }
    // Only slider-kind elements get this interface, and they have at least 128 frames, so the
    // divisor is never zero. For example, with 128 frames, frame 32 reads as 32 / 127, about
    // 0.252, and each step is 1 / 127.
    double getCurrentValue() const override { return (double) element.currentFrame / (double) (element.numFrames - 1); }
    // Goes through the same path as a drag, which clamps, rounds to a frame, notifies and calls
    // onClick.
    void setValue (double newValue) override { element.setContinuousValue ((float) newValue); }
    AccessibleValueRange getRange() const override { return { { 0.0, 1.0 }, 1.0 / (double) (element.numFrames - 1) }; }

private:
    FigmaElement& element;
};

/** The text a button shows when the program writes it (the transpose value). */
class ShownText : public juce::AccessibilityTextValueInterface
{
public:
    explicit ShownText (FigmaElement& e) : element (e) {}

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return element.textContent; }
    // The text is read-only, so writes are dropped.
    void setValueAsString (const juce::String&) override {}

private:
    FigmaElement& element;
};

juce::AccessibilityActions actionsFor (FigmaElement& element, Kind kind)
{
    juce::AccessibilityActions actions;

    // Press and toggle both run clickComponent on the element, so the two actions do the same
    // thing for a toggle.
    if (kind == Kind::button || kind == Kind::toggle)
        actions.addAction (juce::AccessibilityActionType::press, [&element] { clickComponent (element); });

    if (kind == Kind::toggle)
        actions.addAction (juce::AccessibilityActionType::toggle, [&element] { clickComponent (element); });

    return actions;
}

juce::AccessibilityHandler::Interfaces interfacesFor (FigmaElement& element, Kind kind)
{
    if (kind == Kind::slider)
        return { std::make_unique<ContinuousValue> (element) };

    // Only buttons whose text the program writes expose a text value; static labels are reported
    // only through the title.
    if (kind == Kind::button && element.dynamicText)
        return { std::make_unique<ShownText> (element) };

    return {};
}

class ElementHandler : public juce::AccessibilityHandler
{
public:
    ElementHandler (FigmaElement& e, Kind k)
        : AccessibilityHandler (e, roleOf (k), actionsFor (e, k), interfacesFor (e, k)),
          element (e),
          kind (k)
    {
    }

    juce::String getTitle() const override
    {
        // An element with no layout name is titled by its text, which may also be empty.
        return element.name.isNotEmpty() ? readableName (element.name) : element.textContent;
    }

    juce::AccessibleState getCurrentState() const override
    {
        auto state = AccessibilityHandler::getCurrentState();

        if (kind != Kind::toggle)
            return state;

        // Every toggle is reported as checkable, and as checked only while toggleState is set.
        state = state.withCheckable();
        return element.toggleState ? state.withChecked() : state;
    }

private:
    FigmaElement& element;
    Kind kind;
};
} // namespace

juce::String readableName (const juce::String& layoutName)
{
    // Empty tokens are removed, so leading, trailing or doubled underscores add no spaces:
    // "_low__cut" becomes "Low cut". Only the first letter of the first word is raised, and the
    // rest keep their case. An empty name, or one made only of underscores, gives an empty string.
    auto words = juce::StringArray::fromTokens (layoutName, "_", "");
    words.removeEmptyStrings();

    if (words.isEmpty())
        return {};

    words.set (0, words[0].substring (0, 1).toUpperCase() + words[0].substring (1));
    return words.joinIntoString (" ");
}

std::unique_ptr<juce::AccessibilityHandler> createElementAccessibilityHandler (FigmaElement& element)
{
    // The kind is worked out once, when the handler is created, so the role does not follow later
    // changes to frames or click interception.
    return std::make_unique<ElementHandler> (element, kindOf (element));
}
