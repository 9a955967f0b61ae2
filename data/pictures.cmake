# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
# data/pictures/<folder>/<name>.svg becomes PerVeland/<folder>/<name>; the folder "root" is PerVeland itself.
file(GLOB picture_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*/*.svg)

set(picture_outputs)
foreach(source IN LISTS picture_sources)
    get_filename_component(folder_path ${source} DIRECTORY)
    get_filename_component(folder ${folder_path} NAME)
    get_filename_component(file_name ${source} NAME)
    string(REGEX REPLACE "\\.svg$" "" picture_name ${file_name})
    if(folder STREQUAL "root")
        set(output ${VELANDORIA_DATA_DIR}/${picture_name})
    else()
        set(output ${VELANDORIA_DATA_DIR}/${folder}/${picture_name})
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND velandoria_render ${VELANDORIA_DATA_DIR} ${source}
        DEPENDS ${source} velandoria_render
        COMMENT "Picture ${folder}/${picture_name}"
        VERBATIM)
    list(APPEND picture_outputs ${output})
endforeach()

add_custom_target(pictures DEPENDS ${picture_outputs})
add_dependencies(data pictures)

# For review only: every rendered picture as a thumbnail with its name.
add_custom_target(pictures-sheet
    COMMAND velandoria_render --sheet ${VELANDORIA_DATA_DIR} ${CMAKE_BINARY_DIR}/pictures-sheet.png
    BYPRODUCTS ${CMAKE_BINARY_DIR}/pictures-sheet.png
    COMMENT "Contact sheet of the pictures into pictures-sheet.png"
    VERBATIM)
add_dependencies(pictures-sheet pictures)
