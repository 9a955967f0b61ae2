# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
# Warnings, sanitizers and the compiler cache for every target.

add_compile_options(-Wall -Wextra -Wshadow)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-Werror)
endif()
if(ENABLE_ASAN)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# ccache, where it is installed and no launcher was chosen: a rebuild after a small change, or of another
# checkout, takes seconds. The precompiled Qt headers are reused only with this sloppiness.
find_program(VELANDORIA_CCACHE ccache)
if(VELANDORIA_CCACHE)
    foreach(language C CXX)
        if(NOT CMAKE_${language}_COMPILER_LAUNCHER)
            set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
                CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VELANDORIA_CCACHE})
        endif()
    endforeach()
endif()
