#pragma once

// How a run shows itself, from what was asked and whether the machine has a screen: a window
// paced by the wall clock with sound, or no window at all, with an offscreen context when a
// screenshot still needs pictures.
struct DisplayPlan {
    bool headless = false;         // no window and no sound; the loop runs as fast as it can
    bool graphics = false;         // a renderer: a window, or an offscreen context
    bool windowed = false;         // a visible window: real-time pacing and sound
    bool offscreenDriver = false;  // the window system must be told to draw offscreen
    bool noDisplayNotice = false;  // say in one line that the run goes headless

    static DisplayPlan For(bool headlessAsked, bool screenshot, bool display);
};
