#include "platform/interface/FontModule.h"

#include "platform/support/Module.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace {

constexpr const char* kModuleName = "fonts.so";

// Far more address space than the module and the libraries that it needs take.
constexpr size_t kRoomForModule = 64 << 20;

// Whether the loader failed for want of memory: its error says that it could not map a file or allocate,
// and there is not the room to map the module.
bool RanOutOfMemory(const std::string& error, int number)
{
    const bool mapping = number == ENOMEM || error.find("failed to map segment") != std::string::npos
                         || error.find(std::strerror(ENOMEM)) != std::string::npos;
    if (!mapping)
        return false;
    void* room = mmap(nullptr, kRoomForModule, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return true;
    munmap(room, kRoomForModule);
    return false;
}

FontModule Load()
{
    const std::string path = PlatformDirectory() + "/" + kModuleName;
    errno = 0;
    const Module module(path);
    if (!module.Error().empty()) {
        if (RanOutOfMemory(module.Error(), errno))
            throw std::bad_alloc();
        FailToLoad("cannot load the fonts module: " + module.Error());
    }
    const auto find = [&]<typename T>(T* /*type*/, const char* name) {
        T* found = module.Find<T>(name);
        if (!found)
            FailToLoad("cannot load the fonts module: " + path + " lacks " + name);
        return found;
    };
    return {
        find(decltype (&ListConfiguredFonts)(), "ListConfiguredFonts"),
        find(decltype (&MatchConfiguredFont)(), "MatchConfiguredFont"),
        find(decltype (&VisitConfiguredSubstitutes)(), "VisitConfiguredSubstitutes"),
        find(decltype (&ListConfigurationSources)(), "ListConfigurationSources"),
        find(decltype (&MeasureFontText)(), "MeasureFontText"),
        find(decltype (&MeasureFontHeight)(), "MeasureFontHeight"),
        find(decltype (&RenderFontText)(), "RenderFontText"),
    };
}

}  // namespace

const FontModule& Fonts()
{
    static const FontModule fonts = Load();
    return fonts;
}
