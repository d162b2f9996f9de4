# Common settings and helper functions of the VORNA build.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_C_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # The cache takes precompiled headers only when told to ignore what it cannot
  # hash in them (time stamps, predefined macros). Depend mode keys a miss by the
  # dependency list the compiler writes anyway instead of running the preprocessor once
  # more over the whole unit: with an empty cache that pass cost a tenth of the build.
  set(vorna_ccache env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                   CCACHE_DEPEND=1 ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${vorna_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${vorna_ccache})
endif()

# Precompiled headers. The class library's headers (and the test framework's) cost
# more to parse than most of our sources, so they are compiled once per build into
# two shared headers: `afx` (the class library) for libraries, `test` (the class
# library and GoogleTest) for test programs. Every C++ source of a target that uses
# one sees the class library first; plain C sources get none.
option(VORNA_PCH "Precompile the class library's and the test framework's headers" ON)
function(vorna_pch_target kind)
  set(stub ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  file(WRITE ${stub} "// Carries the shared precompiled header '${kind}'.\n")
  add_library(vorna_pch_${kind} OBJECT ${stub})
  target_include_directories(vorna_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/platform/afx/include
                                                       ${PROJECT_SOURCE_DIR}/toolkit)
  target_precompile_headers(vorna_pch_${kind} PRIVATE ${ARGN})
  # The header is cached like any object, relative to the source tree, so a second clone or
  # work tree is handed the first one's header and with it the cached objects of every source
  # that uses it. Such a header names the first tree's files; our headers therefore keep
  # include guards (not `#pragma once`), which see a header as already read by its macro,
  # whatever path it was read from.
endfunction()
function(vorna_precompile target kind)
  if(VORNA_PCH)
    target_precompile_headers(${target} REUSE_FROM vorna_pch_${kind})
  endif()
endfunction()
# Test code (test sources, GoogleTest, their precompiled headers) is built for a quick
# build, not for speed: it only calls the code under test, which keeps the build's own
# optimisation. -Og compiled a batch of eight toolkit test sources in 60 % of -O2's time.
set(VORNA_TEST_OPTIMIZE -Og CACHE STRING "Optimisation of test code (empty: the build's own)")
function(vorna_test_code target)
  if(VORNA_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE ${VORNA_TEST_OPTIMIZE})
  endif()
endfunction()

# The toolkit's own headers that most of its sources and tests read (the global data, the
# theme interface, toolbars, menus, frames) join the class library's in `qvtp` and
# `qvtp_test`.
set(VORNA_QVTP_PCH_HEADERS <afxwin.h> <QVTPGlobalData.h> <QVTPRegisteredMessages.h> <QVTPVisualManager.h>
    <QVTPDrawManager.h> <QVTPMenuGlyphs.h> <QVTPGlobalUtils.h> <QVTPToolBar.h> <QVTPPopupMenu.h>
    <QVTPDockManager.h> <QVTPMiniFrameWnd.h> <QVTPFrameWnd.h>)
if(VORNA_PCH)
  vorna_pch_target(afx <afxwin.h>)
  vorna_pch_target(qvtp ${VORNA_QVTP_PCH_HEADERS})
endif()

# Wide text everywhere; the platform's printf flavour (see docs/building.md).
add_compile_definitions(UNICODE _UNICODE __USE_MINGW_ANSI_STDIO=0
                        WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 NOMINMAX)
add_compile_options(-Wall -Wno-unknown-pragmas -Wno-missing-braces)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-invalid-offsetof>)
# Nothing but system DLLs next to the programs.
add_link_options(-static -static-libgcc $<$<LINK_LANGUAGE:CXX>:-static-libstdc++>)
# UTF-8 resource scripts with Chinese text.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")

set(VORNA_BIN_DIR ${CMAKE_BINARY_DIR}/bin)

# Tests run through Wine. The emulator script uses the prefix the caller exported
# (scripts/test gives each run a private copy), else the project's own prefix, so
# ctest started by hand works too.
set(VORNA_HOME "$ENV{HOME}/.local/share/vorna" CACHE PATH "Where the Wine prefix and shared sources live")
set(VORNA_WINEPREFIX "${VORNA_HOME}/wineprefix" CACHE PATH "Default Wine prefix of the tests")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh.in ${CMAKE_BINARY_DIR}/wine-emulator @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-emulator)
endif()
# Wine takes the system locale (ANSI and OEM code pages) from LC_CTYPE and the user locale
# (formats, first day of the week) from the rest. Every program keeps the system locale the
# prefix was made with (scripts/env.sh): when a program's code pages differ from those the
# prefix last saw, Wine writes its default font substitutes and font links over the
# project's, and every later program in that prefix measured other fonts.
set(VORNA_TEST_ENVIRONMENT "WINEARCH=win64;LC_CTYPE=C.UTF-8")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${VORNA_BIN_DIR})

