# Stages the files for Windows players (cmake -P, from cmake/WindowsPackaging.cmake):
#   -DSTAGE=<folder, emptied first> -DZDROJ=<source folder> -DSTRIP=<strip or empty>
#   -DPROGRAMY=<.exe files> -DTEXTY=<files copied as they are>
# The programs are stripped on the way. Every file gets mode 0644 and one time, so that the zip
# and the installer hold the same bytes wherever they are built: SOURCE_DATE_EPOCH when set, else
# the time of the commit the sources are at, else a fixed one.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(cas $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  set(cas "")
  # Only the sources' own repository: a copy of them inside another one is not at its commits.
  if(Git_FOUND AND EXISTS ${ZDROJ}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct WORKING_DIRECTORY ${ZDROJ}
                    OUTPUT_VARIABLE cas OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT cas MATCHES "^[0-9]+$")
  # 2026-01-01 00:00 UTC.
  set(cas 1767225600)
endif()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
set(soubory)
foreach(program IN LISTS PROGRAMY)
  get_filename_component(jmeno ${program} NAME)
  if(STRIP)
    # strip puts the time into the PE header again, unless SOURCE_DATE_EPOCH names one: 0, as ld
    # leaves it.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${STRIP} -o ${STAGE}/${jmeno} ${program}
                    RESULT_VARIABLE vysledek)
    if(NOT vysledek EQUAL 0)
      message(FATAL_ERROR "strip ${program} failed")
    endif()
  else()
    file(COPY ${program} DESTINATION ${STAGE})
  endif()
  list(APPEND soubory ${STAGE}/${jmeno})
endforeach()
foreach(text IN LISTS TEXTY)
  file(COPY ${text} DESTINATION ${STAGE})
  get_filename_component(jmeno ${text} NAME)
  list(APPEND soubory ${STAGE}/${jmeno})
endforeach()
file(CHMOD ${soubory} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch -d @${cas} ${soubory} ${STAGE} RESULT_VARIABLE vysledek)
if(NOT vysledek EQUAL 0)
  message(FATAL_ERROR "touch failed: the staged files keep their own times")
endif()
