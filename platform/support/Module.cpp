#include "platform/support/Module.h"

#include <filesystem>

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
