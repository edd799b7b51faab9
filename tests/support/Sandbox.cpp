/*
 * Replaces the inherited environment with one of the tests' own, and provides the file and
 * directory helpers, most of which throw when the system refuses.
 */
#include "tests/support/Sandbox.h"

#include "platform/support/Diagnostics.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void EnterSandbox()
{
    // Made on the first call and kept by later ones; as a static object it is destroyed, and its
    // directory removed, at normal exit.
    static const TempDirectory home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("FONTCONFIG_FILE", BuildPath("tests/support/fonts.conf").c_str(), 1);
    unsetenv("DISPLAY");
    SetDiagnosticsEnabled(false);
}

fs::path SourcePath(std::string_view relative)
{
    return fs::path(VESK_SOURCE_DIR) / relative;
}

fs::path BuildPath(std::string_view relative)
{
    return fs::path(VESK_BUILD_DIR) / relative;
}

std::string ReadFile(const fs::path& path)
{
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteFile(const fs::path& path, std::string_view contents)
{
    std::ofstream file(path, std::ios::binary);
    // The flush brings a failed write to light here; the destructor of the stream would swallow
    // it.
    if (!(file << contents).flush())
        throw std::runtime_error("cannot write " + path.string());
}

TempDirectory::TempDirectory()
{
    std::string path = fs::temp_directory_path() / "vesk-test-XXXXXX";
    // Replaces the six X in place, so `path` holds the real name only afterwards.
    if (!mkdtemp(path.data()))
        throw std::runtime_error("cannot create " + path);
    fPath = path;
}

TempDirectory::~TempDirectory()
{
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(fPath, ignored);
}
