/*
 * Opens a hosted plug-in's editor as a desktop window and drives it by points on the design canvas
 * of the layout JSON document. The document is parsed once and shared by the size, bounds and
 * scaling helpers. onScreen turns a canvas point into physical screen pixels, using the window's
 * width over the design width and then the primary display's scale, and click and drag send the
 * pointer there. Both check canClick first, so a failed editor or a missing pointer makes them do
 * nothing.
 */
#include "host/HostedEditor.h"

namespace
{
const juce::var& layoutDocument()
{
    // Parsed on first use and kept for the rest of the process; if parsing fails, every
    // getProperty below falls back to its default.
    static const auto document = juce::JSON::parse (juce::File (ZORBANEL_LAYOUT_DOCUMENT));
    return document;
}

int designWidth()
{
    // Clamped to at least 1, so the divisions in setWidth and onScreen never divide by zero.
    return juce::jmax (1, (int) layoutDocument().getProperty ("width", 1));
}
} // namespace

HostedEditor::HostedEditor (juce::AudioPluginInstance& plugin, juce::Point<int> topLeft) : editor (plugin.createEditorIfNeeded())
{
    if (editor == nullptr)
        return;

    editor->setTopLeftPosition (topLeft);
    editor->addToDesktop (0);
    editor->setVisible (true);
}

HostedEditor::~HostedEditor()
{
    if (editor == nullptr)
        return;

    editor->setVisible (false);
    editor->removeFromDesktop();
}

juce::Rectangle<int> HostedEditor::layoutBounds (const juce::String& elementName)
{
    // The first element whose name matches wins; a missing "elements" array or an unknown name
    // falls through to an empty rectangle.
    if (auto* elements = layoutDocument().getProperty ("elements", {}).getArray())
        for (const auto& element : *elements)
            if (element.getProperty ("name", {}).toString() == elementName)
                return { (int) element.getProperty ("x", 0), (int) element.getProperty ("y", 0),
                         (int) element.getProperty ("width", 0), (int) element.getProperty ("height", 0) };

    return {};
}

void HostedEditor::setWidth (int width)
{
    // The height keeps the design's ratio: for a 800×600 design and width 400, height is
    // roundToInt(400·600/800) = 300.
    if (editor != nullptr)
        editor->setSize (width, juce::roundToInt ((float) width * (float) layoutDocument().getProperty ("height", 1)
                                                  / (float) designWidth()));
}

juce::Rectangle<int> HostedEditor::screenBounds() const
{
    return editor != nullptr ? editor->getScreenBounds() : juce::Rectangle<int>();
}

juce::Point<int> HostedEditor::onScreen (juce::Point<int> designPoint) const
{
    // The plug-in's view fills the host's window, scaled from the design canvas.
    const auto scale = (float) editor->getWidth() / (float) designWidth();
    const auto position = editor->localPointToGlobal (designPoint.toFloat() * scale);
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // Logical points become physical pixels: (100, 50) at display scale 2 gives (200, 100); with
    // no primary display the scale stays 1.
    const auto pixelsPerUnit = display != nullptr ? (float) display->scale : 1.0f;
    return (position * pixelsPerUnit).roundToInt();
}

void HostedEditor::click (juce::Point<int> designPoint, ScreenPointer::Button button)
{
    if (canClick())
        pointer.click (onScreen (designPoint), button);
}

void HostedEditor::drag (juce::Point<int> fromDesignPoint, juce::Point<int> toDesignPoint, int steps)
{
    if (! canClick())
        return;

    pointer.moveTo (onScreen (fromDesignPoint));
    pointer.press (ScreenPointer::Button::left);

    // Intermediate points use integer design coordinates, and the last step lands exactly on the
    // target. From (0,0) to (10,0) in 3 steps, the pointer goes to x = 3, 6, 10. With zero steps
    // it releases where it pressed.
    for (int i = 1; i <= steps; ++i)
        pointer.moveTo (onScreen (fromDesignPoint + (toDesignPoint - fromDesignPoint) * i / steps));

    pointer.release (ScreenPointer::Button::left);
}
