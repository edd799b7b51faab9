/*
 * Runs a program to its end and returns its status with both outputs. The outputs go to files in a
 * temporary directory, so the child cannot block on a full pipe while the parent waits.
 */
#include "tests/support/Program.h"

#include "tests/support/Sandbox.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The list must hold at least the program's name.
Finished RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const TempDirectory captured;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (captured / "out").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (captured / "err").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    // posix_spawnp returns its error code directly, and there is no child to wait for when it is
    // not 0.
    if (error != 0 || waitpid(child, &status, 0) != child)
        throw std::runtime_error("cannot run " + arguments[0]);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(captured / "out"),
            ReadFile(captured / "err")};
}
