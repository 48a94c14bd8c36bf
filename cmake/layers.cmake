# add_layer(<target> FOLDERS <folder>... [EXCEPT <folder>] [ABOVE <target>...] [USES <library>...])
#
# Makes a static library of the sources in FOLDERS. src/ itself is on nobody's include path: a layer sees links to its
# own folders and to those of the layers it stands ABOVE, so an include against the layering does not compile.
function(add_layer target)
    cmake_parse_arguments(LAYER "" "EXCEPT" "FOLDERS;ABOVE;USES" ${ARGN})
    set(view ${PROJECT_BINARY_DIR}/layers/${target})
    foreach(folder ${LAYER_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${view}/${parent})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()
    if(LAYER_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "/src/${LAYER_EXCEPT}/")
    endif()

    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${view})
    target_link_libraries(${target} PUBLIC ${LAYER_ABOVE} PRIVATE ${LAYER_USES})
endfunction()