# Adds DIR when it has a CMakeLists.txt, otherwise looks for them in its sub-folders,
# so an area joins the build by bringing its own folder.
function(vorna_add_subdirectories dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${base}/CMakeLists.txt)
    add_subdirectory(${base})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
      vorna_add_subdirectories(${rel})
    endif()
  endforeach()
endfunction()

# Sources are compiled in batches through one generated unit each (tools/batch_sources.py):
# each compile unit loads a precompiled header of a few hundred MB, and most sources are
# small beside it. 1 compiles every source on its own.
set(VORNA_TEST_BATCH 8 CACHE STRING "Test sources of one program compiled together (1: each on its own)")
# A program that names one class of a batch links the whole batch, so classes it never named
# are in it: no program may define a class or register a run-time class under a name the
# library uses, and none may count on a library class being absent.
set(VORNA_LIBRARY_BATCH 8 CACHE STRING "Sources of a library compiled together (1: each on its own)")

# vorna_batch_sources(NAME OUT_VAR SIZE [LIBRARY] SOURCES...): the sources in batches of up to
# SIZE, of even size (9 sources at 8 a batch make 5 + 4, not 8 + 1), each batch one unit
# named after NAME. LIBRARY keeps the sources at file scope (they define what headers
# declare); otherwise each source gets a namespace of its own. The units go to OUT_VAR.
function(vorna_batch_sources name out_var size)
  set(mode)
  set(batchable ${ARGN})
  if(batchable)
    list(GET batchable 0 first)
    if(first STREQUAL "LIBRARY")
      set(mode --library)
      list(REMOVE_AT batchable 0)
    endif()
  endif()
  list(LENGTH batchable n)
  if(size LESS_EQUAL 1 OR n LESS 2)
    set(${out_var} ${batchable} PARENT_SCOPE)
    return()
  endif()
  math(EXPR batches "(${n} + ${size} - 1) / ${size}")
  math(EXPR per_batch "(${n} + ${batches} - 1) / ${batches}")
  set(units)
  set(index 0)
  while(batchable)
    list(LENGTH batchable left)
    if(left LESS per_batch)
      set(take ${left})
    else()
      set(take ${per_batch})
    endif()
    list(SUBLIST batchable 0 ${take} members)
    if(take EQUAL left)
      set(batchable)
    else()
      list(SUBLIST batchable ${take} -1 batchable)
    endif()
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_batch${index}.cpp)
    add_custom_command(OUTPUT ${unit}
                       COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/batch_sources.py ${mode} ${unit} ${members}
                       DEPENDS ${PROJECT_SOURCE_DIR}/tools/batch_sources.py ${members}
                       COMMENT "Batching ${take} sources of ${name}" VERBATIM)
    # The sources are included into the unit, so GCC takes them for headers and warns about
    # every class of theirs that uses a type of an anonymous namespace; in one unit that is
    # harmless, and it buried real warnings.
    set_source_files_properties(${unit} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    list(APPEND units ${unit})
    math(EXPR index "${index} + 1")
  endwhile()
  set(${out_var} ${units} PARENT_SCOPE)
endfunction()

# The program's test sources (test_*.cpp) in batches. The rest stays as it is: sources listed
# STANDALONE, resources, and the fixtures and fakes that other sources use through a shared
# header (their definitions must stay outside the batch's namespaces). The list to build goes
# to out_var.
function(vorna_batch_test_sources name out_var)
  set(batchable)
  set(rest)
  foreach(src IN LISTS ARGN)
    get_filename_component(abs ${src} ABSOLUTE)
    get_filename_component(file ${src} NAME)
    if(file MATCHES "^test_.*\\.cpp$" AND NOT file IN_LIST T_STANDALONE AND NOT src IN_LIST T_STANDALONE)
      list(APPEND batchable ${abs})
    else()
      list(APPEND rest ${src})
    endif()
  endforeach()
  vorna_batch_sources(${name} units ${VORNA_TEST_BATCH} ${batchable})
  set(${out_var} ${units} ${rest} PARENT_SCOPE)
endfunction()

# vorna_add_test(NAME SOURCES ... [LIBS ...] [DISPLAY [MANAGED_WINDOWS]] [SERIAL] [PROGRAM_FOLDER]
#                [TIMEOUT s] [WORKING_DIRECTORY dir]
#                [STANDALONE source...])
# One GoogleTest program, run by CTest through Wine. DISPLAY marks programs that open
# windows (the test script provides an Xvfb display for the whole run). Their top-level
# windows are unmanaged by Wine's X11 driver (scripts/wine-session.sh); MANAGED_WINDOWS keeps
# them managed for a program that drives menus and focus with real keyboard input, which
# unmanaged windows do not get as managed ones do. PROGRAM_FOLDER marks
# programs that read or write the station's config.ini beside the test programs: the
# station writes its defaults there when the file is missing, so two such programs at once
# would change each other's settings.
# STANDALONE names sources compiled on their own, outside the batches (tools/batch_sources.py
# says which sources cannot join one).
function(vorna_add_test name)
  cmake_parse_arguments(T "DISPLAY;MANAGED_WINDOWS;SERIAL;PROGRAM_FOLDER" "TIMEOUT;WORKING_DIRECTORY"
                        "SOURCES;LIBS;STANDALONE"
                        ${ARGN})
  vorna_batch_test_sources(${name} sources ${T_SOURCES})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vorna_gtest_main)
  vorna_test_code(${name})
  # Programs on the class library (directly, or through the toolkit or the station
  # core) share a test header (the toolkit's with the toolkit); the rest compile as they are.
  if(T_LIBS MATCHES "qvtp")
    vorna_precompile(${name} qvtp_test)
  elseif(T_LIBS MATCHES "afx|station")
    vorna_precompile(${name} test)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${VORNA_BIN_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  set(labels unit)
  if(T_DISPLAY)
    set(labels display)
  endif()
  set(environment ${VORNA_TEST_ENVIRONMENT})
  if(T_MANAGED_WINDOWS)
    list(APPEND environment VORNA_MANAGED_WINDOWS=1)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${labels}" ENVIRONMENT "${environment}")
  if(T_SERIAL)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK serial_ports)
  endif()
  if(T_PROGRAM_FOLDER)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK program_folder_config)
  endif()
  # Programs that open windows each take a display slot of the Wine session (a display,
  # wineserver and prefix of their own, scripts/wine-session.sh): on a shared display the
  # windows of one program covered those of another, and hit tests, screen pixels, the
  # cursor and the foreground window would see the wrong program.
  if(T_DISPLAY)
    set_property(TEST ${name} PROPERTY RESOURCE_GROUPS "displays:1")
  endif()
