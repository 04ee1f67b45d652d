#include "app/StopSignal.h"

#include <signal.h>

namespace glumhop::app {
namespace {

volatile sig_atomic_t gRequested = 0;

void OnStopSignal(int) {
    gRequested = 1;
}

}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a file write in progress finishes rather than
    // failing half-way.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignal::Requested() {
    return gRequested != 0;
}

}  // namespace glumhop::app
