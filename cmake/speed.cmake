# Build speed. A sanitizer build of the program and its test programs spends
# most of its time parsing the same Qt headers again for every source file
# and linking the test programs one by one; these settings cut both and
# change nothing in what is built.
include_guard(GLOBAL)

option(M6_PCH "Compile the common Qt headers once (precompiled headers)" ON)
option(M6_FAST_LINKER "Link with mold or lld when the machine has one" ON)
# A whole build (test.sh, run.sh) compiles each library's sources in a few
# large files: the headers are read and their templates made once a batch
# instead of once a file. Off by default, as it slows rebuilding one file.
option(M6_UNITY "Compile each target's sources together in batches (unity build)" OFF)
if(M6_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# Before any target: a faster linker than the default one, when present
# (tools/setup.sh installs mold).
macro(m6_pick_linker)
    if(M6_FAST_LINKER AND NOT CMAKE_CXX_FLAGS MATCHES "-fuse-ld=" AND NOT CMAKE_EXE_LINKER_FLAGS
                                                                      MATCHES "-fuse-ld=")
        include(CheckLinkerFlag)
        foreach(m6_ld mold lld)
            check_linker_flag(CXX "-fuse-ld=${m6_ld}" M6_HAVE_LINKER_${m6_ld})
            if(M6_HAVE_LINKER_${m6_ld})
                add_link_options(-fuse-ld=${m6_ld})
                message(STATUS "Linking with ${m6_ld}")
                break()
            endif()
        endforeach()
    endif()
endmacro()

# The targets that compile the shared headers; every other target reuses one
# of them, so each is compiled once per build. GCC takes a precompiled header
# only where every macro it was made with is defined the same way, so there
# is one for each step of Qt a target sees (Core; Gui; Widgets), and one with
# QtTest over Gui and over Widgets for the tests.
function(m6_add_pch_target name header)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header} ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

if(M6_PCH)
    m6_add_pch_target(m6pch_core pch_core.h)
    target_link_libraries(m6pch_core PRIVATE Qt6::Core)
    m6_add_pch_target(m6pch_gui pch_gui.h)
    target_link_libraries(m6pch_gui PRIVATE Qt6::Gui)
    m6_add_pch_target(m6pch_widgets pch_widgets.h)
    target_link_libraries(m6pch_widgets PRIVATE Qt6::Widgets)
    # The tests' own: QtTest costs every test program a few seconds
    # with the sanitizers. Every test sees Gui at least (its helpers do).
    if(M6_BUILD_TESTS)
        m6_add_pch_target(m6pch_test_gui pch_test_gui.h)
        target_link_libraries(m6pch_test_gui PRIVATE Qt6::Gui Qt6::Test)
        m6_add_pch_target(m6pch_test_widgets pch_test_widgets.h)
        target_link_libraries(m6pch_test_widgets PRIVATE Qt6::Widgets Qt6::Test)
    endif()
endif()

# Qt names each test's own folders in macros QtTest's headers test; no test
# here looks its data up by folder (QFINDTESTDATA), and without them every
# test reads those headers alike, so they can be compiled once for all.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

function(m6_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        m6_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The libraries whose compile definitions `target` sees: those it links and,
# however far down, those they pass on (not the ones linked only).
function(m6_usage_closure target out)
    set(seen)
    get_target_property(todo ${target} LINK_LIBRARIES)
    while(todo)
        list(POP_FRONT todo t)
        if(t IN_LIST seen OR NOT TARGET ${t})
            continue()
        endif()
        list(APPEND seen ${t})
        get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
        if(libs)
            list(FILTER libs EXCLUDE REGEX "^\\$<LINK_ONLY:")
            list(APPEND todo ${libs})
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# After every target: each C++ target without a precompiled header of its own
# reuses the one of the highest step of Qt it links.
function(m6_reuse_precompiled_headers)
    if(NOT M6_PCH)
        return()
    endif()
    m6_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(t ${targets})
        if(t MATCHES "^m6pch_")
            continue()
        endif()
        get_target_property(type ${t} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(own ${t} PRECOMPILE_HEADERS)
        get_target_property(sources ${t} SOURCES)
        if(reuse OR own OR NOT sources MATCHES "\\.cpp")
            continue()
        endif()
        m6_usage_closure(${t} closure)
        # A program's moc file is empty when its sources include their moc
        # output (every test does): loading the header would cost more than
        # the file.
        if(type STREQUAL "EXECUTABLE")
            get_target_property(bin ${t} BINARY_DIR)
            set_source_files_properties(${bin}/${t}_autogen/mocs_compilation.cpp
                                        TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
        # QtTest's headers read more when Qt Network is there.
        set(test OFF)
        if(TARGET m6pch_test_gui AND Qt6::Test IN_LIST closure AND NOT Qt6::Network IN_LIST closure)
            set(test ON)
        endif()
        if(test AND Qt6::Widgets IN_LIST closure)
            target_precompile_headers(${t} REUSE_FROM m6pch_test_widgets)
        elseif(test AND Qt6::Gui IN_LIST closure)
            target_precompile_headers(${t} REUSE_FROM m6pch_test_gui)
        elseif(Qt6::Widgets IN_LIST closure)
            target_precompile_headers(${t} REUSE_FROM m6pch_widgets)
        elseif(Qt6::Gui IN_LIST closure)
            target_precompile_headers(${t} REUSE_FROM m6pch_gui)
        elseif(Qt6::Core IN_LIST closure)
            target_precompile_headers(${t} REUSE_FROM m6pch_core)
        endif()
    endforeach()
endfunction()

# After every target: moc only where a source needs it. Every moc step runs
# the compiler once for its predefined macros and compiles a file of its
# own, per target; a library of plain C++ needs neither. A target needs moc
# when one of its sources, or the header beside a source (which moc finds by
# the source's name), declares a Qt meta-object or includes moc output.
function(m6_drop_unneeded_automoc)
    m6_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(automoc ${t} AUTOMOC)
        if(NOT automoc)
            continue()
        endif()
        get_target_property(sources ${t} SOURCES)
        get_target_property(dir ${t} SOURCE_DIR)
        set(needed OFF)
        foreach(s ${sources})
            if(s MATCHES "^\\$<")
                set(needed ON) # a generated list: leave moc to decide
                break()
            endif()
            cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
            set(files ${path})
            if(path MATCHES "\\.(cpp|cc|cxx)$")
                string(REGEX REPLACE "\\.[a-z]+$" ".h" header ${path})
                list(APPEND files ${header})
            endif()
            foreach(f ${files})
                if(EXISTS ${f})
                    file(STRINGS ${f} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include [\"<][^\">]*moc")
                    if(hits)
                        set(needed ON)
                        break()
                    endif()
                endif()
            endforeach()
            if(needed)
                break()
            endif()
        endforeach()
        if(NOT needed)
            set_target_properties(${t} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
endfunction()
