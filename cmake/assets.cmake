# Lays the packaged files out beside the programs, the way an installation holds them.
set(PACKAGED_DIR ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${PACKAGED_DIR})

file(GLOB loose_assets CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
list(REMOVE_ITEM loose_assets tables README.md)
foreach(asset ${loose_assets})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${asset} ${PACKAGED_DIR}/${asset} SYMBOLIC)
endforeach()

add_custom_target(packaged_assets ALL)
