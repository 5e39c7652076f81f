#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether a component takes clicks itself and whether its children get theirs. */
struct ClickInterception
{
    bool self = false;
    bool children = false;

    bool operator== (const ClickInterception&) const = default;
};

inline ClickInterception clickInterceptionOf (const juce::Component& component)
{
    ClickInterception result;
    component.getInterceptsMouseClicks (result.self, result.children);
    return result;
}

inline std::ostream& operator<< (std::ostream& out, const ClickInterception& c)
{
    return out << "{ self " << c.self << ", children " << c.children << " }";
}
