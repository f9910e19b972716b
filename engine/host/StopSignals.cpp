/*
 * Turns a first SIGINT or SIGTERM into a number that loops can poll. The handler writes one
 * file-level variable shared by all StopSignals objects, and the destructor restores the saved
 * handlers.
 */
#include "engine/host/StopSignals.h"

namespace Engine {
namespace {

volatile std::sig_atomic_t received = 0;

void NoteStopSignal(int signal) { received = signal; }

void Install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // The reset is per signal: after a SIGINT, a first SIGTERM is still noted and replaces the
    // number.
    action.sa_flags = SA_RESETHAND;  // the next one takes the default action: it ends the process
    sigaction(signal, &action, &previous);
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal that arrives between the two installs is
    // kept.
    received = 0;
    Install(SIGINT, previousInt_);
    Install(SIGTERM, previousTerm_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

int StopSignals::Received() const { return received; }

const char* StopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"; }

}  // namespace Engine
