/*
 * Turns a window's identifier into its present rectangle in twips, for a settings save that
 * records it. The log form's comes from its model, the other windows' from the tool window itself,
 * and both paths meet in one conversion at the end.
 */
#include "settings/WindowPlaces.h"

#include "state/LogFormModel.h"

namespace zob {

WindowGeometry WindowPlaces::Geometry(SavedWindow window) {
    TwipRect r;
    ToolWindow* tool = nullptr;
    switch (window) {
        case LogFormWindow: {
            // Must come before the model is read, since the rectangle below is taken from the
            // model and not from the window.
            windows_.LogForm.CaptureGeometry();
            const LogFormModel& m = windows_.LogForm.Model();
            r = TwipRect{m.Left, m.Top, m.Width, m.Height};
            break;
        }
        case ViewMultWindow:
            tool = &windows_.ViewMult;
            break;
        case QSOStatsWindow:
            tool = &windows_.QSOStats;
            break;
        case ViewMacWindow:
            tool = &windows_.ViewMac;
            break;
        case AudioWindow:
            tool = &windows_.Audio;
            break;
        case MVCTYWindow:
            tool = &windows_.MVCTY;
            break;
        case ViewZnCtyWindow:
            tool = &windows_.ViewZnCty;
            break;
        case PartialWindow:
            tool = &windows_.Partial;
            break;
    }
    if (tool) {
        // A window that does not exist yet is created for this and gives its first place.
        tool->Load();
        r = tool->Geometry();
    }
    // Height goes before Width here, the reverse of TwipRect: {10, 20, 500, 300} leaves as 10, 20,
    // 300, 500.
    return WindowGeometry{static_cast<double>(r.left), static_cast<double>(r.top),
                          static_cast<double>(r.height), static_cast<double>(r.width)};
}

}  // namespace zob
