/*
 * Passes the command line to App::main and returns its exit code.
 */
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    // Starts past argv[0], so argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::App::main(args);
}
