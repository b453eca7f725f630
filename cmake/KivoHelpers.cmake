# kivo_add_test(NAME name SOURCES ... LIBS ... [PREFIX text])
# One GoogleTest binary, run headless; the shared test main builds the application object and sets
# KIVO_SOURCE_DIR (the repository) and KIVO_BIN_DIR (the programs) unless the environment has them.
# PREFIX goes before every test's name, so that `ctest -R text` finds a folder's tests together.
function(kivo_add_test)
    cmake_parse_arguments(T "" "NAME;PREFIX" "SOURCES;LIBS" ${ARGN})
    if(NOT KIVO_TESTS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} platform_test_main GTest::gtest GTest::gmock)
    gtest_discover_tests(${T_NAME}
        TEST_PREFIX "${T_PREFIX}"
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

# kivo_add_fuzz_target(NAME name SOURCES ... LIBS ... [CORPUS folder])
# A libFuzzer target (fuzz build only, see fuzz/README section of the top README). CORPUS is the folder of seed
# inputs, relative to the calling folder; `make fuzz` and .ci/run find every target through fuzz-targets.txt.
function(kivo_add_fuzz_target)
    cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
    if(NOT KIVO_FUZZ)
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz AUTOMOC OFF)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS} kivo_fuzz_support)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_all ${F_NAME})
    if(F_CORPUS)
        set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
    else()
        set(corpus "")
    endif()
    set_property(GLOBAL APPEND PROPERTY KIVO_FUZZ_TARGETS "${F_NAME} ${CMAKE_BINARY_DIR}/fuzz/${F_NAME} ${corpus}")
endfunction()
