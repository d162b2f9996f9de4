# GoogleTest and GoogleMock, built from Debian's source package with the cross compiler.
set(VORNA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${VORNA_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest source not found at ${VORNA_GTEST_SOURCE}: run ./scripts/setup")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${VORNA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Our main: GoogleTest's, plus a console that shows wide text and no crash dialogs
# that would block an unattended run.
add_library(vorna_gtest_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/gtest_main.cpp)
target_link_libraries(vorna_gtest_main PUBLIC gmock gtest)
target_include_directories(vorna_gtest_main PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
foreach(target gtest gmock vorna_gtest_main)
  vorna_test_code(${target})
endforeach()

if(VORNA_PCH)
  vorna_pch_target(test <afxwin.h> <gtest/gtest.h> <gmock/gmock.h>)
  target_link_libraries(vorna_pch_test PRIVATE gmock gtest)
  vorna_pch_target(qvtp_test ${VORNA_QVTP_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  target_link_libraries(vorna_pch_qvtp_test PRIVATE gmock gtest)
  vorna_test_code(vorna_pch_test)
  vorna_test_code(vorna_pch_qvtp_test)
endif()