endfunction()

# vorna_add_bench(NAME SOURCES ... [LIBS ...]): a program that prints figures; built
# with everything else (so it cannot rot unseen), run by scripts/bench only. It never
# asserts on time.
function(vorna_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  if(B_LIBS MATCHES "qvtp")
    vorna_precompile(${name} qvtp)
  elseif(B_LIBS MATCHES "afx|station")
    vorna_precompile(${name} afx)
  endif()
  if(NOT TARGET bench)
    add_custom_target(bench)
  endif()
  add_dependencies(bench ${name})
  set_property(GLOBAL APPEND PROPERTY VORNA_BENCHES ${name})
endfunction()

# vorna_showcase(NAME): a program for looking at (not run by CTest), built by every test build
# so it cannot rot unseen. It is test code: compiled like the test programs, on the test header
# of what it links (it names no test framework, but the header carries it).
function(vorna_showcase name)
  vorna_test_code(${name})
  # The tests' shared support (the toolkit's test frames and dock bars) serves showcases too.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  get_target_property(libs ${name} LINK_LIBRARIES)
  set(kind)
  if(libs MATCHES "qvtp")
    set(kind qvtp_test)
  elseif(libs MATCHES "afx|station")
    set(kind test)
  endif()
  if(kind AND VORNA_PCH)
    # The header is used only with the settings it was compiled with, GoogleTest's among them
    # (nothing of GoogleTest is linked in: the program names none of it).
    target_link_libraries(${name} PRIVATE gmock gtest)
    vorna_precompile(${name} ${kind})
  endif()
endfunction()

# vorna_add_host_test(NAME COMMAND ...): a check that runs on the build machine
# itself (no Wine), e.g. reading the export tables of the built libraries.
function(vorna_add_host_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS host TIMEOUT 600)
endfunction()
