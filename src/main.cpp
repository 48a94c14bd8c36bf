/*
 * Reads the command line, then runs the game until its engine returns. Exceptions derived from
 * std::exception end as one line on stderr and a failing exit code, while bad options have a code
 * of their own.
 */
#include <cstdio>
#include <optional>

#include <CLI/CLI.hpp>

#include "base/format.h"
#include "base/runtime.h"
#include "platform/device/app_info.h"
#include "platform/sdk/sdk.h"
#include "platform/storage/data_folder.h"
#include "scenes/game_setup.h"

namespace {

using namespace Velmor;

constexpr int EXIT_USAGE = 2;

void Play(const FilePath& dataPath) {
    // They go in the opposite order: the game, the outside services, the workers, and last the files they all write.
    const DataFolder data(dataPath);
    const Runtime runtime;
    const Sdks services;
    Engine(App::StoreysSetup(), Engine::Mode::Windowed).Run();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App options("Storeys: raise a building, floor by floor, out of block figures.", "storeys");
    std::optional<std::string> dataPath;
    options.add_option("--data-dir", dataPath, "Where the game keeps its data; $XDG_DATA_HOME/storeys unless given")
        ->type_name("DIR");
    options.set_version_flag("--version", Format("{0} {1}", AppInfo::NAME, AppInfo::VERSION));
    try {
        options.parse(argc, argv);
        // An option left out is an empty optional and does not equal "", so only a name given as
        // empty is refused.
        if (dataPath == "") throw CLI::ValidationError("--data-dir", "needs the name of a folder");
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here as exceptions too; their code is 0, and they count
        // as success.
        return options.exit(error) == 0 ? EXIT_SUCCESS : EXIT_USAGE;
    }

    try {
        Play(dataPath ? FilePath(*dataPath) : DataFolder::DefaultPath());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "storeys: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
