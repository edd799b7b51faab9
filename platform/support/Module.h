#pragma once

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
