#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Cuts this process, and those it starts, off from the user's surroundings: empty settings and cache
// directories that go at exit, no display, diagnostics off, and only the test fonts. Those are "Courier 10
// BT" (the fixed font), "Dutch801 Rm BT" and "Swis721 BT" (the plain font), each in Regular, Bold, Italic and
// Bold Italic, and "Kana Gothic" in Regular, which alone covers the kana.
void EnterSandbox();

// Paths below the checkout and below the build tree.
std::filesystem::path SourcePath(std::string_view relative);
std::filesystem::path BuildPath(std::string_view relative);

// Both throw if they fail.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view contents);

// A new directory, removed with its contents at the end of its life.
class TempDirectory {
public:
    TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory();

    const std::filesystem::path& Path() const { return fPath; }
    std::string operator/(std::string_view name) const { return fPath / name; }

private:
    std::filesystem::path fPath;
};
