#pragma once

namespace glumhop {

class UIMaster;

// Whether the keys are for `screen`: it is shown and no other lobby screen
// that draws above it is. The alert, shown for good and never stacked, does
// not count: it takes no keys.
bool IsTopScreen(const UIMaster& screen);

}  // namespace glumhop
