#pragma once

namespace glumhop::app {

// SIGTERM and SIGINT end a run the normal way (the record saved, exit status
// 0), headless and in the window alike. The handler only sets a flag, which
// is all a signal handler may safely do; the frame loop sees it and quits.
class StopSignal {
public:
    // Installs the handler for both signals; later calls change nothing.
    static void Install();
    // Whether a stop was asked for since the start.
    static bool Requested();
};

}  // namespace glumhop::app
