# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
# data/music/<name>.notes becomes PerVeland/<name>.mid.
file(GLOB music_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/music/*.notes)

set(music_outputs)
foreach(source IN LISTS music_sources)
    get_filename_component(name ${source} NAME_WE)
    set(output ${VELANDORIA_DATA_DIR}/${name}.mid)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VELANDORIA_DATA_DIR}
        COMMAND velandoria_midic ${source} ${output}
        DEPENDS ${source} velandoria_midic
        COMMENT "Music ${name}.mid"
        VERBATIM)
    list(APPEND music_outputs ${output})
endforeach()

add_custom_target(music DEPENDS ${music_outputs})
add_dependencies(data music)
