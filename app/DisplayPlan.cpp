/*
 * Turns three yes-or-no facts into a run's display settings; later flags build on earlier ones, so
 * the order of assignments matters.
 */
#include "app/DisplayPlan.h"

DisplayPlan DisplayPlan::For(bool headlessAsked, bool screenshot, bool display) {
    DisplayPlan plan;
    plan.noDisplayNotice = !headlessAsked && !display && !screenshot;
    plan.headless = headlessAsked || plan.noDisplayNotice;
    plan.offscreenDriver = screenshot && (plan.headless || !display);
    plan.graphics = !plan.headless || screenshot;
    plan.windowed = !plan.headless && display;
    return plan;
}
