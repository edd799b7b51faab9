set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Four-character codes are written as multi-character literals throughout.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-multichar -Wno-missing-field-initializers
                    -fno-semantic-interposition)
# GCC 12 sees overlaps in std::string's own concatenation that are not there.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(VESK_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

# Relative relocations packed as bitmaps are a few pages less for the loader to read at every start.
add_link_options(LINKER:--as-needed LINKER:-z,pack-relative-relocs)
if(VESK_SANITIZERS)
    add_compile_options(-fsanitize=${VESK_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VESK_SANITIZERS})
else()
    # The parts of the static C++ library that nothing calls are left out of each object. The read-only data
    # shares the mapping of the code: kept apart, as the linker keeps them by default, they cost each of our
    # objects that a conversion loads two more mappings, a twentieth of a conversion of a few pages. The
    # sanitizers' builds keep them apart, as their runtime expects.
    add_link_options(LINKER:--no-undefined LINKER:--gc-sections LINKER:-z,noseparate-code)
endif()
if(VESK_LIBFUZZER)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
