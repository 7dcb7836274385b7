// The view keys of the command line and the operations they run.
#include "render/view_keys.h"

#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"

namespace planorex {

void ViewKeyOperation(RenderState& state, ViewKey key, bool alt, bool ctrl) {
    switch (key) {
        case ViewKey::PageUp:
            ZoomBy(state, true, alt ? 10.0 : 2.0);
            break;
        case ViewKey::PageDown:
            ZoomBy(state, true, alt ? 0.1 : 0.5);
            break;
        case ViewKey::End:
            ZoomAll(state, true);
            break;
        case ViewKey::Home:
            ZoomPrevious(state);
            break;
        case ViewKey::Left:
            if (alt) {
                PanBy(state, -1, 0);
            } else if (ctrl) {
                CycleSavedView(state, -1);
            } else {
                PanBy(state, -0.25, 0);
            }
            break;
        case ViewKey::Right:
            if (alt) {
                PanBy(state, 1, 0);
            } else if (ctrl) {
                CycleSavedView(state, 1);
            } else {
                PanBy(state, 0.25, 0);
            }
            break;
        case ViewKey::Up:
            if (alt) {
                PanBy(state, 0, 1);
            } else if (ctrl) {
                StepHistory(state, -1);
            } else {
                PanBy(state, 0, 0.25);
            }
            break;
        case ViewKey::Down:
            if (alt) {
                PanBy(state, 0, -1);
            } else if (ctrl) {
                StepHistory(state, 1);
            } else {
                PanBy(state, 0, -0.25);
            }
            break;
        case ViewKey::Insert:
            Redraw(state);
            break;
        case ViewKey::Delete:
            ClearView(state);
            break;
    }
}

}  // namespace planorex
