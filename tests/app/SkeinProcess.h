#pragma once
// Runs the `skein` executable as a player or a designer would: arguments, extra environment,
// stdout and stderr captured apart, and a bounded wait (a run that does not end is killed).
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace SkeinTest {

inline const std::string kSkein = SKEIN_EXECUTABLE;

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int code = -1;  // the exit code, 128 + N when signal N ended it, -1 when it had to be killed
    std::string out, err;
};

class Process {
public:
    // Starts `skein args...` with `env` added to (or replacing in) the environment; its output
    // goes to files under `dir`.
    Process(const std::vector<std::string>& args, const std::filesystem::path& dir,
            const std::map<std::string, std::string>& env = {})
        : out_(dir / "stdout.txt"), err_(dir / "stderr.txt") {
        std::vector<std::string> argv{kSkein};
        argv.insert(argv.end(), args.begin(), args.end());
        std::map<std::string, std::string> all;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const auto eq = entry.find('=');
            if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        for (const auto& [name, value] : env) all[name] = value;
        std::vector<std::string> envp;
        for (const auto& [name, value] : all) envp.push_back(name + "=" + value);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> p;
            for (auto& s : strings) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        auto a = pointers(argv), e = pointers(envp);
        if (posix_spawn(&pid_, kSkein.c_str(), &actions, nullptr, a.data(), e.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (pid_ > 0 && !done_) Wait(std::chrono::seconds(0));
    }

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const {
        if (pid_ > 0 && !done_) ::kill(pid_, signal);
    }

    // Waits at most `limit` for the end; past it the process is killed and the code is -1.
    Outcome Wait(std::chrono::milliseconds limit = std::chrono::seconds(120)) {
        Outcome r;
        if (pid_ <= 0) return r;
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        done_ = true;
        if (status != -1) r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadFile(out_);
        r.err = ReadFile(err_);
        return r;
    }

private:
    std::filesystem::path out_, err_;
    pid_t pid_ = -1;
    bool done_ = false;
};

inline Outcome RunSkein(const std::vector<std::string>& args, const std::filesystem::path& dir,
                   const std::map<std::string, std::string>& env = {}) {
    return Process(args, dir, env).Wait();
}

// Polls `ready` every 20 ms for at most `limit`; true once it holds.
template <class Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace SkeinTest
