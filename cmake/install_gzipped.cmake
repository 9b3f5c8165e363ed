# Installs a file compressed with gzip -9n, as Debian ships manual pages and
# changelogs: -n leaves the name and time stamp out, so the package's bytes
# do not change with the time of the build.
include_guard(GLOBAL)
find_program(QQAM_GZIP gzip REQUIRED)

function(qqam_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${QQAM_GZIP} -9nf ${copy}
        DEPENDS ${source} VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
