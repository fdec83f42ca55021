# What the Windows build adds to every program: the same bytes from the same commit wherever it
# is built, and the icon and version information that Explorer and "Apps & features" show.

# ld stamps the link time into the PE header unless told not to; the paths of the clone never
# reach the objects.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_link_options(-Wl,--no-insert-timestamp)

enable_language(RC)

# The copyright line and the licence's name, from LICENSE itself.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE TARVINO_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE TARVINO_LICENCE LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\([cC]\\) [0-9, -]+ " "" TARVINO_AUTORI "${TARVINO_COPYRIGHT}")
set(TARVINO_IKONA ${PROJECT_SOURCE_DIR}/packaging/windows/tarvino.ico)

# The icon and the version information of `target`, described as `popis` (Czech, ASCII).
function(tarvino_windows_zdroje target popis)
  set(TARVINO_RC_NAZEV ${target})
  set(TARVINO_RC_SOUBOR ${target}.exe)
  set(TARVINO_RC_POPIS "${popis}")
  set(TARVINO_RC_IKONA ${TARVINO_IKONA})
  set(_rc ${PROJECT_BINARY_DIR}/zdroje/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${_rc} @ONLY)
  target_sources(${target} PRIVATE ${_rc})
  set_source_files_properties(${_rc} PROPERTIES OBJECT_DEPENDS ${TARVINO_IKONA})
endfunction()
