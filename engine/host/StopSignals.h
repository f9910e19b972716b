#pragma once
// SIGINT and SIGTERM as a request to stop. While a StopSignals lives, either signal is noted
// instead of ending the process, so the run loops that poll Received() end cleanly (the store
// saved, the files written); a second signal ends the process as usual. One at a time.
#include <csignal>

namespace Engine {

class StopSignals {
public:
    StopSignals();   // installs the handlers
    ~StopSignals();  // puts the previous handlers back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived (SIGINT or SIGTERM), 0 while none has.
    int Received() const;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// "SIGINT", "SIGTERM" (the name of a signal StopSignals handles).
const char* StopSignalName(int signal);

}  // namespace Engine
