# Every test carries labels, so that `ctest -L unit` and the like pick a quick
# loop: unit (in-process, offscreen), x11 (the program and the tests' display
# in a real X server), wine (the Windows program under Wine), package, render,
# server, web (the phone page in a real browser), memory (the endurance case,
# never under the sanitizers), and slow (more than a few seconds each).
# sanitized marks the in-process cases that ./scripts/test.sh runs straight
# from the sanitized suite, two processes for all. The first
# word of a test's name gives its labels; a name whose first word has no entry
# here stops the configuration, so that no test goes unlabelled. GoogleTest's
# cases are labelled unit and sanitized where they are discovered.
set(qqam_labels_of_slow unit slow sanitized)
set(qqam_labels_of_memory memory slow)
set(qqam_labels_of_quiet unit)
set(qqam_labels_of_program x11 slow)
set(qqam_labels_of_display x11)
set(qqam_labels_of_snapshot unit)
set(qqam_labels_of_translations unit)
set(qqam_labels_of_package package slow)
set(qqam_labels_of_render render)
set(qqam_labels_of_server server)
set(qqam_labels_of_wine wine slow)
set(qqam_labels_of_win32 wine slow)
set(qqam_labels_of_web web)

# Labels the tests added so far in the calling folder, by the table above.
function(qqam_label_tests)
    get_directory_property(tests TESTS)
    foreach(test IN LISTS tests)
        string(REGEX REPLACE "\\..*" "" word "${test}")
        if(NOT DEFINED qqam_labels_of_${word})
            message(FATAL_ERROR "Test ${test}: no labels for '${word}' in ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
        endif()
        set_property(TEST ${test} APPEND PROPERTY LABELS ${qqam_labels_of_${word}})
    endforeach()
endfunction()
