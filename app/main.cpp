// skein — the game and its tools: play, shot, sim, check, edit, bot, map.
#include <CLI/CLI.hpp>

#include "app/BotCommand.h"
#include "app/CheckCommand.h"
#include "app/EditCommand.h"
#include "app/MapCommand.h"
#include "app/PlayCommand.h"
#include "app/ShotCommand.h"
#include "app/SimCommand.h"

// Callbacks such as sim's run inside parse and leave their result in exitCode, so it has to exist
// before they are registered.
int main(int argc, char** argv) {
    CLI::App app{"Skein Runner"};
    app.require_subcommand(1);
    int exitCode = 0;
    App::AddPlayCommand(app, exitCode);
    App::AddShotCommand(app, exitCode);
    App::AddSimCommand(app, exitCode);
    App::AddCheckCommand(app, exitCode);
    App::AddEditCommand(app, exitCode);
    App::AddBotCommand(app, exitCode);
    App::AddMapCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        // CLI11's exit prints the message; help counts as success, and its various error codes
        // become one, 2.
        return code == 0 ? 0 : 2;
    }
    return exitCode;
}
