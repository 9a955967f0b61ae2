# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
# Where an install puts the program: bin/ for the programs, share/velandoria/PerVeland for the data
# folder the program finds from ../share beside its executable, and the files that bring it into the
# desktop's menu. Results never travel with an install: they live in each user's home folder.
include(GNUInstallDirs)
# Installing and packaging take what the build made: "make install" and "make deb" build first, and the
# package test must not rebuild the tree the other tests are running from.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS velandoria)
# The modules the program opens on first use, where it looks for them from its own folder.
install(TARGETS velandoria_print_module velandoria_speech_module LIBRARY DESTINATION ${VELANDORIA_MODULE_DIR})
# The data folder is generated whole by the build; a results file can never be in it, but a stray one
# must not be shipped either.
install(DIRECTORY ${VELANDORIA_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velandoria/PerVeland
        PATTERN "velandoria.db*" EXCLUDE
        PATTERN "*.nuovo" EXCLUDE)
set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${packaging_dir}/it.velandoria.Velandoria.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/it.velandoria.Velandoria.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/velandoria.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Made at build time into build/packaging: the icon at the sizes docks and menus ask for, and the manual
# pages and the Debian changelog compressed as Debian keeps them, with no time stamp inside.
set(packaging_output ${CMAKE_BINARY_DIR}/packaging)
set(packaging_outputs)
foreach(size 48 64 128 256)
    set(icon ${packaging_output}/icons/${size}x${size}/velandoria.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND velandoria_render --icon ${size} ${packaging_dir}/velandoria.svg ${icon}
                       DEPENDS velandoria_render ${packaging_dir}/velandoria.svg VERBATIM)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND packaging_outputs ${icon})
endforeach()

function(velandoria_compressed source output)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${output}
                       DEPENDS ${source} VERBATIM)
    set(packaging_outputs ${packaging_outputs} ${output} PARENT_SCOPE)
endfunction()

foreach(command velandoria velandoria-esporta velandoria-importa velandoria-server velandoria-azzera-pin)
    if(TARGET ${command})
        velandoria_compressed(${CMAKE_SOURCE_DIR}/docs/man/${command}.1 ${packaging_output}/man/${command}.1.gz)
        install(FILES ${packaging_output}/man/${command}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()
velandoria_compressed(${packaging_dir}/debian/changelog ${packaging_output}/changelog.Debian.gz)
install(FILES ${packaging_output}/changelog.Debian.gz ${packaging_dir}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${packaging_dir}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME velandoria)
add_custom_target(packaging_files ALL DEPENDS ${packaging_outputs})
add_dependencies(program packaging_files)

# make deb: one Debian package. It carries no maintainer scripts, so installing and removing it touch
# nothing but its own files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velandoria)
set(CPACK_PACKAGE_VENDOR "La Velandoria developers")
set(CPACK_PACKAGE_CONTACT "La Velandoria developers <scuola@velandoria.it>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "courseware on human evolution and the Stone Age, in Italian")
# Lines under 80 columns, as the package's control file shows them.
set(CPACK_PACKAGE_DESCRIPTION "La Velandoria is a school program for pupils aged 10 to 14: a narrated
time line from five million years ago to the beginning of written history,
six kinds of exercise, a results archive with printed reports, and a
soundtrack. Every pupil's results are kept in a database in the user's home
folder, which removing the package leaves where it is.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velandoria.it/)
# Libraries come from dpkg-shlibdeps; what is loaded at run time by name has to be listed: Qt's SQLite
# driver and X11 platform plugin, FluidSynth and OpenSSL (both opened on first use), the soundfont the music
# player looks for, the screens' fonts and the colour emoji that pupils type.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6, libfluidsynth3, libssl3, timgm6mb-soundfont, fonts-dejavu-core, fonts-dejavu-extra, fonts-comic-neue, fonts-noto-color-emoji")
# A school's results server needs Qt's PostgreSQL driver; reading aloud needs eSpeak's Italian voice.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql, espeak-ng-data")
include(CPack)
