# Runs at every build, and it is cheap: a missing database is created, an existing one keeps its results
# and gets the current question bank. The file is deliberately no build output, so no clean removes it.
add_custom_target(database
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELANDORIA_DATA_DIR}
    COMMAND velandoria_dbbuild ${CMAKE_SOURCE_DIR}/content/domande ${VELANDORIA_DATA_DIR}/velandoria.db
    DEPENDS velandoria_dbbuild
    COMMENT "Question bank into PerVeland/velandoria.db"
    VERBATIM)
add_dependencies(data database)
