# The three kinds of target: a library for a folder of src/, its tests, and a measuring program.

# cube_library(<folder> [USES <folder>...] [LINKS <outside library>...] [WITHOUT <subfolder>...])
#
# Makes a library of src/<folder>, named like the folder with '_' for '/'. The build fails if one of its files
# includes a header from a folder that USES does not name. WITHOUT names subfolders that are libraries of their own.
function(cube_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LINKS;WITHOUT")
    set(root ${PROJECT_SOURCE_DIR}/src)
    string(REPLACE / _ target ${folder})
    string(REPLACE / _ used_targets "${arg_USES}")

    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
    foreach(subfolder IN LISTS arg_WITHOUT)
        list(FILTER files EXCLUDE REGEX "/src/${folder}/${subfolder}/")
    endforeach()
    if(NOT files)
        return()
    endif()

    set(checked ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
    set(checker ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
    add_custom_command(
        OUTPUT ${checked}
        COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DALLOWED=${folder};${arg_USES}"
                "-DFOLDERS=$<TARGET_PROPERTY:cube_folders,names>" -P ${checker}
        COMMAND ${CMAKE_COMMAND} -E touch ${checked}
        DEPENDS ${files} ${checker}
        COMMENT "Checking the includes of ${folder}"
        VERBATIM)
    set_property(TARGET cube_folders APPEND PROPERTY names ${folder})

    add_library(${target} STATIC ${files} ${checked})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX OPTIMIZE_DEPENDENCIES ON)
    target_include_directories(${target} PUBLIC ${root})
    foreach(used IN LISTS used_targets)
        target_link_libraries(${target} PUBLIC $<TARGET_NAME_IF_EXISTS:${used}>)
    endforeach()
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
endfunction()
add_library(cube_folders INTERFACE)

# cube_tests(<folder> <library>...): one test program, <folder>_tests, from all of tests/<folder>.
function(cube_tests folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT files)
        return()
    endif()
    add_executable(${folder}_tests ${files})
    foreach(used IN LISTS ARGN)
        target_link_libraries(${folder}_tests PRIVATE $<TARGET_NAME_IF_EXISTS:${used}>)
    endforeach()
    gtest_discover_tests(${folder}_tests TEST_PREFIX ${folder}/ DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# cube_bench(<name> <library>...): the program <name> from bench/<name>.cpp.
function(cube_bench name)
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
