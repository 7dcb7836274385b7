// The navigation buttons of the right panel that start input requests: zoom window (button 11),
// pan by two points (19) and the detail zoom (22).
#pragma once

namespace planorex {

struct RenderState;

constexpr int kZoomWindowButtonNumber = 11;
constexpr int kPanButtonNumber = 19;
constexpr int kDetailZoomButtonNumber = 22;

// A left click on button 11, 19 or 22: sets the button's repeat code when no script runs and nothing
// is pending, then starts its request (button 22 ends an active detail zoom instead). False for
// another button.
bool NavigationButtonClick(RenderState& state, int button);

// The repeat of a navigation button by its repeat code (Enter on an empty command line): codes 1
// and 2 click buttons 11 and 19 again. False for another code, which the edit buttons repeat.
bool RepeatNavigationButton(RenderState& state, int code);

}  // namespace planorex
