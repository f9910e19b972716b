/*
 * Turns the options of `skein bot` into one call of PlayLevel or, with --survey, of SurveyLevel,
 * and prints the outcome as a single JSON line on standard output. The parser fills a shared
 * options struct first; the callback then picks the run function and stores its result as the exit
 * code. Error messages go to standard error, apart from the JSON. The exit code is 0 on success, 1
 * when the bot found no run that reaches its goal, and 2 when an exception ended the command.
 */
#include "app/BotCommand.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AssetsPath.h"
#include "app/LevelBot.h"
#include "app/LevelSurvey.h"
#include "app/RunOptions.h"
#include "engine/log/Log.h"

namespace App {

namespace {

struct BotCommandOptions {
    std::string assets;
    int scene = 1;
    std::string out;
    int beam = 3;
    bool lose = false;
    bool verbose = false;
    // 0 means the option was not given: the parser accepts only 1 to 256.
    int jobs = 0;
    // 0 selects the normal bot run; a given value is at least 1 and selects the survey.
    int survey = 0;
};

// `skein bot --survey K`: one JSON line of the level's survey.
int RunSurvey(const BotCommandOptions& o) {
    if (!o.verbose) Engine::Log::SetConsole(true, Engine::Log::Level::Error);
    try {
        SurveyOptions options;
        options.assets = FindAssets(o.assets);
        options.scene = o.scene;
        options.runs = o.survey;
        options.botBeam = o.beam;
        options.threads = o.jobs;
        std::cout << SurveyLevel(options).ToJson().dump() << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein bot: " << e.what() << "\n";
        return 2;
    }
}

int RunBot(const BotCommandOptions& o) {
    if (!o.verbose) Engine::Log::SetConsole(true, Engine::Log::Level::Error);
    try {
        // Checked before the level is played, so an unusable path fails at once and not after the
        // whole search.
        if (!o.out.empty()) CheckOutputFile("--out", o.out);
        BotOptions options;
        options.assets = FindAssets(o.assets);
        options.scene = o.scene;
        options.beam = o.beam;
        options.goal = o.lose ? BotGoal::Lose : BotGoal::Win;
        options.threads = o.jobs;
        const auto start = std::chrono::steady_clock::now();
        const BotReport report = PlayLevel(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // When no run reached the goal, the nearest attempt is summarised instead, so the JSON
        // line is printed in both cases. The reference points into `report`, which must stay alive
        // as long as `run` is used.
        const BotRun& run = report.best ? *report.best : report.bestTried;
        nlohmann::json summary = {{"scene", o.scene},
                                  {"result", ResultName(run.result)},
                                  {"finishGate", run.finishGate},
                                  {"finishGatesOpened", run.finishGatesOpened},
                                  {"threads", run.threads},
                                  {"z", run.z},
                                  {"choicePoints", report.choicePoints.size()},
                                  {"lanes", run.lanes},
                                  {"runs", report.runsSimulated},
                                  {"seconds", seconds}};
        std::cout << summary.dump() << std::endl;
        // The exit code 1 tells a search without a result from an error (2). No tape is written
        // here, even when --out was given.
        if (!report.best) {
            std::cerr << (o.lose ? "skein bot: no losing run found\n" : "skein bot: no winning run found\n");
            return 1;
        }
        if (!o.out.empty()) {
            // Binary mode keeps the line ends as a plain "\n" on every platform.
            std::ofstream file(o.out, std::ios::binary);
            // The tape starts with a comment line that says how it was made, such as "# skein bot
            // --scene 3: lose at z 41.3 with 12 threads" for a z of 41.27.
            file << "# skein bot --scene " << o.scene << ": "
                 << (run.result == RunResult::Win ? "win at " + run.finishGate : fmt::format("lose at z {:.1f}", run.z)) << " with "
                 << run.threads << " threads\n"
                 << run.tape.ToText();
            // A stream that could not be opened stays failed through the writes, so this test
            // catches that case too. The JSON line is already out by then, but the exit code
            // becomes 2.
            if (!file) throw std::runtime_error("--out: cannot write " + o.out);
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein bot: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddBotCommand(CLI::App& app, int& exitCode) {
    // Shared with the callback, which runs during parsing, after this function has returned.
    // `exitCode` is held by reference and must outlive the parse.
    auto options = std::make_shared<BotCommandOptions>();
    CLI::App* bot = app.add_subcommand("bot", "Play a level by itself and write the tape of its best winning (or, with --lose, a losing) run");
    bot->add_option("--assets", options->assets, "Assets folder (default: the shipped one)");
    bot->add_option("--scene", options->scene, "Build index of the level (default 1)")->check(CLI::Range(1, 1000));
    bot->add_option("--out", options->out, "Tape file for the best winning run");
    bot->add_option("--beam", options->beam, "Lane sequences kept after each choice (default 3; with --survey, 0 leaves the bot out)")
        ->check(CLI::Range(0, 16));
    bot->add_flag("--lose", options->lose, "Look for a run that loses instead (a level's losing tape)");
    bot->add_option("--survey", options->survey,
                    "Survey the level instead: K runs steered at random, the straight, left and right runs and the bot's; one JSON line")
        ->check(CLI::Range(1, 10000));
    bot->add_option("--jobs", options->jobs, "Runs simulated side by side (default: one per core)")->check(CLI::Range(1, 256));
    bot->add_flag("--verbose", options->verbose, "Log the game's lines of every run");
    // With --survey, neither --lose nor --out is read.
    bot->callback([options, &exitCode] { exitCode = options->survey > 0 ? RunSurvey(*options) : RunBot(*options); });
}

}  // namespace App
