# GoogleTest for a cross build, compiled from the sources Debian ships (package googletest):
# no GoogleTest is packaged for the cross sysroot. Sets GTest_FOUND like find_package(GTest)
# and gives the same targets GTest::gtest and GTest::gtest_main.
set(TARVINO_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
if(EXISTS ${TARVINO_GTEST_SOURCES}/CMakeLists.txt)
  set(INSTALL_GTEST OFF)
  set(BUILD_SHARED_LIBS OFF)
  # SYSTEM: our warnings do not apply to GoogleTest's headers, as with the host's package.
  add_subdirectory(${TARVINO_GTEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Test code, like the tests' own (tests/CMakeLists.txt): -O1 builds it in half the time of -O3.
  foreach(_gtest_target gtest gtest_main)
    target_compile_options(${_gtest_target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
  endforeach()
  set(GTest_FOUND TRUE)
else()
  message(STATUS "No GoogleTest sources in ${TARVINO_GTEST_SOURCES}: the tests are not built")
  set(GTest_FOUND FALSE)
endif()
