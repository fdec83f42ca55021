# Warnings for every target of the project, as errors when TARVINO_WERROR is on.
add_library(tarvino_warnings INTERFACE)
if(MSVC)
  target_compile_options(tarvino_warnings INTERFACE /W4 $<$<BOOL:${TARVINO_WERROR}>:/WX>)
else()
  target_compile_options(tarvino_warnings INTERFACE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor
    -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wimplicit-fallthrough
    -Wcast-align -Wformat=2
    $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op -Wuseless-cast>
    $<$<BOOL:${TARVINO_WERROR}>:-Werror>)
endif()
