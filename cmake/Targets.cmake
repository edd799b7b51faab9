# The build tree has the layout of an installation, and everything finds its libraries relative to itself.
set(VESK_LIBRARY_DIR lib/vesk)
set(VESK_TRANSLATOR_DIR ${VESK_LIBRARY_DIR}/translators)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

# Lets `target`, and whatever links it, include "folder/..." for the current top-level folder. The source root is
# on no include path, so an include that runs against the declared dependencies does not compile.
function(vesk_publish_headers target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# Links the C++ library into `target`, hidden, so that starting a program neither loads nor relocates the shared
# one: that alone took more instructions than converting a few pages. Each object that we ship holds the parts of
# it that it uses, and binds its own calls to them: a copy's state (what `std::call_once` is running, the
# exceptions in flight) is its own, so a call must not wander into another object's copy. The objects share
# libgcc_s, the one unwinder, so that an exception thrown in one is caught in another, and the allocator of the C
# library. Only the sanitizers' builds keep the shared library, whose allocator they replace. The handler of a
# call to a pure virtual function is referenced weakly by the library itself; naming it links it in.
#
# The libraries are named here rather than by the compiler, which would name the maths library after the C++
# one: the conversions of long doubles in that, which nothing of ours calls and --gc-sections leaves out, would
# still have the linker record the maths library as needed, and loading it costs every run a tenth of a
# millisecond. Named first, it is recorded only where our own code calls it. They come last, after the
# platform library, which is last of what any object links.
set(VESK_CXX_RUNTIME m -Wl,-Bstatic,-lstdc++,-Bdynamic gcc_s gcc c)
function(vesk_link_cxx_library_statically target)
    if(NOT VESK_SANITIZERS)
        target_link_options(${target} PRIVATE -nodefaultlibs LINKER:--exclude-libs,ALL
                            LINKER:--undefined=__cxa_pure_virtual)
        set_target_properties(${target} PROPERTIES VESK_STATIC_CXX ON)
    endif()
endfunction()

# vesk_add_library(name SOURCES file... LIBRARIES target...)
# The code of one top-level folder, compiled into whatever links it.
function(vesk_add_library name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
    vesk_publish_headers(${name})
endfunction()

# vesk_add_program(name SOURCES file... LIBRARIES target...)
# A program in bin/.
add_custom_target(programs)
function(vesk_add_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
        INSTALL_RPATH $ORIGIN/../${VESK_LIBRARY_DIR})
    add_dependencies(${name} platform_modules)
    vesk_link_cxx_library_statically(${name})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
    add_dependencies(programs ${name})
endfunction()

# vesk_add_translator(name LIBRARY target)
# The add-on `name`.so, made of the whole of `target`, of which it exports only the add-on protocol.
add_custom_target(translators)
function(vesk_add_translator name)
    cmake_parse_arguments(arg "" "LIBRARY" "" ${ARGN})
    set(exports ${PROJECT_SOURCE_DIR}/cmake/TranslatorExports.map)
    add_library(${name}AddOn MODULE $<TARGET_OBJECTS:${arg_LIBRARY}>)
    target_link_libraries(${name}AddOn PRIVATE ${arg_LIBRARY})
    target_link_options(${name}AddOn PRIVATE LINKER:--version-script=${exports})
    set_target_properties(${name}AddOn PROPERTIES
        OUTPUT_NAME ${name}
        PREFIX ""
        LINK_DEPENDS ${exports}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${VESK_TRANSLATOR_DIR}
        INSTALL_RPATH $ORIGIN/..)
    vesk_link_cxx_library_statically(${name}AddOn)
    target_link_options(${name}AddOn PRIVATE LINKER:-Bsymbolic)
    install(TARGETS ${name}AddOn LIBRARY DESTINATION ${VESK_TRANSLATOR_DIR})
    add_dependencies(translators ${name}AddOn)
endfunction()

# vesk_add_tool(name SOURCES file... LIBRARIES target...)
# A program for development, which runs from the build tree and is not installed.
function(vesk_add_tool name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH OFF)
endfunction()
