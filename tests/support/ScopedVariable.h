#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Gives an environment variable another value for as long as the object lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : fName(name)
    {
        if (const char* old = std::getenv(name))
            fOld = old;
        setenv(name, value.c_str(), 1);
    }

    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { fOld ? setenv(fName, fOld->c_str(), 1) : unsetenv(fName); }

private:
    const char* fName;
    std::optional<std::string> fOld;
};
