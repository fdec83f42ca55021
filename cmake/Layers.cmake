# What the platform's headers need of every target: <windows.h> without its min/max macros and
# without the rarely used parts.
add_library(tarvino_platform_definitions INTERFACE)
if(WIN32)
  target_compile_definitions(tarvino_platform_definitions INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()

# The layers of the project, each one static library: tarvino_<layer> from the sources of
# src/<layer>/, its public headers in include/<layer>/, its private ones beside its sources. A
# layer links, each by name, the layers below it that it uses: PUBLIC those its public headers
# include, PRIVATE the rest. The order of the layers is in tests/check-includes, which fails on
# an include that runs up or round.
# A program's own library (diag/, sila/) keeps its headers beside its sources: HEADERS names
# that folder.
#   tarvino_layer(target SOURCES file.cpp... [HEADERS folder] [PUBLIC target...] [PRIVATE target...])
function(tarvino_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "HEADERS" "SOURCES;PUBLIC;PRIVATE")
  if(NOT ARG_HEADERS)
    set(ARG_HEADERS ${PROJECT_SOURCE_DIR}/include)
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${ARG_HEADERS})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} tarvino_warnings tarvino_sanitizers tarvino_platform_definitions
                        PRIVATE ${ARG_PRIVATE})
  # The outcome enumeration and the solves are the hot loops: the optimised builds optimise fully,
  # and the AddressSanitizer build (Debug) lightly, -O1, which keeps every check of both sanitizers
  # and runs the tests that solve several times faster; the tests' own code stays at -O0 there.
  # The solve gives the same bits on every instruction set it runs on, so no build fuses a
  # multiply and an add where its target could.
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O3> -ffp-contract=off)
    if(TARVINO_SANITIZE)
      target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
    endif()
  endif()
endfunction()

# Every executable of the project lands at the top of the build folder; it links what it names.
#   tarvino_executable(target SOURCES file.cpp... LINK target...)
function(tarvino_executable target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINK")
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LINK} tarvino_warnings tarvino_sanitizers
                                          tarvino_platform_definitions)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
