#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colours, metrics and typefaces of the pop-up menus, which are drawn in code rather than from
    sprites. One shared record, filled from the theme document by every editor that loads its
    layout and read by every menu. Message thread only. */
struct MenuTheme
{
    juce::Colour bg { 0xffd4d4d4 };
    juce::Colour text { 0xff1d1d1f };
    juce::Colour border { 0xffc2c1c1 };
    juce::Colour hoverBg { 0x59007aff };
    juce::Colour selectedBg { 0xff007aff };
    juce::Colour selectedText { 0xffffffff };
    juce::Colour disabledText { 0xff9e9e9e };
    float menuSize = 12.0f;
    float menuHeaderSize = 10.0f;
    int itemHeight = 24;
    int headerHeight = 18;
    int separatorHeight = 9;
    int padding = 4;
    int leftPad = 18;
    int cornerRadius = 6;
    int shadowMargin = 16;
    juce::Typeface::Ptr regularTypeface;
    juce::Typeface::Ptr boldTypeface;

    /** Drops the typefaces, which must not outlive the framework: called when the last editor
        closes. The next editor to load its layout sets them again. */
    void releaseTypefaces();
};

/** The shared record, made with its defaults on first use. */
MenuTheme& getMenuTheme();

/** A theme colour: "rgba(r, g, b, a)" (alpha × 255 truncated) or "#rrggbb"; anything else is
    transparent black. */
juce::Colour parseThemeColour (const juce::String& text);
