# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
# Warnings, sanitizers and the compiler cache for every target.

add_compile_options(-Wall -Wextra -Wshadow)
# Debug information enough for a backtrace with lines, not for every local: with the whole of it, each of the
# many test programs carried some 50 MB of the libraries' debug information, and the suite's two builds
# outgrew a small disk. Compressed when linked, it takes half as much again. A Debug build keeps all of it.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" OR ENABLE_ASAN)
    add_compile_options(-g1)
endif()
add_link_options(-Wl,--compress-debug-sections=zlib)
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
