# Lays the packaged files out beside the programs, the way an installation holds them.
set(PACKAGED_DIR ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${PACKAGED_DIR})

file(GLOB loose_assets CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
list(REMOVE_ITEM loose_assets tables README.md)
foreach(asset ${loose_assets})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${asset} ${PACKAGED_DIR}/${asset} SYMBOLIC)
endforeach()

# A packaged table's name begins with its version. The game takes it over a download of the same version, and deletes
# cached tables that are older, so keep this in step with the table server: raise it whenever rows of a packaged table
# change, past every version that a server has published, so that no cached copy of older tables serves instead. A new
# table leaves it as it is.
set(PACKAGED_TABLES_VERSION 4)

find_program(GZIP gzip REQUIRED)
file(GLOB table_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/tables/*.json)
foreach(source ${table_sources})
    cmake_path(GET source STEM table)
    set(packed ${PACKAGED_DIR}/${PACKAGED_TABLES_VERSION}_${table}.jsongz)
    add_custom_command(OUTPUT ${packed} COMMAND ${GZIP} --best --no-name --stdout ${source} > ${packed}
                       DEPENDS ${source} COMMENT "Packing table ${table}" VERBATIM)
    list(APPEND packed_tables ${packed})
endforeach()

add_custom_target(packaged_assets ALL DEPENDS ${packed_tables})
