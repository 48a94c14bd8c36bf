set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Designated initialisers are our named arguments, so leaving a field out is no mistake.
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror
                    -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # With optimisation on, GCC 12 reports these inside the standard library for sound code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread -Wno-tsan)
endif()

if(STOREYS_SANITIZERS)
    add_compile_options(-fsanitize=${STOREYS_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${STOREYS_SANITIZERS})
endif()

# Paths relative to the checkout let every checkout share one compiler cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
                                    ${CCACHE})
endif()

# The GNU linker packs the addresses that the release build fixes up as it loads into a few words each, so that the
# game holds a quarter of a megabyte less of them; mold's packed ones lack the mark that the C library's loader asks
# for. Other builds link quickest with mold when it is there.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=bfd;-Wl,-z,pack-relative-relocs" PACKED_RELOCATIONS)
find_program(MOLD mold)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND PACKED_RELOCATIONS)
    add_link_options(-fuse-ld=bfd -Wl,-z,pack-relative-relocs)
elseif(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# The release build is optimised as one program: its code comes out a third smaller, and every page of code that has
# run stays in the game's memory.
include(CheckIPOSupported)
check_ipo_supported(RESULT WHOLE_PROGRAM_OPTIMISATION LANGUAGES CXX)
if(WHOLE_PROGRAM_OPTIMISATION)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
endif()
