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

# ccache, where it is installed and no other launcher was chosen: a rebuild after a small change, or of another
# checkout, takes seconds. It caches a compile that uses the precompiled Qt headers only with this sloppiness
# and with -fpch-preprocess, which names the header in the preprocessed source it hashes.
find_program(VELANDORIA_CCACHE ccache)
if(VELANDORIA_CCACHE AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$"))
    foreach(language C CXX)
        set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VELANDORIA_CCACHE})
    endforeach()
    add_compile_options(-fpch-preprocess)
endif()
