#pragma once

namespace glumhop {

class UIMaster;

// Whether no screen of a higher drawing depth is shown over this one, so the
// keys of the frame are for it. The alert, which only shows a line of text,
// does not count.
bool IsTopScreen(const UIMaster& screen);

}  // namespace glumhop
