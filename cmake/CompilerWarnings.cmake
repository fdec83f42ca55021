# Warnings for every target of the project, as errors when TARVINO_WERROR is on.
add_library(tarvino_warnings INTERFACE)
if(MSVC)
  target_compile_options(tarvino_warnings INTERFACE /W4 $<$<BOOL:${TARVINO_WERROR}>:/WX>)
else()
  target_compile_options(tarvino_warnings INTERFACE -Wall -Wextra -Wpedantic
                         $<$<BOOL:${TARVINO_WERROR}>:-Werror>)
endif()
