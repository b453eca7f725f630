# kivo_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest binary, run headless; the shared test main builds the application object and sets
# KIVO_SOURCE_DIR (the repository) and KIVO_BIN_DIR (the programs) unless the environment has them.
function(kivo_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT KIVO_TESTS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} platform_test_main GTest::gtest GTest::gmock)
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# kivo_add_program(NAME name SOURCES ... LIBS ...)
function(kivo_add_program)
    cmake_parse_arguments(P "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${P_NAME} ${P_SOURCES})
    target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})
endfunction()

# kivo_copy_beside_programs(file ...): data files a program reads from its own folder.
function(kivo_copy_beside_programs)
    foreach(f ${ARGN})
        get_filename_component(name ${f} NAME)
        configure_file(${f} ${CMAKE_BINARY_DIR}/bin/${name} COPYONLY)
    endforeach()
endfunction()
