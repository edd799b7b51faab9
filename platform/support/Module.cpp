#include "platform/support/Module.h"

#include <filesystem>
#include <mutex>
#include <utility>

#include <dlfcn.h>

std::string PlatformDirectory()
{
    // A file-local address, which is sure to lie in this library and not in the program.
    static const char anchor = 0;
    Dl_info library = {};
    if (dladdr(&anchor, &library) == 0)
        return {};
    return std::filesystem::path(library.dli_fname).parent_path();
}

Module::Module(const std::string& path) : fHandle(dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL))
{
    if (!fHandle)
        fError = dlerror();
}

void* Module::FindSymbol(const char* name) const
{
    return fHandle ? dlsym(fHandle, name) : nullptr;
}

namespace {

std::mutex gLoadFailureLock;
std::string gLoadFailure;

}  // namespace

void FailToLoad(const std::string& reason)
{
    {
        const std::lock_guard lock(gLoadFailureLock);
        gLoadFailure = reason;
    }
    throw ModuleUnavailable(reason);
}

std::string TakeLoadFailure()
{
    const std::lock_guard lock(gLoadFailureLock);
    return std::exchange(gLoadFailure, std::string());
}
