#include "platform/support/Module.h"

#include <filesystem>
#include <mutex>
#include <utility>

#include <dlfcn.h>
#include <link.h>

namespace {

// A file-local address, which is sure to lie in this library and not in the program.
const char kAnchor = 0;

// The file of the loaded object that holds `kAnchor`. Unlike dladdr, which also looks for the nearest symbol
// through the whole symbol table, this only compares the address with the segments of each object.
std::string PathOfThisLibrary()
{
    std::string path;
    const auto holdsAnchor = [](dl_phdr_info* info, size_t, void* data) {
        const auto address = reinterpret_cast<ElfW(Addr)>(&kAnchor);
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; i++) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            const ElfW(Addr) start = info->dlpi_addr + segment.p_vaddr;
            if (segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz) {
                *static_cast<std::string*>(data) = info->dlpi_name;
                return 1;
            }
        }
        return 0;
    };
    dl_iterate_phdr(holdsAnchor, &path);
    return path;
}

}  // namespace

std::string PlatformDirectory()
{
    static const std::string directory = std::filesystem::path(PathOfThisLibrary()).parent_path();
    return directory;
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
