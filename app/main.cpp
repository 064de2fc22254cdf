/*
 * Parses the arguments, runs one GameSession from them and returns its status, or 2 for a bad
 * command line and 1 when the game cannot start. Help and version return before a session exists.
 */
#include <iostream>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/startup_measure.h"

int main(int argc, char** argv) {
    // Read before anything else, so the time after main includes parsing and set-up.
    const double mainEntered = app::secondsSinceBoot();
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (auto* error = std::get_if<app::CommandLineError>(&parsed)) {
        std::cerr << "ravogame: " << error->message << '\n';
        return 2;
    }
    const auto& options = std::get<app::Options>(parsed);
    if (options.showHelp) {
        std::cout << app::helpText();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "ravogame " << RAVO_VERSION << '\n';
        return 0;
    }
    app::GameSession session(options);
    if (!session.start(std::cerr)) return 1;
    const int status = session.run(std::cerr);
    if (!options.printStartup) return status;
    const auto presented = session.firstInteractiveMenuFrameAt();
    // Empty when, for example, --quit-after-frames ended the run first.
    if (!presented) {
        std::cerr << "ravogame: the run ended before the main menu took input\n";
        return 1;
    }
    std::cout << app::startupLines("first interactive main-menu frame", *presented, mainEntered);
    return status;
}
