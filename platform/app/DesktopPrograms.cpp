#include "platform/app/DesktopPrograms.h"

#include "platform/app/AppDefs.h"
#include "platform/storage/Entry.h"

#include <array>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

status_t StartProgram(std::string program, std::string argument)
{
    // xdg-open knows no "--" after which anything is an operand.
    if (argument.starts_with('-'))
        return B_BAD_VALUE;

    // The program outlives ours, so it gets neither our terminal's signals nor its input.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return StatusFromErrno(error);

    // A child that nobody waits for would stay behind as a zombie.
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return B_OK;
}

status_t OpenInFileManager(const BMessage& message)
{
    if (message.what != B_REFS_RECEIVED)
        return B_OK;
    entry_ref ref;
    for (int32 index = 0; message.FindRef("refs", index, &ref) == B_OK; ++index) {
        if (const status_t status = StartProgram(kDesktopOpener, ref.path); status != B_OK)
            return status;
    }
    return B_OK;
}
