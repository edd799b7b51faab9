#pragma once

#include <stdexcept>
#include <string>

// The directory that holds the platform library, and with it the modules that it loads.
std::string PlatformDirectory();

// A shared object loaded at run time. It is never unloaded, so what it exports outlives this object.
class Module {
public:
    explicit Module(const std::string& path);

    // Why it did not load; empty if it did.
    const std::string& Error() const { return fError; }

    // The exported function or variable, or null.
    template <typename T>
    T* Find(const char* name) const
    {
        return reinterpret_cast<T*>(FindSymbol(name));
    }

private:
    void* FindSymbol(const char* name) const;

    void* fHandle;
    std::string fError;
};

// Thrown where the platform cannot go on without a module that it cannot load. what() names the module and
// says why.
class ModuleUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Notes why a module could not be loaded, and throws ModuleUnavailable with it.
[[noreturn]] void FailToLoad(const std::string& reason);

// Why a module could not be loaded, as noted since the last call; empty if none failed. An add-on may take
// such a failure for a fault of its input, so a caller asks after one fails.
std::string TakeLoadFailure();
