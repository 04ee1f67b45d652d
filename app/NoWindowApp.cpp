// Used when the build has no window front end.
#include <ostream>

#include "app/WindowedApp.h"

namespace glumhop::app {

int RunWindowed(const HeadlessOptions&, std::ostream& err) {
    err << "glumhop: this build has no window support; run with --headless\n";
    return 1;
}

}  // namespace glumhop::app
